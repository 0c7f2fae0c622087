/*
 * Shows the player's collections as a scrolling list with a summary, and a tooltip for the
 * conditions of the selected one. RefreshCollectionList filters and sorts the progress records
 * into mCollectionPairDataList, which the scroll then reads back through ChangeCollectionCallback
 * to fill its rows. Selecting a row opens the tooltip; choosing a card leads to its detail, its
 * book entry or an offer to make it from pieces. What is open is noted in a memory that outlives
 * the page, so Begin can open it again.
 */
#include "screens/cards/page_collection.h"

#include <algorithm>

#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "net/packets/reward.h"
#include "player/player_card_data.h"
#include "player/player_collection_data.h"
#include "screens/cards/popup_card_book_detail.h"
#include "screens/cards/popup_card_detail.h"
#include "screens/cards/popup_card_make.h"
#include "screens/cards/ui_page_collection_widgets.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "tables/collection_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/widgets/list_rows.h"

namespace zqd {

ZQD_DESCRIBE(PAGE_Collection) {
    // PostInit uses all four of these without a null check, so they have to be set before it runs.
    ZQD_FIELDS(m_OnlyShowCompleted, m_CollectionReusableScroll, m_CollectionConditionTooltip, m_Summary);
    ZQD_HANDLERS(OnlyShowCompletedClicked);
}

namespace {

using Pair = Shared<CollectionInfoPairData>;

// True for a completed collection whose value has dropped: complete at ratio 0.5 counts, complete
// at 1.0 does not, and an incomplete one never does, whatever its ratio.
bool Reduced(const Pair& pair) {
    return pair->m_IsComplete && pair->m_ValueRatio < 1.0f;
}

// Higher Sort first, then higher IDN: (Sort 5, IDN 2) comes before (Sort 3, IDN 9) but after (Sort
// 5, IDN 7). Equal items compare false both ways, which the standard sorts require.
bool BySortThenIdn(const Pair& a, const Pair& b) {
    if (a->m_CollectionInfo->Sort != b->m_CollectionInfo->Sort)
        return a->m_CollectionInfo->Sort > b->m_CollectionInfo->Sort;
    return a->m_CollectionInfo->IDN > b->m_CollectionInfo->IDN;
}

}  // namespace

PAGE_Collection::CPageCollectionMemory& PAGE_Collection::PageCollectionMemory() {
    // Built on the first call and shared by every instance of the page, so it is still there when
    // a new page object begins.
    static CPageCollectionMemory memory;
    return memory;
}

// Life cycle

Routine PAGE_Collection::PostInit() {
    // Begin builds the list from current data anyway; a flag left standing would cause one more
    // refresh at the next OnReActive.
    PlayerCollectionData::Instance().SetNewUpdated(false);
    m_OnlyShowCompleted->SetAlpha(mOnlyShowCompleted ? 1.0f : 0.0f);
    m_CollectionConditionTooltip->Init(this);
    mCollectionPairDataList.Clear();
    // Starts with no rows. The real count is passed by RefreshCollectionList, first called from
    // Begin.
    m_CollectionReusableScroll->Init(0, Bind(this, &PAGE_Collection::InitCollectionCallback), {},
                                     Bind(this, &PAGE_Collection::ChangeCollectionCallback));
    m_Summary->Init();
    co_await PageBase::PostInit();
}

void PAGE_Collection::Begin() {
    PageBase::Begin();
    m_Summary->Begin();
    // Has to come before the restoring below, which looks up the remembered collection in this
    // list.
    RefreshCollectionList();
    CPageCollectionMemory& memory = PageCollectionMemory();
    // Arriving from the main page is a fresh visit, so nothing is reopened. The variable is a
    // reference, so this clears the shared memory itself.
    if (GameMain::Instance().IsFromPageMain()) memory = {};
    // The id is taken out and zeroed before the call, and OnClickedCard then notes it again as it
    // opens the popup. Zeroing it afterwards would wipe that new note. Passing false skips the
    // offer to make the card.
    if (memory.LastOpenCardDetailIDN > 0) OnClickedCard(std::exchange(memory.LastOpenCardDetailIDN, 0), false);
    if (memory.LastOpenCollectionIDN < 1) return;
    const int collection_idn = std::exchange(memory.LastOpenCollectionIDN, 0);
    int index = -1;
    for (int i = 0; i < mCollectionPairDataList.Count(); ++i) {
        if (mCollectionPairDataList[i]->m_CollectionInfo->IDN == collection_idn) index = i;
    }
    // The collection may be absent from the list; its id has already been cleared, so it is not
    // looked for again.
    if (index < 0) return;
    // Scroll first, then search: the loop sees just the row items the scroll currently holds, so
    // the wanted row has to be brought in before it can be found by its collection id.
    m_CollectionReusableScroll->AdjustConstrainHeadIndex(index, true);
    for (const Shared<DP2ListItemBase>& item : m_CollectionReusableScroll->GetList()) {
        const auto row = item->ItemComponent<UIPageCollectionContent>();
        if (row && row->CollectionIdn() == collection_idn) return OnClickedCollectionItem(row);
    }
}

void PAGE_Collection::Refresh() {
    PageBase::Refresh();
    RefreshCollectionList();
    m_Summary->Refresh();
    m_CollectionConditionTooltip->Refresh();
}

void PAGE_Collection::OnReActive(const std::string& prevPopupName, bool hasInteraction) {
    PageBase::OnReActive(prevPopupName, hasInteraction);
    PlayerCollectionData& collections = PlayerCollectionData::Instance();
    // Coming back from a popup rebuilds the list only if collections were updated or the player
    // did something there.
    if (!collections.NewUpdated() && !hasInteraction) return;
    collections.SetNewUpdated(false);
    Refresh();
}

bool PAGE_Collection::HandleBackKeyClicked() {
    // The back key first closes an open tooltip and reports the key as handled; a second press
    // reaches the base page.
    if (m_CollectionConditionTooltip->IsShow()) {
        CloseConditionContent();
        return true;
    }
    return PageBase::HandleBackKeyClicked();
}

bool PAGE_Collection::ProcessWhenPageBack() {
    // Going back ends the visit, so the next Begin has nothing to reopen. UnInit leaves the memory
    // alone, which lets a page torn down in another way restore itself.
    PageCollectionMemory() = {};
    return PageBase::ProcessWhenPageBack();
}

void PAGE_Collection::UnInit() {
    m_CollectionReusableScroll->ItemDestroy();
    m_CollectionConditionTooltip->UnInit();
    m_Summary->UnInit();
    PageBase::UnInit();
}

// The list

// Completed collections that no longer hold come first; then, unfiltered, the incomplete ones before the whole ones.
void PAGE_Collection::RefreshCollectionList() {
    // Acts once after the filter was switched; other refreshes leave the scroll position as it is.
    if (std::exchange(mNeedResetPosition, false)) m_CollectionReusableScroll->ResetPosition();
    const SharedRecords<CollectionInfoPairData> progress = PlayerCollectionData::Instance().GetCollectionInfoProgress();
    Records<CollectionInfoPairData> result;
    if (mOnlyShowCompleted) {
        for (const Pair& pair : OrEmpty(progress)) {
            if (pair->m_IsComplete) result.Add(pair);
        }
        // Everything here is complete, so the only grouping left is reduced ones before the rest.
        std::stable_sort(result.begin(), result.end(), [](const Pair& a, const Pair& b) {
            if (Reduced(a) != Reduced(b)) return Reduced(a);
            return BySortThenIdn(a, b);
        });
    } else {
        // Reduced collections are split off so they lead whatever their Sort. With A complete at
        // 0.5, B incomplete and C complete at 1.0, the result is A, B, C even if C has the highest
        // Sort.
        Records<CollectionInfoPairData> rest;
        for (const Pair& pair : OrEmpty(progress)) (Reduced(pair) ? result : rest).Add(pair);
        std::stable_sort(result.begin(), result.end(), BySortThenIdn);
        std::stable_sort(rest.begin(), rest.end(), [](const Pair& a, const Pair& b) {
            if (a->m_IsComplete != b->m_IsComplete) return !a->m_IsComplete;
            return BySortThenIdn(a, b);
        });
        result.AddRange(rest);
    }
    // Replace the list before refreshing the scroll, since the callback that fills the rows reads
    // from it.
    mCollectionPairDataList = std::move(result);
    m_CollectionReusableScroll->Refresh(mCollectionPairDataList.Count());
}

void PAGE_Collection::InitCollectionCallback(const UIDraggablePanel2::Items& items) {
    EachRow<UIPageCollectionContent>(items, [this](UIPageCollectionContent& row) { row.Init(this); });
}

void PAGE_Collection::ChangeCollectionCallback(const UIDraggablePanel2::Items& items) {
    FillFoundRows<UIPageCollectionContent>(items, mCollectionPairDataList,
                                           [this](UIPageCollectionContent& row, const Pair& pair) {
                                               row.Setup(pair);
                                               // The selection is kept as a row widget, so rows are
                                               // compared by address and the frame is set anew on
                                               // every fill.
                                               row.SetShowSelectedFrame(mSelectedCollectionContent == &row);
                                           });
}

void PAGE_Collection::OnlyShowCompletedClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // Guards only switching the filter on, which would give an empty list. Switching it off is
    // always possible.
    if (!mOnlyShowCompleted && !PlayerCollectionData::Instance().IsExistsCollectionComplete()) {
        AlarmManager::Instance().Show("PAGE_Collection_NoAcivatedCollections");
        return;
    }
    // Must be set before RefreshCollectionList, which consumes it.
    mNeedResetPosition = true;
    mOnlyShowCompleted = !mOnlyShowCompleted;
    m_OnlyShowCompleted->SetAlpha(mOnlyShowCompleted ? 1.0f : 0.0f);
    RefreshCollectionList();
}

