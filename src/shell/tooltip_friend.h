#pragma once

#include <string>

#include "base/enum.h"
#include "ui/tooltips/tooltip_frame_base.h"
#include "ui/tooltips/tooltip_property.h"

namespace zqd {

class UIButton;
class UIDisable;
class UIGrid;
class UIWidget;

// The menu that a touch on another player's name opens: add as a friend, whisper, challenge, block.
class Tooltip_Friend : public TooltipFrameBase {
    ZQD_COMPONENT(Tooltip_Friend, TooltipFrameBase);

public:
    void Clear() override;

    void OnClickedAddBtn();
    void OnClickedWhisper();
    void OnClickedPvP();
    void OnClickedBlock();
    // The name shown, as typed.
    void SetNickName(const std::string& nickname);
    const std::string& NickName() const { return mNickName; }

    int m_BackGround3ContentsWidth = 484;
    int m_BackGround4ContentsWidth = 628;
    Ref<UILabel> m_NickName;
    Ref<UIGrid> m_ButtonGrid;
    Ref<UIButton> m_AddBtn;
    Ref<UIButton> m_WhisperBtn;
    Ref<UIButton> m_PvPBtn;
    Ref<UIButton> m_BlockBtn;
    Ref<UIDisable> m_AddBtnDisable;
    Ref<UIDisable> m_WhisperDisable;
    Ref<UIDisable> m_PvPBtnDisable;
    Ref<UIDisable> m_BlockBtnDisable;
    List<Ref<UIWidget>> m_UpdateAnchors;

private:
    void _Close();
    void Act(void (*action)(const std::string& nickname));

    std::string mNickName;
};

// The content of the friend menu.
class TooltipFriendProperty : public TooltipProperty {
public:
    ZQD_NESTED_FLAGS(eButtonManageType, int32_t, None = 0, Add = 1, Whisper = 2, PvP = 4, Block = 8, InGuild = 7,
                     Default = 15);

    using TooltipProperty::Setup;
    // The menu is placed with `SetCustomPosition`.
    void Setup(const std::string& nickname, eButtonManageType buttons);
    bool CreateTooltip(Tooltip& host) override;
    void Unset() override;

private:
    std::string mNickName;
    eButtonManageType mButtonTypes = eButtonManageType::Default;
};

}  // namespace zqd
