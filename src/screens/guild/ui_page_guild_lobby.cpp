/*
 * Runs the guild lobby: a sortable member list, the guild coins, and two texts that can be edited
 * in place. The notice and the introduction share one base class, which checks authority, waiting
 * time and changes; the derived classes supply the limit, the stored text and the request, and
 * pass each reply to OnReply. The sort order lives in PAGE_Guild::PageGuildMemory, so the handlers
 * change it there and call Refresh, which fetches a newly sorted list. The row callback reads that
 * same list, so it must be replaced before the scroll view is refreshed.
 */
#include "screens/guild/ui_page_guild_lobby.h"

#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_input.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/guild.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "qjlib/qjx_text.h"
#include "screens/guild/guild_screens.h"
#include "screens/guild/ui_page_guild_list_content.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/typed_text.h"
#include "ui/widgets/list_item.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_combo_box.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIPageGuildLobbyText) {
    ZQD_FIELDS(m_Root, m_EditButton, m_Input, m_Scroll);
    ZQD_HANDLERS(OnEditClicked, OnClick, OnChange);
}

ZQD_DESCRIBE(UIPageGuildLobbyNotice) {
    ZQD_HANDLERS(OnNoticeEditButtonClicked, ChangeNotice);
}

ZQD_DESCRIBE(UIPageGuildLobbyIntroduce) {
    ZQD_HANDLERS(ChangeIntroduction);
}

ZQD_DESCRIBE(UIPageGuildLobby) {
    ZQD_FIELDS(m_Root, m_GuildUserComboBox, m_GuildUserDescending, m_GuildMemberCount, m_GuildMemberListScrollView,
               m_GCPPoint, m_DescriptionTabManager, m_LobbyNotice, m_LobbyIntroduce);
    ZQD_HANDLERS(OnOderByDescendingClicked, OnHelpTooltipClicked);
}

namespace {

PlayerGuildData& Guild() {
    return PlayerGuildData::Instance();
}

// One configured delay serves both texts, but each text object keeps its own last reply time, so a
// new notice does not hold up a new introduction. Without a config there is no delay.
int NoticeDelaySeconds() {
    const auto& config = Guild().GuildConfig();
    return config ? config->notice_input_delay_seconds : 0;
}

// Compares account numbers, so members with equal names are not confused.
bool IsOwnMember(const CS_Guild_User& member) {
    return member.account_idx == PlayerData::Instance().AccountPlayerIdx();
}

}  // namespace

// The notice and the introduction

void UIPageGuildLobbyText::Init(const Ref<PAGE_Guild>& page) {
    mPageGuild = page;
    m_Input->limit = Limit();
    // The field takes several lines, so a change counts once the field is left.
    m_Input->deselect += Bind(this, &UIPageGuildLobbyText::OnChange);
    // Editing stays off until Refresh has checked the player's authority.
    SetActiveEdit(false);
}

void UIPageGuildLobbyText::Show() {
    UITabButtonBodyBase::Show();
    m_Root->SetAlpha(1);
    Refresh();
}

void UIPageGuildLobbyText::Hide() {
    UITabButtonBodyBase::Hide();
    // Gives up the input focus, so a hidden field does not go on taking what is typed.
    InputDeSelect();
    m_Root->SetAlpha(0);
}

void UIPageGuildLobbyText::SetActiveEdit(bool on) {
    // The control is a disabler, hence the reversed value.
    m_EditButton->SetDisable(!on);
}

void UIPageGuildLobbyText::Refresh() {
    const bool may_edit = Guild().CheckAuthority(Authority());
    SetActiveEdit(may_edit);
    if (may_edit) {
        // A colour's alpha is the label's, which the field keeps for showing it only while empty.
        if (m_Input->placeholder)
            m_Input->placeholder->SetColor(Color(0.5f, 0.5f, 0.5f, m_Input->placeholder->Alpha()));
        m_Input->SetPlaceholder(GlobalData::GetLocalizeText("PAGE_Guild_InputLimit", Limit()));
    } else {
        m_Input->SetPlaceholder("");
    }
    // The same string must go into mShownText and into the field, because OnChange compares the
    // two to tell an edit from an untouched text. Refreshing replaces whatever stands in the
    // field, including typing not yet sent.
    mShownText = PlayerData::Instance().FilteredReplaceMessage(StoredText());
    m_Input->SetText(mShownText);
}

