/*
 * Lists blocked players a page at a time and lifts blocks for one, several or all of them.
 * DoGetBlockUserList takes a page from PlayerFriendData or asks the server, and both ways end in
 * RefreshList, which rebuilds the row data and lets the drag panel fill its row components through
 * the callbacks given in Init. Ticks live in the shared row data and not in the components, so
 * they last until the page is rebuilt. A successful unblock returns to page 1.
 */
#include "screens/pvp/friend_pvp/popup_pvp_block_user.h"

#include "base/format.h"
#include "base/guards.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/pvp.h"
#include "player/player_friend_data.h"
#include "system/localize_text.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/list_rows.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_PvPBlockUser) {
    ZQD_FIELDS(m_DragPanel, m_PageText, m_PageTable, m_EmptyText);
    ZQD_HANDLERS(OnPrevPageClicked, OnNextPageClicked, OnSelectedUnblockClicked, OnAllUnblockClicked);
}

ZQD_DESCRIBE(UIPopupPvPBlockUserContent) {
    ZQD_FIELDS(m_Nickname, m_BlockedTimeText, m_CheckedIcon);
    ZQD_HANDLERS(OnUnBlockClicked, OnFrameClicked);
}

namespace {

void Click() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
}

PlayerFriendData& Friends() {
    return PlayerFriendData::Instance();
}

}  // namespace

POPUP_PvPBlockUser::POPUP_PvPBlockUser() {
    m_CloseWhenFrameOutside = true;
    mDefaultPlaySoundWhenClosed = true;
}

void POPUP_PvPBlockUser::OpenPopup(delegatePopupCallback closed_callback) {
    PopupManager::Instance().OpenPopup("POPUP_PvPBlockUser", std::move(closed_callback));
}

// Every opening starts before the first page, so that it asks the server.
void POPUP_PvPBlockUser::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    mCurrentPage = 0;
    mBlockUserDataList.Clear();
    m_DragPanel->Init(0, Bind(this, &POPUP_PvPBlockUser::OnItemsMade), Bind(this, &POPUP_PvPBlockUser::OnItemsRemoved),
                      Bind(this, &POPUP_PvPBlockUser::OnItemsChanged));
    m_PageText->SetText("");
    m_EmptyText->SetAlpha(0);
}

// The base releases the popup's cached atlases.
void POPUP_PvPBlockUser::UnInit() {
    // The items go before the base cleans up, while this popup can still answer for its rows.
    m_DragPanel->ItemDestroy();
    PopupBase::UnInit();
}

void POPUP_PvPBlockUser::Begin() {
    PopupBase::Begin();
    // mCurrentPage is still 0 here, and G2C_PvPBlockUserGetAckHandler turns it into 1 once the
    // first answer is in.
    DoGetBlockUserList(false);
}

// A page that the cache holds shows at once; page 1 asked for afresh starts again from the newest block.
void POPUP_PvPBlockUser::DoGetBlockUserList(bool is_refresh) {
    const SharedRecords<CS_PvPBlockUser> page = Friends().GetPvPBlockUserPage(mCurrentPage);
    if (page && !is_refresh) return RefreshList(page);
    C2G_PvPBlockUserGet request;
    // The time marks where the server continues. DateTime::MaxValue lies after every block and so
    // starts from the newest, while the last known block time asks for the page that follows.
    request.last_get_blocktime = is_refresh ? DateTime::MaxValue() : Friends().GetPvPBlockUserLastBlockTime();
    Network::Instance().Ask(request, Bind(this, &POPUP_PvPBlockUser::G2C_PvPBlockUserGetAckHandler));
}

// The packet itself is not read: the rows come from PlayerFriendData, which must have stored the
// answer by the time this runs.
void POPUP_PvPBlockUser::G2C_PvPBlockUserGetAckHandler(const G2C_PvPBlockUserGetAck&) {
    if (mCurrentPage == 0) mCurrentPage = 1;
    RefreshList(Friends().GetPvPBlockUserPage(mCurrentPage));
}

// Accepts a null page, which gives no rows and shows the empty text. The row data is made anew, so
// ticks do not survive a page change or a reload.
void POPUP_PvPBlockUser::RefreshList(const SharedRecords<CS_PvPBlockUser>& users) {
    mBlockUserDataList.Clear();
    for (const auto& user : OrEmpty(users)) {
        const auto row = MakeShared<BlockUserData>();
        row->cs_blockuser = user;
        mBlockUserDataList.Add(row);
    }
    // Items already on the panel now stand for other players, so they are marked for redrawing
    // before the panel takes the new count.
    for (const auto& item : m_DragPanel->GetList()) item->NeedRefresh = true;
    m_DragPanel->Refresh(mBlockUserDataList.Count());
    m_EmptyText->SetAlpha(mBlockUserDataList.IsEmpty() ? 1 : 0);
    m_PageText->SetText(
        Format("{0} / {1}\n({2:N0})", mCurrentPage, Friends().PvPBlockTotalPage(), Friends().PvPBlockTotalCount()));
    m_PageTable->Reposition();
    m_DragPanel->ResetPosition();
}

void POPUP_PvPBlockUser::OnItemsMade(const Items& items) {
    EachRow<UIPopupPvPBlockUserContent>(items, [this](UIPopupPvPBlockUserContent& row) { row.Init(this); });
}

void POPUP_PvPBlockUser::OnItemsRemoved(const Items& items) {
    EachRow<UIPopupPvPBlockUserContent>(items, [](UIPopupPvPBlockUserContent& row) { row.UnInit(); });
}

