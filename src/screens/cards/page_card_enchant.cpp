/*
 * Drives the card enchant page: material slots on the left, a sorted list of held pieces on the
 * right. Clicks, drops and resets change the slot entries and end in Refresh, which redraws the
 * slots first and then the list, because the list shows what is held minus what lies in the slots.
 * The enchant button leads through the gold check and its callback to the server request, and the
 * reply starts a routine that drains the slots and opens the result popup. Entry i of the slot
 * data belongs to slot i from PostInit on, so entries are emptied or swapped in place and not
 * removed. Sort order and pick step outlive the page in a static memory struct.
 */
#include "screens/cards/page_card_enchant.h"

#include <algorithm>
#include <cmath>

#include "base/checked.h"
#include "battle/game_calculator.h"
#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_panel.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "qjlib/qjx_text.h"
#include "qjlib/qjx_util.h"
#include "screens/cards/held_pieces.h"
#include "screens/cards/popup_card_make.h"
#include "screens/cards/ui_card_enchant_card_piece_pick_radio_button.h"
#include "screens/cards/ui_card_enchant_info.h"
#include "screens/cards/ui_card_enchant_list_content.h"
#include "screens/cards/ui_card_enchant_material_slot.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "tables/card_info.h"
#include "tables/card_pair_data_info.h"
#include "tables/card_piece_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/services/game_menu.h"
#include "ui/services/tutorial.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_card_middle.h"
#include "ui/widgets/ui_card_piece.h"
#include "ui/widgets/ui_change_cover.h"
#include "ui/widgets/ui_combo_box.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

// OnChangeOrderByCombo is absent from the handlers because PostInit binds it to the combo box in
// code.
ZQD_DESCRIBE(PAGE_CardEnchant) {
    ZQD_FIELDS(m_MaterialGrid, m_DragDropEquipArea, m_TargetCardRoot, m_CardEnchantInfo, m_EffectPanel,
               m_CardPiecePickGrid, m_CardPieceScollview, m_ItemTemplate, m_ComboBox, m_UseItemListOrderByIcon,
               m_UIChangeCover);
    ZQD_HANDLERS(OnCardEnchantClicked, OnInitExtractionClicked, OnTooltipBtnClick, OnCardPieceListOrderClicked);
}

namespace {

using OrderBy = PAGE_CardEnchant::eCardEnchantOrderBy;

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

// Either half being zero makes an entry empty, so a slot that still names a card but has no pieces
// left can be filled again by PushSlot.
bool IsEmptyEntry(const CS_CardPieceShortData& entry) {
    return entry.card_idn == 0 || entry.piece_count == 0;
}

// Callers test the result for null, which is also how the sums over the slots pass over entries
// without a card row.
Shared<CardInfo> RowOf(int card_idn) {
    return CardInfoManager::Instance().GetInfoByIntKey(card_idn);
}

// A three-way comparison of two keys, the larger first when descending.
int Compare(int a, int b, bool descending) {
    // The result is negative when a goes first. Compare(3, 5, true) tests 3 > 5, which is false
    // and differs from descending, so it gives 1 and 5 is placed ahead of 3.
    if (a == b) return 0;
    return (a > b) == descending ? -1 : 1;
}

// The order of the enchant bonus: the target's own pieces, then those of its race, then the others.
int BonusRank(const CardInfo& piece, const CardInfo& target) {
    if (piece.IDN == target.IDN) return 2;
    if (piece.RaceType == target.RaceType) return 1;
    return 0;
}

}  // namespace

PAGE_CardEnchant::CPageCardEnchantMemory& PAGE_CardEnchant::PageCardEnchantMemory() {
    // Built on the first call and shared by later openings of the page. UnInit writes the sort
    // order and direction here, OnRadioButtonClicked the step.
    static CPageCardEnchantMemory memory;
    return memory;
}

bool PAGE_CardEnchant::CanEnchant(int card_idn) {
    const Shared<CardInfo> info = RowOf(card_idn);
    const Shared<CS_CardData> owned = PlayerCardData::Instance().GetCard(card_idn);
    // Either lookup may yield null, for an id without a row or a card the player does not own, and
    // both results are dereferenced below.
    if (!info || !owned) return false;
    if (info->HasCardFilter(eCARD_FILTER_FLAG::CannotCardEnchant)) return false;
    if (owned->enchant >= PlayerCardData::Instance().CardMaxEnchant()) return false;
    return !PlayerGuildData::Instance().IsUsingGuildSupport(card_idn);
}

