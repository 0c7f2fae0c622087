// The second duel: the entry of the decks, the rounds revealed one by one with their rivals, the battles whose wounds
// carry over on both sides, the battle left open and offered again, the change of a rival and the reset of the
// challenge. The client plays these battles by itself and reports their ends.

#include <string>
#include <utility>

#include "base/format.h"
#include "base/shared_list.h"
#include "net/codec/describe.h"
#include "net/packets/common.h"
#include "net/packets/duel.h"
#include "net/packets/reward.h"
#include "standin/accounts.h"
#include "standin/areas/quest_progress.h"
#include "standin/kept_answers.h"
#include "standin/monster_stats.h"
#include "standin/player.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

const Json& Duels(Server& server) {
    return server.Data().Find("duels");
}

Shared<CS_Duel2RuntimeCardData> Untouched() {
    const auto fresh = MakeShared<CS_Duel2RuntimeCardData>();
    fresh->Init();
    return fresh;
}

// A card of a sample that gives no hit points has not fought yet.
void Untouched(Shared<CS_Duel2RuntimeCardData>& runtime) {
    if (!runtime || runtime->runtime_card_max_hp == 0) runtime = Untouched();
}

// The account's run: its configuration, its entry, the revealed rounds and, in `play_round_data`, the rivals of the
// round in play with their wounds. An account whose sample brings no configuration of its own plays by the world's.
G2C_Duel2InfoGetAck& RunOf(Peer& peer) {
    G2C_Duel2InfoGetAck& run = peer.GetAccount().Section<G2C_Duel2InfoGetAck>("duel2");
    if (!run.update_config_data) {
        run.update_config_data = MakeShared<CS_Duel2ConfigData>();
        peer.GetServer().Data().Fill(Duels(peer.GetServer())["duel2_config"], *run.update_config_data);
    }
    if (run.enter_data) {
        for (const auto& card : run.enter_data->enter_card_list) Untouched(card->runtime_card_data);
    }
    return run;
}

const CS_Duel2ConfigData& ConfigOf(G2C_Duel2InfoGetAck& run) {
    if (!run.update_config_data) run.update_config_data = MakeShared<CS_Duel2ConfigData>();
    return *run.update_config_data;
}

// The battle that the account has started and not yet reported on, kept in its "duel2_battle" section, so that it
// is offered again after the stand-in starts again as before.
struct OpenBattle : VRL::Record {
    ZQD_RECORD;
    Shared<_P_Duel2BattleStartData> start;
};
ZQD_DESCRIBE_RECORD(OpenBattle, Record, ZQD_FIELD(start));

Shared<_P_Duel2BattleStartData>& OpenBattleOf(Peer& peer) {
    return peer.GetAccount().Section<OpenBattle>("duel2_battle").start;
}

List<Shared<CS_Duel2RoundData>>& Rounds(G2C_Duel2InfoGetAck& run) {
    if (!run.round_info_data) run.round_info_data = MakeShared<_P_Duel2RoundInfoData>();
    if (!run.round_info_data->round_data_list)
        run.round_info_data->round_data_list = ShareList<Shared<CS_Duel2RoundData>>();
    return *run.round_info_data->round_data_list;
}

Shared<CS_Duel2RoundData> RoundOf(G2C_Duel2InfoGetAck& run, int round_idx) {
    return Rounds(run).Find([&](const auto& round) { return round->round_idx == round_idx; });
}

const Json* RoundSample(Server& server, int round_idx) {
    for (const Json& item : Duels(server)["duel2_rounds"].Items()) {
        if (item["round"]["round_idx"].AsInt() == round_idx) return &item;
    }
    return nullptr;
}

