#pragma once

#include <string>

#include "ui/widgets/ui_icon_alarm.h"

namespace zqd {

class GameTweenContainer;
class SceneObject;
class UIIcon;
class UILabel;
class UISprite;
class UITweener;

// The red dot of every menu. Its alarm id says which part of the player's state lights it; it registers itself with the
// badge manager while it is enabled and works the state out afresh whenever it is asked.
class UISimpleIconAlarm : public UI_IconAlarm {
    ZQD_COMPONENT(UISimpleIconAlarm, UI_IconAlarm);

public:
    static constexpr char ANIM_LABEL_NAME[] = "NewIconAnim";

    void StateUpdate() override;
    void SetShowIcon(bool show) override;
    bool HasAlarmType(std::string_view alarm_name) const override { return m_AlarmTypeText == alarm_name; }
    void PlayUITweener(bool play);

    int IntValue() const { return mIntValue; }
    void SetIntValue(int value);
    const std::string& UIIconName() const { return mUIIconName; }
    void SetUIIconName(std::string name) { mUIIconName = std::move(name); }

    // A row or column that closes the gap of a hidden badge.
    Ref<SceneObject> m_UseTable;
    Ref<UISprite> m_Icon;
    Ref<UIIcon> m_UIIcon;
    Ref<SceneObject> m_NewLabelTrans;
    std::string m_AlarmTypeText;
    Ref<UISprite> m_AdditionalFrame;
    Ref<UILabel> m_AdditionalText;
    List<Ref<UITweener>> m_UITweeners;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    bool IsLit();
    bool ItemShopLit();

    Ref<GameTweenContainer> mAnimContainer;
    int mIntValue = 0;
    std::string mUIIconName;
    bool mOnEnabled = false;
};

}  // namespace zqd