void UIPageGuildLobbyText::OnEditClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // Checked again at the click, since the field's own OnClick comes here too and does not depend
    // on the button's state.
    if (!Guild().CheckAuthority(Authority())) return;
    m_Scroll->ResetPosition();
    m_Input->SetSelected(true);
}

void UIPageGuildLobbyText::InputDeSelect() {
    m_Input->SetSelected(false);
}

// The field shows the text with blocked words masked, so what it showed counts as unchanged too: committing it would
// store the masked words.
void UIPageGuildLobbyText::OnChange() {
    const std::string text = m_Input->Text();
    // An emptied field is a change like others: if the stored text was not empty, the empty text
    // is sent.
    if (text == StoredText() || text == mShownText) return;
    if (!Guild().CheckAuthority(Authority())) return;
    // The end of the wait is still refused: with a delay of 10 seconds and a reply at 12:00:00, a
    // change at exactly 12:00:10 is too early. Nothing is sent then, but the typed text stays in
    // the field, and leaving the field again tries once more.
    if (mLastInputUpdateTime + TimeSpan::FromSeconds(NoticeDelaySeconds()) >= HalvTime::REAL_TIME())
        return AlarmManager::Instance().Show("PAGE_Guild_ErrFastInput");
    const std::string sent = QJX_Text::CleanTypedText(text);
    // Remembered until the reply, because by then the typed text is no longer at hand to compare.
    // It is set before sending and written anew for each change.
    mSentChanged = sent != text;
    SendChange(sent);
}

void UIPageGuildLobbyText::OnReply(eGuildResult result) {
    // Failures stamp the time as well, so a refused change also starts the wait.
    mLastInputUpdateTime = HalvTime::REAL_TIME();
    switch (result) {
        case eGuildResult::Success:
            // The exchange reads the flag and clears it in one step, so the added notice belongs
            // to this one reply.
            AlarmManager::Instance().Show(std::exchange(mSentChanged, false)
                                              ? TypedTextChangedToo(SuccessToast())
                                              : GlobalData::GetLocalizeText(SuccessToast()));
            // Puts the text now stored into the field and into mShownText, so leaving the field
            // again does not send it a second time.
            return Refresh();
        // The failures differ in how far they go: a player who is no longer a member leaves the
        // guild page, missing authority redraws the page, and the other errors fetch the guild's
        // data again.
        case eGuildResult::IsNotMember: Guild().ShowError(result); return mPageGuild->GotoMainPage();
        case eGuildResult::NotAuthorize: Guild().ShowError(result); return mPageGuild->Refresh();
        default: Guild().ShowError(result); return mPageGuild->GetForceGuildInfo();
    }
}

int UIPageGuildLobbyNotice::Limit() const {
    const auto& config = Guild().GuildConfig();
    return config ? config->notice_string_length : 0;
}

// Gives an empty text while no guild data is loaded; Refresh then shows an empty field.
std::string UIPageGuildLobbyNotice::StoredText() const {
    return Guild().GuildData() ? Guild().GuildData()->notice : "";
}

void UIPageGuildLobbyNotice::SendChange(const std::string& text) {
    C2G_GuildNoticeChange request;
    request.notice = text;
    Network::Instance().Ask(request, Bind(this, &UIPageGuildLobbyNotice::G2C_GuildNoticeChangeAckHandler));
}

// The packets differ in type but carry the same kind of result, so the typed handler just unwraps
// it for the shared OnReply.
void UIPageGuildLobbyNotice::G2C_GuildNoticeChangeAckHandler(const G2C_GuildNoticeChangeAck& packet) {
    OnReply(packet.result);
}

