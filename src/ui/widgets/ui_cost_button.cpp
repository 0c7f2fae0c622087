/*
 * Switches between the free look and a price, given directly or found by the player data for a
 * number of plays.
 */
#include "ui/widgets/ui_cost_button.h"

#include "base/format.h"
#include "engine/scene/describe.h"
#include "net/packets/reward.h"
#include "player/player_data.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_DESCRIBE(UICostButton) {
    ZQD_FIELDS(m_FreeRoot, m_CostRoot, m_CostIcon, m_CostText);
}

void UICostButton::Setup(const Shared<CS_RewardData>& cost) {
    // An unset mLastUpdate means nothing was drawn yet, while one holding null means free was
    // drawn. So a first call with null still draws.
    if (mLastUpdate && *mLastUpdate == cost) return;
    mLastUpdate.emplace(cost);
    m_FreeRoot->SetAlpha(cost ? 0 : 1);
    m_CostRoot->SetAlpha(cost ? 1 : 0);
    if (!cost) return;
    m_CostIcon->SetupRewardIcon(cost->reward_type, cost->reward_value);
    const std::string text = Format("-{0:N0}", cost->reward_count);
    // Having exactly enough is not lacking: with a cost of 100, 100 owned stays plain and 99 turns
    // red.
    const bool lacking = PlayerData::Instance().GetHaveItemCount(cost) < cost->reward_count;
    m_CostText->SetText(lacking ? UIColor::GetColorizePreSetString(text, UIColor::eCOLOR_PRE_SET::Red) : text);
}

void UICostButton::Setup(const SharedList<Shared<CS_PriorityRequireItemData>>& costs, int play_count) {
    Setup(PlayerData::Instance().FindRequireItem(costs, play_count));
}

}  // namespace zqd
