/*
 * Draws the guild administration tab and turns its controls into popups and server requests.
 * Refresh is the centre: it reads the shared PlayerGuildData, fills the member list and switches
 * the controls by the player's authorities. A click opens a popup or sends a request, and the
 * popup's close or the server's answer then redraws the page, reads the guild again or leaves for
 * the main page, depending on the result. Begin has to run before the list and the drop-downs are
 * used, and UnInit takes down only what was set up.
 */
#include "screens/guild/ui_page_guild_administrator.h"

#include "base/format.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/guild.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "screens/friends/popup_friend_manager.h"
#include "screens/guild/guild_screens.h"
#include "screens/guild/popup_guild_destroy.h"
#include "screens/guild/popup_guild_emblem_management.h"
#include "screens/guild/popup_guild_join_request.h"
#include "screens/guild/popup_guild_level_up.h"
#include "screens/guild/popup_guild_user_type_change.h"
#include "screens/guild/ui_page_guild_list_content.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/widgets/icon_alarm_manager.h"
#include "ui/widgets/list_item.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_combo_box.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIPageGuildAdministrator) {
    ZQD_FIELDS(m_Root, m_GuildUserComboBox, m_GuildUserDescending, m_GuildMemberCount, m_GuildMemberListScrollView,
               TodayDonationUser, m_TodayBanCountText, m_GuildEmblemChangeDisable, m_GuildLevelUpDisable,
               m_GuildLevelUpAlarmIcon, m_GuildJoinTypeDisable, m_GuildJoinRequestDisable,
               m_GuildGuildUserTypeChangeDisable, m_GuildMasterChangeDisable, m_GuildJoinTypeComboBox,
               m_JoinRequestIconWidget, m_JoinRequestCount, m_UserTypeChangeComboBox, m_DestroyText);
    // Code that uses these has to cope with a missing sprite or an empty list; the fields above
    // are dereferenced without a check.
    ZQD_OPTIONAL_FIELDS(m_UserTypePopupBG, m_PopupLine);
    ZQD_HANDLERS(OnGuildEmblemChangeClicked, OnGuildLevelUpClicked, OnJoinRequestClicked, OnGuildMasterChangeClicked,
                 OnGuildDestroyClicked, OnHelpTooltipClicked, OnOderByDescendingClicked);
}

namespace {

// The day is compared once a minute, so a count on screen can outlive its day by up to that long.
constexpr float kDayCheckSeconds = 60;

PlayerGuildData& Guild() {
    return PlayerGuildData::Instance();
}

// Asked afresh on each call and never cached in the tab, so a changed member type takes effect at
// the next click or redraw.
bool Holds(eGuildAuthority authority) {
    return Guild().CheckAuthority(authority);
}

void Click() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
}

// The failed popup's result, or none for a close without one.
std::optional<eGuildResult> ResultOf(int button, const ValueList& params) {
    // Button 2 is how these popups report a failure. A plain close, or a 2 without a parameter,
    // gives no result, and the callers then do nothing.
    if (button != 2 || params.IsEmpty()) return std::nullopt;
    return params[0].TryGet<eGuildResult>();
}

}  // namespace

void UIPageGuildAdministrator::Init(const Ref<PAGE_Guild>& page) {
    UIPageGuildTabBody::Init(page);
    // The icon stays hidden until the server's waiting list has been counted, so no old or
    // placeholder number shows.
    m_JoinRequestIconWidget->SetAlpha(0);
}

void UIPageGuildAdministrator::UnInit() {
    // The list and the drop-downs are set up in Begin, so a tab that was never begun has nothing
    // to take down.
    if (!mIsBeginRun) return;
    m_GuildMemberListScrollView->ItemDestroy();
    m_GuildUserComboBox->UnInit();
    m_GuildJoinTypeComboBox->UnInit();
    // This box is set up by RefreshUserTypeChoices and only for a player who may change types, so
    // it has a flag of its own.
    if (mUserTypeBoxReady) m_UserTypeChangeComboBox->UnInit();
}

