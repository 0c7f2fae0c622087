/*
 * Declares the panel for a won duel, which takes its data through two setters and then presents it
 * by itself. The base class gets the duel page's name and provides both ways out, so the click
 * handlers only forward to it.
 */
#pragma once

#include "base/routine.h"
#include "base/shared_list.h"
#include "base/value.h"
#include "net/packets/fwd.h"
#include "screens/results/panel_widgets.h"
#include "screens/results/versus_end_panel.h"

namespace zqd {

class PlayerText;

// A won duel: the rank counted up to the new one, the places gained, the share of duellists above and the reward.
class UI_BattleResult_Duel : public VersusEndPanel {
    ZQD_COMPONENT(UI_BattleResult_Duel, VersusEndPanel);

public:
    UI_BattleResult_Duel() : VersusEndPanel({.mode_page = "PAGE_Duel"}) {}

    void SetShow(bool show) override;

    // Call before SetShow, since the count reads the ranks stored here; the time is accepted but
    // not used.
    void SetRankInfo(const PlayerText& duel_lost_nickname, int64_t oldRank, int64_t newRank, float time);
    void SetReward(const SharedList<Shared<CS_RewardData>>& reward_list);

    void OnOkClick() { BackToMode(); }
    void OnMainLobbyClick() { BackToLobby(); }

    Ref<LocalizeText> m_RankText;
    Ref<UILabel> m_RankNum;
    Ref<LocalizeText> m_DuelLostPlayerName;
    Ref<UIWidget> m_Root;
    Ref<UIWidget> m_ButtonWidget;
    Ref<UIWidget> m_BottomWidget;
    Ref<LocalizeText> m_RankGet;
    Ref<ClipPlayer> m_Animation;
    Ref<UITable> m_RankTable;
    Ref<UITable> m_RewardTable;
    Ref<UIWidget> m_RewardParent;
    Ref<UILabel> m_RewardText;
    Ref<UILabel> m_RewardCount;
    Ref<UIIcon> m_RewardIcon;

private:
    void OnOpenAnimFinished();
    Routine CountRank();

    // The ends of the count: SetRankInfo keeps the new rank from exceeding the old one, so the
    // number falls or stands still.
    int64_t mOldRank = 0;
    int64_t mNewRank = 0;
};

}  // namespace zqd
