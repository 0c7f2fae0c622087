#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "client/network.h"
#include "client/network_content.h"
#include "engine/toolkit/ui_panel.h"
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
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/game_tween_container.h"
#include "ui/anim/sound_manager.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/framework/prefab_manager.h"
#include "ui/services/tutorial.h"
#include "ui/widgets/ui_card_large.h"

namespace zqd {

// Effects, sounds, music, the battle camera and the boss scene.

using EffectType = PAGE_Battle::eBattleEffectType;

namespace {

// A panel's first render queue, less the few that an effect's own layers take below it.
int QueueBelow(const Ref<UIPanel>& panel) {
    return panel ? panel->StartingRenderQueue() - 5 : 0;
}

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

}  // namespace

void PAGE_Battle::_LoadEffect(const std::string& id, eBattleEffectType effect_type, const std::string& custom_id,
                              int /*max_emitter*/) {
    if (!mLoadedEffectNames.Contains(id)) mLoadedEffectNames.Add(id);
    if (!custom_id.empty() && !mLoadedEffectNames.Contains(custom_id)) mLoadedEffectNames.Add(custom_id);

    FxParticleCamera& fx = FxParticleCamera::Instance();
    const auto single = [&](const Ref<UIPanel>& panel, int layer) {
        fx.LoadEffectImmediate(id, QueueBelow(panel), false, layer, custom_id);
    };
    const auto multi = [&](const Ref<UIPanel>& last_band, int layer, bool check_under_4000) {
        const FxParticleCamera::BandQueues bands{QueueBelow(m_Panel_Board), QueueBelow(m_Panel_EnemyDeck),
                                                 QueueBelow(m_Panel_SelfDeck), QueueBelow(last_band)};
        fx.LoadEffectImmediateMultiRenderQueue(id, bands, false, layer, custom_id, check_under_4000,
                                               QueueBelow(m_Panel_Top));
    };
    switch (effect_type) {
        case EffectType::NormalAttack: return single(m_Panel_Top, 1);
        case EffectType::Skill: return single(m_Panel_Top, 0);
        case EffectType::SkillWide: return multi(m_Panel_BoardTop, 1, true);
        case EffectType::Buff: return single(m_Panel_BoardTop, 1);
        case EffectType::UI_UnderBoardTop: return multi(m_Panel_BoardTop, 1, false);
        case EffectType::UI_UnderTop: return multi(m_Panel_Top, 0, false);
        case EffectType::UI_UIFront: return single(m_Panel_UIFront, 0);
        case EffectType::UI_CommandFront: return single(m_Panel_CommandFront, 0);
        default: return;
    }
}

void PAGE_Battle::_LoadEffect(const Shared<EffectInfo>& info) {
    if (info) _LoadEffect(info->m_ID, info->m_EffectType, info->m_CustomID, info->m_MaxEmitterCount);
}

void PAGE_Battle::_LoadEffectClone(const std::string& id, int max_emitter) {
    if (max_emitter <= 1 || mEffectCloneIgnore) return;
    FxParticleCamera::Instance().CreateAllEmitterClones(id, max_emitter - 1);
}

void PAGE_Battle::DestroyEffects(const List<std::string>& destroy_effect) {
    for (const std::string& id : destroy_effect) {
        FxParticleCamera::Instance().DestroyEffect(id);
        mLoadedEffectNames.RemoveAll([&](const std::string& name) { return name == id; });
    }
}

Routine PAGE_Battle::_Process_LoadEffect_Async(LoadEffectInfo load_info, List<std::string> destroy_effect,
                                               int yield_count, bool remove_only) {
    DestroyEffects(destroy_effect);
    if (remove_only) co_return;
    // Each load but the last of a slice serves the connections, so that they are not starved by a long load.
    const List<Shared<EffectInfo>> entries = load_info.EffectInfoList();
    for (int i = 0; i < entries.Count(); ++i) {
        _LoadEffect(entries[i]);
        if (yield_count <= 0 || i % yield_count == 0) {
            co_await NextFrame();
        } else {
            Network::Instance().UpdateNetwork();
            NetworkContent::Instance().UpdateNetwork();
        }
    }
}

Routine PAGE_Battle::_Process_LoadEffectClone_Async(LoadEffectInfo load_info, int yield_count) {
    const List<Shared<EffectInfo>> entries = load_info.EffectInfoList();
    for (int i = 0; i < entries.Count(); ++i) {
        if (entries[i]) _LoadEffectClone(entries[i]->m_ID, entries[i]->m_MaxEmitterCount);
        if (yield_count <= 0 || i % yield_count == 0) co_await NextFrame();
    }
}

void PAGE_Battle::_Process_LoadEffect_Sync(const LoadEffectInfo& load_info, const List<std::string>& destroy_effect,
                                           bool destroy_only) {
    DestroyEffects(destroy_effect);
    if (destroy_only) return;
    for (const Shared<EffectInfo>& info : load_info.EffectInfoList()) _LoadEffect(info);
}

void PAGE_Battle::_Process_LoadEffectClone_Sync(const LoadEffectInfo& load_info) {
    for (const Shared<EffectInfo>& info : load_info.EffectInfoList())
        if (info) _LoadEffectClone(info->m_ID, info->m_MaxEmitterCount);
}

void PAGE_Battle::CollectDefaultEffects() {
    LoadEffectInfo& set = mDefaultLoadEffects;
    set.Clear();
    set.AddEffect("UI_BattleStart", EffectType::UI_UnderTop);
    set.AddEffect("BF_Damage", EffectType::Buff);
    set.AddEffect("UI_CardActive", EffectType::UI_UnderBoardTop);
    set.AddEffect("UI_CardCasting", EffectType::UI_UnderBoardTop);
    set.AddEffect("UI_CardBurning", EffectType::UI_UnderBoardTop, 3);
    set.AddEffect("UI_CardDestroy", EffectType::UI_UnderBoardTop, 3);
    set.AddEffect("UI_CardBurning", EffectType::UI_UnderTop, 1, "UI_CardBurning_Large");
    set.AddEffect("UI_CardEnterA", EffectType::UI_UnderTop);
    set.AddEffect("UI_OrderReady", EffectType::UI_CommandFront);
    set.AddEffect("UI_OrderSelect", EffectType::UI_CommandFront);
    set.AddEffect("UI_OrderAct", EffectType::UI_CommandFront);
    const Ref<UIBattle_Deck> own = m_CardDecks.AtOr(0);
    if (own && own->GetCardDeck() && own->GetCardDeck()->GetUseItemSkillCount() > 0) {
        set.AddEffect("UI_ItemReady", EffectType::UI_CommandFront);
        set.AddEffect("UI_ItemSelect", EffectType::UI_CommandFront);
        set.AddEffect("UI_ItemAct", EffectType::UI_CommandFront);
    }
    set.AddEffect("UI_CardDefense", EffectType::Buff);
    if (own && own->HasSupportCard()) set.AddEffect("UI_CardEnterB", EffectType::UI_UnderTop);

    mBossSceneEffect_Start.clear();
    mBossSceneEffect_End.clear();
    const bool boss_scene = mBossSceneNumber > 0 && mBossSceneCard;
    const auto boss_alert = [&] {
        if (!boss_scene) return;
        mBossSceneEffect_Start = "UI_BossAlertNew";
        mBossSceneEffect_End = "UI_BossAlertNew_2";
    };
    switch (mBattle->BattleMode()) {
        case eBattleMode::WorldDungeon:
        case eBattleMode::ZuriredirDungeon:
            set.AddEffect("UI_GoldDrop", EffectType::UI_UnderBoardTop, 3);
            set.AddEffect("UI_GetExp", EffectType::UI_UnderBoardTop, 3);
            boss_alert();
            break;
        case eBattleMode::Raid:
        case eBattleMode::RaidGuildCrackBoss:
            boss_alert();
            set.AddEffect(mBattle->SpecificCardEffect, EffectType::UI_UnderBoardTop);
            set.AddEffect("UI_RaidBossDie", EffectType::UI_UnderBoardTop);
            set.AddEffect("UI_RaidBossDie", EffectType::UI_UnderTop, 1, "UI_RaidBossDie_Large");
            break;
        case eBattleMode::SoulTower: set.AddEffect("UI_GoldDrop", EffectType::UI_UnderBoardTop, 3); break;
        case eBattleMode::SoulTower2:
            if (const Shared<CS_SoulTower2Config> config = PlayerSoulTowerData::Instance().Tower2_Config();
                boss_scene && config) {
                mBossSceneEffect_Start = config->ui_boss_scene_start_effect_id;
                mBossSceneEffect_End = config->ui_boss_scene_end_effect_id;
            }
            break;
        default: break;
    }
    set.AddEffect(mBossSceneEffect_Start, EffectType::UI_UnderBoardTop);
    set.AddEffect(mBossSceneEffect_End, EffectType::UI_UnderBoardTop);
}

Routine PAGE_Battle::LoadDefaultEffect() {
    CollectDefaultEffects();
    co_await _Process_LoadEffect_Async(mDefaultLoadEffects, {}, 5, false);
    co_await _Process_LoadEffectClone_Async(mDefaultLoadEffects, 5);

    List<LoadEffectInfo> deck_effects;
    for (int i = 0; i < 2; ++i)
        if (const Ref<UIBattle_Deck> deck = m_CardDecks.AtOr(i)) deck_effects.Add(deck->CollectEffectInfo());
    co_await NextFrame();

    const Shared<CS_BattleConfig>& config = BattleData::Instance().BattleConfig();
    if (config && config->HasGlobalFlag(eGlobalBattleConfigFlag::NotPreloadEffect)) co_return;
    for (const LoadEffectInfo& effects : deck_effects) co_await _Process_LoadEffect_Async(effects, {}, 5, false);
}

std::string PAGE_Battle::BattleMusicOf(eBattleMode mode) {
    const std::optional<ModeSounds> sounds = SoundsOf(mode);
    return sounds ? sounds->music : std::string();
}

void PAGE_Battle::SoundLoad(bool is_load) {
    LoadSounds<eSound>(is_load);
    if (const std::optional<ModeSounds> sounds = SoundsOf(mBattle->BattleMode())) sounds->load(is_load);
}

void PAGE_Battle::PlayMusic(bool is_play, bool immediate_stop, bool is_destroy_when_stop) {
    const std::optional<ModeSounds> sounds = SoundsOf(mBattle->BattleMode());
    if (!sounds) return;
    if (is_play)
        SoundManager::Instance().PlayMusic(sounds->music, QJ_Audio::AudioFade::Both, 1.0f);
    else
        SoundManager::Instance().StopMusic(sounds->music, immediate_stop, is_destroy_when_stop, 0.5f);
}

float PAGE_Battle::BattleCameraMove(Vector3 target_position, float zscale, float duraton) {
    if (!mBattleCameraMover) return 0;
    const float z0 = mBattleCameraMover->OriginalPosition().z;
    const Vector3 position{target_position.x * CAMERA_MOVE_RATIO, target_position.y * CAMERA_MOVE_RATIO,
                           z0 - z0 * zscale};
    mBattleCameraMover->SetPosition(position, duraton);
    return duraton;
}

float PAGE_Battle::BattleCameraMoveReset(float duration) {
    if (!mBattleCameraMover) return 0;
    mBattleCameraMover->ResetPosition(duration);
    return duration;
}

namespace {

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

void PAGE_Battle::CheckBossScene() {
    mBossSceneNumber = 0;
    if (!mBattle->HasBattleCardType(eBATTLE_CARD_TYPE::MonsterBoss, true) &&
        !mBattle->HasBattleCardType(eBATTLE_CARD_TYPE::RaidBoss, true))
        return;
    eBATTLE_CARD_TYPE boss_type = eBATTLE_CARD_TYPE::MonsterBoss;
    const int scene = BossSceneOf(*mBattle, boss_type);
    if (scene <= 0) return;
    mBossSceneNumber = scene;

    Shared<Card> boss;
    for (const Shared<CardDeck>& deck : mBattle->EnemyCardDeckList()) {
        if (!deck->HasBattleCardType({boss_type})) continue;
        for (const Shared<Card>& card : deck->CardList()) {
            if (card->m_BattleCardType != boss_type) continue;
            boss = card;
            break;
        }
        break;
    }
    if (!boss || !m_BattleUI || !m_BattleUI->m_BossAlertWidget) return;
    mBossSceneCard =
        PrefabManager::Instance().GetUI<UI_CardLarge>("UI_CardLarge", &m_BattleUI->m_BossAlertWidget->Object());
    if (!mBossSceneCard) return;
    mBossSceneCard->AddWidgetsDepth(5, -1);
    mBossSceneCard->Setup(boss->m_CardData, false);
    m_BattleUI->m_BossAlertWidget->SetAlpha(0);
}

Routine PAGE_Battle::PlayBossScene(Shared<WaitEventDelegate> wait) {
    FxParticleCamera& fx = FxParticleCamera::Instance();
    wait->AddWaitTime(fx.PlayEffectEmitterStaticName(mBossSceneEffect_Start, "Act") - 0.15f);
    while (wait->IsWaitting()) co_await NextFrame();

    const Shared<WaitEventDelegate> talk = WaitEventDelegate::POP();
    if (!mBossSceneCard) {
        WaitEventDelegate::Release(talk);
        co_return;
    }
    const Ref<UIWidget> alert = m_BattleUI->m_BossAlertWidget;
    mBossSceneCard->Object().SetLocalScale(Vector3{0.8f, 0.8f, 0.8f});
    TweenAlpha::Begin(&alert->Object(), 0.2f, 1);
    mBossSceneCard->HideCardData();
    if (m_BattleUI->m_BossAlertTween) m_BattleUI->m_BossAlertTween->Play("move_bossalert");
    Tutorial::Current().TalkWait(mBossSceneNumber, talk, false, true, false);
    wait->AddWaitTime(0.15f);
    while (wait->IsWaitting()) co_await NextFrame();

    fx.PlayEffectEmitterStaticName(mBossSceneEffect_Start, "Finish");
    while (talk->IsWaitting()) co_await NextFrame();

    fx.HaltEffect(mBossSceneEffect_Start, "Finish");
    fx.PlayEffectEmitterStaticName(mBossSceneEffect_End, "Act");
    TweenAlpha::Begin(&alert->Object(), 0.8f, 0);
    wait->AddWaitTime(0.8f);
    while (wait->IsWaitting()) co_await NextFrame();

    if (mBossSceneCard) mBossSceneCard->Object().SetLocalScale(Vector3{1, 1, 1});
    WaitEventDelegate::Release(talk);
}

void PAGE_Battle::PlaySound(eSound sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

}  // namespace zqd
