/*
 * Fills result, defeat and season popups with fixed sample values, so that each can be looked at
 * without fighting the battle that leads to it. Most handlers build a property object, fill it and
 * pass it to `Open`; pairs such as won and promoted share a static helper that takes a flag. Some
 * popups also need state outside their request, so their handlers write the player or battle
 * singletons first and open the popup after. The won raids are the exception in timing: they ask
 * the server for a room, connect to it and open the popup in the last of two callbacks. The season
 * popups and the room members' panel do not pass through `Open`.
 */
#include "base/error.h"
#include "base/format.h"
#include "base/shared_list.h"
#include "battle/battle_types.h"
#include "battle/card.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/templates/template.h"
#include "engine/toolkit/ui_panel.h"
#include "net/packets/arena.h"
#include "net/packets/card_data.h"
#include "net/packets/guild_battle.h"
#include "net/packets/raid.h"
#include "net/packets/raid_room.h"
#include "net/packets/reward.h"
#include "net/packets/soul_tower.h"
#include "player/battle_data.h"
#include "player/player_arena_data.h"
#include "player/player_card_data.h"
#include "player/player_duel_data.h"
#include "player/player_guild_data.h"
#include "player/player_raid_data.h"
#include "player/player_soul_tower_data.h"
#include "screens/pvp/popup_season_finish.h"
#include "screens/raid/widgets/ui_raid_other_user_cards_info.h"
#include "tables/raid_info.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/requests/battle.h"

namespace zqd::driver {

namespace {

// Appends in the order written, so the popup receives the rewards in the order in which a handler
// names them.
SharedList<Shared<CS_RewardData>> Rewards(std::initializer_list<Shared<CS_RewardData>> rewards) {
    SharedList<Shared<CS_RewardData>> list;
    for (const auto& reward : rewards) AddToList(list, reward);
    return list;
}

// For the card types `value` is the card's id, and the handlers pass 0 for the types that need
// none: (CardPieceIDN, 7, 10) is ten pieces of card 7, while (Gold, 0, 800) is 800 gold.
Shared<CS_RewardData> Reward(eREWARD_TYPE type, int value, int count) {
    return MakeShared<CS_RewardData>(type, value, count);
}

// Battle cards of the account's own cards from `first` on, the last `dead` of them fallen and the one before hurt.
List<Shared<Card>> Deck(int first, int count, int dead, eBATTLE_CARD_TYPE type) {
    // The deck can be shorter than `count`: an account with seven cards gives Deck(5, 5, ...) only
    // two, and one with five cards or fewer gives it an empty deck. The loop below therefore
    // counts the fallen from the deck's real size and not from `count`.
    List<Shared<Card>> deck;
    const auto& owned = PlayerCardData::Instance().CardList();
    for (int i = first; i < owned.Count() && deck.Count() < count; ++i) deck.Add(MakeShared<Card>(owned[i], type));
    for (int i = 0; i < deck.Count(); ++i) {
        Card& card = *deck[i];
        // With five cards and `dead` at 2, indexes 3 and 4 fall, index 2 is left with a third of
        // its health and the first two stay as they were built. With `dead` at 5 all of them fall,
        // and the hurt index would be -1, so no card matches it.
        if (i >= deck.Count() - dead) {
            card.SetHP(0, false);
        } else if (i == deck.Count() - dead - 1) {
            card.SetHP(card.HPMax() / 3, false);
        }
    }
    return deck;
}

}  // namespace

// The lookup, the sample config and the popup's request all use this id, so that the boss named in
// the config is the one the popup is asked to show.
constexpr int kCrackBoss = 5;

// Buttons that open the result and defeat popup of the modes that sample battles do not reach, with the values that
// the battle page would hand over.
class ModeResultSheet : public Component {
    ZQD_COMPONENT(ModeResultSheet, Component);

    // The page name kept from an earlier battle is emptied before the popup opens, since no battle
    // page led here. A new handler for a battle popup should come through here too, or it opens
    // with whatever page was last stored.
    static void Open(const Shared<PopupProperty>& request) {
        BattleData::Instance().LAST_PAGE_ENTER_BATTLE.clear();
        PopupManager::Instance().OpenPopup(request);
    }

    // The flag moves tier, division and `m_IsLeagueUp` together: a plain win stays in Silver 1, a
    // promotion arrives in Gold 3. Ranking and rating are the same in both cases, a climb from
    // 1480 to 1296 and a gain of 37 points.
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

