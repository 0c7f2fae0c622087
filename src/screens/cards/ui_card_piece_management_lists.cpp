/*
 * Shows the page's pairs as two scrolling lists, the pieces held and the cards they can make, over
 * a base that keeps the order box and direction button in step with the page. Each Refresh sorts
 * the pairs and gives the scroll view their count, and the scroll view calls back to fill its
 * rows. Rows keep an id and pass taps and drops on to the page, its lists or a slot. Init must
 * come first, since it stores the page the other methods use. A summon sends a request, its reply
 * opens a popup, and closing that refreshes the page.
 */
#include "screens/cards/ui_card_piece_management_lists.h"

#include <algorithm>

#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/card.h"
#include "player/player_card_data.h"
#include "player/player_collection_data.h"
#include "screens/cards/page_card_piece_management.h"
#include "screens/cards/popup_card_make.h"
#include "screens/cards/ui_card_piece_management_slots.h"
#include "screens/inventory/ui_management_package_sell.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "tables/card_pair_data_info.h"
#include "tables/collection_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/services/tutorial.h"
#include "ui/tooltips/tooltip_card.h"
#include "ui/ui_color.h"
#include "ui/widgets/list_item.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_card_piece.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_combo_box.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UICardPieceManagementList) {
    ZQD_FIELDS(m_Panel, m_ComboBox, m_UseItemListOrderByIcon);
    ZQD_HANDLERS(OnCardPieceListOrderClicked);
}

