// The steps that start a battle against the stand-in and watch it.
#include "app/game_main.h"
#include "app/save/save_data.h"
#include "base/checked.h"
#include "base/format.h"
#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "client/network.h"
#include "client/network_content.h"
#include "net/packets/arena.h"
#include "net/packets/content_server.h"
#include "net/packets/guild.h"
#include "net/packets/guild_battle.h"
#include "net/packets/raid_room.h"
#include "player/battle_data.h"
#include "player/player_arena_data.h"
#include "player/player_data.h"
#include "screens/battle/page_battle.h"
#include "tests/driver/journey.h"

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

// battle world DUNGEON STAGE [DIFFICULTY [DECK]]: the stage with that deck, which becomes the last chosen one, or with
// the last chosen deck; entered from the page that is shown.
void StartWorldDungeon(Journey& journey, const Arguments& words) {
    if (words.Has(3)) SaveData::Instance().SetLastSelectedCardDeckIdx(Narrow<uint8_t>(ToInt(words.Number(3))));
    BattleData& data = BattleData::Instance();
    data.LAST_PAGE_ENTER_BATTLE = GameMain::Instance().CurrentPageName();
    const auto started = [](eWorldDungeonStageStartAckResult result) {
        if (result != eWorldDungeonStageStartAckResult::Success)
            throw Error("the stage does not start: " + EnumName(result));
        GameMain::Instance().LoadPage("PAGE_Battle");
    };
    data.WorldDungeonStageStart(eBattleMode::WorldDungeon, ToInt(words.Number(0)),
                                Narrow<uint8_t>(ToInt(words.Number(1))), DifficultyOf(words, 2),
                                SaveData::Instance().LastSelectedCardDeckIdx(), nullptr, Unowned(started));
    journey.Frame();
}

// battle arena CARD...: an arena battle against the stand-in's rival with these cards, from the page that is shown. The
// game server names the battle server, and the battle server both sides.
void StartArena(Journey& journey, const Arguments& words) {
    static Trackable owner;
    C2G_ArenaSearchEnemy search;
    for (int i = 0; words.Has(i); ++i) search.card_list.Add(ToInt(words.Number(i)));
    std::optional<G2C_ArenaSearchEnemyAck> found;
    Network::Instance().SendPacket(search, Bind(&owner, [&](const G2C_ArenaSearchEnemyAck& ack) { found = ack; }));
    journey.WaitUntilClear([&]() -> std::string { return found ? "" : "no rival is found"; }, Journey::kPatience);

    NetworkContent& content = NetworkContent::Instance();
    content.ConnectContent(eContentServerFlags::Arena, found->arena_host_name, found->arena_port, found->arena_key);
    journey.WaitUntilClear(
        [&]() -> std::string {
            return content.IsConnected(eContentServerFlags::Arena) ? "" : "the battle server is not connected";
        },
        Journey::kPatience);

    const int64_t key = found->arena_key;
    C2CS_ArenaEnter enter;
    enter.arena_key = key;
    enter.player_idx = PlayerData::Instance().AccountPlayerIdx();
    bool entered = false;
    content.SendPacket(
        enter, eContentServerFlags::Arena, Bind(&owner, [&, key](const CS2C_ArenaEnterAck& ack) {
            BattleData& data = BattleData::Instance();
            data.LAST_PAGE_ENTER_BATTLE = GameMain::Instance().CurrentPageName();
            PlayerArenaData::Instance().BattleKey = key;
            if (!data.SetupBattleArena(ack.background_image_name, ack.board_image_name, ack.screen_effect_name,
                                       ack.command_waiting_timeout, ack.command_waiting_alert_time, ack.is_clone_battle,
                                       ack.battle_flags, ack.arena_self, ack.arena_enemy))
                throw Error("the arena battle cannot be set up");
            entered = true;
            GameMain::Instance().LoadPage("PAGE_Battle");
        }));
    journey.WaitUntilClear([&]() -> std::string { return entered ? "" : "the battle server lets nobody in"; },
                           Journey::kPatience);
    journey.Frame();
}

// battle crackboss RAID [DECK]: the guild's crack boss with the deck, from the page that is shown; the raid server
// keeps the boss's shared hit points. The guild is fetched first, as the guild's page, the way in, has it.
void StartCrackBoss(Journey& journey, const Arguments& words) {
    static Trackable owner;
    const int raid_idn = ToInt(words.Number(0));
    const auto deck = Narrow<uint8_t>(words.Has(1) ? ToInt(words.Number(1)) : 1);
    bool guild_known = false;
    Network::Instance().SendPacket(C2G_GuildInfoGet{},
                                   Bind(&owner, [&](const G2C_GuildInfoGetAck&) { guild_known = true; }));
    journey.WaitUntilClear([&]() -> std::string { return guild_known ? "" : "the guild is not told"; },
                           Journey::kPatience);
    C2G_GuildCrackBossEnterInfoGet ticket;
    ticket.raid_idn = raid_idn;
    ticket.selected_deck_idx = deck;
    std::optional<G2C_GuildCrackBossEnterInfoGetAck> pass;
    Network::Instance().SendPacket(ticket,
                                   Bind(&owner, [&](const G2C_GuildCrackBossEnterInfoGetAck& ack) { pass = ack; }));
    journey.WaitUntilClear([&]() -> std::string { return pass ? "" : "the guild boss lets nobody in"; },
                           Journey::kPatience);
    if (pass->result != eGuildCrackBossEnterResult::Success) throw Error("no ticket: " + EnumName(pass->result));

    NetworkContent& content = NetworkContent::Instance();
    const CS_RaidBattleConnectionData& connection = *pass->connection_info;
    content.ConnectContent(eContentServerFlags::Raid, connection.host_name, connection.port, connection.raid_key);
    journey.WaitUntilClear(
        [&]() -> std::string {
            return content.IsConnected(eContentServerFlags::Raid) ? "" : "the raid server is down";
        },
        Journey::kPatience);

    C2CS_RaidGuildCrackBossBattleEnter enter;
    enter.raid_key = connection.raid_key;
    enter.nickname = PlayerData::Instance().AccountNickName();
    bool entered = false;
    content.SendPacket(
        enter, eContentServerFlags::Raid,
        Bind(&owner, [&, raid_idn, deck](const CS2C_RaidGuildCrackBossBattleEnterAck& ack) {
            BattleData& data = BattleData::Instance();
            data.LAST_PAGE_ENTER_BATTLE = GameMain::Instance().CurrentPageName();
            if (!data.SetupBattleRaidGuildCrackBoss(ack.raid_key, raid_idn, deck, nullptr, ack.battle_info_data,
                                                    ack.battle_data, ack.ignore_enemy_skill_list))
                throw Error("the guild boss battle cannot be set up");
            entered = true;
            GameMain::Instance().LoadPage("PAGE_Battle");
        }));
    journey.WaitUntilClear([&]() -> std::string { return entered ? "" : "the raid server lets nobody in"; },
                           Journey::kPatience);
    journey.Frame();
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

void SetAuto(Journey& journey, const Arguments& words) {
    const Ref<PAGE_Battle> page = BattlePage();
    if (!page) throw Error("no battle is shown");
    page->SetAutoBattle(words.Word(0) == "on");
    journey.Frame();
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
    {"battle fall", FellPlayer},        {"battle world", StartWorldDungeon},
    {"battle arena", StartArena},       {"battle crackboss", StartCrackBoss},
    {"expect battle wave", ExpectWave}, {"expect battle", ExpectOutcome},
    {"battle auto", SetAuto},
};

}  // namespace
}  // namespace zqd::driver
