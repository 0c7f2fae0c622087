/*
 * Fills the tab's two lists and keeps them in step with the server's replies. Show asks for the
 * waiting requests first; their reply runs RefreshWaitAcceptList, which loads the recommendations
 * only if mRecommendList holds nothing and otherwise just redraws them. mSearchMode decides what
 * RefreshRecommendList draws: the list kept by PlayerFriendData, or the record that a search has
 * put into mRecommendList. The scroll views are given counts, and their rows are filled through
 * OnWaitItemsChanged and OnRecommendItemsChanged from the member lists, so a list has to be
 * assigned before its view is refreshed.
 */
#include "screens/friends/ui_friend_management.h"

#include <algorithm>

#include "base/guards.h"
#include "base/text.h"
#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_input.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/config.h"
#include "net/packets/social.h"
#include "player/player_data.h"
#include "player/player_friend_data.h"
#include "screens/friends/ui_friend_recommend_friend_content.h"
#include "screens/friends/ui_friend_wait_for_friend_content.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/widgets/list_item.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

ZQD_DESCRIBE(UIFriendManagement) {
    ZQD_FIELDS(m_Root, m_WaitUserCount, m_Wait4FriendScrollView, m_Wait4FriendGettingText, m_InputNickName,
               m_InputNickNameNextToButtonText, m_RecommendFriendScrollView, m_RecommendGettingText);
    // OnChangeFriendInput and OnSubmitSearchUser are not named here because Init binds them to the
    // input's own events.
    ZQD_HANDLERS(OnClickedRefresh, OnRejectAllClicked);
}

namespace {

PlayerFriendData& Friends() {
    return PlayerFriendData::Instance();
}

// Online players first, then the most recently seen.
template <class T>
List<Shared<T>> OnlineFirst(List<Shared<T>> players) {
    if (players.Count() < 2) return players;
    // The sort is stable, so players with the same state and the same time keep the order in which
    // they came.
    std::stable_sort(players.begin(), players.end(), [](const Shared<T>& a, const Shared<T>& b) {
        if (a->is_online != b->is_online) return a->is_online;
        // The operands are swapped to put the later time first: of two offline players last seen
        // at 100 and 200, the one with 200 leads.
        return b->last_connected_time < a->last_connected_time;
    });
    return players;
}

// Each row's owner is the body; a removed row lets its picture go.
template <class Row>
void InitRows(UIDraggablePanel2& list, const Ref<UIFriendManagement>& owner,
              UIDraggablePanel2::ChangeIndexDelegate changed) {
    InitRowListGiving<Row>(list, *owner, 0, std::move(changed), owner);
    // The list stays invisible until the first refresh with data sets its alpha to 1.
    list.Panel()->SetAlpha(0);
}

// Gives the minimum and maximum length of a nickname, or {0, 0} while the game's configuration or
// its nickname part is absent; a minimum of 0 then turns no search away as too short.
std::pair<int, int> NicknameLimits() {
    const auto& config = PlayerData::Instance().GameConfig();
    const auto& names = config ? config->nickname_config : nullptr;
    return {names ? names->nickname_length_min : 0, names ? names->nickname_length_max : 0};
}

}  // namespace

void UIFriendManagement::Init(const Ref<PAGE_Friend>& page) {
    UIFriendBodyBase::Init(page);
    InitRows<UIFriendWaitForFriendContent>(*m_Wait4FriendScrollView, this,
                                           Bind(this, &UIFriendManagement::OnWaitItemsChanged));
    // The maximum is handed to the input, while OnSubmitSearchUser compares only the minimum.
    m_InputNickName->limit = NicknameLimits().second;
    m_InputNickName->SetPlaceholder(GlobalData::GetLocalizeText("PAGE_Friend_NickSearch"));
    // Called once by hand, before the handler is attached, so that the button has its caption
    // before anything is typed.
    OnChangeFriendInput();
    m_InputNickName->change += Bind(this, &UIFriendManagement::OnChangeFriendInput);
    m_InputNickName->submit += Bind(this, &UIFriendManagement::OnSubmitSearchUser);
    InitRows<UIFriendRecommendFriendContent>(*m_RecommendFriendScrollView, this,
                                             Bind(this, &UIFriendManagement::OnRecommendItemsChanged));
    // UnInit has to remove this handler with the same binding, since the network handler outlives
    // the tab's rows.
    NetworkHandler::Instance().Add_G2C_Handler(Bind(this, &UIFriendManagement::G2C_FriendInGameListGetAckHandler));
    m_Root->SetAlpha(0);
}