int UIPageGuildLobbyIntroduce::Limit() const {
    const auto& config = Guild().GuildConfig();
    return config ? config->introduction_string_length : 0;
}

std::string UIPageGuildLobbyIntroduce::StoredText() const {
    return Guild().GuildData() ? Guild().GuildData()->introduction : "";
}

void UIPageGuildLobbyIntroduce::SendChange(const std::string& text) {
    C2G_GuildIntroductionChange request;
    request.introduction = text;
    Network::Instance().Ask(request, Bind(this, &UIPageGuildLobbyIntroduce::G2C_GuildIntroductionChangeAckHandler));
}

void UIPageGuildLobbyIntroduce::G2C_GuildIntroductionChangeAckHandler(const G2C_GuildIntroductionChangeAck& packet) {
    OnReply(packet.result);
}

// The lobby

void UIPageGuildLobby::Init(const Ref<PAGE_Guild>& page) {
    UIPageGuildTabBody::Init(page);
    m_DescriptionTabManager->Init({});
    m_LobbyIntroduce->Init(page);
    m_LobbyNotice->Init(page);
    // Makes the next Show count as the first one, which asks the server for nothing.
    mGuildInfoRefresh = false;
}

void UIPageGuildLobby::UnInit() {
    m_DescriptionTabManager->UnInit();
    // The member list and the combo box are set up in Begin, not in Init, so a tab that never
    // began has nothing of theirs to release.
    if (!mIsBeginRun) return;
    m_GuildMemberListScrollView->ItemDestroy();
    m_GuildUserComboBox->UnInit();
}

void UIPageGuildLobby::Begin() {
    UIPageGuildTabBody::Begin();
    m_DescriptionTabManager->Begin(nullptr);
    // The lobby offers no banning, so it passes an empty ban callback and its rows keep the ban
    // button hidden.
    UIPageGuildListContent::InitList(*m_GuildMemberListScrollView, *this, {},
                                     Bind(this, &UIPageGuildLobby::ChangeGuildMemeberCallback));
    const UIComboBox::Entries entries = UIComboBox::Entries::Listed(mPAGE_Guild->OrderByGuildUser());
    m_GuildUserComboBox->SetSounds(eSoundPreload::UI_Button_A);
    m_GuildUserComboBox->Init(static_cast<int>(PAGE_Guild::PageGuildMemory().CurrentGuildUserOderBy), entries,
                              Bind(this, &UIPageGuildLobby::OnChangeOrderByGuildUserCallback));
    // Comes last, as it needs the list with its callback in place.
    Refresh();
}

void UIPageGuildLobby::Show() {
    ShowTab(m_Root, eGuildUITab::Lobby, true);
    // The first showing skips the request and just sets the flag; later ones ask for the guild's
    // data. The combo box is also brought back to the remembered order, which may have changed
    // elsewhere in the meantime.
    if (mGuildInfoRefresh) {
        m_GuildUserComboBox->OnForceChange(static_cast<int>(PAGE_Guild::PageGuildMemory().CurrentGuildUserOderBy),
                                           false);
        C2G_GuildInfoGet request;
        request.force_get = false;
        Network::Instance().Ask(request, Bind(this, &UIPageGuildLobby::G2C_GuildInfoGetAckHandler));
    } else {
        mGuildInfoRefresh = true;
    }
    UpdateOrderByGuildUserDescendingIcon();
}

void UIPageGuildLobby::G2C_GuildInfoGetAckHandler(const G2C_GuildInfoGetAck& packet) {
    // Refreshes the whole page and not just this tab, as the new data concerns the other tabs too.
    if (packet.result == eGuildResult::Success) return mPAGE_Guild->Refresh();
    Guild().ShowError(packet.result);
    // Without the guild's data the page cannot go on, so a failure of any kind leads back to the
    // main page.
    GameMain::Instance().LoadPage("PAGE_Main");
}

