#pragma once

#include "base/shared_list.h"
#include "base/value.h"
#include "net/packets/arena_enums.h"
#include "net/packets/fwd.h"
#include "screens/results/panel_widgets.h"
#include "screens/results/versus_end_panel.h"

namespace zqd {

class PlayerText;

// A lost arena battle: the league, the rating with the points lost, the ranking and the reward. A fall to a lower
// league is announced before the buttons show.
class UI_BattleDefeat_Arena : public VersusEndPanel {
    ZQD_COMPONENT(UI_BattleDefeat_Arena, VersusEndPanel);

public:
    UI_BattleDefeat_Arena() : VersusEndPanel({.mode_page = "PAGE_Arena", .lobby_click = eSoundPreload::UI_Button_A}) {}

    void SetShow(bool show) override;

    void UpdateRankData(const PlayerText& userName, eARENA_LEAGUE_TIER tier, int division, int rank, float time,
                        int oldScore, int newScore, bool isLeagueDown);
    void SetReward(const SharedList<Shared<CS_RewardData>>& reward_list);

    void OnOKClick() { BackToMode(); }
    void OnMainLobbyClick() { BackToLobby(); }
    void OnLeagueUpdatePopupClick(int button, const ValueList& params);

    Ref<UISprite> m_gradeIcon;
    Ref<UILabel> m_gradeText;
    Ref<LocalizeText> m_LeagueRankText;
    Ref<UILabel> m_scoreNum;
    Ref<UILabel> m_downScoreNum;
    Ref<LocalizeText> m_arenaUser;
    Ref<UITable> m_ScoreTable;
    Ref<UITable> m_RewardTable;
    Ref<UIWidget> m_RewardParent;
    Ref<UILabel> m_RewardText;
    Ref<UILabel> m_RewardCount;
    Ref<UIIcon> m_RewardIcon;
    Ref<UIWidget> m_Root;
    Ref<UIWidget> m_ButtonWidget;

private:
    void OnRootShown();
    void ShowButtons();

    bool mLeagueDown = false;
    eARENA_LEAGUE_TIER mTier{};
    int mDivision = 0;
};

}  // namespace zqd
