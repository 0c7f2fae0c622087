/*
 * Shows the card book as one scrolling list whose content follows the chosen race tab. PostInit
 * gives each tab its sorted cards from a cache that outlives the page, sets up the list's cells,
 * and a frame later chooses the default tab. From then on CurrentCards feeds the scroll callback
 * as well as the previous and next steps of the detail popup. The card on show in the detail is
 * kept in a static memory, from which Begin opens it again.
 */
#include "screens/cards/page_card_book.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/describe.h"
#include "net/packets/common_enums.h"
#include "screens/cards/popup_card_book_detail.h"
#include "screens/cards/ui_page_card_book_widgets.h"
#include "shell/game_main.h"
#include "tables/card_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_card_middle.h"

namespace zqd {

ZQD_DESCRIBE(PAGE_CardBook) {
    ZQD_FIELDS(m_TabGrid, m_CardScrollView, m_CardTemplate);
}

namespace {

constexpr int kInitialCells = 28;

// The book's cards of each race, the highest grade first and then the latest, as the table and its filters stand: made
// again only once they changed, so that an opening neither looks at every card nor sorts.
struct BookByRace {
    uint64_t filter_changes = 0;
    // The address of the first row's object, used only to notice that the table was replaced; it
    // is compared and never read through.
    const void* rows = nullptr;
    // No real count is -1, so the first call builds the lists even for an empty table.
    int row_count = -1;
    // Indexed by race number.
    std::vector<std::shared_ptr<const List<Shared<CardInfo>>>> races;
};

// `race` must lie between 0 and `races`. The returned reference points into the cache, which a
// rebuild clears, so a caller that keeps the list needs its own copy of the shared pointer.
const std::shared_ptr<const List<Shared<CardInfo>>>& CardsOfRace(eCARD_RACE_TYPE race, int races) {
    static BookByRace kept;
    const CardInfoManager& table = CardInfoManager::Instance();
    const List<Shared<CardInfo>>& rows = table.Values();
    const void* first = rows.IsEmpty() ? nullptr : rows.First().Get();
    if (kept.filter_changes != CardInfo::ManageFilterChanges() || kept.rows != first ||
        kept.row_count != rows.Count() || static_cast<int>(kept.races.size()) < races + 1) {
        // One list more than there are races, because index 0 is there too: 5 tabs need indexes 0
        // to 5.
        std::vector<List<Shared<CardInfo>>> found(static_cast<size_t>(std::max(races, 0)) + 1);
        for (const Shared<CardInfo>& card : rows) {
            const auto at = static_cast<size_t>(card->RaceType);
            // Cards of a race without a tab are left out here, as are those not marked for the
            // guidebook.
            if (at < found.size() && card->HasManagedFilter(eMANAGE_FILTER_FLAG::Guidebook)) found[at].Add(card);
        }
        kept.races.clear();
        for (List<Shared<CardInfo>>& cards : found) {
            std::stable_sort(cards.begin(), cards.end(), [](const Shared<CardInfo>& a, const Shared<CardInfo>& b) {
                if (a->Grade != b->Grade) return a->Grade > b->Grade;
                return a->IDN > b->IDN;
            });
            kept.races.push_back(std::make_shared<const List<Shared<CardInfo>>>(std::move(cards)));
        }
        // These keys are stored together with the new lists; a key left behind would make every
        // later call rebuild.
        kept.filter_changes = CardInfo::ManageFilterChanges();
        kept.rows = first;
        kept.row_count = rows.Count();
    }
    return kept.races[static_cast<size_t>(race)];
}

int IndexOf(const List<Shared<CardInfo>>& cards, int card_idn) {
    for (int i = 0; i < cards.Count(); ++i) {
        if (cards[i]->IDN == card_idn) return i;
    }
    return -1;
}

}  // namespace

PAGE_CardBook::CCardBookMemory& PAGE_CardBook::CardBookMemory() {
    // Being static, the memory outlasts the page object, which lets a later page reopen the
    // detail.
    static CCardBookMemory memory;
    return memory;
}

Routine PAGE_CardBook::PostInit() {
    mCardBookTabList.Clear();
    for (const Ref<SceneObject>& child : m_TabGrid->Children()) {
        if (const Ref<UIPageCardBookTab> tab = child->GetComponent<UIPageCardBookTab>()) mCardBookTabList.Add(tab);
    }
    // The race comes from the tab's place among the grid's children, starting at 1, so reordering
    // the tabs changes which cards each one shows.
    int race = 1;
    for (const Ref<UIPageCardBookTab>& tab : mCardBookTabList) {
        const auto race_type = static_cast<eCARD_RACE_TYPE>(race++);
        tab->Init(this, race_type, CardsOfRace(race_type, mCardBookTabList.Count()));
    }
    // Every cell that the list clones from the template carries its own copy of this card.
    mCardMiddle = PrefabManager::Instance().TakeUI<UI_CardMiddle>(m_CardTemplate->m_CardParent);
    // The list starts with the count of the tab chosen next, so that it makes no cells that the tab's count would
    // park unseen; a tab with more cards makes more.
    const Ref<UIPageCardBookTab> first = DefaultTab();
    // A first tab with 12 cards starts 12 cells, one with 200 starts 28, and without any tab there
    // are 0.
    const int cells = std::min(kInitialCells, first ? first->CardRaceInfoList().Count() : 0);
    m_CardScrollView->Init(cells, Bind(this, &PAGE_CardBook::OnItemInit), Bind(this, &PAGE_CardBook::OnItemRemove),
                           Bind(this, &PAGE_CardBook::OnScrollChangeCallback));
    co_await NextFrame();

    // A fresh page has no current tab until here, and CurrentCards gives an empty list meanwhile.
    if (first) OnTabClicked(first);
}

Ref<UIPageCardBookTab> PAGE_CardBook::DefaultTab() const {
    for (const Ref<UIPageCardBookTab>& tab : mCardBookTabList) {
        if (tab->m_IsDefaultSelected) return tab;
    }
    // Without a tab marked as default the first one serves; with no tabs the result is null.
    return mCardBookTabList.IsEmpty() ? nullptr : mCardBookTabList.First();
}

void PAGE_CardBook::Begin() {
    PageBase::Begin();
    CCardBookMemory& memory = CardBookMemory();
    // Coming from the main page starts the book afresh; from elsewhere, the detail that was open
    // comes back.
    if (GameMain::Instance().IsFromPageMain()) memory.OpenPopupCardDetailIDN = 0;
    if (memory.OpenPopupCardDetailIDN >= 1) OpenDetail(memory.OpenPopupCardDetailIDN);
}

void PAGE_CardBook::UnInit() {
    mCardMiddle.Reset();
    for (const Ref<UIPageCardBookTab>& tab : mCardBookTabList) tab->UnInit();
    PageBase::UnInit();
}

// The detail popup also gets this as a callback, and each call takes the list back to its top.
void PAGE_CardBook::Refresh() {
    PageBase::Refresh();
    m_CardScrollView->Refresh(CurrentCards().Count());
    m_CardScrollView->ForceHeadIndexMove(0);
}

const List<Shared<CardInfo>>& PAGE_CardBook::CurrentCards() const {
    // The function returns a reference, so the empty list has to outlive the call.
    static const List<Shared<CardInfo>> kNone;
    return mCurrentTab ? mCurrentTab->CardRaceInfoList() : kNone;
}

void PAGE_CardBook::OnTabClicked(Ref<UIPageCardBookTab> tab) {
    // Tapping the chosen tab again changes nothing, so the list keeps its scroll position.
    if (!tab || tab == mCurrentTab) return;
    if (mCurrentTab) mCurrentTab->Selected(false, false);
    mCurrentTab = tab;
    mCurrentTab->Selected(true, false);
    Refresh();
}

// The detail

void PAGE_CardBook::OnCardClicked(int card_idn) {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    OpenDetail(card_idn);
}

void PAGE_CardBook::OpenDetail(int card_idn) {
    // Set before the popup opens and cleared by PopupCardBookClose, so leaving the page with the
    // detail open keeps the card.
    CardBookMemory().OpenPopupCardDetailIDN = card_idn;
    POPUP_CardBookDetail::OpenPopup(
        card_idn, true, Bind(this, &PAGE_CardBook::Refresh), Bind(this, &PAGE_CardBook::OnPrevCardhandler),
        Bind(this, &PAGE_CardBook::OnNextCardHandler), Bind(this, &PAGE_CardBook::PopupCardBookClose));
}

int PAGE_CardBook::OnPrevCardhandler(int card_idn) {
    const List<Shared<CardInfo>>& cards = CurrentCards();
    if (cards.IsEmpty()) return card_idn;
    int index = IndexOf(cards, card_idn) - 1;
    // Stepping back from the first card wraps to the last: with 3 cards, 0 becomes -1 and then 2.
    // A card not in this tab's list gives -2 and also ends at the last.
    if (index < 0) index = cards.Count() - 1;
    CardBookMemory().OpenPopupCardDetailIDN = cards[index]->IDN;
    return cards[index]->IDN;
}

int PAGE_CardBook::OnNextCardHandler(int card_idn) {
    const List<Shared<CardInfo>>& cards = CurrentCards();
    if (cards.IsEmpty()) return card_idn;
    const int found = IndexOf(cards, card_idn);
    // A card not in the list leads to the first one, and the step past the last card wraps there
    // too.
    int index = found < 0 ? 0 : found + 1;
    if (index >= cards.Count()) index = 0;
    // The memory follows each step, so a reopened detail shows the card last turned to, not the
    // one first tapped.
    CardBookMemory().OpenPopupCardDetailIDN = cards[index]->IDN;
    return cards[index]->IDN;
}

void PAGE_CardBook::PopupCardBookClose(int, const ValueList&) {
    CardBookMemory().OpenPopupCardDetailIDN = 0;
}

// The list

void PAGE_CardBook::OnItemInit(const UIDraggablePanel2::Items& items) {
    for (const Shared<DP2ListItemBase>& item : items) {
        if (const auto cell = item->ItemComponent<UIPageCardBookCardContent>()) cell->Init(this);
    }
}

void PAGE_CardBook::OnItemRemove(const UIDraggablePanel2::Items& items) {
    for (const Shared<DP2ListItemBase>& item : items) {
        if (const auto cell = item->ItemComponent<UIPageCardBookCardContent>()) cell->UnInit();
    }
}

void PAGE_CardBook::OnScrollChangeCallback(const UIDraggablePanel2::Items& items) {
    // Looked up on each callback, so cells filled after a tab change take the new tab's cards.
    const List<Shared<CardInfo>>& cards = CurrentCards();
    FillFoundRows<UIPageCardBookCardContent>(
        items, cards, [](UIPageCardBookCardContent& cell, const Shared<CardInfo>& card) { cell.Setup(card); });
}

}  // namespace zqd