ZQD_DESCRIBE(UICardPieceManagementListContent) {
    ZQD_FIELDS(m_CardPieceParent, m_Block, m_CheckBox, m_Selected);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(UICardPieceManagementExtractionList) {
    ZQD_FIELDS(m_Scrollview, m_CardPieceTemplate, m_SellManageTypeButton, m_SellManageTypeButtonName, m_PackageSell);
    ZQD_HANDLERS(OnPackageSellClicked);
}

ZQD_DESCRIBE(UICardPieceManagementSummonContent) {
    ZQD_FIELDS(m_CardParent, m_Grade, m_CardName, m_ProductCount, m_CollectionIcon, m_Guide_SummonBtn);
    ZQD_HANDLERS(OnSummonClicked, OnClickedCollectionIcon);
}

ZQD_DESCRIBE(UICardPieceManagementSummonList) {
    ZQD_FIELDS(m_Scrollview, m_SummonTemplate, m_EmptyText);
}

namespace {

using OrderBy = PAGE_CardPieceManagement::eListOrderBy;

constexpr float kHoldToDrag = 0.2f;
constexpr float kLiftSeconds = 0.1f;
constexpr float kLiftScale = 1.3f;

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

// A three-way comparison of two keys, the larger first when `descending`.
int Compare(int a, int b, bool descending) {
    // With 5 and 3, descending gives (5 > 3) == true, so -1, and 5 goes first; ascending gives 1,
    // and 3 goes first. Equal keys give 0, which lets the caller go on to its next key.
    if (a == b) return 0;
    return (a > b) == descending ? -1 : 1;
}

}  // namespace

// The shared base

void UICardPieceManagementList::Init(Ref<PAGE_CardPieceManagement> page) {
    // Stored first, since the box's entries and its chosen key below are read through it.
    mPAGE_CardPieceManagement = std::move(page);
    // The box's own entries, not the container's.
    UIComboBox::Entries entries = UIComboBox::Entries::Listed(mPAGE_CardPieceManagement->OrderByList());
    entries.dynamic = false;
    m_ComboBox->SetSounds(eSoundPreload::UI_Button_A);
    // The order's enum value doubles as the box key, so the key that comes back in the callback is
    // an order too.
    m_ComboBox->Init(static_cast<int>(mPAGE_CardPieceManagement->CurrentCardListOrderBy()), entries,
                     Bind(this, [this](int key, bool forced) {
                         if (mPAGE_CardPieceManagement) mPAGE_CardPieceManagement->OnChangeOrderByCombo(key, forced);
                     }));
}

void UICardPieceManagementList::UnInit() {
    m_ComboBox->UnInit();
}

// Brings the list in step with the page each time it appears, because the order and direction
// belong to the page and may have changed while this list was hidden. Refresh is virtual, so the
// call here fills the derived list.
void UICardPieceManagementList::Show() {
    m_Panel->SetAlpha(1);
    Refresh(true, true);
    UpdateDescending();
    UpdateComboBox();
}

void UICardPieceManagementList::Hide() {
    m_Panel->SetAlpha(0);
}

bool UICardPieceManagementList::IsShown() const {
    // The panel's alpha doubles as the shown flag, so fading the panel to 0 by other means also
    // makes the list count as hidden.
    return m_Panel->Alpha() > 0;
}

void UICardPieceManagementList::UpdateDescending() {
    // Index 0 is the icon for descending, 1 the one for ascending.
    m_UseItemListOrderByIcon->SetActiveIndex(mPAGE_CardPieceManagement->IsDescending() ? 0 : 1);
}

void UICardPieceManagementList::UpdateComboBox() {
    m_ComboBox->OnForceChange(static_cast<int>(mPAGE_CardPieceManagement->CurrentCardListOrderBy()), true);
}

void UICardPieceManagementList::OnCardPieceListOrderClicked() {
    Sound(eSoundPreload::UI_Button_A);
    // The page flips the direction before the icon is updated, as the icon is read back from the
    // page.
    mPAGE_CardPieceManagement->OnChangeDesceding();
    UpdateDescending();
}

// The two lists break ties differently when ascending by race: the piece list puts the lower id first, the summon
// list the lower grade and the higher id.
Records<CardPiecePairDataInfo> UICardPieceManagementList::Sorted(const Records<CardPiecePairDataInfo>& pairs, int order,
                                                                 bool down, bool summon) {
    // The new list holds the same pair records, so the page's own list keeps its order.
    Records<CardPiecePairDataInfo> sorted;
    for (const Shared<CardPiecePairDataInfo>& pair : pairs) sorted.Add(pair);
    // An order below 0 or past CardType leaves the pairs as the page gave them.
    if (order < 0 || order > static_cast<int>(OrderBy::CardType)) return sorted;
    // Stable, so pairs that are equal on every key compared keep the order in which they came.
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [order, down, summon](const Shared<CardPiecePairDataInfo>& a, const Shared<CardPiecePairDataInfo>& b) {
            // Each pair must carry its card info, which is dereferenced here.
            const CardInfo& x = *a->m_Info;
            const CardInfo& y = *b->m_Info;
            int result = 0;
            switch (static_cast<OrderBy>(order)) {
                case OrderBy::Grade:
                    result = Compare(x.Grade, y.Grade, down);
                    if (result == 0) result = Compare(x.IDN, y.IDN, true);
                    break;
                case OrderBy::RaceType:
                    result = Compare(static_cast<int>(x.RaceType), static_cast<int>(y.RaceType), down);
                    // Take two cards of one race, grade 3 with id 40 and grade 5 with id 20.
                    // Descending, and in the ascending piece list, the grade 5 card leads; in the
                    // ascending summon list the grade 3 card does. At equal grades id 40 goes
                    // before id 20, except in the ascending piece list, where 20 leads.
                    if (down) {
                        if (result == 0) result = Compare(x.Grade, y.Grade, true);
                        if (result == 0) result = Compare(x.IDN, y.IDN, true);
                    } else if (summon) {
                        if (result == 0) result = Compare(x.Grade, y.Grade, false);
                        if (result == 0) result = Compare(x.IDN, y.IDN, true);
                    } else {
                        if (result == 0) result = Compare(x.Grade, y.Grade, true);
                        if (result == 0) result = Compare(x.IDN, y.IDN, false);
                    }
                    break;
                case OrderBy::CardType:
                    // The grade follows the chosen direction as well, while the id runs from high
                    // to low in both directions.
                    result = Compare(a->m_CardTypeIDN, b->m_CardTypeIDN, down);
                    if (result == 0) result = Compare(x.Grade, y.Grade, down);
                    if (result == 0) result = Compare(x.IDN, y.IDN, true);
                    break;
            }
            return result < 0;
        });
    return sorted;
}

// A piece row

void UICardPieceManagementListContent::Init(Ref<PAGE_CardPieceManagement> page) {
    mPAGE_CardPieceManagement = std::move(page);
    // The first child is the row's copy of the piece that the list put under the template. It is
    // looked up once and kept when Init runs again.
    if (!mCardpiece && !m_CardPieceParent->Children().IsEmpty())
        mCardpiece = m_CardPieceParent->Children().First()->GetComponent<UI_CardPiece>();
    DragCopyAfterHold(kHoldToDrag, true);
}

