/*
 * Draws one stage of the popup and keeps track of the particle effects it starts. Setup copies the
 * stage's state and starts the effects of a playable stage, and the names of the started clones
 * are kept so that Hide and UnSet can halt just those. The play count is shown from the icon's own
 * copy, which ResetPlayCount and UpdatePlayCount keep in step with the player's record. A touch is
 * passed on to the popup until UnSet drops it.
 */
#include "screens/dungeons/ui_popup_world_dungeon_stage_icon.h"

#include "base/format.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/dungeon.h"
#include "player/player_dungeon_data.h"
#include "screens/dungeons/popup_world_dungeon_stage.h"
#include "system/halv_time.h"
#include "ui/anim/frame_animate.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupWorldDungeonStageIcon) {
    ZQD_FIELDS(m_StageTable, m_StageSprite, m_AlertSprite, m_Collider, m_BossFireEffectParent,
               m_NormalPortalEffectParent, m_BossPortalEffectParent, m_SelectedIconParent, m_StagePassState,
               m_StarGroup, m_Stars);
    // Both may be null, so each use of them is checked.
    ZQD_OPTIONAL_FIELDS(m_AlertAnimation, m_StageNumber);
    ZQD_HANDLERS(OnStageIconClicked);
}

namespace {

// The stage sprite's looks: locked and open, then the same for a boss.
constexpr int kOpenLook = 1;
constexpr int kBossLook = 2;

}  // namespace

// Starts a clone of an emitter and returns the clone's object name, the handle that HaltEffects
// needs. The name is empty when there is no camera, the emitter is not loaded or nothing was
// played.
std::string UIPopupWorldDungeonStageIcon::PlayClone(const char* effect, const char* emitter,
                                                    const Ref<SceneObject>& parent) const {
    const Ref<FxParticleCamera> camera = FxParticleCamera::Find();
    if (!camera || !camera->ContainEmitter(effect, emitter)) return {};
    Ref<ParticleEmitter> played;
    camera->PlayEffectEmitterClone(effect, emitter, 1.0f, false, parent, false, 0, &played);
    return played ? played->Object().Name() : std::string();
}

void UIPopupWorldDungeonStageIcon::Setup(int dungeon_idn, uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty,
                                         bool complete, bool playable, bool boss, int daily_play_count, int daily_max,
                                         int stars, DateTime last_start_check_time,
                                         const Ref<POPUP_WorldDungeonStage>& parent, bool target) {
    mParent = parent;
    mIsBossStage = boss;
    mDungeonIDN = dungeon_idn;
    mStageIdx = stage_idx;
    if (m_StageNumber) m_StageNumber->SetText(ToText(stage_idx));
    mDifficulty = difficulty;
    mStarCount = stars;
    mDailyPlayCount = daily_play_count;
    mMaxPlayCount = daily_max;
    mLastStageStartCheckTime = last_start_check_time;
    mPlayable = playable;
    m_StageSprite->Object().SetActive(true);

    m_AlertSprite->SetAlpha(target ? 1.0f : 0.0f);
    if (m_AlertAnimation) target ? m_AlertAnimation->PlayAll() : m_AlertAnimation->StopAnim();

    // The look is a sum: 0 is a locked stage, 1 an open one, 2 a locked boss and 3 an open boss.
    // The sprite's images must stay in that order.
    m_StageSprite->SetActiveIndex((playable ? kOpenLook : 0) + (boss ? kBossLook : 0));
    m_Collider->SetEnabled(playable);

    // The names are overwritten here, so effects of an earlier Setup have to be halted first, by
    // Hide or UnSet; afterwards nothing holds their names.
    if (playable) {
        if (boss) {
            mEffectActEmitterName = PlayClone(kBossOpenEffect, "Act", m_BossPortalEffectParent);
            mEffectIdleEmitterName = PlayClone(kBossOpenEffect, "Idle", m_BossPortalEffectParent);
            mEffectIdleEmitterName2 = PlayClone(kBossDecoEffect, "Idle", m_BossFireEffectParent);
        } else {
            mEffectActEmitterName = PlayClone(kNormalOpenEffect, "Act", m_NormalPortalEffectParent);
            mEffectIdleEmitterName = PlayClone(kNormalOpenEffect, "Idle", m_NormalPortalEffectParent);
        }
    }

    ShowPlayCount();
    m_StarGroup->SetAlpha(complete ? 1.0f : 0.0f);
    // With three stars on the icon and stars = 2, the first two get index 1 and the third 0. An
    // incomplete stage gets 0 throughout.
    for (int i = 0; i < m_Stars.Count(); ++i) m_Stars[i]->SetActiveIndex(complete && i < stars ? 1 : 0);
}

