#include "screens/battle/ui_battle_card_large.h"

#include "engine/scene/describe.h"

namespace zqd {

ZQD_DESCRIBE(UIBattle_CardLarge) {}

void UIBattle_CardLarge::Init(Ref<UIBattle_Card> owner) {
    mOwner = std::move(owner);
}

void UIBattle_CardLarge::UnInit() {
    mOwner = nullptr;
}

void UIBattle_CardLarge::Tick(float /*deltaTime*/) {}

}  // namespace zqd
