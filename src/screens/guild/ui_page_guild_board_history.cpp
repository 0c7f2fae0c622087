/*
 * Shows the guild's history as a scrolling list, either the donations or everything else.
 * SetupShowHistoryType picks the kind, GetHistory asks the server, and a successful reply leads to
 * Refresh, which reads the entries from PlayerGuildData and has the list filled through
 * ChangeGuildHistoryCallback. A row turns its entry into a prefix, a description and an age. The
 * refresh and more buttons share one waiting time, so pressing either holds back both.
 */
#include "screens/guild/ui_page_guild_board_history.h"

#include "base/format.h"
#include "base/guards.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/guild.h"
#include "player/player_game_buff_data.h"
#include "player/player_guild_data.h"
#include "player/player_raid_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/guild/guild_screens.h"
#include "screens/guild/guild_tab_lists.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "tables/info_static.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_guild_emblem.h"

namespace zqd {

ZQD_DESCRIBE(UIPageGuildBoardHistoryContent) {
    ZQD_FIELDS(m_UserCard, m_GuildEmblemParent, m_Description, m_LastUpdateTime);
    ZQD_HANDLERS(OnHistoryDescriptionClicked);
}

ZQD_DESCRIBE(UIPageGuildBoardHistory) {
    ZQD_FIELDS(m_Root, m_HistoryScrillView, m_GetMoreButton, m_GetMoreTable, m_GetMoreText, m_GuildMemberCount,
               m_GuildInformation);
    ZQD_HANDLERS(OnRefreshClicked, OnMoreGetHistoryClicked);
}

namespace {

// Without the board's configuration, the refresh buttons wait this long.
constexpr int kDefaultRefreshSeconds = 3;

PlayerGuildData& Guild() {
    return PlayerGuildData::Instance();
}

// The enumerator's own name is part of the key: Guild_LevelUp gives "GUILD_HISTORY_Guild_LevelUp".
// Renaming an enumerator therefore also means renaming its text.
std::string KeyOf(eGuildHistoryType type) {
    return "GUILD_HISTORY_" + std::string(EnumName(type));
}

// What a learned step of a skill gives, or nothing when the guild's skills lack the skill or the step.
std::string SkillStepText(int skill_idn, int skill_step) {
    const auto skill =
        Guild().GuildSkillInfoList().Find([&](const auto& info) { return info->skill_idn == skill_idn; });
    if (!skill) return {};
    const auto step = skill->step_list.Find([&](const auto& each) { return each->skill_step == skill_step; });
    if (!step) return {};
    // The skill's group decides which buff the text describes, and the step supplies the amount.
    return PlayerGameBuffData::GuildBuffTooltip(InfoStatic::GetGuildSkillGameBuffType(skill->group_type),
                                                step->skill_value);
}

}  // namespace

// An entry

void UIPageGuildBoardHistoryContent::Init() {
    // Setup uses the emblem without a check, so Init has to run before the first Setup, and again
    // after an UnInit.
    mGuildEmblemData = GuildScreens::MakeEmblem(m_GuildEmblemParent, 30, 50);
}

void UIPageGuildBoardHistoryContent::UnInit() {
    m_UserCard->UnSet();
    mGuildEmblemData.Reset();
}

// The meaning of history_value_1 depends on the type: a join type, a skill, a user type, a boss or
// a plain number. Read it only inside the case for that type.
std::string UIPageGuildBoardHistoryContent::DescriptionOf(const CS_Guild_History& entry) {
    const eGuildHistoryType type = entry.history_type;
    const std::string key = KeyOf(type);
    switch (type) {
        case eGuildHistoryType::Guild_Change_JoinType: {
            const auto join_type = static_cast<eGuildJoinType>(entry.history_value_1);
            // Two lookups: the inner one gives the join type's own name, which the outer text
            // takes as its argument.
            return GlobalData::GetLocalizeText(key, GlobalData::GetLocalizeText("PAGE_Guild_" + EnumName(join_type)));
        }
        case eGuildHistoryType::Guild_SkillUp: {
            const std::string skill = SkillStepText(entry.history_value_1, entry.history_value_2);
            // An unknown skill or step drops the whole sentence instead of showing one with a gap
            // in it.
            return skill.empty() ? std::string() : GlobalData::GetLocalizeText(key, skill);
        }
        case eGuildHistoryType::Guild_LevelUp:
        case eGuildHistoryType::User_Donation: return GlobalData::GetLocalizeText(key, entry.history_value_1);
        // The new rank is part of the key here, not an argument, so a rank needs a whole sentence
        // of its own under the key followed by "_" and the rank's enumerator name.
        case eGuildHistoryType::User_Change_UserType:
            return GlobalData::GetLocalizeText(
                Format("{0}_{1}", key, EnumName(static_cast<eGuildUserType>(entry.history_value_1))));
        case eGuildHistoryType::BossRaidOpen:
            return GlobalData::GetLocalizeText(key, PlayerRaidData::GetBossName(entry.history_value_1));
        case eGuildHistoryType::Guild_CustomText:
            return GlobalData::GetLocalizeTextParse(entry.custom_text, true, false, true);
        case eGuildHistoryType::Guild_Change_Emblem:
        case eGuildHistoryType::Guild_Create:
        case eGuildHistoryType::User_Join:
        case eGuildHistoryType::User_Withdraw:
        case eGuildHistoryType::User_Ban:
        case eGuildHistoryType::User_Change_Notice:
        case eGuildHistoryType::User_Change_Introduction: return GlobalData::GetLocalizeText(key);
    }
    // Reached by a type that none of the cases names, for example a number from the server that
    // this enum lacks. Leaving out a default label also lets the compiler warn about an enumerator
    // without a case.
    return {};
}

void UIPageGuildBoardHistoryContent::Setup(const CS_Guild_History& entry) {
    std::string prefix;
    // A row can be set up again with an entry of the other sort, so both branches set both alphas.
    // Setting just one would leave the previous entry's picture visible.
    if (entry.IsGuildAlarm()) {
        m_UserCard->UnSet();
        m_UserCard->SetAlpha(0);
        mGuildEmblemData->SetAlpha(1);
        const auto& guild = Guild().GuildData();
        mGuildEmblemData->Setup(guild ? guild->emblem : "");
        prefix = GlobalData::GetLocalizeText("PAGE_Guild_GuildAlarm");
    } else {
        m_UserCard->SetAlpha(1);
        mGuildEmblemData->SetAlpha(0);
        GuildScreens::ShowKeyCard(*m_UserCard, entry.user_key_card_idn);
        prefix = GlobalData::GetLocalizeText("PAGE_Guild_MemberAlarm", PlayerText(entry.user_nick_name));
    }
    // With an empty description the row still shows its prefix.
    m_Description->SetText(Format("{0} {1}", prefix, DescriptionOf(entry)));
    // Must be stored before the next call, which reads it to work out the age.
    mLastUpdateTime = entry.history_time;
    UpdateLastConnect();
}

void UIPageGuildBoardHistoryContent::UpdateLastConnect() {
    m_LastUpdateTime->SetText("PAGE_Guild_LastUpdateTime", {HalvTime::ParserAgo(mLastUpdateTime)});
}

void UIPageGuildBoardHistoryContent::OnHistoryDescriptionClicked() {
    const std::string link = m_Description->GetUrlAtPosition(UICamera::LastWorldPosition());
    if (!link.empty()) TooltipManager::Instance().OpenFromText(link, m_Description);
}

// The history

void UIPageGuildBoardHistory::Init(const Ref<PAGE_Guild>& page) {
    UIPageGuildTabBody::Init(page);
    const auto& config = Guild().GuildConfig();
    // Without a configuration the button's text names 0 entries. The text is set before the table
    // is laid out, so that the layout uses its final width.
    m_GetMoreText->SetText("PAGE_Guild_GetMoreHistory", {config ? config->read_history_count : 0});
    m_GetMoreTable->Reposition();
    mCurrentHistoryType = ShowHistoryType::None;
}

void UIPageGuildBoardHistory::UnInit() {
    m_HistoryScrillView->ItemDestroy();
}

void UIPageGuildBoardHistory::Begin() {
    UIPageGuildTabBody::Begin();
    InitRowListGiving<UIPageGuildBoardHistoryContent>(*m_HistoryScrillView, *this, 0,
                                                      Bind(this, &UIPageGuildBoardHistory::ChangeGuildHistoryCallback));
    UpdateInformation();
}

void UIPageGuildBoardHistory::Show() {
    ShowTab(m_Root);
    // Empty until the board's sub-tab chooses the kind.
    m_HistoryScrillView->Refresh(0);
}

void UIPageGuildBoardHistory::Hide() {
    HideTab(m_Root);
}

// Choosing a new kind asks the server the first time and later shows what the guild's state holds,
// from the top. Choosing the current kind again still refreshes, because Show has emptied the
// list, but leaves the scroll position alone.
void UIPageGuildBoardHistory::SetupShowHistoryType(ShowHistoryType type) {
    if (type != mCurrentHistoryType) {
        mCurrentHistoryType = type;
        // The button may have been disabled because the previous kind had no more entries, which
        // says nothing about this one.
        m_GetMoreButton->SetDisable(false);
        if (!mAlreadyGotTypeList.Contains(type)) return GetHistory(0);
        mNeedReposition = true;
    }
    Refresh();
}

// An index of 0 asks for the start of the history, and a positive one continues from that entry.
// Only the first moves the list back to the top, so a reader who loads more keeps their place.
void UIPageGuildBoardHistory::GetHistory(int64_t history_idx) {
    mNeedReposition = history_idx <= 0;
    // Noted when asking, not when the reply comes, so switching away and back in the meantime does
    // not send a second request.
    if (!mAlreadyGotTypeList.Contains(mCurrentHistoryType)) mAlreadyGotTypeList.Add(mCurrentHistoryType);
    C2G_GuildHistoryGet request;
    request.history_idx = history_idx;
    request.get_donation = mCurrentHistoryType == ShowHistoryType::Donation;
    Network::Instance().Ask(request, Bind(this, &UIPageGuildBoardHistory::G2C_GuildHistoryGetAckHandler));
}

void UIPageGuildBoardHistory::G2C_GuildHistoryGetAckHandler(const G2C_GuildHistoryGetAck& packet) {
    // The entries on screen stay as they are; only the button changes.
    if (packet.result == eGuildResult::NoMoreHistory) return m_GetMoreButton->SetDisable(true);
    // The packet's entries are not read here. Refresh takes them from PlayerGuildData, which has
    // to hold them by the time this handler runs.
    if (packet.result == eGuildResult::Success) return Refresh();
    ShowFailure(packet.result);
}

void UIPageGuildBoardHistory::Refresh() {
    mGuildHistoryList.Clear();
    if (mCurrentHistoryType != ShowHistoryType::None) {
        mGuildHistoryList = Guild().GetDefaultHistoryList(mCurrentHistoryType == ShowHistoryType::Donation);
    }
    m_HistoryScrillView->Refresh(mGuildHistoryList.Count());
    // The flag is cleared as it is read, so one request moves the list once. The reset comes after
    // the new count is set, so that it works on the new rows.
    if (std::exchange(mNeedReposition, false)) m_HistoryScrillView->ResetPosition();
    UpdateInformation();
}

void UIPageGuildBoardHistory::ChangeGuildHistoryCallback(const GuildScreens::ListItems& items) {
    FillRows<UIPageGuildBoardHistoryContent>(
        items, mGuildHistoryList, [](UIPageGuildBoardHistoryContent& row, const auto& entry) { row.Setup(*entry); });
}

void UIPageGuildBoardHistory::UpdateInformation() {
    const auto& guild = Guild().GuildData();
    m_GuildInformation->SetText("PAGE_Guild_BoardCreateGuildDay",
                                {guild ? guild->maked_time.ToString("yyyy.MM.dd") : std::string()});
    m_GuildMemberCount->SetText("PAGE_Guild_BoardGuildMember", {Guild().GuildMemberList().Count()});
}

void UIPageGuildBoardHistory::UpdateRefreshTime() {
    const auto& config = Guild().GuildBoardConfig();
    // Counted from the click, not from the reply. With the default of 3, a click at second 100
    // blocks both buttons until second 103, when the comparison with > lets the next one through.
    mEnableRefreshTime =
        HalvTime::REAL_TIME().AddSeconds(config ? config->bbs_refresh_timeout : kDefaultRefreshSeconds);
}

void UIPageGuildBoardHistory::OnMoreGetHistoryClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mEnableRefreshTime > HalvTime::REAL_TIME()) {
        return AlarmManager::Instance().Show("PAGE_Guild_BBSRefreshTimeTooFast");
    }
    UpdateRefreshTime();
    const auto& all = Guild().GuildHistoryList();
    const Records<CS_Guild_History> shown =
        mCurrentHistoryType == ShowHistoryType::None
            ? all
            : Guild().GetDefaultHistoryList(mCurrentHistoryType == ShowHistoryType::Donation);
    // First() below needs at least one entry, and with none shown there is nothing to continue
    // from, so the request starts at the beginning.
    if (shown.IsEmpty()) return GetHistory(0);
    // Searches for the smallest index instead of relying on the list's order: entries 90, 75 and
    // 82 make the next request continue from 75.
    int64_t oldest = shown.First()->history_idx;
    for (const auto& entry : shown) oldest = std::min(oldest, entry->history_idx);
    GetHistory(oldest);
}

void UIPageGuildBoardHistory::OnRefreshClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mEnableRefreshTime > HalvTime::REAL_TIME()) {
        return AlarmManager::Instance().Show("PAGE_Guild_BBSRefreshTimeTooFast");
    }
    UpdateRefreshTime();
    GetHistory(0);
}

}  // namespace zqd
