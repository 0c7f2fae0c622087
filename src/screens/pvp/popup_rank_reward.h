#pragma once

#include <cstdint>
#include <string>

#include "base/list.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/pvp.h"

namespace zqd {

class LocalizeText;
class UIGrid;
class UIRankRewardItem;
class UIScrollView;

// A rank reward table, tier under tier, places before shares of the rankers, with the tier of the player's place
// lit. The modes that rank their players each open it with their own table.
class POPUP_RankReward : public PopupOf<PopupRankRewardProperty> {
    ZQD_COMPONENT(POPUP_RankReward, PopupBase);

public:
    // The title is a text key or a text; a ranking of 0 or less has no place and lights nothing.
    static void OpenPopup(std::string title, int64_t my_ranking, int64_t ranker_total,
                          const Shared<CS_RankRewardData>& reward);
    // The tier that holds the place, or -1.
    static int HighlightedTier(const List<Shared<CS_RankRewardItemData>>& tiers, int64_t my_ranking,
                               int64_t ranker_total);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;
    void OnDestroyPopup() override;

    const List<Ref<UIRankRewardItem>>& Rows() const { return mRewardInfoList; }

    Ref<LocalizeText> m_TitleText;
    Ref<UIScrollView> m_Scroller;
    Ref<UIGrid> m_RewardGrid;
    Ref<UIRankRewardItem> m_RewardSource;

private:
    List<Ref<UIRankRewardItem>> mRewardInfoList;
};

}  // namespace zqd