void UICardPieceManagementListContent::Setup(const CardPiecePairDataInfo& pair, int count, bool sell_mode,
                                             bool sell_chosen) {
    CardPieceIDN = pair.m_Info->IDN;
    mCardPieceCount = count;
    if (mCardpiece) mCardpiece->SetupCardPiece(CardPieceIDN, count);
    // Kept for StartDragging, which refuses the same rows that get a cover below.
    mCannotCardPieceExtraction = pair.m_Info->HasCardFilter(eCARD_FILTER_FLAG::CannotPieceExt);
    // Having none left outranks the extraction ban: a banned piece with a count of 0 gets the dark
    // cover, with a count of 2 the red one. A piece that can be put into a slot has no cover.
    if (count < 1) {
        m_Block->Sprite()->SetAlpha(1);
        m_Block->SetActiveIndex(static_cast<int>(eCardPieceBlockType::Dark));
    } else if (mCannotCardPieceExtraction) {
        m_Block->Sprite()->SetAlpha(1);
        m_Block->SetActiveIndex(static_cast<int>(eCardPieceBlockType::Red));
    } else {
        m_Block->Sprite()->SetAlpha(0);
    }
    // The check box goes with the list's sell mode and is the same for the whole list; the other
    // mark tells whether this piece is picked for sale.
    m_CheckBox->SetAlpha(sell_mode ? 1.0f : 0.0f);
    m_Selected->SetAlpha(sell_chosen ? 1.0f : 0.0f);
}

void UICardPieceManagementListContent::OnClick() {
    Sound(eSoundPreload::UI_Button_A);
    if (mPAGE_CardPieceManagement && CardPieceIDN > 0) mPAGE_CardPieceManagement->OnCardPieceClicked(CardPieceIDN);
}

void UICardPieceManagementListContent::StartDragging() {
    // In sell mode a tap picks the piece for sale, so the row does not start a drag.
    if (mPAGE_CardPieceManagement && mPAGE_CardPieceManagement->m_CardExtractionList->IsPackageSellMode()) return;
    if (mCardPieceCount <= 0 || mCannotCardPieceExtraction) return;
    // Recorded before the base starts the drag, because the release looks here for the piece. The
    // field is static, so the rows share it and it holds one drag at a time.
    mDragAndDropCardPieceContent = this;
    UIDragDropItem::StartDragging();
}

void UICardPieceManagementListContent::OnDragDropStart() {
    m_CheckBox->SetAlpha(0);
    m_Block->Sprite()->SetAlpha(0);
    TweenScale::Begin(Ref<SceneObject>(&Object()), kLiftSeconds, Vector3(kLiftScale, kLiftScale, 1));
    UIDragDropItem::OnDragDropStart();
}

// The moving copy carries no page: the piece comes from the row that began the drag.
void UICardPieceManagementListContent::OnDragDropRelease(Ref<SceneObject> surface) {
    if (surface && mDragAndDropCardPieceContent) {
        const int card_idn = mDragAndDropCardPieceContent->CardPieceIDN;
        // A drop on a slot aims at that slot, and a drop on the area around the slots leaves the
        // choice of slot open; both go through the count picker first. A drop elsewhere, or on no
        // surface, leaves the slots as they are.
        if (const auto slot = surface->GetComponent<UICardPieceManagementEquipedSlot>()) {
            slot->DragAndDropCardPiece(card_idn);
        } else if (const auto area = surface->GetComponent<UICardPieceManagementDragDropEquipArea>()) {
            area->AddCardPiece(card_idn);
        }
    }
    // Cleared on each release, whether or not the drop was taken, so that a later drop cannot pick
    // up this row's piece.
    mDragAndDropCardPieceContent = nullptr;
    UIDragDropItem::OnDragDropRelease(surface);
}

// The piece list

void UICardPieceManagementExtractionList::Init(Ref<PAGE_CardPieceManagement> page) {
    // The base stores the page first, since OnItemInit hands that page on to the rows.
    UICardPieceManagementList::Init(std::move(page));
    // The card goes under the template before the scroll view is set up, so that the rows made
    // from the template bring a card of their own. Its clicks are turned off, which leaves the tap
    // to the row's OnClick.
    mCardPieceTemplate = PrefabManager::Instance().TakeUI<UI_CardPiece>(m_CardPieceTemplate->m_CardPieceParent);
    mCardPieceTemplate->ClickEnable(false, {});
    m_Scrollview->Init(0, Bind(this, &UICardPieceManagementExtractionList::OnItemInit),
                       Bind(this, &UICardPieceManagementExtractionList::OnItemRemove),
                       Bind(this, &UICardPieceManagementExtractionList::OnScrollChangeCallback));
    m_PackageSell->Init(UIManagementPackageSell::eSellType::CardPiece);
    UpdatePackageSellButtonName();
}

