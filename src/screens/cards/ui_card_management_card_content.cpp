/*
 * Fills one entry of the card list, picks its mark and covers, and carries a drag from the lift to
 * the drop. Init finds the middle card, so it has to run before Setup, which can run again for
 * another card and therefore rewrites the entry, the mark and the covers. The covers are built
 * late, and m_Block doubles as the sign that they are there. During a drag the static
 * mDragAndDropCardContent links the moving copy to the entry it came from: StartDragging sets it,
 * OnDragDropRelease reads and clears it.
 */
#include "screens/cards/ui_card_management_card_content.h"

#include "engine/scene/describe.h"
#include "engine/scene/held_parts.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "net/packets/config_enums.h"
#include "net/packets/guild_battle.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "player/player_soul_tower_data.h"
#include "screens/cards/ui_card_management_card_in_deck.h"
#include "screens/cards/ui_card_management_card_list.h"
#include "screens/cards/ui_card_management_card_package_disassemble.h"
#include "screens/cards/ui_card_management_drag_drop_equip_area.h"
#include "system/localize_text.h"
#include "system/save/save_data.h"
#include "tables/card_info.h"
#include "tables/card_pair_data_info.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_card_deck_base.h"
#include "ui/widgets/ui_card_middle.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

namespace {

constexpr float kHoldToDrag = 0.2f;
constexpr float kLiftScale = 1.2f;
constexpr float kLiftSeconds = 0.1f;

// Gives a copy of the chosen cards. A selection that was never stored counts as empty, so callers
// can use Contains without a null check.
List<int> TowerSelection() {
    const SharedList<int>& chosen = PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_CARDIDNS;
    return chosen ? *chosen : List<int>();
}

List<int> EventDungeonSelection() {
    const Shared<SaveUserData::DeckData> deck = SaveData::Instance().GetEventDungeonSelected();
    return deck ? deck->card_idns : List<int>();
}

}  // namespace

ZQD_DESCRIBE(UICardManagementCardContent) {
    ZQD_FIELDS(m_CardMark, m_CardMarkText, m_CardParent);
    // The covers may be absent when the entry is loaded, since TakeCovers looks them up later; the
    // fields above are used without a null check.
    ZQD_OPTIONAL_FIELDS(m_Covers, m_Block, m_Restraint, m_CheckBox, m_Check);
    ZQD_HANDLERS(OnClick);
}

// A holder whose content waits for its first show (`content="@..."`) takes it when a cover is first wanted: the covers
// are found in it by name, as a template's content cannot reach this component. Until then every cover is hidden.
bool UICardManagementCardContent::TakeCovers(bool make) {
    // m_Block is assigned last below, so once it is set the other three have been looked up as
    // well and the search is not repeated.
    if (m_Block) return true;
    const SceneObject* holder = BuiltHolder(m_Covers, make);
    if (!holder) return false;
    m_Restraint = NamedPart<UISprite>(*holder, "m_Restraint");
    m_CheckBox = NamedPart<UISprite>(*holder, "m_CheckBox");
    m_Check = NamedPart<UISprite>(*holder, "m_Check");
    m_Block = NamedPart<UISprite>(*holder, "m_Block");
    return m_Block != nullptr;
}

void UICardManagementCardContent::Init(Ref<CardManagementPageLink> page, Ref<UICardManagementCardList> list) {
    mPage_CardManagement = std::move(page);
    mCardManagementList = std::move(list);
    // A repeated Init keeps the card found the first time. The card is expected as the first child
    // of m_CardParent, where the list puts it in the template.
    if (!mCard && !m_CardParent->Children().IsEmpty())
        mCard = m_CardParent->Children().First()->GetComponent<UI_CardMiddle>();
    DragCopyAfterHold(kHoldToDrag, true);
    // Passing false builds nothing: an entry without covers stays without them, and one that
    // already has them starts with both hidden.
    if (TakeCovers(false)) {
        m_Block->SetAlpha(0);
        m_Restraint->SetAlpha(0);
    }
}

// The id comes from the table info and not from an owned card, so an entry whose m_Card is null
// still reports one.
int UICardManagementCardContent::CardIDN() const {
    return mCardPairData && mCardPairData->m_Info ? mCardPairData->m_Info->IDN : 0;
}

// Needs an entry that is not null. restrained has an effect only together with restraint_mode, and
// checked only together with show_check_box.
void UICardManagementCardContent::Setup(const Shared<CardPairDataInfo>& entry, uint8_t current_deck, bool block,
                                        bool restraint_mode, bool restrained, bool show_check_box, bool checked) {
    mCardPairData = entry;
    mMark = CardTag::None;
    if (mCard) {
        mCard->Setup(Shared<CS_CardBaseData>(entry->m_Card), entry->m_Info, false);
        mCard->UpdateAttributeIcons();
    }
    // While cards are ticked every entry has its tick box, shown or not.
    const bool ticking = mCardManagementList && mCardManagementList->PackageDisassemble()->IsShow();
    // Covers are built only when one may be needed. If they were built for an earlier card this is
    // true even when nothing is wanted now, so the lines below clear what that card left visible.
    const bool covered = TakeCovers(restraint_mode || block || show_check_box || ticking);
    if (covered) m_Restraint->SetAlpha(restraint_mode && restrained ? 1.0f : 0.0f);
    // The mark does not depend on the covers, so it is chosen and shown before the return for an
    // entry that has none.
    mMark = ChooseMark(current_deck, restraint_mode);
    ShowMark();
    if (!covered) return;
    m_Block->SetAlpha(block ? 1.0f : 0.0f);
    m_CheckBox->SetAlpha(show_check_box ? 1.0f : 0.0f);
    if (show_check_box) m_Check->SetAlpha(checked ? 1.0f : 0.0f);
}