    // Mirrors `ArenaWon`: a plain loss stays in Silver 2, a relegation lands in Bronze 1, and both
    // lose 24 points, from 1975 to 1951. There is a single ranking here, not an old and a new one.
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

    void OnClickDuelWon() {
        // The number of ranked players and the in-ranker value are not part of the request, so
        // they go into the player's duel data before the popup opens. `OnClickDuelLost` sets the
        // same two values, so neither button depends on the other having been pressed first.
        PlayerDuelData& duels = PlayerDuelData::Instance();
        duels.SetLastSetTotalRanker(52000);
        duels.SetLastSetInRankerValue(100);
        const auto request = MakeShared<Popup_DuelResultProperty>();
        request->m_DuelUserNickname = "Hesper Quill";
        request->m_OldRank = 8421;
        request->m_NewRank = 7300;
        request->m_RewardList = Rewards({Reward(eREWARD_TYPE::BP, 0, 25)});
        Open(request);
    }

    void OnClickDuelLost() {
        PlayerDuelData& duels = PlayerDuelData::Instance();
        duels.SetLastSetTotalRanker(52000);
        duels.SetLastSetInRankerValue(100);
        const auto request = MakeShared<Popup_DuelDefeatProperty>();
        request->m_DuelUserName = "Orrin Blackwater";
        // Rank 64 lies within the in-ranker value of 100 set above, while the won duel moves from
        // 8421 to 7300, well outside it. The two buttons thus cover both sides of that bound.
        request->m_OldRank = 64;
        request->m_RewardList = Rewards({Reward(eREWARD_TYPE::Gold, 0, 300)});
        Open(request);
    }

    void OnClickDuel2Won() {
        const auto request = MakeShared<Popup_Duel2ResultProperty>();
        request->m_Round = 3;
        request->m_EnemyNickName = "Sable Wren";
        // Of five cards the last has fallen and the fourth is hurt, so the popup shows whole, hurt
        // and fallen cards at once. The lost duel below passes 5 for the dead instead, which
        // leaves nobody standing.
        request->m_BattleCardList = Deck(0, 5, 1, eBATTLE_CARD_TYPE::Self);
        request->m_RewardList =
            Rewards({Reward(eREWARD_TYPE::Gold, 0, 1500), Reward(eREWARD_TYPE::Gem, 0, 30),
                     Reward(eREWARD_TYPE::CardPieceIDN, 7, 10), Reward(eREWARD_TYPE::CardIDN, 3, 1)});
        request->m_RewardApplyData = MakeShared<CS_RewardApplyData>();
        Open(request);
    }

    void OnClickDuel2Lost() {
        const auto request = MakeShared<Popup_Duel2DefeatProperty>();
        request->m_Round = 4;
        request->m_EnemyNickName = "Tamsin Hollow";
        request->m_BattleCardList = Deck(0, 5, 5, eBATTLE_CARD_TYPE::Self);
        Open(request);
    }

    // Builds both decks from the player's own cards, the first five for the player and the next
    // five for the opponent. A win leaves the player two fallen of five and the opponent none
    // standing; a loss turns that round, with one fallen on the other side. `draw` matters only
    // together with `won`, because a draw is shown by the result popup through `m_IsDraw` and the
    // defeat popup is given no such flag.
    static void PvP(bool won, bool draw) {
        const List<Shared<Card>> mine = Deck(0, 5, won ? 2 : 5, eBATTLE_CARD_TYPE::Self);
        const List<Shared<Card>> theirs = Deck(5, 5, won ? 5 : 1, eBATTLE_CARD_TYPE::DuelEnemy);
        if (won) {
            const auto request = MakeShared<Popup_PvPResultProperty>();
            request->m_WinNickName = "Wayfarer";
            request->m_DefeatNickname = "Elowen Marsh";
            request->m_WinCards = mine;
            request->m_DefeatCards = theirs;
            request->m_WinCount = 6;
            request->m_DefeatCount = 4;
            request->m_IsDraw = draw;
            Open(request);
            return;
        }
        // The names and decks are placed by who won, not by who is looking, so here the opponent
        // fills the win fields and the player the defeat fields.
        const auto request = MakeShared<Popup_PvPDefeatProperty>();
        request->m_WinNickName = "Elowen Marsh";
        request->m_DefeatNickname = "Wayfarer";
        request->m_WinCards = theirs;
        request->m_DefeatCards = mine;
        request->m_WinCount = 5;
        request->m_DefeatCount = 5;
        Open(request);
    }
    void OnClickPvPWon() { PvP(true, false); }
    void OnClickPvPDraw() { PvP(true, true); }
    void OnClickPvPLost() { PvP(false, false); }

