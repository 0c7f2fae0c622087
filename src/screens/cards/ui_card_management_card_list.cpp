/*
 * Builds the list of cards from the player's data, sorts and filters it, and fills the rows of the
 * scroll list from it. Refresh is the centre: changes of order, filter, search or ticks end there,
 * and it rebuilds mCardPairInfoList before ShowResult hands the new count to the scroll list.
 * OnScrollChangeCallback then fills rows from that same list, so the two must stay in step. Init
 * has to run before Begin, and UnInit stores the order and filters for the next Init.
 */
#include "screens/cards/ui_card_management_card_list.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_input.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "net/packets/guild_battle.h"
#include "player/player_card_data.h"
#include "player/player_guild_data.h"
#include "screens/cards/ui_card_management_card_content.h"
#include "screens/cards/ui_card_management_card_package_disassemble.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "tables/card_pair_data_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/card_filter.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/requests/card.h"
#include "ui/services/tutorial.h"
#include "ui/ui_color.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_card_deck_base.h"
#include "ui/widgets/ui_card_middle.h"
#include "ui/widgets/ui_combo_box.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

namespace {

// Kept as int because the filter members, the remembered choices and the popup request hold plain
// numbers.
constexpr int kAllGrades = static_cast<int>(CardFilter::eFilter_Grade::All);
constexpr int kAllRaces = static_cast<int>(CardFilter::eFilter_Race::All);
constexpr int kAllTypes = static_cast<int>(CardFilter::eFilter_Type::All);

}  // namespace

ZQD_DESCRIBE(UICardManagementCardList) {
    ZQD_FIELDS(m_CardHaveCount, m_DragPanel, m_ComboBox, m_ItemTemplate, m_CardListOrderByIcon, m_FilterOnOff,
               m_FilterOnOffText, m_CardSearch, m_CardSerchDeslectedShow, m_CardPackageDisassemble,
               m_DissassembleButton, m_DissassembleButtonName);
    ZQD_HANDLERS(OnClickedCardListOrder, OnCardSearchSelect, OnCardSearchDeselect, OnCardSearchSubmit,
                 OnClickedFilterOnOff, OnPackageSellClicked);
}

UICardManagementCardList::UICardManagementCardList() {
    // The number of the order is the key of its combo entry, so the value that the combo box
    // reports can be cast straight back in OnChangeOrderByCombo.
    for (const eListOrderBy order : EnumValues<eListOrderBy>())
        mOrderByList[static_cast<int>(order)] = "PAGE_CardManagement_OrderBy" + std::string(EnumName(order));
}

void UICardManagementCardList::Init(Ref<CardManagementPageLink> page) {
    mCardManager = std::move(page);
    const eBattleMode mode = mCardManager->BattleMode();
    // Decided once from the page's mode; it switches on both the refusal check in CardSort and the
    // restraint covers of the rows.
    mCheckRestraint = mode == eBattleMode::EventDungeon || mode == eBattleMode::SoulTower2;

    // The remembered choices have to be read before the combo box and the filter button are set
    // up, as both start from them. The search text is not among them.
    const CardManagementPageLink::CCardManagementMemory& memory = CardManagementPageLink::CardManagementMemory();
    mCardListOrderBy = static_cast<eListOrderBy>(memory.CardListOrderby);
    mIsDescending = memory.IsDescending;
    mFilterGrade = memory.FilterGrade;
    mFilterRace = memory.FilterRace;
    mFilterType = memory.FilterType;

    const UIComboBox::Entries entries = UIComboBox::Entries::Listed(mOrderByList);
    m_ComboBox->SetSounds(eSoundPreload::UI_Button_A);
    m_ComboBox->Init(static_cast<int>(mCardListOrderBy), entries,
                     Bind(this, &UICardManagementCardList::OnChangeOrderByCombo));

    // Every entry that the scroll list clones from the template carries its own copy of this card.
    mTemplateCardMiddle = PrefabManager::Instance().TakeUI<UI_CardMiddle>(m_ItemTemplate->m_CardParent);
    mTemplateCardMiddle->AddWidgetsDepth(0, 50);

    m_CardPackageDisassemble->Init(this);
    // Comes after the card was put into the template: a cloned entry looks for it under its own
    // m_CardParent in UICardManagementCardContent::Init.
    m_DragPanel->Init(1, Bind(this, &UICardManagementCardList::OnItemInit),
                      Bind(this, &UICardManagementCardList::OnItemRemove),
                      Bind(this, &UICardManagementCardList::OnScrollChangeCallback));
    UpdateFilterButton();
    UpdateOrderIcon();
    OnCardSearchDeselect();
    UpdateDisassembleButton();
    // The button for ticking cards is visible in these two modes only.
    const bool disassembly = mode == eBattleMode::WorldDungeon || mode == eBattleMode::ZuriredirDungeon;
    m_DissassembleButton->Sprite()->SetAlpha(disassembly ? 1.0f : 0.0f);
}

