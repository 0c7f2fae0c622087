#include <array>
#include <utility>

#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "client/network_content.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/window/screen.h"
#include "net/packets/battle_action.h"
#include "net/packets/guild_battle.h"
#include "net/packets/raid_room.h"
#include "player/battle_data.h"
#include "player/player_guild_data.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_command.h"
#include "screens/battle/ui_battle_command_container.h"
#include "screens/battle/ui_battle_deck.h"
#include "screens/battle/ui_battle_ui.h"
#include "screens/battle/ui_battle_ui_raid_mode.h"
#include "shell/game_main.h"
#include "tests/support/game/online_test.h"
#include "ui/alarm_manager.h"

namespace zqd {
namespace {

constexpr int kCrackBossRaid = 5;

// The guild crack boss against the stand-in's raid server: the battle is the client's, the boss's hit points are
// shared.
class CrackBossStandinTest : public OnlineTest {
protected:
    // Each step needs the one before: the pass names the host, the port and the key, and the enter
    // request can go out only once the raid connection stands.
    CrackBossStandinTest() {
        LogIn();
        C2G_GuildCrackBossEnterInfoGet ticket;
        ticket.raid_idn = kCrackBossRaid;
        ticket.selected_deck_idx = 1;
        const auto pass = Ask<G2C_GuildCrackBossEnterInfoGetAck>(ticket);
        // An EXPECT, because gtest's fatal assertions cannot be used in a constructor.
        EXPECT_EQ(pass.result, eGuildCrackBossEnterResult::Success);
        key_ = pass.connection_info->raid_key;
        NetworkContent& content = NetworkContent::Instance();
        content.ConnectContent(eContentServerFlags::Raid, pass.connection_info->host_name, pass.connection_info->port,
                               key_);
        PumpUntil([&] { return content.IsConnected(eContentServerFlags::Raid); });
        C2CS_RaidGuildCrackBossBattleEnter enter;
        enter.raid_key = key_;
        entered_ = AskRaid<CS2C_RaidGuildCrackBossBattleEnterAck>(enter);
    }

    // Reply stands first so that a caller names it alone and Request is deduced from the argument.
    template <class Reply, class Request>
    Reply AskRaid(const Request& request) {
        return AskContent<Reply>(eContentServerFlags::Raid, request);
    }

    // Looks in the stored enter reply, so it keeps giving the boss as it stood at the entry,
    // whatever damage is reported afterwards or whichever phase has begun.
    Shared<SC_RGCB_SYNC_CARD_DATA> Boss() const {
        return entered_.battle_data->card_list->Find(
            [](const auto& card) { return card->HasFlag(eRGCB_SYNC_FLAG::IsBoss); });
    }

    // Reports against the boss of the enter reply. A later phase brings a boss of its own, which
    // has to be passed to the other overload.
    C2CS_RaidGuildCrackBossCardSync Damage(uint8_t phase, int damage, int heal = 0) const {
        return Damage(phase, *Boss(), damage, heal);
    }

    // Builds a report with a single entry. The card is named by the idx and card_idn of the boss
    // given and the phase is set apart from it, so a test can pair any boss with any phase.
    C2CS_RaidGuildCrackBossCardSync Damage(uint8_t phase, const SC_RGCB_SYNC_CARD_DATA& boss, int damage,
                                           int heal = 0) const {
        C2CS_RaidGuildCrackBossCardSync sync;
        sync.battle_key = key_;
        sync.target_phase = phase;
        const auto entry = MakeShared<CS_RGCB_SYNC_STATE_DATA>();
        entry->card_idx = boss.idx;
        entry->card_idn = boss.card_idn;
        entry->damage = damage;
        entry->heal = heal;
        sync.damage_data_list.Add(entry);
        return sync;
    }