void UICardPieceManagementExtractionList::UnInit() {
    // Taken down in the reverse order of Init: the rows, then the template's card, then the base.
    m_Scrollview->ItemDestroy();
    mCardPieceTemplate.Reset();
    UICardPieceManagementList::UnInit();
}

void UICardPieceManagementExtractionList::Refresh(bool, bool reset_scroll) {
    mCardPieceList = Sorted(mPAGE_CardPieceManagement->CardPiecePairList(),
                            static_cast<int>(mPAGE_CardPieceManagement->CurrentCardListOrderBy()),
                            mPAGE_CardPieceManagement->IsDescending(), false);
    // Sent between the sort and the scroll refresh because the tutorial may reorder mCardPieceList
    // in place. Sent any later, the rows would already have been refreshed from the old order.
    Tutorial::Current().CustomEvent("UICardPieceManagementExtractionList_Refreash", Ref(this));
    // The scroll view is given just the count; the contents are read from mCardPieceList when it
    // calls OnScrollChangeCallback.
    m_Scrollview->Refresh(mCardPieceList.Count());
    if (reset_scroll) m_Scrollview->ForceHeadIndexMove(0);
}

void UICardPieceManagementExtractionList::Hide() {
    // Closed before the panel is hidden, so that sell mode does not outlast the list and turn
    // later taps into picks for sale.
    if (IsPackageSellMode()) m_PackageSell->Close();
    UICardPieceManagementList::Hide();
}

void UICardPieceManagementExtractionList::OnCardPieceClicked(int card_idn) {
    if (IsPackageSellMode()) {
        // The 0 goes with the 0 given to IsContain in OnScrollChangeCallback; both must name an
        // item in the same way for a picked row to get its mark.
        m_PackageSell->OnSellItemClicked(card_idn, 0);
        return;
    }
    mPAGE_CardPieceManagement->OpenPopupCardPieceManagement(card_idn);
}

bool UICardPieceManagementExtractionList::IsPackageSellMode() const {
    return m_PackageSell && m_PackageSell->IsShow();
}

void UICardPieceManagementExtractionList::OnPackageSellClicked() {
    Sound(eSoundPreload::UI_Button_A);
    if (IsPackageSellMode()) {
        m_PackageSell->Close();
        return;
    }
    // Both callbacks refresh the page rather than this list alone. The first also updates the
    // button, whose look depends on IsPackageSellMode.
    m_PackageSell->SetShow(true,
                           Bind(this,
                                [this] {
                                    mPAGE_CardPieceManagement->Refresh();
                                    UpdatePackageSellButtonName();
                                }),
                           Bind(this, [this] { mPAGE_CardPieceManagement->Refresh(); }));
}

void UICardPieceManagementExtractionList::UpdatePackageSellButtonName() {
    // The button's icon, text and colour all follow this one value, so they cannot disagree on
    // whether a sale is open.
    const bool shown = IsPackageSellMode();
    m_SellManageTypeButton->SetActiveIndex(shown ? 1 : 0);
    m_SellManageTypeButtonName->SetText(shown ? "PackageSell_SellCancel" : "PackageSell_Sell");
    m_SellManageTypeButtonName->Label()->SetColor(shown ? UIColor::GetPresetColor(UIColor::eCOLOR_PRE_SET::BeigeStrong)
                                                        : Color::White());
}

Ref<SceneObject> UICardPieceManagementExtractionList::GetCardPieceItem(int index) const {
    // The range is that of the sorted list. The scroll view may still have no live row for an
    // entry within it, so its answer is checked as well.
    if (index < 0 || index >= mCardPieceList.Count()) return nullptr;
    const Shared<DP2ListItemBase> item = m_Scrollview->GetItem(index);
    return item ? item->Target : nullptr;
}

void UICardPieceManagementExtractionList::OnItemInit(const List<Shared<DP2ListItemBase>>& items) {
    for (const Shared<DP2ListItemBase>& item : items) {
        if (const auto row = item->ItemComponent<UICardPieceManagementListContent>())
            row->Init(mPAGE_CardPieceManagement);
    }
}