void UICardManagementCardList::UnInit() {
    m_ComboBox->UnInit();
    m_DragPanel->ItemDestroy();
    mTemplateCardMiddle.Reset();
    // Stored before the page is let go, so that the next Init opens with the same order, direction
    // and filters.
    CardManagementPageLink::CCardManagementMemory& memory = CardManagementPageLink::CardManagementMemory();
    memory.CardListOrderby = static_cast<int>(mCardListOrderBy);
    memory.IsDescending = mIsDescending;
    memory.FilterGrade = mFilterGrade;
    memory.FilterRace = mFilterRace;
    memory.FilterType = mFilterType;
    mCardManager = nullptr;
}

void UICardManagementCardList::Begin(uint8_t deck_idx) {
    // Set before the refresh, because the rows read the deck number to choose between the marks
    // for this deck and another.
    mCurrentSelectDeck = deck_idx;
    Refresh(true);
}

void UICardManagementCardList::Refresh(uint8_t deck_idx, bool re_create) {
    mCurrentSelectDeck = deck_idx;
    Refresh(re_create);
}

// With re_create the entries are made anew from the player's cards. Without it the kept entries
// are only filtered and sorted again, which is enough after a change of order, filter or ticks but
// does not notice cards won or lost.
void UICardManagementCardList::Refresh(bool re_create) {
    mCardPairInfoList.Clear();
    if (re_create) {
        mNewCardPairList.Clear();
        mCardPairOriginalList.Clear();
        // New cards are kept apart from the start, since they go ahead of the others whatever the
        // sort order is.
        for (const Shared<CardPairDataInfo>& entry : PlayerCardData::Instance().CreatePairData(false, true))
            (entry->m_IsNew ? mNewCardPairList : mCardPairOriginalList).Add(entry);
    }
    if (!IsFiltered()) {
        mCardPairInfoList = CardSort(mNewCardPairList, mCardPairOriginalList, false, mCheckRestraint);
    } else {
        // A filter does not remove cards. Those that miss it follow the matches, and within both
        // halves the new ones come first.
        Entries new_match, new_miss, other_match, other_miss;
        for (const Shared<CardPairDataInfo>& entry : mNewCardPairList)
            (Matches(*entry) ? new_match : new_miss).Add(entry);
        for (const Shared<CardPairDataInfo>& entry : mCardPairOriginalList)
            (Matches(*entry) ? other_match : other_miss).Add(entry);
        mCardPairInfoList = CardSort(new_match, other_match, false, mCheckRestraint);
        // The misses are sorted with block on and the restraint check off, so a card that misses
        // the filter gets the grey cover and never the restraint cover as well.
        mCardPairInfoList.AddRange(CardSort(new_miss, other_miss, true, false));
    }
    ShowResult();
}

// Compares the number of owned cards with the number of entries built last and rebuilds only when
// they differ; equal counts leave the list and its rows untouched.
void UICardManagementCardList::ReCreatePairCardDataByCardCount() {
    const int built = mCardPairOriginalList.Count() + mNewCardPairList.Count();
    if (PlayerCardData::Instance().GetHaveCardCount() != built) Refresh(true);
}

// The search text counts as a filter here, so typing a name alone is enough to split the list into
// matches and misses.
bool UICardManagementCardList::IsFiltered() const {
    return mFilterGrade != kAllGrades || mFilterRace != kAllRaces || mFilterType != kAllTypes ||
           !m_CardSearch->Text().empty();
}

