/*
 * Fills two bodies of the invitation popup with the same type of row: one with the players the
 * server lists as online, one with the result of a nickname search. Showing a body clears its
 * rows; the list then asks the server at once, while the search waits for a submit. The reply
 * handlers store the players before they refresh the scroll view, because the row callbacks draw
 * from the stored list. A click on a row hands its player back to the popup. Init must come first,
 * since the requests take their conditions from the popup it stores.
 */
#include "screens/friends/ui_friend_invite_list.h"

#include "base/format.h"
#include "base/guards.h"
#include "base/text.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_input.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/config.h"
#include "net/packets/social.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "screens/friends/popup_friend_invite.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

ZQD_DESCRIBE(UIFriendInviteListItem) {
    ZQD_FIELDS(m_CardParent, m_NicknameText, m_CardText, m_TypeText);
    ZQD_HANDLERS(OnInviteClicked);
}
ZQD_DESCRIBE(UIFriendInviteList) {
    ZQD_FIELDS(m_Parent, m_GettingText, m_Scroll);
}
ZQD_DESCRIBE(UIFriendInviteSearch) {
    ZQD_FIELDS(m_Parent, m_SearchInput, m_SearchingText, m_Scroll);
    ZQD_HANDLERS(OnSearchClicked);
}

namespace {

using eMatch = eFRIEND_INVITE_MATCH_TYPE;
using Items = List<Shared<DP2ListItemBase>>;

// The rows of both bodies, made and dropped alike, take the popup; they are drawn alike too.
void DrawRows(const Items& items, const SharedList<Shared<CS_OnlinePlayerCardData>>& players,
              eFRIEND_INVITE_FROM_TYPE from) {
    // The list is null until a first reply brings one and again after the search is reset; a row
    // callback then draws nothing.
    if (!players) return;
    FillRows<UIFriendInviteListItem>(
        items, *players, [from](UIFriendInviteListItem& row, const auto& player) { row.Setup(player, from); });
}

void Show(const Ref<UIWidget>& widget, bool show) {
    // Only the transparency changes and the object stays active, which is why SetShow switches the
    // scroll view on and off separately.
    widget->SetAlpha(show ? 1.0f : 0.0f);
}

}  // namespace

// A row

void UIFriendInviteListItem::Init(const Ref<POPUP_FriendInvite>& popup) {
    mPopupInvite = popup;
    // The card is taken once per row and filled again by each Setup that finds a known card;
    // UnInit gives it up.
    mCard = PrefabManager::Instance().TakeUI<UI_CardSmall>(m_CardParent);
    mCard->AddWidgetsDepth(50, 50);
}

void UIFriendInviteListItem::Setup(const Shared<CS_OnlinePlayerCardData>& player, eFRIEND_INVITE_FROM_TYPE from) {
    mOnlinePlayerData = player;
    mInviteType = from;
    m_NicknameText->SetText(PlayerText(player->nickname));
    const Shared<CardInfo> info = CardInfoManager::Instance().GetInfoByIntKey(player->card_idn);
    // A row that scrolls on to a player without a known card does not keep the card of the one before.
    mCard->Object().SetActive(info != nullptr);
    // The player can still be invited, as mOnlinePlayerData is set before this check; only the
    // card and its details are left out.
    if (!info) {
        m_CardText->SetText("invalid");
        m_TypeText->SetText("");
        return;
    }
    mCard->Setup(player, info, false);
    // Level 30 with a card whose localized name is Dragon gives Lv.30 Dragon.
    m_CardText->SetText(Format("Lv.{0} {1}", player->level, GlobalData::GetLocalizeText(info->NameKey)));
    m_TypeText->SetText(Format("{0} {1}", PlayerCardData::GetCardTypeName(info->GetMainCardType()),
                               PlayerCardData::GetRaceName(info->RaceType)));
}

void UIFriendInviteListItem::UnInit() {
    mCard.Reset();
    mOnlinePlayerData = nullptr;
    mPopupInvite = nullptr;
}