// Points for one piece, the base value times one factor. With a CPValue of 100 and a race factor
// of 1.5, a piece of another card of the target's race is worth 150.
int PAGE_CardEnchant::EnchantValue(const CardInfo& piece, const CardInfo& target) {
    const CS_CardConfig& config = *PlayerCardData::Instance().CardConfig();
    float factor = config.card_enchant_mul_normal;
    // The same card is tested first, because it also shares the target's race and would otherwise
    // get the race factor.
    if (piece.IDN == target.IDN) {
        factor = config.card_enchant_mul_equal;
    } else if (piece.RaceType == target.RaceType) {
        factor = config.card_enchant_mul_racetype;
    }
    return ToInt(static_cast<float>(piece.CPValue) * factor);
}

// Arriving

// Only a card that the detail popup would let through opens the page.
ValueList PAGE_CardEnchant::ConvertShortcutParams(const std::string& text) {
    // Text that is no number becomes 0 and is turned away with the ids below 1, giving an empty
    // parameter list.
    const int card_idn = QJX_Text::SafeParse<int>(text, 0);
    if (card_idn < 1) return {};
    const Shared<CardInfo> info = RowOf(card_idn);
    if (!info || !CanEnchant(card_idn)) return {};
    return {info};
}

// Asks only for a row and ownership. The filter, level and guild rules of CanEnchant are applied
// to shortcuts in ConvertShortcutParams.
bool PAGE_CardEnchant::CheckValidParam(const ValueList& params) {
    const Shared<CardInfo> info = QJX_Util::SafeCast<Shared<CardInfo>>(params, 0);
    return info && PlayerCardData::Instance().GetCard(info->IDN);
}