void UIPageGuildLobby::Hide() {
    HideTab(m_Root);
    // Both fields are released, whichever of the two was in use.
    m_LobbyNotice->InputDeSelect();
    m_LobbyIntroduce->InputDeSelect();
}

void UIPageGuildLobby::Refresh() {
    mGuildMemeberList = PAGE_Guild::GetSortedGuildUserList();
    ShowMemberCount(*m_GuildMemberCount, mGuildMemeberList.Count());
    m_GuildMemberListScrollView->Refresh(mGuildMemeberList.Count());
    m_GCPPoint->SetText("PAGE_Guild_GCPInfo", {PlayerData::Instance().GetPoint(ePOINT_TYPE::GCP)});
    // The list, count and coins are drawn before this test. A player missing from the member list
    // gets the error, and both texts stay as they were.
    const bool is_member = Guild().GuildMemberList().Exists([](const auto& member) { return IsOwnMember(*member); });
    if (!is_member) return Guild().ShowError(eGuildResult::IsNotMember);
    m_LobbyNotice->Refresh();
    m_LobbyIntroduce->Refresh();
}

void UIPageGuildLobby::UpdateOrderByGuildUserDescendingIcon() {
    m_GuildUserDescending->SetActiveIndex(PAGE_Guild::PageGuildMemory().IsDescending ? 1 : 0);
}

void UIPageGuildLobby::OnChangeOrderByGuildUserCallback(int key, bool forced) {
    // A forced change sets the control without a choice by the player, so it neither stores an
    // order nor redraws the list.
    if (forced) return;
    // Stored before Refresh, because the row callback reads it to choose between last connection
    // and donation points. The key is the number of the enum value, as Begin passes it to the
    // combo box.
    PAGE_Guild::PageGuildMemory().CurrentGuildUserOderBy = static_cast<PAGE_Guild::eGUILD_USER_ORDER_BY>(key);
    Refresh();
}

void UIPageGuildLobby::OnOderByDescendingClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // The icon and the list both read this flag, so it is turned over before either is updated.
    PAGE_Guild::PageGuildMemory().IsDescending = !PAGE_Guild::PageGuildMemory().IsDescending;
    UpdateOrderByGuildUserDescendingIcon();
    Refresh();
}

void UIPageGuildLobby::OnHelpTooltipClicked() {
    const auto& config = Guild().GuildConfig();
    const int max_level = config ? config->max_level : 0;
    int max_users = 0;
    if (config) {
        // The member limit shown is that of the highest level. A missing config gives 0 for both
        // numbers; a missing row for that level gives 0 for the members alone.
        const auto row = config->level_config.Find([&](const auto& each) { return each->level == max_level; });
        max_users = row ? row->max_user_count : 0;
    }
    GuildScreens::ShowHelpTooltip("PAGE_Guild_HelpTooltip", {max_level, max_users});
}

void UIPageGuildLobby::ChangeGuildMemeberCallback(const Items& items) {
    // Ages appear only while the list is sorted by last connection; in the other orders the rows
    // show donation points.
    const bool show_time =
        PAGE_Guild::PageGuildMemory().CurrentGuildUserOderBy == PAGE_Guild::eGUILD_USER_ORDER_BY::LastConnectTime;
    FillRows<UIPageGuildListContent>(items, mGuildMemeberList, [&](UIPageGuildListContent& row, const auto& entry) {
        const CS_Guild_User& member = *entry;
        // The false is the ban button. The supporter button appears on the player's own row alone,
        // and only while guild support is enabled.
        row.Setup(member.account_idx, member.key_card_idn, member.account_level, member.nickname,
                  member.guild_user_type, member.last_login_time, member.total_donation_point, show_time, false,
                  HasAnyFlag(member.guild_user_flag, eGuildUserFlag::Online),
                  Guild().EnableGuildSupport() && IsOwnMember(member));
    });
}

}  // namespace zqd
