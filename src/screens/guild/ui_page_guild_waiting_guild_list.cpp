/*
 * Lists guilds the player may join, either the recommended ones or the results of a name search,
 * and carries through joining or viewing one. Begin shows the recommended guilds still held, or
 * else asks first for the player's join requests and then for recommendations. Whatever its
 * source, the list ends up in mCurrentShowGuildDataList, from which Refresh counts the rows and
 * the scroll's change callback fills them. Code that changes that list must call Refresh
 * afterwards, or the rows no longer match it.
 */
#include "screens/guild/ui_page_guild_waiting_guild_list.h"

#include "base/text.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_input.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/ui_tweener.h"
#include "net/packets/guild.h"
#include "player/player_guild_data.h"
#include "qjlib/qjx_text.h"
#include "screens/guild/guild_screens.h"
#include "screens/guild/page_guild_waiting.h"
#include "screens/guild/popup_guild_management.h"
#include "screens/guild/ui_page_guild_waiting_content.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/widgets/list_item.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

ZQD_DESCRIBE(UIPageGuildWaitingGuildList) {
    ZQD_FIELDS(m_GuildListWidget, m_GuildSearchInput, m_GuildSearchInputNextToButtonText, m_GuildListScrollView,
               m_LoadingText, m_LoadingTween, m_LoadingIcon);
    ZQD_HANDLERS(OnGuildSearchClicked, OnGuildSearchSubmit, OnHelpTooltipClicked);
}

namespace {

PlayerGuildData& Guild() {
    return PlayerGuildData::Instance();
}

// Whether the player may ask to join the guild now.
bool MayJoin(const CS_GuildListData& guild) {
    // A guild number above zero means the player already has a guild, which rules out joining any
    // other.
    if (Guild().CheckedGuildIdx() > 0) return false;
    switch (guild.join_type) {
        case eGuildJoinType::FreeJoin: return true;
        // A guild that approves its members can be asked once; while that request stands, the
        // button is disabled.
        case eGuildJoinType::AcceptJoin: return !Guild().IsExistJoinRequestGuild(guild.guild_idx);
        default: return false;
    }
}

}  // namespace

void UIPageGuildWaitingGuildList::Init(const Ref<PAGE_GuildWaiting>& page) {
    mPAGE_GuildWaiting = page;
    m_GuildListScrollView->Init(0, Bind(this, &UIPageGuildWaitingGuildList::InitGuildListContentCallback),
                                Bind(this, &UIPageGuildWaitingGuildList::RemoveGuildListContentCallback),
                                Bind(this, &UIPageGuildWaitingGuildList::ChangeGuildListContentCallback));
    const auto& config = Guild().GuildConfig();
    // The input is limited to the longest guild name, the same bound that the search tests again
    // after cleaning the text.
    m_GuildSearchInput->limit = config ? config->guildname_max : 0;
    m_GuildSearchInput->SetPlaceholder(GlobalData::GetLocalizeText("PAGE_GuildWaiting_GuildSearch"));
    // Called by hand because no change has happened yet, and the button needs its text for the
    // present input.
    OnChangeGuildSearchInput();
    m_GuildSearchInput->change += Bind(this, &UIPageGuildWaitingGuildList::OnChangeGuildSearchInput);
    m_GuildSearchInput->submit += Bind(this, &UIPageGuildWaitingGuildList::OnGuildSearchSubmit);
}

void UIPageGuildWaitingGuildList::UnInit() {
    m_GuildListScrollView->ItemDestroy();
}

void UIPageGuildWaitingGuildList::Begin() {
    UITabButtonBodyBase::Begin();
    // The remembered list stands for the recommended guilds still held; once a join has emptied those, they are asked
    // for again rather than shown as none.
    if (PAGE_GuildWaiting::GuildWaitingMemory().IsExistGuildList() && !Guild().GuildRecommendList().IsEmpty()) {
        RefreshGuildList(Guild().GuildRecommendList());
        return;
    }
    // The join requests come first because MayJoin looks them up when the rows are filled; the
    // recommendations are asked for in the reply.
    C2G_GuildMyJoinRequestList request;
    request.force_get = false;
    Network::Instance().Ask(request, Bind(this, &UIPageGuildWaitingGuildList::G2C_GuildMyJoinRequestListAckHandler));
}

void UIPageGuildWaitingGuildList::Show() {
    UITabButtonBodyBase::Show();
    GuildScreens::SetAlpha(m_GuildListWidget, true);
    // Filling the rows again also brings the join buttons up to date with what changed while the
    // tab was hidden.
    Refresh();
}

void UIPageGuildWaitingGuildList::Hide() {
    UITabButtonBodyBase::Hide();
    GuildScreens::SetAlpha(m_GuildListWidget, false);
}

// The packet goes unread, so the recommendations are asked for whatever the result was.
void UIPageGuildWaitingGuildList::G2C_GuildMyJoinRequestListAckHandler(const G2C_GuildMyJoinRequestListAck&) {
    GetRecommendGuildList();
}

