/*
 * Draws the reward steps of a package popup and lets the player take them. The big row shows a
 * step's texts and its first two rewards; the small row builds on it with a take button, whose
 * look follows two flags in the shared reward data. Taking a step sends a request, and the reply
 * either updates those flags and the button or has the popup refresh the package.
 */
#include "screens/shop/ui_popup_package_content.h"

#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/purchase.h"
#include "net/packets/reward.h"
#include "screens/shop/popup_package.h"
#include "screens/shop/reward_tooltip.h"
#include "system/global_data.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupPackageBigContent) {
    ZQD_FIELDS(m_RewardFrame, m_RewardName, m_RewardText, m_MainRewardIcon, m_BonusRewardIcon);
    ZQD_OPTIONAL_FIELDS(m_RewardIDX);
    ZQD_HANDLERS(OnRewardFrameClicked);
}

ZQD_DESCRIBE(UIPopupPackageSmallContent) {
    ZQD_FIELDS(m_Disable, m_TakeBtnText);
    ZQD_HANDLERS(OnTakeClicked);
}

namespace {

using Result = eInAppPurchaseResult;

// The reward handed over with the purchase itself.
constexpr int kPurchaseStep = 0;

}  // namespace

void UIPopupPackageBigContent::Init(const Ref<POPUP_Package>& popup) {
    mPOPUP_Package = popup;
}

// A row without rewards hides its main icon too, so that a recycled row never shows another step's reward.
void UIPopupPackageBigContent::Setup(const Shared<CS_IAPPackageRewardInfoData>& reward) {
    mRewardData = reward;
    const bool unnamed_purchase_step = reward->reward_idx == kPurchaseStep && reward->reward_name.empty();
    m_RewardName->SetText(unnamed_purchase_step ? GlobalData::GetLocalizeText("POPUP_Package_PurchaseRewardImmediate")
                                                : reward->reward_name);
    m_RewardText->SetText(reward->reward_text);
    const auto& rewards = OrEmpty(reward->reward_list);
    m_MainRewardIcon->SetAlpha(rewards.IsEmpty() ? 0 : 1);
    if (!rewards.IsEmpty()) m_MainRewardIcon->SetupRewardIcon(rewards[0]);
    // The first reward is the main one and the second the bonus: a list of three shows entries 0
    // and 1 as icons, and a list of one hides the bonus icon.
    m_BonusRewardIcon->SetAlpha(rewards.Count() >= 2 ? 1 : 0);
    if (rewards.Count() >= 2) m_BonusRewardIcon->SetupRewardIcon(rewards[1]);
}

void UIPopupPackageBigContent::OnRewardFrameClicked() {
    // With fewer than two rewards there is no bonus to list, as the first is already shown as the
    // main reward.
    if (!mRewardData || OrEmpty(mRewardData->reward_list).Count() < 2) return;
    OpenRewardListTooltip(m_RewardFrame, "POPUP_Package_BonusRewards", *mRewardData->reward_list, 1);
}

void UIPopupPackageSmallContent::Setup(int package_idn, const Shared<CS_IAPPackageRewardInfoData>& reward) {
    mPackageIDN = package_idn;
    // Must come before UpdateTakeBtn, which reads mRewardData without a null check and relies on
    // this call to set it.
    UIPopupPackageBigContent::Setup(reward);
    UpdateTakeBtn();
}

// The text and the cover follow separate flags, so a step that is neither taken nor open yet reads
// as takeable under the disabled cover.
void UIPopupPackageSmallContent::UpdateTakeBtn() {
    m_TakeBtnText->SetText(GlobalData::GetLocalizeText(mRewardData->is_alreayd_taked ? "POPUP_Package_AlreadyTake"
                                                                                     : "POPUP_Package_Take"));
    m_Disable->SetAlpha(mRewardData->is_take_enable ? 0 : 1);
}

void UIPopupPackageSmallContent::OnTakeClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mPackageIDN < 1 || !mRewardData || !mRewardData->is_take_enable || mRewardData->is_alreayd_taked) return;
    // The step shows takeable until the reply: taken again, it would be one taken already, which the server refuses.
    if (NetworkHandler::Instance().IsAwaited_G2C<G2C_PackageRewardTakeAck>()) return;
    C2G_PackageRewardTake request;
    request.package_idn = mPackageIDN;
    request.reward_idx = mRewardData->reward_idx;
    Network::Instance().Ask(request, Bind(this, &UIPopupPackageSmallContent::G2C_PackageRewardTakeAckHandler));
}

void UIPopupPackageSmallContent::G2C_PackageRewardTakeAckHandler(const G2C_PackageRewardTakeAck& packet) {
    AlarmManager& toasts = AlarmManager::Instance();
    if (packet.result == Result::Success) {
        toasts.Show("POPUP_Package_RewardTakeSuccess");
        // The row may have been set up for another step while the reply was on its way. If step 2
        // was asked for and the row now shows step 3, the toast still appears but the row stays as
        // it is.
        if (!mRewardData || mRewardData->reward_idx != packet.reward_idx) return;
        // Both flags change together, so the button shows the step as taken and OnTakeClicked
        // turns away further touches.
        mRewardData->is_alreayd_taked = true;
        mRewardData->is_take_enable = false;
        return UpdateTakeBtn();
    }
    if (packet.result == Result::AlreadySendedReward) {
        toasts.Show("POPUP_Package_RewardTakeAlready");
    } else {
        toasts.Show("POPUP_Package_RewardTakeFailed", static_cast<int>(packet.result));
    }
    // Any refusal means the flags shown here may be out of date, so the popup is told to fetch the
    // package again.
    if (mPOPUP_Package) mPOPUP_Package->NeedPackageInfoRefresh();
}

}  // namespace zqd