// The round as the sample describes it, facing its rival of that many changes, the rivals taken in turn.
Shared<_P_Duel2PlayRoundEnemyData> Reveal(Server& server, int round_idx, int change_count) {
    const Json* sample = RoundSample(server, round_idx);
    if (!sample) return nullptr;
    const List<const Json*> rivals = [&] {
        List<const Json*> list;
        for (const Json& rival : (*sample)["rivals"].Items()) list.Add(&rival);
        return list;
    }();
    if (rivals.IsEmpty()) return nullptr;
    const Json& rival = *rivals[change_count % rivals.Count()];
    const auto play = MakeShared<_P_Duel2PlayRoundEnemyData>();
    play->round_data = MakeShared<CS_Duel2RoundData>();
    server.Data().Fill((*sample)["round"], *play->round_data);
    server.Data().Fill(rival["enemy"], *play->round_data);
    play->round_data->round_idx = round_idx;
    play->round_data->change_enemy_count = change_count;
    for (const Json& card : rival["card_list"].Items()) {
        const auto enemy = MakeShared<CS_Duel2CardShortData>();
        server.Data().Fill(card, *enemy);
        enemy->runtime_card_data = Untouched();
        play->enemy_card_short_list.Add(enemy);
    }
    return play;
}

// Puts the round in play and among the revealed ones, in place of an older form of it.
void Play(G2C_Duel2InfoGetAck& run, const Shared<_P_Duel2PlayRoundEnemyData>& play) {
    run.play_round_data = play;
    List<Shared<CS_Duel2RoundData>>& rounds = Rounds(run);
    rounds.RemoveAll([&](const auto& round) { return round->round_idx == play->round_data->round_idx; });
    rounds.Add(play->round_data);
}

// A run made before its round in play was kept, as a sample may be, faces the rival of its first open round.
void EnsurePlay(Server& server, G2C_Duel2InfoGetAck& run) {
    const auto open = Rounds(run).Find([](const auto& round) { return !round->is_clear; });
    if (!open || (run.play_round_data && run.play_round_data->round_data->round_idx == open->round_idx)) return;
    if (const auto play = Reveal(server, open->round_idx, open->change_enemy_count)) Play(run, play);
}

Shared<CS_Duel2RoundChangeEnemyData> ChangePrices(Server& server) {
    const Json& sample = Duels(server)["duel2_change_enemy"];
    if (sample.IsNull()) return nullptr;
    const auto prices = MakeShared<CS_Duel2RoundChangeEnemyData>();
    server.Data().Fill(sample, *prices);
    return prices;
}

bool IsAlive(const Shared<CS_Duel2RuntimeCardData>& runtime) {
    return !runtime || runtime->IsAlive();
}

DateTime NextFreeReset(const CS_Duel2ConfigData& config, DateTime last_enter) {
    if (config.reset_type == eDUEL2_RESET_TIME_TYPE::AfterEnterMinutes)
        return last_enter.AddMinutes(config.reset_value);
    if (config.reset_type == eDUEL2_RESET_TIME_TYPE::Daily) return last_enter.Date().AddDays(1);
    return DateTime::MaxValue();
}

bool FreeResetDue(G2C_Duel2InfoGetAck& run, DateTime now) {
    const CS_Duel2ConfigData& config = ConfigOf(run);
    if (run.round_info_data && now > NextFreeReset(config, run.round_info_data->last_enter_time)) return true;
    if (!config.HasFlag(eDuel2ConfigFlag::ResetEnableWhenCannotBattle) || !run.enter_data) return false;
    if (!run.enter_data->enter_card_list.Exists([](const auto& card) { return IsAlive(card->runtime_card_data); }))
        return true;
    return Rounds(run).Exists([&](const auto& round) { return round->round_idx >= config.max_round; });
}

// --- Requests ---

// Always tells the steps and the round in play; the rest as asked.
void Duel2Info(Peer& peer, const C2G_Duel2InfoGet& request) {
    G2C_Duel2InfoGetAck& run = RunOf(peer);
    EnsurePlay(peer.GetServer(), run);
    G2C_Duel2InfoGetAck reply;
    reply.reset_challenge_count = run.reset_challenge_count;
    if (Rounds(run).IsEmpty()) reply.duel2_flags |= eDuel2Flag::EnterSet;
    if (OpenBattleOf(peer)) reply.duel2_flags |= eDuel2Flag::ResumeExist;
    if (HasAnyFlag(request.req_flags, eDuel2Flag::ReqConfig)) reply.update_config_data = run.update_config_data;
    if (HasAnyFlag(request.req_flags, eDuel2Flag::ReqEnter)) reply.enter_data = run.enter_data;
    if (HasAnyFlag(request.req_flags, eDuel2Flag::ReqRound)) {
        reply.round_info_data = run.round_info_data;
        reply.change_enemy_config_data = ChangePrices(peer.GetServer());
    }
    reply.play_round_data = run.play_round_data;
    peer.Send(reply);
}

