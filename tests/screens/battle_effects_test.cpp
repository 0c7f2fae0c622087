#include <gtest/gtest.h>

#include "engine/particles/particle_emitter.h"
#include "engine/particles/particle_system.h"
#include "tests/support/game/shell_test.h"
#include "ui/anim/fx_particle_camera.h"

namespace zqd {
namespace {

class BattleEffectsTest : public ShellTest {
protected:
    static FxParticleCamera& Effects() { return FxParticleCamera::Instance(); }
};

// The emitters that the battle plays by name on each of its effects.
TEST_F(BattleEffectsTest, EveryBattleEffectHasTheEmittersThatItsPlayersAskFor) {
    struct Case {
        const char* id;
        List<const char*> emitters;
    };
    const List<Case> cases{
        {"UI_BattleStart", {"Act"}},
        {"UI_CardActive", {"Act", "Finish"}},
        {"UI_CardCasting", {"Act", "Finish"}},
        {"UI_CardBurning", {"Act"}},
        {"UI_CardDestroy", {"Hit"}},
        {"UI_CardEnterA", {"Act"}},
        {"UI_CardEnterB", {"Act"}},
        {"UI_CardDefense", {"Act", "Finish", "Hit"}},
        {"UI_OrderReady", {"Act"}},
        {"UI_OrderSelect", {"Act"}},
        {"UI_OrderAct", {"Act"}},
        {"UI_ItemReady", {"Act"}},
        {"UI_ItemSelect", {"Act"}},
        {"UI_ItemAct", {"Act"}},
        {"UI_GoldDrop", {"Act"}},
        {"UI_GetExp", {"Act"}},
        {"UI_BossAlertNew", {"Act", "Finish"}},
        {"UI_BossAlertNew_2", {"Act", "Finish"}},
        {"UI_RaidBossDie", {"Act"}},
        {"UI_RaidBossIdle", {"Idle"}},
        {"BF_Damage", {"Act", "Hit", "Finish"}},
        {"BF_Stun", {"Act", "Hit", "Finish"}},
        {"BF_Freeze", {"Act", "Hit", "Finish"}},
        {"BF_Shield", {"Act", "Hit", "Finish"}},
        {"BF_InstantKill", {"Act", "Hit", "Finish"}},
        {"BF_EvadeChance", {"Act", "Hit", "Finish"}},
        {"BF_DamageImmuneChance", {"Act", "Hit", "Finish"}},
        {"MK_Damage_1", {"Hit"}},
        {"MK_State_5", {"Hit"}},
        {"MK_DeBuff_3", {"Hit"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Effects().LoadEffectImmediate(c.id, 2000)) << c.id;
        for (const char* emitter : c.emitters) EXPECT_TRUE(Effects().ContainEmitter(c.id, emitter)) << c.id << emitter;
    }
}

// A marker reports its hit at its timed event when it has one, and at its end otherwise.
TEST_F(BattleEffectsTest, DamageMarkersCarryATimedHitAndStateMarkersDoNot) {
    const auto on_hit_time = [](const std::string& id) -> std::optional<float> {
        Effects().LoadEffectImmediate(id, 2000);
        const Ref<ParticleEmitter> hit = Effects().GetEffect(id)->Particle()->FindEmitter("Hit");
        for (const ParticleEvent& event : hit->Events())
            if (event.type == eFxEventCallbackType::DoAction && event.action == eFxEventCallbackActionType::OnHit)
                return event.time;
        return std::nullopt;
    };
    EXPECT_FLOAT_EQ(on_hit_time("MK_Damage_2").value(), 0.3f);
    EXPECT_FALSE(on_hit_time("MK_State_2"));
    EXPECT_FALSE(on_hit_time("MK_DeBuff_2"));
}

}  // namespace
}  // namespace zqd
