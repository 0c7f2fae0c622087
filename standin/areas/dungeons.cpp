// The world dungeon's stages: a start that spends the stage's stamina, a report of each cleared step that pays its
// drops, a finish that records the stage as won, pays its gold, its most common drop and experience and adds a point
// towards the bonus chest, and the reset of a second-world stage's daily plays. The records of a dungeon and its
// cleared stages are answered from the same progress.

#include <algorithm>
#include <cmath>
#include <string>

#include "base/checked.h"
#include "base/format.h"
#include "base/shared_list.h"
#include "net/codec/describe.h"
#include "net/packets/account_login.h"
#include "net/packets/battle_card.h"
#include "net/packets/card.h"
#include "net/packets/common.h"
#include "net/packets/dungeon.h"
#include "standin/accounts.h"
#include "standin/areas/quest_progress.h"
#include "standin/areas/supporters.h"
#include "standin/dungeon_sweeps.h"
#include "standin/kept_answers.h"
#include "standin/monster_stats.h"
#include "standin/player.h"
#include "standin/server.h"
#include "tables/dungeon_drop_info.h"
#include "tables/dungeon_info.h"
#include "tables/equipment_info.h"

namespace zqd::standin {

// The stage of the account's battle, from its start until it is finished, with the steps whose drops it has paid; a
// stage of 0 while none is fought.
struct StageBattle : VRL::Record {
    ZQD_RECORD;
    int32_t dungeon_idn = 0;
    uint8_t stage_idx = 0;
    eDUNGEON_DIFFICULTY difficulty{};
    List<int32_t> paid_steps;

