#pragma once

#include "base/list.h"
#include "base/routine.h"
#include "base/shared_list.h"
#include "base/value.h"
#include "net/packets/fwd.h"
#include "screens/results/battle_end_panel.h"
#include "screens/results/panel_widgets.h"

namespace zqd {

// What the soul-tower and crack-boss results share: a row of rewards that fades in and reveals them one by one with
// their buff tips, and the two ways out.
class RewardRowPanel : public BattleEndPanel {
    ZQD_COMPONENT(RewardRowPanel, BattleEndPanel);

public:
    void Uninit() override;
    void AddPanelsDepth(int depth, bool fromBase) override;
    void SetShow(bool show) override;
    void HandleBackKeyClicked() override;

    void OnOkClick();
    void OnMainLobbyClick();

    const List<Ref<UIPWDR_RewardResult>>& RewardItems() const { return mRewardList; }

    Ref<ClipPlayer> m_Animation;
    Ref<UIWidget> m_Root;
    Ref<UIWidget> m_ButtonWidget;
    Ref<UIScrollView> m_RewardScoll;
    Ref<UIGrid> m_RewardGrid;
    Ref<UIPWDR_RewardResult> m_RewardResultSrc;
    List<Ref<UIGameBuffTip>> m_GameBuffTips;
    Ref<UIPanel> m_RewardScollPanel;

protected:
    // False for no rewards, which hides the row.
    bool MakeRows(const SharedList<Shared<CS_RewardData>>& rewards);
    // Waits, then fades the row in and brings its rewards in one by one.
    Routine RevealRows();
    virtual Routine Reveal() = 0;

    List<Ref<UIPWDR_RewardResult>> mRewardList;
    List<Shared<CS_RewardData>> mRealRewardList;

private:
    void OnOpenAnimFinished();
};

}  // namespace zqd