// The tooltip

// A tapped row has played its sound.
void PAGE_Collection::OnClickedCollectionItem(Ref<UIPageCollectionContent> content) {
    SoundManager::Instance().PlayOneShotUnlessTapSounded(eSoundPreload::UI_Button_A);
    // Comes first because it clears the old frame, the selection and the remembered id; run later,
    // it would undo what is set below. With null content, closing is all that happens.
    CloseConditionContent();
    if (content) {
        PageCollectionMemory().LastOpenCollectionIDN = content->CollectionIdn();
        content->SetShowSelectedFrame(true);
        m_CollectionConditionTooltip->SetShow(true, content->CollectionInfoPairData());
    }
    mSelectedCollectionContent = content;
}

void PAGE_Collection::CloseConditionContent() {
    m_CollectionConditionTooltip->SetShow(false, nullptr);
    if (mSelectedCollectionContent) mSelectedCollectionContent->SetShowSelectedFrame(false);
    mSelectedCollectionContent = nullptr;
    PageCollectionMemory().LastOpenCollectionIDN = 0;
}

// A card of the tooltip

void PAGE_Collection::OnClickedCard(int card_idn, bool check_card_piece_count) {
    const PlayerCardData& cards = PlayerCardData::Instance();
    if (cards.GetCard(card_idn)) {
        // Noted while the popup is open and zeroed by its close callback, so a page rebuilt in
        // between opens the same card again.
        PageCollectionMemory().LastOpenCardDetailIDN = card_idn;
        POPUP_CardDetail::OpenPopup(
            card_idn, eBattleMode::_None_, 0, Bind(this, &PAGE_Collection::Refresh), {}, {}, {},
            Bind(this, [](int, const ValueList&) { PageCollectionMemory().LastOpenCardDetailIDN = 0; }));
        return;
    }
    const Shared<CS_CardPieceData> pieces = cards.GetCardPiece(card_idn);
    // Making is offered only if asked for and the pieces suffice. If a card needs 50, then 49
    // opens the book entry and 50 goes on to the question.
    if (!check_card_piece_count || !pieces || pieces->piece_count < pieces->product_piece_count) {
        OpenCardBookDetail(card_idn);
        return;
    }
    // A card made while the connection comes back is not the player's until the reply: made again, it would be one
    // that the account owns already, which the server refuses.
    if (NetworkHandler::Instance().IsAwaited_G2C<G2C_CardMakeAck>()) return;
    // The id is captured by value because the answer arrives after this method has returned. Any
    // button other than yes shows the book entry instead.
    POPUP_Message::OpenNoYesPopup(GlobalData::GetLocalizeText("PAGE_Collection_AvailableSummon"),
                                  Bind(this, [this, card_idn](int button, const ValueList&) {
                                      if (button != kYes) {
                                          OpenCardBookDetail(card_idn);
                                          return;
                                      }
                                      C2G_CardMake request;
                                      request.make_type = eP_CardMakeType::Piece;
                                      request.card_idn = card_idn;
                                      Network::Instance().Ask(request,
                                                              Bind(this, &PAGE_Collection::G2C_CardMakeAckHandler));
                                  }));
}

