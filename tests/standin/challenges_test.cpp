#include "tests/standin/server_fixtures.h"

namespace zqd::standin {
namespace {

// A challenge goes to the account that it names, whatever name the challenger's list still shows for it.
TEST_F(TwoMembers, AChallengeReachesTheAccountItNames) {
    std::vector<G2C_PvPRequestNotify> challenges;
    member.Keep(challenges);
    const auto listed = OrEmpty(MembersInfo().user_list);
    const auto victor = listed.Find([](const auto& each) { return each->nickname == "Brightmarch"; });
    ASSERT_TRUE(victor);
    C2G_PvPRequest challenge;
    challenge.pvp_type = ePvPType::PvPFriend;
    challenge.res_account_idx = victor->account_idx;
    challenge.res_nickname = "Oldname";
    game.SendPacket(challenge);
    PumpBoth();
    ASSERT_EQ(challenges.size(), 1u);
    EXPECT_EQ(challenges[0].req_nickname, "Ashenvow");
}

// A player who accepts a challenge whose challenger has gone meanwhile hears that the challenger is offline, rather
// than waiting for a battle that never begins.
TEST_F(TwoMembers, AnAcceptedChallengeOfAChallengerWhoHasGoneIsAnsweredOffline) {
    auto& challenged = game.Kept<G2C_PvPRequestNotify>();
    auto& answers = game.Kept<G2C_PvPResponseNotify>();
    C2G_PvPRequest challenge;
    challenge.pvp_type = ePvPType::PvPUser;
    challenge.res_nickname = "Ashenvow";
    ASSERT_EQ(Ask(member, member.Kept<G2C_PvPRequestAck>(), challenge).result, ePvPRequestResult::Success);
    ASSERT_EQ(challenged.size(), 1u);
    member.Disconnect(0, "killed");
    PumpBoth();

    C2G_PvPResponse accept;
    accept.pvp_type = ePvPType::PvPUser;
    accept.result = ePvPRequestResult::Accept;
    const G2C_PvPResponseNotify answer = Ask(game, answers, accept);
    EXPECT_EQ(answer.result, ePvPRequestResult::Offline);
    EXPECT_EQ(answer.target_nickname, "Brightmarch");
    EXPECT_FALSE(answer.connection_info);
}

// A player who lets a challenge run out unanswered turns the next ones down for the configured while, telling the
// challenger until when, unless its option to do so is off. Whichever side's time runs out first, it counts.
TEST_F(TwoMembers, AChallengeLeftUnansweredTurnsTheNextOnesDownForAWhile) {
    auto& challenged = game.Kept<G2C_PvPRequestNotify>();
    auto& requests = member.Kept<G2C_PvPRequestAck>();
    member.Kept<G2C_PvPResponseNotify>();
    auto& called_off = game.Kept<G2C_PvPResponseNotify>();
    C2G_PvPRequest challenge;
    challenge.pvp_type = ePvPType::PvPUser;
    challenge.res_nickname = "Ashenvow";
    C2G_PvPResponse unanswered;
    unanswered.pvp_type = ePvPType::PvPUser;
    unanswered.result = ePvPRequestResult::RejectTimeout;
    ASSERT_EQ(Ask(member, requests, challenge).result, ePvPRequestResult::Success);
    game.SendPacket(unanswered);
    PumpBoth();

    const DateTime now = DateTime::Parse("2030-05-01 12:00:00");
    const G2C_PvPRequestAck refused = Ask(member, requests, challenge);
    EXPECT_EQ(refused.result, ePvPRequestResult::RejectTimeout);
    ASSERT_TRUE(refused.fail_reason);
    EXPECT_NEAR((refused.fail_reason->reject_end_time - now).TotalSeconds(), 20, 1);
    EXPECT_EQ(challenged.size(), 1u);

    // Once the while is over the next challenge reaches the player; with the option off, the one after it as well.
    standin.Step(21);
    EXPECT_EQ(Ask(member, requests, challenge).result, ePvPRequestResult::Success);
    game.SendPacket(unanswered);
    C2G_PvPOptionUpdate option_off;
    option_off.pvp_reject_timeout_disable = true;
    game.SendPacket(option_off);
    PumpBoth();
    EXPECT_EQ(Ask(member, requests, challenge).result, ePvPRequestResult::Success);
    EXPECT_EQ(challenged.size(), 3u);

    // The challenger's own call-off once the time to answer is over counts as the challenge left unanswered.
    C2G_PvPOptionUpdate option_on;
    game.SendPacket(option_on);
    standin.Step(30);
    C2G_PvPRequestCancel call_off;
    call_off.pvp_type = ePvPType::PvPUser;
    EXPECT_EQ(Ask(member, member.Kept<G2C_PvPRequestCancelAck>(), call_off).result, ePvPRequestResult::Success);
    PumpBoth();
    ASSERT_EQ(called_off.size(), 1u);
    EXPECT_EQ(called_off[0].result, ePvPRequestResult::Cancel);
    EXPECT_EQ(Ask(member, requests, challenge).result, ePvPRequestResult::RejectTimeout);
}

// A challenged player who goes away answers nothing more: the challenger hears at once that it is offline.
TEST_F(TwoMembers, AChallengerHearsAtOnceThatTheChallengedPlayerHasGone) {
    game.Kept<G2C_PvPRequestNotify>();
    auto& answers = member.Kept<G2C_PvPResponseNotify>();
    C2G_PvPRequest challenge;
    challenge.pvp_type = ePvPType::PvPUser;
    challenge.res_nickname = "Ashenvow";
    ASSERT_EQ(Ask(member, member.Kept<G2C_PvPRequestAck>(), challenge).result, ePvPRequestResult::Success);
    game.Disconnect(0, "killed");
    PumpBoth();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, ePvPRequestResult::Offline);
    EXPECT_EQ(answers[0].target_nickname, "Ashenvow");
}

// While the challenged player is signed in on another connection, as after a lost one whose end the stand-in hears
// later, the challenge stands: the challenger hears nothing, and an acceptance there begins the battle.
TEST_F(TwoMembers, AChallengeStandsWhileTheChallengedPlayerIsSignedInAgain) {
    game.Kept<G2C_PvPRequestNotify>();
    auto& answers = member.Kept<G2C_PvPResponseNotify>();
    C2G_PvPRequest challenge;
    challenge.pvp_type = ePvPType::PvPUser;
    challenge.res_nickname = "Ashenvow";
    ASSERT_EQ(Ask(member, member.Kept<G2C_PvPRequestAck>(), challenge).result, ePvPRequestResult::Success);
    Client<VRL::VersionKeyConnector> again{"GameConnector", VRL::kPacketIdType<PID_G2C>, VRL::kPacketIdType<PID_C2G>};
    auto& accepted = again.Kept<G2C_PvPResponseNotify>();
    const auto pump = [&] {
        for (int frame = 0; frame < 8; ++frame) {
            again.Update();
            PumpBoth();
        }
    };
    again.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key game veteran")));
    pump();
    game.Disconnect(0, "lost");
    pump();
    EXPECT_TRUE(answers.empty()) << "signed in again, the player may still answer";

    C2G_PvPResponse accept;
    accept.pvp_type = ePvPType::PvPUser;
    accept.result = ePvPRequestResult::Accept;
    again.SendPacket(accept);
    pump();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, ePvPRequestResult::Accept);
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_TRUE(accepted[0].connection_info);
}

