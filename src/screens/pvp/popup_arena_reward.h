#pragma once

#include <cstdint>

#include "base/list.h"
#include "net/packets/arena_enums.h"
#include "net/packets/fwd.h"
#include "ui/framework/popup_base.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_grid_item.h"

namespace zqd {

class LocalizeText;
class UIPanel;

// The arena's season rewards by league: one page of ranked rows for each tier and division, the player's own first
// with the row of the player's place lit. Tabs choose a tier; the arrows step a division down or up across the tiers.
class POPUP_ArenaReward : public PopupBase {
    ZQD_COMPONENT(POPUP_ArenaReward, PopupBase);

public:
    static void OpenPopup();

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void Begin() override;
    void UnInit() override;

    void OnTierClicked(eARENA_LEAGUE_TIER tier, bool is_higher_division);
    void OnLeftDivisionMoveClicked();
    void OnRightDivisionMoveClicked();

    // Read by the tests.
    const Shared<CS_ArenaRewardInfo>& Shown() const { return mArenaCurrentRewardInfo; }
    bool UsesTierScroll() const { return mUseTierScroll; }

    Ref<LocalizeText> m_Title;
    Ref<UIDraggablePanel2> m_RewardScrollView;
    Ref<UIDraggablePanel2> m_TierTabScrollView;
    Ref<UIPanel> m_TierTabScrollPanel;
    Ref<UIGridItem> m_TierTabGrid;

private:
    using Items = UIDraggablePanel2::Items;

    void G2C_ArenaRewardInfoGetAckHandler(const G2C_ArenaRewardInfoGetAck& packet);
    void UpdateRewardInfo();
    void Show(eARENA_LEAGUE_TIER tier, uint8_t division);
    void OnChangeScrollReward(const Items& items);
    void OnInitScrollTierButton(const Items& items);
    void OnChangeScrollTierButton(const Items& items);
    void OnInitGridTierButtonCallback(const UIGridItem::Items& items);
    void OnChangeGridTierButtonCallback(const UIGridItem::Items& items);
    void SetupTab(ListItem& item, int index);

    List<eARENA_LEAGUE_TIER> mArenaLeagueTiers;
    eARENA_LEAGUE_TIER mPlayerTier{};
    uint8_t mPlayerDivision = 3;
    int mPlayerRanking = 0;
    Shared<CS_ArenaRewardInfo> mArenaCurrentRewardInfo;
    bool mUseTierScroll = false;
};

}  // namespace zqd