void UIPageGuildAdministrator::Begin() {
    UIPageGuildTabBody::Begin();
    const auto& guild = Guild().GuildData();
    m_GuildJoinTypeComboBox->SetSounds(eSoundPreload::UI_Button_A);
    // Without guild data the box starts on key 1, the accept entry of mJoinTypeDic. The last
    // callback closes the other drop-down when this one is clicked.
    m_GuildJoinTypeComboBox->Init(guild ? static_cast<int>(guild->join_type) : 1,
                                  UIComboBox::Entries::Listed(mJoinTypeDic),
                                  Bind(this, &UIPageGuildAdministrator::OnChangeOrderByJoinTypeCallback), {},
                                  Bind(this, &UIPageGuildAdministrator::OnJoinTypeClick));
    // The list asks for its rows through ChangeGuildMemeberCallback, and a row's ban button comes
    // back through OnGuildMemberBan.
    UIPageGuildListContent::InitList(*m_GuildMemberListScrollView, *this,
                                     Bind(this, &UIPageGuildAdministrator::OnGuildMemberBan),
                                     Bind(this, &UIPageGuildAdministrator::ChangeGuildMemeberCallback));
    m_GuildUserComboBox->SetSounds(eSoundPreload::UI_Button_A);
    m_GuildUserComboBox->Init(static_cast<int>(PAGE_Guild::PageGuildMemory().CurrentGuildUserOderBy),
                              UIComboBox::Entries::Listed(mPAGE_Guild->OrderByGuildUser()),
                              Bind(this, &UIPageGuildAdministrator::OnChangeOrderByGuildUserCallback));
}

void UIPageGuildAdministrator::Show() {
    ShowTab(m_Root, eGuildUITab::Admin, true);
    // Sort key and direction live in the page's memory, not in this tab, so both controls are set
    // from it again before the list is drawn.
    m_GuildUserComboBox->OnForceChange(static_cast<int>(PAGE_Guild::PageGuildMemory().CurrentGuildUserOderBy), false);
    m_GuildUserDescending->SetActiveIndex(PAGE_Guild::PageGuildMemory().IsDescending ? 1 : 0);
    Refresh(true);
}

void UIPageGuildAdministrator::Hide() {
    HideTab(m_Root);
}

// Redraws everything from the stored guild data. Pass true to ask the server for the waiting
// applicants too; a mere change of sorting passes false, and the count already on screen then
// stays.
void UIPageGuildAdministrator::Refresh(bool request_wait_list) {
    // Stands in when no guild is stored, so the code below can read fields without checking for
    // null.
    const CS_GuildData blank;
    const auto& stored = Guild().GuildData();
    const CS_GuildData& guild = stored ? *stored : blank;
    const auto& config = Guild().GuildConfig();

    ShowMemberCount(*m_GuildMemberCount, Guild().GuildMemberList().Count());
    // The sorted list has to be stored before the scroll view is refreshed, because the row
    // callback reads its members from mGuildMemeberList.
    mGuildMemeberList = PAGE_Guild::GetSortedGuildUserList();
    m_GuildMemberListScrollView->Refresh(mGuildMemeberList.Count());
    TodayDonationUser->SetText("PAGE_Guild_TodayDonationUser",
                               {guild.today_donation_count, guild.today_donation_amount});
    RefreshBanCount();

    // Without the authority the count is cleared at once and no request is sent. With it, the
    // number arrives later in G2C_GuildJoinWaitListAckHandler.
    if (!Holds(eGuildAuthority::JoinAccept)) {
        ShowJoinRequests(0);
    } else if (request_wait_list) {
        Network::Instance().Ask(C2G_GuildJoinWaitList(),
                                Bind(this, &UIPageGuildAdministrator::G2C_GuildJoinWaitListAckHandler));
    }
    m_GuildEmblemChangeDisable->SetDisable(!Holds(eGuildAuthority::ChangeGuildEmblem));

    // Finds the row of the guild's present level. It is null without a config or a matching row,
    // and the level-up control is then disabled.
    const auto level_row =
        config ? config->level_config.Find([&](const auto& row) { return row->level == guild.guild_level; }) : nullptr;
    // The null test has to stay first, since the last term reads the row. A row with 0 points also
    // disables the control.
    const bool may_level_up = level_row && Holds(eGuildAuthority::LevelUP) && level_row->point > 0;
    m_GuildLevelUpDisable->SetDisable(!may_level_up);
    // The button and its badge differ: with a row of 500 points, a guild holding 480 has a live
    // button without a badge, and at 500 the badge appears too.
    m_GuildLevelUpAlarmIcon->SetAlpha(may_level_up && guild.guild_point >= level_row->point ? 1 : 0);

    m_GuildJoinTypeDisable->SetDisable(!Holds(eGuildAuthority::JoinTypeChange));
    const bool may_change_types = Holds(eGuildAuthority::ChangeUserType) || Holds(eGuildAuthority::ChangeMaster);
    // Either authority is enough here, but a guild of one has nobody else whose type could be
    // changed.
    m_GuildGuildUserTypeChangeDisable->SetDisable(Guild().GuildMemberList().Count() < 2 || !may_change_types);
    // Handing the master's place over takes both authorities.
    m_GuildMasterChangeDisable->SetDisable(!Holds(eGuildAuthority::ChangeMaster) ||
                                           !Holds(eGuildAuthority::ChangeUserType));
    RefreshUserTypeChoices();
    // The same authority decides in OnGuildDestroyClicked what the button does, so the text and
    // the action have to be kept in step.
    m_DestroyText->SetText(Holds(eGuildAuthority::Destroy) ? "PAGE_Guild_GuildDestroy" : "PAGE_Guild_Apply4Withdrawal");
    IconAlarmManager::Instance().AllUpdate();
}