// Each owned card in one slot of the allowed decks; the first round is revealed at once.
void Duel2Enter(Peer& peer, const C2G_Duel2Enter& request) {
    Server& server = peer.GetServer();
    G2C_Duel2InfoGetAck& run = RunOf(peer);
    if (!Rounds(run).IsEmpty()) Refuse("The challenge has been entered already.");
    const CS_Duel2ConfigData& config = ConfigOf(run);
    Player player(peer);
    const auto entry = MakeShared<CS_Duel2EnterData>();
    for (const auto& regist : request.enter_regist_card_list) {
        const Shared<CS_CardData> owned = player.FindCard(regist->card_idn);
        if (!owned) Refuse("The entry holds a card that the account does not own.");
        if (regist->deck_group_idx < 1 || regist->deck_group_idx > config.max_deck_count || regist->deck_idx < 1 ||
            regist->deck_idx > config.max_card_count)
            Refuse("The entry places a card outside the decks.");
        const bool taken = entry->enter_card_list.Exists([&](const auto& card) {
            return card->card_idn == regist->card_idn ||
                   (card->deck_group_idx == regist->deck_group_idx && card->deck_idx == regist->deck_idx);
        });
        if (taken) Refuse("The entry uses a card or a slot twice.");
        const auto card = MakeShared<CS_Duel2EnterCardData>();
        card->deck_group_idx = regist->deck_group_idx;
        card->deck_idx = regist->deck_idx;
        card->card_idn = regist->card_idn;
        card->runtime_card_data = Untouched();
        card->Set(*owned);
        entry->enter_card_list.Add(card);
    }
    if (entry->enter_card_list.IsEmpty()) Refuse("The entry is empty.");
    run.enter_data = entry;

    G2C_Duel2EnterAck reply;
    reply.update_enter_time = server.Now();
    reply.reset_challenge_count = run.reset_challenge_count;
    reply.update_enter_data = entry;
    reply.change_enemy_config_data = ChangePrices(server);
    if (const auto first = Reveal(server, 1, 0)) {
        Rounds(run).Clear();
        run.round_info_data->last_enter_time = server.Now();
        Play(run, first);
        reply.play_round_data = first;
    }
    peer.Send(reply);
}

// A round's battle: the entered cards of the deck group as the account owns them and with their wounds, against the
// round's rivals with theirs. It stays open until its result comes.
void StartDuel2(Peer& peer, const C2G_Duel2BattleStart& request) {
    Server& server = peer.GetServer();
    G2C_Duel2InfoGetAck& run = RunOf(peer);
    const Shared<CS_Duel2RoundData> round = RoundOf(run, request.round_idx);
    if (!round) Refuse("There is no such round.");
    if (round->is_clear) Refuse("The round is won already.");
    EnsurePlay(server, run);
    if (!run.play_round_data || run.play_round_data->round_data->round_idx != request.round_idx)
        Refuse("That round is not in play.");
    Player player(peer);
    const auto start = MakeShared<_P_Duel2BattleStartData>();
    start->round_idx = request.round_idx;
    start->deck_group_idx = request.deck_group_idx;
    server.Data().Fill(Duels(server)["duel2_start"], *start);
    for (const auto& card : run.enter_data ? run.enter_data->enter_card_list : List<Shared<CS_Duel2EnterCardData>>{}) {
        if (card->deck_group_idx != request.deck_group_idx || !IsAlive(card->runtime_card_data)) continue;
        const Shared<CS_CardData> owned = player.FindCard(card->card_idn);
        if (!owned) Refuse("The deck holds a card that the account does not own.");
        const auto entry = MakeShared<CS_Duel2BattleCardData>();
        entry->Set(*owned);
        entry->deck_idx = card->deck_idx;
        if (!card->runtime_card_data) card->runtime_card_data = Untouched();
        entry->runtime_card_data = card->runtime_card_data;
        start->mine_card_list.Add(entry);
    }
    if (start->mine_card_list.IsEmpty()) Refuse("The deck group has no card that can fight.");
    for (const auto& rival : run.play_round_data->enemy_card_short_list) {
        if (!IsAlive(rival->runtime_card_data)) continue;
        const auto entry = MakeShared<CS_Duel2BattleCardData>();
        entry->card_idn = rival->card_idn;
        entry->level = rival->level;
        entry->enchant = rival->enchant;
        entry->deck_idx = rival->deck_idx;
        entry->runtime_card_data = rival->runtime_card_data;
        start->enemy_card_list.Add(entry);
    }
    WithStats(start->enemy_card_list);
    if (start->enemy_card_list.IsEmpty()) Refuse("The round has no rival left.");
    OpenBattleOf(peer) = start;
    G2C_Duel2BattleStartAck reply;
    reply.battle_start_data = start;
    peer.Send(reply);
}