    // Names the raid when connecting and entering, and the battle in each damage report.
    int64_t key_ = 0;
    CS2C_RaidGuildCrackBossBattleEnterAck entered_;
};

TEST_F(CrackBossStandinTest, TheBossKeepsItsSharedHitPointsAndFallsForEveryoneOnce) {
    ASSERT_TRUE(Boss()) << "the phase's boss comes with the enter reply";
    const int hp_max = Boss()->hp_max;
    // The first report takes away a net 500, which must leave the boss standing for the later
    // steps.
    ASSERT_GT(hp_max, 1000);
    // The client can set its battle up from the reply.
    EXPECT_TRUE(BattleData::Instance().SetupBattleRaidGuildCrackBoss(key_, kCrackBossRaid, 1, nullptr,
                                                                     entered_.battle_info_data, entered_.battle_data,
                                                                     entered_.ignore_enemy_skill_list));

    // Damage and healing travel in one entry and are settled together: 700 less 200 is a loss of
    // 500.
    auto ack = AskRaid<CS2C_RaidGuildCrackBossCardSyncAck>(Damage(1, 700, 200));
    ASSERT_EQ(ack.sync_data_list.Count(), 1);
    EXPECT_EQ(ack.sync_data_list[0]->hp, hp_max - 500);
    // Another phase's damage changes nothing.
    ack = AskRaid<CS2C_RaidGuildCrackBossCardSyncAck>(Damage(2, 900));
    // A report that is not applied is answered with an empty list, not with unchanged hit points.
    EXPECT_TRUE(ack.sync_data_list.IsEmpty());

    // Each phase's boss that falls brings the next phase in, with its cards; the last one's fall defeats the boss.
    Trackable listener;
    int defeats = 0;
    List<Shared<_P_RaidGuildCrackBossBattleActionData>> phases;
    // Phase changes and the defeat arrive as notices beside the acks, so a handler gathers them
    // over the rest of the test.
    NetworkHandler::Instance().Add_CS2C_Handler(Bind(&listener,
                                                     [&](const CS2C_RaidGuildCrackBossBattleActionNotify& notify) {
                                                         for (const auto& item : OrEmpty(notify.action_list)) {
                                                             // The comparison adds 1 for a defeat and 0 for any
                                                             // other action.
                                                             defeats +=
                                                                 item->action_type == eBattleActionType::BossDefeat;
                                                             if (item->action_type == eBattleActionType::ChangePhase)
                                                                 phases.Add(item);
                                                         }
                                                     }),
                                                false);
    // Twice the full hit points is more than the boss has left, yet the reply must say 0 and not a
    // negative number.
    ack = AskRaid<CS2C_RaidGuildCrackBossCardSyncAck>(Damage(1, hp_max * 2));
    EXPECT_EQ(ack.sync_data_list[0]->hp, 0);
    // The fallen phase takes no more damage.
    ack = AskRaid<CS2C_RaidGuildCrackBossCardSyncAck>(Damage(1, 10));
    EXPECT_TRUE(ack.sync_data_list.IsEmpty());
    // Phase 1 has just fallen, so 2 and 3 remain. One change has been gathered when phase 2 is
    // checked and two when phase 3 is, hence the count of phase - 1.
    for (uint8_t phase = 2; phase <= 3; ++phase) {
        Exchange();
        ASSERT_EQ(phases.Count(), phase - 1);
        const Shared<_P_RaidGuildCrackBossBattleActionData>& change = phases.Last();
        EXPECT_EQ(change->byte_value, phase);
        ASSERT_TRUE(change->p_sync_data && change->p_sync_data->sync_battle_data);
        const SC_RGCB_SYNC_BATTLE_DATA& state = *change->p_sync_data->sync_battle_data;
        EXPECT_EQ(state.phase, phase);
        // The new boss is taken from the notice, because Boss() still gives the one from the
        // entry.
        const auto boss =
            OrEmpty(state.card_list).Find([](const auto& card) { return card->HasFlag(eRGCB_SYNC_FLAG::IsBoss); });
        ASSERT_TRUE(boss);
        EXPECT_EQ(boss->hp, boss->hp_max);
        EXPECT_GT(boss->hp_max, hp_max) << "a later phase is stronger";
        // Exactly the full hit points, which is just enough to fell it and so bring on the next
        // notice.
        ack = AskRaid<CS2C_RaidGuildCrackBossCardSyncAck>(Damage(phase, *boss, boss->hp_max));
        EXPECT_EQ(ack.sync_data_list[0]->hp, 0);
    }
    // Damage after the last fall must bring neither another phase nor a second defeat.
    AskRaid<CS2C_RaidGuildCrackBossCardSyncAck>(Damage(3, *Boss(), 10));
    Exchange();
    // Three phases make two changes, 1 to 2 and 2 to 3; the third fall gives the defeat instead.
    EXPECT_EQ(phases.Count(), 2);
    EXPECT_EQ(defeats, 1);
}

// The crack boss's entry, as the support page starts it, whose request is lost as the game connection drops: its reply
// never comes, and the sign-in that follows gives up the progress, which takes every touch, with no word of a failed
// entry. The entry is tried again and the battle begins.
class CrackBossEntryTest : public OnlineTest {
protected:
    CrackBossEntryTest() {
        LogIn();
        LoadPlainPage();
    }
};

TEST_F(CrackBossEntryTest, AnEntryLostWithTheConnectionGivesUpItsProgressAtTheSignIn) {
    standin_.Command("ignore C2G_GuildCrackBossEnterInfoGet");
    PlayerGuildData::Instance().StartGuildCrackBoss(kCrackBossRaid, 1, eREWARD_TYPE::None, nullptr);
    Settle();
    DropAndSignInGivingUpTheProgress();
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "");
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_Plain");

