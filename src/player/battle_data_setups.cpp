/*
 * Turns each mode's records into the one battle that BattleData holds. A set-up gathers a party
 * and its opponents, lets the object from Rules make the battle inside Build, and returns false if
 * that fails. Only after that does it write to mBattle and to the public fields that the battle
 * page shares, so a failed set-up leaves those fields as they were. Images, use items, timeouts
 * and resume data are added to the finished battle, which is why they follow Build. The
 * dungeon-like modes meet in SetupDungeonBattle, and the duels against other players in
 * BeginNetworkDuel.
 */
#include "player/battle_data.h"

#include "base/checked.h"
#include "base/log.h"
#include "battle/battle.h"
#include "battle/battle_event.h"
#include "battle/battle_setup.h"
#include "battle/card_deck.h"
#include "battle/game_calculator.h"
#include "client/network.h"
#include "net/packets/config.h"
#include "net/packets/content_server.h"
#include "net/packets/duel.h"
#include "net/packets/item.h"
#include "net/packets/raid_room.h"
#include "net/packets/soul_tower.h"
#include "player/player_arena_data.h"
#include "player/player_card_data.h"
#include "player/player_collection_data.h"
#include "player/player_data.h"
#include "player/player_duel2_data.h"
#include "player/player_raid_data.h"
#include "player/player_soul_tower_data.h"
#include "player/player_use_item_data.h"
#include "system/global_data.h"
#include "tables/collection_info.h"
#include "tables/raid_info.h"
#include "tables/soul_tower2_info.h"