void UICardPieceManagementExtractionList::OnItemRemove(const List<Shared<DP2ListItemBase>>& items) {
    for (const Shared<DP2ListItemBase>& item : items) {
        // With an id of 0 OnClick sends nothing to the page until Setup gives the row another
        // piece.
        if (const auto row = item->ItemComponent<UICardPieceManagementListContent>()) row->CardPieceIDN = 0;
    }
}

void UICardPieceManagementExtractionList::OnScrollChangeCallback(const List<Shared<DP2ListItemBase>>& items) {
    const bool sell_mode = IsPackageSellMode();
    FillFoundRows<UICardPieceManagementListContent>(
        items, mCardPieceList, [&](UICardPieceManagementListContent& row, const Shared<CardPiecePairDataInfo>& pair) {
            const int card_idn = pair->m_Info->IDN;
            // The row shows what is not in a slot: 7 held with 3 in the extraction slots gives 4.
            // With all 7 in the slots it gives 0, so the row gets the dark cover and cannot be
            // dragged.
            row.Setup(*pair, pair->m_CardPieceCount - mPAGE_CardPieceManagement->GetExtractionCount(card_idn),
                      sell_mode, m_PackageSell->IsContain(card_idn, 0));
        });
}

// A summon row

void UICardPieceManagementSummonContent::Init(Ref<PAGE_CardPieceManagement> page) {
    mPageCardPieceManagement = std::move(page);
    // A later call replaces the page and keeps the card already found.
    if (mCardSmall) return;
    // Stops at the first child that has a small card. A row without one still shows its texts, as
    // the uses of the card are guarded.
    for (const Ref<SceneObject>& child : m_CardParent->Children()) {
        if ((mCardSmall = child->GetComponent<UI_CardSmall>())) break;
    }
    if (mCardSmall) mCardSmall->Init();
}

void UICardPieceManagementSummonContent::Setup(const Shared<CardInfo>& info, int held, int needed) {
    if (mCardSmall) mCardSmall->Setup(info);
    m_Grade->SetText(Tooltip_Card::GetCardGrade(info, true));
    m_CardName->SetText(Tooltip_Card::GetName(info, false));
    // The localized text gets its values in this order: the two colours, then the count held and
    // the count needed.
    m_ProductCount->SetText(GlobalData::GetLocalizeText(
        "PAGE_CardPieceManagement_SummonCount", UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::BeigeStrong),
        UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::Green), held, needed));
    m_CollectionIcon->SetAlpha(
        PlayerCollectionData::Instance().IsNeedToGetForComplete(CollectionInfo::eCollectType::Card, info->IDN) ? 1.0f
                                                                                                               : 0.0f);
    // Both buttons act on this id, so a row that is filled again summons the card it shows now.
    mCardIDN = info->IDN;
}

void UICardPieceManagementSummonContent::OnSummonClicked() {
    Sound(eSoundPreload::UI_Button_B);
    // Goes through the page to the summon list, because the flag that holds back a second request
    // is kept there and not in the row.
    if (mPageCardPieceManagement) mPageCardPieceManagement->m_CardSummonList->CardSummon(mCardIDN);
}

void UICardPieceManagementSummonContent::OnClickedCollectionIcon() {
    PlayerCollectionData::ShowTooltipCollectionNamesToColmplete(CollectionInfo::eCollectType::Card, mCardIDN);
}

// The summon list

void UICardPieceManagementSummonList::Init(Ref<PAGE_CardPieceManagement> page) {
    UICardPieceManagementList::Init(std::move(page));
    // As in the piece list, the card must be under the template before the scroll view is set up;
    // each row then finds its copy in its own Init.
    mCardSmall = PrefabManager::Instance().TakeUI<UI_CardSmall>(m_SummonTemplate->m_CardParent);
    mCardSmall->ClickEnable(false, {});
    m_Scrollview->Init(0, Bind(this, &UICardPieceManagementSummonList::OnItemInit), {},
                       Bind(this, &UICardPieceManagementSummonList::OnScrollChangeCallback));
}

void UICardPieceManagementSummonList::UnInit() {
    UICardPieceManagementList::UnInit();
    m_Scrollview->ItemDestroy();
    mCardSmall.Reset();
}

