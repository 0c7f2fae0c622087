/*
 * Draws one guild member as a list row and handles the clicks on it. InitList builds the list and
 * hands its rows the ban callback; the list owner's callback then fills them through Setup, which
 * may run again on the same row for another member. Setup also decides whether the row's last line
 * stays as written or is an age that OnLateUpdate keeps redrawing. The clicks work with the
 * account number and name that the latest Setup stored.
 */
#include "screens/guild/ui_page_guild_list_content.h"

#include "base/format.h"
#include "base/guards.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/guild_battle.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/guild/guild_screens.h"
#include "screens/guild/page_guild.h"
#include "shell/game_main.h"
#include "shell/tooltip_friend.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/requests/guild.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/list_item.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

ZQD_DESCRIBE(UIPageGuildListContent) {
    ZQD_FIELDS(m_UserCard, m_GuildMasterIcon, m_GuildMemberName, m_LastConnect);
    // These two buttons may be missing from a row, which is why Setup passes their references to
    // GuildScreens::SetAlpha and does not call through them.
    ZQD_OPTIONAL_FIELDS(m_BanButton, m_SupporterButton);
    ZQD_HANDLERS(OnBanButtonClicked, OnSupporterButtonClicked, OnClick);
}

// The ban callback may be empty, as the lobby's is: OnBanButtonClicked tests it before calling.
void UIPageGuildListContent::InitList(UIDraggablePanel2& list, Component& owner, DelegateBanButtonCallback ban_callback,
                                      Delegate<void(const Items&)> changed) {
    InitRowListGiving<UIPageGuildListContent>(list, owner, 0, std::move(changed), std::move(ban_callback));
}

void UIPageGuildListContent::UnInit() {
    m_UserCard->UnSet();
}

void UIPageGuildListContent::Setup(int64_t account_idx, int key_card_idn, int level, const std::string& nickname,
                                   eGuildUserType user_type, DateTime last_login_time, int total_donation_point,
                                   bool show_time, bool show_ban_button, bool online, bool show_supporter_button) {
    mUserIDN = account_idx;
    mUserName = nickname;
    GuildScreens::ShowKeyCard(*m_UserCard, key_card_idn);
    std::optional<eGuildUserType> rank;
    // The order of this list is the order of precedence, as the loop stops at the first match: a
    // member flagged both SubMaster and Manager is shown as SubMaster.
    for (const eGuildUserType each : {eGuildUserType::Master, eGuildUserType::SubMaster, eGuildUserType::Manager}) {
        if (HasAnyFlag(user_type, each)) {
            rank = each;
            break;
        }
    }
    m_GuildMasterIcon->SetAlpha(rank ? 1 : 0);
    // A member without a rank has the name at the row's start, not after an empty icon.
    m_GuildMasterIcon->Object().SetActive(rank.has_value());
    if (rank) m_GuildMasterIcon->SetSpriteName(Format("icon_guild{0}", *rank));
    m_GuildMemberName->SetText("COMMON_UserName", {level, PlayerText(nickname)});
    GuildScreens::SetAlpha(m_BanButton, show_ban_button);
    GuildScreens::SetAlpha(m_SupporterButton, show_supporter_button);
    // Forgets the member shown before. Without this, OnLateUpdate would write that member's age
    // over the donation points or the online text.
    mAwaySince.reset();
    // Without show_time the line holds the donation points, even for a member who is online.
    if (!show_time) {
        m_LastConnect->SetText("PAGE_Guild_TotalDonationPoint", {total_donation_point});
        m_LastConnect->Label()->ApplyColorPreset("BeigeWeak");
    } else if (online) {
        m_LastConnect->SetText("PAGE_Guild_Online");
        m_LastConnect->Label()->ApplyColorPreset("Green");
    } else {
        // Set in this branch alone, so OnLateUpdate has work just for rows that show an age.
        mAwaySince = last_login_time;
        m_LastConnect->SetText("COMMON_LastConnectTime", {HalvTime::ParserAgo(last_login_time)});
        m_LastConnect->Label()->ApplyColorPreset("BeigeWeak");
    }
}

void UIPageGuildListContent::OnLateUpdate() {
    if (!mAwaySince) return;
    mSinceTick += Time::UnscaledDelta();
    if (mSinceTick < 1) return;
    // The count starts again from 0 and drops the rest: with frames of 0.4 seconds it goes 0.4,
    // 0.8, 1.2, so the text is redrawn at the third frame.
    mSinceTick = 0;
    m_LastConnect->SetText("COMMON_LastConnectTime", {HalvTime::ParserAgo(*mAwaySince)});
}

void UIPageGuildListContent::OnBanButtonClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mBanButtonCallback) mBanButtonCallback(mUserIDN);
}

void UIPageGuildListContent::OnSupporterButtonClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // The popup opens from the reply, not from the click, so a refused request shows an error in
    // its place.
    Network::Instance().Ask(C2G_GuildMySupporterListGet(),
                            Bind(this, &UIPageGuildListContent::G2C_GuildMySupporterListGetAckHandler));
}

void UIPageGuildListContent::G2C_GuildMySupporterListGetAckHandler(const G2C_GuildMySupporterListGetAck& packet) {
    if (packet.result == eGuildResult::Success)
        return PopupManager::Instance().OpenPopup(MakeShared<PopupGuildSupporterProperty>());
    PlayerGuildData::Instance().ShowError(packet.result);
    // The player may have moved to another page before the reply came; the cast then gives null
    // and no guild data is asked for.
    if (const auto page = As<PAGE_Guild>(GameMain::Instance().CurrentPage())) page->GetForceGuildInfo();
}

// The friend buttons of another member, where the player touched.
void UIPageGuildListContent::OnClick() {
    // A row not yet set up has an empty name. The player's own row is told by its name here, not
    // by the account number.
    if (mUserName.empty() || mUserName == PlayerData::Instance().AccountNickName()) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    const auto property = TooltipProperty::POP<TooltipFriendProperty>();
    property->Setup(mUserName, TooltipFriendProperty::eButtonManageType::InGuild);
    TooltipManager::Instance().Open(property);
}

}  // namespace zqd