    // Both kinds of victory share the rewards and experience set at the end. The previous battle
    // is recorded first, as an event dungeon, because that information lives in `BattleData` and
    // not in the request.
    static void EventWon(bool sweep) {
        BattleData::Instance().SetPrevBattleInfo(eBattleMode::EventDungeon, 1, 0, 0);
        Shared<PopupBattleResultProperty> request;
        if (sweep) {
            request = MakeShared<Popup_EventDungeonSweepResultProperty>();
        } else {
            // Dungeon and stage are members of the derived property, so they are filled through
            // `fought` before it is stored in the base pointer that the common code uses. The
            // sweep's property is given neither.
            const auto fought = MakeShared<Popup_EventDungeonResultProperty>();
            fought->m_DungeonIDN = 1;
            fought->m_StageIDX = 1;
            request = fought;
        }
        request->m_RewardList = Rewards({Reward(eREWARD_TYPE::CardPieceIDN, 7, 6), Reward(eREWARD_TYPE::Gold, 0, 2400),
                                         Reward(eREWARD_TYPE::Gem, 0, 15)});
        request->m_BattleEventRewardList = Rewards({Reward(eREWARD_TYPE::Gold, 0, 500)});
        // The experience object has to be made before its field is written, as the line after this
        // one reaches through the pointer.
        request->m_ExpData = MakeShared<CS_ExpData>();
        request->m_ExpData->reward_exp = 140;
        Open(request);
    }
    void OnClickEventWon() { EventWon(false); }
    void OnClickEventSwept() { EventWon(true); }

    void OnClickEventLost() {
        BattleData::Instance().SetPrevBattleInfo(eBattleMode::EventDungeon, 1, 0, 0);
        const auto request = MakeShared<Popup_EventDungeonDefeatProperty>();
        request->m_DungeonIDN = 1;
        request->m_StageIDX = 1;
        Open(request);
    }

    void OnClickTowerClimbed() {
        // This flag belongs to the player's tower data, not to the request, so it is set before
        // the popup opens.
        PlayerSoulTowerData::Instance().TempTower2Unlokced = true;
        const auto request = MakeShared<Popup_SoulTowerProperty>();
        request->m_ClearFloor = 30;
        request->m_TimeSeconds = 75.25f;
        request->m_RewardList = Rewards({Reward(eREWARD_TYPE::Gold, 0, 5200), Reward(eREWARD_TYPE::SweepTicket, 0, 3),
                                         Reward(eREWARD_TYPE::CardPieceIDN, 14, 4)});
        Open(request);
    }

    static void SecondTower(bool sweep) {
        const auto floor = MakeShared<CS_SoulTower2_FloorData>();
        floor->floor = 7;
        floor->clear_star = 3;
        floor->first_clear_time = DateTime(2030, 5, 14, 20, 45, 0);
        // The constructor's flag is the opposite of `m_IsSweep`: a cleared floor passes true and
        // then sets false, a swept one passes false and then sets true. Both cases show the same
        // floor data, floor 7 with three stars.
        const auto request = MakeShared<Popup_SoulTower2Property>(!sweep, floor);
        request->m_IsSweep = sweep;
        request->m_RewardList = Rewards({Reward(eREWARD_TYPE::Gold, 0, 3000), Reward(eREWARD_TYPE::Gem, 0, 20)});
        Open(request);
    }
    void OnClickTowerTwoCleared() { SecondTower(false); }
    void OnClickTowerTwoSwept() { SecondTower(true); }

    void OnClickTowerTwoLost() { Open(MakeShared<Popup_SoulTower2DefeatProperty>(7)); }

    void OnClickCrackBoss() {
        // The guild's raid page fetches the bosses; without it the sheet names one.
        PlayerGuildData& guild = PlayerGuildData::Instance();
        // A config that is already there is kept, so the sample never replaces a boss that the
        // guild's page has fetched.
        if (!guild.FindCrackBossConfig(kCrackBoss)) {
            const auto config = MakeShared<CS_GuildCrackBossConfig>();
            const auto boss = MakeShared<CS_GuildCrackBossRaidConfig>();
            boss->raid_idn = kCrackBoss;
            boss->boss_name = "Gorrak the Splintered";
            AddToList(config->raid_config_list, boss);
            guild.UpdateGuildCrackBossRaid(eGuildCrackBossRaidInfoFlag::ConfigReset, config, nullptr);
        }
        const auto request = MakeShared<Popup_GuildCrackBossProperty>();
        request->m_RaidIdn = kCrackBoss;
        request->m_IsDefeat = true;
        request->m_Damage = 123456;
        request->m_RewardList = Rewards({Reward(eREWARD_TYPE::Gold, 0, 4000), Reward(eREWARD_TYPE::GCP, 0, 120)});
        Open(request);
    }