void UICardPieceManagementSummonList::Refresh(bool, bool reset_scroll) {
    Records<CardPiecePairDataInfo> summonable;
    for (const Shared<CardPiecePairDataInfo>& pair : mPAGE_CardPieceManagement->CardPiecePairList()) {
        // Filtered before the sort, so entry 0 of the stored list is the first card that can be
        // made, which GetFirstCard relies on.
        if (PAGE_CardPieceManagement::IsSummonable(*pair)) summonable.Add(pair);
    }
    mCardSummonPairList = Sorted(summonable, static_cast<int>(mPAGE_CardPieceManagement->CurrentCardListOrderBy()),
                                 mPAGE_CardPieceManagement->IsDescending(), true);
    m_Scrollview->Refresh(mCardSummonPairList.Count());
    // Once the last card is made the list says what would fill it, rather than stand empty.
    if (m_EmptyText) m_EmptyText->SetAlpha(mCardSummonPairList.IsEmpty() ? 1 : 0);
    // Here the event follows the scroll refresh, unlike in the piece list, so a listener that
    // calls GetFirstCard is answered from the new list.
    Tutorial::Current().CustomEvent("UICardPieceManagementSummonList_Refresh", Ref(this));
    if (reset_scroll) m_Scrollview->ForceHeadIndexMove(0);
}

Ref<SceneObject> UICardPieceManagementSummonList::GetFirstCard() const {
    // An empty list has no entry 0, so the scroll view is not asked for one.
    if (mCardSummonPairList.IsEmpty()) return nullptr;
    const Shared<DP2ListItemBase> item = m_Scrollview->GetItem(0);
    return item ? item->Target : nullptr;
}

void UICardPieceManagementSummonList::OnItemInit(const List<Shared<DP2ListItemBase>>& items) {
    for (const Shared<DP2ListItemBase>& item : items) {
        if (const auto row = item->ItemComponent<UICardPieceManagementSummonContent>())
            row->Init(mPAGE_CardPieceManagement);
    }
}

void UICardPieceManagementSummonList::OnScrollChangeCallback(const List<Shared<DP2ListItemBase>>& items) {
    FillFoundRows<UICardPieceManagementSummonContent>(
        items, mCardSummonPairList,
        [](UICardPieceManagementSummonContent& row, const Shared<CardPiecePairDataInfo>& pair) {
            // CPMake is passed as the count needed: with 12 pieces held and a CPMake of 10 the row
            // gets 12 and 10.
            row.Setup(pair->m_Info, pair->m_CardPieceCount, pair->m_Info->CPMake);
        });
}

// One request at a time: taps while it is on its way send nothing.
void UICardPieceManagementSummonList::CardSummon(int card_idn) {
    // A card already owned is refused, and so is a request for any card while another waits for
    // its reply.
    if (PlayerCardData::Instance().IsExistCard(card_idn) || !mEnableCardSummonPacket) return;
    // Lowered before the request goes out. If a reply were handled within Ask, lowering it
    // afterwards would undo the handler's raise and block later summons.
    mEnableCardSummonPacket = false;
    C2G_CardMake request;
    request.make_type = eP_CardMakeType::Piece;
    request.card_idn = card_idn;
    Network::Instance().Ask(request, Bind(this, &UICardPieceManagementSummonList::G2C_CardMakeAckHandler));
}

void UICardPieceManagementSummonList::G2C_CardMakeAckHandler(const G2C_CardMakeAck& reply) {
    // Raised before the checks, so a reply that brings no card also lets the next request through.
    mEnableCardSummonPacket = true;
    if (reply.make_type != eP_CardMakeType::Piece || !reply.card_data) return;
    // The last argument comes back to OnPOPUP_CardMakeClosed as its params, with the card id at
    // index 0 and the make type at index 1.
    POPUP_CardMake::OpenPopup(reply.card_data->card_idn, POPUP_CardMake::eMakeType::PieceToCard, 0,
                              Bind(this, &UICardPieceManagementSummonList::OnPOPUP_CardMakeClosed),
                              {reply.card_data->card_idn, static_cast<int>(reply.make_type)});
}

void UICardPieceManagementSummonList::OnPOPUP_CardMakeClosed(int, const ValueList& params) {
    // The page is refreshed here and not at the reply, so the lists change once the popup has
    // closed. A missing make type is read as -1.
    if (params.AtOr(1).GetOr<int>(-1) == static_cast<int>(eP_CardMakeType::Piece)) mPAGE_CardPieceManagement->Refresh();
    Tutorial::Current().CustomEvent("UICardPieceManagementSummonlist_CardMakeClosed", Ref(this));
}

}  // namespace zqd
