// The steps that start a battle against the stand-in and watch it.
#include <limits>
#include <optional>

#include "base/checked.h"
#include "base/format.h"
#include "base/guards.h"
#include "base/parse.h"
#include "base/text.h"
#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "battle/game_calculator.h"
#include "client/network.h"
#include "client/network_content.h"
#include "client/network_handler.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/arena.h"
#include "net/packets/arena_lab.h"
#include "net/packets/content_server.h"
#include "net/packets/duel.h"
#include "net/packets/event_dungeon.h"
#include "net/packets/guild.h"
#include "net/packets/guild_battle.h"
#include "net/packets/pvp.h"
#include "net/packets/raid.h"
#include "net/packets/raid_room.h"
#include "net/packets/soul_tower.h"
#include "player/battle_data.h"
#include "player/player_arena_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_raid_data.h"
#include "player/player_soul_tower_data.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_deck.h"
#include "screens/battle/ui_battle_talk.h"
#include "screens/battle/ui_battle_ui.h"
#include "screens/battle/ui_battle_ui_raid_mode.h"
#include "shell/game_main.h"
#include "system/save/save_data.h"
#include "tables/dungeon_info.h"
#include "tables/raid_info.h"
#include "tests/driver/journey.h"
#include "tests/driver/screen_probe.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd::driver {
namespace {

Ref<PAGE_Battle> BattlePage() {
    return As<PAGE_Battle>(GameMain::Instance().CurrentPage());
}

eDUNGEON_DIFFICULTY DifficultyOf(const Arguments& words, int index) {
    if (!words.Has(index)) return eDUNGEON_DIFFICULTY::Normal;
    const auto difficulty = ParseEnum<eDUNGEON_DIFFICULTY>(words.Word(index));
    if (!difficulty) throw Error("no difficulty \"" + words.Word(index) + "\"");
    return *difficulty;
}

// Asks the game server and waits for its answer; `silence` says what has not answered when it does not come.
template <typename Ack, typename Request>
Ack AskGame(Journey& journey, const Request& request, const char* silence) {
    static Trackable owner;
    std::optional<Ack> reply;
    Network::Instance().Ask(request, Bind(&owner, [&](const Ack& ack) { reply = ack; }), eAskLock::None);
    journey.WaitUntilClear([&]() -> std::string { return reply ? "" : silence; }, Journey::kPatience);
    return *reply;
}

// Enters the battle on the connected battle server: its answer sets the battle up through `set_up`, which throws
// where it cannot, and the battle page is loaded from the page that is shown.
template <typename Ack, typename Request, typename SetUp>
void EnterBattle(Journey& journey, eContentServerFlags content, const Request& enter, const char* silence,
                 SetUp set_up) {
    static Trackable owner;
    bool entered = false;
    const auto on_enter = [&](const Ack& ack) {
        BattleData& data = BattleData::Instance();
        data.LAST_PAGE_ENTER_BATTLE = GameMain::Instance().CurrentPageName();
        set_up(ack, data);
        entered = true;
        GameMain::Instance().LoadPage("PAGE_Battle");
    };
    NetworkContent::Instance().Ask(enter, content, Bind(&owner, on_enter), eAskLock::None);
    journey.WaitUntilClear([&]() -> std::string { return entered ? "" : silence; }, Journey::kPatience);
    journey.Frame();
}

// A campaign stage of that mode with the deck of the words from index 3, which becomes the last chosen one, or with the
// last chosen deck; entered from the page that is shown.
void StartDungeonStage(Journey& journey, const Arguments& words, eBattleMode mode) {
    if (words.Has(3)) SaveData::Instance().SetLastSelectedCardDeckIdx(Narrow<uint8_t>(ToInt(words.Number(3))));
    BattleData& data = BattleData::Instance();
    data.LAST_PAGE_ENTER_BATTLE = GameMain::Instance().CurrentPageName();
    const auto started = [](eWorldDungeonStageStartAckResult result) {
        if (result != eWorldDungeonStageStartAckResult::Success)
            throw Error("the stage does not start: " + EnumName(result));
        GameMain::Instance().LoadPage("PAGE_Battle");
    };
    data.WorldDungeonStageStart(mode, ToInt(words.Number(0)), Narrow<uint8_t>(ToInt(words.Number(1))),
                                DifficultyOf(words, 2), SaveData::Instance().LastSelectedCardDeckIdx(), nullptr,
                                Unowned(started));
    journey.Frame();
}

// battle world DUNGEON STAGE [DIFFICULTY [DECK]]: a stage of the campaign.
void StartWorldDungeon(Journey& journey, const Arguments& words) {
    StartDungeonStage(journey, words, eBattleMode::WorldDungeon);
}

// battle zuriredir DUNGEON STAGE [DIFFICULTY [DECK]]: a stage of the second campaign.
void StartZuriredir(Journey& journey, const Arguments& words) {
    StartDungeonStage(journey, words, eBattleMode::ZuriredirDungeon);
}

// The stage's monsters with the stats of their levels, as a server sends them.
Records<CS_MonsterCardData> StageMonsters(int dungeon_idn, int stage_idx, eDUNGEON_DIFFICULTY difficulty) {
    const Shared<DungeonStageInfo> stage = DungeonInfoManager::Instance().GetStageInfo(dungeon_idn, stage_idx);
    if (!stage) throw Error(Format("there is no stage {0} of dungeon {1}", stage_idx, dungeon_idn));
    Records<CS_MonsterCardData> monsters = stage->GetMonsterList(difficulty);
    for (const Shared<CS_MonsterCardData>& monster : monsters) GameCalculator::Instance().CalcCardAbility(*monster);
    return monsters;
}

// battle simulation DUNGEON STAGE [DIFFICULTY]: a campaign stage played for practice with the last chosen deck; no
// server hears of it.
void StartSimulation(Journey& journey, const Arguments& words) {
    const int dungeon_idn = ToInt(words.Number(0));
    const auto stage_idx = Narrow<uint8_t>(ToInt(words.Number(1)));
    const eDUNGEON_DIFFICULTY difficulty = DifficultyOf(words, 2);
    BattleData& data = BattleData::Instance();
    data.LAST_PAGE_ENTER_BATTLE = GameMain::Instance().CurrentPageName();
    const int steps = DungeonInfoManager::Instance().GetStepMax(dungeon_idn, stage_idx, difficulty);
    const Records<CS_MonsterCardData> monsters =
        journey.AsServer([&] { return StageMonsters(dungeon_idn, stage_idx, difficulty); });
    if (!data.SetupWorldDungeonBattle(eBattleMode::Simulation, dungeon_idn, stage_idx, difficulty, steps,
                                      SaveData::Instance().LastSelectedCardDeckIdx(), nullptr, monsters, nullptr,
                                      eBattleFlags{}, nullptr))
        throw Error("the practice cannot be set up");
    GameMain::Instance().LoadPage("PAGE_Battle");
    journey.Frame();
}

// CARD@LEVEL as a card record with the stats of that level.
Shared<CS_CardBaseData> CardAtLevel(const std::string& word) {
    const List<std::string> parts = Split(word, '@');
    const auto card = MakeShared<CS_CardBaseData>();
    card->card_idn = Parse<int>(parts.AtOr(0));
    card->level = Narrow<int16_t>(parts.Count() > 1 ? Parse<int>(parts[1]) : 1);
    GameCalculator::Instance().CalcCardAbility(*card);
    return card;
}

// battle prolog CARD@LEVEL... vs CARD@LEVEL...: the prologue's battle between those cards, which the client plays.
void StartProlog(Journey& journey, const Arguments& words) {
    Records<CS_CardBaseData> own, enemies;
    bool enemy_side = false;
    for (int i = 0; words.Has(i); ++i) {
        if (words.Word(i) == "vs") {
            enemy_side = true;
            continue;
        }
        (enemy_side ? enemies : own).Add(CardAtLevel(words.Word(i)));
    }
    BattleData& data = BattleData::Instance();
    data.LAST_PAGE_ENTER_BATTLE = GameMain::Instance().CurrentPageName();
    if (!data.SetupBattleProlog("coast", "stone", "", own, enemies)) throw Error("the prologue cannot be set up");
    GameMain::Instance().LoadPage("PAGE_Battle");
    journey.Frame();
}

// battle event DUNGEON CARD...: an event dungeon with these cards in the last chosen event deck and no supporter, as
// its page enters it once it knows the dungeons.
void StartEventDungeon(Journey& journey, const Arguments& words) {
    static Trackable owner;
    const int dungeon_idn = ToInt(words.Number(0));
    bool listed = false;
    C2G_EventDungeonListGet list;
    list.reqeust_all = true;
    Network::Instance().Ask(list, Bind(&owner, [&](const G2C_EventDungeonListGetAck&) { listed = true; }),
                            eAskLock::None);
    C2G_EventDungeonDataGet data_request;
    data_request.event_dungeon_idn = dungeon_idn;
    bool known = false;
    Network::Instance().Ask(data_request, Bind(&owner, [&](const G2C_EventDungeonDataGetAck&) { known = true; }),
                            eAskLock::None);
    journey.WaitUntilClear([&]() -> std::string { return listed && known ? "" : "the event dungeons do not answer"; },
                           Journey::kPatience);

    List<int> cards;
    for (int i = 1; words.Has(i); ++i) cards.Add(ToInt(words.Number(i)));
    auto& save = SaveData::Instance();
    save.EventDungeonDeckUpdate(save.EventDungeonLastSelectedDeckIdx(), "Event", cards);
    BattleData& data = BattleData::Instance();
    data.LAST_PAGE_ENTER_BATTLE = GameMain::Instance().CurrentPageName();
    std::optional<bool> started;
    data.EventDungeonStageStart(dungeon_idn, cards, nullptr, Bind(&owner, [&](bool success) { started = success; }));
    journey.WaitUntilClear([&]() -> std::string { return started ? "" : "the event dungeon does not answer"; },
                           Journey::kPatience);
    if (!*started) throw Error("the event dungeon does not start");
    GameMain::Instance().LoadPage("PAGE_Battle");
    journey.Frame();
}

// battle tower [DECK]: a climb of the first soul tower with the deck, or the last chosen one, paid with its TP.
void StartSoulTower(Journey& journey, const Arguments& words) {
    const auto deck =
        Narrow<uint8_t>(words.Has(0) ? ToInt(words.Number(0)) : SaveData::Instance().LastSelectedCardDeckIdx());
    C2G_SoulTowerStart start;
    start.selected_deck_idx = deck;
    start.selected_require_item = eREWARD_TYPE::TP;
    const auto reply = AskGame<G2C_SoulTowerStartAck>(journey, start, "the tower does not answer");
    if (!reply.is_success) throw Error("the climb does not start");
    PlayerSoulTowerData& tower = PlayerSoulTowerData::Instance();
    const Shared<CS_SoulTowerPlayData>& play = tower.PlayData();
    BattleData& data = BattleData::Instance();
    if (!data.SetupBattleSoulTower(deck, reply.monster_card_list, play ? play->max_floor : 0, tower.SoulTowerKey(),
                                   reply.check_battle_timetype, reply.battle_flags))
        throw Error("the climb cannot be set up");
    data.LAST_PAGE_ENTER_BATTLE = GameMain::Instance().CurrentPageName();
    GameMain::Instance().LoadPage("PAGE_Battle");
    journey.Frame();
}

// battle tower2 FLOOR CARD...: a floor of the second soul tower with these cards and no supporter.
void StartSoulTower2(Journey& journey, const Arguments& words) {
    C2G_SoulTower_2_BattleStart start;
    start.floor = ToInt(words.Number(0));
    for (int i = 1; words.Has(i); ++i) start.deck_card_idns.Add(ToInt(words.Number(i)));
    const auto reply = AskGame<G2C_SoulTower_2_BattleStartAck>(journey, start, "the tower does not answer");
    if (reply.result != eSoulTower2StartResult::Success)
        throw Error("the floor does not start: " + EnumName(reply.result));
    Records<CS_CardData> deck;
    for (const int idn : start.deck_card_idns) deck.Add(PlayerCardData::Instance().GetCard(idn));
    BattleData& data = BattleData::Instance();
    if (!data.SetupBattleSoulTower2(reply.floor, deck, reply.battle_flags, reply.monster_card_list, nullptr, nullptr))
        throw Error("the floor cannot be set up");
    data.LAST_PAGE_ENTER_BATTLE = GameMain::Instance().CurrentPageName();
    GameMain::Instance().LoadPage("PAGE_Battle");
    journey.Frame();
}

// battle duel CARD...: a duel against the stand-in's first rival with these cards.
void StartDuel(Journey& journey, const Arguments& words) {
    const auto info = AskGame<G2C_DuelInfoGetAck>(journey, C2G_DuelInfoGet(), "the duels do not answer");
    if (IsNullOrEmpty(info.duel_user_list)) throw Error("there is no rival");
    const Shared<CS_DuelUser> rival = info.duel_user_list->First();
    List<int> cards;
    for (int i = 0; words.Has(i); ++i) cards.Add(ToInt(words.Number(i)));

    C2G_DuelBattleStart start;
    start.duel_user_idx = rival->duel_user_idx;
    start.selected_deck_idx = SaveData::Instance().LastSelectedCardDeckIdx();
    const auto reply = AskGame<G2C_DuelBattleStartAck>(journey, start, "the duel does not start");
    BattleData& data = BattleData::Instance();
    data.LAST_PAGE_ENTER_BATTLE = GameMain::Instance().CurrentPageName();
    if (!data.SetupBattleDuel(reply.background_image_name, reply.board_image_name, reply.screen_effect_name, cards,
                              rival, info.ranking, reply.battle_flags))
        throw Error("the duel cannot be set up");
    GameMain::Instance().LoadPage("PAGE_Battle");
    journey.Frame();
}

// battle duel2 ROUND [DECK_GROUP]: a round of the second duel with the entered cards of the deck group, the first by
// default.
void StartDuel2(Journey& journey, const Arguments& words) {
    C2G_Duel2InfoGet ask;
    ask.req_flags = eDuel2Flag::ReqConfig | eDuel2Flag::ReqEnter | eDuel2Flag::ReqRound;
    AskGame<G2C_Duel2InfoGetAck>(journey, ask, "the second duel does not answer");
    C2G_Duel2BattleStart start;
    start.round_idx = ToInt(words.Number(0));
    start.deck_group_idx = Narrow<uint8_t>(words.Has(1) ? ToInt(words.Number(1)) : 1);
    const auto reply = AskGame<G2C_Duel2BattleStartAck>(journey, start, "the round does not start");
    BattleData& data = BattleData::Instance();
    data.LAST_PAGE_ENTER_BATTLE = GameMain::Instance().CurrentPageName();
    if (!reply.battle_start_data || !data.SetupBattleDuel2(reply.battle_start_data, false))
        throw Error("the round cannot be set up");
    GameMain::Instance().LoadPage("PAGE_Battle");
    journey.Frame();
}

// Connects the content server of the battle and waits until it is up.
void ConnectBattleServer(Journey& journey, eContentServerFlags content, const std::string& host, int port,
                         int64_t key) {
    NetworkContent& network = NetworkContent::Instance();
    network.ConnectContent(content, host, port, key);
    journey.WaitUntilClear(
        [&]() -> std::string { return network.IsConnected(content) ? "" : "the battle server is not connected"; },
        Journey::kPatience);
}

// battle arena CARD...: an arena battle against the stand-in's rival with these cards, from the page that is shown. The
// game server names the battle server, and the battle server both sides.
void StartArena(Journey& journey, const Arguments& words) {
    C2G_ArenaSearchEnemy search;
    for (int i = 0; words.Has(i); ++i) search.card_list.Add(ToInt(words.Number(i)));
    const auto found = AskGame<G2C_ArenaSearchEnemyAck>(journey, search, "no rival is found");
    ConnectBattleServer(journey, eContentServerFlags::Arena, found.arena_host_name, found.arena_port, found.arena_key);

    const int64_t key = found.arena_key;
    C2CS_ArenaEnter enter;
    enter.arena_key = key;
    enter.player_idx = PlayerData::Instance().AccountPlayerIdx();
    EnterBattle<CS2C_ArenaEnterAck>(
        journey, eContentServerFlags::Arena, enter, "the battle server lets nobody in",
        [key](const CS2C_ArenaEnterAck& ack, BattleData& data) {
            PlayerArenaData::Instance().BattleKey = key;
            if (!data.SetupBattleArena(ack.background_image_name, ack.board_image_name, ack.screen_effect_name,
                                       ack.command_waiting_timeout, ack.command_waiting_alert_time, ack.is_clone_battle,
                                       ack.battle_flags, ack.arena_self, ack.arena_enemy))
                throw Error("the arena battle cannot be set up");
        });
}

// battle pvp CARD...: a friendly match against the stand-in's rival, who accepts at once, with these cards.
void StartPvP(Journey& journey, const Arguments& words) {
    static Trackable owner;
    std::optional<G2C_PvPResponseNotify> accepted;
    NetworkHandler::Instance().Add_G2C_Handler(
        Bind(&owner, [&](const G2C_PvPResponseNotify& notice) { accepted = notice; }), true);
    C2G_PvPRequest request;
    request.pvp_type = ePvPType::PvPUser;
    Network::Instance().SendPacket(request);
    journey.WaitUntilClear([&]() -> std::string { return accepted ? "" : "the rival does not answer"; },
                           Journey::kPatience);
    if (accepted->result != ePvPRequestResult::Accept || !accepted->connection_info)
        throw Error("the rival refuses: " + EnumName(accepted->result));
    const CS_PvPConnectionInfo connection = *accepted->connection_info;
    ConnectBattleServer(journey, eContentServerFlags::Arena, connection.host_name, connection.port, connection.pvp_key);

    PlayerData& account = PlayerData::Instance();
    const auto self = MakeShared<CS_PvPBattleUser>();
    self->account_idx = account.AccountPlayerIdx();
    self->user_nickname = account.AccountNickName();
    self->user_level = account.AccountLevel();
    self->key_card_idn = account.AccountKeyCardIDN();
    for (int i = 0; words.Has(i); ++i) {
        const Shared<CS_CardData> card = PlayerCardData::Instance().GetCard(ToInt(words.Number(i)));
        if (!card) throw Error(Format("the account has no card {0}", words.Word(i)));
        self->card_list.Add(MakeShared<CS_AttributeCardBaseData>())->Set(*card);
    }
    C2CS_PvPEnter enter;
    enter.pvp_key = connection.pvp_key;
    enter.battle_user_info = self;
    EnterBattle<CS2C_PvPEnterAck>(
        journey, eContentServerFlags::Arena, enter, "the battle server lets nobody in",
        [self, key = connection.pvp_key](const CS2C_PvPEnterAck& ack, BattleData& data) {
            PlayerArenaData::Instance().BattleKey = key;
            self->battle_index = ack.self_battle_idx;
            if (!ack.enemy_user_info ||
                !data.SetupBattlePvP(ack.background_image_name, ack.board_image_name, ack.screen_effect_name,
                                     ack.command_waiting_timeout, ack.command_waiting_alert_time, ack.battle_flags,
                                     self, ack.enemy_user_info))
                throw Error("the match cannot be set up");
        });
}

// battle arenalab CARD[/GROUP]...: an arena-lab battle of the current round with these cards, each in the first deck
// group or in the one named after it, against the stand-in's rival.
void StartArenaLab(Journey& journey, const Arguments& words) {
    C2G_ArenaLabBattleSearch search;
    search.begin_data = MakeShared<_P_ArenaLabBattleSearchBeginData>();
    for (int i = 0; words.Has(i); ++i) {
        const auto card = search.begin_data->selected_card_list.Add(MakeShared<CS_ArenaLabPlayCardData>());
        const std::string word = words.Word(i);
        const size_t slash = word.find('/');
        card->card_idn = Parse<int32_t>(std::string_view(word).substr(0, slash));
        card->deck_group_idx =
            slash == std::string::npos ? 1 : Parse<uint8_t>(std::string_view(word).substr(slash + 1));
    }
    const auto found = AskGame<G2C_ArenaLabBattleSearchAck>(journey, search, "no rival is found");
    if (found.result != eArenaLabResultType::Success || !found.start_data)
        throw Error("the search fails: " + EnumName(found.result));
    const _P_ArenaLabBattleStartData start = *found.start_data;
    ConnectBattleServer(journey, eContentServerFlags::Arena, start.host_name, start.port, start.battle_key);

    C2CS_ArenaLabEnter enter;
    enter.battle_key = start.battle_key;
    enter.player_idx = PlayerData::Instance().AccountPlayerIdx();
    EnterBattle<CS2C_ArenaLabEnterAck>(
        journey, eContentServerFlags::Arena, enter, "the battle server lets nobody in",
        [key = start.battle_key](const CS2C_ArenaLabEnterAck& ack, BattleData& data) {
            if (!ack.data) throw Error("the battle server sends no battle");
            const CS2C_ArenaLabEnterAck_DATA& battle = *ack.data;
            PlayerArenaData::Instance().BattleKey = key;
            if (!data.SetupBattleArenaLab(key, battle.background_image_name, battle.board_image_name,
                                          battle.screen_effect_name, battle.command_waiting_timeout,
                                          battle.command_waiting_alert_time, battle.battle_flags, battle.arenalab_self,
                                          battle.arenalab_enemy, battle.theme_skill_list,
                                          battle.self_penalty_skill_list, battle.enemy_penalty_skill_list, false))
                throw Error("the arena-lab battle cannot be set up");
        });
}

// battle raid RAID STAGE CARD: a room of the player's own for the raid's stage, entered with that card, and its battle.
void StartRaid(Journey& journey, const Arguments& words) {
    static Trackable owner;
    // The raids' configuration, with the prices of their continues, as the raid lobby fetches it.
    const Shared<RaidInfo> raid_row = RaidInfoManager::Instance().GetInfoByIntKey(ToInt(words.Number(0)));
    if (!raid_row) throw Error(Format("there is no raid {0}", words.Word(0)));
    C2G_RaidInfoGet info;
    info.content_type = raid_row->ContentType;
    info.forced = true;
    AskGame<G2C_RaidInfoGetAck>(journey, info, "the raids are not configured");
    C2G_RaidRoomCreate create;
    create.raid_idn = ToInt(words.Number(0));
    create.stage = ToInt(words.Number(1));
    create.room_type = eRAID_ROOM_TYPE::Public;
    create.room_title = "Raid";
    const auto created = AskGame<G2C_RaidRoomCreateAck>(journey, create, "no room is opened");
    if (created.result != eRaidRoomCreateResult::Success || !created.raid_room_connection)
        throw Error("the room is not opened: " + EnumName(created.result));

    const Shared<CS_CardData> card = PlayerCardData::Instance().GetCard(ToInt(words.Number(2)));
    if (!card) throw Error(Format("the account has no card {0}", words.Word(2)));
    std::optional<bool> joined;
    PlayerRaidData& raid = PlayerRaidData::Instance();
    raid.DoRoomConnect(*created.raid_room_connection, 0,
                       Bind(&owner, [&](bool success, int /*code*/) { joined = success; }), card);
    journey.WaitUntilClear([&]() -> std::string { return joined ? "" : "the room lets nobody in"; },
                           Journey::kPatience);
    if (!*joined || !raid.RoomData()) throw Error("the room is not entered");

    C2CS_RaidBattleEnter enter;
    enter.raid_key = raid.RaidKey();
    enter.card_data = MakeShared<CS_AttributeCardBaseData>();
    enter.card_data->Set(*raid.RaidCard());
    enter.key_card_idn = PlayerData::Instance().AccountKeyCardIDN();
    const bool instance_boss = raid_row->ContentType == eRAID_CONTENT_TYPE::InstanceBoss;
    EnterBattle<CS2C_RaidBattleEnterAck>(
        journey, eContentServerFlags::Raid, enter, "the raid server lets nobody in",
        [instance_boss](const CS2C_RaidBattleEnterAck& ack, BattleData& data) {
            if (!data.SetupBattleRaid(PlayerRaidData::Instance().RoomData(), ack.play_timeout_seconds,
                                      ack.command_timeout_seconds, ack.battle_flags, ack.monster_card_list,
                                      ack.player_card_list))
                throw Error("the raid battle cannot be set up");
            const Shared<Battle> battle = data.GetBattle();
            battle->InitRandomModule(ack.random_seed);
            battle->SyncTimePerSeconds = ack.sync_time_per_seconds;
            // As the room does: the lobby offers to come back to an instance boss's battle that still runs.
            if (!instance_boss) return;
            auto& save = SaveData::Instance();
            save.SetLastRaidIdn(PlayerRaidData::Instance().RoomData()->raid_idn);
            save.SetLastRaidContentServerID(PlayerRaidData::Instance().RoomData()->content_server_id);
            save.SetLastRaidKey(PlayerRaidData::Instance().RaidKey());
        });
}

// battle crackboss RAID [DECK]: the guild's crack boss with the deck, from the page that is shown; the raid server
// keeps the boss's shared hit points. The guild is fetched first, as the guild's page, the way in, has it.
void StartCrackBoss(Journey& journey, const Arguments& words) {
    const int raid_idn = ToInt(words.Number(0));
    const auto deck = Narrow<uint8_t>(words.Has(1) ? ToInt(words.Number(1)) : 1);
    AskGame<G2C_GuildInfoGetAck>(journey, C2G_GuildInfoGet{}, "the guild is not told");
    C2G_GuildCrackBossEnterInfoGet ticket;
    ticket.raid_idn = raid_idn;
    ticket.selected_deck_idx = deck;
    const auto pass = AskGame<G2C_GuildCrackBossEnterInfoGetAck>(journey, ticket, "the guild boss lets nobody in");
    if (pass.result != eGuildCrackBossEnterResult::Success) throw Error("no ticket: " + EnumName(pass.result));

    const CS_RaidBattleConnectionData& connection = *pass.connection_info;
    ConnectBattleServer(journey, eContentServerFlags::Raid, connection.host_name, connection.port, connection.raid_key);

    C2CS_RaidGuildCrackBossBattleEnter enter;
    enter.raid_key = connection.raid_key;
    enter.nickname = PlayerData::Instance().AccountNickName();
    EnterBattle<CS2C_RaidGuildCrackBossBattleEnterAck>(
        journey, eContentServerFlags::Raid, enter, "the raid server lets nobody in",
        [raid_idn, deck](const CS2C_RaidGuildCrackBossBattleEnterAck& ack, BattleData& data) {
            if (!data.SetupBattleRaidGuildCrackBoss(ack.raid_key, raid_idn, deck, nullptr, ack.battle_info_data,
                                                    ack.battle_data, ack.ignore_enemy_skill_list))
                throw Error("the guild boss battle cannot be set up");
        });
}

void ExpectWave(Journey& journey, const Arguments& words) {
    const int wave = ToInt(words.Number(0));
    journey.WaitUntilClear(
        [&]() -> std::string {
            const Ref<PAGE_Battle> page = BattlePage();
            if (!page || !page->GetBattle()) return "no battle is shown";
            const int current = page->GetBattle()->CurrentEnemyStep();
            return current == wave ? "" : Format("the battle is at wave {0}", current);
        },
        words.Has(1) ? words.Number(1) : Journey::kPatience);
}

// expect battle enemy skill [SECONDS]: the board plays a skill that an enemy card has fired, as the battle server
// reported it.
void ExpectEnemySkill(Journey& journey, const Arguments& words) {
    const Trackable owner;
    bool fired = false;
    const auto heard = Bind(&owner, [&fired](const CS2C_BattleActionNotify& batch) {
        const Ref<PAGE_Battle> page = BattlePage();
        const Ref<UIBattle_Deck> enemy = page && page->CardDecks().Count() > 1 ? page->CardDecks()[1] : nullptr;
        if (!enemy || !enemy->GetCardDeck()) return;
        fired |= OrEmpty(batch.action_list).Exists([&](const Shared<BattleAction>& action) {
            return action->action_type == eBattleActionType::FireSkill &&
                   action->owner_battle_index == enemy->GetCardDeck()->m_BattleIndex;
        });
    });
    // The handler is skipped once the step, its owner, has ended.
    NetworkHandler::Instance().Add_CS2C_Handler(heard, false);
    journey.WaitUntilClear(
        [&]() -> std::string {
            const Ref<PAGE_Battle> page = BattlePage();
            if (!page || !page->GetBattle()) return "no battle is shown";
            if (!fired) return "no enemy has fired a skill";
            const bool playing =
                page->HasActionProcess() && page->GetBattle()->CurrentBattleAction == eBattleActionType::FireSkill;
            return playing ? "" : "the enemy's skill is not played yet";
        },
        words.Has(0) ? words.Number(0) : Journey::kPatience);
}

// expect battle boss PERCENT [SECONDS]: the raid boss on the board has lost hit points down to that share of its
// maximum, or more.
void ExpectBossHitPoints(Journey& journey, const Arguments& words) {
    const double percent = words.Number(0);
    journey.WaitUntilClear(
        [&]() -> std::string {
            const Ref<PAGE_Battle> page = BattlePage();
            if (!page || page->CardDecks().Count() < 2 || !page->CardDecks()[1]) return "no battle is shown";
            for (const Ref<UIBattle_Card>& view : page->CardDecks()[1]->GetBattleCards()) {
                const Shared<Card> card = view ? view->GetCard() : nullptr;
                if (!card || card->m_BattleCardType != eBATTLE_CARD_TYPE::RaidBoss) continue;
                return card->HPPercent() <= percent ? ""
                                                    : Format("the boss has {0}% of its hit points", card->HPPercent());
            }
            return "no raid boss is on the board";
        },
        words.Has(1) ? words.Number(1) : Journey::kPatience);
}

// expect battle boss quiet SECONDS: for that long the raid boss speaks no line, its bubble hidden.
void ExpectBossQuiet(Journey& journey, const Arguments& words) {
    bool spoke = false;
    const Trackable owner;
    journey.before_frame += Bind(&owner, [&spoke](float) {
        const Ref<PAGE_Battle> page = BattlePage();
        const Ref<UIBattle_UIRaidMode> raid = page && page->BattleUI() ? page->BattleUI()->RaidMode() : nullptr;
        spoke |= raid && raid->m_BossAnnounce && raid->m_BossAnnounce->CurrStep() != UIBattle_Talk::eTalkStep::None;
    });
    journey.Wait(words.Number(0));
    if (spoke) throw Error("the boss spoke a line");
}

// expect battle phase N [SECONDS]: the guild's crack boss is in that phase.
void ExpectPhase(Journey& journey, const Arguments& words) {
    const int phase = ToInt(words.Number(0));
    journey.WaitUntilClear(
        [&]() -> std::string {
            const Ref<PAGE_Battle> page = BattlePage();
            if (!page || !page->GetBattle()) return "no battle is shown";
            const int current = page->GetBattle()->DungeonStageIdx;
            return current == phase ? "" : Format("the boss is in phase {0}", current);
        },
        words.Has(1) ? words.Number(1) : Journey::kPatience);
}

// expect battle won|lost: the finish has been played and the result handed over.
void ExpectOutcome(Journey& journey, const Arguments& words) {
    const std::string& outcome = words.Word(0);
    if (outcome != "won" && outcome != "lost") throw Error("a battle is won or lost");
    journey.WaitUntilClear(
        [&]() -> std::string {
            const Ref<PAGE_Battle> page = BattlePage();
            if (!page) return "no battle is shown";
            if (!page->IsFinished()) return "the battle goes on";
            return page->IsWin() == (outcome == "won")
                       ? ""
                       : "the battle was " + std::string(page->IsWin() ? "won" : "lost");
        },
        words.Has(1) ? words.Number(1) : Journey::kPatience);
}

// expect battle player NAME away|online [SECONDS]: the card of the raid's player of that name, on the own side, shows
// the player away from the battle or playing it.
void ExpectPresence(Journey& journey, const Arguments& words) {
    const std::string& name = words.Word(0);
    const std::string& state = words.Word(1);
    if (state != "away" && state != "online") throw Error("a player is away or online");
    const std::string wanted = state == "away" ? "icon_connect_off" : "icon_connect_on";
    journey.WaitUntilClear(
        [&]() -> std::string {
            const Ref<PAGE_Battle> page = BattlePage();
            if (!page || page->CardDecks().IsEmpty() || !page->CardDecks()[0]) return "no battle is shown";
            for (const Ref<UIBattle_Card>& view : page->CardDecks()[0]->GetBattleCards()) {
                if (!view || !view->m_PlayerName || WithoutLiteralMarks(view->m_PlayerName->Text()) != name) continue;
                if (!view->m_NetworkState || view->m_NetworkState->Alpha() <= 0) return name + "'s card shows no state";
                const std::string& shown = view->m_NetworkState->SpriteName();
                return shown == wanted ? "" : name + "'s card shows " + shown;
            }
            return "no card of the own side is " + name + "'s";
        },
        words.Has(2) ? words.Number(2) : Journey::kPatience);
}

// The text that a card's gauge shows for the model's card: shield before hit points.
std::string ShownHP(const Card& card) {
    if (card.Shield() >= 1) return Format("{0}/{1}", card.Shield(), card.m_HP());
    return Format("{0}/{1}", card.m_HP(), card.HPMax());
}

// expect battle hp-matches [SECONDS]: once the playback has come to rest, every card on the board shows the hit points
// of the model's card, in its gauge and its text.
void ExpectHPMatches(Journey& journey, const Arguments& words) {
    journey.WaitUntilClear(
        [&]() -> std::string {
            const Ref<PAGE_Battle> page = BattlePage();
            if (!page || !page->GetBattle()) return "no battle is shown";
            if (page->HasActionProcess() || page->GetBattle()->HasBattleAction()) return "the playback goes on";
            int cards = 0;
            for (const Ref<UIBattle_Deck>& deck : page->CardDecks()) {
                for (const Ref<UIBattle_Card>& view : deck->GetBattleCards()) {
                    if (!view || !view->GetCard()) continue;
                    const Card& card = *view->GetCard();
                    ++cards;
                    if (view->MarkHPPercent()) {
                        if (view->DisplayedHP() != card.m_HP())
                            return Format("card {0} shows {1} hit points, the model has {2}", card.m_Index,
                                          view->DisplayedHP(), card.m_HP());
                        continue;
                    }
                    const std::string expected = ShownHP(card);
                    if (view->HPText() != expected)
                        return Format("card {0} of deck {1} shows \"{2}\", the model has \"{3}\"", card.m_Index,
                                      card.m_CardDeck->m_BattleIndex, view->HPText(), expected);
                }
            }
            return cards > 0 ? "" : "no card is on the board";
        },
        words.Has(0) ? words.Number(0) : Journey::kPatience);
}

void SetAuto(Journey& journey, const Arguments& words) {
    const Ref<PAGE_Battle> page = BattlePage();
    if (!page) throw Error("no battle is shown");
    page->SetAutoBattle(words.Word(0) == "on");
    journey.Frame();
}

// expect battle auto on|off [SECONDS]: automatic play is on or off, as the auto button shows it.
void ExpectAuto(Journey& journey, const Arguments& words) {
    const std::string& wanted = words.Word(0);
    if (wanted != "on" && wanted != "off") throw Error("automatic play is on or off");
    journey.WaitUntilClear(
        [&]() -> std::string {
            const Ref<PAGE_Battle> page = BattlePage();
            if (!page || !page->BattleUI()) return "no battle is shown";
            const Ref<UISpriteMulti>& button = page->BattleUI()->m_Menus.m_AutoBtnSprite;
            const bool on = page->IsCurrentAutoBattle();
            if (on != (wanted == "on")) return Format("automatic play is {0}", on ? "on" : "off");
            return button && button->ActiveIndex() == (on ? 1 : 0) ? "" : "the auto button shows otherwise";
        },
        words.Has(1) ? words.Number(1) : Journey::kPatience);
}

// Where touches reach the enemy cards that still stand.
List<Vector2> StandingEnemies(const PAGE_Battle& page) {
    List<Vector2> points;
    const Ref<UIBattle_Deck> enemies = page.GetEnemyDeck();
    if (!enemies) return points;
    for (const Ref<UIBattle_Card>& view : enemies->GetBattleCards()) {
        if (!view || !view->GetCard() || view->GetCard()->m_HP() <= 0) continue;
        const Aim aim = AimAtObject(view->Object());
        if (aim.obstacle.empty()) points.Add(aim.point);
    }
    return points;
}

// battle by hand [COMMANDS]: plays the commands that the battle asks of the player by real touches, that many or until
// its finish has been played: a touch on an enemy card that stands aims the attack, and a touch on the aimed one fires
// it. An enemy that the attack cannot aim at leaves the touch to the next.
void PlayByHand(Journey& journey, const Arguments& words) {
    const int most = words.Has(0) ? ToInt(words.Number(0)) : std::numeric_limits<int>::max();
    const auto asking = [] {
        const Ref<PAGE_Battle> page = BattlePage();
        return page && page->ActiveCard() && page->CommandSelectEnable() && page->TargetCardSelectEnable();
    };
    int commands = 0;
    while (commands < most) {
        List<Vector2> targets;
        journey.WaitUntilClear(
            [&]() -> std::string {
                const Ref<PAGE_Battle> page = BattlePage();
                if (!page) return "no battle is shown";
                if (page->IsFinished()) return "";
                // The command buttons take touches once the card's window has opened.
                targets = asking() && AimAt("Attack").obstacle.empty() ? StandingEnemies(*page) : List<Vector2>{};
                return targets.IsEmpty() ? "no command is asked for" : "";
            },
            Journey::kPatience * 3);
        if (targets.IsEmpty()) break;
        for (int touch = 0; touch < 2 * targets.Count() && asking(); ++touch) {
            TapAt(journey, targets[touch / 2]);
            for (int frame = 0; frame < 5 && asking(); ++frame) journey.Frame();
        }
        if (asking()) throw Error("no touch fires the command");
        ++commands;
        journey.WaitUntilClear([] {
            const Ref<PAGE_Battle> page = BattlePage();
            return page && page->ActiveCard() ? "the command is not taken" : "";
        });
    }
    if (commands == 0) throw Error("the battle asked for no command");
}

// battle fall: the player's deck falls at once, as if the enemy had beaten it.
void FellPlayer(Journey& journey, const Arguments& /*words*/) {
    const Ref<PAGE_Battle> page = BattlePage();
    if (!page || !page->GetBattle()) throw Error("no battle is shown");
    const Shared<Battle>& battle = page->GetBattle();
    page->SetAutoBattle(false);
    battle->ClearActions();
    for (const Shared<Card>& card : battle->GetPlayerDeck_1()->CardList()) card->SetHP(0, false);
    battle->CheckAllDead(false);
    journey.Frame();
}

const Step kSteps[] = {
    {"battle fall", FellPlayer},
    {"battle world", StartWorldDungeon},
    {"battle arena", StartArena},
    {"battle crackboss", StartCrackBoss},
    {"expect battle wave", ExpectWave},
    {"expect battle enemy skill", ExpectEnemySkill},
    {"expect battle boss", ExpectBossHitPoints},
    {"expect battle boss quiet", ExpectBossQuiet},
    {"expect battle", ExpectOutcome},
    {"battle auto", SetAuto},
    {"expect battle auto", ExpectAuto},
    {"battle by hand", PlayByHand},
    {"battle pvp", StartPvP},
    {"battle arenalab", StartArenaLab},
    {"battle raid", StartRaid},
    {"expect battle hp-matches", ExpectHPMatches},
    {"expect battle player", ExpectPresence},
    {"battle zuriredir", StartZuriredir},
    {"battle simulation", StartSimulation},
    {"battle prolog", StartProlog},
    {"battle event", StartEventDungeon},
    {"battle tower", StartSoulTower},
    {"battle tower2", StartSoulTower2},
    {"battle duel", StartDuel},
    {"battle duel2", StartDuel2},
    {"expect battle phase", ExpectPhase},
};

}  // namespace
}  // namespace zqd::driver
