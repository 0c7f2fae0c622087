/*
 * Lets the player choose a guild member to receive the user type named in the request. PostInit
 * fills the list with the members who qualify, and a press on a row leads through the authority
 * checks to a confirmation popup. A yes there sends the request to the server, and the server's
 * answer closes this popup with a result for the opener. The guild's member list is not changed
 * here.
 */
#include "screens/guild/popup_guild_user_type_change.h"

#include "base/format.h"
#include "base/guards.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "net/packets/guild.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "screens/friends/popup_friend_manager.h"
#include "system/localize_text.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/list_item.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupGuildMasterChangeListContent) {
    ZQD_FIELDS(m_ButtonText);
    ZQD_HANDLERS(OnGiveClicked);
}

ZQD_DESCRIBE(POPUP_GuildUserTypeChange) {
    ZQD_FIELDS(m_Title, m_JoinRequestUserListScrollview);
}

void UIPopupGuildMasterChangeListContent::OnGiveClicked() {
    Click();
    // OnChange looks this number up among the guild's members by account index, so the row has to
    // hold the account index and not its place in the list.
    mPOPUP_GuildUserTypeChange->OnChange(mUserIDN);
}

// The callback gets kYes once the server has accepted the change, or button 2 with the guild
// result when it has refused.
void POPUP_GuildUserTypeChange::OpenPopup(eGuildUserType user_type, delegatePopupCallback callback) {
    const auto request = MakeShared<PopupGuildUserTypeChangeProperty>();
    request->m_UserType = user_type;
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

namespace {

bool IsOnline(const CS_Guild_User& member) {
    return HasAnyFlag(member.guild_user_flag, eGuildUserFlag::Online);
}

}  // namespace

void POPUP_GuildUserTypeChange::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    // The row list starts with zero rows to match the emptied member list. PostInit then fills
    // both through Refresh.
    mGuildMember.Clear();
    InitRowList<UIPopupGuildMasterChangeListContent>(
        *m_JoinRequestUserListScrollview, this, 0, Bind(this, [this](const Items& items) {
            // Handing over the master's place replaces its holder, so the button gets a different
            // text from that for the other types.
            const bool to_master = mProp->m_UserType == eGuildUserType::Master;
            FillRows<UIPopupGuildMasterChangeListContent>(
                items, mGuildMember, [to_master](UIPopupGuildMasterChangeListContent& row, const auto& entry) {
                    const CS_Guild_User& member = *entry;
                    row.Setup(member.account_idx, member.key_card_idn, member.account_level, member.nickname,
                              member.last_login_time, IsOnline(member));
                    row.m_ButtonText->SetText(to_master ? "POPUP_GuildUserTypeChange_Change"
                                                        : "POPUP_GuildUserTypeChange_Set");
                });
        }));
}

void POPUP_GuildUserTypeChange::PostInit() {
    PopupBase::PostInit();
    Refresh();
}

void POPUP_GuildUserTypeChange::UnInit() {
    m_JoinRequestUserListScrollview->ItemDestroy();
    PopupBase::UnInit();
}

void POPUP_GuildUserTypeChange::Refresh() {
    const eGuildUserType target = mProp->m_UserType;
    // The type is part of the text key, here and in the confirmation and success messages, so a
    // newly supported type needs its own text for all three.
    m_Title->SetText(Format("POPUP_GuildUserTypeChange_Title_{0}", target));
    const int64_t me = PlayerData::Instance().AccountPlayerIdx();
    // Leaves out the master, those who already have the target type, and the player. When the
    // target is Master the first two tests are the same, so everyone but the master and the player
    // is listed. The result must be stored before the scroll list is refreshed, since the rows are
    // filled from it.
    mGuildMember = PlayerGuildData::Instance().GuildMemberList().FindAll([&](const Shared<CS_Guild_User>& member) {
        return member->guild_user_type != eGuildUserType::Master && member->guild_user_type != target &&
               member->account_idx != me;
    });
    m_JoinRequestUserListScrollview->Refresh(mGuildMember.Count());
}

// Handing over the master's place takes both authorities.
void POPUP_GuildUserTypeChange::OnChange(int64_t account_idx) {
    PlayerGuildData& guild = PlayerGuildData::Instance();
    const eGuildUserType target = mProp->m_UserType;
    if (target == eGuildUserType::Master && !guild.CheckAuthority(eGuildAuthority::ChangeMaster)) return;
    if (!guild.CheckAuthority(eGuildAuthority::ChangeUserType)) return;
    // The member is looked up again by account index, because the guild's list may have changed
    // since the rows were drawn. Someone no longer in it is dropped without a message, and no
    // confirmation opens.
    const auto member = guild.FindGuildUser(account_idx);
    if (!member) return;
    POPUP_FriendManager::OpenPopup(member->nickname, member->account_level, member->key_card_idn,
                                   member->last_login_time, Format("POPUP_GuildUserTypeChange_Really_{0}", target),
                                   Bind(this, [this, account_idx](int button) { OnConfirmed(account_idx, button); }),
                                   IsOnline(*member));
}

void POPUP_GuildUserTypeChange::OnConfirmed(int64_t account_idx, int button) {
    // With another answer nothing is sent, and this popup stays open for a different choice.
    if (button != kYes) return;
    C2G_GuildUserTypeChange request;
    request.account_idx = account_idx;
    request.user_type = mProp->m_UserType;
    Network::Instance().Ask(request, Bind(this, &POPUP_GuildUserTypeChange::G2C_GuildUserTypeChangeAckHandler));
}

void POPUP_GuildUserTypeChange::G2C_GuildUserTypeChangeAckHandler(const G2C_GuildUserTypeChangeAck& packet) {
    // Set before the result is looked at, because both outcomes close the popup and neither should
    // play the default closing sound.
    SetDefaultPlaySoundWhenClosed(false);
    if (packet.result != eGuildResult::Success) return CloseWith(2, {packet.result});
    // The name is only needed for the message. If the member can't be found, the message is
    // skipped and the popup still closes with kYes, as the change itself went through.
    if (const auto member = PlayerGuildData::Instance().FindGuildUser(packet.guild_user_idx)) {
        AlarmManager::Instance().Show(Format("POPUP_GuildUserTypeChange_Success_{0}", mProp->m_UserType),
                                      PlayerText(member->nickname));
    }
    CloseWith(kYes);
}

}  // namespace zqd
