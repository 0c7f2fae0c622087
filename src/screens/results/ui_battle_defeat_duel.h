/*
 * Declares the panel of a lost duel, whose two click handlers pass straight to the exits of
 * VersusEndPanel, with PAGE_Duel as the page to go back to.
 */
#pragma once

#include "base/shared_list.h"
#include "base/value.h"
#include "net/packets/fwd.h"
#include "screens/results/panel_widgets.h"
#include "screens/results/versus_end_panel.h"

namespace zqd {

class PlayerText;

// A lost duel: the rank kept, the share of duellists above, the winner and the reward.
class UI_BattleDefeat_Duel : public VersusEndPanel {
    ZQD_COMPONENT(UI_BattleDefeat_Duel, VersusEndPanel);

public:
    // No lobby_click is named, so that setting keeps the default of the base's options.
    UI_BattleDefeat_Duel() : VersusEndPanel({.mode_page = "PAGE_Duel"}) {}

    void SetShow(bool show) override;

    void UpdateRankData(const PlayerText& userName, int64_t ranking, float time);
    void SetReward(const SharedList<Shared<CS_RewardData>>& reward_list);

    void OnOKClick() { BackToMode(); }
    void OnMainLobbyClick() { BackToLobby(); }

    // Carries the alpha of the panel: 0 while hidden, then faded in by SetShow.
    Ref<UIWidget> m_Widget;
    Ref<UILabel> m_RankNum;
    Ref<LocalizeText> m_RankText;
    Ref<LocalizeText> m_DuelWinName;
    // Listed as optional in the description, unlike the other widgets.
    Ref<UITable> m_RewardTable;
    Ref<UIWidget> m_RewardParent;
    Ref<UILabel> m_RewardText;
    Ref<UILabel> m_RewardCount;
    Ref<UIIcon> m_RewardIcon;
};

}  // namespace zqd
