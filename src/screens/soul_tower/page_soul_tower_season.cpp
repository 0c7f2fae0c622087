// The first tower's season: its end and its rank rewards.

#include "base/log.h"
#include "client/network.h"
#include "net/packets/mission.h"
#include "net/packets/soul_tower.h"
#include "player/player_data.h"
#include "player/player_soul_tower_data.h"
#include "screens/soul_tower/page_soul_tower.h"
#include "shell/game_main.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/requests/pvp.h"
#include "ui/services/game_menu.h"

namespace zqd {

namespace {

PlayerSoulTowerData& Towers() {
    return PlayerSoulTowerData::Instance();
}

}  // namespace

// Gives the popup two ways on: its reward button runs the same request as the page's own rank
// reward button, and closing it goes back one page.
void PAGE_SoulTower::OpenSeasonFinish() {
    const auto request = MakeShared<PopupSeasonFinishProperty>();
    request->m_Type = PopupSeasonFinishProperty::eSeasonType::Soultower;
    request->m_ClickedRewardCallback = Bind(this, &PAGE_SoulTower::OnRankRewardOpenClicked);
    request->m_Callback = Bind(this, [](int) { GameMenu::Current().OnClickBackPage(); });
    PopupManager::Instance().OpenPopup(request);
}

void PAGE_SoulTower::OnRankRewardOpenClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    const auto& play = Towers().PlayData();
    // Without season data there is no season to be rewarded for, so no request is sent.
    if (!play || !play->season_data) return;
    C2G_RankRewardGet packet;
    packet.get_type = eRankRewardKindType::SoulTower;
    // Sends along the ids of the rank rewards already cached. The reply names its reward by id,
    // and the handler finds the data in PlayerData.
    packet.cached_rank_reward_idns = PlayerData::Instance().GetRankRewardCached(eRankRewardKindType::SoulTower);
    Network::Instance().Ask(packet, Bind(this, &PAGE_SoulTower::G2C_RankRewardGetAckHandler));
}

void PAGE_SoulTower::G2C_RankRewardGetAckHandler(const G2C_RankRewardGetAck& packet) {
    const auto& play = Towers().PlayData();
    // Tested again because time has passed since the click, and the play data may have been
    // replaced while the reply was on its way.
    if (!play || !play->season_data) return;
    const auto reward =
        PlayerData::Instance().FindRankRewardData(eRankRewardKindType::SoulTower, packet.rank_reward_idn);
    if (!reward) return;
    const auto request = MakeShared<PopupRankRewardProperty>();
    request->m_Title = "PAGE_SoulTower_SeasonRankRewardTitle";
    const auto& finish = Towers().SeasonFinishInfo();
    // Takes the standing from the finished season only if the flag is set and the data is there;
    // if either is missing, the current ranking is shown instead.
    if (Towers().HasFlag(eSoultowerFlag::UseSeasonFinishedInfo) && finish) {
        request->m_MyRanking = finish->my_ranking;
        request->m_RankerTotal = finish->total_ranker;
    } else {
        request->m_MyRanking = Towers().MyRanking;
        request->m_RankerTotal = Towers().TotalRankingUser;
    }
    request->m_RewardData = reward;
    PopupManager::Instance().OpenPopup(request);
}

}  // namespace zqd