void UIFriendManagement::G2C_FriendInGameListGetAckHandler(const G2C_FriendInGameListGetAck&) {
    for (const auto& item : m_RecommendFriendScrollView->GetList()) {
        // ShowFriendship can only withdraw a row's offer, never give it back, so running it over
        // rows that have not changed does no harm.
        if (const auto row = item->ItemComponent<UIFriendRecommendFriendContent>()) row->ShowFriendship();
    }
}

void UIFriendManagement::OnWaitItemsChanged(const Items& items) {
    FillRows<UIFriendWaitForFriendContent>(
        items, mWaitAcceptList, [](UIFriendWaitForFriendContent& row, const auto& player) { row.Setup(player); });
}

void UIFriendManagement::OnRecommendItemsChanged(const Items& items) {
    // The optional is empty from Show until a list has been drawn or a search has found someone,
    // and the code below dereferences it.
    if (!mRecommendList) return;
    FillRows<UIFriendRecommendFriendContent>(
        items, *mRecommendList,
        [this](UIFriendRecommendFriendContent& row, const auto& player) { row.Setup(player, mSearchMode); });
}

void UIFriendManagement::UnInit() {
    NetworkHandler::Instance().Remove_G2C_Handler(Bind(this, &UIFriendManagement::G2C_FriendInGameListGetAckHandler));
    m_Wait4FriendScrollView->ItemDestroy();
    m_RecommendFriendScrollView->ItemDestroy();
    mWaitAcceptList.Clear();
    mRecommendList.reset();
}

void UIFriendManagement::OnChangeFriendInput() {
    // Uses the same test as OnClickedRefresh, so the caption tells what a press will do: fetch new
    // recommendations for an empty input, search otherwise.
    m_InputNickNameNextToButtonText->SetText(m_InputNickName->Text().empty() ? "PAGE_Friend_Refresh"
                                                                             : "PAGE_Friend_SearchBtn");
}

void UIFriendManagement::Show() {
    m_Root->SetAlpha(1);
    m_Wait4FriendGettingText->Label()->SetAlpha(1);
    m_Wait4FriendGettingText->SetText("PAGE_Friend_GettingWaitAcceptFriend");
    // The count reads 0 until the reply arrives and UpdateWaitCount puts in the real number.
    m_WaitUserCount->SetText("PAGE_Friend_WaitAcceptCount", {0, Friends().FriendConfig()->wait_accept_max});
    ShowRecommendText("PAGE_Friend_GettingSearchFriend");
    m_InputNickName->SetText("");
    // A search left from an earlier showing would otherwise make RefreshRecommendList keep its own
    // list instead of taking the recommendations.
    mSearchMode = false;
    // Each showing takes the recommendations anew through the cache's rule: kept while one of them may still be asked,
    // fetched again once every one has been.
    mRecommendList.reset();
    AskWaitAcceptList();
}

// The two lists are hidden apart from the root, so that the next Show brings up the "getting"
// texts without the old rows beneath them.
void UIFriendManagement::Hide() {
    m_Wait4FriendScrollView->Panel()->SetAlpha(0);
    m_RecommendFriendScrollView->Panel()->SetAlpha(0);
    m_Root->SetAlpha(0);
}

