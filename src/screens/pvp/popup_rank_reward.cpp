/*
 * Opens a table of rank rewards and lays out one row for each tier. Init drops null tiers, sorts
 * the rest, makes up missing rows by cloning and lights the one HighlightedTier names, which
 * depends on that clean, sorted list. The rows stay in mRewardInfoList through UnInit and are let
 * go in OnDestroyPopup.
 */
#include "screens/pvp/popup_rank_reward.h"

#include <algorithm>

#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "net/packets/mission.h"
#include "screens/pvp/ui_rank_reward_item.h"
#include "system/localize_text.h"
#include "ui/framework/popup_manager.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_RankReward) {
    ZQD_FIELDS(m_TitleText, m_Scroller, m_RewardGrid, m_RewardSource);
}

void POPUP_RankReward::OpenPopup(std::string title, int64_t my_ranking, int64_t ranker_total,
                                 const Shared<CS_RankRewardData>& reward) {
    const auto request = MakeShared<PopupRankRewardProperty>();
    request->m_Title = std::move(title);
    request->m_MyRanking = my_ranking;
    request->m_RankerTotal = ranker_total;
    request->m_RewardData = reward;
    PopupManager::Instance().OpenPopup(request);
}

// A share counts from the last place of the place tiers before it, up from the share of the share tier before it.
int POPUP_RankReward::HighlightedTier(const List<Shared<CS_RankRewardItemData>>& tiers, int64_t my_ranking,
                                      int64_t ranker_total) {
    if (my_ranking <= 0) return -1;
    int64_t base = 0;
    // The lower bound is exclusive, so -1 lets the first share tier take shares from 0 up.
    float lower = -1;
    for (int i = 0; i < tiers.Count(); ++i) {
        const CS_RankRewardItemData& tier = *tiers[i];
        const CS_RankRewardItemData* prev = i > 0 ? tiers[i - 1].Get() : nullptr;
        if (tier.rank_type == eRankRewardRankType::Ranker) {
            // With place tiers ending at 1, 3 and 10, place 3 lies above 1 and within 3, so index
            // 1 is returned. The first tier has no predecessor and checks its upper end alone.
            if (i == 0 ? my_ranking <= tier.rank_value : prev->rank_value < my_ranking && my_ranking <= tier.rank_value)
                return i;
            continue;
        }
        if (tier.rank_type != eRankRewardRankType::Percentage) continue;
        if (!prev) {
            base = 0;
            lower = -1;
        } else if (prev->rank_type == eRankRewardRankType::Ranker) {
            base = prev->rank_value;
            lower = -1;
        } else {
            // After another share tier only the lower bound moves; the base stays at the last
            // place tier's end.
            lower = static_cast<float>(prev->rank_value);
        }
        // With as many rankers as the places before, the share is not a number and matches no tier.
        const int64_t room = ranker_total - base;
        if (room == 0) continue;
        // With places up to 100 and 1100 rankers, place 180 is 80 of 1000, or 8 percent: a 5
        // percent tier passes it on and a following 10 percent tier takes it.
        const float percent = static_cast<float>(my_ranking - base) / static_cast<float>(room) * 100.0f;
        if (lower < percent && percent <= static_cast<float>(tier.rank_value)) return i;
    }
    return -1;
}

void POPUP_RankReward::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    m_TitleText->SetText(mProp->m_Title);
    // The scene's own row serves as the first entry and as the source of the clones.
    if (mRewardInfoList.IsEmpty()) mRewardInfoList.Add(m_RewardSource);
    List<Shared<CS_RankRewardItemData>> tiers;
    if (mProp->m_RewardData && mProp->m_RewardData->item_list) {
        for (const auto& tier : *mProp->m_RewardData->item_list) {
            if (tier) tiers.Add(tier);
        }
    }
    // HighlightedTier compares neighbours, so tiers must be grouped by type and rise in value
    // within it.
    std::stable_sort(tiers.begin(), tiers.end(), [](const auto& a, const auto& b) {
        if (a->rank_type != b->rank_type) return ToNumber(a->rank_type) < ToNumber(b->rank_type);
        return a->rank_value < b->rank_value;
    });
    while (mRewardInfoList.Count() < tiers.Count())
        mRewardInfoList.Add(CloneObjectOf(m_RewardSource, Ref<SceneObject>(&m_RewardGrid->Object())));
    const int lit = HighlightedTier(tiers, mProp->m_MyRanking, mProp->m_RankerTotal);
    for (int i = 0; i < mRewardInfoList.Count(); ++i) {
        const Ref<UIRankRewardItem>& row = mRewardInfoList[i];
        // Rows are never removed here: after five tiers, a table of three switches the last two
        // off.
        row->Object().SetActive(i < tiers.Count());
        if (i < tiers.Count()) row->Init(i + 1, tiers[i], i > 0 ? tiers[i - 1] : nullptr, i == lit);
    }
    m_RewardGrid->Reposition();
    m_Scroller->ResetPosition();
}

void POPUP_RankReward::UnInit() {
    for (const Ref<UIRankRewardItem>& row : mRewardInfoList) {
        if (row) row->UnInit();
    }
    PopupBase::UnInit();
}

void POPUP_RankReward::OnDestroyPopup() {
    // Index 0 is the scene's own row and not a clone, so destruction starts at 1.
    for (int i = 1; i < mRewardInfoList.Count(); ++i) {
        if (mRewardInfoList[i]) mRewardInfoList[i]->Object().Destroy();
    }
    mRewardInfoList.Clear();
}

}  // namespace zqd
