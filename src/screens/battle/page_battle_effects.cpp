#include "base/log.h"
#include "screens/battle/page_battle.h"
#include "ui/anim/wait_event_delegate.h"

namespace zqd {

// Effects, sounds, music, the battle camera and the boss scene.

void PAGE_Battle::SoundLoad(bool /*is_load*/) {
    NotBuilt("battle sounds");
}

void PAGE_Battle::PlayMusic(bool /*is_play*/, bool /*immediate_stop*/, bool /*is_destroy_when_stop*/) {
    NotBuilt("battle music");
}

void PAGE_Battle::BattleCameraMoveReset(float /*duration*/) {
    NotBuilt("battle camera");
}

Routine PAGE_Battle::PlayBossScene(Shared<WaitEventDelegate> /*wait*/) {
    NotBuilt("boss scene");
    co_return;
}

Routine PAGE_Battle::_Process_LoadEffect_Async(LoadEffectInfo /*load*/, List<std::string> /*unload*/,
                                               int /*yield_count*/, bool /*remove_only*/) {
    NotBuilt("battle effects");
    co_return;
}

void PAGE_Battle::CheckBossScene() {
    NotBuilt("boss scene");
}

Routine PAGE_Battle::LoadDefaultEffect() {
    NotBuilt("battle effects");
    co_return;
}

void PAGE_Battle::PlaySound(eSound /*sound*/) {
    NotBuilt("battle sounds");
}

void PAGE_Battle::_LoadEffect(const std::string& /*effect_id*/, eBattleEffectType /*effect_type*/) {
    NotBuilt("battle effects");
}

}  // namespace zqd