    void OnClickArenaSeason() {
        // The season popup is opened with a type and callbacks only, so the finished season
        // reaches it through `PlayerArenaData`. The data is wrapped in the server's reply type
        // because `UpdateArenaInfo` takes that, and it must be applied before the popup opens.
        G2C_ArenaInfoGetAck info;
        info.season_finish_info = MakeShared<CS_ArenaSeasonFinishInfo>();
        info.season_finish_info->tier = eARENA_LEAGUE_TIER::Platinum;
        info.season_finish_info->division = 2;
        info.season_finish_info->ranking = 1296;
        info.season_finish_info->next_season_start_time = DateTime(2030, 6, 1, 9, 0, 0);
        PlayerArenaData::Instance().UpdateArenaInfo(info);
        POPUP_SeasonFinish::Open(POPUP_SeasonFinish::eSeasonType::Arena,
                                 Unowned([] { AlarmManager::Instance().Show("PAGE_Arena_SeasonRewardButton"); }), {});
    }

    void OnClickTowerSeason() { POPUP_SeasonFinish::Open(POPUP_SeasonFinish::eSeasonType::Soultower, {}, {}); }

    // A room of that raid with three others, led by the player or by another.
    static void RaidRoom(int raid_idn, bool leader) {
        // The player appears only as `your_state` and is not added to the member list, so the
        // three others together with the player make up the `max_user` of 4.
        const auto room = MakeShared<P_RaidRoomEnterData>();
        room->raid_idn = raid_idn;
        room->raid_stage = 1;
        room->raid_key = 7001;
        room->room_title = "Tide hunters";
        room->max_user = 4;
        room->your_state = leader ? eRAID_USER_STATE::Leader : eRAID_USER_STATE::Join;
        const struct {
            const char* name;
            int card;
            eRAID_USER_STATE state;
        } others[] = {{"Brannoc", 1, leader ? eRAID_USER_STATE::Join : eRAID_USER_STATE::Leader},
                      {"Ysolde Vane", 2, eRAID_USER_STATE::Join},
                      {"Corvin", 3, eRAID_USER_STATE::AIJoin}};
        // The others get the account numbers 900001 to 900003 in list order, so that no two
        // members share an index.
        int64_t account = 900001;
        for (const auto& other : others) {
            const auto player = MakeShared<CS_RaidPlayer>();
            player->player_idx = account++;
            player->user_nickname = other.name;
            player->card_idn = other.card;
            player->user_state = other.state;
            room->raid_player_list.Add(player);
        }
        PlayerRaidData::Instance().SetRoomEnterData(room);
    }

    void OnClickRaidLost() {
        // The defeat request carries no values of its own, so the room has to be in
        // `PlayerRaidData` before the popup opens. Here the player is a plain member of raid 1;
        // the boss button makes the player the leader in raid 4.
        RaidRoom(1, false);
        Open(MakeShared<Popup_RaidDefeatProperty>());
    }

    void OnClickBossLost() {
        RaidRoom(4, true);
        Open(MakeShared<Popup_RaidDefeatProperty>());
    }

    // A won raid in a room of the stand-in that the journey has opened ("server room RAID 1 MEMBERS"): the sheet joins
    // it, as the room's battle would have left the player there, and the reward choice runs with the raid server.
    void WinRaidOfRoom(int raid_idn) {
        C2G_RaidRoomEnter request;
        request.raid_idn = raid_idn;
        request.raid_stage = 1;
        request.enter_type = eRAID_ROOM_ENTER_TYPE::Fast;
        // The answer comes later: `OnRoomFound` receives it and connects, and `OnRoomEntered`
        // opens the popup once the connection reports success. Nothing after this call may count
        // on the room being joined.
        Network::Instance().Ask(request, Bind(this, &ModeResultSheet::OnRoomFound), eAskLock::None);
    }

