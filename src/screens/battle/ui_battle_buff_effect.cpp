/*
 * Plays and halts one named particle effect on a battle card, while the count of its users is kept
 * on the card. Setup ties the component to a card and an effect id, PlayEffect asks the card for
 * the shared reference and normally starts an emitter only at a count of one, and StopEffect halts
 * it once the count has fallen below one. After UnSet both do nothing until the next Setup.
 */
#include "screens/battle/ui_battle_buff_effect.h"

#include "engine/particles/particle_emitter.h"
#include "engine/scene/describe.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_card.h"
#include "ui/anim/fx_particle_camera.h"

namespace zqd {

ZQD_DESCRIBE(UIBattle_BuffEffect) {}

void UIBattle_BuffEffect::Setup(Ref<UIBattle_Card> card, const std::string& effect_id, bool has_process_effect) {
    Object().SetActive(true);
    mBattleCard = std::move(card);
    mEffectID = effect_id;
    mHasProcessEffect = has_process_effect;
    mEffectEmitterName.clear();
    mEffectEmitter = nullptr;
}

// Halts nothing by itself. StopEffect has to come first, since it returns early once the id is
// empty.
void UIBattle_BuffEffect::UnSet() {
    mBattleCard = nullptr;
    mEffectID.clear();
}

float UIBattle_BuffEffect::PlayEffect(bool is_process, const std::string& emitter, bool ignore_ref_check) {
    if (mEffectID.empty() || !mBattleCard) return 0;
    if (is_process && !mHasProcessEffect) return 0;
    const Shared<UIBattle_Card::PlayingBuffEffectReference> ref = mBattleCard->BuffEffectPlay(mEffectID);
    // When a second icon brings the count to 2, it gets 0 here and the particles are not doubled.
    if (ref->RefCount != 1 && !ignore_ref_check) return 0;
    if (ignore_ref_check && ref->RefCount > 1) ref->RemoveRef();
    if (const Ref<PAGE_Battle> page = mBattleCard->Page();
        page && !page->Effects().LoadEffectName().Contains(mEffectID))
        page->Effects()._LoadEffect(mEffectID, PAGE_Battle::eBattleEffectType::Buff, "");
    FxParticleCamera& fx = FxParticleCamera::Instance();
    if (emitter != "Hit")
        return fx.PlayEffectEmitterClone(mEffectID, emitter, mBattleCard->CardEffectScale(), false, &Object(), true);
    if (mEffectEmitter) mEffectEmitter->Halt();
    const float duration = fx.PlayEffectEmitterClone(mEffectID, emitter, mBattleCard->CardEffectScale(), false,
                                                     &Object(), true, 0, &mEffectEmitter);
    mEffectEmitterName = mEffectEmitter ? mEffectEmitter->Name() : std::string();
    // The shared reference keeps the emitter too, so whichever icon brings the count down to zero
    // can halt it.
    ref->m_EffectEmitter = mEffectEmitter;
    ref->m_EffectEmitterName = mEffectEmitterName;
    return duration;
}

bool UIBattle_BuffEffect::StopEffect(bool forced) {
    if (mEffectID.empty() || !mBattleCard) return false;
    const Shared<UIBattle_Card::PlayingBuffEffectReference> ref = mBattleCard->BuffEffectStop(mEffectID);
    if (!ref) return false;
    if (forced) ref->RefCount = 0;
    if (ref->RefCount >= 1) return false;
    if (mEffectEmitter) mEffectEmitter->Halt();
    if (ref->m_EffectEmitter) ref->m_EffectEmitter->Halt();
    ref->m_EffectEmitter = nullptr;
    mEffectEmitter = nullptr;
    mEffectEmitterName.clear();
    return true;
}

void UIBattle_BuffEffect::SetDisable(bool disable) {
    if (mEffectEmitter) mEffectEmitter->SetDarkness(disable ? PAGE_Battle::EFFECT_COLOR_DARKNESS : 0);
}

}  // namespace zqd