// An entry has to pass each filter that is set, and a filter left at its "all" value is skipped.
// m_Info must not be null.
bool UICardManagementCardList::Matches(const CardPairDataInfo& entry) const {
    const CardInfo& info = *entry.m_Info;
    if (mFilterGrade != kAllGrades && !CardFilter::GetGradeListFromFilter(mFilterGrade).Contains(info.Grade))
        return false;
    if (mFilterType != kAllTypes && !CardFilter::GetTypeListFromFilter(mFilterType).Contains(info.GetMainCardType()))
        return false;
    if (mFilterRace != kAllRaces && !CardFilter::GetRaceTypeListFromFilter(mFilterRace).Contains(info.RaceType))
        return false;
    const std::string search = m_CardSearch->Text();
    // The text may stand anywhere in the name, but it is compared exactly, upper and lower case
    // included.
    return search.empty() || entry.m_CardName.find(search) != std::string::npos;
}

// Gives new entries first, then the others, both in the chosen order, with refused cards moved to
// the end. It also writes the flags that the rows show. If A, B are new and C, D are not, and A
// and C are refused, the sorted A, B, C, D becomes B, D, A, C.
UICardManagementCardList::Entries UICardManagementCardList::CardSort(const Entries& new_entries, const Entries& others,
                                                                     bool block, bool check) const {
    Entries owned;
    for (const Shared<CardPairDataInfo>& entry : others) {
        // Only the others are thinned out: an entry without an owned card is dropped here, while
        // the new ones are taken as they come.
        if (entry->m_Card) owned.Add(entry);
    }
    Entries sorted = GetSortData(mCardListOrderBy, new_entries, mIsDescending);
    sorted.AddRange(GetSortData(mCardListOrderBy, owned, mIsDescending));
    Entries free, restrained;
    for (const Shared<CardPairDataInfo>& entry : sorted) {
        // The entries are shared and outlive a Refresh(false), so both flags are rewritten on each
        // sort; otherwise a cover from an earlier filter would remain.
        entry->m_IsBlock = block;
        entry->m_IsRestraint = check && IsRestrained(*entry);
        (entry->m_IsRestraint ? restrained : free).Add(entry);
    }
    // Adding the refused cards as a block keeps their order among themselves.
    free.AddRange(restrained);
    return free;
}

// Looks for an owned card and passes over entries without one; the result is negative when the
// card is not in the list.
int UICardManagementCardList::FindIndex(int card_idn) const {
    return mCardPairInfoList.FindIndex(
        [&](const Shared<CardPairDataInfo>& entry) { return entry->m_Card && entry->m_Card->card_idn == card_idn; });
}

// Both walk from the card's place to the next entry that holds a card, round the ends; an unknown card gives 0.
int UICardManagementCardList::GetPrevCardIDN(int card_idn) const {
    const int count = mCardPairInfoList.Count();
    const int found = FindIndex(card_idn);
    if (found < 0) return 0;
    const int start = found == 0 ? count - 1 : found - 1;
    for (int step = 0; step < count; ++step) {
        // Adding count keeps the index from going negative. With 5 entries and the card at place
        // 2, start is 1 and the places tried are 1, 0, 4, 3, 2. If no other entry holds a card,
        // the walk ends on the card itself.
        const Shared<CardPairDataInfo>& entry = mCardPairInfoList[(start - step + count) % count];
        if (entry->m_Card) return entry->m_Card->card_idn;
    }
    return 0;
}

int UICardManagementCardList::GetNextCardIDN(int card_idn) const {
    const int count = mCardPairInfoList.Count();
    const int found = FindIndex(card_idn);
    if (found < 0) return 0;
    const int start = found == count - 1 ? 0 : found + 1;
    for (int place = start; place < count; ++place) {
        if (const Shared<CardPairDataInfo>& entry = mCardPairInfoList[place]; entry->m_Card)
            return entry->m_Card->card_idn;
    }
    return 0;
}

// Null both for a card that is not in the list and for one whose place has no item in the scroll
// list.
Ref<SceneObject> UICardManagementCardList::FindCard(int card_idn) const {
    const int index = FindIndex(card_idn);
    return index < 0 ? nullptr : GetCard(index);
}

Ref<SceneObject> UICardManagementCardList::GetCard(int index) const {
    const Shared<DP2ListItemBase> item = m_DragPanel->GetItem(index);
    return item ? item->Target : nullptr;
}