// A challenge that neither side ends, as when both went away meanwhile, holds neither of them once its time is well
// over.
TEST_F(TwoMembers, AChallengeLeftOpenByBothHoldsNeitherOnceItsTimeIsOver) {
    game.Kept<G2C_PvPRequestNotify>();
    member.Kept<G2C_PvPRequestNotify>();
    auto& requests = member.Kept<G2C_PvPRequestAck>();
    auto& answers = game.Kept<G2C_PvPRequestAck>();
    C2G_PvPRequest to_veteran;
    to_veteran.pvp_type = ePvPType::PvPUser;
    to_veteran.res_nickname = "Ashenvow";
    C2G_PvPRequest to_victor = to_veteran;
    to_victor.res_nickname = "Brightmarch";
    ASSERT_EQ(Ask(member, requests, to_veteran).result, ePvPRequestResult::Success);
    EXPECT_EQ(Ask(game, answers, to_victor).result, ePvPRequestResult::OtherRequest);
    standin.Step(41);
    EXPECT_EQ(Ask(game, answers, to_victor).result, ePvPRequestResult::Success);
}

// A friendly battle that one player never enters ends once the time to enter, from the acceptance, is over: the battle
// server lets the player who entered go without an error, which its client takes for the other having left. Until then
// it waits for the other.
TEST_F(TwoMembers, AFriendlyBattleThatOnePlayerNeverEntersEndsOnceTheTimeToEnterIsOver) {
    game.Kept<G2C_PvPRequestNotify>();
    auto& answers = member.Kept<G2C_PvPResponseNotify>();
    C2G_PvPRequest challenge;
    challenge.pvp_type = ePvPType::PvPUser;
    challenge.res_nickname = "Ashenvow";
    ASSERT_EQ(Ask(member, member.Kept<G2C_PvPRequestAck>(), challenge).result, ePvPRequestResult::Success);
    C2G_PvPResponse accept;
    accept.pvp_type = ePvPType::PvPUser;
    accept.result = ePvPRequestResult::Accept;
    ASSERT_EQ(Ask(game, game.Kept<G2C_PvPResponseNotify>(), accept).result, ePvPRequestResult::Accept);
    for (int round = 0; round < 20 && answers.empty(); ++round) PumpBoth();
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_TRUE(answers[0].connection_info);
    const CS_PvPConnectionInfo entry = *answers[0].connection_info;
    const int time_to_enter = entry.deck_select_timeout + entry.enter_check_timeout;
    ASSERT_GT(time_to_enter, 2);
    const int64_t challenger = MemberNamed("Brightmarch")->account_idx;

    std::optional<int> ended;
    ContentServerHooks hooks;
    hooks.on_arena_disconnected = Unowned([&ended](ContentServer&, int code, const std::string&) { ended = code; });
    ContentServer battle("Local", Configuration(), eContentServerFlags::Arena, VRL::ClientVersion{.version = "1.2"},
                         hooks);
    int entered = 0;
    battle.AddHandler(Unowned([&entered](ContentServer&, const CS2C_PvPEnterAck&) { ++entered; }));
    const auto pump = [&] {
        for (int frame = 0; frame < 8; ++frame) {
            battle.Update();
            PumpBoth();
        }
    };
    battle.ConnectTo(kHost, entry.port, entry.pvp_key, challenger, ToNumber(eContentServerFlags::Arena), "English");
    pump();
    C2CS_PvPEnter enter;
    enter.pvp_key = entry.pvp_key;
    enter.battle_user_info = MakeShared<CS_PvPBattleUser>();
    enter.battle_user_info->card_list.Add(MakeShared<CS_AttributeCardBaseData>())->card_idn = 1;
    battle.SendPacket(enter);
    pump();
    EXPECT_EQ(entered, 0) << "the battle waits for the other player";

    // The battle is held under each player's key; its time passes once.
    for (int second = 1; second < time_to_enter && !ended; ++second) {
        standin.Step(1);
        pump();
        EXPECT_FALSE(ended.has_value()) << "the time to enter is not over after " << second << " s";
    }
    standin.Step(2);
    pump();
    EXPECT_EQ(ended, std::optional<int>(0));
    EXPECT_EQ(entered, 0);
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A player challenged by another keeps the duel in its own history too, as it saw it: the challenger with a card of
// its own, whether it held its place, and the places before and after.
TEST_F(TwoMembers, APlayerChallengedByAnotherFindsTheDuelInItsOwnHistory) {
    std::vector<G2C_DuelInfoGetAck> infos;
    std::vector<G2C_DuelHistoryGetAck> histories;
    for (auto* client : {&game, &member}) {
        client->Keep(infos);
        client->Keep(histories);
    }
    KeepDuels();
    // The duels of this run, the latest first, before the sample's older ones.
    const auto latest = [&](Client<VRL::VersionKeyConnector>& client, int count) {
        const G2C_DuelHistoryGetAck reply = Ask(client, histories, C2G_DuelHistoryGet());
        const auto& duels = reply.history_list;
        std::string seen;
        for (int i = 0; i < std::min(count, duels.Count()); ++i) {
            const auto& duel = duels[i];
            seen += Format("{0} {1} {2} to {3}{4}; ", duel->user_nickname, duel->victory ? "won" : "lost",
                           duel->before_ranking, duel->changed_ranking, duel->card_idn_1 > 0 ? "" : " without a card");
        }
        return seen;
    };
    Ask(game, infos, C2G_DuelInfoGet());
    const G2C_DuelInfoGetAck brightmarch = Ask(member, infos, C2G_DuelInfoGet());
    const Shared<CS_DuelUser> ashenvow =
        OrEmpty(brightmarch.duel_user_list).Find([](const auto& each) { return each->user_nickname == "Ashenvow"; });
    ASSERT_TRUE(ashenvow);

    Duel(member, ashenvow->duel_user_idx, false);
    Duel(member, ashenvow->duel_user_idx, true);
    EXPECT_EQ(latest(game, 2), "Brightmarch lost 412 to 5000; Brightmarch won 412 to 412; ")
        << "Ashenvow held its place, then lost it";
    EXPECT_EQ(latest(member, 2), "Ashenvow won 5000 to 412; Ashenvow lost 5000 to 5000; ");
    EXPECT_EQ(Ask(game, histories, C2G_DuelHistoryGet()).history_list.Count(), 4)
        << "the two duels and the sample's two";
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A player who opens the duels enters at the foot of the ladder with no duels fought: the veteran's place and duels
// are its own, not every newcomer's.
TEST_F(Program, ANewPlayerOpensTheDuelsAtTheFootOfTheLadderWithNoDuelsOfItsOwn) {
    const auto standing = [&](const std::string& sample) {
        const auto info = AskAs<G2C_DuelInfoGetAck>(sample, C2G_DuelInfoGet());
        const auto history = AskAs<G2C_DuelHistoryGetAck>(sample, C2G_DuelHistoryGet());
        if (info.empty() || history.empty()) return std::string("no answer");
        return Format("No.{0}, {1} duels", info[0].ranking, history[0].history_list.Count());
    };
    EXPECT_EQ(standing("veteran"), "No.412, 2 duels");
    EXPECT_EQ(standing("newcomer"), "No.5000, 0 duels");
    EXPECT_EQ(standing("wanderer"), "No.5001, 0 duels") << "the next free place";
    EXPECT_EQ(standing("newcomer"), "No.5000, 0 duels");
    EXPECT_EQ(standin.TakeErrors(), "");
}

}  // namespace
}  // namespace zqd::standin