// A ban day before today no longer counts against the limit.
void UIPageGuildAdministrator::RefreshBanCount() {
    // Cleared first, so that a guild without a daily limit, or missing data, leaves the line
    // empty.
    m_TodayBanCountText->SetText("");
    const auto& config = Guild().GuildConfig();
    const auto& guild = Guild().GuildData();
    mTodayBanCountMax = config ? config->ban_count_per_day : 0;
    mTodayBanLastTime = guild ? guild->today_ban_time : DateTime();
    if (mTodayBanCountMax <= 0 || !guild) return;
    // The reset is written into the shared guild record, which OnGuildMemberBan tests. With a
    // limit of 5 and three bans yesterday, the count becomes 0 and the text gets 0 and 5.
    if (HalvTime::CalcDaysFromNow(guild->today_ban_time) > 0) {
        guild->today_ban_time = HalvTime::REAL_TIME();
        guild->today_ban_count = 0;
    }
    m_TodayBanCountText->SetText("PAGE_Guild_TodayBanCount", {guild->today_ban_count, mTodayBanCountMax});
}

// Picks the entries by authority, the one for the master first because its list holds one entry
// more, then sizes the background and sets the box up again.
void UIPageGuildAdministrator::RefreshUserTypeChoices() {
    const Choices* choices = Holds(eGuildAuthority::ChangeMaster)     ? &mChangeUserType_MasterDic
                             : Holds(eGuildAuthority::ChangeUserType) ? &mChangeUserTypeDic
                                                                      : nullptr;
    // With neither authority only the background is hidden. A box from an earlier refresh keeps
    // its entries, while Refresh disables the control around it.
    if (!choices) {
        if (m_UserTypePopupBG) m_UserTypePopupBG->SetAlpha(0);
        return;
    }
    const int count = choices->Count();
    // The lines separate entries, so there is one fewer than entries: four choices show three
    // lines, three choices show two.
    for (int j = 0; j < m_PopupLine.Count(); ++j) m_PopupLine[j]->SetAlpha(j < count - 1 ? 1 : 0);
    if (m_UserTypePopupBG) {
        m_UserTypePopupBG->SetAlpha(1);
        // Height grows by 59 for each entry over a fixed 45: 222 for three choices and 281 for
        // four.
        m_UserTypePopupBG->SetHeight(59 * count + 45);
    }
    // Refresh runs many times, so a box already set up is taken down before it gets its new
    // entries and callbacks.
    if (mUserTypeBoxReady) m_UserTypeChangeComboBox->UnInit();
    m_UserTypeChangeComboBox->SetSounds(eSoundPreload::UI_Button_A);
    m_UserTypeChangeComboBox->Init(static_cast<int>(eGuildUserType::SubMaster), UIComboBox::Entries::Listed(*choices),
                                   Bind(this, &UIPageGuildAdministrator::OnChangeUserType), {},
                                   Bind(this, &UIPageGuildAdministrator::OnUserTypeChangeClick));
    mUserTypeBoxReady = true;
}

