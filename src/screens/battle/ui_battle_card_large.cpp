#include "screens/battle/ui_battle_card_large.h"

#include "base/log.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_widget.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_buff.h"
#include "screens/battle/ui_battle_card.h"

namespace zqd {

ZQD_DESCRIBE(UIBattle_CardLarge) {}

void UIBattle_CardLarge::Init(Ref<UIBattle_Card> owner) {
    mOwner = std::move(owner);
}

void UIBattle_CardLarge::UnInit() {
    mOwner = nullptr;
}

void UIBattle_CardLarge::Tick(float deltaTime) {
    for (const Ref<UIBattle_Buff>& buff : mBuffs) buff->Tick(deltaTime, false);
}

void UIBattle_CardLarge::AddBuff(Ref<UIBattle_Buff> buff) {
    buff->Object().SetParent(&Object());
    // Seen only while the card acts in front of the board.
    if (const Ref<UIWidget> widget = buff->GetComponent<UIWidget>())
        widget->SetAlpha(mOwner && mOwner->IsCardLarge() ? 1.f : 0.f);
    mBuffs.Add(std::move(buff));
}

void UIBattle_CardLarge::RemoveBuff(int buff_id, eBuffRemoveType type, const Shared<WaitEventDelegate>& wait,
                                    bool card_is_large) {
    List<Ref<UIBattle_Buff>> removed;
    for (const Ref<UIBattle_Buff>& buff : mBuffs)
        if (buff->BuffID() == buff_id) removed.Add(buff);
    for (const Ref<UIBattle_Buff>& buff : removed) {
        mBuffs.Remove(buff);
        buff->Remove(type, wait, Bind(this, &UIBattle_CardLarge::OnBuffRemoved), card_is_large);
    }
}

void UIBattle_CardLarge::ClearBuff() {
    for (const Ref<UIBattle_Buff>& buff : std::exchange(mBuffs, {}))
        buff->RemoveImmediate(Bind(this, &UIBattle_CardLarge::OnBuffRemoved));
}

void UIBattle_CardLarge::OnBuffRemoved(Ref<UIBattle_Buff> buff) {
    if (mOwner && mOwner->Page()) mOwner->Page()->PushBuff(buff);
}

void UIBattle_CardLarge::HideHPLight() {}

void UIBattle_CardLarge::FlashHPLight(float /*duration*/) {
    NotBuilt("large battle card");
}

void UIBattle_CardLarge::SetFrontPosition(const Ref<SceneObject>& /*front_position*/, bool /*pos_right*/,
                                          bool /*is_single*/) {
    NotBuilt("large battle card");
}

void UIBattle_CardLarge::SetDeckPosition(Vector3 /*deck_position*/) {
    NotBuilt("large battle card");
}

void UIBattle_CardLarge::MoveToBattle(const Shared<WaitEventDelegate>& /*wait*/) {
    NotBuilt("large battle card");
}

void UIBattle_CardLarge::MoveToDeck(const Shared<WaitEventDelegate>& /*wait*/) {
    NotBuilt("large battle card");
}

void UIBattle_CardLarge::SetDead(const Shared<WaitEventDelegate>& /*wait*/, bool /*card_is_large*/) {
    NotBuilt("large battle card");
}

void UIBattle_CardLarge::SetHidden(bool /*hidden*/) {
    NotBuilt("large battle card");
}

}  // namespace zqd