void PAGE_Collection::OpenCardBookDetail(int card_idn) {
    PageCollectionMemory().LastOpenCardDetailIDN = card_idn;
    POPUP_CardBookDetail::OpenPopup(card_idn, true, {}, Bind(this, [](int, const ValueList&) {
                                        PageCollectionMemory().LastOpenCardDetailIDN = 0;
                                    }));
}

void PAGE_Collection::G2C_CardMakeAckHandler(const G2C_CardMakeAck& packet) {
    // A reply without card data made no card to show, so the page stays as it is.
    if (!packet.card_data) return;
    const int card_idn = packet.card_data->card_idn;
    // The id travels with the popup as its first parameter and comes back to
    // OnPOPUP_CardMakeClosed, so the page needs no field for it.
    POPUP_CardMake::OpenPopup(card_idn, POPUP_CardMake::eMakeType::PieceToCard, 0,
                              Bind(this, &PAGE_Collection::OnPOPUP_CardMakeClosed), {card_idn, packet.make_type});
}

void PAGE_Collection::OnPOPUP_CardMakeClosed(int, const ValueList& params) {
    const int card_idn = params.AtOr(0).GetOr<int>(0);
    // Refresh first, so the list shows the new state behind whatever opens next. OnClickedCard
    // then looks the card up again and shows its detail if the player now owns it.
    Refresh();
    OnClickedCard(card_idn, true);
}

}  // namespace zqd
