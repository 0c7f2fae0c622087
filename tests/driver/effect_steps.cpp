// A step that shows one particle effect over whatever is on the screen, so that a journey can picture it.
#include "tests/driver/journey.h"
#include "ui/anim/fx_particle_camera.h"

namespace zqd::driver {
namespace {

constexpr int kAboveInterface = 5000;

// effect ID [EMITTER]: loads the effect and plays all of it, or the one emitter where it stands.
void PlayEffect(Journey& journey, const Arguments& words) {
    FxParticleCamera& effects = FxParticleCamera::Instance();
    const std::string& id = words.Word(0);
    if (!effects.LoadEffectImmediate(id, kAboveInterface)) throw Error("the effect " + id + " does not load");
    const float seconds =
        words.Has(1) ? effects.PlayEffectEmitterStaticName(id, words.Word(1)) : effects.PlayEffectAll(id);
    if (!(seconds > 0)) throw Error("the effect " + id + " has no end time");
    journey.Frame();
}

const Step kEffect("effect", PlayEffect);

}  // namespace
}  // namespace zqd::driver