void POPUP_PvPBlockUser::OnItemsChanged(const Items& items) {
    FillFoundRows<UIPopupPvPBlockUserContent>(
        items, mBlockUserDataList, [](UIPopupPvPBlockUserContent& row, const auto& user) { row.Setup(user); });
}

void POPUP_PvPBlockUser::OnPrevPageClicked() {
    Click();
    if (mCurrentPage <= 1) return;
    --mCurrentPage;
    // Going back to page 1 asks the server again, so newer blocks can appear. Stepping from 3 to 2
    // uses the cached page if there is one.
    DoGetBlockUserList(mCurrentPage == 1);
}

void POPUP_PvPBlockUser::OnNextPageClicked() {
    Click();
    // With nobody blocked the total is 0, and the button does nothing.
    if (mCurrentPage >= Friends().PvPBlockTotalPage()) return;
    ++mCurrentPage;
    // The next page is asked for only if it is not cached, continuing from the last known block
    // time.
    DoGetBlockUserList(false);
}

void POPUP_PvPBlockUser::UnBlokcUser(int64_t account_idx) {
    DoUnBlock(false, {account_idx});
}

// Finds the row data by account. A clicked row has already flipped the data it shares with this
// list, so for it the same value is written again.
void POPUP_PvPBlockUser::OnChecked(int64_t account_idx, bool checked) {
    for (const auto& row : mBlockUserDataList) {
        if (row->cs_blockuser->account_idx == account_idx) row->is_checked = checked;
    }
}

void POPUP_PvPBlockUser::OnSelectedUnblockClicked() {
    Click();
    List<int64_t> accounts;
    // Covers the ticks of the page on show, since mBlockUserDataList holds no other page.
    for (const auto& row : mBlockUserDataList) {
        if (row->is_checked) accounts.Add(row->cs_blockuser->account_idx);
    }
    if (!accounts.IsEmpty()) DoUnBlock(false, accounts);
}

void POPUP_PvPBlockUser::OnAllUnblockClicked() {
    Click();
    DoUnBlock(true, {});
}

// All three ways of unblocking end here. Nothing is sent while the total is 0, and the account
// list is filled in only for a partial unblock; is_all goes without one.
void POPUP_PvPBlockUser::DoUnBlock(bool is_all, const List<int64_t>& account_idx_list) {
    if (Friends().PvPBlockTotalCount() <= 0) return;
    C2G_PvPBlockUserUnblock request;
    request.is_all = is_all;
    if (!is_all && !account_idx_list.IsEmpty()) request.unblock_account_idx_list = ShareList(account_idx_list);
    Network::Instance().Ask(request, Bind(this, &POPUP_PvPBlockUser::G2C_PvPBlockUserUnblockAckHandler));
}

void POPUP_PvPBlockUser::G2C_PvPBlockUserUnblockAckHandler(const G2C_PvPBlockUserUnblockAck& packet) {
    if (!packet.is_success) return AlarmManager::Instance().Show("POPUP_PvPBlockUser_BlockAlarm_Fail");
    const List<int64_t> accounts = OrEmpty(packet.unblock_account_idx_list);
    // The alarm can name a player only if exactly one account was unblocked and it is on the page
    // shown. Three accounts, or one that is not listed, get the general text.
    const Shared<BlockUserData> shown =
        accounts.Count() == 1
            ? mBlockUserDataList.Find([&](const auto& row) { return row->cs_blockuser->account_idx == accounts[0]; })
            : nullptr;
    if (shown) {
        AlarmManager::Instance().Show("POPUP_PvPBlockUser_BlockFriendClearAlarm_Success",
                                      PlayerText(shown->cs_blockuser->nickname));
    } else {
        AlarmManager::Instance().Show("POPUP_PvPBlockUser_BlockFriendClearAlarm_Empty");
    }
    // Set before the call, which looks the page up by this number. Page 1 comes from the cache if
    // it is still held, otherwise from the server.
    mCurrentPage = 1;
    DoGetBlockUserList(false);
}

// A row

void UIPopupPvPBlockUserContent::Init(const Ref<POPUP_PvPBlockUser>& popup) {
    mPopup = popup;
}

// Lets go of the popup and the row data; the click handlers test for both, so a removed row does
// nothing.
void UIPopupPvPBlockUserContent::UnInit() {
    mPopup = nullptr;
    mBlockUser = nullptr;
}

// Runs again whenever the panel gives this row another player, so the tick is drawn from the data
// and not left as it was.
void UIPopupPvPBlockUserContent::Setup(const Shared<POPUP_PvPBlockUser::BlockUserData>& user) {
    mBlockUser = user;
    m_Nickname->SetText(PlayerText(user->cs_blockuser->nickname));
    m_BlockedTimeText->SetText("POPUP_PvPBlockUser_BlockFriendTime", {user->cs_blockuser->block_time});
    m_CheckedIcon->SetAlpha(user->is_checked ? 1.0f : 0.0f);
}

void UIPopupPvPBlockUserContent::OnFrameClicked() {
    Click();
    // A row that has not been filled yet has no player to tick.
    if (!mBlockUser) return;
    // Changes the data shared with the popup's list, which is where OnSelectedUnblockClicked later
    // looks for ticks.
    mBlockUser->is_checked = !mBlockUser->is_checked;
    m_CheckedIcon->SetAlpha(mBlockUser->is_checked ? 1.0f : 0.0f);
    if (mPopup) mPopup->OnChecked(mBlockUser->cs_blockuser->account_idx, mBlockUser->is_checked);
}

void UIPopupPvPBlockUserContent::OnUnBlockClicked() {
    Click();
    if (mPopup && mBlockUser) mPopup->UnBlokcUser(mBlockUser->cs_blockuser->account_idx);
}

}  // namespace zqd