// Walks the items of the scroll list, not the card list, so the result is an object the guide can
// point at. It is the first entry whose card is outside the given deck, or null if there is none.
Ref<SceneObject> UICardManagementCardList::GetCardForGuide(const CS_CardDeckData& deck) const {
    for (const Shared<DP2ListItemBase>& item : m_DragPanel->GetList()) {
        const Ref<UICardManagementCardContent> entry = item->ItemComponent<UICardManagementCardContent>();
        if (entry && !deck.IsInDeck(entry->CardIDN())) return item->Target;
    }
    return nullptr;
}

List<Shared<CardPairDataInfo>> UICardManagementCardList::SharedCardList() const {
    // Keeps the order shown on screen and leaves out entries without an owned card.
    return mCardPairInfoList.FindAll([](const Shared<CardPairDataInfo>& entry) { return entry->m_Card != nullptr; });
}

void UICardManagementCardList::ShowResult() {
    // The tutorial may reorder the list here, before the scroll list counts it.
    Tutorial::Current().CustomEvent("UICardManagementCardList_Refreash", Ref(this));
    // The count is read after the tutorial event, so the rows are filled from the list as the
    // tutorial left it.
    m_DragPanel->Refresh(mCardPairInfoList.Count());
    m_CardHaveCount->SetText("PAGE_CardManagement_CardHaveCount", {PlayerCardData::Instance().GetHaveCardCount()});
    // Refreshed here as well, so the button follows the ticking panel whenever the list is shown
    // again.
    UpdateDisassembleButton();
}

void UICardManagementCardList::OnItemInit(const UIDraggablePanel2::Items& items) {
    for (const Shared<DP2ListItemBase>& item : items) {
        // Hands the page and this list to a freshly made item; its card is filled later by
        // OnScrollChangeCallback.
        if (const auto entry = item->ItemComponent<UICardManagementCardContent>()) entry->Init(mCardManager, this);
    }
}

void UICardManagementCardList::OnScrollChangeCallback(const UIDraggablePanel2::Items& items) {
    const bool ticking = m_CardPackageDisassemble->IsShow();
    FillFoundRows<UICardManagementCardContent>(
        items, mCardPairInfoList, [&](UICardManagementCardContent& content, const Shared<CardPairDataInfo>& entry) {
            // Asked without a toast, since this runs for rows being filled and not for a tap. A
            // card that cannot be taken apart simply gets no tick box.
            const bool check_box = ticking && entry->m_Card && IsEnableDisassemble(*entry->m_Card, false);
            const bool checked = check_box && m_CardPackageDisassemble->IsContainSelectedCard(*entry);
            content.Setup(entry, mCurrentSelectDeck, entry->m_IsBlock, mCheckRestraint, entry->m_IsRestraint, check_box,
                          checked);
        });
}

// A tap has two meanings. Normally the page is told the table id of the card; while cards are
// ticked, the tap goes to the ticking panel instead.
void UICardManagementCardList::OnCardClicked(const Shared<CardPairDataInfo>& entry) {
    if (!m_CardPackageDisassemble->IsShow()) {
        if (mCardManager) mCardManager->OnCardClicked(entry->m_Info->IDN);
        return;
    }
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // Here the player did tap the card, so a refusal is explained with a toast and the selection
    // stays as it was.
    if (!entry->m_Card || !IsEnableDisassemble(*entry->m_Card, true)) return;
    m_CardPackageDisassemble->OnCardSelected(entry);
    // Redraws the ticks from the kept entries. The scroll is not reset, so the player stays at the
    // card just tapped.
    Refresh(false);
}

// The first reason found decides the toast: a card that is both in a deck and locked reports the
// deck. With show_toast false the answer is the same but silent.
bool UICardManagementCardList::IsEnableDisassemble(const CS_CardData& card, bool show_toast) const {
    const auto refuse = [&](const char* toast) {
        if (show_toast) AlarmManager::Instance().Show(toast);
        return false;
    };
    if (PlayerCardData::Instance().IsExistInDeck(card.card_idn)) return refuse("PAGE_CardManagement_ErrCardExtraction");
    if (PlayerGuildData::Instance().IsUsingGuildSupport(card.card_idn))
        return refuse("PAGE_CardManagement_IsGuildSuppotCard");
    if (card.HasAttribute(eCARD_ATTRIBUTE_FLAG::Locked)) return refuse("PAGE_CardManagement_CardLockWarning");
    return true;
}