Routine PAGE_CardEnchant::PostInit() {
    // Set before the widgets are initialised, since they receive this page and can ask it for
    // TargetCardInfo.
    mTargetCardInfo = QJX_Util::SafeCast<Shared<CardInfo>>(mParams, 0);
    m_UIChangeCover->Init();
    const Ref<PAGE_CardEnchant> self(this);
    CPageCardEnchantMemory& memory = PageCardEnchantMemory();

    // The left half: slots, target, drain effect and step buttons.
    m_DragDropEquipArea->Init(self);
    // Both lists start empty and grow together in the loop below, so that the same index names a
    // slot and its entry.
    mEnchantCardPieceDataList.Clear();
    m_MaterialSlotList.Clear();
    int slot_index = 0;
    for (const Ref<SceneObject>& child : m_MaterialGrid->Children()) {
        const Ref<UICardEnchantMaterialSlot> slot = child->GetComponent<UICardEnchantMaterialSlot>();
        if (!slot) continue;
        m_MaterialSlotList.Add(slot);
        slot->Init(self, slot_index++);
        // One empty record per slot. Later code writes into these records and relies on there
        // being exactly as many as there are slots.
        mEnchantCardPieceDataList.Add(MakeShared<CS_CardPieceShortData>());
    }
    mUITargetCard = PrefabManager::Instance().TakeUI<UI_CardMiddle>(m_TargetCardRoot);
    mUITargetCard->AddWidgetsDepth(20, 50);
    mUITargetCard->ClickEnable(false, {});
    mUITargetCard->Object().SetLocalScale({0.9f, 0.9f, 1});
    FxParticleCamera::Instance().LoadEffectImmediate(EFFECT_ENCHANT_MATERIAL_EXTRACT,
                                                     m_EffectPanel->StartingRenderQueue());
    mCardPieceLastPickRadioList.Clear();
    int pick_index = 0;
    for (const Ref<SceneObject>& child : m_CardPiecePickGrid->Children()) {
        const auto button = child->GetComponent<UICardEnchantCardPiecePickRadioButton>();
        // CARD_PIECE_PICK has three steps, so further buttons in the grid are passed over to keep
        // the index inside the array.
        if (!button || pick_index >= 3) continue;
        button->Init(self, CARD_PIECE_PICK[pick_index++]);
        mCardPieceLastPickRadioList.Add(button);
    }
    // The first button is the fallback. A remembered step of 10 selects the second button, while
    // the initial 0 matches none and leaves the first, with step 1, chosen.
    Ref<UICardEnchantCardPiecePickRadioButton> chosen =
        mCardPieceLastPickRadioList.IsEmpty() ? nullptr : mCardPieceLastPickRadioList.First();
    for (const auto& button : mCardPieceLastPickRadioList) {
        if (button->CardPieceCount == memory.LastCardPiecePick) chosen = button;
    }
    if (chosen) {
        // Switched on directly and not through OnRadioButtonClicked, so a fallback choice is not
        // written to the memory as if the player had made it.
        chosen->SetupOn(true);
        mCurrentCardPiecePickRadioButton = chosen;
    }

    // The right half: the piece list and its order.
    mIsDescending = memory.IsDescending;
    m_CardPieceTemplate = PrefabManager::Instance().TakeUI<UI_CardPiece>(m_ItemTemplate->m_CardPieceParent);
    m_CardPieceTemplate->ClickEnable(false, {});
    mCurrentCardListOrderBy = memory.CardPieceListOrderby;
    // The keys of mOrderByList equal the values of eCardEnchantOrderBy. OnChangeOrderByCombo casts
    // a key straight to the enum, so the two must change together.
    const UIComboBox::Entries entries = UIComboBox::Entries::Listed(mOrderByList);
    m_ComboBox->SetSounds(eSoundPreload::UI_Button_A);
    m_ComboBox->Init(static_cast<int>(mCurrentCardListOrderBy), entries,
                     Bind(this, &PAGE_CardEnchant::OnChangeOrderByCombo));
    // The panel needs its callbacks before the Refresh below, which hands it the number of list
    // entries.
    m_CardPieceScollview->Init(1, Bind(this, &PAGE_CardEnchant::OnItemInit),
                               Bind(this, &PAGE_CardEnchant::OnItemRemove),
                               Bind(this, &PAGE_CardEnchant::OnScrollChangeCallback));
    UpdateOrderIcon();
    Refresh();
    co_await NextFrame();
}

void PAGE_CardEnchant::Begin() {
    PageBase::Begin();
    Tutorial::Current().CheckAllDialogue();
}

void PAGE_CardEnchant::Refresh() {
    PageBase::Refresh();
    // The left half goes first because it settles the slot counts that the rows on the right
    // subtract from the held pieces.
    LeftRefresh();
    RightRefresh(true);
}

void PAGE_CardEnchant::OnReActive(const std::string&, bool) {
    // Updates the cost alone, leaving the slots and the list as they were.
    m_CardEnchantInfo->CostUpdate();
}

void PAGE_CardEnchant::HidePage(const Shared<WaitEventDelegate>& wait) {
    PageBase::HidePage(wait);
}

void PAGE_CardEnchant::UnInit() {
    m_UIChangeCover->UnInit();
    for (const Ref<UICardEnchantMaterialSlot>& slot : m_MaterialSlotList) {
        if (slot) slot->UnInit();
    }
    mUITargetCard.Reset();
    // Counterpart of LoadEffectImmediate in PostInit.
    FxParticleCamera::Instance().DestroyEffect(EFFECT_ENCHANT_MATERIAL_EXTRACT);
    m_CardPieceTemplate.Reset();
    m_CardPieceScollview->ItemDestroy();
    m_ComboBox->UnInit();
    CPageCardEnchantMemory& memory = PageCardEnchantMemory();
    // The members hold the current order while the page is open, and it is kept for the next
    // opening here.
    memory.CardPieceListOrderby = mCurrentCardListOrderBy;
    memory.IsDescending = mIsDescending;
    PageBase::UnInit();
}

// Looked up anew at each call instead of being cached, so callers see the card as PlayerCardData
// holds it now, such as after an enchant reply.
Shared<CS_CardData> PAGE_CardEnchant::OwnedTarget() const {
    return mTargetCardInfo ? PlayerCardData::Instance().GetCard(mTargetCardInfo->IDN) : nullptr;
}