// The first rule that fits wins: lent to the guild, then new, then chosen for the dungeon or
// placed in a deck. A new card that is also in the current deck therefore shows MarkNew.
UICardManagementCardContent::CardTag UICardManagementCardContent::ChooseMark(uint8_t current_deck,
                                                                             bool restraint_mode) const {
    const int card_idn = mCardPairData->m_Card ? mCardPairData->m_Card->card_idn : 0;
    if (PlayerGuildData::Instance().IsUsingGuildSupport(card_idn)) return CardTag::MarkSupporter;
    if (mCardPairData->m_IsNew) return CardTag::MarkNew;
    // With restraints on, the decks are not looked at: the card is marked if it belongs to the
    // selection of the page's mode. Any other mode has an empty selection and gives no mark.
    if (restraint_mode) {
        const eBattleMode mode = mPage_CardManagement ? mPage_CardManagement->BattleMode() : eBattleMode::_None_;
        const List<int> chosen = mode == eBattleMode::EventDungeon ? EventDungeonSelection()
                                 : mode == eBattleMode::SoulTower2 ? TowerSelection()
                                                                   : List<int>();
        return chosen.Contains(card_idn) ? CardTag::MarkCurrentDeckSet : CardTag::None;
    }
    const List<uint8_t> decks = PlayerCardData::Instance().FindInDecks(card_idn);
    if (decks.IsEmpty()) return CardTag::None;
    // A card held by decks 0 and 2 gets MarkCurrentDeckSet while deck 2 is open and
    // MarkOtherDeckSet while deck 1 is.
    return decks.Contains(current_deck) ? CardTag::MarkCurrentDeckSet : CardTag::MarkOtherDeckSet;
}

// The enum is tied to the assets: its name forms the text key and the colour code, and its value
// is the sprite index. MarkNew gives "PAGE_CardManagement_MarkNew" and index 2. None is -1, so it
// has to return before it is used as an index.
void UICardManagementCardContent::ShowMark() {
    if (mMark == CardTag::None) {
        m_CardMark->Sprite()->SetAlpha(0);
        return;
    }
    const std::string name(EnumName(mMark));
    m_CardMark->Sprite()->SetAlpha(1);
    m_CardMarkText->SetText("PAGE_CardManagement_" + name);
    m_CardMarkText->Label()->SetEffectColor(UIColor::GetColorCode(name));
    m_CardMark->SetActiveIndex(static_cast<int>(mMark));
}

void UICardManagementCardContent::OnClick() {
    if (mCardPairData && mCardPairData->m_Card && mCardManagementList)
        mCardManagementList->OnCardClicked(mCardPairData);
}

// Refuses a card that is already placed where the page would put it, as well as lent cards,
// entries without an owned card and any drag while cards are being ticked.
bool UICardManagementCardContent::IsDragEnable() const {
    if (PlayerData::Instance().GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE::GachaGuide) == 0) return false;
    if (!mCardPairData || !mCardPairData->m_Card) return false;
    const int card_idn = mCardPairData->m_Card->card_idn;
    if (PlayerGuildData::Instance().IsUsingGuildSupport(card_idn)) return false;
    if (mCardManagementList && mCardManagementList->PackageDisassemble()->IsShow()) return false;
    const eBattleMode mode = mPage_CardManagement ? mPage_CardManagement->BattleMode() : eBattleMode::_None_;
    if (mode == eBattleMode::SoulTower2) return !TowerSelection().Contains(card_idn);
    if (mode == eBattleMode::EventDungeon) return !EventDungeonSelection().Contains(card_idn);
    // Without a deck view, or without a list for the selected deck, no deck can already hold the
    // card, so the drag is allowed.
    const UICardDeckBase* deck_view = mPage_CardManagement ? mPage_CardManagement->DeckView() : nullptr;
    if (!deck_view) return true;
    const SharedRecords<CS_CardData> deck = PlayerCardData::Instance().GetDeckCardList(deck_view->NowSelectDeck());
    return !deck || !deck->Exists([&](const Shared<CS_CardData>& card) { return card->card_idn == card_idn; });
}

void UICardManagementCardContent::StartDragging() {
    if (!IsDragEnable()) return;
    // Recorded before the base class goes on with the drag, because the drop has to find the card
    // through this entry.
    mDragAndDropCardContent = this;
    UIDragDropItem::StartDragging();
}

void UICardManagementCardContent::OnDragDropStart() {
    m_CardMark->Sprite()->SetAlpha(0);
    // m_Block is null as long as no cover has been wanted for this entry.
    if (m_Block) m_Block->SetAlpha(0);
    TweenScale::Begin(&Object(), kLiftSeconds, Vector3(kLiftScale, kLiftScale, 1));
    UIDragDropItem::OnDragDropStart();
}

// The copy that moves carries no entry: the card comes from the entry that began the drag.
void UICardManagementCardContent::OnDragDropRelease(Ref<SceneObject> surface) {
    // A drop on nothing equips nothing. A deck slot takes the card into its own place, while the
    // area is given only the id.
    if (surface && mDragAndDropCardContent) {
        const int card_idn = mDragAndDropCardContent->CardIDN();
        if (const Ref<UICardManagementCardInDeck> slot = surface->GetComponent<UICardManagementCardInDeck>())
            slot->DragAndDropEquipCard(card_idn);
        if (const Ref<UICardManagementDragDropEquipArea> area =
                surface->GetComponent<UICardManagementDragDropEquipArea>())
            area->EquipCard(card_idn);
    }
    // Cleared after a failed drop too, so that a later release cannot pick up the card of an
    // earlier drag.
    mDragAndDropCardContent = nullptr;
    UIDragDropItem::OnDragDropRelease(surface);
}

}  // namespace zqd