// Keeps icon, number and button in agreement: at zero the icon is hidden and the button disabled.
void UIPageGuildAdministrator::ShowJoinRequests(int count) {
    m_JoinRequestIconWidget->SetAlpha(count > 0 ? 1 : 0);
    m_JoinRequestCount->SetText(ToText(count));
    m_GuildJoinRequestDisable->SetDisable(count == 0);
}

void UIPageGuildAdministrator::G2C_GuildJoinWaitListAckHandler(const G2C_GuildJoinWaitListAck& packet) {
    // An answer without a list counts as no applicants.
    ShowJoinRequests(packet.wait_user_list ? packet.wait_user_list->Count() : 0);
}

// The day of the ban count may end while the tab is open.
void UIPageGuildAdministrator::OnLateUpdate() {
    tmp_sec += Time::UnscaledDelta();
    if (tmp_sec < kDayCheckSeconds) return;
    tmp_sec = 0;
    // A limit of 0 means bans aren't counted, so there is nothing to reset.
    if (mTodayBanCountMax < 1 || HalvTime::CalcDaysFromNow(mTodayBanLastTime) < 1) return;
    // Moving the time to now makes the next check find no day passed, so the reset isn't repeated
    // every minute.
    mTodayBanLastTime = HalvTime::REAL_TIME();
    if (const auto& guild = Guild().GuildData()) {
        // The record is reset along with the text, because the limit test in OnGuildMemberBan
        // reads the record.
        guild->today_ban_time = mTodayBanLastTime;
        guild->today_ban_count = 0;
    }
    m_TodayBanCountText->SetText("PAGE_Guild_TodayBanCount", {0, mTodayBanCountMax});
}

void UIPageGuildAdministrator::ChangeGuildMemeberCallback(const Items& items) {
    const bool show_time =
        PAGE_Guild::PageGuildMemory().CurrentGuildUserOderBy == PAGE_Guild::eGUILD_USER_ORDER_BY::LastConnectTime;
    // The player's own record and authority are the same for every row, so they are looked up
    // once, before the rows are filled.
    const int64_t me = PlayerData::Instance().AccountPlayerIdx();
    const auto own = Guild().FindGuildUser(me);
    const bool may_ban = Holds(eGuildAuthority::Ban);
    FillRows<UIPageGuildListContent>(items, mGuildMemeberList, [&](UIPageGuildListContent& row, const auto& entry) {
        const CS_Guild_User& member = *entry;
        // No ban button for the master, for the player or for members of the player's own type: a
        // manager sees none beside another manager. If the player's own record isn't found, that
        // last test is skipped.
        const bool show_ban = may_ban && member.guild_user_type != eGuildUserType::Master && member.account_idx != me &&
                              (!own || member.guild_user_type != own->guild_user_type);
        row.Setup(member.account_idx, member.key_card_idn, member.account_level, member.nickname,
                  member.guild_user_type, member.last_login_time, member.total_donation_point, show_time, show_ban,
                  HasAnyFlag(member.guild_user_flag, eGuildUserFlag::Online), false);
    });
}

// The rows

void UIPageGuildAdministrator::OnGuildMemberBan(int64_t account_idx) {
    // The row's button was drawn at an earlier refresh, and the authority may be gone by now. The
    // guild is then read again instead of opening the popup.
    if (!Holds(eGuildAuthority::Ban)) return mPAGE_Guild->GetForceGuildInfo();
    const auto& config = Guild().GuildConfig();
    const auto& guild = Guild().GuildData();
    const int limit = config ? config->ban_count_per_day : 0;
    // Only bans made today count against the limit. With a limit of 5, five bans today stop here,
    // while five from yesterday let the popup open. A limit of 0 never stops a ban.
    if (limit != 0 && guild && HalvTime::CalcDaysFromNow(guild->today_ban_time) == 0 &&
        guild->today_ban_count >= limit) {
        return Guild().ShowError(eGuildResult::TodayBanCountMax);
    }
    const auto member = Guild().FindGuildUser(account_idx);
    // The member may have left since the row was drawn; redrawing drops the row without asking for
    // the applicants.
    if (!member) return Refresh(false);
    // The callback keeps the account index and not the row, because rows are filled with other
    // members when the list changes.
    POPUP_FriendManager::OpenPopup(member->nickname, member->account_level, member->key_card_idn,
                                   member->last_login_time, "PAGE_Guild_ReallyBan",
                                   Bind(this, [this, account_idx](int button) { OnBanConfirmed(account_idx, button); }),
                                   HasAnyFlag(member->guild_user_flag, eGuildUserFlag::Online));
}