    void OnRoomFound(const G2C_RaidRoomEnterAck& reply) {
        // A reply without a connection means that no room has a free place. The error ends the
        // attempt here, before the connection is dereferenced below.
        if (!reply.raid_room_connection) throw Error("The stand-in has no raid room with a place; open one first");
        PlayerRaidData::Instance().DoRoomConnect(*reply.raid_room_connection, 0,
                                                 Bind(this, &ModeResultSheet::OnRoomEntered));
    }

    // The battle's copy of the room, with each member's raid card.
    void OnRoomEntered(bool success, int code) {
        if (!success) throw Error(Format("The raid room refused the entry with code {0}", code));
        BattleData& data = BattleData::Instance();
        data.RaidRoomData = PlayerRaidData::Instance().RoomData();
        // Each member gets one entry with the same `player_idx`, which ties the card to its owner.
        // The list is filled completely before it is stored in `BattleData`, and the popup opens
        // only after that.
        const auto cards = ShareList<Shared<CS_RaidPlayerCardData>>();
        for (const Shared<CS_RaidPlayer>& player : data.RaidRoomData->raid_player_list) {
            const auto card = MakeShared<CS_RaidPlayerCardData>();
            card->player_idx = player->player_idx;
            card->card_idn = player->card_idn;
            card->level = player->level;
            cards->Add(card);
        }
        data.RaidPlayerCardList = cards;
        const Shared<RaidInfo> raid = RaidInfoManager::Instance().GetInfoByIntKey(data.RaidRoomData->raid_idn);
        const auto request = MakeShared<Popup_RaidProperty>();
        request->m_PlayerCount = data.RaidRoomData->raid_player_list.Count();
        request->m_SelectTimeout = 10;
        // A raid that the table does not know gives a null `raid`, and the content type then falls
        // back to None.
        request->m_ContentType = raid ? raid->ContentType : eRAID_CONTENT_TYPE::None;
        Open(request);
    }

    void OnClickRaidWon() { WinRaidOfRoom(1); }
    void OnClickBossWon() { WinRaidOfRoom(4); }

    // The raid lobby's panel of a room's members, over this sheet.
    void OnClickRoomMembers() {
        // The panel is made and set up on the first click only, and later clicks fill the same one
        // again with `Setup`. It is hidden after `Init`, so that it does not stand there empty
        // before it has members.
        if (!mMembers) {
            mMembers = Template::Get("UIRaid_OtherUserCardsInfo")->Instantiate<UIRaid_OtherUserCardsInfo>(&Object());
            // Over the sheet's own panel.
            mMembers->m_Panel->SetDepth(200);
            mMembers->Init(5, 50);
            mMembers->SetShow(false);
        }
        List<Shared<CS_RaidPlayerListShort>> members;
        const struct {
            const char* name;
            int card;
            eRAID_USER_STATE state;
        } sample[] = {{"Brannoc", 1, eRAID_USER_STATE::Leader},
                      {"Ysolde Vane", 2, eRAID_USER_STATE::Join},
                      {"Corvin", 3, eRAID_USER_STATE::AIJoin}};
        for (const auto& entry : sample) {
            const auto member = MakeShared<CS_RaidPlayerListShort>();
            member->nickname = entry.name;
            member->card_idn = entry.card;
            member->level = 30;
            member->user_state = entry.state;
            members.Add(member);
        }
        mMembers->Setup("Tide hunters", &members, 0, 0, 0, eRAID_ROOM_OPTION_FLAG::ReqCardLevel);
    }

    // Unset until `OnClickRoomMembers` runs for the first time.
    Ref<UIRaid_OtherUserCardsInfo> mMembers;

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

// The list names every OnClick method of the class, and a new button's handler belongs here too.
// The helpers that take flags and the two network callbacks stay out, as they are called from
// code.
ZQD_DESCRIBE(ModeResultSheet) {
    ZQD_HANDLERS(OnClickArenaWon, OnClickArenaPromoted, OnClickArenaLost, OnClickArenaRelegated, OnClickLabWon,
                 OnClickLabLost, OnClickDuelWon, OnClickDuelLost, OnClickDuel2Won, OnClickDuel2Lost, OnClickPvPWon,
                 OnClickPvPDraw, OnClickPvPLost, OnClickEventWon, OnClickEventSwept, OnClickEventLost,
                 OnClickTowerClimbed, OnClickTowerTwoCleared, OnClickTowerTwoSwept, OnClickTowerTwoLost,
                 OnClickCrackBoss, OnClickArenaSeason, OnClickTowerSeason, OnClickRaidLost, OnClickBossLost,
                 OnClickRaidWon, OnClickBossWon, OnClickRoomMembers);
}

}  // namespace zqd::driver
