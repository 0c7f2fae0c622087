/*
 * Carries the result and defeat popups from their hidden setup to the shown panel and its extras.
 * InitCommon keeps the reward data, takes a damage meter if the player's deck came with one, and
 * hides the board; Begin shows the board and starts the open animation. The mode's panel and the
 * meter button wait for OnOpenAnimFinished, which is also where a popup without a panel closes.
 * The protection notice is prepared in Begin, and its flag then drives the marquee and the
 * tooltip's updates in OnLateUpdate.
 */
#include "screens/results/battle_end_popup.h"

#include "base/enum.h"
#include "base/format.h"
#include "base/text.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/clip_player.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/account.h"
#include "net/packets/reward.h"
#include "player/player_data.h"
#include "system/halv_time.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/widgets/ui_base.h"
#include "ui/widgets/ui_battle_damage_meter.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_marquee_label.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

namespace {

constexpr float kMeterButtonFadeSeconds = 0.3f;
constexpr int kMeterAboveModePanels = 20;

}  // namespace

ZQD_DESCRIBE(BattleEndPopup) {
    ZQD_FIELDS(m_OpenAnimation, m_UIRoot, m_Board, m_Panel, m_DamageMeterParent, m_DamageMeterButton,
               m_DamageMeterIconLeft, m_DamageMeterIconRight, m_BottomMessageFrame, m_BottomIcon, m_BottomMessage);
    ZQD_HANDLERS(OnClickedDamageMeter, OnBottomIconClicked);
}

void BattleEndPopup::InitCommon(const Shared<CS_RewardApplyData>& apply_data,
                                const Shared<C_BattleDamageMeterDeckData>& user_meter,
                                const Shared<C_BattleDamageMeterDeckData>& enemy_meter) {
    mApplyData = apply_data;
    mHasUserMeter = static_cast<bool>(user_meter);
    if (mHasUserMeter) {
        mUIDamageMeter = PrefabManager::Instance().TakeUI<UI_BattleDamageMeter>(m_DamageMeterParent);
        // Above the panels that a mode's panel raises over itself.
        mUIDamageMeter->AddPanelsDepth(m_Panel->Depth() + kMeterAboveModePanels, true);
        mUIDamageMeter->InitMeter(user_meter, enemy_meter);
    }
    // The board stays invisible between Init and Begin, so the half-built popup does not show.
    m_Board->SetAlpha(0);
}

void BattleEndPopup::NoModePanel(eBattleMode mode) {
    LogWarning(Format("{0} has no battle end panel", EnumName(mode)));
    // This runs inside Init, before the popup has opened, so the close is left to
    // OnOpenAnimFinished.
    mCloseWhenOpened = true;
}

void BattleEndPopup::PostInit() {
    m_DamageMeterButton->SetAlpha(0);
}

void BattleEndPopup::Begin() {
    m_Board->SetAlpha(1);
    m_BottomMessageFrame->SetAlpha(0);
    SetupAddictionNotice();
    // When Play returns false the finish is called by hand; otherwise nothing would show the
    // mode's panel, or close a popup that has none.
    if (!m_OpenAnimation->Play("Open", Bind(this, &BattleEndPopup::OnOpenAnimFinished))) OnOpenAnimFinished();
}

// Each early return leaves the bottom frame at the alpha of 0 that Begin gave it, and leaves
// mHasAddictionTooltipUpdate false, so neither the marquee nor the tooltip updates start.
void BattleEndPopup::SetupAddictionNotice() {
    if (!mApplyData || !HasAnyFlag(mApplyData->flags, eRewardApplyFlags::HasAddictionProtect)) return;
    PlayerData& player = PlayerData::Instance();
    player.AddictionRefreshInfo();
    const Shared<CS_AddictionUpdateData> update = player.AddictionUpdateData();
    const Shared<CS_AddictionStepData> step = update ? update->GetCurrStep(HalvTime::REAL_TIME()) : nullptr;
    if (!step) return;
    mHasAddictionTooltipUpdate = true;
    m_BottomMessageFrame->SetAlpha(1);
    m_BottomIcon->SetupAddictionProtectIcon(step->step);
    std::string description = player.AddictionStepDescription();
    // Line breaks are taken out so that the marquee gets the description as one line.
    std::erase(description, '\n');
    std::erase(description, '\r');
    m_BottomMessage->Setup(description, false);
}

void BattleEndPopup::OnOpenAnimFinished() {
    if (mCloseWhenOpened) {
        Close();
        return;
    }
    if (mCurrentUI) mCurrentUI->SetShow(true);
    if (mHasUserMeter && mUIDamageMeter) {
        RefreshDamageMeterIcons();
        m_DamageMeterButton->SetAlpha(0);
        TweenAlpha::Begin(&m_DamageMeterButton->Object(), kMeterButtonFadeSeconds, 1.0f);
    }
    if (mHasAddictionTooltipUpdate) m_BottomMessage->Begin();
}

void BattleEndPopup::RefreshDamageMeterIcons() {
    // The two icons hold opposite states: with the meter open the left has index 0 and the right
    // index 1, with it closed the other way round.
    m_DamageMeterIconLeft->SetActiveIndex(mIsOnDamageMeter ? 0 : 1);
    m_DamageMeterIconRight->SetActiveIndex(mIsOnDamageMeter ? 1 : 0);
}

void BattleEndPopup::OnClickedDamageMeter() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (!mUIDamageMeter) return;
    mIsOnDamageMeter = !mIsOnDamageMeter;
    RefreshDamageMeterIcons();
    if (!mIsOnDamageMeter) {
        mUIDamageMeter->Open(false, false);
        return;
    }
    // Reached when the meter opens, never when it closes, so mDamageMeterFirstShow is true for the
    // first opening alone.
    mUIDamageMeter->Open(true, mDamageMeterFirstShow, DamageMeterOrder());
    mDamageMeterFirstShow = false;
}

void BattleEndPopup::OnBottomIconClicked() {
    if (!mApplyData || !HasAnyFlag(mApplyData->flags, eRewardApplyFlags::HasAddictionProtect)) return;
    PlayerData& player = PlayerData::Instance();
    player.AddictionRefreshInfo();
    // The callback empties mTooltipProperty, which OnLateUpdate tests before it updates the
    // tooltip.
    mTooltipProperty = player.AddictionTooltipCreate(Ref<UIWidget>(m_BottomIcon->IconSprite()),
                                                     Bind(this, [this] { mTooltipProperty = nullptr; }));
}

void BattleEndPopup::OnLateUpdate() {
    if (!mHasAddictionTooltipUpdate) return;
    // Unscaled time keeps the tooltip going whatever the game's time scale. The rest carries over:
    // 0.98 plus a frame of 0.05 gives 1.03, which updates once and leaves 0.03. A long frame still
    // updates once, and the next frames catch up.
    tmpSeconds += Time::UnscaledDelta();
    if (tmpSeconds < 1) return;
    tmpSeconds -= 1;
    if (mTooltipProperty) PlayerData::Instance().AddictionTooltipUpdate(mTooltipProperty);
}

void BattleEndPopup::HandleBackKeyClicked() {
    // The popup does not close itself here; the mode's panel decides whether the key counts yet.
    if (mCurrentUI) mCurrentUI->HandleBackKeyClicked();
}

void BattleEndPopup::UnInit() {
    // Releases the meter and nothing else: the mode's panel and PopupBase's own UnInit are left to
    // the derived popup.
    mUIDamageMeter.Reset();
}

}  // namespace zqd
