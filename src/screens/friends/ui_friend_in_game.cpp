/*
 * Shows the friends held by PlayerFriendData in the order kept in the page's shared memory. Init
 * prepares the rows and the order box; after that a showing, a change of order or a server reply
 * leads to RefreshList. That sorts the friends into mFriendList, tells the scroll view how many
 * rows there are and updates the counter. The rows themselves are filled in OnItemsChanged, which
 * reads the same mFriendList.
 */
#include "screens/friends/ui_friend_in_game.h"

#include <algorithm>

#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/social.h"
#include "player/player_friend_data.h"
#include "screens/friends/page_friend.h"
#include "screens/friends/ui_friend_in_game_content.h"
#include "shell/user_manager.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/list_item.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_combo_box.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIFriendInGame) {
    ZQD_FIELDS(m_Root, m_FriendCountText, m_FriendCombBox, m_FriendDescedingIcon, m_InGameScrollView, m_GettingText);
    ZQD_HANDLERS(OnAllSendBPClicked, OnDescendingClicked, OnHelpTooltipClicked);
}

namespace {

using eOrder = PAGE_Friend::eFRIEND_ORDER_BY;

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

// Negative when a comes first, positive when b does.
template <class T>
int Compare(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The four orders of the list; equal friends keep the order that the server gave.
int CompareFriends(const CS_Friend& a, const CS_Friend& b, eOrder order, bool descending) {
    // The arguments are swapped, so with the sign kept the higher grade, the later time and the
    // online friend come first.
    const int grade = Compare(b.friendship_type, a.friendship_type);
    const int newest = Compare(b.last_connected_time, a.last_connected_time);
    if (order == eOrder::LastConnectTime) {
        const int online = Compare(b.is_online, a.is_online);
        if (descending) return online != 0 ? online : (newest != 0 ? newest : grade);
        // Ascending turns round the state and the time but not the grade that breaks ties: a
        // friend offline since 09:00 comes before one offline since 10:00, and both come before
        // those online.
        return online != 0 ? -online : (newest != 0 ? -newest : grade);
    }
    if (grade != 0) return descending ? grade : -grade;
    // Among friends of one grade the latest connection comes first in both directions; only the
    // grade follows the descending flag.
    return newest;
}

}  // namespace

List<Shared<CS_Friend>> UIFriendInGame::Sorted(const List<Shared<CS_Friend>>& friends) {
    List<Shared<CS_Friend>> sorted = friends;
    if (sorted.Count() < 2) return sorted;
    const PAGE_Friend::CPageFriendMemory& memory = PAGE_Friend::PageFriendMemory();
    std::stable_sort(sorted.begin(), sorted.end(), [&](const Shared<CS_Friend>& a, const Shared<CS_Friend>& b) {
        // Equal friends compare as 0 and so answer false both ways, as std::stable_sort requires.
        return CompareFriends(*a, *b, memory.m_LastOrderBy, memory.IsDescending) < 0;
    });
    return sorted;
}

void UIFriendInGame::Init(const Ref<PAGE_Friend>& page) {
    UIFriendBodyBase::Init(page);
    InitRowList<UIFriendInGameContent>(*m_InGameScrollView, this, 0, Bind(this, &UIFriendInGame::OnItemsChanged));
    m_Root->SetAlpha(0);
    m_InGameScrollView->Panel()->SetAlpha(0);

    UIComboBox::Entries entries;
    entries.dynamic = true;
    // Keys and titles pair up by position. OnChangeOrderByCombo casts the chosen key back to
    // eOrder, so the keys must stay values of that enum.
    entries.keys = List<int>{ToNumber(eOrder::LastConnectTime), ToNumber(eOrder::FriendShipType)};
    entries.titles = {GlobalData::GetLocalizeText("PAGE_Friend_OrderByLastConnectTime"),
                      GlobalData::GetLocalizeText("PAGE_Friend_OrderByFreindShipType")};
    m_FriendCombBox->SetSounds(eSoundPreload::UI_Button_A);
    m_FriendCombBox->Init(ToNumber(PAGE_Friend::PageFriendMemory().m_LastOrderBy), entries,
                          Bind(this, &UIFriendInGame::OnChangeOrderByCombo));
    UpdateDescedingIcon();
}

void UIFriendInGame::OnItemsChanged(const Items& items) {
    FillRows<UIFriendInGameContent>(items, mFriendList,
                                    [](UIFriendInGameContent& row, const auto& player) { row.Setup(player); });
}

void UIFriendInGame::UnInit() {
    m_InGameScrollView->ItemDestroy();
    m_FriendCombBox->UnInit();
    mFriendList.Clear();
}

void UIFriendInGame::Show() {
    m_Root->SetAlpha(1);
    m_GettingText->Label()->SetAlpha(1);
    m_GettingText->SetText("PAGE_Friend_GettingInGameFriend");
    RefreshList();
}

void UIFriendInGame::Hide() {
    m_InGameScrollView->Panel()->SetAlpha(0);
    m_Root->SetAlpha(0);
}

void UIFriendInGame::RefreshList() {
    // Any redraw restarts the wait that IsRefreshTooSoon tests, even one caused by a new order:
    // with a limit of 10 seconds, sorting again at 12:00:05 holds the refresh button back until
    // 12:00:15.
    mLastRefreshTime = HalvTime::REAL_TIME();
    mFriendList.Clear();
    m_InGameScrollView->Panel()->SetAlpha(1);
    mFriendList = Sorted(PlayerFriendData::Instance().InGameList());
    if (mFriendList.IsEmpty()) {
        m_GettingText->Label()->SetAlpha(1);
        m_GettingText->SetText("PAGE_Friend_HaveNoFriend");
    } else {
        m_GettingText->Label()->SetAlpha(0);
    }
    // mFriendList must be complete by now, since OnItemsChanged fills the rows from it. The list
    // then goes back to its top.
    m_InGameScrollView->Refresh(mFriendList.Count());
    m_InGameScrollView->ForceHeadIndexMove(0);
    UpdateInGameFriendCount();
}

// A row also calls this when a deletion is refused, to redraw the counter without sorting or
// moving the list.
void UIFriendInGame::UpdateInGameFriendCount() {
    PlayerFriendData& friends = PlayerFriendData::Instance();
    const Shared<CS_FriendConfig> config = friends.FriendConfig();
    m_FriendCountText->SetText("PAGE_Friend_FriendCount", {mFriendList.Count(), config->ingame_friend_max,
                                                           friends.InGameTodayDeleteCount(), config->daily_delete_max});
}

void UIFriendInGame::UpdateDescedingIcon() {
    m_FriendDescedingIcon->SetActiveIndex(PAGE_Friend::PageFriendMemory().IsDescending ? 1 : 0);
}

void UIFriendInGame::OnChangeOrderByCombo(int key, bool /*forced*/) {
    PAGE_Friend::PageFriendMemory().m_LastOrderBy = static_cast<eOrder>(key);
    RefreshList();
}

void UIFriendInGame::OnDescendingClicked() {
    Sound(eSoundPreload::UI_Button_A);
    // A reference, so the flip lands in the page's memory, which the icon and the sort both read
    // next.
    bool& descending = PAGE_Friend::PageFriendMemory().IsDescending;
    descending = !descending;
    UpdateDescedingIcon();
    RefreshList();
}

void UIFriendInGame::OnRefreshClicked() {
    if (IsRefreshTooSoon()) return;
    Network::Instance().Ask(C2G_FriendInGameListGet(), Bind(this, &UIFriendInGame::G2C_FriendInGameListGetAckHandler));
}

void UIFriendInGame::G2C_FriendInGameListGetAckHandler(const G2C_FriendInGameListGetAck&) {
    // The packet is not read, so PlayerFriendData must already hold the new list when this runs.
    RefreshList();
}

void UIFriendInGame::OnAllSendBPClicked() {
    Sound(eSoundPreload::UI_Button_A);
    UserManager::Instance().SendAllBP(Bind(this, [this](const VRL::Packet* reply) {
        // A null reply leaves the list and its scroll position as they are.
        if (reply) RefreshList();
    }));
}

void UIFriendInGame::OnHelpTooltipClicked() {
    Sound(eSoundPreload::UI_ToolTip);
    const Shared<CS_FriendConfig> config = PlayerFriendData::Instance().FriendConfig();
    TooltipManager::Instance().ShowHelpTooltip(GlobalData::GetLocalizeText(
        "PAGE_Friend_HelpTooltip", UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::BeigeStrong),
        UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::BeigeWeak), config->normal_bp, config->good_bp,
        config->best_bp));
}

}  // namespace zqd