void UIFriendInviteListItem::OnInviteClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    // Both are null after UnInit, and a click then only plays its sound.
    if (mPopupInvite && mOnlinePlayerData) mPopupInvite->OnInviteSelected(mOnlinePlayerData, mInviteType);
}

// The players online

void UIFriendInviteList::Init(const Ref<POPUP_FriendInvite>& popup) {
    mPopup = popup;
    InitRowListGiving<UIFriendInviteListItem>(*m_Scroll, *this, 5, Bind(this, &UIFriendInviteList::OnRowsChanged),
                                              popup);
    Show(m_Parent, false);
}

bool UIFriendInviteList::IsGuild() const {
    return HasAnyFlag(mMatch_type, eMatch::OnlyGuild);
}

void UIFriendInviteList::OnRowsChanged(const Items& items) {
    DrawRows(items, mOnlineFriendList, IsGuild() ? eFRIEND_INVITE_FROM_TYPE::Guild : eFRIEND_INVITE_FROM_TYPE::Friend);
}

void UIFriendInviteList::SetShow(bool show, eMatch match_type) {
    if (!show) {
        Show(m_Parent, false);
        m_Scroll->Object().SetActive(false);
        return;
    }
    // Stored before the text is chosen, since IsGuild reads it here, in the reply and when the
    // rows are drawn.
    mMatch_type = match_type;
    Show(m_Parent, true);
    m_GettingText->SetAlpha(1);
    m_GettingText->SetText(IsGuild() ? "POPUP_FriendInvite_Getting_Guild" : "POPUP_FriendInvite_Getting");
    m_Scroll->Object().SetActive(true);
    // Drops the rows of the last showing, so that the getting text stands alone until the reply.
    m_Scroll->Refresh(0);
    const PopupFriendInviteProperty& request = mPopup->Request();
    C2G_FriendOnlineListGet ask;
    ask.match_type = match_type;
    ask.match_value = request.m_MatchIntValue;
    ask.match_value_2 = request.m_MatchIntValue2;
    // With nobody to ignore, the field keeps its default instead of carrying an empty list.
    if (!request.m_IgnoreFriendList.IsEmpty()) ask.ignore_list = ShareList<int64_t>(request.m_IgnoreFriendList);
    Network::Instance().Ask(ask, Bind(this, &UIFriendInviteList::G2C_FriendOnlineListGetAckHandler));
}

void UIFriendInviteList::G2C_FriendOnlineListGetAckHandler(const G2C_FriendOnlineListGetAck& packet) {
    mOnlineFriendList = packet.online_card_list;
    if (!mOnlineFriendList || mOnlineFriendList->IsEmpty()) {
        // The getting text is still visible from SetShow, so only its words change.
        m_GettingText->SetText(IsGuild() ? "POPUP_FriendInvite_GettingEmpty_Guild" : "POPUP_FriendInvite_GettingEmpty");
        return;
    }
    m_GettingText->SetAlpha(0);
    m_Scroll->Object().SetActive(true);
    m_Scroll->Refresh(mOnlineFriendList->Count());
}

void UIFriendInviteList::UnInit() {
    m_Scroll->ItemDestroy();
    mPopup = nullptr;
}

// The search

void UIFriendInviteSearch::Init(const Ref<POPUP_FriendInvite>& popup) {
    mPopup = popup;
    // This limit is what bounds a long name, as OnSearchSubmit tests only the minimum. Without a
    // nickname configuration the input keeps the limit it already has.
    if (const auto& config = PlayerData::Instance().GameConfig(); config && config->nickname_config) {
        m_SearchInput->limit = config->nickname_config->nickname_length_max;
    }
    m_SearchInput->SetPlaceholder(GlobalData::GetLocalizeText("POPUP_FriendInvite_SearchInputDefault"));
    // A submit from the input and a click on the button both end in OnSearchSubmit; only the click
    // plays a sound.
    m_SearchInput->submit += Bind(this, &UIFriendInviteSearch::OnSearchSubmit);
    InitRowListGiving<UIFriendInviteListItem>(*m_Scroll, *this, 3, Bind(this, &UIFriendInviteSearch::OnRowsChanged),
                                              popup);
    Show(m_Parent, false);
}