template <class Card>
void Wound(List<Shared<Card>>& cards, const SharedList<Shared<CS_Duel2SyncRuntimeCardData>>& states) {
    for (const auto& state : OrEmpty(states)) {
        const auto card = cards.Find([&](const auto& each) { return each->card_idn == state->card_idn; });
        if (card && state->runtime_card_data) card->runtime_card_data = state->runtime_card_data;
    }
}

// Only the battle under way ends, with the outcome that the client reports. The wounds of both sides are kept; a won
// round is cleared, pays its reward and reveals the next one.
void Duel2Result(Peer& peer, const C2G_Duel2BattleResult& request) {
    Server& server = peer.GetServer();
    G2C_Duel2InfoGetAck& run = RunOf(peer);
    const Shared<CS_Duel2RoundData> round = RoundOf(run, request.round_idx);
    if (!round) Refuse("There is no such round.");
    Shared<_P_Duel2BattleStartData>& open = OpenBattleOf(peer);
    // The account's last reported battle is kept under its round and deck group: a result sent again, after a lost
    // connection or a restart, hears it again, neither paid twice nor refused.
    const std::pair battle{request.round_idx, request.deck_group_idx};
    const std::string key = Format("{0}/{1}", request.round_idx, static_cast<int>(request.deck_group_idx));
    if (!open || std::pair{open->round_idx, open->deck_group_idx} != battle) {
        if (const auto reported = KeptAnswer<G2C_Duel2BattleResultAck>(peer.GetAccount(), key))
            return peer.Send(*reported);
        Refuse("No battle of that round is under way.");
    }
    open = nullptr;
    if (run.enter_data) Wound(run.enter_data->enter_card_list, request.mine_runtime_sync_data);
    if (run.play_round_data && run.play_round_data->round_data->round_idx == request.round_idx) {
        Wound(run.play_round_data->enemy_card_short_list, request.enemy_runtime_sync_data);
    }
    G2C_Duel2BattleResultAck reply;
    reply.round_idx = request.round_idx;
    reply.is_victory = request.is_victory;
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
    reply.real_reward_list = ShareList<Shared<CS_RewardData>>();
    reply.result_sync_data = MakeShared<_P_Duel2BattleResultSyncData>();
    reply.result_sync_data->mine_runtime_sync_data = request.mine_runtime_sync_data;
    reply.result_sync_data->enemy_runtime_sync_data = request.enemy_runtime_sync_data;
    if (request.is_victory && !round->is_clear) {
        round->is_clear = true;
        if (round->reward_data)
            reply.real_reward_list->Add(Player(peer).Grant(*round->reward_data, *reply.reward_apply_data));
        if (request.round_idx < ConfigOf(run).max_round) {
            if (const auto next = Reveal(server, request.round_idx + 1, 0)) Play(run, next);
        }
    }
    reply.is_clear = round->is_clear;
    KeepAnswer(peer.GetAccount(), key, reply);
    peer.Send(reply);
    CountDeed(peer, Deed::FightDuel);
    if (request.is_victory) CountDeed(peer, Deed::WinDuel2);
}

