/*
 * Drives the race tabs and the card cells of the card book. A tab is given its race's cards in
 * Init and, once chosen, counts how many of them the player's records mark as made. A cell looks
 * its card up in the player's data each time Setup runs and derives cover, piece gauge and enchant
 * from what it finds. Both pass their clicks on to the page and change nothing of their own there.
 */
#include "screens/cards/ui_page_card_book_widgets.h"

#include <algorithm>

#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "net/packets/reward.h"
#include "player/player_card_data.h"
#include "screens/cards/page_card_book.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_card_middle.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_DESCRIBE(UIPageCardBookTab) {
    ZQD_FIELDS(m_TabName, m_TabIcon, m_HighLight, m_RaceCardsHaveCount, m_RaceCardsHaveCountTXT, m_IsDefaultSelected);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(UIPageCardBookCardContent) {
    ZQD_FIELDS(m_Block, m_CardParent, m_CardPieceGaugePosition, m_CardPieceGuage, m_CardPieceGuageBar, m_CardPieceTXT,
               m_EnchantStar, m_EnchantText);
    ZQD_HANDLERS(OnClick);
}

// A tab

void UIPageCardBookTab::Init(Ref<PAGE_CardBook> page, eCARD_RACE_TYPE race,
                             std::shared_ptr<const List<Shared<CardInfo>>> cards) {
    mPageCardBook = std::move(page);
    mCardRaceType = race;
    mCardRaceInfoList = std::move(cards);
    m_TabName->SetText("COMMON_CardRace_" + EnumName(race));
    // Forced, because mIsSelected already starts as false and the call would otherwise return
    // before it sets icon, colour and highlight.
    Selected(false, true);
}

void UIPageCardBookTab::Selected(bool selected, bool force) {
    if (selected == mIsSelected && !force) return;
    mIsSelected = selected;
    m_TabIcon->SetupCardRaceIcon(mCardRaceType, !selected);
    m_TabName->Label()->SetColor(
        UIColor::GetPresetColor(selected ? UIColor::eCOLOR_PRE_SET::WhiteGra : UIColor::eCOLOR_PRE_SET::BeigeStrong));
    m_HighLight->SetAlpha(selected ? 1.0f : 0.0f);
    if (selected) {
        Refresh();
    } else {
        m_RaceCardsHaveCount->SetAlpha(0);
    }
}

void UIPageCardBookTab::Refresh() {
    // A tab that isn't chosen hides its count, so the pass over its list is saved.
    if (!mIsSelected) return;
    const PlayerCardData& cards = PlayerCardData::Instance();
    const List<Shared<CardInfo>>& race_cards = CardRaceInfoList();
    // The count goes by the made record and not by the cards owned now: 12 recorded cards in a
    // list of 40 give "12/40".
    const auto had = std::count_if(race_cards.begin(), race_cards.end(),
                                   [&](const Shared<CardInfo>& card) { return cards.IsMakedRecordCard(card->IDN); });
    m_RaceCardsHaveCount->SetAlpha(1);
    m_RaceCardsHaveCountTXT->SetText(Format("{0}/{1}", had, race_cards.Count()));
}

void UIPageCardBookTab::OnClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mPageCardBook) mPageCardBook->OnTabClicked(this);
}

// A cell

void UIPageCardBookCardContent::Init(Ref<PAGE_CardBook> page) {
    mPageCardBook = std::move(page);
    // The card widget is looked up once, from the first child. Without children mCard stays null,
    // which is why its later uses check it.
    if (mCard || m_CardParent->Children().IsEmpty()) return;
    mCard = m_CardParent->Children().First()->GetComponent<UI_CardMiddle>();
    if (mCard) mCard->ClickEnable(false, {});
}

void UIPageCardBookCardContent::Setup(const Shared<CardInfo>& card) {
    mCardIDN = card->IDN;
    if (mCard) mCard->Setup(card);
    const PlayerCardData& cards = PlayerCardData::Instance();
    const Shared<CS_CardData> owned = cards.GetCard(card->IDN);
    const Shared<CS_CardMakedRecordData> record = cards.GetMakedRecordData(card->IDN);
    // The cover shows only when the card is neither owned nor recorded; having pieces of it
    // doesn't lift the cover.
    m_Block->SetAlpha(!owned && !record ? 1.0f : 0.0f);
    int enchant = 0;
    int count = 0;
    int needed = 0;
    // An owned card leaves count and needed at 0, and that hides the gauge.
    if (owned) {
        enchant = owned->enchant;
    } else {
        // The recorded enchant is held to the configured maximum: a record of 7 under a maximum of
        // 5 shows 5.
        if (record) enchant = std::min<int>(cards.CardConfig()->card_enchant_max, record->enchant_count);
        if (const Shared<CS_CardPieceData> pieces = cards.GetCardPiece(card->IDN)) {
            count = pieces->piece_count;
            needed = pieces->product_piece_count;
        } else if (record) {
            // Without a piece entry the table's own number stands in, so a recorded card with a
            // CPMake of 30 shows "0/30" instead of no gauge.
            needed = card->CPMake;
        }
    }
    UpdateCardPieceGauge(count, needed);
    UpdateEnchant(enchant);
}

// A needed count of 0 shows no gauge, so nothing is divided by it.
void UIPageCardBookCardContent::UpdateCardPieceGauge(int count, int product_count) {
    if (product_count < 1) {
        m_CardPieceGuage->SetAlpha(0);
        return;
    }
    m_CardPieceGuage->SetAlpha(1);
    // Both are cast before the division, since 15 / 30 in whole numbers would fill 0 and not 0.5.
    m_CardPieceGuageBar->SetFillAmount(static_cast<float>(count) / static_cast<float>(product_count));
    m_CardPieceTXT->SetText(Format("{0}/{1}", count, product_count));
    const int place = GlobalData::IsGlobal(eGlobalType::JP) ? 1 : 0;
    if (const Ref<SceneObject> at = m_CardPieceGaugePosition.AtOr(place))
        m_CardPieceGuage->Object().SetLocalPosition(at->LocalPosition());
}

void UIPageCardBookCardContent::UpdateEnchant(int enchant) {
    // Here the card widget shows the enchant, so the cell's own star and text are cleared to keep
    // it from appearing twice.
    if (GlobalData::IsGlobal(eGlobalType::JP)) {
        m_EnchantStar->SetAlpha(0);
        m_EnchantText->SetText("");
        if (mCard) mCard->UpdateEnchant(enchant);
        return;
    }
    m_EnchantStar->SetAlpha(enchant >= 1 ? 1.0f : 0.0f);
    m_EnchantText->SetText(enchant >= 1 ? std::to_string(enchant) : std::string());
}

void UIPageCardBookCardContent::OnClick() {
    if (mPageCardBook) mPageCardBook->OnCardClicked(mCardIDN);
}

}  // namespace zqd
