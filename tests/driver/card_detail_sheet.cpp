/*
 * Each click handler opens one card popup with fixed arguments, except the last, which fills the
 * two key-card rows in place. The handlers don't depend on each other, so they can be clicked in
 * any order. A new field or handler also needs its name in the description at the end.
 */
#include "engine/scene/describe.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "screens/cards/popup_card_filter.h"
#include "screens/cards/popup_card_level_up.h"
#include "screens/cards/popup_card_make.h"
#include "screens/cards/popup_deck_select.h"
#include "screens/cards/ui_key_card_set_item.h"

namespace zqd::driver {

// Buttons that open the card popups over the signed-in account, and two key-card rows.
class CardDetailSheet : public Component {
    ZQD_COMPONENT(CardDetailSheet, Component);

public:
    Ref<UIKeyCardSetItem> m_CurrentKeyCard;
    Ref<UIKeyCardSetItem> m_ChosenKeyCard;

private:
    void OnClickTrain() { POPUP_CardLevelUp::OpenPopup(8, {}); }
    void OnClickFilter() { POPUP_CardFilter::OpenPopup(255, 127, 31, {}); }
    void OnClickDecks() {
        List<Shared<DeckSelectCardData>> decks;
        // Three cases in this order: an ordinary deck, one with the outlying id 999 between 4 and
        // 2, and one with no cards.
        for (const List<int>& ids : {List<int>{1, 3, 5}, List<int>{4, 999, 2}, List<int>{}}) {
            const auto deck = MakeShared<DeckSelectCardData>();
            deck->card_idns = ids;
            decks.Add(deck);
        }
        POPUP_DeckSelect::OpenPopup("POPUP_DeckSelect_Title", decks, "POPUP_DeckSelect_Info", 30, {});
    }
    void OnClickNewCard() { POPUP_CardMake::OpenPopup(5, POPUP_CardMake::eMakeType::NewCard, 0, {}, {}); }
    void OnClickPieces() { POPUP_CardMake::OpenPopup(2, POPUP_CardMake::eMakeType::CardToPiece, 12, {}, {}); }
    // Enchant passes one more number than the two calls above: 8, the type, 0, then 1 before the
    // two empty arguments.
    void OnClickEnchant() { POPUP_CardMake::OpenPopup(8, POPUP_CardMake::eMakeType::Enchant, 0, 1, {}, {}); }
    void OnClickKeyCards() {
        m_CurrentKeyCard->Init();
        // The id is read at each click, whereas the other row always asks for card 3.
        m_CurrentKeyCard->Setup(PlayerCardData::Instance().GetCard(PlayerData::Instance().AccountKeyCardIDN()));
        m_ChosenKeyCard->Init();
        m_ChosenKeyCard->Setup(PlayerCardData::Instance().GetCard(3));
    }
};

ZQD_DESCRIBE(CardDetailSheet) {
    ZQD_FIELDS(m_CurrentKeyCard, m_ChosenKeyCard);
    ZQD_HANDLERS(OnClickTrain, OnClickFilter, OnClickDecks, OnClickNewCard, OnClickPieces, OnClickEnchant,
                 OnClickKeyCards);
}

}  // namespace zqd::driver