void UIFriendManagement::AskWaitAcceptList() {
    // The packet is not read here: RefreshWaitAcceptList takes the list from PlayerFriendData,
    // which must have stored the reply before this callback runs.
    Network::Instance().Ask(C2G_FriendWaitAcceptListGet(),
                            Bind(this, [this](const G2C_FriendWaitAcceptListGetAck&) { RefreshWaitAcceptList(); }));
}

void UIFriendManagement::OnRefreshClicked() {
    if (IsRefreshTooSoon()) return;
    AskWaitAcceptList();
}

// Counts mWaitAcceptList, so it has to run after that list has been replaced.
void UIFriendManagement::UpdateWaitCount() {
    m_WaitUserCount->SetText("PAGE_Friend_WaitAcceptCount",
                             {mWaitAcceptList.Count(), Friends().FriendConfig()->wait_accept_max});
}

void UIFriendManagement::RefreshWaitAcceptList() {
    // The time is taken when the list is drawn, not when it is asked for, so the redraw after an
    // accepted or declined request renews it too.
    mLastRefreshTime = HalvTime::REAL_TIME();
    m_Wait4FriendScrollView->Panel()->SetAlpha(1);
    const auto& waiting = Friends().GetWaitAcceptList();
    if (waiting.IsEmpty()) {
        m_Wait4FriendGettingText->Label()->SetAlpha(1);
        m_Wait4FriendGettingText->SetText("PAGE_Friend_HaveNoWaitAccept");
    } else {
        m_Wait4FriendGettingText->Label()->SetAlpha(0);
    }
    // Assigned before Refresh, because the view's callback fills the rows from this member.
    mWaitAcceptList = OnlineFirst(waiting);
    m_Wait4FriendScrollView->Refresh(mWaitAcceptList.Count());
    m_Wait4FriendScrollView->ForceHeadIndexMove(0);
    UpdateWaitCount();
    // With a list already there, as after a request is answered, the lower rows are only redrawn
    // and the server is not asked; without one, as after Show, they are loaded for the first time.
    if (mRecommendList) {
        RefreshRecommendList();
    } else {
        RequestRecommendList(false);
    }
}

void UIFriendManagement::ShowRecommendText(const std::string& text) {
    m_RecommendGettingText->Label()->SetAlpha(1);
    m_RecommendGettingText->SetText(text);
}

void UIFriendManagement::RequestRecommendList(bool forced) {
    ShowRecommendText("PAGE_Friend_GettingSearchFriend");
    m_RecommendFriendScrollView->Panel()->SetAlpha(0);
    // Unforced, and with no refresh due, the recommendations at hand are drawn at once; a forced
    // call goes to the server whatever their state.
    if (!forced && !Friends().IsRecommendRefreshEnabled()) return RefreshRecommendList();
    Network::Instance().Ask(C2G_FriendRecommendListGet(),
                            Bind(this, [this](const G2C_FriendRecommendListGetAck&) { RefreshRecommendList(); }));
}

void UIFriendManagement::RefreshRecommendList() {
    m_RecommendFriendScrollView->Panel()->SetAlpha(1);
    m_RecommendGettingText->Label()->SetAlpha(0);
    // In search mode the member already holds what the search found, and taking the
    // recommendations here would overwrite it.
    if (!mSearchMode) mRecommendList = Friends().RecommendList();
    // An absent list becomes an empty one, so the optional holds a value from here on and
    // RefreshWaitAcceptList redraws it instead of requesting it.
    mRecommendList = OnlineFirst(mRecommendList.value_or(List<Shared<CS_FriendRecommend>>()));
    m_RecommendFriendScrollView->Refresh(mRecommendList->Count());
    m_RecommendFriendScrollView->ForceHeadIndexMove(0);
}