    // Until the command is cleared, the second try would be ignored like the first.
    standin_.Command("clear");
    PlayerGuildData::Instance().StartGuildCrackBoss(kCrackBossRaid, 1, eREWARD_TYPE::None, nullptr);
    PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_Battle"; });
    // The count takes in the ignored request as well: one lost and one answered.
    EXPECT_EQ(standin_.Command("count C2G_GuildCrackBossEnterInfoGet"), "2");
}

// The raid server's notices on a crack-boss battle page.
class CrackBossPageTest : public CrackBossStandinTest {
protected:
    CrackBossPageTest() {
        // The set-up has to come before the load, since the page is loaded with no arguments that
        // would tell it which battle to play.
        EXPECT_TRUE(BattleData::Instance().SetupBattleRaidGuildCrackBoss(
            key_, kCrackBossRaid, 1, nullptr, entered_.battle_info_data, entered_.battle_data,
            entered_.ignore_enemy_skill_list));
        GameMain::Instance().LoadPage("PAGE_Battle", {});
        PumpUntil([&] {
            page_ = As<PAGE_Battle>(GameMain::Instance().CurrentPage());
            // The page can be current before its battle has begun, so both are waited for.
            return page_ && page_->BattleBegun();
        });
        // Paused and emptied, so that from here on the queue holds only what a test causes.
        page_->DoPause(true);
        page_->GetBattle()->ClearActions();
    }

    // Hands the notice straight to the page's own handler without a round trip to the raid server,
    // so its effect can be checked on the next line.
    void Notify(eBattleActionType type, float float_value, uint8_t byte_value, int int_value = 0) {
        CS2C_RaidGuildCrackBossBattleActionNotify notify;
        const auto item = MakeShared<_P_RaidGuildCrackBossBattleActionData>();
        item->action_type = type;
        item->float_value = float_value;
        item->byte_value = byte_value;
        item->int_value = int_value;
        notify.action_list = ShareList<Shared<_P_RaidGuildCrackBossBattleActionData>>({item});
        page_->ServerLink().CS2C_RaidGuildCrackBossBattleActionNotifyHandler(notify);
    }

    // Gives the kinds in queue order, so that comparing with a list also checks which action comes
    // first.
    List<eBattleActionType> Queued() const {
        List<eBattleActionType> kinds;
        for (const auto& action : page_->GetBattle()->BattleActionList()) kinds.Add(action->action_type);
        return kinds;
    }