void UICardManagementCardList::ResetScroll() {
    m_DragPanel->ResetPosition();
}

void UICardManagementCardList::OnChangeOrderByCombo(int order, bool /*forced*/) {
    mCardListOrderBy = static_cast<eListOrderBy>(order);
    // A new order moves the cards to other places, so the list goes back to its start before it is
    // filled again.
    ResetScroll();
    Refresh(false);
}

void UICardManagementCardList::OnClickedCardListOrder() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    mIsDescending = !mIsDescending;
    UpdateOrderIcon();
    ResetScroll();
    Refresh(false);
}

void UICardManagementCardList::OnCardSearchSelect() {
    m_CardSerchDeslectedShow->SetAlpha(0);
}

void UICardManagementCardList::OnCardSearchDeselect() {
    // The hint over the search field returns only when the field was left empty; otherwise it
    // would cover the typed text.
    m_CardSerchDeslectedShow->SetAlpha(m_CardSearch->Text().empty() ? 1.0f : 0.0f);
}

void UICardManagementCardList::OnCardSearchSubmit() {
    ResetScroll();
    Refresh(false);
}

void UICardManagementCardList::OnClickedFilterOnOff() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // The popup starts from the filters now in force and reports back to OnFilterClosed.
    const auto request = MakeShared<PopupCardFilterProperty>();
    request->m_FilterGrade = mFilterGrade;
    request->m_FilterRace = mFilterRace;
    request->m_FilterType = mFilterType;
    request->m_Callback = Bind(this, &UICardManagementCardList::OnFilterClosed);
    PopupManager::Instance().OpenPopup(request);
}

void UICardManagementCardList::OnFilterClosed(int button, const ValueList& params) {
    // Closing the popup in any other way leaves the filters as they were.
    if (button != kYes) return;
    bool changed = false;
    // The popup's values are read by position: grade, race, type.
    for (auto [field, index] : {std::pair{&mFilterGrade, 0}, std::pair{&mFilterRace, 1}, std::pair{&mFilterType, 2}}) {
        const int value = params[index].Get<int>();
        // The exchange runs for each field even after a change was found, so all three are stored.
        // If only the race differs, changed turns true at the second field and stays so.
        changed |= std::exchange(*field, value) != value;
    }
    UpdateFilterButton();
    // Confirming the same filters keeps the scroll position and skips the sorting.
    if (!changed) return;
    ResetScroll();
    Refresh(false);
}

void UICardManagementCardList::OnPackageSellClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    m_CardPackageDisassemble->SetShow(!m_CardPackageDisassemble->IsShow());
}

void UICardManagementCardList::UpdateFilterButton() {
    // Unlike IsFiltered this ignores the search text, so a search alone leaves the button in its
    // "off" look.
    const bool active = mFilterGrade != kAllGrades || mFilterRace != kAllRaces || mFilterType != kAllTypes;
    m_FilterOnOff->SetActiveIndex(active ? 1 : 0);
    m_FilterOnOffText->SetText(
        active ? GlobalData::GetLocalizeText("PAGE_CardManagement_FilterOn")
               : UIColor::GetColorizePreSetString(GlobalData::GetLocalizeText("PAGE_CardManagement_FilterOff"),
                                                  UIColor::eCOLOR_PRE_SET::BeigeStrong));
}

void UICardManagementCardList::UpdateOrderIcon() {
    // Index 0 is the icon for descending order, 1 the one for ascending.
    m_CardListOrderByIcon->SetActiveIndex(mIsDescending ? 0 : 1);
}

// While the ticking panel is open the same button serves to cancel, so its sprite, text and colour
// change together.
void UICardManagementCardList::UpdateDisassembleButton() {
    const bool shown = m_CardPackageDisassemble->IsShow();
    m_DissassembleButton->SetActiveIndex(shown ? 1 : 0);
    m_DissassembleButtonName->SetText(shown ? "PAGE_CardManagement_CancelPackageExtraction"
                                            : "PAGE_CardManagement_PackageExtraction");
    m_DissassembleButtonName->Label()->SetColor(shown ? UIColor::GetPresetColor(UIColor::eCOLOR_PRE_SET::BeigeStrong)
                                                      : Color::White());
}

}  // namespace zqd
