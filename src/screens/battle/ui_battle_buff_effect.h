#pragma once

#include <string>

#include "engine/scene/component.h"

namespace zqd {

class ParticleEmitter;
class UIBattle_Card;

// The lasting effect that a charge-counting buff shows in the card's effect row, shared by its icons.
class UIBattle_BuffEffect : public Component {
    ZQD_COMPONENT(UIBattle_BuffEffect, Component);

public:
    void Setup(Ref<UIBattle_Card> card, const std::string& effect_id, bool has_process_effect);
    void UnSet();
    float PlayEffect(bool is_process, const std::string& emitter, bool ignore_ref_check);
    // Returns whether it halted the effect.
    bool StopEffect(bool forced);
    void SetDisable(bool disable);
    const std::string& EffectID() const { return mEffectID; }

private:
    Ref<UIBattle_Card> mBattleCard;
    std::string mEffectID;
    bool mHasProcessEffect = false;
    std::string mEffectEmitterName;
    Ref<ParticleEmitter> mEffectEmitter;
};

}  // namespace zqd