void UIPageGuildAdministrator::OnBanConfirmed(int64_t account_idx, int button) {
    if (button != kYes) return;
    C2G_GuildUserBan request;
    request.ban_user_idx = account_idx;
    Network::Instance().Ask(request, Bind(this, &UIPageGuildAdministrator::G2C_GuildUserBanAckHandler));
}

// Deals with the two results that mean the player's own standing has changed. It shows the error
// itself, so callers report only the results for which it returns false.
bool UIPageGuildAdministrator::ReactToFailure(eGuildResult result) {
    switch (result) {
        case eGuildResult::IsNotMember:
            Guild().ShowError(result);
            mPAGE_Guild->GotoMainPage();
            return true;
        case eGuildResult::NotAuthorize:
            Guild().ShowError(result);
            mPAGE_Guild->Refresh();
            return true;
        default: return false;
    }
}

void UIPageGuildAdministrator::G2C_GuildUserBanAckHandler(const G2C_GuildUserBanAck& packet) {
    if (packet.result == eGuildResult::Success) return mPAGE_Guild->Refresh();
    if (ReactToFailure(packet.result)) return;
    // Also where another manager removed the member a moment before: the player is told, and the guild read again
    // shows the list and the day's removals as that manager left them.
    ShowFailure(packet.result);
}

// The controls

void UIPageGuildAdministrator::OnGuildEmblemChangeClicked() {
    Click();
    const auto& guild = Guild().GuildData();
    POPUP_GuildEmblemManagement::OpenPopupOnChange(guild ? guild->emblem : "",
                                                   Bind(this, &UIPageGuildAdministrator::OnEmblemChosen));
}

void UIPageGuildAdministrator::OnEmblemChosen(int button, const ValueList& params) {
    // The authority is tested again because it may have been lost while the popup was open. The
    // parameters are tested before the first one is read.
    if (button != kYes || !Holds(eGuildAuthority::ChangeGuildEmblem) || params.IsEmpty()) return;
    C2G_GuildEmblemChange request;
    request.emblem = params[0].GetOr<std::string>({});
    Network::Instance().Ask(request, Bind(this, &UIPageGuildAdministrator::G2C_GuildEmblemChangeAckHandler));
}

void UIPageGuildAdministrator::G2C_GuildEmblemChangeAckHandler(const G2C_GuildEmblemChangeAck& packet) {
    if (packet.result == eGuildResult::Success) {
        AlarmManager::Instance().Show("PAGE_Guild_Success_ChangeEmblem");
        return mPAGE_Guild->Refresh();
    }
    // Other failures aren't explained to the player here; the guild is only read again.
    if (!ReactToFailure(packet.result)) mPAGE_Guild->GetForceGuildInfo();
}

void UIPageGuildAdministrator::OnGuildLevelUpClicked() {
    Click();
    const auto& guild = Guild().GuildData();
    POPUP_GuildLevelUp::OpenPopup(guild ? guild->guild_level : 0,
                                  Bind(this, &UIPageGuildAdministrator::OnLevelUpClosed));
}

// A success and the failures that leave the guild known need a redraw. Results outside the listed
// ones cast doubt on the stored data, so the guild is read again.
void UIPageGuildAdministrator::OnLevelUpClosed(int button, const ValueList& params) {
    if (button == kYes) return mPAGE_Guild->Refresh();
    const auto result = ResultOf(button, params);
    if (!result) return;
    Guild().ShowError(*result);
    switch (*result) {
        case eGuildResult::NotEnoughPoint:
        case eGuildResult::NotAuthorize: return mPAGE_Guild->Refresh();
        case eGuildResult::IsNotMember: return mPAGE_Guild->GotoMainPage();
        default: return mPAGE_Guild->GetForceGuildInfo();
    }
}

