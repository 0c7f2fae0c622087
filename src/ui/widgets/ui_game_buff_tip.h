#pragma once

#include <optional>
#include <string>

#include "base/date_time.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "player/record_lists.h"

namespace zqd {

class TooltipDynamicTextProperty;
class UIIcon;
class UILabel;
class UIWidget;
enum class eGameBuffIconCategory : int32_t;
enum class eGameBuffType : uint8_t;

// The mark beside a number that the account's game buffs change: the category's icon with the changed number (the
// number itself struck through) or only the bonus in percent. A long press lists the buffs; when one runs out the
// mark shows the rest, and it hides with the last.
class UIGameBuffTip : public Component {
    ZQD_COMPONENT(UIGameBuffTip, Component);

public:
    // Finds the tip on or below the widget and shows the player's buffs of these types there, or hides it.
    static void CheckGameBuffTip(const Ref<SceneObject>& target, int number, bool value_only,
                                 const List<eGameBuffType>& types);
    static void HideUI(const Ref<SceneObject>& target);

    void Setup(const Ref<SceneObject>& target, int number, bool value_only, const Records<CS_GameBuffData>& buffs);
    void UnSet();
    // For a screen that prepares the tip before it reveals it with `SetupBuffOnly`.
    void PreSetupBuffOnly(const Records<CS_GameBuffData>& buffs, eGameBuffIconCategory category);
    void SetupBuffOnly();
    void CheckGameBuff();

    eGameBuffIconCategory IconCategory() const { return mIconCategory; }
    bool ChecksTime() const { return mCheckTime; }
    DateTime MinEndTime() const { return mMinEndTime; }

    void Tooltip_Draw(bool show);
    void OnTooltipClosed();

    Ref<UIWidget> m_Root;
    Ref<UIWidget> m_Table;
    Ref<UIIcon> m_MainIcon;
    Ref<UIIcon> m_Icon;
    Ref<UILabel> m_Label;

private:
    void OnCreated() override;
    void OnLateUpdate() override;
    Ref<UILabel> TargetLabel() const;
    void Hide();
    void UpdateTooltipText();

    Ref<SceneObject> mTargetWidget;
    int mOriginalNumber = 0;
    std::string mOriginalText;
    bool mBuffValueOnly = false;
    eGameBuffIconCategory mIconCategory{};
    std::optional<Records<CS_GameBuffData>> mBuffDataList;
    bool mIsSetuped = false;
    bool mCheckTime = false;
    DateTime mMinEndTime = DateTime::MinValue();
    Shared<TooltipDynamicTextProperty> mTooltipProperty;
    float _tmp_one_seconds = 1;
};

}  // namespace zqd
