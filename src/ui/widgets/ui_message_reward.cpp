#include "ui/widgets/ui_message_reward.h"
#include "app/global_data.h"
#include "base/log.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/reward.h"

namespace zqd {

ZQD_DESCRIBE(UIMessageReward) {
    ZQD_FIELDS(m_Title, m_CountText);
}

void UIMessageReward::Setup(const Shared<CS_RewardData>& reward, const std::string& titleKey) {
    UIActive(true);
    m_Title->SetText(GlobalData::GetLocalizeText(titleKey.empty() ? "POPUP_RewardUse" : titleKey,
                                                 GlobalData::GetRewardNameText(reward, false)));
    m_CountText->SetText(ToText(reward->reward_count, "N0"));
    NotBuilt("reward icons and owned amounts");
}

void UIMessageReward::UIActive(bool active) {
    Object().SetActive(active);
}

}  // namespace zqd