void UIPopupWorldDungeonStageIcon::ShowPlayCount() {
    const bool shown = mPlayable && mDifficulty != eDUNGEON_DIFFICULTY::Normal;
    m_StagePassState->Object().SetActive(shown);
    // With 3 plays a day and 1 used this reads "2/3". The plays left stop at 0, so 4 used still
    // reads "0/3".
    if (shown) m_StagePassState->SetText(Format("{0}/{1}", LeftDailyPlayCount(), mMaxPlayCount));
}

// Only the clone names are stored, not their effect, so boss must match the stage that Setup
// played them for; otherwise the names are looked for under the wrong effect.
void UIPopupWorldDungeonStageIcon::HaltEffects(bool boss) {
    const Ref<FxParticleCamera> camera = FxParticleCamera::Find();
    if (!camera) return;
    const char* open = boss ? kBossOpenEffect : kNormalOpenEffect;
    for (const std::string* name : {&mEffectActEmitterName, &mEffectIdleEmitterName}) {
        if (!name->empty()) camera->HaltEffect(open, *name);
    }
    if (boss && !mEffectIdleEmitterName2.empty()) camera->HaltEffect(kBossDecoEffect, mEffectIdleEmitterName2);
}

void UIPopupWorldDungeonStageIcon::UnSet() {
    HaltEffects(mIsBossStage);
    mEffectActEmitterName.clear();
    mEffectIdleEmitterName.clear();
    mEffectIdleEmitterName2.clear();
    // Without the popup a late touch plays its sound and goes no further.
    mParent = nullptr;
    m_StageSprite->SetActiveIndex(0);
    m_AlertSprite->SetAlpha(0);
    if (m_AlertAnimation) m_AlertAnimation->StopAnim();
}

void UIPopupWorldDungeonStageIcon::SetPlace(int number) {
    Object().SetName(Format("Stage{0}", number));
    if (m_StageNumber) m_StageNumber->SetText(ToText(number));
}

void UIPopupWorldDungeonStageIcon::Hide(bool boss) {
    m_StageSprite->SetActiveIndex(boss ? kBossLook : 0);
    m_StagePassState->Object().SetActive(false);
    m_AlertSprite->SetAlpha(0);
    m_StarGroup->SetAlpha(0);
    HaltEffects(boss);
    if (m_AlertAnimation) m_AlertAnimation->StopAnim();
}

void UIPopupWorldDungeonStageIcon::SetActive(bool active) {
    Object().SetActive(active);
}

// Sets the collider directly, whether or not the stage is playable; the next Setup puts it back to
// the playable state.
void UIPopupWorldDungeonStageIcon::ClickEnable(bool enable) {
    m_Collider->SetEnabled(enable);
}

void UIPopupWorldDungeonStageIcon::ResetPlayCount() {
    const DateTime now = HalvTime::REAL_TIME();
    // The player's record is reset along with the icon's copy, so that a later UpdatePlayCount
    // does not bring the old count back.
    if (const auto record = PlayerDungeonData::Instance().GetStageData(mDungeonIDN, mStageIdx, mDifficulty)) {
        record->last_stage_start_check_time = now;
        record->daily_play_count = 0;
    }
    mLastStageStartCheckTime = now;
    mDailyPlayCount = 0;
    ShowPlayCount();
}

void UIPopupWorldDungeonStageIcon::UpdatePlayCount() {
    // A stage without a record keeps the values that Setup was given.
    if (const auto record = PlayerDungeonData::Instance().GetStageData(mDungeonIDN, mStageIdx, mDifficulty)) {
        mLastStageStartCheckTime = record->last_stage_start_check_time;
        mDailyPlayCount = record->daily_play_count;
    }
    ShowPlayCount();
}

void UIPopupWorldDungeonStageIcon::OnStageIconClicked() {
    SoundManager::Instance().PlayOneShot(POPUP_WorldDungeonStage::eSound::UI_SelectStage);
    if (mParent) mParent->OnStageSelected(this);
}

}  // namespace zqd
