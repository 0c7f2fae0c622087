/*
 * Shows a list of rewards one after another in a single slot, optionally brought in by a particle
 * effect. Init shows the first reward at once; with an effect, PostInit then hides the frame and
 * buttons, and Begin starts the routine that opens the frame and brings the buttons back. Each
 * further reward passes from SwitchReward to ShowReward through mTmpRewardData, which also marks a
 * switch in progress. mShowCount is both the number shown so far and the index of the next reward.
 */
#include "ui/framework/popup_reward_item.h"

#include "base/text.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/text/markup.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "net/packets/reward.h"
#include "qjlib/qjx_text.h"
#include "system/global_data.h"
#include "system/localize_manager.h"
#include "system/localize_text.h"
#include "tables/achievement_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/game_tween_container.h"
#include "ui/anim/sound_manager.h"
#include "ui/anim/widget_tween_shortcuts.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_reward_list_item.h"

namespace zqd {

namespace {

constexpr float kSwitchFade = 0.2f;

// Korean takes one of two endings after a name, by whether its last syllable closes on a consonant.
bool EndsInOpenSyllable(const std::string& name) {
    // Markup goes first, so that a closing tag isn't taken for the last letter. In UTF-16 a
    // precomposed Hangul syllable is one unit between 0xAC00 and 0xD7A3; a name ending in anything
    // else, such as a digit or a Latin letter, gives false.
    const std::u16string units = ToUtf16(StripMarkup(name));
    if (units.empty() || units.back() < 0xAC00 || units.back() > 0xD7A3) return false;
    return !QJX_Text::IsKoreanUnicodeHasFinalConsonant(StripMarkup(name));
}

}  // namespace

ZQD_DESCRIBE(POPUP_RewardItem) {
    ZQD_FIELDS(m_EffectBackPanel, m_EffectFrontPanel, m_FrameAnims, m_ItemText, m_Reward, m_GainText, m_ButtonsRoot,
               m_SingleBtn, m_DoubleBtn, m_NextBtnText, m_achievementTitle);
    ZQD_HANDLERS(OnNextRewardClicked);
}

void POPUP_RewardItem::OpenPopup(const Shared<CS_RewardData>& reward, eREWARD_EFFECT_ID effect,
                                 delegatePopupCallback callback) {
    OpenPopup(reward, effect, {}, std::move(callback));
}

void POPUP_RewardItem::OpenPopup(const Shared<CS_RewardData>& reward, eREWARD_EFFECT_ID effect, std::string gainText,
                                 delegatePopupCallback callback) {
    const auto request = MakeShared<PopupRewardItemProperty>();
    request->m_EffectID = effect;
    request->m_Callback = std::move(callback);
    request->m_RewardDataList = {reward};
    request->m_CustomGainText = std::move(gainText);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_RewardItem::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    mWebViewCheckIgnore = true;
    mPackagePopupCheckIgnore = true;
    mHasOnlyCloseButton = true;
    // The request is written to before the base Init runs, so mProp must already be set when Init
    // is called.
    mProp->m_AnimationType = ePOPUP_ANIMATION_TYPE::None;
    PopupBase::Init(addedPanelDepth, property);
    mShowCount = 0;
    const List<Shared<CS_RewardData>>& rewards = mProp->m_RewardDataList;
    const bool several = rewards.Count() > 1;
    m_SingleBtn->SetAlpha(several ? 0.0f : 1.0f);
    m_DoubleBtn->SetAlpha(several ? 1.0f : 0.0f);
    // A lone reward is given to the slot here, and ShowReward then calls Setup without an
    // argument. With several, the slot starts on null and receives each reward through Setup.
    m_Reward->Init(several ? nullptr : rewards.AtOr(0));
    SwitchReward(rewards.AtOr(0), true);
}

void POPUP_RewardItem::PostInit() {
    // Begin makes the same test. The buttons hidden below come back in OnFrameOpened, which is
    // reached through PlayEffect, so the two conditions must stay alike.
    if (mProp->m_EffectID == eREWARD_EFFECT_ID::None) return;
    m_FrameRoot->SetAlpha(0.01f);
    m_ButtonsRoot->SetAlpha(0);
    mEffectID = std::string(EnumName(mProp->m_EffectID));
    mCurrentEffectPanel = mProp->m_EffectID == eREWARD_EFFECT_ID::UI_GetItem ? m_EffectBackPanel : m_EffectFrontPanel;
    FxParticleCamera::Instance().LoadEffectImmediate(mEffectID, 0);
}

void POPUP_RewardItem::Begin() {
    if (mProp->m_EffectID != eREWARD_EFFECT_ID::None) StartRoutine(PlayEffect());
}

Routine POPUP_RewardItem::PlayEffect() {
    const float length = FxParticleCamera::Instance().PlayEffectEmitterStaticName(mEffectID, "Act", {}, 1, false,
                                                                                  &m_EffectFrontPanel->Object(), true);
    // Just the bonus chest plays its "Act" part to the end before the frame opens; with other
    // effects the frame starts opening alongside it.
    if (mProp->m_EffectID == eREWARD_EFFECT_ID::UI_BonusChest) co_await WaitSeconds(length);
    for (const Ref<GameTweenContainer>& container : m_FrameAnims) {
        container->Play("Open", Bind(this, &POPUP_RewardItem::OnFrameOpened));
    }
}

void POPUP_RewardItem::OnFrameOpened() {
    FxParticleCamera::Instance().PlayEffectEmitterStaticName(mEffectID, "Finish", {}, 1, false,
                                                             &m_EffectFrontPanel->Object(), true);
    m_ButtonsRoot->SetAlpha(1);
    ShowRemaining();
}

void POPUP_RewardItem::OnLateUpdate() {
    if (!mCurrentEffectPanel) return;
    const int queue = mCurrentEffectPanel->StartingRenderQueue();
    // The effect's queue is pushed only when the panel's has changed. The -1 set in UnInit makes a
    // reopened popup push it again.
    if (queue == mLastUpdateEffectRenderQ) return;
    mLastUpdateEffectRenderQ = queue;
    FxParticleCamera::UpdateRenderQueue(mEffectID, queue + 1);
}

void POPUP_RewardItem::ShowRemaining() {
    // Counts what is still to come: with three rewards and the first on show, 3 - 1 gives 2.
    m_NextBtnText->SetText("POPUP_RewardItem_Next", {mProp->m_RewardDataList.Count() - mShowCount});
}

void POPUP_RewardItem::OnNextRewardClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // Ignores presses while a reward waits for its fade. mShowCount has not moved yet, so a second
    // press would pick the same reward and schedule ShowReward twice, the second time with
    // mTmpRewardData already cleared.
    if (mTmpRewardData) return;
    if (mShowCount < mProp->m_RewardDataList.Count()) return SwitchReward(mProp->m_RewardDataList[mShowCount], false);
    m_NextBtnText->SetText("POPUP_RewardItem_Next", {0});
    AlarmManager::Instance().Show("POPUP_RewardItem_EmptyAlarm");
}