void UIFriendManagement::OnClickedRefresh() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // With text in the input the button searches, exactly as submitting the input does.
    if (!m_InputNickName->Text().empty()) return OnSubmitSearchUser();
    // Left before asking, since the reply ends in RefreshRecommendList, which would otherwise keep
    // the search's record and ignore the new recommendations.
    mSearchMode = false;
    RequestRecommendList(true);
}

void UIFriendManagement::OnSubmitSearchUser() {
    const std::string text = m_InputNickName->Text();
    if (text.empty()) return;
    PlayerData& account = PlayerData::Instance();
    AlarmManager& alarm = AlarmManager::Instance();
    if (text == account.AccountNickName()) return alarm.Show("PAGE_Friend_SearchSelfError");
    const auto [min_length, max_length] = NicknameLimits();
    // Length is counted in UTF-16 units, not bytes: with a minimum of 2, a single Hangul syllable
    // counts as 1 and is refused.
    if (Utf16Length(text) < min_length) return alarm.Show("PAGE_Friend_SearchInputLenghError", min_length, max_length);
    // Nothing is shown here on failure; the message key is passed along with the text instead.
    if (!account.IsNameTextAllow(text, "PAGE_Friend_SearchCharInvalid")) return;
    ShowRecommendText("PAGE_Friend_GettingSearchFriend");
    m_RecommendFriendScrollView->Refresh(0);
    // Set before the request goes out, because the reply's redraw relies on it to keep the player
    // found.
    mSearchMode = true;
    // The name is kept as it was sent, since the input may have been edited by the time the reply
    // has to name it.
    mSearched = text;
    C2G_FriendSearch request;
    request.nickname = text;
    Network::Instance().Ask(request, Bind(this, &UIFriendManagement::G2C_FriendSearchAckHandler));
}

void UIFriendManagement::G2C_FriendSearchAckHandler(const G2C_FriendSearchAck& packet) {
    // No player found: the text says so, and the input keeps the name so that it can be corrected.
    if (!packet.searched_friend) {
        m_RecommendGettingText->Label()->SetAlpha(1);
        m_RecommendGettingText->SetText("PAGE_Friend_SearchNotResult", {PlayerText(mSearched)});
        return;
    }
    m_InputNickName->SetText("");
    // A single record is wrapped in a list, so a search's result is drawn by the same path as the
    // recommendations.
    mRecommendList = List<Shared<CS_FriendRecommend>>{packet.searched_friend};
    RefreshRecommendList();
}

// The requests' rows go at the reply of an answer: until then they show requests that may be answered already, and
// another answer to one of them would find none, which the server answers as an error.
bool UIFriendManagement::IsAnswerAwaited() {
    return NetworkHandler::Instance().IsAwaited_G2C<G2C_FriendAcceptAck, G2C_FriendRejectAck, G2C_FriendRejectAllAck>();
}

void UIFriendManagement::OnRejectAllClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // Without requests there is nothing to decline, and while an earlier answer is pending the
    // rows may be out of date.
    if (mWaitAcceptList.IsEmpty() || IsAnswerAwaited()) return;
    POPUP_Message::OpenCancelOkPopup(
        POPUP_Message::CloseWhenBack(true), GlobalData::GetLocalizeText("PAGE_Friend_RejectAllConfirm"),
        Bind(this, [this](int button) {
            if (button != kYes) return;
            C2G_FriendRejectAll request;
            // The list is read when the player confirms, not when the popup opens, so the packet
            // names the requests held at that moment.
            for (const auto& waiting : mWaitAcceptList) request.friend_idx_list.Add(waiting->friend_idx);
            Network::Instance().Ask(request, Bind(this, [this](const G2C_FriendRejectAllAck&) {
                                        AlarmManager::Instance().Show("PAGE_Friend_RejectAllSuccessAlarm");
                                        // Redraws from PlayerFriendData without asking for the
                                        // list again.
                                        RefreshWaitAcceptList();
                                    }));
        }));
}

}  // namespace zqd
