/*
 * Fills the row's title and count itself and leaves the icon to the base class.
 */
#include "ui/widgets/ui_message_reward.h"

#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/reward.h"
#include "player/player_data.h"
#include "system/global_data.h"
#include "ui/ui_color.h"

namespace zqd {

ZQD_DESCRIBE(UIMessageReward) {
    ZQD_FIELDS(m_Title, m_CountText);
}

void UIMessageReward::Setup(const Shared<CS_RewardData>& reward, const std::string& titleKey) {
    UIActive(true);
    Init(reward);
    // Set before the Setup call without arguments, which is the base class's and stays reachable
    // beside this overload through the using declaration.
    SetIsIconOnly(true);
    Setup();
    m_Title->SetText(GlobalData::GetLocalizeText(titleKey.empty() ? "POPUP_RewardUse" : titleKey,
                                                 GlobalData::GetRewardNameText(reward, false)));
    const std::string count = ToText(reward->reward_count, "N0");
    // Holding exactly the count is enough: for a count of 5, holding 4 colours the text and
    // holding 5 leaves it plain.
    const bool short_of = PlayerData::Instance().GetHaveItemCount(reward) < reward->reward_count;
    m_CountText->SetText(short_of ? UIColor::GetColorizePreSetString(count, UIColor::eCOLOR_PRE_SET::RedGra) : count);
}

void UIMessageReward::UIActive(bool active) {
    Object().SetActive(active);
}

}  // namespace zqd