namespace zqd {
namespace {

// ConnectToClient hands this to the battle as OnUseItem. Each call sends one request with the
// item's number and changes no count here.
void ReportItemUse(int useitem_idn) {
    C2G_UseItemUse request;
    request.useitem_idn = useitem_idn;
    Network::Instance().SendPacket(request);
}

// Keeps one record for each function and sums the values into it. The list may still be null and
// is made for the first record. A new record is added to as well, not assigned, so the sum relies
// on its value starting at zero.
void AddDeckBuff(SharedRecords<CS_DeckBuffFuctionData>& buffs, eFUNCTION_TYPE function, float value) {
    auto buff = FirstWith(buffs, &CS_DeckBuffFuctionData::func_type, function);
    if (!buff) buff = Ensured(buffs).Add(MakeShared<CS_DeckBuffFuctionData>());
    buff->func_type = function;
    buff->func_value += value;
}

// A deck without a card list gives a party without cards, not an error at this point.
Party DeckParty(uint8_t deck_idx) {
    const auto cards = PlayerCardData::Instance().GetDeckCardList(deck_idx);
    return {.deck_idx = deck_idx, .cards = OrEmpty(cards)};
}

// Use it once for each party. CollectDeckBuff puts the collection bonuses in front of the list it
// is given, so a second pass would add the same bonuses again.
Party WithAccountBuffs(Party party) {
    party.key_card_idn = PlayerData::Instance().AccountKeyCardIDN();
    party.deck_buffs = BattleData::CollectDeckBuff(party.deck_buffs);
    return party;
}

// The cards of a resumed run. Each has a state to take up, so none may be missing.
Party ResumedParty(const P_SoulTowerResumeData& resume) {
    PlayerCardData& collection = PlayerCardData::Instance();
    // The cards below come from the saved states, not from the deck, but the party still carries
    // the deck's index, so the deck has to exist. This runs inside Build's callback, which turns
    // the throw into a warning and false.
    if (!collection.GetCardDeck(resume.selected_deck_idx)) throw Error("The run's deck is gone");
    Party party{.deck_idx = resume.selected_deck_idx};
    for (const auto& state : OrEmpty(resume.card_stat_sync_list)) {
        // Add hands back the record it was given, so a card that the player no longer has shows up
        // here as null. The half-filled party is dropped with the throw.
        if (!party.cards.Add(collection.GetCard(state->card_idn))) throw Error("A card of the run is gone");
    }
    return WithAccountBuffs(std::move(party));
}

// Falls back on the name of the enemy's representing card when the nickname is empty. It throws
// for an unknown round, so it has to be called within Build's callback.
std::string Duel2EnemyName(int round_idx) {
    const auto round = PlayerDuel2Data::Instance().GetRoundContainer(round_idx);
    if (!round) throw Error("The round is unknown");
    const CS_Duel2RoundData& enemy = *round->round_data;
    return enemy.enemy_nickname.empty() ? PlayerCardData::GetName(enemy.represent_card_idn) : enemy.enemy_nickname;
}

Shared<CS_UseItemBagData> OwnBag() {
    return PlayerUseItemData::Instance().UseItemBag();
}

}  // namespace

// Made anew for each call, so it takes the battle config and the game's flags as they are at that
// moment. Without a game config no flag is set.
BattleSetup BattleData::Rules() const {
    const auto game_config = PlayerData::Instance().GameConfig();
    return {mBattleConfig, game_config ? game_config->gameconfig_flags : eGameConfigFlag::None};
}

// Joins the battle to the client around it: the log, the global type and the report of used items.
// Build does this for each battle it makes, and SetupBattleCommon for a battle that is passed in.
void BattleData::ConnectToClient(Battle& battle) const {
    battle._Log = m_BattleLogCallback;
    battle.GlobalType = GlobalData::g_GlobalType();
    battle.OnUseItem = ReportItemUse;
}

// Works on the battle it is given and leaves mBattle alone. A null battle is ignored.
void BattleData::SetupBattleCommon(const Shared<Battle>& battle) const {
    if (!battle) return;
    Rules().ApplyRules(*battle);
    ConnectToClient(*battle);
}

bool BattleData::Build(const std::function<Shared<Battle>()>& make) {
    // Dropped before the callback runs, so a failure cannot leave the previous battle in place
    // beside a result of false.
    mBattle = nullptr;
    try {
        mBattle = make();
    } catch (const Error& error) {
        // Only Error counts as records that make no battle. Another exception type passes through
        // to the caller, with no battle held.
        LogWarning(Format("The battle cannot be set up: {0}", error.what()));
        return false;
    }
    // The callback must return a battle or throw, as its result is used here without a test for
    // null.
    ConnectToClient(*mBattle);
    return true;
}

// Writes to mBattle without a test, so it may only follow a Build that returned true.
void BattleData::Show(const std::string& background_image, const std::string& board_image,
                      const std::string& screen_effect) {
    mBattle->CustomBackgroundImage = background_image;
    mBattle->CustomBoardImage = board_image;
    mBattle->CustomScreenEffect = screen_effect;
}

// The bag only says which items are carried. How many there are of each is read from the player's
// own stock at this moment, and an item with a count of 0 is passed on too.
void BattleData::SetupBattleUseItem(const Shared<CardDeck>& deck, const Shared<CS_UseItemBagData>& useitem_bag) const {
    if (!deck || !useitem_bag) return;
    const auto items = ShareList<Shared<CS_UseItemData>>();
    for (const int useitem_idn : useitem_bag->CollectUseItemIDNs()) {
        CS_UseItemData& item = *items->Add(MakeShared<CS_UseItemData>());
        item.useitem_idn = useitem_idn;
        item.useitem_count = PlayerUseItemData::Instance().GetUseItemCount(useitem_idn);
    }
    Rules().GiveUseItems(*deck, items);
}

// Needs a held battle, whose flags decide whether items are given at all. The items go to the
// first player deck, and a null bag gives none.
void BattleData::GiveUseItems(const Shared<CS_UseItemBagData>& useitem_bag) const {
    if (!mBattle->HasBattleFlag(eBattleFlags::CannotUseItem))
        SetupBattleUseItem(mBattle->GetPlayerDeck_1(), useitem_bag);
}

// Sums the bonuses of the completed collections by function, then appends the added list as it is.
// With no bonus to give it returns the added list itself, which may be null, so a caller must
// neither count on a new list nor change the result freely.
SharedRecords<CS_DeckBuffFuctionData> BattleData::CollectDeckBuff(
    const SharedRecords<CS_DeckBuffFuctionData>& added_list) {
    SharedRecords<CS_DeckBuffFuctionData> buffs;
    const auto collections = PlayerCollectionData::Instance().GetCollectionInfoProgress();
    for (const auto& collection : OrEmpty(collections)) {
        // Completion alone is not enough: a collection whose progress is 0 or less gives nothing.
        if (!collection->m_IsComplete || collection->m_Progress <= 0) continue;
        for (const auto& bonus : OrEmpty(collection->m_CollectionInfo->Complete_SkillFunctionList)) {
            // Each bonus is scaled by the collection's ratio and truncated on its own before it is
            // summed. Truncating the sum instead could give a different total.
            const auto value =
                static_cast<float>(GameCalculator::TruncateNumber(bonus->Value * collection->m_ValueRatio, 2));
            // A value of 0 makes no record, so the list stays null when no collection has anything
            // to give. The test after the loop relies on that.
            if (value != 0) AddDeckBuff(buffs, bonus->Function, value);
        }
    }
    if (!buffs) return added_list;
    // Appended, not merged. If the collections give 3 for a function and the added list has 2 for
    // the same one, the result holds two records, 3 and 2, and not one of 5.
    buffs->AddRange(OrEmpty(added_list));
    return buffs;
}

// The prologue is played with the given cards alone: no key card, collection bonus or use item is
// added here.
bool BattleData::SetupBattleProlog(const std::string& background_image, const std::string& board_image,
                                   const std::string& screen_effect, const Records<CS_CardBaseData>& self_card_list,
                                   const Records<CS_CardBaseData>& enemy_card_list) {
    if (!Build([&] { return Rules().Prolog(self_card_list, enemy_card_list); })) return false;
    Show(background_image, board_image, screen_effect);
    // Cleared only once the new battle stands, so a failed set-up keeps the step that was reached.
    PrologSceneStep.clear();
    return true;
}

bool BattleData::SetupBattleDuel(const std::string& background_image, const std::string& board_image,
                                 const std::string& screen_effect, const List<int>& self_card_idns,
                                 const Shared<CS_DuelUser>& duel_user, int64_t duel_ranking,
                                 eBattleFlags battle_flags) {
    PlayerData& player = PlayerData::Instance();
    // Put together by hand and not through WithAccountBuffs: the key card counts in a duel, but no
    // collection bonuses are added.
    const Party party{.cards = OwnedCards(self_card_idns), .key_card_idn = player.AccountKeyCardIDN()};
    if (!Build([&] { return Rules().Duel(player.AccountNickName(), party, *duel_user, battle_flags); })) return false;
    Show(background_image, board_image, screen_effect);
    GiveUseItems(OwnBag());
    DuelUser = duel_user;
    DuelRanking = duel_ranking;
    return true;
}

bool BattleData::SetupBattleDuel2(const Shared<_P_Duel2BattleStartData>& start_data, bool is_resume) {
    // The enemy's name is looked up inside the callback, so a round that is not known ends as
    // false like other bad records.
    const auto make = [&] {
        return Rules().Duel2(PlayerData::Instance().AccountNickName(), Duel2EnemyName(start_data->round_idx),
                             *start_data);
    };
    if (!Build(make)) return false;
    Show(start_data->background_image_name, start_data->board_image_name, start_data->screen_effect_name);
    GiveUseItems(OwnBag());
    Duel2RoundIndex = start_data->round_idx;
    Duel2EnterDeckGroupIndex = start_data->deck_group_idx;

    // The resume data comes as a derived type of the start data. If the record is not of that
    // type, the duel counts as a fresh start even when is_resume is true.
    const auto resume = is_resume ? As<_P_Duel2BattleResumeData>(start_data) : nullptr;
    // Both lists are written on a fresh start too, as null, so the card states of an earlier
    // resumed duel cannot reach this one.
    Duel2ResumeMineSyncData = resume ? ShareList(resume->mine_card_stat_sync_list) : nullptr;
    Duel2ResumeEnemySyncData = resume ? ShareList(resume->enemy_card_stat_sync_list) : nullptr;
    mBattle->HasResumeData = resume != nullptr;
    return true;
}

// Puts both players in the Begin state and stores the command timeouts. The arena, PvP and arena
// lab all use the same two timeout fields, so each new duel overwrites those of the last.
void BattleData::BeginNetworkDuel(int64_t self_idx, int64_t enemy_idx, float cmd_waiting_timeout,
                                  float cmd_waiting_alert_time) {
    SetInNetworkPlayerState(self_idx, eNetworkBattlePlayerState::Begin);
    SetInNetworkPlayerState(enemy_idx, eNetworkBattlePlayerState::Begin);
    ArenaCommandWaitingTimout = cmd_waiting_timeout;
    ArenaCommandWaitingAlertTime = cmd_waiting_alert_time;
}

bool BattleData::SetupBattleArena(const std::string& background_image, const std::string& board_image,
                                  const std::string& screen_effect, float cmd_waiting_timeout,
                                  float cmd_waiting_alert_time, bool is_clone_battle, eBattleFlags battle_flags,
                                  const Shared<CS_ArenaBattleUser>& arena_self,
                                  const Shared<CS_ArenaBattleUser>& arena_enemy) {
    // The key is not an argument, so PlayerArenaData must already hold the one for this battle.
    const int64_t key = PlayerArenaData::Instance().BattleKey;
    if (!Build([&] { return Rules().Arena(key, *arena_self, arena_enemy, is_clone_battle, battle_flags); }))
        return false;
    Show(background_image, board_image, screen_effect);
    // The enemy may be null, and then the player's own index stands for both sides. The player's
    // own record must be there.
    BeginNetworkDuel(arena_self->player_idx, (arena_enemy ? arena_enemy : arena_self)->player_idx, cmd_waiting_timeout,
                     cmd_waiting_alert_time);
    // In a clone battle the player's own record also serves as the enemy's, whether or not an
    // enemy was passed.
    ArenaUserEnemy = is_clone_battle ? arena_self : arena_enemy;
    ArenaUserSelf = arena_self;
    ArenaIsCloneBattle = is_clone_battle;
    return true;
}

bool BattleData::SetupBattlePvP(const std::string& background_image, const std::string& board_image,
                                const std::string& screen_effect, float cmd_waiting_timeout,
                                float cmd_waiting_alert_time, eBattleFlags battle_flags,
                                const Shared<CS_PvPBattleUser>& self_user, const Shared<CS_PvPBattleUser>& enemy_user) {
    // PvP takes its key from the same place as the arena, but it keeps neither user's record in
    // BattleData.
    const int64_t key = PlayerArenaData::Instance().BattleKey;
    if (!Build([&] { return Rules().PvP(key, *self_user, *enemy_user, battle_flags); })) return false;
    Show(background_image, board_image, screen_effect);
    BeginNetworkDuel(self_user->account_idx, enemy_user->account_idx, cmd_waiting_timeout, cmd_waiting_alert_time);
    return true;
}

// Unlike the arena and PvP, the battle's key comes as an argument. Each of the three skill lists
// may be null, which counts as empty.
bool BattleData::SetupBattleArenaLab(int64_t battle_key, const std::string& background_image,
                                     const std::string& board_image, const std::string& screen_effect,
                                     float cmd_waiting_timeout, float cmd_waiting_alert_time, eBattleFlags battle_flags,
                                     const Shared<CS_ArenaLabBattleUser>& arenalab_self,
                                     const Shared<CS_ArenaLabBattleUser>& arenalab_enemy,
                                     const SharedList<int>& theme_skill_list,
                                     const SharedList<std::string>& self_penalty_skill,
                                     const SharedList<std::string>& enemy_penalty_skill, bool is_decktype_duel) {
    const auto make = [&] {
        return Rules().ArenaLab(battle_key, *arenalab_self, *arenalab_enemy, OrEmpty(theme_skill_list),
                                OrEmpty(self_penalty_skill), OrEmpty(enemy_penalty_skill), battle_flags);
    };
    if (!Build(make)) return false;
    Show(background_image, board_image, screen_effect);
    mBattle->IsDeckTypeDuel = is_decktype_duel;
    BeginNetworkDuel(arenalab_self->player_idx, arenalab_enemy->player_idx, cmd_waiting_timeout,
                     cmd_waiting_alert_time);
    ArenaLabUserSelf = arenalab_self;
    ArenaLabUserEnemy = arenalab_enemy;
    return true;
}

bool BattleData::SetupBattleSoulTower(uint8_t self_deck_idx, const SharedRecords<CS_MonsterCardData>& monster_list,
                                      int floor_max, int64_t soultower_key, eCheckBattleTimeType time_type,
                                      eBattleFlags battle_flags) {
    const Party party = WithAccountBuffs(DeckParty(self_deck_idx));
    // A new run starts at floor 1. A run that is taken up again goes through
    // SetupResumeBattleSoulTower, which works out its floor.
    if (!Build([&] { return Rules().SoulTower(soultower_key, 1, party, OrEmpty(monster_list), battle_flags); }))
        return false;
    mBattle->DungeonStageStepMax = floor_max;
    mBattle->UITimeType = time_type;
    GiveUseItems(OwnBag());
    return true;
}

bool BattleData::SetupResumeBattleSoulTower(const Shared<P_SoulTowerResumeData>& resume_data) {
    PlayerSoulTowerData& tower = PlayerSoulTowerData::Instance();
    // Collecting the party can throw, so it happens in here, where Build catches it. The floor
    // values are set on the local battle because mBattle is null until the callback returns.
    const auto make = [&] {
        const P_SoulTowerResumeData& resume = *resume_data;
        // The run goes on at the floor after the last one cleared: 7 cleared means floor 8. At the
        // largest int the sum stays there and does not overflow.
        const int floor = SaturatingAdd(resume.last_clear_floor, 1);
        const auto battle = Rules().SoulTower(resume.soultower_key, floor, ResumedParty(resume),
                                              OrEmpty(resume.monster_card_list), resume.battle_flags);
        battle->HasResumeData = true;
        battle->StartSoulTowerStage = floor;
        // The run's own play data comes first. Without it the tower's present play data gives the
        // highest floor, and must then exist.
        battle->DungeonStageStepMax = (resume.play_data ? resume.play_data : tower.PlayData())->max_floor;
        return battle;
    };
    if (!Build(make)) return false;

    const P_SoulTowerResumeData& resume = *resume_data;
    mBattle->UITimeType = resume.check_battle_timetype;
    // The battle and the tower's data take the same three totals, so both go on counting from
    // where the run stopped. This comes after Build, so a failed resume leaves the tower's data
    // unchanged.
    mBattle->Time_PlayTotal = tower.clear_time_seconds = resume.clear_time_seconds;
    mBattle->Time_ActiveTotal = tower.clear_activetime_seconds = resume.clear_activetime_seconds;
    mBattle->Time_PlayTotalIncludePause = tower.clear_time_include_pause_seconds =
        resume.clear_time_include_pause_seconds;
    tower.total_sweepticket_count = resume.total_sweepticket_count;
    tower.total_gold_count = resume.total_gold_count;
    // The same states from which ResumedParty picked the cards, so each entry has its card in the
    // party.
    SoultowerResumeCardStateSyncList = resume.card_stat_sync_list;
    GiveUseItems(OwnBag());
    return true;
}

// Players' cards go to the rules as they were received, and neither use items nor collection
// bonuses are added here. The player's own index tells the rules whose side of the room this is.
bool BattleData::SetupBattleRaid(const Shared<P_RaidRoomEnterData>& room_data, int play_timeout, int cmd_timeout,
                                 eBattleFlags battle_flags, const Records<CS_RaidMonsterCardData>& monster_list,
                                 const Records<CS_RaidPlayerCardData>& player_cards) {
    const int64_t own_idx = PlayerData::Instance().AccountPlayerIdx();
    if (!Build([&] {
            return Rules().Raid(*room_data, own_idx, player_cards, monster_list, play_timeout, battle_flags);
        })) {
        return false;
    }
    // This goes by card, not by player. A player with several cards has the state set several
    // times, each time to the same value, since the sign of the index alone decides it: -3 gives
    // Online and 42 gives Begin.
    for (const auto& card : player_cards) {
        // A player that the server plays has a negative index and nothing to load.
        using enum eNetworkBattlePlayerState;
        SetInNetworkPlayerState(card->player_idx, card->player_idx < 0 ? Online : Begin);
    }
    RaidRoomData = room_data;
    RaidCommandTimeout = cmd_timeout;
    RaidPlayerCardList = ShareList(player_cards);

    // An unknown raid, or one without prices, gets no continue info, but the battle still stands
    // and the result is true.
    if (const auto raid = RaidInfoManager::Instance().GetInfoByIntKey(room_data->raid_idn)) {
        const auto prices = PlayerRaidData::Instance().GetContinueCostAll(raid->ContentType, raid->IDN);
        if (!IsNullOrEmpty(prices)) mBattle->SetContinueInfo(prices, -1);
    }
    return true;
}

bool BattleData::SetupBattleRaidGuildCrackBoss(int64_t raid_key, int raid_idn, uint8_t self_deck_idx,
                                               const SharedRecords<CS_SupportCardData>& support_card_list,
                                               const Shared<_P_RaidGuildCrackBossBattleInfoData>& battle_info,
                                               const Shared<SC_RGCB_SYNC_BATTLE_DATA>& sync_battle_data,
                                               const SharedList<int>& ignore_enemy_skill_list) {
    Party party = WithAccountBuffs(DeckParty(self_deck_idx));
    // The supporters go in after the account's buffs, which touch only the key card and the bonus
    // list.
    party.support_cards = OrEmpty(support_card_list);
    const auto make = [&] {
        return Rules().CrackBoss(raid_key, raid_idn, party, *battle_info, *sync_battle_data,
                                 OrEmpty(ignore_enemy_skill_list));
    };
    if (!Build(make)) return false;
    // The boss's name depends on its phase, so it is taken from the synchronised state and not
    // from the raid's number alone.
    mBattle->DungeonNameKey = PlayerRaidData::GetBossNameKey(raid_idn, sync_battle_data->phase);
    GiveUseItems(OwnBag());
    GuildCrackBossPlayerCount = sync_battle_data->curr_battle_player_count;
    // The queue outlives a battle, so drops left from an earlier one would otherwise stand in
    // front of this battle's own.
    GuildCrackBossBattleHitDropQueue.Clear();
    return true;
}

// The shared last part of the world dungeon, event dungeon and second soul tower set-ups. It adds
// the account's buffs itself, so callers must pass a party without them. Deck buffs already in the
// party stay, behind the collection bonuses.
bool BattleData::SetupDungeonBattle(DungeonBattleSetup setup, const Shared<CS_UseItemBagData>& useitem_bag,
                                    const Shared<CS_RewardData>& selected_require_item,
                                    const Shared<CS_BattleEventGroupData>& battle_event) {
    setup.party = WithAccountBuffs(std::move(setup.party));
    if (!Build([&] { return Rules().Dungeon(setup); })) return false;
    GiveUseItems(useitem_bag);
    mBattle->DungeonRequireRewardItem = selected_require_item;
    // The event is created from the finished battle, so it can only come after Build. Without
    // event data the battle simply has none.
    if (battle_event) mBattle->SetupBattleEvent(BattleEvent::Create(battle_event, *mBattle), true);
    return true;
}

// Takes the bag from the caller, where the other two dungeon set-ups use the player's own, and
// sets no images, timeout or name here.
bool BattleData::SetupWorldDungeonBattle(eBattleMode battle_mode, int dungeon_idn, uint8_t stage_idx,
                                         eDUNGEON_DIFFICULTY difficulty, int step_max, uint8_t self_deck_idx,
                                         const SharedRecords<CS_SupportCardData>& support_card_list,
                                         const Records<CS_MonsterCardData>& enemy_card_list,
                                         const Shared<CS_UseItemBagData>& useitem_bag, eBattleFlags battle_flags,
                                         const Shared<CS_RewardData>& selected_require_item) {
    DungeonBattleSetup setup{.mode = battle_mode,
                             .dungeon_idn = dungeon_idn,
                             .stage_idx = stage_idx,
                             .difficulty = difficulty,
                             .step_max = step_max,
                             .party = DeckParty(self_deck_idx),
                             .monsters = enemy_card_list,
                             .battle_flags = battle_flags};
    setup.party.support_cards = OrEmpty(support_card_list);
    return SetupDungeonBattle(std::move(setup), useitem_bag, selected_require_item, nullptr);
}

bool BattleData::SetupBattleEventDungeon(int dungeon_idn, const std::string& dungeon_name, int step_max,
                                         const std::string& background_image, const std::string& board_image,
                                         const std::string& screen_effect, const Records<CS_CardData>& selected_cards,
                                         const SharedRecords<CS_SupportCardData>& support_card_list,
                                         const Records<CS_MonsterCardData>& monster_cards, int play_timeout,
                                         eBattleFlags battle_flags,
                                         const Shared<CS_BattleEventGroupData>& battle_event) {
    // An event dungeon is played with cards chosen one by one, so no deck index is given. The
    // stage is fixed at 1 and the difficulty keeps its default.
    DungeonBattleSetup setup{.mode = eBattleMode::EventDungeon,
                             .dungeon_idn = dungeon_idn,
                             .stage_idx = 1,
                             .step_max = step_max,
                             .party = {.cards = selected_cards, .support_cards = OrEmpty(support_card_list)},
                             .monsters = monster_cards,
                             .battle_flags = battle_flags};
    if (!SetupDungeonBattle(std::move(setup), OwnBag(), nullptr, battle_event)) return false;
    Show(background_image, board_image, screen_effect);
    // The timeout is set whatever its value, unlike in SetupBattleSoulTower2, which skips a limit
    // of 0 or less.
    mBattle->SetTimeout(static_cast<float>(play_timeout), 0, 0);
    mBattle->DungeonNameKey = dungeon_name;
    return true;
}

bool BattleData::SetupBattleSoulTower2(int floor, const Records<CS_CardData>& deck_card_list, eBattleFlags battle_flags,
                                       const SharedRecords<CS_MonsterCardData>& monster_list,
                                       const SharedRecords<CS_SupportCardData>& support_list,
                                       const SharedRecords<CS_DeckBuffFuctionData>& defeat_buff_function_list) {
    const auto row = SoulTower2InfoManager::Instance().GetInfoByIntKey(floor);
    // The floor's number serves as the dungeon's number. The defeat buffs go in as the party's
    // deck buffs, and SetupDungeonBattle puts the collection bonuses in front of them.
    DungeonBattleSetup setup{.mode = eBattleMode::SoulTower2,
                             .dungeon_idn = floor,
                             // An unknown floor has no steps, which fails the set-up.
                             .step_max = row ? row->BattleStepList.Count() : 0,
                             .party = {.deck_idx = 1,
                                       .cards = deck_card_list,
                                       .support_cards = OrEmpty(support_list),
                                       .deck_buffs = defeat_buff_function_list},
                             .monsters = OrEmpty(monster_list),
                             .battle_flags = battle_flags};
    if (!SetupDungeonBattle(std::move(setup), OwnBag(), nullptr, nullptr)) return false;
    // The row cannot be null here: without one the step count was 0 and the set-up has already
    // returned false. Letting a battle with 0 steps through would break this line.
    Show(row->BackGroundImage, row->BackGroundBoard, row->ScreenEffect);
    // A limit of 0 or less sets no timeout here, so the battle keeps what the rules gave it.
    if (row->TimeLimit > 0) mBattle->SetTimeout(static_cast<float>(row->TimeLimit), 0, 0);
    mBattle->DungeonNameKey = GlobalData::GetLocalizeText("PAGE_SoulTower_Tower2_BattleTitle", floor);
    return true;
}

}  // namespace zqd