    Ref<PAGE_Battle> page_;
};

TEST_F(CrackBossPageTest, APhaseChangeForTheSamePhaseAtFullShareChangesNothing) {
    // The battle is in phase 1 already, and 1.0 is the full share, so there is nothing to play.
    Notify(eBattleActionType::ChangePhase, 1.0f, 1);
    EXPECT_TRUE(Queued().IsEmpty());
    EXPECT_FALSE(page_->GetBattle()->AddBattleActionLock);

    // Another phase is played, with its announcement first, and the model stops taking actions.
    Notify(eBattleActionType::ChangePhase, 1.0f, 2, 3);
    EXPECT_EQ(Queued(), (List<eBattleActionType>{eBattleActionType::BossAnnounce, eBattleActionType::ChangePhase}));
    EXPECT_TRUE(page_->GetBattle()->AddBattleActionLock);
    EXPECT_TRUE(page_->TimePause());
}

TEST_F(CrackBossPageTest, ADefeatAfterTheBattlesOwnFinishAddsNoSecondFinish) {
    Notify(eBattleActionType::BossDefeat, 0, 0);
    EXPECT_EQ(Queued(), (List<eBattleActionType>{eBattleActionType::ForcedAllDead, eBattleActionType::BattleFinished}));
    // A finish is queued already, so this defeat adds neither a second fall nor a second finish,
    // even though its int_value differs.
    Notify(eBattleActionType::BossDefeat, 0, 0, 4);
    EXPECT_EQ(Queued().Count(), 2);
    // The season's end finishes in any case.
    Notify(eBattleActionType::SeasonFinished, 0, 0);
    EXPECT_EQ(Queued().Count(), 3);
}

TEST_F(CrackBossPageTest, EachDamageIsReportedOnceAndNothingAfterLeaving) {
    const auto count = [&] {
        Exchange();
        return standin_.Command("count C2CS_RaidGuildCrackBossCardSync");
    };
    page_->SendSyncDataToServerOneSeconds();
    EXPECT_EQ(count(), "0") << "no damage yet, no report";

    Battle& battle = *page_->GetBattle();
    Card& boss = *battle.GetPlayerDeck_2()->CardList()[0];
    battle.FireAttack(*battle.GetPlayerDeck_1()->CardList()[0], boss);
    page_->SendSyncDataToServerOneSeconds();
    // The first call has already reported the damage, so this one finds nothing new to send and
    // the two together make one report.
    page_->SendSyncDataToServerOneSeconds();
    EXPECT_EQ(count(), "1");

    // New damage is waiting this time, so only the exit flag can account for the count staying at
    // 1.
    battle.FireAttack(*battle.GetPlayerDeck_1()->CardList()[1], boss);
    page_->ServerLink().mServerBattlePlayerExit = true;
    page_->SendSyncDataToServerOneSeconds();
    EXPECT_EQ(count(), "1");
}

// Who joins or leaves the fight stands clear of the column in which the command buttons' tooltips grow, at every shape
// of the screen, and goes below the screen's edge once it hides.
TEST_F(CrackBossPageTest, TheHistoryOfWhoComesAndGoesStandsClearOfTheCommandsTooltips) {
    // Corners 0 and 2 lie opposite each other and are enough to span the rectangle. World
    // coordinates let widgets with different parents be compared; y grows upwards, so a
    // rectangle's y is its lower edge.
    const auto world = [](const UIRect& rect) {
        const std::array<Vector3, 4> c = rect.WorldCorners();
        return Rect::FromEdges(c[0].x, c[0].y, c[2].x, c[2].y);
    };
    const Ref<UIBattle_UIRaidMode> raid = page_->BattleUI()->RaidMode();
    ASSERT_TRUE(raid);
    const Ref<UISprite>& frame = raid->m_HistoryComp->m_Frame;
    page_->CommandContainer()->Open(page_->GetSelfDeck()->GetCard(0), nullptr, false);
    const List<Ref<UIBattle_Command>>& commands = page_->CommandContainer()->Commands();
    // An empty list would let the tooltip loop pass without checking anything.
    ASSERT_FALSE(commands.IsEmpty());
    // The shapes are 3:2, about 20:9 and 4:3, so both a much wider and a narrower screen than the
    // first are covered.
    for (const auto& [width, height] : {std::pair{1440, 960}, std::pair{2133, 960}, std::pair{1440, 1080}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        Screen::SetSize(width, height);
        StepFor(0.1f);
        raid->ShowPlayerHistory("Brightmarch joined the fight.");
        // The notice must still be up 0.8 seconds after it is shown, and 1.5 seconds more must be
        // enough for it to hide.
        StepFor(0.8f);
        ASSERT_TRUE(raid->m_HistoryComp->IsShow());
        const Rect shown = world(*frame);
        for (const Ref<UIBattle_Command>& command : commands) {
            // The notice has to end to the left of where each tooltip begins.
            EXPECT_LT(shown.XMax(), world(*command->TooltipFrame()).x);
        }
        const Rect screen = world(*page_->BattleUI()->m_MainRoot);
        EXPECT_GT(shown.y, screen.y);
        StepFor(1.5f);
        ASSERT_FALSE(raid->m_HistoryComp->IsShow());
        EXPECT_LE(world(*frame).YMax(), screen.y) << "hidden below the screen's edge";
    }
    // The size belongs to the whole program and not to the page, so tests that run later would
    // otherwise start at 1440x1080.
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

}  // namespace
}  // namespace zqd