void UIPageGuildAdministrator::OnJoinRequestClicked() {
    Click();
    if (Guild().GuildWaitUser().IsEmpty()) return;
    // Noted before the popup opens, so that its close can tell whether anyone was accepted.
    mMembersBeforeRequests = Guild().GuildMemberList().Count();
    POPUP_GuildJoinRequest::OpenPopup(Bind(this, &UIPageGuildAdministrator::OnJoinRequestClosed));
}

void UIPageGuildAdministrator::OnJoinRequestClosed(int button, const ValueList& params) {
    if (button != 2) {
        // An accepted applicant's record says nothing of whether the new member is online: the guild's own member
        // records are read again, which redraws the tab.
        if (Guild().GuildMemberList().Count() != mMembersBeforeRequests) return mPAGE_Guild->GetForceGuildInfo();
        // The number of members is unchanged, but refusals may have shortened the waiting list, so
        // it is asked for again.
        return Refresh(true);
    }
    const auto result = ResultOf(button, params);
    if (!result) return;
    Guild().ShowError(*result);
    switch (*result) {
        case eGuildResult::IsNotMember: return mPAGE_Guild->GotoMainPage();
        case eGuildResult::NotAuthorize: return mPAGE_Guild->Refresh();
        default: return mPAGE_Guild->GetForceGuildInfo();
    }
}

void UIPageGuildAdministrator::OnGuildMasterChangeClicked() {
    Click();
    if (Guild().GuildMemberList().Count() < 2) return;
    // The flag passed on names the control that opened the popup, not the type chosen: the master
    // entry of the drop-down passes false.
    POPUP_GuildUserTypeChange::OpenPopup(
        eGuildUserType::Master,
        Bind(this, [this](int button, const ValueList& params) { OnUserTypeClosed(button, params, true); }));
}

// The drop-down's entry plays the click.
void UIPageGuildAdministrator::OnChangeUserType(int key, bool /*forced*/) {
    if (Guild().GuildMemberList().Count() < 2) return;
    POPUP_GuildUserTypeChange::OpenPopup(
        static_cast<eGuildUserType>(key),
        Bind(this, [this](int button, const ValueList& params) { OnUserTypeClosed(button, params, false); }));
}

// A failed change from the drop-down re-reads the guild, but a refused hand-over stays as it is.
void UIPageGuildAdministrator::OnUserTypeClosed(int button, const ValueList& params, bool is_master_change) {
    if (button == kYes) return mPAGE_Guild->Refresh();
    const auto result = ResultOf(button, params);
    if (!result) return;
    Guild().ShowError(*result);
    switch (*result) {
        case eGuildResult::NotAuthorize:
        case eGuildResult::TargetUserIsNotMember: return mPAGE_Guild->Refresh();
        // The limit on holders of a type was hit and nothing changed, so the error message is
        // enough.
        case eGuildResult::UserTypeLimit: return;
        case eGuildResult::IsNotMember: return mPAGE_Guild->GotoMainPage();
        default:
            if (!is_master_change) mPAGE_Guild->GetForceGuildInfo();
            return;
    }
}

void UIPageGuildAdministrator::OnChangeOrderByJoinTypeCallback(int key, bool /*forced*/) {
    const auto& guild = Guild().GuildData();
    // Choosing the stored type sends nothing. This also keeps the box from sending a request when
    // a refusal puts it back on that type.
    if (guild && key == static_cast<int>(guild->join_type)) return;
    C2G_GuildJoinTypeChange request;
    request.join_type = static_cast<eGuildJoinType>(key);
    Network::Instance().Ask(request, Bind(this, &UIPageGuildAdministrator::G2C_GuildJoinTypeChangeAckHandler));
}

// A refused change puts the box back on the stored type, whatever the refusal.
void UIPageGuildAdministrator::G2C_GuildJoinTypeChangeAckHandler(const G2C_GuildJoinTypeChangeAck& packet) {
    if (packet.result == eGuildResult::Success) {
        // The text is looked up by the type in the server's answer, not by the entry that was
        // clicked.
        const auto entry =
            mJoinTypeDic.Find([&](const auto& choice) { return choice.first == static_cast<int>(packet.join_type); });
        return AlarmManager::Instance().Show("PAGE_Guild_ChangeJoinType", GlobalData::GetLocalizeText(entry.second));
    }
    // The box already shows the refused choice, so it is put back before any reaction that may
    // leave the page.
    if (const auto& guild = Guild().GuildData())
        m_GuildJoinTypeComboBox->OnForceChange(static_cast<int>(guild->join_type), false);
    if (packet.result == eGuildResult::IsNotMember || packet.result == eGuildResult::NotAuthorize) {
        ReactToFailure(packet.result);
        return;
    }
    ShowFailure(packet.result);
}