int PAGE_CardEnchant::CurrentPickStep() const {
    // Without any pick button in the layout the step is 1.
    return mCurrentCardPiecePickRadioButton ? mCurrentCardPiecePickRadioButton->CardPieceCount : CARD_PIECE_PICK[0];
}

// The first match is enough, since PushSlot takes a piece out of its old slot before placing it
// and so keeps a card in one slot at most.
int PAGE_CardEnchant::CountInSlots(int card_piece_idn) const {
    for (const Shared<CS_CardPieceShortData>& entry : mEnchantCardPieceDataList) {
        if (entry->card_idn == card_piece_idn) return entry->piece_count;
    }
    return 0;
}

int PAGE_CardEnchant::EnchantPrice() const {
    // Summed in 64 bits and clamped to int at the end, so large counts cannot wrap. Ten pieces at
    // 500 and five at 300 cost 6500.
    int64_t price = 0;
    for (const Shared<CS_CardPieceShortData>& entry : mEnchantCardPieceDataList) {
        if (const Shared<CardInfo> row = RowOf(entry->card_idn))
            price += int64_t{entry->piece_count} * row->UpgradeCost;
    }
    return Saturate<int>(price);
}

// The left half

// The one place that holds the slots to the pieces held.
void PAGE_CardEnchant::LeftRefresh() {
    // Must come before UpdatePreview, which adds up the entries that this call has matched to the
    // pieces held.
    ShowHeldPieces(m_MaterialSlotList, mEnchantCardPieceDataList);
    const Shared<CS_CardData> target = OwnedTarget();
    if (target && mUITargetCard) mUITargetCard->Setup(Shared<CS_CardBaseData>(target), mTargetCardInfo, false);
    UpdatePreview();
}

// Works out the card as it would be after spending the slots and passes it to the info panel
// beside the present card. An owned 500 points plus ten pieces worth 30 each gives 800, and the
// enchant level is looked up for 800 points at the card's grade.
void PAGE_CardEnchant::UpdatePreview() {
    const Shared<CS_CardData> target = OwnedTarget();
    if (!target || !mTargetCardInfo) {
        m_CardEnchantInfo->SetUp(nullptr, nullptr, 0);
        return;
    }
    int64_t total = target->enchant_exp;
    for (const Shared<CS_CardPieceShortData>& entry : mEnchantCardPieceDataList) {
        if (const Shared<CardInfo> row = RowOf(entry->card_idn))
            total += int64_t{entry->piece_count} * EnchantValue(*row, *mTargetCardInfo);
    }
    const int points = Saturate<int>(total);
    const Shared<CardPiecePerGrade> reached =
        CardPieceInfoManager::Instance().FindPossibleEnchantInfo(points, mTargetCardInfo->Grade);
    // A separate record, so the owned card is not altered by the preview.
    const auto preview = MakeShared<CS_CardData>();
    preview->card_idn = target->card_idn;
    preview->level = target->level;
    preview->enchant_exp = points;
    // When no step is reached the lookup is null and the preview stays at enchant 0.
    preview->enchant = Narrow<decltype(preview->enchant)>(reached ? reached->Enchant : 0);
    // Run after level and enchant are filled in, as the abilities are calculated from this record.
    GameCalculator::Instance().CalcCardAbility(*preview, *mTargetCardInfo);
    m_CardEnchantInfo->SetUp(target, preview, EnchantPrice());
}

// Passes a new total, not a difference. With 25 pieces in a slot and a step of 10, adding asks for
// 35 and removing for 15; from 5, removing asks for -5, which empties the slot.
void PAGE_CardEnchant::OnCardPieceClicked(int card_piece_idn, bool add) {
    const int step = CurrentPickStep();
    PushSlot(card_piece_idn, CountInSlots(card_piece_idn) + (add ? step : -step), -1);
}