void UIFriendInviteSearch::OnRowsChanged(const Items& items) {
    DrawRows(items, mOnlineFriendList, eFRIEND_INVITE_FROM_TYPE::Searched);
}

void UIFriendInviteSearch::SetShow(bool show) {
    Show(m_Parent, show);
    m_Scroll->Object().SetActive(show);
    m_SearchingText->SetAlpha(0);
    if (!show) return;
    m_SearchInput->SetText("");
    // Cleared before the refresh, so that a row callback finds no players of an earlier search.
    mOnlineFriendList = nullptr;
    m_Scroll->Refresh(0);
}

void UIFriendInviteSearch::OnSearchClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    OnSearchSubmit();
}

void UIFriendInviteSearch::OnSearchSubmit() {
    const std::string text = m_SearchInput->Text();
    if (text.empty()) return;
    PlayerData& account = PlayerData::Instance();
    AlarmManager& alarm = AlarmManager::Instance();
    if (text == account.AccountNickName()) return alarm.Show("POPUP_FriendInvite_SearchSelfError");
    const auto& config = account.GameConfig();
    const auto& names = config ? config->nickname_config : nullptr;
    // Without a configuration the minimum is 0 and no name is too short. With a minimum of 2, a
    // name of length 1 is refused; the maximum serves only the message.
    const int min_length = names ? names->nickname_length_min : 0;
    const int max_length = names ? names->nickname_length_max : 0;
    if (Utf16Length(text) < min_length)
        return alarm.Show("POPUP_FriendInvite_SearchInputLenghError", min_length, max_length);
    if (!account.IsNameTextAllow(text, "POPUP_FriendInvite_SearchCharInvalid")) return;
    m_SearchingText->SetAlpha(1);
    m_SearchingText->SetText("POPUP_FriendInvite_SearchingPlayerText");
    // Kept for the messages of the reply, because the input may hold other text by then.
    mSearched = text;
    const PopupFriendInviteProperty& request = mPopup->Request();
    C2G_FriendOnlineSearch ask;
    ask.match_type = request.m_MatchType;
    ask.match_value = request.m_MatchIntValue;
    ask.match_value_2 = request.m_MatchIntValue2;
    ask.nickname = text;
    Network::Instance().Ask(ask, Bind(this, &UIFriendInviteSearch::G2C_FriendOnlineSearchAckHandler));
}

// A search that finds nobody keeps the rows of the one before.
void UIFriendInviteSearch::G2C_FriendOnlineSearchAckHandler(const G2C_FriendOnlineSearchAck& packet) {
    const auto& found = packet.searched_online_player_list;
    // Success with a null or empty list counts as nobody found and ends in the default message.
    if (packet.search_result == eFriendSearchResult::Success && found && !found->IsEmpty()) {
        mOnlineFriendList = found;
        m_Scroll->Refresh(found->Count());
    } else {
        const std::string typed = PlayerText(mSearched).ToString();
        AlarmManager& alarm = AlarmManager::Instance();
        switch (packet.search_result) {
            case eFriendSearchResult::InvalidNickname: alarm.Show("POPUP_FriendInvite_SearchCharInvalid", typed); break;
            case eFriendSearchResult::NotOnline: alarm.Show("POPUP_FriendInvite_SearchNotOnline", typed); break;
            case eFriendSearchResult::NotMatched: alarm.Show("POPUP_FriendInvite_SearchNotMatched", typed); break;
            default: alarm.Show("POPUP_FriendInvite_SearchNotResult", typed); break;
        }
    }
    // Both outcomes end here, so the searching text never outlasts the reply and the input is
    // empty for the next name.
    m_SearchingText->SetAlpha(0);
    m_SearchInput->SetText("");
}

void UIFriendInviteSearch::UnInit() {
    m_Scroll->ItemDestroy();
    mPopup = nullptr;
}

}  // namespace zqd
