#pragma once

#include <string>

#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/battle_enums.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class UILabel;
class UIProgressBar;
class UISpriteMulti;
class UI_BattleDamageMeter;
class UI_CardSmall;
struct C_BattleDamageMeterCardData;

// One card of a damage meter: its picture and name, a bar of its share of the largest value and the value itself,
// both growing from nothing when the meter is first shown.
class UIBattleDamageMeterCard : public Component {
    ZQD_COMPONENT(UIBattleDamageMeterCard, Component);

public:
    // From this value on, numbers are shown in thousands.
    static constexpr float REPLACE_METER_NUMBER = 1000000;

    static std::string FormatValue(float value);

    void Init(Ref<UI_BattleDamageMeter> panel);
    void UnInit();
    void Setup(eCardMeterTypeFlag type, const Shared<C_BattleDamageMeterCardData>& card, int max_value, bool first);

    float TargetHeight() const { return mTargetHeight; }
    bool IsAnimRunning() const { return mIsAnimRunning; }

    Ref<UILabel> m_Meter;
    Ref<UIProgressBar> m_Graph;
    Ref<UISpriteMulti> m_GraphSprite;
    Ref<SceneObject> m_CardParent;
    Ref<UILabel> m_UserName;

protected:
    void OnLateUpdate() override;

private:
    float mTargetHeight = 0;
    int mMeterValue = 0;
    Ref<UI_BattleDamageMeter> mDamageMeterUI;
    PooledUI<UI_CardSmall> mCardSmall;
    bool mIsAnimRunning = false;
    float mAnimCurrentTime = 0;
};

}  // namespace zqd