// Sets a piece's total in the slots by lifting it out of its present slot and placing it again. A
// slot_index of -1 means the first empty slot, so a piece from slot 2 moves to slot 0 if that one
// is free.
void PAGE_CardEnchant::PushSlot(int card_piece_idn, int count, int slot_index) {
    int old = 0;
    for (const Shared<CS_CardPieceShortData>& entry : mEnchantCardPieceDataList) {
        if (entry->card_idn != card_piece_idn) continue;
        old = entry->piece_count;
        entry->card_idn = 0;
        entry->piece_count = 0;
        break;
    }
    // The old slot is already cleared here, so a count below 1 is a plain removal and only needs
    // redrawing. An index past the last slot ends the same way.
    if (count < 1 || slot_index >= mEnchantCardPieceDataList.Count()) {
        Refresh();
        return;
    }
    int empty = -1;
    for (int i = 0; i < mEnchantCardPieceDataList.Count(); ++i) {
        if (IsEmptyEntry(*mEnchantCardPieceDataList[i])) {
            empty = i;
            break;
        }
    }
    // Reached only when the piece was in no slot, because lifting it out would have left one
    // empty. Nothing has been changed, so no refresh is needed.
    if (slot_index == -1 && empty == -1) {
        AlarmManager::Instance().Show("PAGE_CardEnchant_ErrNotEmptySlot");
        return;
    }
    const Shared<CS_CardData> target = OwnedTarget();
    if (!target || !mTargetCardInfo) return;
    const Shared<CardPiecePerGrade> top = CardPieceInfoManager::Instance().GetPieceGradeInfo(
        PlayerCardData::Instance().CardMaxEnchant(), mTargetCardInfo->Grade);
    if (!top) return;
    // The points at which a card of this grade has the highest enchant, on the same scale as
    // enchant_exp.
    const int cap = top->CardPiece;
    int64_t exp = target->enchant_exp;
    for (const Shared<CS_CardPieceShortData>& entry : mEnchantCardPieceDataList) {
        if (entry->card_idn == card_piece_idn) continue;
        if (const Shared<CardInfo> row = RowOf(entry->card_idn))
            exp += int64_t{entry->piece_count} * EnchantValue(*row, *mTargetCardInfo);
    }
    CS_CardPieceShortData& into = *mEnchantCardPieceDataList[slot_index == -1 ? empty : slot_index];
    into.card_idn = card_piece_idn;
    if (into.piece_count < count) {
        const Shared<CardInfo> piece = RowOf(card_piece_idn);
        const int value = piece ? EnchantValue(*piece, *mTargetCardInfo) : 0;
        // A worthless piece brings the card no nearer to its cap, so it is never cut.
        if (value > 0 && exp + int64_t{count} * value > cap) {
            // Rounded up so that the last piece reaches the cap. With cap 1000, 900 points so far
            // and a value of 30, a request for 10 pieces is cut to ceil(100 / 30) = 4, which makes
            // 1020. The max guards against a total already above the cap.
            const float needed = static_cast<float>(cap - exp) / static_cast<float>(value);
            into.piece_count = std::max(0, ToInt(std::ceil(needed)));
            // The cut gave back the count the slot had before, so the click had no visible effect
            // and the player is told why.
            if (into.piece_count == old) AlarmManager::Instance().Show("PAGE_CardEnchant_IsMaxEnchant");
        } else {
            into.piece_count = count;
        }
    } else {
        into.piece_count = count;
    }
    Refresh();
}

// Swaps the contents of two slots. An empty target simply takes the piece and a filled one trades
// places, so the totals, the price and the one-slot-per-card rule stay as they were.
void PAGE_CardEnchant::ShiftCardPieceSlot(int card_piece_idn, int target_slot_index) {
    if (target_slot_index >= mEnchantCardPieceDataList.Count() || target_slot_index < 0) return;
    Shared<CS_CardPieceShortData> holder;
    for (const Shared<CS_CardPieceShortData>& entry : mEnchantCardPieceDataList) {
        if (entry->card_idn == card_piece_idn) holder = entry;
    }
    if (!holder) return;
    CS_CardPieceShortData& other = *mEnchantCardPieceDataList[target_slot_index];
    // The values are swapped and not the records, so each record stays at the index of its slot.
    std::swap(holder->card_idn, other.card_idn);
    std::swap(holder->piece_count, other.piece_count);
    Refresh();
}

