/*
 * Lends large card views from a pool and moves acting cards to places in front of the board. Init
 * has to run before the first PopBattleCardLarge, because it builds the pool. A view taken there
 * goes back through PushBattleCardLarge, while the cards of the decks are placed by
 * SetSingleParent or SetDualParent.
 */
#include "screens/battle/ui_battle_battle_front.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_texture.h"
#include "engine/tween/ui_tweens.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_card_large.h"
#include "screens/battle/ui_battle_deck.h"

namespace zqd {

ZQD_DESCRIBE(UIBattle_BattleFront) {
    ZQD_FIELDS(m_FrontPoolParent, m_BattleCardParent, m_BattleCardDualParents, m_LargeCardBackBlackout,
               m_BattleCardLargeSource);
    ZQD_OPTIONAL_FIELDS(m_LargeCardParent, m_BackgroundRenderUI);
}

namespace {

constexpr float kBlackoutAlpha = 0.5f;

}  // namespace

void UIBattle_BattleFront::Init(Ref<PAGE_Battle> page) {
    mPageBattle = std::move(page);
    m_LargeCardBackBlackout->SetAlpha(0);
    mBattleCardLargePool = QJX_ComponentPool<UIBattle_CardLarge>(
        &m_BattleCardLargeSource->Object(), Bind(this, &UIBattle_BattleFront::CallbackBattleFrontInstantiate),
        kLargeCardsMadeAhead);
}

// The pool calls this for its copies. They start under the pool's parent and take its layer,
// children included.
Ref<SceneObject> UIBattle_BattleFront::CallbackBattleFrontInstantiate(Ref<SceneObject> source) {
    const Ref<SceneObject> copy = source->Clone(m_FrontPoolParent);
    copy->SetLayerRecursively(m_FrontPoolParent->Layer());
    return copy;
}

Ref<UIBattle_CardLarge> UIBattle_BattleFront::PopBattleCardLarge() {
    const Ref<UIBattle_CardLarge> card = mBattleCardLargePool.POP();
    SceneObject& object = card->Object();
    // A reused view still carries the place of its last use, so parent, local place and layer are
    // set before it is made active.
    object.SetParent(m_BattleCardParent);
    object.ResetLocalPlace();
    object.SetLayerRecursively(m_BattleCardParent->Layer());
    object.SetActive(true);
    return card;
}

void UIBattle_BattleFront::PushBattleCardLarge(Ref<UIBattle_CardLarge> card) {
    if (!card) return;
    card->Object().SetParent(m_FrontPoolParent);
    mBattleCardLargePool.Release(card);
}

void UIBattle_BattleFront::SetSingleParent(Ref<UIBattle_Card> card) {
    card->SetFrontPosition(m_BattleCardParent, false, true);
}

void UIBattle_BattleFront::SetDualParent(Ref<UIBattle_Card> owner_card, Ref<UIBattle_Card> target_card) {
    // The enemy acts from the right.
    const bool owner_right = owner_card->IsEnemy();
    // The list needs two entries, 0 for the left and 1 for the right. When a player's card acts on
    // an enemy, the owner gets entry 0 with false and the target entry 1 with true.
    owner_card->SetFrontPosition(m_BattleCardDualParents[owner_right ? 1 : 0], owner_right, false);
    target_card->SetFrontPosition(m_BattleCardDualParents[owner_right ? 0 : 1], !owner_right, false);
}

void UIBattle_BattleFront::ActiveFrontBlackout(bool bActive, float fadetime) {
    TweenAlpha::Begin(&m_LargeCardBackBlackout->Object(), fadetime, bActive ? kBlackoutAlpha : 0.f);
}

}  // namespace zqd
