/*
 * Runs the turn display of a battle between two players, where side 0 is the own player and side 1
 * the opponent. ShowArenaCommandWaiting slides a side's turn panel in,
 * UpdateArenaCommandWaitingTime refreshes its countdown and the shared gauge, and
 * HideArenaCommandWaiting slides the panel out and clears the alert. While the own panel moves,
 * OnUpdate shifts the borrowed button grid along with it, until the hide spring ends and the grid
 * returns to its stored place. UIInit has to run first, since it binds the gauge's change event,
 * which places the arrow, and puts the panels at their hidden places.
 */
#include "screens/battle/ui_battle_ui_arena_mode.h"

#include <cmath>

#include "base/checked.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/springs.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/clip_player.h"
#include "engine/tween/ui_tweens.h"
#include "player/battle_data.h"
#include "screens/battle/ui_battle_ui.h"
#include "screens/battle/ui_battle_vs_user.h"
#include "system/global_data.h"
#include "ui/anim/fx_particle_camera.h"

namespace zqd {

namespace {

constexpr float kTurnSpringStrength = 15;
constexpr float kTurnMarkerFadeSeconds = 0.5f;
constexpr float kTurnMarkerAlertAlpha = 0.01f;

int SideOf(bool is_self) {
    return is_self ? 0 : 1;
}

void PlayAttached(const Ref<UISprite>& sprite) {
    if (!sprite) return;
    if (const Ref<ClipPlayer> clips = sprite->Object().GetComponent<ClipPlayer>()) clips->Play();
}

std::string EmitterOf(int side) {
    return side == 0 ? "Idle_1" : "Idle_2";
}

}  // namespace

ZQD_DESCRIBE(UIBattle_UIArenaMode) {
    ZQD_FIELDS(m_Root, m_AnchorTC, m_AnchorBL, m_AnchorBR, m_Frame, m_TimeGaugeAlert, m_TimeGaugeLeft, m_TimeGaugeRight,
               m_TimeGaugeArrow, m_TurnOn, m_TurnOnAnim, m_TurnInfo, m_TurnInfoBG, m_TurnInfoText, m_EffectPanel,
               m_VSUsers);
    ZQD_OPTIONAL_FIELDS(m_TimeGaugeLRSize, m_MyTurnInfoTextAnim, m_guide_timegauge, m_guide_playertime, m_ThumbLockLow,
                        m_ThumbLockHigh);
    ZQD_HANDLERS(OnArenaTimeGaugeLeftValueChanged);
}

// The own panel hides to the left and the opponent's to the right, one background width from the
// shown place at x = 0. With a width of 300 the hidden places are -300 and 300.
float UIBattle_UIArenaMode::HiddenX(int side) const {
    const float width = static_cast<float>(m_TurnInfoBG[side]->Width());
    return side == 0 ? -width : width;
}

void UIBattle_UIArenaMode::MoveTurnInfo(int side, float x) {
    SceneObject& panel = m_TurnInfo[side]->Object();
    Vector3 position = panel.LocalPosition();
    position.x = x;
    panel.SetLocalPosition(position);
}

void UIBattle_UIArenaMode::UIInit(Ref<PAGE_Battle> page, eBattleMode mode, Ref<UIBattle_UI> hud) {
    UIBattle_UIModeBase::UIInit(std::move(page), mode, hud);
    m_Frame->SetAlpha(0);
    m_TimeGaugeAlert->SetAlpha(0);
    m_TimeGaugeLeft->SetValue(0.5f, false);
    m_TimeGaugeRight->SetFillAmount(0.5f);
    // The arrow's starting place is stored before the handler is bound, so a first gauge value
    // below the lower stop already has a base to offset from.
    tmpLastArrowPos = m_TimeGaugeArrow->LocalPosition();
    m_TimeGaugeLeft->change += Bind(this, [this](float) { OnArenaTimeGaugeLeftValueChanged(); });
    for (int side = 0; side < 2; ++side) {
        m_TurnOn[side]->SetAlpha(0);
        m_TurnOnAnim[side]->SetAlpha(0);
        MoveTurnInfo(side, HiddenX(side));
        m_TurnInfoText[side]->SetText({});
        m_TurnInfo[side]->SetAlpha(0);
    }
    mTimeAlret = false;
    m_VSUsers[0]->Init(mode, false);
    m_VSUsers[1]->Init(mode, true);
    FitToHud();
}

void UIBattle_UIArenaMode::PlaceAnchors() {
    PlaceOn(m_AnchorTC, mBattleUI->m_AnchotTC);
    PlaceOn(m_AnchorBL, mBattleUI->m_AnchorBL);
    PlaceOn(m_AnchorBR, mBattleUI->m_AnchorBR);
    // The rest matters only while a grid is being followed, from the own side's show until its
    // hide spring ends.
    if (!mLBGridTransform) return;
    // The grid that follows the own panel keeps its home and its push at the new size.
    const SceneObject* parent = mLBGridTransform->RawParent();
    mLBGridTransformWorldPos = parent ? parent->TransformPoint(mLBGridHomeLocalPos) : mLBGridHomeLocalPos;
    Vector3 pushed = mLBGridHomeLocalPos;
    // The push is how far the own panel has come from its hidden place. With a width of 300 and
    // the panel at x = -100, the grid stands 200 to the right of its home.
    pushed.x += m_TurnInfo[0]->Object().LocalPosition().x - HiddenX(0);
    mLBGridTransform->SetLocalPosition(pushed);
    // Without this, OnUpdate would take the jump caused by the new layout for sliding and push the
    // grid a second time.
    mLastSelfTurnInfoPos = m_TurnInfo[0]->Object().Position();
}

void UIBattle_UIArenaMode::UIUnInit() {
    for (const Ref<UIBattle_VSUser>& user : m_VSUsers) user->UnInit();
    if (mIsLoadEffect) {
        if (const Ref<FxParticleCamera> effects = FxParticleCamera::Find())
            effects->DestroyEffect(TIME_GRINDING_EFFECT_ID);
        // Cleared even when no particle camera is found, so the next show loads the effect again.
        mIsLoadEffect = false;
    }
    mLBGridTransform = nullptr;
    UIBattle_UIModeBase::UIUnInit();
}

void UIBattle_UIArenaMode::BattleStart(Ref<UIBattle_Deck> deck_bottom, Ref<UIBattle_Deck> deck_top) {
    m_Frame->SetAlpha(1);
    m_VSUsers[0]->BattleStart(deck_bottom);
    m_VSUsers[1]->BattleStart(deck_top);
}

void UIBattle_UIArenaMode::BattleFinished() {
    for (const Ref<UIBattle_VSUser>& user : m_VSUsers) user->BattleFinished();
}

void UIBattle_UIArenaMode::UpdateBattleStep(int enemy_step, int own_step) {
    // The arguments arrive in the opposite order to the plates: index 0 takes the second one.
    m_VSUsers[0]->SetupDeckNumber(own_step);
    m_VSUsers[1]->SetupDeckNumber(enemy_step);
}

void UIBattle_UIArenaMode::UpdateVersusNetworkState(int timeout) {
    m_VSUsers[1]->UpdateVersusNetworkState(timeout);
}

void UIBattle_UIArenaMode::OnBattleChat(const Shared<CS_Chatting>& message) {
    for (const Ref<UIBattle_VSUser>& user : m_VSUsers) user->OnChatMessage(message);
}

void UIBattle_UIArenaMode::ShowArenaCommandWaiting(bool is_self, float waiting_time,
                                                   const Ref<SceneObject>& button_grid) {
    const int side = SideOf(is_self);
    // The panel starts from its hidden place even if an earlier slide had not ended, so the spring
    // below covers the full width.
    MoveTurnInfo(side, HiddenX(side));
    m_TurnInfo[side]->SetAlpha(1);
    // Only the own turn moves the buttons. The panel's position is taken after the jump to the
    // hidden place, so OnUpdate does not add that jump to the grid. A null grid turns the
    // following off.
    if (is_self) {
        mLastSelfTurnInfoPos = m_TurnInfo[0]->Object().Position();
        mLBGridTransform = button_grid;
        if (button_grid) {
            // The home is kept twice: the world position is what the grid returns to when the hide
            // ends, and the local one lets PlaceAnchors work out that world position again after a
            // change of layout.
            mLBGridTransformWorldPos = button_grid->Position();
            mLBGridHomeLocalPos = button_grid->LocalPosition();
        }
    }
    if (const Ref<FxParticleCamera> effects = FxParticleCamera::Find()) {
        // The effect is loaded at the first turn shown and then kept. Hiding only stops it, and
        // UIUnInit destroys it.
        if (!mIsLoadEffect) {
            effects->LoadEffectImmediate(TIME_GRINDING_EFFECT_ID, m_EffectPanel->StartingRenderQueue());
            mIsLoadEffect = true;
        }
        effects->PlayEffectEmitterStaticName(TIME_GRINDING_EFFECT_ID, EmitterOf(side), EmitterOf(side), 1, false,
                                             m_TimeGaugeArrow, true);
    }
    SceneObject& panel = m_TurnInfo[side]->Object();
    const Vector3 at = panel.LocalPosition();
    // A fade left over from the last hide would go on pulling the panel's alpha to 0 while it
    // slides in.
    if (const Ref<TweenAlpha> fading = panel.GetComponent<TweenAlpha>()) fading->SetEnabled(false);
    SpringPosition::Begin(&panel, {0, at.y, at.z}, kTurnSpringStrength);
    UpdateArenaCommandWaitingTime(is_self, waiting_time);
    m_TurnOn[side]->SetAlpha(1);
    m_TurnOnAnim[side]->SetAlpha(1);
    PlayAttached(m_TurnOnAnim[side]);
}

void UIBattle_UIArenaMode::UpdateArenaCommandWaitingTime(bool is_self, float waiting_time) {
    const BattleData& data = BattleData::Instance();
    const int side = SideOf(is_self);
    // Rounded up, so 4.2 seconds left reads as 5 and 0 appears only once the time is used up. With
    // a whole alert time this test and the one on the unrounded time in UpdateCommandTimeGauge
    // switch at the same moment.
    const int seconds = CeilToInt(waiting_time);
    if (static_cast<float>(seconds) > data.ArenaCommandWaitingAlertTime) {
        m_TurnInfoText[side]->SetText(GlobalData::GetLocalizeText("Battle_ArenaCommandWaiting", seconds));
    } else {
        m_TurnInfoText[side]->SetText(GlobalData::GetLocalizeText("Battle_ArenaCommandWaitingWarning", seconds));
        // This method can run many times within one second, so the shake plays only when the shown
        // number differs from the last one that shook.
        if (is_self && seconds != mWaiting_time) {
            mWaiting_time = seconds;
            if (m_MyTurnInfoTextAnim) m_MyTurnInfoTextAnim->Play("Shake");
        }
    }
    UpdateCommandTimeGauge(is_self, waiting_time);
}

void UIBattle_UIArenaMode::UpdateCommandTimeGauge(bool is_self, float waiting_time) {
    const BattleData& data = BattleData::Instance();
    // A time-out of 0 from the server leaves the gauge at its end rather than dividing by it.
    const float timeout = data.ArenaCommandWaitingTimout;
    // A full clock is half the gauge, so both sides start from the middle. With 10 of 20 seconds
    // left the share is 0.25: on the own turn the left bar shows 0.25 and the right 0.75. The two
    // always add up to 1. The share is not clamped here, so waiting_time should lie between 0 and
    // the time-out.
    const float share = timeout > 0 ? waiting_time / timeout * 0.5f : 0.f;
    if (is_self) {
        m_TimeGaugeLeft->SetValue(share);
        m_TimeGaugeRight->SetFillAmount(1 - share);
        // The alert follows the own clock alone; the opponent's branch leaves it as it is.
        SetPlayTimeAlret(waiting_time <= data.ArenaCommandWaitingAlertTime);
    } else {
        m_TimeGaugeRight->SetFillAmount(share);
        m_TimeGaugeLeft->SetValue(1 - share);
    }
}

void UIBattle_UIArenaMode::HideArenaCommandWaiting(bool is_self) {
    const int side = SideOf(is_self);
    // Following resumes from where the panel stands now, so OnUpdate carries the grid back by the
    // same distance as the panel slides out.
    if (is_self) mLastSelfTurnInfoPos = m_TurnInfo[0]->Object().Position();
    SceneObject& panel = m_TurnInfo[side]->Object();
    const Vector3 at = panel.LocalPosition();
    const Ref<SpringPosition> spring = SpringPosition::Begin(&panel, {HiddenX(side), at.y, at.z}, kTurnSpringStrength);
    // Only the own side borrowed the grid, so only its spring has something to give back at the
    // end.
    if (is_self && spring) spring->on_finished = Bind(this, &UIBattle_UIArenaMode::OnArenaCommandHideFinished);
    TweenAlpha::Begin(&m_TurnOn[side]->Object(), kTurnMarkerFadeSeconds, 0.f);
    // The hidden place lies beside the board's corner, which a wide screen shows: the panel fades as it goes.
    TweenAlpha::Begin(&panel, kTurnMarkerFadeSeconds, 0.f);
    m_TurnOnAnim[side]->SetAlpha(0);
    SetPlayTimeAlret(false);
    if (mIsLoadEffect) {
        if (const Ref<FxParticleCamera> effects = FxParticleCamera::Find())
            effects->StopEffect(TIME_GRINDING_EFFECT_ID);
    }
}

void UIBattle_UIArenaMode::SetPlayTimeAlret(bool on) {
    // The gauge update calls this repeatedly with the same value; without the early return the
    // clip would be started anew each time.
    if (on == mTimeAlret) return;
    mTimeAlret = on;
    const Ref<ClipPlayer> clips = m_TimeGaugeAlert->Object().GetComponent<ClipPlayer>();
    if (on) {
        m_TimeGaugeAlert->SetAlpha(clips ? kTurnMarkerAlertAlpha : 1.f);
        if (clips) clips->Play();
        return;
    }
    if (clips) clips->Stop();
    // Written after the clip is stopped, so that a playing clip does not overwrite the 0.
    m_TimeGaugeAlert->SetAlpha(0);
}

void UIBattle_UIArenaMode::OnArenaCommandHideFinished() {
    // Placing the grid exactly at its stored home removes any remainder left by the step-by-step
    // following. Dropping the reference then ends the work of OnUpdate.
    if (mLBGridTransform) mLBGridTransform->SetPosition(mLBGridTransformWorldPos);
    mLBGridTransform = nullptr;
}

// The thumb stops near the ends; beyond them the arrow is placed here.
void UIBattle_UIArenaMode::OnArenaTimeGaugeLeftValueChanged() {
    const float v = m_TimeGaugeLeft->GetValue();
    const float lo = m_ThumbLockLow;
    const float hi = m_ThumbLockHigh;
    const Vector3 current = m_TimeGaugeArrow->LocalPosition();
    const Vector3& last = tmpLastArrowPos;
    // Below the lower stop the arrow is offset from its last free place by the part of the stop
    // already used. With a stop of 0.08 and a value of 0.02, f is 0.75, so the arrow moves left by
    // three quarters of m_TimeGaugeLRSize.x and shifts in y by three quarters of its y. The test
    // for lo > 0 also keeps the division from meeting 0.
    if (v < lo && lo > 0) {
        const float f = 1 - v / lo;
        m_TimeGaugeArrow->SetLocalPosition(
            {last.x - m_TimeGaugeLRSize.x * f, last.y + f * m_TimeGaugeLRSize.y, current.z});
    } else if (v > hi && hi > 0) {
        const float g = v / hi;
        m_TimeGaugeArrow->SetLocalPosition(
            {last.x + m_TimeGaugeLRSize.x * g, last.y + g * m_TimeGaugeLRSize.y, current.z});
    } else {
        // The base is renewed only between the stops. Renewing it outside them would add the
        // offset again at each change.
        tmpLastArrowPos = current;
    }
}

void UIBattle_UIArenaMode::OnUpdate() {
    if (!mLBGridTransform) return;
    const Vector3 now = m_TurnInfo[0]->Object().Position();
    if (now == mLastSelfTurnInfoPos) return;
    Vector3 grid = mLBGridTransform->Position();
    // Only the horizontal movement since the last frame is passed on; the grid keeps its own
    // height and depth.
    grid.x += now.x - mLastSelfTurnInfoPos.x;
    mLBGridTransform->SetPosition(grid);
    mLastSelfTurnInfoPos = now;
}

}  // namespace zqd