void PAGE_CardEnchant::OnInitExtractionClicked() {
    Sound(eSoundPreload::UI_Button_B);
    // Emptied in place, since removing entries would break the match between entries and slots.
    for (const Shared<CS_CardPieceShortData>& entry : mEnchantCardPieceDataList) {
        entry->card_idn = 0;
        entry->piece_count = 0;
    }
    Refresh();
}

void PAGE_CardEnchant::OnRadioButtonClicked(Ref<UICardEnchantCardPiecePickRadioButton> button) {
    if (!button) return;
    // The old button goes off before the new one goes on, so pressing the chosen button again
    // leaves it on.
    if (mCurrentCardPiecePickRadioButton) mCurrentCardPiecePickRadioButton->SetupOn(false);
    button->SetupOn(true);
    mCurrentCardPiecePickRadioButton = button;
    PageCardEnchantMemory().LastCardPiecePick = button->CardPieceCount;
}

// The right half

void PAGE_CardEnchant::RightRefresh(bool rebuild) {
    // A rebuild reads the held pieces again. A change of order needs only the sort and passes
    // false.
    if (rebuild) {
        mCardPiecePairList.Clear();
        for (const Shared<CardPiecePairDataInfo>& entry : PlayerCardData::Instance().CreateCardPiecePairData()) {
            if (!entry->m_Info->HasCardFilter(eCARD_FILTER_FLAG::CannotUseEnchant)) mCardPiecePairList.Add(entry);
        }
    }
    SortCardPieceList();
    m_CardPieceScollview->Refresh(mCardPiecePairList.Count());
}

void PAGE_CardEnchant::SortCardPieceList() {
    // Copied to locals so that the comparison captures plain values and not the page.
    const bool down = mIsDescending;
    const OrderBy order = mCurrentCardListOrderBy;
    const Shared<CardInfo> target = mTargetCardInfo;
    std::stable_sort(
        mCardPiecePairList.begin(), mCardPiecePairList.end(),
        [down, order, target](const Shared<CardPiecePairDataInfo>& a, const Shared<CardPiecePairDataInfo>& b) {
            const CardInfo& x = *a->m_Info;
            const CardInfo& y = *b->m_Info;
            int result = 0;
            switch (order) {
                case OrderBy::Grade: result = Compare(x.Grade, y.Grade, down); break;
                case OrderBy::RaceType:
                    result = Compare(static_cast<int>(x.RaceType), static_cast<int>(y.RaceType), down);
                    if (result == 0) result = Compare(x.Grade, y.Grade, down);
                    break;
                case OrderBy::CardType:
                    result = Compare(a->m_CardTypeIDN, b->m_CardTypeIDN, down);
                    if (result == 0) result = Compare(x.Grade, y.Grade, down);
                    break;
                case OrderBy::EnchantBonus:
                    // Descending puts the target's own pieces first, then its race, then the rest;
                    // ascending reverses this. Without a target the order falls back to CPValue
                    // and then grade.
                    if (target) result = Compare(BonusRank(x, *target), BonusRank(y, *target), down);
                    if (result == 0) result = Compare(x.CPValue, y.CPValue, down);
                    if (result == 0) result = Compare(x.Grade, y.Grade, down);
                    break;
            }
            // The last tie is broken by the larger IDN in both directions, which gives different
            // cards a fixed order.
            if (result == 0) result = Compare(x.IDN, y.IDN, true);
            return result < 0;
        });
}

void PAGE_CardEnchant::OnChangeOrderByCombo(int key, bool) {
    mCurrentCardListOrderBy = static_cast<OrderBy>(key);
    // Back to the top before the new order is shown, as the old position would point at unrelated
    // pieces.
    m_CardPieceScollview->ForceHeadIndexMove(0);
    RightRefresh(false);
}

void PAGE_CardEnchant::OnCardPieceListOrderClicked() {
    Sound(eSoundPreload::UI_Button_A);
    mIsDescending = !mIsDescending;
    UpdateOrderIcon();
    m_CardPieceScollview->ForceHeadIndexMove(0);
    RightRefresh(false);
}

void PAGE_CardEnchant::UpdateOrderIcon() {
    // Sprite 0 stands for descending and 1 for ascending.
    m_UseItemListOrderByIcon->SetActiveIndex(mIsDescending ? 0 : 1);
}

