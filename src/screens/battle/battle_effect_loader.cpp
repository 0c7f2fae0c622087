/*
 * Turns lists of effect ids into loaded effects in the shared effect camera and keeps the names
 * needed to destroy them later. Callers fill a LoadEffectInfo, which merges duplicates; the set
 * then goes through a load pass and, where several copies must play together, a clone pass after
 * it. Both passes exist as routines spread over frames and as plain calls that finish at once.
 * Single loads end in _LoadEffect, which derives render queues from the page's panels, so the page
 * must exist by then. mLoadedEffectNames is the shared record: loading adds to it, DestroyEffects
 * takes from it and UnloadAll empties it.
 */
#include "screens/battle/battle_effect_loader.h"

#include "battle/card_deck.h"
#include "client/network.h"
#include "client/network_content.h"
#include "engine/toolkit/ui_panel.h"
#include "net/input_round.h"
#include "net/packets/battle_enums.h"
#include "net/packets/config.h"
#include "player/battle_data.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_deck.h"
#include "ui/anim/fx_particle_camera.h"

namespace zqd {

using EffectType = BattleEffectLoader::eBattleEffectType;

namespace {

// A panel's first render queue, less the few that an effect's own layers take below it.
int QueueBelow(const Ref<UIPanel>& panel) {
    // A panel starting at 3020 gives 3015; a null panel gives 0.
    return panel ? panel->StartingRenderQueue() - 5 : 0;
}

}  // namespace

Shared<BattleEffectLoader::EffectInfo> BattleEffectLoader::LoadEffectInfo::AddEffect(const std::string& id,
                                                                                     eBattleEffectType effect_type,
                                                                                     int max_emitter_count,
                                                                                     const std::string& custom_id) {
    // Lets callers pass optional names unchecked, as CollectDefaultEffects does with the boss
    // scene's effects; the result is then null.
    if (id.empty()) return nullptr;
    for (const Shared<EffectInfo>& info : mEffectInfoList) {
        // Id and custom id together form the key, so "UI_CardBurning" and its "_Large" variant are
        // two entries. On a match the first caller's effect type is kept, even if the new one
        // differs.
        if (info->m_ID != id || info->m_CustomID != custom_id) continue;
        // The larger count wins and counts are not summed: 3 followed by 1 stays 3.
        if (max_emitter_count > info->m_MaxEmitterCount) info->m_MaxEmitterCount = max_emitter_count;
        return info;
    }
    const auto info = MakeShared<EffectInfo>(EffectInfo{id, effect_type, custom_id, max_emitter_count});
    mEffectInfoList.Add(info);
    return info;
}

Shared<BattleEffectLoader::EffectInfo> BattleEffectLoader::LoadEffectInfo::FindEffect(
    const std::string& effect_id) const {
    for (const Shared<EffectInfo>& info : mEffectInfoList) {
        // Only the id is compared, so the first entry wins: "UI_CardBurning" finds the plain entry
        // added before the large one, and a custom id finds nothing unless it is also some entry's
        // id.
        if (info->m_ID == effect_id) return info;
    }
    return nullptr;
}

BattleEffectLoader::BattleEffectLoader(Ref<PAGE_Battle> page) : mPage(std::move(page)) {}

void BattleEffectLoader::_LoadEffect(const std::string& id, eBattleEffectType effect_type,
                                     const std::string& custom_id) {
    // Both names are recorded, since the camera is told to destroy effects name by name; the
    // checks keep a reloaded effect from being listed twice.
    if (!mLoadedEffectNames.Contains(id)) mLoadedEffectNames.Add(id);
    if (!custom_id.empty() && !mLoadedEffectNames.Contains(custom_id)) mLoadedEffectNames.Add(custom_id);

    FxParticleCamera& fx = FxParticleCamera::Instance();
    const PAGE_Battle& page = *mPage;
    const auto single = [&](std::string_view panel, int layer) {
        fx.LoadEffectImmediate(id, QueueBelow(page.Panel(panel)), false, layer, custom_id);
    };
    const auto multi = [&](std::string_view last_band, int layer, bool check_under_4000) {
        // Four bands of queues, of which only the last varies by kind. The top panel's queue is
        // passed separately as well, even when the last band is already "Top".
        const FxParticleCamera::BandQueues bands{QueueBelow(page.Panel("Board")), QueueBelow(page.Panel("EnemyDeck")),
                                                 QueueBelow(page.Panel("SelfDeck")), QueueBelow(page.Panel(last_band))};
        fx.LoadEffectImmediateMultiRenderQueue(id, bands, false, layer, custom_id, check_under_4000,
                                               QueueBelow(page.Panel("Top")));
    };
    switch (effect_type) {
        // Normal attacks and skills share the top panel's queue and differ only in the layer.
        case EffectType::NormalAttack: return single("Top", 1);
        case EffectType::Skill: return single("Top", 0);
        case EffectType::SkillWide: return multi("BoardTop", 1, true);
        case EffectType::Buff: return single("BoardTop", 1);
        case EffectType::UI_UnderBoardTop: return multi("BoardTop", 1, false);
        case EffectType::UI_UnderTop: return multi("Top", 0, false);
        case EffectType::UI_UIFront: return single("UIFront", 0);
        case EffectType::UI_CommandFront: return single("CommandFront", 0);
        default: return;
    }
}

void BattleEffectLoader::_LoadEffect(const Shared<EffectInfo>& info) {
    // Null entries are skipped. The emitter count is not used here, so a caller that needs copies
    // must run the clone pass too.
    if (info) _LoadEffect(info->m_ID, info->m_EffectType, info->m_CustomID);
}

void BattleEffectLoader::_LoadEffectClone(const std::string& id, int max_emitter) {
    // The loaded effect counts as the first copy: 3 emitters need 2 clones, while 1 or less needs
    // none.
    if (max_emitter <= 1 || mEffectCloneIgnore) return;
    FxParticleCamera::Instance().CreateAllEmitterClones(id, max_emitter - 1);
}

void BattleEffectLoader::DestroyEffects(const List<std::string>& destroy_effect) {
    for (const std::string& id : destroy_effect) {
        FxParticleCamera::Instance().DestroyEffect(id);
        // Forgetting the name keeps UnloadAll from destroying it again. Only exact names go, so a
        // variant loaded under a custom id stays recorded unless it is listed too. The loop reads
        // destroy_effect while this record shrinks, so the two must be separate lists.
        mLoadedEffectNames.RemoveAll([&](const std::string& name) { return name == id; });
    }
}

// The set and the ids are taken by value, so they live in the coroutine's frame and outlast the
// caller's temporaries across the frame waits.
Routine BattleEffectLoader::_Process_LoadEffect_Async(LoadEffectInfo load_info, List<std::string> destroy_effect,
                                                      int yield_count, bool remove_only) {
    DestroyEffects(destroy_effect);
    if (remove_only) co_return;
    // Each load but the last of a slice serves the connections, so that they are not starved by a long load.
    const List<Shared<EffectInfo>> entries = load_info.EffectInfoList();
    for (int i = 0; i < entries.Count(); ++i) {
        _LoadEffect(entries[i]);
        // With a yield_count of 5, twelve entries load as 1, 5, 5 and 1 over four frames, because
        // index 0 already waits. Zero or less waits after each entry, and testing that first
        // avoids a division by zero.
        if (yield_count <= 0 || i % yield_count == 0) {
            co_await NextFrame();
        } else {
            // Lasts to the end of this block, so both connections are updated within the same
            // round.
            const VRL::InputRound round;
            Network::Instance().UpdateNetwork();
            NetworkContent::Instance().UpdateNetwork();
        }
    }
}

Routine BattleEffectLoader::_Process_LoadEffectClone_Async(LoadEffectInfo load_info, int yield_count) {
    const List<Shared<EffectInfo>> entries = load_info.EffectInfoList();
    for (int i = 0; i < entries.Count(); ++i) {
        // Runs on effects that are already loaded, so the load pass for the same set has to come
        // first. Frames are divided as in that pass, but the connections are not served in
        // between.
        if (entries[i]) _LoadEffectClone(entries[i]->m_ID, entries[i]->m_MaxEmitterCount);
        if (yield_count <= 0 || i % yield_count == 0) co_await NextFrame();
    }
}

// The whole set loads within this call, with no frame wait and no network update, so a long list
// holds up the caller until it is done.
void BattleEffectLoader::_Process_LoadEffect_Sync(const LoadEffectInfo& load_info,
                                                  const List<std::string>& destroy_effect, bool destroy_only) {
    DestroyEffects(destroy_effect);
    if (destroy_only) return;
    for (const Shared<EffectInfo>& info : load_info.EffectInfoList()) _LoadEffect(info);
}

void BattleEffectLoader::_Process_LoadEffectClone_Sync(const LoadEffectInfo& load_info) {
    for (const Shared<EffectInfo>& info : load_info.EffectInfoList())
        if (info) _LoadEffectClone(info->m_ID, info->m_MaxEmitterCount);
}

void BattleEffectLoader::CollectDefaultEffects(eBattleMode mode, const Ref<UIBattle_Deck>& own_deck,
                                               const std::string& specific_card_effect,
                                               const std::string& boss_scene_start, const std::string& boss_scene_end) {
    LoadEffectInfo& set = mDefaultLoadEffects;
    // Entries that others added through DefaultLoadEffects() are lost here, so such additions must
    // come after this call.
    set.Clear();
    set.AddEffect("UI_BattleStart", EffectType::UI_UnderTop);
    set.AddEffect("BF_Damage", EffectType::Buff);
    set.AddEffect("UI_CardActive", EffectType::UI_UnderBoardTop);
    set.AddEffect("UI_CardCasting", EffectType::UI_UnderBoardTop);
    set.AddEffect("UI_CardBurning", EffectType::UI_UnderBoardTop, 3);
    set.AddEffect("UI_CardDestroy", EffectType::UI_UnderBoardTop, 3);
    // The same effect again for the top band. Its custom id keeps it from merging with the entry
    // of 3 above, and its count of 1 means that it gets no clones.
    set.AddEffect("UI_CardBurning", EffectType::UI_UnderTop, 1, "UI_CardBurning_Large");
    set.AddEffect("UI_CardEnterA", EffectType::UI_UnderTop);
    set.AddEffect("UI_OrderReady", EffectType::UI_CommandFront);
    set.AddEffect("UI_OrderSelect", EffectType::UI_CommandFront);
    set.AddEffect("UI_OrderAct", EffectType::UI_CommandFront);
    // Item effects are loaded only for a deck that has item skills to use; a null deck or card
    // deck counts as having none.
    if (own_deck && own_deck->GetCardDeck() && own_deck->GetCardDeck()->GetUseItemSkillCount() > 0) {
        set.AddEffect("UI_ItemReady", EffectType::UI_CommandFront);
        set.AddEffect("UI_ItemSelect", EffectType::UI_CommandFront);
        set.AddEffect("UI_ItemAct", EffectType::UI_CommandFront);
    }
    set.AddEffect("UI_CardDefense", EffectType::Buff);
    if (own_deck && own_deck->HasSupportCard()) set.AddEffect("UI_CardEnterB", EffectType::UI_UnderTop);

    switch (mode) {
        case eBattleMode::WorldDungeon:
        case eBattleMode::ZuriredirDungeon:
            set.AddEffect("UI_GoldDrop", EffectType::UI_UnderBoardTop, 3);
            set.AddEffect("UI_GetExp", EffectType::UI_UnderBoardTop, 3);
            break;
        case eBattleMode::Raid:
        case eBattleMode::RaidGuildCrackBoss:
            // An empty name adds nothing, so a raid without such an effect needs no check here.
            set.AddEffect(specific_card_effect, EffectType::UI_UnderBoardTop);
            set.AddEffect("UI_RaidBossDie", EffectType::UI_UnderBoardTop);
            set.AddEffect("UI_RaidBossDie", EffectType::UI_UnderTop, 1, "UI_RaidBossDie_Large");
            break;
        case eBattleMode::SoulTower: set.AddEffect("UI_GoldDrop", EffectType::UI_UnderBoardTop, 3); break;
        default: break;
    }
    // Outside the switch, so the boss scene's effects are possible in any mode; if both names are
    // equal they make one entry.
    set.AddEffect(boss_scene_start, EffectType::UI_UnderBoardTop);
    set.AddEffect(boss_scene_end, EffectType::UI_UnderBoardTop);
}

Routine BattleEffectLoader::LoadDefaultEffect(List<Ref<UIBattle_Deck>> decks) {
    co_await _Process_LoadEffect_Async(mDefaultLoadEffects, {}, 5, false);
    // Cloning waits until the whole default set is loaded. The decks' effects further down get no
    // clone pass here.
    co_await _Process_LoadEffectClone_Async(mDefaultLoadEffects, 5);

    List<LoadEffectInfo> deck_effects;
    for (const Ref<UIBattle_Deck>& deck : decks)
        if (deck) deck_effects.Add(deck->CollectEffectInfo());
    co_await NextFrame();

    const Shared<CS_BattleConfig>& config = BattleData::Instance().BattleConfig();
    // With this flag the decks' effects are left to be loaded when they are needed. A null
    // configuration preloads them.
    if (config && config->HasGlobalFlag(eGlobalBattleConfigFlag::NotPreloadEffect)) co_return;
    for (const LoadEffectInfo& effects : deck_effects) co_await _Process_LoadEffect_Async(effects, {}, 5, false);
}

void BattleEffectLoader::UnloadAll() {
    // The names are cleared below in either case, so effects kept for the next page can no longer
    // be destroyed through this loader's record.
    if (!mEffectDestroyIgnore) {
        for (const std::string& name : mLoadedEffectNames) FxParticleCamera::Instance().DestroyEffect(name);
    }
    mLoadedEffectNames.Clear();
    mDefaultLoadEffects.Clear();
}

}  // namespace zqd
