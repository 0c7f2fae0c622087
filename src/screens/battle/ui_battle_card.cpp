#include "screens/battle/ui_battle_card.h"

#include "base/log.h"
#include "battle/active_skill.h"
#include "battle/card.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_card_large.h"
#include "screens/battle/ui_battle_deck.h"
#include "tables/skill_info.h"
#include "ui/widgets/ui_card.h"

namespace zqd {

ZQD_DESCRIBE(UIBattle_Card) {
    ZQD_HANDLERS(OnClickCard);
}

void UIBattle_Card::Init(Shared<Card> card, Ref<UIBattle_Deck> deck, Ref<PAGE_Battle> page,
                         Ref<UIBattle_CardLarge> large) {
    mCard = std::move(card);
    mDeck = std::move(deck);
    mPageBattle = std::move(page);
    mCardLarge = std::move(large);
    mIsSelected = false;
    mIsTarget = false;
    mTargetSelectionEnabled = false;
    if (mCardLarge) mCardLarge->Init(this);
    Object().SetParent(&mDeck->Object());
    Object().SetActive(true);
    Object().SetName((IsEnemy() ? "EnemyCard" : "SelfCard") + std::to_string(mCard->m_Index + 1));
    if (const Ref<UI_Card> picture = GetComponentInChildren<UI_Card>()) picture->Setup(mCard->m_CardData, false);
}

void UIBattle_Card::UnInit() {
    mCard = nullptr;
    mDeck = nullptr;
    mCardLarge = nullptr;
}

void UIBattle_Card::DestroyCard() {
    UnInit();
}

bool UIBattle_Card::IsEnemy() const {
    return mDeck && mDeck->IsEnemy();
}

Vector3 UIBattle_Card::WorldPosition() const {
    return Object().Position();
}

Ref<UIWidget> UIBattle_Card::MiddleRoot() const {
    return Object().GetComponent<UIWidget>();
}

void UIBattle_Card::Tick(float /*deltaTime*/) {}

void UIBattle_Card::SetSelected(bool selected) {
    mIsSelected = selected;
}

void UIBattle_Card::SetTarget(bool targeted) {
    mIsTarget = targeted;
}

void UIBattle_Card::OnClickCard() {
    if (mPageBattle) mPageBattle->OnCardSelected(this);
}

eCOMMAND_TYPE UIBattle_Card::FindAI_Fire(Shared<ActiveSkill>& ai_skill, List<Ref<UIBattle_Card>>& ai_targetList) {
    List<Shared<Card>> targets;
    const eCOMMAND_TYPE command = mCard->FindAI_Fire(ai_skill, targets);
    const bool on_enemy = command == eCOMMAND_TYPE::Attack ||
                          (command == eCOMMAND_TYPE::Skill && ai_skill && ai_skill->m_SkillInfo->TargetIsEnemy());
    // The other side's view for an attack or a skill on enemies, the card's own for the rest.
    const Ref<UIBattle_Deck> view = IsEnemy() == on_enemy ? mPageBattle->GetSelfDeck() : mPageBattle->GetEnemyDeck();
    ai_targetList.Clear();
    for (const Shared<Card>& target : targets) {
        if (const Ref<UIBattle_Card> battle_card = view->FindBattleCard(*target)) ai_targetList.Add(battle_card);
    }
    return command;
}

void UIBattle_Card::DoCardActions(const Shared<WaitEventDelegate>& /*wait*/) {
    NotBuilt("card-action playback");
    for (const Shared<CardAction>& action : mCard->CardActionList()) mCard->PUSH_CardAction(action);
    mCard->ClearActions();
}

void UIBattle_Card::DoPostCardActions(const Shared<WaitEventDelegate>& /*wait*/) {}

void UIBattle_Card::DoFinishCardActions(const Shared<WaitEventDelegate>& /*wait*/) {}

void UIBattle_Card::SetFrontPosition(Ref<SceneObject> /*parent*/, bool /*pos_right*/, bool /*is_single*/) {
    NotBuilt("battle card in front");
}

void UIBattle_Card::SyncClient_CardInfo(const CS_CardBattleSyncClient& /*sync*/) {
    NotBuilt("stored card states");
}

}  // namespace zqd