void PAGE_CardEnchant::OnItemInit(const List<Shared<DP2ListItemBase>>& items) {
    EachRow<UICardEnchantListContent>(items, [this](UICardEnchantListContent& row) { row.Init(this); });
}

void PAGE_CardEnchant::OnItemRemove(const List<Shared<DP2ListItemBase>>& items) {
    EachRow<UICardEnchantListContent>(items, [](UICardEnchantListContent& row) { row.UnInit(); });
}

void PAGE_CardEnchant::OnScrollChangeCallback(const List<Shared<DP2ListItemBase>>& items) {
    const PlayerCardData& cards = PlayerCardData::Instance();
    FillFoundRows<UICardEnchantListContent>(
        items, mCardPiecePairList, [&](UICardEnchantListContent& row, const Shared<CardPiecePairDataInfo>& entry) {
            const int card_idn = entry->m_Info->IDN;
            // Shows what can still be added: 40 held with 10 in a slot reads 30. Any change to the
            // slots therefore has to refresh this list too.
            row.Setup(card_idn, cards.GetCardPieceCount(card_idn) - CountInSlots(card_idn));
        });
}

// Index refers to the list as currently filtered and sorted. The result is null outside the list
// or when the panel returns no item for it.
Ref<SceneObject> PAGE_CardEnchant::GetCardPieceItem(int index) {
    if (index < 0 || index >= mCardPiecePairList.Count()) return nullptr;
    const Shared<DP2ListItemBase> item = m_CardPieceScollview->GetItem(index);
    return item ? item->Target : nullptr;
}

// Enchanting

void PAGE_CardEnchant::OnCardEnchantClicked() {
    Sound(eSoundPreload::UI_Button_B);
    RunCardEnchant();
}

// The enchant button has played its sound.
void PAGE_CardEnchant::RunCardEnchant() {
    SoundManager::Instance().PlayOneShotUnlessTapSounded(eSoundPreload::UI_Button_A);
    const bool nothing = std::all_of(mEnchantCardPieceDataList.begin(), mEnchantCardPieceDataList.end(),
                                     [](const Shared<CS_CardPieceShortData>& entry) { return entry->card_idn == 0; });
    if (nothing) {
        Tutorial::Current().CustomEvent("PAGE_CardEnchant_EnchantCancel", Ref(this));
        return;
    }
    // An enchant held for the sign-in after a lost connection has not yet taken its pieces off the slots: another one
    // from them would spend the same pieces again, which the server refuses.
    if (NetworkHandler::Instance().IsAwaited_G2C<G2C_CardEnchantAdvanceAck>()) return;
    // A false result is passed on as a No answer, so it takes the same way out through
    // OnCheckCallback and raises the cancel event.
    if (!PlayerData::Instance().CheckEnoughPoint(ePOINT_TYPE::Gold, EnchantPrice(),
                                                 Bind(this, &PAGE_CardEnchant::OnCheckCallback),
                                                 ePointMixDisableContents::CardEnchant)) {
        OnCheckCallback(kNo);
    }
}

// The sent pieces are copied, so that the drain can take them off the slots after the reply.
void PAGE_CardEnchant::OnCheckCallback(int button) {
    const Shared<CS_CardData> target = OwnedTarget();
    if (button != kYes || !target) {
        Tutorial::Current().CustomEvent("PAGE_CardEnchant_EnchantCancel", Ref(this));
        return;
    }
    mEnchantCardPieceSendData.Clear();
    for (const Shared<CS_CardPieceShortData>& entry : mEnchantCardPieceDataList)
        mEnchantCardPieceSendData.Add(MakeShared<CS_CardPieceShortData>(*entry));
    // Remembered before the request goes out, so that PlayEnchantAnimation can tell from the owned
    // card whether a level was gained.
    prevEnchant = target->enchant;
    C2G_CardEnchantAdvance request;
    request.card_idn = mTargetCardInfo->IDN;
    // The request gets its own copies, separate from the ones kept for the drain.
    for (const Shared<CS_CardPieceShortData>& entry : mEnchantCardPieceSendData)
        request.card_piece_list.Add(MakeShared<CS_CardPieceShortData>(*entry));
    Network::Instance().Ask(request, Bind(this, &PAGE_CardEnchant::G2C_CardEnchantAdvanceAckHandler));
}

