#include "screens/battle/ui_battle_deck.h"

#include "base/log.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "engine/scene/describe.h"
#include "screens/battle/ui_battle_card.h"

namespace zqd {

ZQD_DESCRIBE(UIBattle_Deck) {}

void UIBattle_Deck::Init(float scale) {
    mScale = scale;
}

void UIBattle_Deck::UnInit() {
    mPageBattle = nullptr;
}

void UIBattle_Deck::Setup(Shared<CardDeck> deck, Ref<PAGE_Battle> page, bool is_enemy) {
    mCardDeck = std::move(deck);
    mPageBattle = std::move(page);
    mIsEnemy = is_enemy;
}

void UIBattle_Deck::UnSet() {
    for (const Ref<UIBattle_Card>& card : mBattleCards) {
        if (!card) continue;
        card->DestroyCard();
        if (mPageBattle) mPageBattle->PushBattleCard(card);
    }
    mBattleCards.Clear();
    mCardDeck = nullptr;
}

void UIBattle_Deck::AddBattleCard(Ref<UIBattle_Card> card) {
    mBattleCards.Add(std::move(card));
}

Ref<UIBattle_Card> UIBattle_Deck::GetCard(int idx) const {
    return idx >= 0 && idx < mBattleCards.Count() ? mBattleCards[idx] : nullptr;
}

Ref<UIBattle_Card> UIBattle_Deck::FindBattleCard(const Card& card) const {
    for (const Ref<UIBattle_Card>& battle_card : mBattleCards) {
        if (battle_card && battle_card->GetCard().Get() == &card) return battle_card;
    }
    return nullptr;
}

void UIBattle_Deck::OnCardHPChange(Ref<UIBattle_Card> /*card*/) {
    NotBuilt("hit-point totals of a side");
}

void UIBattle_Deck::Tick(float deltaTime) {
    for (const Ref<UIBattle_Card>& card : mBattleCards) card->Tick(deltaTime);
}

void UIBattle_Deck::DoCardActions(const Shared<WaitEventDelegate>& wait) {
    for (const Ref<UIBattle_Card>& card : mBattleCards) card->DoCardActions(wait);
}

void UIBattle_Deck::DoPostCardActions(const Shared<WaitEventDelegate>& wait) {
    for (const Ref<UIBattle_Card>& card : mBattleCards) card->DoPostCardActions(wait);
}

void UIBattle_Deck::DoFinishCardActions(const Shared<WaitEventDelegate>& wait) {
    for (const Ref<UIBattle_Card>& card : mBattleCards) card->DoFinishCardActions(wait);
}

void UIBattle_Deck::Spawn(const Shared<WaitEventDelegate>& wait, bool playEffect) {
    for (const Ref<UIBattle_Card>& card : mBattleCards) card->Spawn(wait, playEffect);
}

void UIBattle_Deck::Begin(const Shared<WaitEventDelegate>& wait) {
    for (const Ref<UIBattle_Card>& card : mBattleCards) card->Begin(wait);
}

void UIBattle_Deck::DestroyDeck(const Shared<WaitEventDelegate>& wait, eBattleMode mode) {
    for (const Ref<UIBattle_Card>& card : mBattleCards) card->DestroyCard(wait, mode);
}

void UIBattle_Deck::ClearAll(const Shared<WaitEventDelegate>& wait) {
    for (const Ref<UIBattle_Card>& card : mBattleCards) card->ClearAll(wait);
}

void UIBattle_Deck::ReleaseAll() {
    for (const Ref<UIBattle_Card>& card : mBattleCards) card->ReleaseAll();
}

const PAGE_Battle::LoadEffectInfo& UIBattle_Deck::CollectEffectInfo() {
    mLoadEffectInfo.Clear();
    return mLoadEffectInfo;
}

Ref<UIBattle_Card> UIBattle_Deck::TargetSelectionActive(eSKILL_TARGET_TYPE type, Ref<UIBattle_Card> owner,
                                                        const Shared<ActiveSkillBase>& /*skill*/,
                                                        Ref<UIBattle_Card> current) {
    Ref<UIBattle_Card> first;
    for (const Ref<UIBattle_Card>& card : mBattleCards) {
        const bool enabled = type != eSKILL_TARGET_TYPE::None && !card->GetCard()->IsDead() &&
                             (type != eSKILL_TARGET_TYPE::Self || card == owner);
        card->SetTargetSelectionEnabled(enabled);
        if (enabled && !first) first = card;
    }
    if (current && current->TargetSelectionEnabled() && current->GetDeck().Get() == this) return current;
    return type == eSKILL_TARGET_TYPE::None ? nullptr : first;
}

}  // namespace zqd