void UIPageGuildWaitingGuildList::GetRecommendGuildList() {
    GuildListLoading(true);
    C2G_GuildRecommendGet request;
    request.last_get_rownum = Guild().GuildRecommendStackCount();
    Network::Instance().Ask(request, Bind(this, &UIPageGuildWaitingGuildList::G2C_GuildRecommendGetAckHandler));
}

void UIPageGuildWaitingGuildList::G2C_GuildRecommendGetAckHandler(const G2C_GuildRecommendGetAck&) {
    // Read from PlayerGuildData and not from the packet, so the reply must already be stored there
    // when this runs.
    RefreshGuildList(Guild().GuildRecommendList());
}

// The rows show the records themselves, so that what a join reply changes in them shows at once.
void UIPageGuildWaitingGuildList::RefreshGuildList(const Records<CS_GuildListData>& guilds) {
    mCurrentShowGuildDataList = guilds;
    // Just the recommended guilds are remembered. Search results are not, so Begin never brings a
    // search back.
    PAGE_GuildWaiting::GuildWaitingMemory().LastRecommandedGuildList = ShareList(guilds);
    // Back to the top, since the old position may lie beyond the end of a shorter list.
    m_GuildListScrollView->ResetPosition();
    // Must come before Refresh: both write the same label, and ending the loading state clears it,
    // which would wipe the message for an empty list.
    GuildListLoading(false);
    Refresh();
}

// The count given here and the records read in the change callback come from the same list, so the
// indexes agree.
void UIPageGuildWaitingGuildList::Refresh() {
    m_GuildListScrollView->Refresh(mCurrentShowGuildDataList.Count());
    m_LoadingText->SetText(mCurrentShowGuildDataList.IsEmpty() ? "PAGE_GuildWaiting_NotGuildList" : "");
}

// While loading, the rows are hidden by alpha and not removed, so the old list is still in place
// underneath. The tween is enabled just for that time.
void UIPageGuildWaitingGuildList::GuildListLoading(bool on) {
    mIsListLoading = on;
    m_GuildListScrollView->Panel()->SetAlpha(on ? 0 : 1);
    m_LoadingText->SetText(on ? "PAGE_GuildWaiting_GuildListLoading" : "");
    m_LoadingIcon->SetAlpha(on ? 1 : 0);
    if (on) {
        m_LoadingTween->SetEnabled(true);
        m_LoadingTween->PlayForward();
    } else {
        m_LoadingTween->SetEnabled(false);
    }
}

// Follows the same test as OnGuildSearchClicked: an empty input makes the button fetch
// recommendations, any text makes it search.
void UIPageGuildWaitingGuildList::OnChangeGuildSearchInput() {
    m_GuildSearchInputNextToButtonText->SetText(m_GuildSearchInput->Text().empty() ? "PAGE_GuildWaiting_SearchUpdate"
                                                                                   : "PAGE_GuildWaiting_SearchBtn");
}

void UIPageGuildWaitingGuildList::OnGuildSearchClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // Only the button has this shortcut. Submitting from the input itself goes straight to the
    // length test, even when it is empty.
    if (m_GuildSearchInput->Text().empty()) return GetRecommendGuildList();
    OnGuildSearchSubmit();
}

void UIPageGuildWaitingGuildList::OnGuildSearchSubmit() {
    const auto& config = Guild().GuildConfig();
    // Without the configuration both bounds are 0, so every name that is not empty is refused.
    const int least = config ? config->guildname_min : 0;
    const int most = config ? config->guildname_max : 0;
    // Spaces are dropped before the length is measured and the name is sent, so "Red Fox" is
    // searched as "RedFox" with a length of 6.
    const std::string text = Replace(QJX_Text::CleanTypedText(m_GuildSearchInput->Text()), " ", "");
    // Counted in UTF-16 units, so a character outside the basic plane, such as most emoji, counts
    // as 2.
    const int length = Utf16Length(text);
    if (length < least || length > most)
        return AlarmManager::Instance().Show("PAGE_GuildWaiting_ErrGuildNameInput", least);
    // Locked even while the connection is down, so that the search cannot be sent twice on its return.
    GameMain::LockInput(false, false);
    C2G_GuildSearch request;
    request.guild_name = text;
    Network::Instance().Ask(request, Bind(this, &UIPageGuildWaitingGuildList::G2C_GuildSearchAckHandler));
}

void UIPageGuildWaitingGuildList::G2C_GuildSearchAckHandler(const G2C_GuildSearchAck& packet) {
    // With nothing found, the current list and the typed name both stay, so the player can correct
    // the name and try again.
    if (!packet.guild_data_list || packet.guild_data_list->IsEmpty())
        return AlarmManager::Instance().Show("PAGE_GuildWaiting_FailSearch");
    m_GuildSearchInput->SetText("");
    mCurrentShowGuildDataList = *packet.guild_data_list;
    m_GuildListScrollView->ResetPosition();
    Refresh();
}