void UIPageGuildAdministrator::OnJoinTypeClick() {
    // Only one of the two drop-downs is to be open at a time. The other box may never have been
    // set up, for want of authority, hence the flag.
    if (mUserTypeBoxReady) m_UserTypeChangeComboBox->Close();
}

void UIPageGuildAdministrator::OnUserTypeChangeClick() {
    m_GuildJoinTypeComboBox->Close();
}

void UIPageGuildAdministrator::OnGuildDestroyClicked() {
    // The withdrawal plays its own click.
    if (!Holds(eGuildAuthority::Destroy)) return mPAGE_Guild->OnGuildWithDrawalClicked();
    Click();
    const auto& config = Guild().GuildConfig();
    // The flag forbids destroying a guild that has other members: with two the error shows, with
    // one the player goes on.
    if (config && config->HasFlag(eGuildFlag::CannotDestroyHasMemebr) && Guild().GuildMemberList().Count() > 1)
        return Guild().ShowError(eGuildResult::CannotDestroyHasMemeber);
    // With the key check the popup takes over completely; otherwise a plain yes or no question
    // follows.
    if (config && config->HasFlag(eGuildFlag::EnableDestroyKeyCheck)) return POPUP_GuildDestroy::OpenPopup();
    const int wait = config ? config->destroy_wait_seconds : 0;
    POPUP_Message::OpenPopup(POPUP_Message::CloseWhenBack(true), "POPUP_GuildDestroy_ReallyDestroy",
                             POPUP_Message::Buttons{{kNo, "", "POPUP_NO", true}, {kYes, "", "POPUP_YES", true, wait}},
                             Bind(this, &UIPageGuildAdministrator::OnDestroyConfirmed));
}

void UIPageGuildAdministrator::OnDestroyConfirmed(int button) {
    // The request goes out through the static function of POPUP_GuildDestroy, though that popup
    // was not opened on this path.
    if (button == kYes) POPUP_GuildDestroy::SendDestroy(*this);
}

void UIPageGuildAdministrator::OnHelpTooltipClicked() {
    const auto& config = Guild().GuildConfig();
    std::string text = GlobalData::GetLocalizeText("PAGE_Guild_HelpTooltip3", config ? config->master_leave_day : 0,
                                                   config ? config->submaster_leave_day : 0);
    // The optional lines are numbered onwards from 6. With both, the member rule is 6 and the ban
    // limit 7; without the member rule, the ban limit takes 6.
    int item = 6;
    if (config && config->HasFlag(eGuildFlag::CannotDestroyHasMemebr)) {
        text += "\n" + GlobalData::GetLocalizeText("PAGE_Guild_HelpTooltip3Add1", item);
        item = 7;
    }
    if (mTodayBanCountMax > 0)
        text += "\n" + GlobalData::GetLocalizeText("PAGE_Guild_HelpTooltip3Add2", item, mTodayBanCountMax);
    GuildScreens::ShowHelpText(text);
}

void UIPageGuildAdministrator::OnChangeOrderByGuildUserCallback(int key, bool forced) {
    // A forced change repeats the order already stored, as Show does before its own refresh, so
    // there is nothing to save or redraw.
    if (forced) return;
    PAGE_Guild::PageGuildMemory().CurrentGuildUserOderBy = static_cast<PAGE_Guild::eGUILD_USER_ORDER_BY>(key);
    Refresh(false);
}

void UIPageGuildAdministrator::OnOderByDescendingClicked() {
    Click();
    // Flipped before Refresh, which fetches the list sorted anew.
    PAGE_Guild::PageGuildMemory().IsDescending = !PAGE_Guild::PageGuildMemory().IsDescending;
    m_GuildUserDescending->SetActiveIndex(PAGE_Guild::PageGuildMemory().IsDescending ? 1 : 0);
    Refresh(false);
}

}  // namespace zqd
