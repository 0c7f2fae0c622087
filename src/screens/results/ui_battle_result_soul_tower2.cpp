/*
 * Shows a cleared floor of the second tower, first its stars, then its reward row, then the
 * button. Setup has to come before SetReward, which reads the floor data for its first-clear text,
 * and both before SetShow, whose opening animation ends by starting the Reveal routine. Reveal
 * locks the input while stars and rows appear; mHoldsInput records that lock so that Uninit can
 * give it back if the panel closes midway.
 */
#include "screens/results/ui_battle_result_soul_tower2.h"

#include <algorithm>

#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/clip_player.h"
#include "net/packets/reward.h"
#include "net/packets/soul_tower.h"
#include "player/player_data.h"
#include "screens/results/result_panel_parts.h"
#include "screens/results/versus_panel_parts.h"
#include "shell/game_main.h"
#include "system/localize_text.h"
#include "ui/alarm_manager.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_reward_list_item.h"

namespace zqd {

namespace {

constexpr float kButtonFadeSeconds = 0.5f;
constexpr float kAfterStars = 0.1f;
constexpr float kRowInterval = 0.1f;

}  // namespace

ZQD_UI_TEMPLATE(UI_BattleResult_SoulTower2, "UI_BattleResult_SoulTower2");
ZQD_DESCRIBE(UI_BattleResult_SoulTower2) {
    ZQD_FIELDS(m_Root, m_Animation, m_StarAnimaition, m_StarSprite, m_ButtonWidget, m_RewardScoll, m_RewardGrid,
               m_RewardResultSrc, m_FloorText, m_RepeatRewardText, m_EffectPanel, m_StarPanel, m_RewardPanel);
    ZQD_OPTIONAL_FIELDS(m_FloorTable);
    ZQD_HANDLERS(OnOKClicked);
}

void UI_BattleResult_SoulTower2::Init() {
    UIBase::Init();
    // Stars start invisible, and Reveal turns on the ones that were won.
    for (const Ref<UISprite>& star : m_StarSprite) star->SetAlpha(0);
}

void UI_BattleResult_SoulTower2::PostInit() {
    // Loaded ahead of Reveal, in a render queue above the last one of the effect panel.
    FxParticleCamera::Instance().LoadEffectImmediate(STAR_EFFECT_ID, m_EffectPanel->LastRenderQueue() + 10);
}

void UI_BattleResult_SoulTower2::AddPanelsDepth(int depth, bool fromBase) {
    UIBase::AddPanelsDepth(depth, fromBase);
    // Taken after the base call, relative to the added depth: with 100 added, the rewards sit at
    // 110 and the stars just above them at 111.
    m_RewardPanel->SetDepth(AddedPanelDepth() + 10);
    m_StarPanel->SetDepth(AddedPanelDepth() + 11);
}

void UI_BattleResult_SoulTower2::Setup(const Shared<CS_SoulTower2_FloorData>& floor_data, bool is_sweep) {
    mClearFloorData = floor_data;
    mIsSweep = is_sweep;
    // Without floor data the text falls back to floor 0.
    m_FloorText->SetText("POPUP_BattleResult_SoulTower2_Floor", {floor_data ? floor_data->floor : 0});
    VersusPanelParts::Reposition(m_FloorTable);
}

void UI_BattleResult_SoulTower2::SetReward(bool is_first_clear, const SharedList<Shared<CS_RewardData>>& rewards,
                                           const Shared<CS_RewardApplyData>& apply_data) {
    // With no row to show, neither the lists nor the repeat text are set.
    if (!ResultPanelParts::ShowRewardRow(*m_RewardScoll, rewards)) return;
    mRealRewardList = *rewards;
    mRewardApplyData = apply_data;
    for (const Shared<CS_RewardData>& reward : *rewards) {
        const Ref<UIRewardListItem> item = ResultPanelParts::AddReward(*m_RewardResultSrc, *m_RewardGrid, reward);
        // Added invisible, so that RevealRewards can bring the rows in at its own interval.
        item->m_RewardRoot->SetAlpha(0);
        mRewardList.Add(item);
    }
    ResultPanelParts::LayOutRewardRow(*m_RewardResultSrc, *m_RewardGrid);
    if (is_first_clear && mClearFloorData) {
        m_RepeatRewardText->SetText("POPUP_BattleResult_SoulTower2_ClearTime", {mClearFloorData->first_clear_time});
    } else {
        m_RepeatRewardText->SetText("POPUP_BattleResult_SoulTower2_RepeatRewardMessage");
    }
}

void UI_BattleResult_SoulTower2::SetShow(bool show) {
    ResultPanelParts::ShowPanel(show, m_Root, m_Animation, m_ButtonWidget,
                                Bind(this, &UI_BattleResult_SoulTower2::OnOpenAnimFinished));
}

void UI_BattleResult_SoulTower2::OnOpenAnimFinished() {
    StartRoutine(Reveal(), "presentation");
}

int UI_BattleResult_SoulTower2::ShownStars() const {
    // The server's count, but no more than the layout has room for.
    const int stars = mClearFloorData ? mClearFloorData->clear_star : 0;
    // Each star needs both a sprite and an animation, so the shorter list sets the limit: a count
    // of 3 with 3 sprites and 2 animations gives 2. A negative count gives 0.
    return std::clamp(stars, 0, std::min(m_StarSprite.Count(), m_StarAnimaition.Count()));
}

Routine UI_BattleResult_SoulTower2::Reveal() {
    GameMain::LockInput(false, false);
    // Set together with the lock, with no await between, so Uninit sees the true state wherever
    // the routine stops.
    mHoldsInput = true;
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    const int stars = ShownStars();
    // A sweep skips the star animations and their waits, and shows the stars at once.
    if (!mIsSweep) {
        FxParticleCamera& effects = FxParticleCamera::Instance();
        for (int i = 0; i < stars; ++i) {
            // Emitter names count from 1 while the lists count from 0, so the first star uses
            // "Act_1".
            const std::string emitter = Format("{0}_{1}", "Act", i + 1);
            m_StarSprite[i]->SetAlpha(1);
            m_StarAnimaition[i]->Play();
            co_await WaitSeconds(m_StarAnimaition[i]->Length());
            if (effects.ContainEmitter(STAR_EFFECT_ID, emitter))
                effects.PlayEffectEmitterAll(STAR_EFFECT_ID, emitter, false, &m_StarSprite[i]->Object());
            co_await WaitSeconds(DelayAniTime);
        }
        co_await WaitSeconds(kAfterStars);
    } else {
        for (int i = 0; i < stars; ++i) m_StarSprite[i]->SetAlpha(1);
    }

    co_await ResultPanelParts::RevealRewards(m_RewardScoll, m_RewardGrid, mRewardList, kRowInterval);

    // The input comes back before the card presentation, so that part runs without this lock.
    GameMain::UnlockInput();
    mHoldsInput = false;
    FadeInForBackKey(m_ButtonWidget, kButtonFadeSeconds);
    AlarmManager::Instance().SetEnabledCompleteNotification(true);

    co_await ResultPanelParts::PresentCardRewards(mRealRewardList, mRewardApplyData);
    WaitEventDelegate::Release(wait);
}

void UI_BattleResult_SoulTower2::OnOKClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    InvokeClose();
}

void UI_BattleResult_SoulTower2::HandleBackKeyClicked() {
    if (mBackKeyPossible) OnOKClicked();
}

void UI_BattleResult_SoulTower2::Uninit() {
    // The routine is stopped first, so it cannot resume on rows and effects that are released
    // below.
    StopRoutines("presentation");
    // The popup may close while the reveal still holds the input.
    if (std::exchange(mHoldsInput, false)) GameMain::UnlockInput();
    ResultPanelParts::ReleaseRewards(mRewardList);
    // Drops this panel's share of the apply data.
    mRewardApplyData = nullptr;
    FxParticleCamera::Instance().DestroyEffect(STAR_EFFECT_ID);
    UIBase::Uninit();
}

}  // namespace zqd