// The reply's fields are not read; the new enchant level is taken from the owned card later on.
void PAGE_CardEnchant::G2C_CardEnchantAdvanceAckHandler(const G2C_CardEnchantAdvanceAck&) {
    StartRoutine(PlayEnchantAnimation());
}

// Ends with the page, which also ends its lock.
Routine PAGE_CardEnchant::PlayEnchantAnimation() {
    // Input stays locked through the waits, so the player cannot move pieces while their counts
    // are being taken down.
    GameMain::LockInput(false, false);
    FxParticleCamera& fx = FxParticleCamera::Instance();
    for (int i = 0; i < mEnchantCardPieceDataList.Count() && i < m_MaterialSlotList.Count(); ++i) {
        // This reference and the one to the slot are held across the wait below, so neither list
        // may be rebuilt while the routine runs.
        CS_CardPieceShortData& entry = *mEnchantCardPieceDataList[i];
        const Ref<UICardEnchantMaterialSlot>& slot = m_MaterialSlotList[i];
        if (entry.card_idn == 0) {
            slot->SetEmpty();
            continue;
        }
        // The emitters are numbered from 1, so slot 0 plays Act_1.
        fx.PlayEffectEmitterClone(EFFECT_ENCHANT_MATERIAL_EXTRACT, Format("Act_{0}", i + 1), 1, false, m_TargetCardRoot,
                                  false);
        co_await WaitSeconds(0.2f);
        for (const Shared<CS_CardPieceShortData>& sent : mEnchantCardPieceSendData) {
            // Matched by card and not by slot index, so a piece moved to another slot since the
            // request still loses the right amount. With 30 in the slot and 20 sent, 10 remain.
            if (sent->card_idn != entry.card_idn) continue;
            entry.piece_count -= sent->piece_count;
            break;
        }
        slot->Setup(entry.card_idn, entry.piece_count);
    }
    co_await WaitSeconds(0.7f);
    // Read after the drain, for the level the card has now.
    const Shared<CS_CardData> target = OwnedTarget();
    // Points may be added without a new level, and then the popup is left out.
    if (target && target->enchant > prevEnchant) {
        POPUP_CardMake::OpenPopup(mTargetCardInfo->IDN, POPUP_CardMake::eMakeType::Enchant, 0, prevEnchant,
                                  Bind(this, &PAGE_CardEnchant::OnPOPUP_CardMakeClosed), {});
    }
    Refresh();
    // Comes after Refresh, so the slots, preview and list show the new counts before the player
    // can act again.
    GameMain::UnlockInput();
}

void PAGE_CardEnchant::OnPOPUP_CardMakeClosed() {
    Tutorial::Current().CustomEvent("PAGE_CardEnchant_EnchantAniFinish", Ref(this));
    const Shared<CS_CardData> target = OwnedTarget();
    // At the highest enchant CanEnchant would refuse the card, so the page goes back. The tutorial
    // event above is sent first, while the page it receives is still open.
    if (target && target->enchant == PlayerCardData::Instance().CardMaxEnchant()) GameMenu::Current().OnClickBackPage();
}

void PAGE_CardEnchant::OnTooltipBtnClick() {
    Sound(eSoundPreload::UI_ToolTip);
    const CS_CardConfig& config = *PlayerCardData::Instance().CardConfig();
    const auto tooltip = TooltipProperty::POP<TooltipDynamicTextProperty>();
    tooltip->SetCharacterSpacing(0, 17);
    tooltip->SetFontSizes({28});
    // The text receives the highest enchant and then the normal, race and same-card factors. The
    // localized string depends on this order.
    tooltip->Setup(nullptr,
                   {GlobalData::GetLocalizeText("PAGE_CardEnchant_Tooltip", PlayerCardData::Instance().CardMaxEnchant(),
                                                config.card_enchant_mul_normal, config.card_enchant_mul_racetype,
                                                config.card_enchant_mul_equal)});
    TooltipManager::Instance().Open(tooltip);
}

}  // namespace zqd
