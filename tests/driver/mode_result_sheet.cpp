#include "base/shared_list.h"
#include "engine/scene/describe.h"
#include "net/packets/reward.h"
#include "player/battle_data.h"
#include "ui/framework/popup_manager.h"
#include "ui/requests/battle.h"

namespace zqd::driver {

namespace {

SharedList<Shared<CS_RewardData>> Rewards(std::initializer_list<Shared<CS_RewardData>> rewards) {
    SharedList<Shared<CS_RewardData>> list;
    for (const auto& reward : rewards) AddToList(list, reward);
    return list;
}

Shared<CS_RewardData> Reward(eREWARD_TYPE type, int value, int count) {
    return MakeShared<CS_RewardData>(type, value, count);
}

}  // namespace

// Buttons that open the result and defeat popup of the modes that sample battles do not reach, with the values that
// the battle page would hand over.
class ModeResultSheet : public Component {
    ZQD_COMPONENT(ModeResultSheet, Component);

    static void Open(const Shared<PopupProperty>& request) {
        BattleData::Instance().LAST_PAGE_ENTER_BATTLE.clear();
        PopupManager::Instance().OpenPopup(request);
    }

    static void ArenaWon(bool league_up) {
        const auto request = MakeShared<Popup_ArenaResultProperty>();
        request->m_ArenaEnemyNickname = "Brannoc the Grey";
        request->m_Tier = league_up ? eARENA_LEAGUE_TIER::Gold : eARENA_LEAGUE_TIER::Silver;
        request->m_Division = league_up ? 3 : 1;
        request->m_OldRanking = 1480;
        request->m_NewRanking = 1296;
        request->m_OldRatingPoint = 1975;
        request->m_NewRatingPoint = 2012;
        request->m_IsLeagueUp = league_up;
        request->m_RewardList = Rewards({Reward(eREWARD_TYPE::BP, 0, 30), Reward(eREWARD_TYPE::Gold, 0, 800)});
        Open(request);
    }
    void OnClickArenaWon() { ArenaWon(false); }
    void OnClickArenaPromoted() { ArenaWon(true); }

    static void ArenaLost(bool league_down) {
        const auto request = MakeShared<Popup_ArenaDefeatProperty>();
        request->m_EnemyNickname = "Ysolde Vane";
        request->m_Tier = league_down ? eARENA_LEAGUE_TIER::Bronze : eARENA_LEAGUE_TIER::Silver;
        request->m_Division = league_down ? 1 : 2;
        request->m_Ranking = 1522;
        request->m_OldRatingPoint = 1975;
        request->m_NewRatingPoint = 1951;
        request->m_IsLeagueDown = league_down;
        request->m_RewardList = Rewards({Reward(eREWARD_TYPE::BP, 0, 10)});
        Open(request);
    }
    void OnClickArenaLost() { ArenaLost(false); }
    void OnClickArenaRelegated() { ArenaLost(true); }

    void OnClickLabWon() {
        const auto request = MakeShared<Popup_ArenaLabResultProperty>();
        request->m_EnemyNickname = "Corvin Ashdown";
        request->m_WinCount = 4;
        Open(request);
    }

    void OnClickLabLost() {
        const auto request = MakeShared<Popup_ArenaLabDefeatProperty>();
        request->m_EnemyNickname = "Maelis Thorn";
        request->m_DefeatCount = 2;
        Open(request);
    }
};

ZQD_DESCRIBE(ModeResultSheet) {
    ZQD_HANDLERS(OnClickArenaWon, OnClickArenaPromoted, OnClickArenaLost, OnClickArenaRelegated, OnClickLabWon,
                 OnClickLabLost);
}

}  // namespace zqd::driver
