/*
 * Adds a name, a count and a bonus mark to the icon drawn by the base class. SetupPackageReward
 * builds on SetupReward and then extends the name that it has written.
 */
#include "ui/widgets/ui_package_reward_item.h"

#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/purchase.h"
#include "net/packets/reward.h"
#include "system/global_data.h"

namespace zqd {

ZQD_DESCRIBE(UIPackageRewardItem) {
    ZQD_FIELDS(m_Text, m_Count, m_BonusIcon);
}

void UIPackageRewardItem::Init(const Shared<CS_RewardData>& reward) {
    UIRewardListItem::Init(reward);
    // Keeps the name of an earlier reward from staying on view until SetupReward writes the new
    // one.
    m_Text->SetText("");
}

void UIPackageRewardItem::SetupReward(const Shared<CS_RewardData>& reward, bool bonus) {
    UIRewardListItem::Setup(reward);
    mPackageRewardData = reward;
    m_Text->SetText(GlobalData::GetRewardNameText(reward, false));
    m_BonusIcon->SetAlpha(bonus ? 1.0f : 0.0f);
    m_Count->SetText(GlobalData::GetLocalizeText("PAGE_InAppPackage_RewardCount", reward->reward_count));
}

void UIPackageRewardItem::SetupPackageReward(const Shared<CS_IAPPackagePageRewardData>& reward, bool suffix) {
    SetupReward(reward, false);
    if (!suffix) return;
    const Shared<CS_IAPPackagePageRewardSendData>& send = reward->send_data;
    // The send condition forms the end of the text key and its value fills the text in. A reward
    // without send data uses the fixed key ending in None.
    const std::string when = send ? GlobalData::GetLocalizeText(
                                        Format("PAGE_InAppPackage_RewardSuffix_{0}", send->send_condition), send->value)
                                  : GlobalData::GetLocalizeText("PAGE_InAppPackage_RewardSuffix_None");
    // Appends to what the label holds. SetupReward has rewritten the name just before, so repeated
    // calls do not pile up suffixes.
    m_Text->SetText(m_Text->Text() + when);
}

}  // namespace zqd
