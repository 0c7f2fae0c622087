#pragma once

#include "base/routine.h"
#include "base/shared_list.h"
#include "base/value.h"
#include "net/packets/arena_enums.h"
#include "net/packets/fwd.h"
#include "screens/results/panel_widgets.h"
#include "screens/results/versus_end_panel.h"

namespace zqd {

class PlayerText;

// A won arena battle: the league, the rating counted up to its new value, the new ranking and the reward. A move up a
// league is announced before the buttons show.
class UI_BattleResult_Arena : public VersusEndPanel {
    ZQD_COMPONENT(UI_BattleResult_Arena, VersusEndPanel);

public:
    UI_BattleResult_Arena() : VersusEndPanel({.mode_page = "PAGE_Arena"}) {}

    void SetShow(bool show) override;

    void SetRankData(const PlayerText& userName, eARENA_LEAGUE_TIER tier, int division, int oldRank, int newRank,
                     float time, int old_rating_point, int new_rating_point, bool isLeagueUp);
    void SetReward(const SharedList<Shared<CS_RewardData>>& reward_list);

    void OnOkClick() { BackToMode(); }
    void OnMainLobbyClick() { BackToLobby(); }
    void OnLeagueUpdatePopupClick(int button, const ValueList& params);

    Ref<ClipPlayer> m_Animation;
    Ref<UIWidget> m_BottomWidget;
    Ref<UISprite> m_gradeIcon;
    Ref<UILabel> m_gradeText;
    Ref<LocalizeText> m_RankText;
    Ref<LocalizeText> m_ArenaPlayer;
    Ref<UIWidget> m_Root;
    Ref<UILabel> m_Score;
    Ref<UILabel> m_ScoreUp;
    Ref<UITable> m_ScoreTable;
    Ref<UITable> m_RewardTable;
    Ref<UIWidget> m_RewardParent;
    Ref<UILabel> m_RewardText;
    Ref<UILabel> m_RewardCount;
    Ref<UIIcon> m_RewardIcon;

private:
    void OnOpenAnimFinished();
    Routine CountPoints();
    void ShowButtons();

    eARENA_LEAGUE_TIER mTier{};
    int mDivision = 0;
    int mOldPoint = 0;
    int mNewPoint = 0;
    bool mIsLeagueUp = false;
};

}  // namespace zqd