void POPUP_RewardItem::SwitchReward(const Shared<CS_RewardData>& reward, bool at_once) {
    if (const Shared<AchievementInfo>& achievement = mProp->m_AchievementInfo) {
        m_achievementTitle->SetText("POPUP_CardMake_Achievement", {achievement->NameKey});
    } else {
        m_achievementTitle->SetText("");
    }
    mTmpRewardData = reward;
    if (at_once) return ShowReward();
    WidgetTweenShortcuts::TweenFadeTo(m_Reward->m_RewardRoot, 0.5f, kSwitchFade);
    // The delay equals the fade time, so the content is swapped as the fade ends.
    CallLater(kSwitchFade, Bind(this, &POPUP_RewardItem::ShowReward));
}

void POPUP_RewardItem::ShowReward() {
    const Shared<CS_RewardData> reward = mTmpRewardData;
    m_Reward->SetIsIconOnly(true);
    if (mProp->m_RewardDataList.Count() == 1) {
        m_Reward->Setup();
    } else {
        m_Reward->Setup(reward);
    }
    if (reward) {
        m_ItemText->SetText(GlobalData::GetRewardText(reward, false));
        if (!mProp->m_CustomGainText.empty()) {
            m_GainText->SetText(mProp->m_CustomGainText);
        } else {
            // The B wording is for Korean names that end in a vowel; Korean names with a final
            // consonant and every other language get A.
            const std::string name = GlobalData::GetRewardNameText(reward, false);
            const bool open_ending = LocalizeManager::Instance().IsKorean() && EndsInOpenSyllable(name);
            m_GainText->SetText(open_ending ? "POPUP_RewardItem_RewardDesc_B" : "POPUP_RewardItem_RewardDesc_A",
                                {name});
        }
    }
    ++mShowCount;
    ShowRemaining();
    // Clearing this last lets the next button work again.
    mTmpRewardData = nullptr;
}

void POPUP_RewardItem::UnInit() {
    m_Reward->UnInit();
    if (!mEffectID.empty()) FxParticleCamera::Instance().DestroyEffect(mEffectID);
    // Cleared after the effect is destroyed, since the name is needed for that. It stays empty
    // when no effect was asked for, and then there is nothing to destroy.
    mEffectID.clear();
    // The request is the caller's copy of the list, which is emptied here.
    mProp->m_RewardDataList.Clear();
    mLastUpdateEffectRenderQ = -1;
    mCurrentEffectPanel = nullptr;
    mProp = nullptr;
    PopupBase::UnInit();
}

}  // namespace zqd