// Resumes the open battle as it was started, or gives it up, which puts its deck group down.
void Duel2Resume(Peer& peer, const C2G_Duel2BattleResume& request) {
    Shared<_P_Duel2BattleStartData>& open = OpenBattleOf(peer);
    G2C_Duel2BattleResumeAck reply;
    if (!open) {
        reply.result = eDuel2ResumeResult::InvalidResumeData;
        return peer.Send(reply);
    }
    const Shared<_P_Duel2BattleStartData> start = open;
    if (request.cancel) {
        open = nullptr;
        G2C_Duel2InfoGetAck& run = RunOf(peer);
        reply.result = eDuel2ResumeResult::CancelSuccess;
        reply.cancel_deck_group_idx = start->deck_group_idx;
        if (run.enter_data && !ConfigOf(run).HasFlag(eDuel2ConfigFlag::NoDeadWhenResumeCancel)) {
            for (const auto& card : run.enter_data->enter_card_list) {
                if (card->deck_group_idx == start->deck_group_idx) card->runtime_card_data->runtime_card_hp = 0;
            }
        }
        return peer.Send(reply);
    }
    const auto resume = MakeShared<_P_Duel2BattleResumeData>();
    static_cast<_P_Duel2BattleStartData&>(*resume) = *start;
    reply.result = eDuel2ResumeResult::Success;
    reply.resume_data = resume;
    peer.Send(reply);
}

// A new rival for the round in play, for the price of the next change in the chosen currency.
void Duel2ChangeEnemy(Peer& peer, const C2G_Duel2ChangeEnemy& request) {
    Server& server = peer.GetServer();
    G2C_Duel2InfoGetAck& run = RunOf(peer);
    G2C_Duel2ChangeEnemyAck reply;
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
    const Shared<CS_Duel2RoundData> round = RoundOf(run, request.round_idx);
    const auto prices = ChangePrices(server);
    const bool in_play = run.play_round_data && run.play_round_data->round_data->round_idx == request.round_idx;
    if (!round || round->is_clear || !in_play || !prices || request.round_idx < prices->round_begin ||
        request.round_idx > prices->round_end) {
        return peer.Send(reply);
    }
    const int next = round->change_enemy_count + 1;
    const std::optional<CS_RewardData> price =
        PriceOf(prices->change_enemy_require_items, request.selected_req_item_type, next);
    const auto changed = Reveal(server, request.round_idx, next);
    Player player(peer);
    if (!price || !changed || !player.Pay(*price, *reply.reward_apply_data, ePointMixDisableContents::DuelReset)) {
        return peer.Send(reply);
    }
    Play(run, changed);
    reply.play_round_data = changed;
    peer.Send(reply);
}

// Free once the reset time has come, or for the price of the next reset; the entry may then be made anew.
void Duel2Reset(Peer& peer, const C2G_Duel2ResetChallenge& request) {
    Server& server = peer.GetServer();
    G2C_Duel2InfoGetAck& run = RunOf(peer);
    G2C_Duel2ResetChallengeAck reply;
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
    reply.reset_challenge_count = run.reset_challenge_count;
    bool allowed = FreeResetDue(run, server.Now());
    if (!allowed && request.require_type != eREWARD_TYPE::None) {
        const auto& list = OrEmpty(ConfigOf(run).require_item_list);
        const std::optional<CS_RewardData> price = PriceOf(list, request.require_type, run.reset_challenge_count + 1);
        Player player(peer);
        allowed = price && player.Pay(*price, *reply.reward_apply_data, ePointMixDisableContents::DuelReset);
        if (allowed) run.reset_challenge_count += 1;
    }
    if (!allowed) {
        reply.result = eDuel2ResetResult::NotAvailableResetTime;
        return peer.Send(reply);
    }
    Rounds(run).Clear();
    run.play_round_data = nullptr;
    OpenBattleOf(peer) = nullptr;
    if (run.enter_data) {
        for (const auto& card : run.enter_data->enter_card_list) card->runtime_card_data = Untouched();
    }
    reply.result = eDuel2ResetResult::Success;
    reply.reset_challenge_count = run.reset_challenge_count;
    peer.Send(reply);
}

const Area kArea([](Routes& routes) {
    routes.On(Duel2Info);
    routes.On(Duel2Enter);
    routes.On(StartDuel2);
    routes.On(Duel2Result);
    routes.On(Duel2Resume);
    routes.On(Duel2ChangeEnemy);
    routes.On(Duel2Reset);
    // The reports of a running round keep nothing here.
    routes.Accept<C2G_Duel2BattleSync>();
    routes.Accept<C2G_Duel2RuntimeDataSync>();
});

}  // namespace

}  // namespace zqd::standin
