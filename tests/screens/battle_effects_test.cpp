/*
 * Exercises the battle's effects, music and camera against the particle camera singleton, first
 * without a battle page and then through the page and its effects controller. Effects enter the
 * singleton's cache by id or by custom id, and the controller keeps its own list of the names it
 * was asked for. Because the cache belongs to the singleton, slice tests compare its count before
 * and after a call and do not rely on a total. Loading routines are stepped by hand, so what each
 * step does can be measured.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/particles/particle_emitter.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "qjlib/engine/qj_camera_move.h"
#include "tests/screens/battle_page_fixture.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"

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
        {"UI_BattleWin", {"Act"}},
        {"UI_BattleLose", {"Act"}},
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
        {"BF_Solidarity", {"Act", "Hit", "Exec", "Finish"}},
        {"MK_Damage_1", {"Hit"}},
        {"MK_State_5", {"Hit"}},
        {"MK_DeBuff_3", {"Hit"}},
    };
    for (const Case& c : cases) {
        // An effect that fails to load ends the test, since asking for its emitters would then
        // tell nothing; a missing emitter is only noted, so the remaining ones are still checked.
        ASSERT_TRUE(Effects().LoadEffectImmediate(c.id, 2000)) << c.id;
        for (const char* emitter : c.emitters) EXPECT_TRUE(Effects().ContainEmitter(c.id, emitter)) << c.id << emitter;
    }
}

// A marker reports its hit at its timed event when it has one, and at its end otherwise.
TEST_F(BattleEffectsTest, DamageMarkersCarryATimedHitAndStateMarkersDoNot) {
    // Gives the time of the first event on the "Hit" emitter that is both a DoAction and an OnHit,
    // or nothing when no event is both. The id must name an effect that has such an emitter, as
    // neither lookup is checked.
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

using EffectType = PAGE_Battle::eBattleEffectType;

// Adds to the battle page two measures of what a call really did: how many effects are cached and
// how many sources are sounding.
class BattlePageEffectsTest : public BattlePageTest {
protected:
    static int Loaded() { return FxParticleCamera::Instance().LoadedEffectCacheCount(); }
    // Counts the sources playing the clip instead of asking whether it is heard, so music started
    // twice over would give 2 and fail a check for 1.
    static int Playing(const std::string& clip) {
        const auto plays = [&](const Ref<AudioSource>& source) {
            return source->IsPlaying() && source->Clip() && source->Clip()->Name() == clip;
        };
        return Scene::FindComponents<AudioSource>().FindAll(plays).Count();
    }
};

TEST_F(BattlePageEffectsTest, AListKeepsOneEntryForAnIdAndCustomIdAndRaisesItsCount) {
    PAGE_Battle::LoadEffectInfo list;
    EXPECT_FALSE(list.AddEffect("", EffectType::Buff));
    const auto burning = list.AddEffect("UI_CardBurning", EffectType::UI_UnderBoardTop, 3);
    EXPECT_EQ(list.AddEffect("UI_CardBurning", EffectType::Skill, 1), burning);
    // The custom id is part of what tells entries apart, so the same effect under another custom
    // id gets its own entry and its own count.
    const auto large = list.AddEffect("UI_CardBurning", EffectType::UI_UnderTop, 5, "UI_CardBurning_Large");
    EXPECT_NE(large, burning);
    list.AddEffect("UI_CardBurning", EffectType::Skill, 4);
    EXPECT_EQ(list.EffectInfoList().Count(), 2);
    // Requests for 3, 1 and 4 leave 4: they are not summed to 8. The kind stays that of the first
    // request, although both later ones asked for Skill.
    EXPECT_EQ(burning->m_MaxEmitterCount, 4);
    EXPECT_EQ(burning->m_EffectType, EffectType::UI_UnderBoardTop);
    // A search by plain id finds the entry without a custom id, even though the large one shares
    // that id.
    EXPECT_EQ(list.FindEffect("UI_CardBurning"), burning);
}

// One effect in the first step, up to five in each later one, and a last step that finds nothing left.
TEST_F(BattlePageEffectsTest, AListLoadsInSlicesOfFiveAfterASingleFirstLoad) {
    PAGE_Battle::LoadEffectInfo list;
    const char* ids[] = {"BF_Stun",   "BF_Sleep",  "BF_Silence", "BF_Exhaust",  "BF_Taunt",    "BF_Aim",
                         "BF_Freeze", "BF_Shield", "BF_Heal",    "BF_Recovery", "BF_ImmuneAll"};
    for (const char* id : ids) list.AddEffect(id, EffectType::Buff);
    const int before = Loaded();
    const Routine load = page_->Effects()._Process_LoadEffect_Async(list, {}, 5, false);
    List<int> per_step;
    bool more = true;
    while (more) {
        // The cache is read around each step, so every entry of the list is what that one step
        // loaded. The step that returns false is noted too, which is where the closing 0 comes
        // from.
        const int loaded = Loaded();
        more = load.Step();
        per_step.Add(Loaded() - loaded);
    }
    // Eleven effects in slices of five: 1, then 5, then 5 make 11, and a fourth step is needed to
    // find the list used up.
    EXPECT_EQ(per_step, (List<int>{1, 5, 5, 0}));
    EXPECT_EQ(Loaded() - before, 11);
    EXPECT_EQ(page_->Effects().LoadEffectName().Count(), 11);

    // A destroy list goes first; with `remove_only` nothing is loaded after it.
    PAGE_Battle::LoadEffectInfo more_effects;
    more_effects.AddEffect("BF_Taunt", EffectType::Buff);
    const Routine unload = page_->Effects()._Process_LoadEffect_Async(more_effects, {"BF_Stun", "BF_Aim"}, 5, true);
    EXPECT_FALSE(unload.Step());
    // Both named effects leave in the one step, 11 - 2 = 9, and the routine is over with it.
    EXPECT_EQ(Loaded() - before, 9);
    EXPECT_FALSE(page_->Effects().LoadEffectName().Contains("BF_Stun"));
}

TEST_F(BattlePageEffectsTest, AKindThatIsNotDrawnIsRememberedButNotLoaded) {
    const int before = Loaded();
    // With the kind None both the id and the custom id are noted, in that order, while the cache
    // count stays as it was.
    page_->Effects()._LoadEffect("BF_Stun", EffectType::None, "BF_Stun_Other");
    EXPECT_EQ(Loaded(), before);
    EXPECT_EQ(page_->Effects().LoadEffectName(), (List<std::string>{"BF_Stun", "BF_Stun_Other"}));
    page_->Effects()._LoadEffect("UI_CardBurning", EffectType::UI_UnderTop, "UI_CardBurning_Large");
    // A drawn kind is cached under its custom id, so that is the name to look it up by.
    EXPECT_TRUE(FxParticleCamera::Instance().GetEffect("UI_CardBurning_Large"));
}

TEST_F(BattlePageEffectsTest, ClonesAreMadeForEffectsThatPlaySeveralTimesUnlessTheyAreLeftFromTheLastPage) {
    FxParticleCamera& fx = FxParticleCamera::Instance();
    page_->Effects()._LoadEffect("UI_CardDestroy", EffectType::UI_UnderBoardTop);
    // The count includes the emitter that is already there: 3 asked for means 2 clones.
    page_->Effects()._LoadEffectClone("UI_CardDestroy", 3);
    // Clones are told from the effect's own emitters by the suffix in their names alone.
    const auto clones = [&](const std::string& id) {
        return fx.GetEffect(id)
            ->Particle()
            ->Emitters()
            .FindAll([](const Ref<ParticleEmitter>& emitter) {
                return emitter->Name().find(FxParticleCamera::EMITTER_CLONE_SUFFIX) != std::string::npos;
            })
            .Count();
    };
    EXPECT_EQ(clones("UI_CardDestroy"), 2);
    page_->Effects()._LoadEffect("UI_GoldDrop", EffectType::UI_UnderBoardTop);
    // The flag has to be set before the clones are asked for; the same request for 3 then adds
    // none.
    page_->Effects().SetEffectCloneIgnore(true);
    page_->Effects()._LoadEffectClone("UI_GoldDrop", 3);
    EXPECT_EQ(clones("UI_GoldDrop"), 0);
}

// The prologue adds nothing of its mode, and without a boss scene there are no boss effects.
TEST_F(BattlePageEffectsTest, TheDefaultSetHoldsWhatEveryBattlePlays) {
    // Settles the boss scene number before the set is collected; it is 0 here, so the list below
    // can be exact.
    page_->CheckBossScene();
    EXPECT_EQ(page_->BossSceneNumber(), 0);
    page_->CollectDefaultEffects();
    List<std::string> ids;
    for (const auto& info : page_->Effects().DefaultLoadEffects().EffectInfoList())
        ids.Add(info->m_CustomID.empty() ? info->m_ID : info->m_CustomID);
    // Lists are compared entry by entry, so an effect added, dropped or merely collected in
    // another place fails here.
    EXPECT_EQ(ids, (List<std::string>{"UI_BattleStart", "BF_Damage", "UI_CardActive", "UI_CardCasting",
                                      "UI_CardBurning", "UI_CardDestroy", "UI_CardBurning_Large", "UI_CardEnterA",
                                      "UI_OrderReady", "UI_OrderSelect", "UI_OrderAct", "UI_CardDefense"}));
    EXPECT_EQ(page_->Effects().DefaultLoadEffects().FindEffect("UI_CardBurning")->m_MaxEmitterCount, 3);
}

TEST_F(BattlePageEffectsTest, EachModePlaysItsOwnMusic) {
    const std::pair<eBattleMode, const char*> cases[] = {
        {eBattleMode::Prolog, "BG_BattleRaid"},          {eBattleMode::Simulation, "BG_Battle"},
        {eBattleMode::EventDungeon, "BG_Battle"},        {eBattleMode::ZuriredirDungeon, "BG_Battle"},
        {eBattleMode::Duel2, "BG_BattleDuel"},           {eBattleMode::ArenaLab, "BG_BattleArena"},
        {eBattleMode::PvPBattle, "BG_BattleArena"},      {eBattleMode::RaidGuildCrackBoss, "BG_BattleRaid"},
        {eBattleMode::SoulTower2, "BG_BattleSoulTower"},
    };
    for (const auto& [mode, music] : cases)
        EXPECT_EQ(PAGE_Battle::BattleMusicOf(mode), music) << static_cast<int>(mode);
    EXPECT_EQ(PAGE_Battle::BattleMusicOf(static_cast<eBattleMode>(14)), "");

    // The sounds are loaded once, ahead of the first play. The page's battle is the prologue, so
    // its music is the first row of the table.
    page_->SoundLoad(true);
    page_->PlayMusic(true, false, false);
    EXPECT_EQ(Playing("BG_BattleRaid"), 1);
    page_->PlayMusic(false, true, false);
    // A stop is given one step before it is checked, whereas a start counts at once, with no step
    // between.
    Step();
    EXPECT_EQ(Playing("BG_BattleRaid"), 0);
    page_->PlayMusic(true, false, false);
    EXPECT_EQ(Playing("BG_BattleRaid"), 1);
}

TEST_F(BattlePageEffectsTest, TheCameraGlidesAFifthOfTheWayAndZoomsByTheGivenShare) {
    // Without a mover there is nothing to glide, and the returned time is 0, so a caller that
    // waits for it would not wait at all.
    EXPECT_EQ(page_->BattleCameraMove({100, 50, 0}, 0.05f, 0.2f), 0);
    const Ref<SceneObject> camera = SceneObject::Create("BattleCamera");
    camera->SetLocalPosition({0, 0, -100});
    const Ref<QJ_CameraMove> mover = camera->AddComponent<QJ_CameraMove>();
    mover->m_UseTarget = false;
    page_->EffectsController().SetBattleCameraMover(mover);
    // Once a mover is set, the call returns the duration it was given.
    EXPECT_EQ(page_->BattleCameraMove({100, 50, 0}, 0.05f, 0.2f), 0.2f);
    // Two seconds are far more than the glide's 0.2, so the camera is measured at rest.
    StepFor(2);
    // A fifth of the way to (100, 50) is (20, 10). The share of 0.05 takes 5 off the distance of
    // 100, so z goes from -100 to -95.
    EXPECT_NEAR(camera->Position().x, 20, 0.1f);
    EXPECT_NEAR(camera->Position().y, 10, 0.1f);
    EXPECT_NEAR(camera->Position().z, -95, 0.1f);
    EXPECT_EQ(page_->BattleCameraMoveReset(0.5f), 0.5f);
    StepFor(3);
    // The reset undoes the zoom as well: z is back at the -100 where the camera was placed.
    EXPECT_NEAR(camera->Position().z, -100, 0.1f);
}

}  // namespace
}  // namespace zqd