void UIPageGuildWaitingGuildList::OnGuildJoin(int64_t guild_idx) {
    // The list may have changed since the row was drawn; a guild no longer in it opens no popup.
    const auto guild = FirstWith(mCurrentShowGuildDataList, &CS_GuildListData::guild_idx, guild_idx);
    if (!guild) return;
    // The popup's answer carries the guild number and not the record, so the list may change while
    // the popup is open.
    POPUP_GuildManagement::OpenPopupJoin(
        guild->name, guild->emblem, Bind(this, [this, guild_idx](int button) { OnJoinConfirmed(guild_idx, button); }));
}

void UIPageGuildWaitingGuildList::OnJoinConfirmed(int64_t guild_idx, int button) {
    if (button != kYes) return;
    C2G_GuildJoinRequest request;
    request.guild_idx = guild_idx;
    Network::Instance().Ask(request, Bind(this, &UIPageGuildWaitingGuildList::G2C_GuildJoinRequestAckHandler));
}

void UIPageGuildWaitingGuildList::G2C_GuildJoinRequestAckHandler(const G2C_GuildJoinRequestAck& packet) {
    // The server's answer decides where the player ends up: on this list, or on the guild page
    // once they belong to a guild.
    switch (packet.result) {
        case eGuildResult::IsDeleted:
            // A deleted guild is dropped from the shown list at once, so it cannot be asked again
            // from here.
            RemoveAllWith(mCurrentShowGuildDataList, &CS_GuildListData::guild_idx, packet.guild_idx);
            Guild().ShowError(packet.result);
            return Refresh();
        case eGuildResult::AlreadyJoined:
            return Guild().LoadGuildPage(eGuildResult::AlreadyJoined, {}, eGuildUITab::None);
        case eGuildResult::Success: break;
        // Other failures show no message here; the rows are just filled again.
        default: return Refresh();
    }
    // The join type comes from the reply and not from the listed record. A guild that approves
    // members leaves the player on this page with a notice, while a free one leads straight to the
    // guild page.
    if (packet.join_type == eGuildJoinType::AcceptJoin) {
        AlarmManager::Instance().Show("PAGE_GuildWaiting_Success_JoinRequest");
        // The list itself is unchanged, but filling the rows runs MayJoin again, which disables
        // the button once the new request is held.
        Refresh();
    } else if (packet.join_type == eGuildJoinType::FreeJoin) {
        Guild().LoadGuildPage(eGuildResult::Success, {}, eGuildUITab::None);
    }
}

void UIPageGuildWaitingGuildList::OnGuildInformation(int64_t guild_idx) {
    GuildScreens::AskGuildInformation(guild_idx,
                                      Bind(this, &UIPageGuildWaitingGuildList::G2C_GuildUserListGetAckHandler));
}

void UIPageGuildWaitingGuildList::G2C_GuildUserListGetAckHandler(const G2C_GuildUserListGetAck& packet) {
    // Copied out because the callback below may run after the packet is gone.
    const int64_t guild_idx = packet.guild_idx;
    GuildScreens::ShowGuildInformation(
        packet, FirstWith(mCurrentShowGuildDataList, &CS_GuildListData::guild_idx, guild_idx),
        Bind(this, [this, guild_idx] {
            // Takes the guild off the list shown here, and the refresh that follows brings the row
            // count back in line.
            RemoveAllWith(mCurrentShowGuildDataList, &CS_GuildListData::guild_idx, guild_idx);
            Refresh();
        }));
}

void UIPageGuildWaitingGuildList::OnHelpTooltipClicked() {
    GuildScreens::ShowHelpTooltip("PAGE_GuildWaiting_HelpTooltip");
}

// Runs for new rows, before they are filled: Init makes the emblem that Setup needs and hands over
// the two button callbacks.
void UIPageGuildWaitingGuildList::InitGuildListContentCallback(const Items& items) {
    for (const auto& item : items) {
        item->ItemComponent<UIPageGuildWaitingContent>()->Init(
            Bind(this, &UIPageGuildWaitingGuildList::OnGuildJoin),
            Bind(this, &UIPageGuildWaitingGuildList::OnGuildInformation));
    }
}

// The counterpart of the Init above, letting go of each row's emblem when the scroll removes it.
void UIPageGuildWaitingGuildList::RemoveGuildListContentCallback(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UIPageGuildWaitingContent>()->UnInit();
}

void UIPageGuildWaitingGuildList::ChangeGuildListContentCallback(const Items& items) {
    FillRows<UIPageGuildWaitingContent>(items, mCurrentShowGuildDataList,
                                        [](UIPageGuildWaitingContent& row, const auto& entry) {
                                            const CS_GuildListData& guild = *entry;
                                            // Whether joining is allowed is worked out when a row
                                            // is filled and not when it is tapped, so a change in
                                            // guild or requests shows only after a refresh.
                                            row.Setup(guild, MayJoin(guild));
                                        });
}

}  // namespace zqd
