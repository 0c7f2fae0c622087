/*
 * Builds and runs the small menu beside another player's name. TooltipFriendProperty carries the
 * name and the wanted buttons; its CreateTooltip finds the frame in the host, hides the unwanted
 * buttons, disables those that cannot work now and fits the width. A click then goes through Act,
 * which closes the menu and passes the name to UserManager or ChattingManager. Setup has to come
 * before CreateTooltip, which reads what it stored.
 */
#include "shell/tooltip_friend.h"

#include "base/guards.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/config.h"
#include "net/packets/guild.h"
#include "net/packets/social.h"
#include "player/player_data.h"
#include "player/player_friend_data.h"
#include "player/player_guild_data.h"
#include "shell/chatting_manager.h"
#include "shell/game_main.h"
#include "shell/user_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/tooltips/tooltip.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/ui_disable.h"

namespace zqd {

ZQD_DESCRIBE(Tooltip_Friend) {
    ZQD_FIELDS(m_BackGround3ContentsWidth, m_BackGround4ContentsWidth, m_NickName, m_ButtonGrid, m_AddBtn, m_WhisperBtn,
               m_PvPBtn, m_BlockBtn, m_AddBtnDisable, m_WhisperDisable, m_PvPBtnDisable, m_BlockBtnDisable);
    ZQD_OPTIONAL_FIELDS(m_UpdateAnchors);
    ZQD_HANDLERS(OnClickedAddBtn, OnClickedWhisper, OnClickedPvP, OnClickedBlock);
}

void Tooltip_Friend::Clear() {
    TooltipFrameBase::Clear();
    SetNickName("");
}

void Tooltip_Friend::SetNickName(const std::string& nickname) {
    mNickName = nickname;
    // The field keeps the raw name, which the actions work with; the label gets the PlayerText
    // form.
    m_NickName->SetText(PlayerText(nickname));
}

// Each button acts on the name and closes the menu; the menu is gone by the time the action asks anything.
void Tooltip_Friend::Act(void (*action)(const std::string& nickname)) {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // Copied before closing, because Clear empties mNickName and a closed menu may have been
    // cleared. The action is a plain function pointer, so its lambda cannot capture and takes the
    // name as an argument.
    const std::string nickname = mNickName;
    _Close();
    action(nickname);
}

void Tooltip_Friend::OnClickedAddBtn() {
    Act([](const std::string& nickname) { UserManager::Instance().RequestFriend(nickname); });
}

void Tooltip_Friend::OnClickedWhisper() {
    Act([](const std::string& nickname) { ChattingManager::Instance().StartToWisper(nickname); });
}

void Tooltip_Friend::OnClickedPvP() {
    Act([](const std::string& nickname) { UserManager::Instance().DoPvP(nickname); });
}

void Tooltip_Friend::OnClickedBlock() {
    Act([](const std::string& nickname) { UserManager::Instance().AddBlock(nickname); });
}

void Tooltip_Friend::_Close() {
    TooltipManager::Instance().Close();
}

void TooltipFriendProperty::Setup(const std::string& nickname, eButtonManageType buttons) {
    mNickName = nickname;
    mButtonTypes = buttons;
}

void TooltipFriendProperty::Unset() {
    mNickName.clear();
    mButtonTypes = eButtonManageType::Default;
    TooltipProperty::Unset();
}

namespace {

// Decides whether the challenge button is enabled, not whether it is shown. A player who is
// neither friend nor guild member passes unless PvPFriendOnly is set; one who is both must be
// online in both records.
bool PvPAllowed(const Shared<CS_Friend>& friend_, const Shared<CS_Guild_User>& member) {
    const std::string page = GameMain::Instance().CurrentPageName();
    if (page == "PAGE_Battle" || page == "PAGE_RaidRoom") return false;
    if (PlayerData::Instance().GameConfig()->HasFlag(eGameConfigFlag::DisablePvPBattle)) return false;
    if (!friend_ && PlayerFriendData::Instance().FriendConfig()->HasFlag(eFriendFlag::PvPFriendOnly)) return false;
    if (friend_ && !friend_->is_online) return false;
    return !member || HasAnyFlag(member->guild_user_flag, eGuildUserFlag::Online);
}

}  // namespace

bool TooltipFriendProperty::CreateTooltip(Tooltip& host) {
    const Ref<Tooltip_Friend> frame = host.FindTooltip<Tooltip_Friend>();
    mTooltipFrame = frame;
    if (!frame) return false;
    frame->SetNickName(mNickName);
    const Shared<CS_Friend> friend_ = PlayerFriendData::Instance().InGameList().Find(
        [&](const Shared<CS_Friend>& entry) { return entry->nickname == mNickName; });
    const Shared<CS_Guild_User> member = PlayerGuildData::Instance().GuildMemberList().Find(
        [&](const Shared<CS_Guild_User>& entry) { return entry->nickname == mNickName; });

    // Starts at the number of show calls below and drops by one for each hidden button. InGuild is
    // 7, that is 1 + 2 + 4, so Block (8) is hidden, visible ends at 3 and the narrower width is
    // taken.
    int visible = 4;
    const auto show = [&](const Ref<UIButton>& button, const Ref<UIDisable>& disable, eButtonManageType bit,
                          bool enabled) {
        const bool wanted = HasAnyFlag(mButtonTypes, bit);
        button->Object().SetActive(wanted);
        if (!wanted) {
            --visible;
            return;
        }
        // Set in both directions, so a frame used again does not keep the state of the player
        // shown before.
        disable->SetDisable(!enabled);
    };
    show(frame->m_AddBtn, frame->m_AddBtnDisable, eButtonManageType::Add, !friend_);
    show(frame->m_WhisperBtn, frame->m_WhisperDisable, eButtonManageType::Whisper, true);
    show(frame->m_PvPBtn, frame->m_PvPBtnDisable, eButtonManageType::PvP, PvPAllowed(friend_, member));
    show(frame->m_BlockBtn, frame->m_BlockBtnDisable, eButtonManageType::Block, true);

    frame->m_Frame->SetWidth(visible == 4 ? frame->m_BackGround4ContentsWidth : frame->m_BackGround3ContentsWidth);
    // Comes after SetWidth, so that the anchored widgets follow the new width.
    for (const Ref<UIWidget>& widget : frame->m_UpdateAnchors) widget->UpdateAnchors();
    frame->m_ButtonGrid->Reposition();
    // With None as the buttons, nothing is left to click and the caller is told that there is no
    // menu.
    return visible > 0;
}

}  // namespace zqd
