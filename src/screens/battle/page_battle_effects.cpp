/*
 * Passes the page's sound, music, camera and boss-scene calls on to mEffectsControl, adding the
 * current battle or its mode, the first deck view or the battle UI where the controller takes
 * them. PlaySound alone goes straight to the SoundManager.
 */
#include "battle/battle.h"
#include "screens/battle/page_battle.h"
#include "ui/anim/sound_manager.h"

namespace zqd {

// Sounds, music, the battle camera and the boss scene are the effects controller's; the page names them.

void PAGE_Battle::CollectDefaultEffects() {
    mEffectsControl.CollectDefaultEffects(*GetBattle(), m_CardDecks.AtOr(0));
}

std::string PAGE_Battle::BattleMusicOf(eBattleMode mode) {
    return BattleEffectsController::BattleMusicOf(mode);
}

void PAGE_Battle::SoundLoad(bool is_load) {
    // The mode comes from the current battle, here and in PlayMusic, so a battle must be set
    // before either is called.
    mEffectsControl.SoundLoad(GetBattle()->BattleMode(), is_load);
}

void PAGE_Battle::PlayMusic(bool is_play, bool immediate_stop, bool is_destroy_when_stop) {
    mEffectsControl.PlayMusic(GetBattle()->BattleMode(), is_play, immediate_stop, is_destroy_when_stop);
}

float PAGE_Battle::BattleCameraMove(Vector3 target_position, float zscale, float duraton) {
    return mEffectsControl.BattleCameraMove(target_position, zscale, duraton);
}

float PAGE_Battle::BattleCameraMoveReset(float duration) {
    return mEffectsControl.BattleCameraMoveReset(duration);
}

void PAGE_Battle::CheckBossScene() {
    mEffectsControl.CheckBossScene(*GetBattle(), m_BattleUI);
}

Routine PAGE_Battle::PlayBossScene(Shared<WaitEventDelegate> wait) {
    // Only this function's own share of the wait is moved away; the caller keeps its share and may
    // go on using it.
    return mEffectsControl.PlayBossScene(std::move(wait), m_BattleUI);
}

void PAGE_Battle::PlaySound(eSound sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

}  // namespace zqd
