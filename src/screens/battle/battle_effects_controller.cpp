/*
 * Chooses sounds and music by battle mode, runs a second camera for the battle layer and stages
 * the boss's entrance. Loading and music go through one table, SoundsOf, so they agree on the
 * mode. The boss scene needs an order: CheckBossScene sets the scene number and takes the card,
 * CollectDefaultEffects reads both to name the two effects for the loader, and PlayBossScene plays
 * them. A scene counts only while number and card are both there.
 */
#include "screens/battle/battle_effects_controller.h"

#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "engine/render/camera.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/config.h"
#include "net/packets/soul_tower.h"
#include "player/battle_data.h"
#include "player/player_soul_tower_data.h"
#include "qjlib/engine/qj_audio.h"
#include "qjlib/engine/qj_camera_move.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_deck.h"
#include "screens/battle/ui_battle_ui.h"
#include "tables/dungeon_info.h"
#include "tables/raid_info.h"
#include "tables/soul_tower2_info.h"
#include "ui/anim/camera_blur.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/game_tween_container.h"
#include "ui/anim/sound_manager.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/framework/prefab_manager.h"
#include "ui/services/tutorial.h"
#include "ui/set_resolution.h"
#include "ui/widgets/ui_card_large.h"

namespace zqd {

namespace {

constexpr int kBattleCameraDepth = 6;

// The sounds of a mode, and its music as their first member.
struct ModeSounds {
    void (*load)(bool);
    std::string music;
};

template <class E>
void LoadSounds(bool is_load) {
    if (is_load)
        SoundManager::Instance().Load<E>();
    else
        SoundManager::Instance().Unload<E>();
}

std::optional<ModeSounds> SoundsOf(eBattleMode mode) {
    using M = eBattleMode;
    // A mode without a case gets no sounds of its own: SoundLoad then handles only the page's set,
    // and PlayMusic does nothing. The music is chosen apart from the sounds, so Prolog can use the
    // raid's track with its own set.
    switch (mode) {
        case M::Prolog: return ModeSounds{&LoadSounds<PAGE_Battle::eSound_Prolog>, "BG_BattleRaid"};
        case M::Simulation:
        case M::WorldDungeon:
        case M::EventDungeon:
        case M::ZuriredirDungeon: return ModeSounds{&LoadSounds<PAGE_Battle::eSound_WorldDungeon>, "BG_Battle"};
        case M::Duel:
        case M::Duel2: return ModeSounds{&LoadSounds<PAGE_Battle::eSound_Duel>, "BG_BattleDuel"};
        case M::Arena:
        case M::PvPBattle:
        case M::ArenaLab: return ModeSounds{&LoadSounds<PAGE_Battle::eSound_Arena>, "BG_BattleArena"};
        case M::Raid:
        case M::RaidGuildCrackBoss: return ModeSounds{&LoadSounds<PAGE_Battle::eSound_Raid>, "BG_BattleRaid"};
        case M::SoulTower:
        case M::SoulTower2: return ModeSounds{&LoadSounds<PAGE_Battle::eSound_SoulTower>, "BG_BattleSoulTower"};
        default: return std::nullopt;
    }
}

// Gives the scene number, or 0 when the mode has no case or its table row is missing. boss_type is
// written before the lookup, so it can change even when 0 comes back.
int BossSceneOf(const Battle& battle, eBATTLE_CARD_TYPE& boss_type) {
    switch (battle.BattleMode()) {
        case eBattleMode::WorldDungeon:
        case eBattleMode::ZuriredirDungeon: {
            boss_type = eBATTLE_CARD_TYPE::MonsterBoss;
            const auto stage = DungeonInfoManager::Instance().GetStageInfo(battle.DungeonIDN, battle.DungeonStageIdx);
            const auto step = stage ? stage->GetStepInfo(battle.DungeonDifficulty) : nullptr;
            return step ? step->Scene : 0;
        }
        case eBattleMode::Raid: {
            boss_type = eBATTLE_CARD_TYPE::RaidBoss;
            const BattleData& data = BattleData::Instance();
            const auto stage = RaidInfoManager::Instance().FindRaidStage(data.RaidIDN(), data.RaidStage());
            return stage ? stage->Scene : 0;
        }
        case eBattleMode::SoulTower2: {
            boss_type = eBATTLE_CARD_TYPE::MonsterBoss;
            const auto floor = SoulTower2InfoManager::Instance().GetInfoByIntKey(battle.DungeonIDN);
            return floor ? floor->Scene : 0;
        }
        default: return 0;
    }
}

}  // namespace

BattleEffectsController::BattleEffectsController(Ref<PAGE_Battle> page) : mEffects(std::move(page)) {}

// --- Sounds and music ---

std::string BattleEffectsController::BattleMusicOf(eBattleMode mode) {
    const std::optional<ModeSounds> sounds = SoundsOf(mode);
    return sounds ? sounds->music : std::string();
}

// No record is kept of what was loaded, so an unload must name the same mode as the load did.
void BattleEffectsController::SoundLoad(eBattleMode mode, bool is_load) {
    LoadSounds<PAGE_Battle::eSound>(is_load);
    if (const std::optional<ModeSounds> sounds = SoundsOf(mode)) sounds->load(is_load);
}

void BattleEffectsController::PlayMusic(eBattleMode mode, bool is_play, bool immediate_stop,
                                        bool is_destroy_when_stop) {
    const std::optional<ModeSounds> sounds = SoundsOf(mode);
    if (!sounds) return;
    if (is_play)
        SoundManager::Instance().PlayMusic(sounds->music, QJ_Audio::AudioFade::Both, 1.0f);
    else
        SoundManager::Instance().StopMusic(sounds->music, immediate_stop, is_destroy_when_stop, 0.5f);
}

// --- The battle camera ---

void BattleEffectsController::CreateBattleCamera(int layer) {
    // The battle camera sees the battle layer behind the interface.
    SetResolution& resolution = SetResolution::Instance();
    mBattleCamera = resolution.CloneCamera(layer, kBattleCameraDepth);
    if (!mBattleCamera) return;
    mBattleCameraMover = mBattleCamera->Object().AddComponent<QJ_CameraMove>();
    mBattleCameraMover->m_UseSmoothing = true;
    mBattleCameraMover->SetTarget(nullptr);
    // The battle camera draws behind the main one, so the main camera now clears depth alone;
    // clearing colour would wipe the battle picture already drawn.
    resolution.SetMainCameraClearFlag(ClearFlags::Depth);
    mBattleCameraBlur = mBattleCamera->Object().AddComponent<CameraBlur>();
    mBattleCameraBlur->Init(mBattleCamera);
}

void BattleEffectsController::DestroyBattleCamera() {
    if (mBattleCamera) {
        SetResolution::DestroyCamera(mBattleCamera);
        // Find can give null, and then there is no main camera flag to put back.
        if (const Ref<SetResolution> resolution = SetResolution::Find())
            resolution->SetMainCameraClearFlag(ClearFlags::Color);
    }
    mBattleCamera = nullptr;
}

float BattleEffectsController::BattleCameraMove(Vector3 target_position, float zscale, float duraton) {
    if (!mBattleCameraMover) return 0;
    // Positions are counted from the original one, not the present one, so repeated moves do not
    // add up. With the ratio at 0.2, a target at (10, 5) gives (2, 1); with z0 at -10, a zscale of
    // 0.25 gives -10 + 2.5 = -7.5, and 0 keeps the depth.
    const float z0 = mBattleCameraMover->OriginalPosition().z;
    const Vector3 position{target_position.x * CAMERA_MOVE_RATIO, target_position.y * CAMERA_MOVE_RATIO,
                           z0 - z0 * zscale};
    mBattleCameraMover->SetPosition(position, duraton);
    return duraton;
}

float BattleEffectsController::BattleCameraMoveReset(float duration) {
    if (!mBattleCameraMover) return 0;
    mBattleCameraMover->ResetPosition(duration);
    return duration;
}

// --- The boss scene ---

void BattleEffectsController::CheckBossScene(const Battle& battle, const Ref<UIBattle_UI>& hud) {
    // Cleared first, so a return before the number is set again leaves it at 0.
    mBossSceneNumber = 0;
    if (!battle.HasBattleCardType(eBATTLE_CARD_TYPE::MonsterBoss, true) &&
        !battle.HasBattleCardType(eBATTLE_CARD_TYPE::RaidBoss, true))
        return;
    eBATTLE_CARD_TYPE boss_type = eBATTLE_CARD_TYPE::MonsterBoss;
    const int scene = BossSceneOf(battle, boss_type);
    if (scene <= 0) return;
    mBossSceneNumber = scene;

    Shared<Card> boss;
    // Takes the first card of the fitting type in the first enemy deck that has one; later decks
    // are not searched.
    for (const Shared<CardDeck>& deck : battle.EnemyCardDeckList()) {
        if (!deck->HasBattleCardType({boss_type})) continue;
        for (const Shared<Card>& card : deck->CardList()) {
            if (card->m_BattleCardType != boss_type) continue;
            boss = card;
            break;
        }
        break;
    }
    // A return from here on leaves the number set without taking a card, which is why HasBossScene
    // tests both.
    if (!boss || !hud || !hud->m_BossAlertWidget) return;
    mBossSceneCard = PrefabManager::Instance().TakeUI<UI_CardLarge>(&hud->m_BossAlertWidget->Object());
    if (!mBossSceneCard) return;
    mBossSceneCard->AddWidgetsDepth(5, -1);
    mBossSceneCard->Setup(boss->m_CardData, false);
    // The card stays unseen under the alert widget until PlayBossScene fades the widget in.
    hud->m_BossAlertWidget->SetAlpha(0);
}

// The boss scene's two effects come with the mode: the alert of the campaign and the raids, the tower's own.
void BattleEffectsController::CollectDefaultEffects(const Battle& battle, const Ref<UIBattle_Deck>& own_deck) {
    // Names left from an earlier call must not reach the loader when this battle has no scene.
    mBossSceneEffect_Start.clear();
    mBossSceneEffect_End.clear();
    const eBattleMode mode = battle.BattleMode();
    if (mBossSceneNumber > 0 && mBossSceneCard) {
        switch (mode) {
            case eBattleMode::WorldDungeon:
            case eBattleMode::ZuriredirDungeon:
            case eBattleMode::Raid:
            case eBattleMode::RaidGuildCrackBoss:
                mBossSceneEffect_Start = "UI_BossAlertNew";
                mBossSceneEffect_End = "UI_BossAlertNew_2";
                break;
            case eBattleMode::SoulTower2:
                if (const Shared<CS_SoulTower2Config> config = PlayerSoulTowerData::Instance().Tower2_Config()) {
                    mBossSceneEffect_Start = config->ui_boss_scene_start_effect_id;
                    mBossSceneEffect_End = config->ui_boss_scene_end_effect_id;
                }
                break;
            default: break;
        }
    }
    mEffects.CollectDefaultEffects(mode, own_deck, battle.SpecificCardEffect, mBossSceneEffect_Start,
                                   mBossSceneEffect_End);
}

bool BattleEffectsController::HasBossScene() const {
    return mBossSceneNumber > 0 && mBossSceneCard;
}

// The number stays, so BossSceneNumber still answers after HasBossScene has turned false.
void BattleEffectsController::ReleaseBossScene() {
    mBossSceneCard.Reset();
}

// Two waits are in play: the caller's wait times the effects and fades, and talk lasts as long as
// the dialogue.
Routine BattleEffectsController::PlayBossScene(Shared<WaitEventDelegate> wait, Ref<UIBattle_UI> hud) {
    FxParticleCamera& fx = FxParticleCamera::Instance();
    // A returned time of 2.0 is waited for as 1.85, so the card starts to appear just before the
    // effect is over.
    wait->AddWaitTime(fx.PlayEffectEmitterStaticName(mBossSceneEffect_Start, "Act") - 0.15f);
    while (wait->IsWaitting()) co_await NextFrame();

    const Shared<WaitEventDelegate> talk = WaitEventDelegate::POP();
    // The card can be released while the routine waits, so it is tested after the wait; talk has
    // to be given back on this path too.
    if (!mBossSceneCard) {
        WaitEventDelegate::Release(talk);
        co_return;
    }
    const Ref<UIWidget> alert = hud->m_BossAlertWidget;
    mBossSceneCard->Object().SetLocalScale(Vector3{0.8f, 0.8f, 0.8f});
    TweenAlpha::Begin(&alert->Object(), 0.2f, 1);
    mBossSceneCard->HideCardData();
    if (hud->m_BossAlertTween) hud->m_BossAlertTween->Play("move_bossalert");
    Tutorial::Current().TalkWait(mBossSceneNumber, talk, false, true, false);
    wait->AddWaitTime(0.15f);
    while (wait->IsWaitting()) co_await NextFrame();

    // This part stays up until the dialogue ends, so its own length is not added to the wait.
    fx.PlayEffectEmitterStaticName(mBossSceneEffect_Start, "Finish");
    while (talk->IsWaitting()) co_await NextFrame();

    fx.HaltEffect(mBossSceneEffect_Start, "Finish");
    fx.PlayEffectEmitterStaticName(mBossSceneEffect_End, "Act");
    // The fade and the wait both take 0.8, so the scale is put back only once the card has faded
    // out.
    TweenAlpha::Begin(&alert->Object(), 0.8f, 0);
    wait->AddWaitTime(0.8f);
    while (wait->IsWaitting()) co_await NextFrame();

    // The card is pooled and must not take the 0.8 scale to its next use; it may also have been
    // released during the waits.
    if (mBossSceneCard) mBossSceneCard->Object().SetLocalScale(Vector3{1, 1, 1});
    WaitEventDelegate::Release(talk);
}

}  // namespace zqd
