/*
 * On start this fills three parent objects with widgets obtained by prefab name, and sets each one
 * up from literal values. The parents must be assigned before OnStart runs, and no widget is kept
 * in a field afterwards.
 */
#include "engine/scene/describe.h"
#include "net/packets/battle_card.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_card_large.h"
#include "ui/widgets/ui_card_middle.h"
#include "ui/widgets/ui_card_piece.h"
#include "ui/widgets/ui_card_small.h"

namespace zqd::driver {

// Every size of card with sample cards: a large one, a deck of middle ones, and a row of icons and pieces.
class CardSheet : public Component {
    ZQD_COMPONENT(CardSheet, Component);

    void OnStart() override {
        PrefabManager& prefabs = PrefabManager::Instance();
        const Ref<UI_CardLarge> large = prefabs.GetUI<UI_CardLarge>("UI_CardLarge", m_Large);
        large->AddWidgetsDepth(30, 50);
        large->Setup(3, 40, 5, false);
        large->SetupEquipSetIDN(3);
        // Each row is card, level, enchant, so the first becomes Setup(1, 32, 4, false).
        const int deck[][3] = {{1, 32, 4}, {2, 28, 3}, {9, 12, 1}};
        for (const auto& [card, level, enchant] : deck) {
            prefabs.GetUI<UI_CardMiddle>("UI_CardMiddle", m_Middle)->Setup(card, level, enchant, false);
        }
        // A friend's card that wears a whole set.
        const auto friend_card = MakeShared<CS_CardBaseShortData>();
        // This Setup overload takes a data object instead of numbers. Only these three fields are
        // assigned; the others stay as constructed.
        friend_card->card_idn = 16;
        friend_card->level = 26;
        friend_card->equipment_set_idn = 3;
        prefabs.GetUI<UI_CardMiddle>("UI_CardMiddle", m_Middle)->Setup(friend_card, false);
        const Ref<UI_CardMiddle> enemy = prefabs.GetUI<UI_CardMiddle>("UI_CardMiddle", m_Middle);
        enemy->Setup(102, 20, 2, true);
        // The two flags are combined so that one call carries both, after Setup has given the card
        // level 20.
        enemy->UpdateFromSecretFlags(eCardSecretValueFlag::BattleCardGradeHide |
                                     eCardSecretValueFlag::BattleCardLevelHide);
        const int icons[][3] = {{101, 18, 1}, {3, 40, 5}, {103, 26, 4}, {105, 22, 3}};
        for (const auto& [card, level, enchant] : icons) {
            prefabs.GetUI<UI_CardSmall>("UI_CardSmall", m_Small)->Setup(card, level, enchant, false);
        }
        // This icon gets no Setup call, as it has no card to show.
        prefabs.GetUI<UI_CardSmall>("UI_CardSmall", m_Small)->SetUnknown();
        prefabs.GetUI<UI_CardPiece>("UI_CardPiece", m_Small)->SetupCardPiece(7, 12);
        prefabs.GetUI<UI_CardPiece>("UI_CardPiece", m_Small)->SetupCardPiece(110, 1);
    }

    Ref<SceneObject> m_Large;
    // Receives five cards: three from the deck table, the friend's and the enemy's.
    Ref<SceneObject> m_Middle;
    // Receives seven widgets: four icons, the unknown one and two pieces.
    Ref<SceneObject> m_Small;
};

ZQD_DESCRIBE(CardSheet) {
    ZQD_FIELDS(m_Large, m_Middle, m_Small);
}

}  // namespace zqd::driver