    bool Is(int dungeon, uint8_t stage, eDUNGEON_DIFFICULTY level) const {
        return stage_idx != 0 && dungeon_idn == dungeon && stage_idx == stage && difficulty == level;
    }
};
ZQD_DESCRIBE_RECORD(StageBattle, Record, ZQD_FIELD(dungeon_idn), ZQD_FIELD(stage_idx), ZQD_FIELD(difficulty),
                    ZQD_FIELD(paid_steps));

namespace {

// A beaten enemy drops gold and experience by its level.
constexpr int kGoldPerLevel = 12;
constexpr int kExpPerLevel = 3;
constexpr int kStageGoldPerStep = 150;
constexpr int kStageAccountExp = 60;
constexpr int kStageCardExp = 60;

// What the account has played, in the shape of the stage-info reply.
StageBattle& BattleOf(Peer& peer) {
    return peer.GetAccount().Section<StageBattle>("stage_battle");
}

// The stage that a finish names: the account's last win is kept under it, and a finish of the same stage sent again,
// after a lost connection or a restart, hears it again, neither paid twice nor refused.
std::string StageKey(const C2G_WorldDungeonStageFinish& request) {
    return Format("{0}/{1}/{2}", request.dungeon_idn, static_cast<int>(request.stage_idx),
                  static_cast<int>(request.difficulty));
}

G2C_DungeonStageInfoGetAck& Progress(Peer& peer) {
    return peer.GetAccount().Section<G2C_DungeonStageInfoGetAck>("world_dungeon");
}

Shared<_P_DungeonStageInfoData> FindDungeon(Peer& peer, int dungeon_idn) {
    for (const auto& entry : OrEmpty(Progress(peer).dungeon_data_list)) {
        if (entry->dungeon_idn == dungeon_idn) return entry;
    }
    return nullptr;
}

// The account's record of a stage, made when it is first played.
CS_WorldDungeonStageData& StageRecord(Peer& peer, int dungeon_idn, uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty) {
    G2C_DungeonStageInfoGetAck& progress = Progress(peer);
    if (!progress.dungeon_data_list) progress.dungeon_data_list = ShareList<Shared<_P_DungeonStageInfoData>>();
    Shared<_P_DungeonStageInfoData> dungeon;
    for (const auto& entry : *progress.dungeon_data_list) {
        if (entry->dungeon_idn == dungeon_idn) dungeon = entry;
    }
    if (!dungeon) {
        dungeon = MakeShared<_P_DungeonStageInfoData>();
        dungeon->dungeon_idn = dungeon_idn;
        dungeon->stage_data_list = ShareList<Shared<CS_WorldDungeonStageData>>();
        progress.dungeon_data_list->Add(dungeon);
    }
    for (const auto& stage : *dungeon->stage_data_list) {
        if (stage->stage_idx == stage_idx && stage->difficulty == difficulty) return *stage;
    }
    const auto stage = MakeShared<CS_WorldDungeonStageData>();
    stage->stage_idx = stage_idx;
    stage->difficulty = difficulty;
    dungeon->stage_data_list->Add(stage);
    return *stage;
}

Shared<DungeonStageInfo> StageOf(int dungeon_idn, uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty) {
    const Shared<DungeonStageInfo> stage = DungeonInfoManager::Instance().GetStageInfo(dungeon_idn, stage_idx);
    if (!stage || stage->GetStepMax(difficulty) < 1) Refuse("There is no such stage.");
    return stage;
}

// A won stage always gives the most common of its drops at that difficulty.
Shared<CS_RewardData> FirstDrop(int dungeon_idn, uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty) {
    const Shared<DungeonDropStageInfo> drops = DungeonDropInfoManager::Instance().GetStageInfo(dungeon_idn, stage_idx);
    if (!drops) return nullptr;
    for (const DungeonDropEquipInfo& drop : drops->DropEquipList) {
        if (drop.Difficulty != difficulty) continue;
        const Shared<EquipmentInfo> item = EquipmentInfoManager::Instance().GetInfoByStrKey(drop.EquipID);
        if (item) return MakeShared<CS_RewardData>(eREWARD_TYPE::EquipmentIDN, item->IDN, 1);
    }
    return nullptr;
}

List<int> DeckCards(Player& player, uint8_t deck_idx) {
    for (const Shared<CS_CardDeckData>& deck : player.State().card_deck_list) {
        if (deck->deck_idx == deck_idx) return deck->CollectCardIDNs();
    }
    Refuse("There is no such deck.");
}

void StartStage(Peer& peer, const C2G_WorldDungeonStageStart& request) {
    const Shared<DungeonStageInfo> stage = StageOf(request.dungeon_idn, request.stage_idx, request.difficulty);
    Player player(peer);
    if (DeckCards(player, request.battle_deck_idx).IsEmpty()) Refuse("The deck is empty.");

    G2C_WorldDungeonStageStartAck reply;
    reply.battle_mode = request.battle_mode;
    reply.dungeon_idn = request.dungeon_idn;
    reply.stage_idx = request.stage_idx;
    reply.difficulty = request.difficulty;
    // A battle fought by hand keeps the speed that the player chose on automatic play.
    reply.battle_flags = eBattleFlags::AutoDefault | eBattleFlags::SpeedWhenNotAuto;
    CS_RewardApplyData applied;
    player.Recharge(ePOINT_TYPE::SP);
    if (player.Point(ePOINT_TYPE::SP) < stage->UseSP) {
        reply.result = eWorldDungeonStageStartAckResult::StageLimitCount;
        peer.Send(reply);
        return;
    }
    bool refused = false;
    const Shared<CS_SupportCardData> supporter = LendSupporter(
        peer, request.support_select, refused,
        request.battle_mode == eBattleMode::WorldDungeon || request.battle_mode == eBattleMode::ZuriredirDungeon
            ? eGameBuffType::WorldDungeonMercenaryDiscount
            : eGameBuffType::None);
    if (refused) {
        reply.result = request.support_select->supporter_type == eSUPPORTER_TYPE::Friend
                           ? eWorldDungeonStageStartAckResult::FriendNotFound
                           : eWorldDungeonStageStartAckResult::SupportNotFound;
        peer.Send(reply);
        return;
    }
    player.Pay({eREWARD_TYPE::SP, 0, stage->UseSP}, applied);
    if (supporter) CountDeed(peer, Deed::UseSupporter);
    CS_WorldDungeonStageData& record = StageRecord(peer, request.dungeon_idn, request.stage_idx, request.difficulty);
    ++record.daily_play_count;
    record.last_stage_start_check_time = peer.GetServer().Now();
    BattleOf(peer) = {};
    BattleOf(peer).dungeon_idn = request.dungeon_idn;
    BattleOf(peer).stage_idx = request.stage_idx;
    BattleOf(peer).difficulty = request.difficulty;

    reply.result = eWorldDungeonStageStartAckResult::Success;
    reply.daily_play_count = record.daily_play_count;
    reply.stage_start_time = peer.GetServer().Now();
    const auto start = MakeShared<_P_WorldDungeonStageStartAck>();
    start->update_sp = player.Point(ePOINT_TYPE::SP);
    start->update_gold = player.Point(ePOINT_TYPE::Gold);
    start->sp_last_charge_time = player.LastChargeTime(ePOINT_TYPE::SP);
    start->step_max = Narrow<uint8_t>(stage->GetStepMax(request.difficulty));
    start->deck_idx = request.battle_deck_idx;
    start->result_star = record.result_star;
    start->monster_card_list = WithStats(stage->GetMonsterList(request.difficulty));
    start->support_card = supporter;
    reply.ack_data = start;
    peer.Send(reply);
}

int GoldOf(const CS_MonsterCardData& monster) {
    return kGoldPerLevel * std::max<int>(1, monster.level);
}

// What the enemies of the steps played on a difficulty drop, which a won stage has paid step by step.
int DroppedGold(const DungeonStageInfo& stage, eDUNGEON_DIFFICULTY difficulty) {
    int gold = 0;
    for (const Shared<CS_MonsterCardData>& monster : stage.GetMonsterList(difficulty)) gold += GoldOf(*monster);
    return gold;
}

// Each enemy of the cleared step of the battle under way drops its gold and experience, and the last one a piece of its
// card, which the account has at once. A step reported again, as after a lost connection, is told its drops again
// without their being paid twice.
void ReportStep(Peer& peer, const C2G_WorldDungeonStageStep& request) {
    const Shared<DungeonStageInfo> stage = StageOf(request.dungeon_idn, request.stage_idx, request.difficulty);
    const Shared<DungeonStepInfo> step = stage->GetStepInfo(request.step);
    if (!step || request.step > stage->GetStepMax(request.difficulty)) Refuse("There is no such step.");
    StageBattle& battle = BattleOf(peer);
    if (!battle.Is(request.dungeon_idn, request.stage_idx, request.difficulty))
        Refuse("No battle of that stage is under way.");
    const bool is_paid = battle.paid_steps.Contains(request.step);
    if (!is_paid) battle.paid_steps.Add(request.step);
    G2C_WorldDungeonStageStepAck reply;
    reply.battle_mode = request.battle_mode;
    List<Shared<CS_MonsterCardData>> monsters;
    step->GetMonsterList(monsters);
    Player player(peer);
    CS_RewardApplyData applied;
    int gold = 0;
    for (int i = 0; i < monsters.Count(); ++i) {
        const auto reward = MakeShared<CS_WorldDungeonStepReward>();
        reward->drop_idx = i + 1;
        reward->monster_idx = Narrow<int16_t>(i + 1);
        reward->monster_card_idn = monsters[i]->card_idn;
        reward->gold_point = GoldOf(*monsters[i]);
        reward->exp = kExpPerLevel * std::max<int>(1, monsters[i]->level);
        gold += reward->gold_point;
        // The last enemy of a step leaves a piece of its card behind.
        if (i == monsters.Count() - 1) {
            reward->card_piece = 1;
            if (!is_paid) player.Grant(CS_RewardData(eREWARD_TYPE::CardPieceIDN, reward->monster_card_idn, 1), applied);
        }
        reply.reward_list.Add(reward);
    }
    if (is_paid) return peer.Send(reply);
    if (gold > 0) player.Grant(CS_RewardData(eREWARD_TYPE::Gold, 0, gold), applied);
    CountDeed(peer, Deed::KillMonster, monsters.Count());
    peer.Send(reply);
}

// A finish that no battle could have ended with: more cards standing than fought, more cards than the deck and a
// supporter hold, or a time that no clock shows.
void RefuseImpossibleFinish(const C2G_WorldDungeonStageFinish& request, int deck_cards) {
    if (request.alive_card_count > request.all_card_count || request.all_card_count > deck_cards + 1)
        Refuse("The battle had no such cards.");
    if (!std::isfinite(request.play_time_sec) || request.play_time_sec < 0) Refuse("The battle took no such time.");
}

// A stage won stays won; its stars count the cards that stood at the end. Its gold is listed with what its enemies
// dropped, which the steps have paid already, so that the result tells all the gold that the stage brought; and it
// adds a point towards the dungeon's bonus chest. Only the stage of the battle under way is won, once.
void FinishStage(Peer& peer, const C2G_WorldDungeonStageFinish& request) {
    const Shared<DungeonStageInfo> stage = StageOf(request.dungeon_idn, request.stage_idx, request.difficulty);
    StageBattle& battle = BattleOf(peer);
    if (!battle.Is(request.dungeon_idn, request.stage_idx, request.difficulty)) {
        if (const auto won = KeptAnswer<G2C_WorldDungeonStageFinishAck>(peer.GetAccount(), StageKey(request)))
            return peer.Send(*won);
        Refuse("No battle of that stage is under way.");
    }
    Player player(peer);
    const List<int> cards = DeckCards(player, request.battle_deck_idx);
    RefuseImpossibleFinish(request, cards.Count());
    battle = {};
    CS_WorldDungeonStageData& record = StageRecord(peer, request.dungeon_idn, request.stage_idx, request.difficulty);
    const int stars = request.alive_card_count >= request.all_card_count ? 3 : request.alive_card_count >= 2 ? 2 : 1;
    record.is_complete = true;
    record.result_star = Narrow<uint8_t>(std::max<int>(record.result_star, stars));

    G2C_WorldDungeonStageFinishAck reply;
    reply.battle_mode = request.battle_mode;
    reply.dungeon_idn = request.dungeon_idn;
    reply.stage_idx = request.stage_idx;
    reply.difficulty = request.difficulty;
    reply.result_star = Narrow<uint8_t>(stars);
    reply.daily_play_count = record.daily_play_count;
    reply.sp_last_charge_time = player.LastChargeTime(ePOINT_TYPE::SP);
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
    const int gold = kStageGoldPerStep * stage->GetStepMax(request.difficulty);
    Player::Rewards rewards{MakeShared<CS_RewardData>(eREWARD_TYPE::Gold, 0, gold)};
    if (const Shared<CS_RewardData> drop = FirstDrop(request.dungeon_idn, request.stage_idx, request.difficulty))
        rewards.Add(drop);
    reply.real_reward_list = player.Grant(rewards, *reply.reward_apply_data);
    reply.real_reward_list->First()->reward_count += DroppedGold(*stage, request.difficulty);
    _P_DungeonStageInfoData& dungeon = *FindDungeon(peer, request.dungeon_idn);
    reply.update_bonus_point = ++dungeon.bonus_point;
    reply.exp_data = player.GainExp(kStageAccountExp, cards, kStageCardExp);
    G2C_AccountLoginAck& state = player.State();
    if (request.dungeon_idn > state.world_dungeon_last_complete_idn &&
        request.stage_idx >= DungeonInfoManager::Instance().GetLastStageIdx(request.dungeon_idn))
        state.world_dungeon_last_complete_idn = request.dungeon_idn;
    CountDeed(peer, Deed::StageClear);
    KeepAnswer(peer.GetAccount(), StageKey(request), reply);
    peer.Send(reply);
}

// Points that fill one bonus chest.
constexpr int kPointsPerBonus = 10;
// What one chest holds.
constexpr int kGoldPerChest = 500;
// A sweep pays less than the stage's win.
constexpr int kSweepGoldPerStep = 100;

void SendStageInfo(Peer& peer, const C2G_WorldDungeonStageInfoGet& request) {
    G2C_WorldDungeonStageInfoGetAck reply;
    reply.dungeon_idn = request.dungeon_idn;
    reply.max_per_bonus = kPointsPerBonus;
    if (const auto dungeon = FindDungeon(peer, request.dungeon_idn)) {
        reply.stage_data_list = OrEmpty(dungeon->stage_data_list);
        reply.bonus_point = dungeon->bonus_point;
    }
    peer.Send(reply);
}

void SendStageInfoList(Peer& peer, const C2G_DungeonStageInfoGet& request) {
    G2C_DungeonStageInfoGetAck reply;
    reply.dungeon_contents = request.dungeon_contents;
    reply.dungeon_data_list = ShareList<Shared<_P_DungeonStageInfoData>>();
    for (const int dungeon_idn : request.dungeon_idns) {
        auto entry = MakeShared<_P_DungeonStageInfoData>();
        entry->dungeon_idn = dungeon_idn;
        entry->stage_data_list = ShareList<Shared<CS_WorldDungeonStageData>>();
        if (const auto dungeon = FindDungeon(peer, dungeon_idn)) {
            entry->bonus_point = dungeon->bonus_point;
            entry->stage_data_list->AddRange(OrEmpty(dungeon->stage_data_list));
        }
        reply.dungeon_data_list->Add(entry);
    }
    peer.Send(reply);
}

// A stage counts as cleared on a difficulty once it was won there.
void SendClears(Peer& peer, const C2G_WorldDungeonStageClearCheck& request) {
    G2C_WorldDungeonStageClearCheckAck reply;
    reply.dungeon_idn_list = request.dungeon_idn_list;
    reply.dungeon_clear_list = ShareList<Shared<CS_WorldDungeonClearData>>();
    for (const int dungeon_idn : request.dungeon_idn_list) {
        const auto dungeon = FindDungeon(peer, dungeon_idn);
        for (const auto& stage :
             dungeon ? OrEmpty(dungeon->stage_data_list) : List<Shared<CS_WorldDungeonStageData>>()) {
            if (!stage->is_complete) continue;
            const auto clear = MakeShared<CS_WorldDungeonClearData>();
            clear->dungeon_idn = dungeon_idn;
            clear->stage_idx = stage->stage_idx;
            clear->difficulty = stage->difficulty;
            clear->result_star = stage->result_star;
            reply.dungeon_clear_list->Add(clear);
        }
    }
    peer.Send(reply);
}

// A second-world stage that has used its plays today starts again from none, for the reset item of the next reset.
void ResetPlayCount(Peer& peer, const C2G_DungeonStagePlayCountReset& request) {
    StageOf(request.dungeon_idn, request.stage_idx, request.difficulty);
    Player player(peer);
    const Shared<CS_ZuriredirDungeonConfig>& zuriredir = player.PostConfig().zuriredir_dungeon_config;
    const Shared<CS_ZuriredirEachDungeonConfig> config =
        zuriredir ? zuriredir->GetEachConfig(request.dungeon_idn) : nullptr;
    if (request.battle_mode != eBattleMode::ZuriredirDungeon || !config) Refuse("This stage has no resets.");
    CS_WorldDungeonStageData& record = StageRecord(peer, request.dungeon_idn, request.stage_idx, request.difficulty);
    const int reset = record.daily_reset_count + 1;
    Shared<CS_RewardData> cost;
    for (const Shared<CS_PriorityRequireItemData>& item : OrEmpty(config->require_reset_item_list)) {
        if (item->reward_type != request.selected_req_item_type) continue;
        if (item->max_play_count != 0 && item->max_play_count < reset) continue;
        cost = MakeShared<CS_RewardData>(item->reward_type, item->reward_value, item->GetCount(reset));
        break;
    }
    if (!cost) Refuse("No such reset item.");

    G2C_DungeonStagePlayCountResetAck reply;
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
    if (!player.Pay(*cost, *reply.reward_apply_data)) Refuse("The reset is not paid.");
    record.daily_play_count = 0;
    record.daily_reset_count = reset;
    reply.battle_mode = request.battle_mode;
    reply.dungeon_idn = request.dungeon_idn;
    reply.stage_idx = request.stage_idx;
    reply.difficulty = request.difficulty;
    reply.daily_play_count = record.daily_play_count;
    reply.daily_reset_count = record.daily_reset_count;
    reply.stage_start_time = peer.GetServer().Now();
    peer.Send(reply);
}

int DailyMax(const Player& player, int dungeon_idn, eDUNGEON_DIFFICULTY difficulty) {
    const auto& config = player.Config().world_dungeon_config;
    const auto each = config ? config->GetEachConfig(dungeon_idn) : nullptr;
    if (!each) return 0;
    if (difficulty == eDUNGEON_DIFFICULTY::Hard) return each->dungeon_hard_dailymax;
    if (difficulty == eDUNGEON_DIFFICULTY::VeryHard) return each->dungeon_veryhard_dailymax;
    return 0;
}

// A sweep of the first world takes one ticket; one of the second world as many as its dungeon's configuration says.
int TicketsPerSweep(const Player& player, const C2G_WorldDungeonSweepDirect& request) {
    if (request.contents != ePORTAL_CONTENS::Zuriredir) return 1;
    const Shared<CS_ZuriredirDungeonConfig>& zuriredir = player.PostConfig().zuriredir_dungeon_config;
    const Shared<CS_ZuriredirEachDungeonConfig> config =
        zuriredir ? zuriredir->GetEachConfig(request.dungeon_idn) : nullptr;
    if (!config) Refuse("This dungeon has no sweeps.");
    return std::max<int>(1, config->sweep_ticket_cost_count);
}

// A stage won with every star is swept without a battle: tickets and stamina are spent, the plays counted and the
// stage's gold, account experience and bonus points paid at once.
void SweepStage(Peer& peer, const C2G_WorldDungeonSweepDirect& request) {
    const Shared<DungeonStageInfo> stage = StageOf(request.dungeon_idn, request.stage_idx, request.difficulty);
    Player player(peer);
    G2C_WorldDungeonSweepDirectAck reply;
    reply.contents = request.contents;
    reply.dungeon_idn = request.dungeon_idn;
    reply.stage_idx = request.stage_idx;
    reply.difficulty = request.difficulty;
    reply.deck_idx = request.last_selected_deck_idx;
    reply.sweep_count = request.sweep_count;
    reply.stage_start_time = peer.GetServer().Now();
    CS_WorldDungeonStageData& record = StageRecord(peer, request.dungeon_idn, request.stage_idx, request.difficulty);
    const auto stars =
        player.Config().world_dungeon_config ? player.Config().world_dungeon_config->dungeon_result_star_max : 3;
    if (request.sweep_count < 1 || record.result_star < stars) Refuse("The stage cannot be swept.");
    const int daily_max = DailyMax(player, request.dungeon_idn, request.difficulty);
    if (request.difficulty != eDUNGEON_DIFFICULTY::Normal &&
        SaturatingAdd(record.daily_play_count, request.sweep_count) > daily_max) {
        reply.result = eWorldDungeonStageStartAckResult::StageLimitCount;
        reply.daily_play_count = record.daily_play_count;
        peer.Send(reply);
        return;
    }
    auto applied = MakeShared<CS_RewardApplyData>();
    player.Recharge(ePOINT_TYPE::SP);
    const int stamina = SaturatingMul(request.sweep_count, stage->UseSP);
    const int tickets = SaturatingMul(request.sweep_count, TicketsPerSweep(player, request));
    if (player.Point(ePOINT_TYPE::SweepTicket) < tickets || player.Point(ePOINT_TYPE::SP) < stamina) {
        reply.result = eWorldDungeonStageStartAckResult::BattleDataError;
        peer.Send(reply);
        return;
    }
    player.Pay({eREWARD_TYPE::SweepTicket, 0, tickets}, *applied);
    player.Pay({eREWARD_TYPE::SP, 0, stamina}, *applied);
    record.daily_play_count += request.sweep_count;
    record.last_stage_start_check_time = peer.GetServer().Now();
    _P_DungeonStageInfoData& dungeon = *FindDungeon(peer, request.dungeon_idn);
    dungeon.bonus_point += request.sweep_count;

    const int gold = kSweepGoldPerStep * stage->GetStepMax(request.difficulty) * request.sweep_count;
    reply.reward_list = player.Grant({MakeShared<CS_RewardData>(eREWARD_TYPE::Gold, 0, gold)}, *applied);
    reply.reward_apply_data = applied;
    // The account has its experience at once; the cards' waits until the result names the deck that takes it.
    reply.apply_account_exp_data = player.GainExp(kStageAccountExp * request.sweep_count);
    reply.apply_key = OpenDungeonSweep(peer, kStageCardExp * request.sweep_count);
    reply.exp_simulation_data = MakeShared<CS_ExpData>();
    reply.exp_simulation_data->reward_exp = reply.apply_account_exp_data->reward_exp;
    reply.exp_simulation_data->account_exp = reply.apply_account_exp_data->account_exp;
    reply.exp_simulation_data->card_exp_level_list =
        PreviewDungeonSweep(peer, reply.apply_key, request.last_selected_deck_idx);
    reply.result = eWorldDungeonStageStartAckResult::Success;
    reply.update_sweep_ticket_count = player.Point(ePOINT_TYPE::SweepTicket);
    reply.update_sp = player.Point(ePOINT_TYPE::SP);
    reply.sp_last_charge_time = player.LastChargeTime(ePOINT_TYPE::SP);
    reply.daily_play_count = record.daily_play_count;
    reply.daily_reset_count = record.daily_reset_count;
    reply.update_bonus_point = dungeon.bonus_point;
    CountDeed(peer, Deed::StageSweep, request.sweep_count);
    peer.Send(reply);
}

// Each chest takes its points and holds gold.
void OpenBonus(Peer& peer, const C2G_DungeonBonus& request) {
    const auto dungeon = FindDungeon(peer, request.dungeon_idn);
    const int points = SaturatingMul(request.open_count, kPointsPerBonus);
    if (!dungeon || request.open_count < 1 || dungeon->bonus_point < points) Refuse("There is no such chest.");
    dungeon->bonus_point -= points;
    Player player(peer);
    G2C_DungeonBonusAck reply;
    reply.dungeon_idn = request.dungeon_idn;
    reply.update_bonus_point = dungeon->bonus_point;
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
    reply.real_reward_list =
        player.Grant({MakeShared<CS_RewardData>(eREWARD_TYPE::Gold, 0, kGoldPerChest * request.open_count)},
                     *reply.reward_apply_data);
    peer.Send(reply);
}

const Area kArea([](Routes& routes) {
    routes.On(SweepStage);
    routes.On(OpenBonus);
    routes.On(SendStageInfo);
    routes.On(SendStageInfoList);
    routes.On(SendClears);
    routes.On(StartStage);
    routes.On(ResetPlayCount);
    routes.On(ReportStep);
    routes.On(FinishStage);
});

}  // namespace

}  // namespace zqd::standin
