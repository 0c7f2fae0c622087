/*
 * Builds battles that are ready to begin, from the records of the players and monsters and from
 * the table rows. Cards are first gathered into decks, with the enemy opposite the own side.
 * Versus then creates the battle, hands it the decks and applies the rules; a dungeon goes through
 * another Init and applies the rules itself. What needs an existing battle follows: use items,
 * further steps, the backdrop and the time limit. Unusable input throws an Error, so a caller does
 * not receive a half-built battle.
 */
#include "battle/battle_setup.h"

#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "battle/game_calculator.h"
#include "net/packets/config.h"
#include "net/packets/content_server.h"
#include "net/packets/duel.h"
#include "net/packets/lookup.h"
#include "net/packets/raid_room.h"
#include "tables/card_info.h"
#include "tables/dungeon_info.h"
#include "tables/raid_info.h"
#include "tables/soul_tower2_info.h"
#include "tables/soul_tower_info.h"

namespace zqd {
namespace {

using CardType = eBATTLE_CARD_TYPE;

// Step numbers travel as bytes.
constexpr int kMaxSteps = 255;
// The middle of a line of three.
constexpr int kBossPosition = 1;

// Throws instead of returning, so the code after a call may rely on the condition, for example to
// dereference a row.
void Require(bool condition, const char* problem) {
    if (!condition) throw Error(problem);
}

// Accepts 1 to 255. A step of 256 would become 0 in the byte that a NextBattle record has for it.
void RequireSteps(int step_max) {
    Require(step_max >= 1 && step_max <= kMaxSteps, "The battle has no usable number of steps");
}

// One filled deck is enough, so single steps may be empty. It has to run after the decks are
// added, which for raids and dungeons happens after the battle is created.
void RequireEnemies(const Battle& battle) {
    const bool has_enemy = battle.EnemyCardDeckList().Exists([](const auto& deck) { return deck->CardCount() > 0; });
    Require(has_enemy, "The battle has no enemies");
}

// Callers have to expect null for an unknown card: the raid decks leave such a card out, while a
// stage monster throws.
Shared<CardInfo> RowOf(const CS_CardBaseData& card) {
    return CardInfoManager::Instance().GetInfoByIntKey(card.card_idn);
}

// Turns records of one kind into a deck, keeping their order. The added passives go to every card.
// An empty list throws, so decks that may be empty are built by hand elsewhere in these functions.
template <class Record>
Shared<CardDeck> MakeDeck(int battle_idx, uint8_t deck_idx, const List<Shared<Record>>& cards, CardType type,
                          const std::string& name = {}, const List<std::string>& added_passives = {}) {
    Require(!cards.IsEmpty(), "A deck has no cards");
    const auto deck = MakeShared<CardDeck>(battle_idx, deck_idx);
    deck->VSNickName = name;
    for (const auto& card : cards) deck->AddCard(MakeShared<Card>(card, type, added_passives));
    return deck;
}

// For the players of the arena and of a challenge.
template <class User>
Shared<CardDeck> MakeUserDeck(const User& user, int battle_idx, uint8_t deck_idx, CardType type) {
    const auto deck = MakeDeck(battle_idx, deck_idx, user.card_list, type, user.user_nickname);
    deck->SetDeckBuff(user.key_card_idn, user.deck_buff_functions);
    return deck;
}

// The runtime data is matched by position, which works because MakeDeck adds one card for each
// record in the order of the list.
Shared<CardDeck> MakeDuel2Deck(int battle_idx, const List<Shared<CS_Duel2BattleCardData>>& cards, CardType type,
                               const std::string& name) {
    const auto deck = MakeDeck(battle_idx, 0, cards, type, name);
    for (int i = 0; i < cards.Count(); ++i) deck->GetCard(i)->SetDuel2RuntimeCardData(cards[i]->runtime_card_data);
    return deck;
}

// Splits a player's cards into one deck for each group, in the order of the group list, which is
// also the order in which the decks enter the battle. Groups 1 and 2 with cards marked 1, 1, 2
// give a deck of two and a deck of one. A missing group list counts as empty and throws.
Battle::Decks MakeGroupDecks(const CS_ArenaLabBattleUser& user, CardType type, const List<std::string>& penalties) {
    Battle::Decks decks;
    const auto groups = GameCalculator::GetDeckGroupIDXList(user.card_list);
    for (const uint8_t group : OrEmpty(groups)) {
        const auto cards = user.card_list.FindAll([&](const auto& card) { return card->group_deck_idx == group; });
        decks.Add(MakeDeck(user.battle_index, 1, cards, type, user.user_nickname, penalties));
    }
    Require(!decks.IsEmpty(), "A player has no cards");
    return decks;
}

// Any supporter type without a case of its own is shown as SupportGM.
CardType DungeonSupporterType(eSUPPORTER_TYPE supporter) {
    switch (supporter) {
        case eSUPPORTER_TYPE::Friend: return CardType::SupportFriend;
        case eSUPPORTER_TYPE::Mercenary: return CardType::SupportMercenary;
        case eSUPPORTER_TYPE::GuildFriend: return CardType::SupportGuildFriend;
        default: return CardType::SupportGM;
    }
}

// Guild battles tell just two kinds apart: whatever is not a mercenary counts as a guild friend,
// even a type that a dungeon would show differently.
CardType GuildSupporterType(eSUPPORTER_TYPE supporter) {
    return supporter == eSUPPORTER_TYPE::Mercenary ? CardType::SupportMercenary : CardType::SupportGuildFriend;
}

// The supporters are added behind the own cards, after the deck buff is set. They do not make up
// for missing own cards: a party of supporters alone throws in MakeDeck. The function passed in
// decides how a supporter type maps to a card type.
Shared<CardDeck> MakePartyDeck(const Party& party, CardType (*supporter_type)(eSUPPORTER_TYPE) = DungeonSupporterType) {
    const auto deck = MakeDeck(0, party.deck_idx, party.cards, CardType::Self);
    deck->SetDeckBuff(party.key_card_idn, party.deck_buffs);
    for (const auto& card : party.support_cards)
        deck->AddCard(MakeShared<Card>(card, supporter_type(card->support_type)));
    return deck;
}

// The table row supplies additional passive and active skills. It may be null, as may each of its
// lists, and the monster then has just what its record brings.
Shared<Card> MakeMonster(const Shared<CS_MonsterCardData>& record, CardType type,
                         const SkilledTableMonster* row = nullptr, const List<int>& ignored_skills = {}) {
    const auto card = MakeShared<Card>(record, type, OrEmpty(row ? row->MobAddPassiveSkillList : nullptr),
                                       OrEmpty(row ? row->MobAddActiveSkillList : nullptr), ignored_skills);
    // The minimum is a percentage: 80 becomes 0.8. Zero stands for no minimum and leaves the card
    // untouched.
    if (record->min_stat != 0) card->SetStatMinApplyValue(record->min_stat * 0.01f);
    card->SetSecretValue(record->mob_secret_value);
    return card;
}

bool IsWorldStage(const DungeonBattleSetup& stage) {
    return stage.mode == eBattleMode::WorldDungeon || stage.mode == eBattleMode::ZuriredirDungeon;
}

// `position` counts from 0, and the tables from 1.
Shared<Card> MakeStageMonster(const DungeonBattleSetup& stage, int position, const Shared<CS_MonsterCardData>& record) {
    // Chooses the table by mode, takes the monster's extra skills from its row there and decides
    // whether it is the boss. A missing row is no error and only means no extras, but an unknown
    // card throws.
    const int step = record->stage_step;
    const auto card_row = RowOf(*record);
    Require(card_row != nullptr, "A monster's card is unknown");
    // A boss needs all three: a boss stage, the last step and the middle position. With 3 steps,
    // position 1 of step 3 is the boss, while position 1 of step 2 is an ordinary monster.
    const auto type_on = [&](bool is_boss_stage) {
        const bool is_boss = is_boss_stage && step == stage.step_max && position == kBossPosition;
        return is_boss ? CardType::MonsterBoss : CardType::Monster;
    };

    // The mode is checked as well as the row, because the same number is looked up in the soul
    // tower table below and could be found in both.
    if (const auto dungeon = DungeonInfoManager::Instance().GetInfoByIntKey(stage.dungeon_idn);
        dungeon && IsWorldStage(stage)) {
        const auto row = dungeon->GetMonsterInfo(stage.stage_idx, step, position + 1, card_row->ID);
        return MakeMonster(record, type_on(stage.stage_idx == dungeon->GetLastStage()), row.Get());
    }
    const auto floor = SoulTower2InfoManager::Instance().GetInfoByIntKey(stage.dungeon_idn);
    // Stages of other modes, or without a floor, use no row, so their monsters are never marked as
    // bosses.
    if (!floor || stage.mode != eBattleMode::SoulTower2) return MakeMonster(record, CardType::Monster);
    const auto row = floor->FindMobInfo(step, position + 1, card_row->ID);
    const auto card = MakeMonster(record, type_on(floor->FloorType == eSOULTOWER2_FLOORTYPE::BOSS), row.Get());
    if (row) card->m_CardEffectID = row->MobCardEffect;
    return card;
}

// Joins the cards of several players in one deck. The own cards are told from the others by the
// player index. A card whose player is not in the room keeps that type and gets no name.
Shared<CardDeck> MakeRaidParty(const P_RaidRoomEnterData& room, int64_t own_player_idx,
                               const List<Shared<CS_RaidPlayerCardData>>& player_cards) {
    Require(!player_cards.IsEmpty(), "The raid has no players");
    const auto deck = MakeShared<CardDeck>(0, 0);
    for (const auto& record : player_cards) {
        const auto card =
            MakeShared<Card>(record, record->player_idx == own_player_idx ? CardType::Self : CardType::RaidFriend);
        if (const auto player = room.GetPlayer(record->player_idx)) {
            card->m_PlayerName = player->user_nickname;
            // Players run by the game replace the type chosen above, so their cards count as
            // supporters and not as friends.
            if (player->user_state == eRAID_USER_STATE::AIJoin || player->user_state == eRAID_USER_STATE::GuideAIJoin) {
                card->SetBattleCardType(CardType::RaidSupporter);
            }
        }
        // Set on each card and not on the deck, because every player brings a key card and buffs
        // of their own.
        card->SetCardBuffFunction(record->key_card_idn, record->deck_buff_list);
        // The position comes from the record, so the order of the list does not matter. The total
        // is passed along because cards may arrive out of order.
        deck->AddCardForcedIdx(card, record->card_battle_idx, player_cards.Count());
    }
    return deck;
}

// Picks the monsters of one step out of the list for the whole raid. Unknown cards are skipped, so
// the deck can end up empty. Without a stage row there is no boss.
Shared<CardDeck> MakeRaidStep(const List<Shared<CS_RaidMonsterCardData>>& monsters, int step,
                              const Shared<RaidStageInfo>& stage) {
    const auto deck = MakeShared<CardDeck>(1, 0);
    for (const auto& record : monsters) {
        const auto row = RowOf(*record);
        if (record->stage_step != step || !row) continue;
        const auto card =
            MakeShared<Card>(record, stage && stage->BossCardID == row->ID ? CardType::RaidBoss : CardType::Monster);
        card->SetSecretValue(record->mob_secret_value);
        deck->AddCard(card);
    }
    return deck;
}

void ShowRaidStage(Battle& battle, const RaidStageInfo& stage) {
    battle.CustomBackgroundImage = stage.BackGroundImage;
    battle.CustomBackgroundImageMotion = stage.BGI_Motion;
    battle.CustomBoardImage = stage.BackGroundBoard;
    battle.CustomScreenEffect = stage.ScreenEffect;
    battle.SpecificCardEffect = stage.CardEffect;
}

}  // namespace

// Versus and Dungeon both call this after Init. Another way of building a battle has to do so too,
// or the defence command, the marker stacks, the level factor and the automatic skills would
// ignore the config.
void BattleSetup::ApplyRules(Battle& battle) const {
    battle.SetDefenseCommnad(mConfig->battle_defense_command_value, mConfig->battle_defense_command_cooltime,
                             mConfig->battle_defense_command_cooltime_by_activetime);
    battle.SetMarkerBuffMaxStack(mConfig->battle_markerbuff_max_stack);
    battle.SetLevelMultiplyConstValue(mConfig->battle_levelmultiply_const);
    battle.SetAutoSkillState(HasAnyFlag(mGameFlags, eGameConfigFlag::DisableAutoFirstSkill),
                             HasAnyFlag(mGameFlags, eGameConfigFlag::DisableAutoChainTarget),
                             HasAnyFlag(mGameFlags, eGameConfigFlag::MonsterCanDoAutoChainTarget));
}

// A null or empty list leaves the deck as it is, without the shared cooltime.
void BattleSetup::GiveUseItems(CardDeck& deck, const SharedList<Shared<CS_UseItemData>>& items) const {
    if (!IsNullOrEmpty(items)) deck.SetUseItem(mConfig->battle_useitem_global_cooltime, *items);
}

// The common path of all modes but the dungeon. The enemy list may be empty, as for a raid, when
// the decks are added to the returned battle afterwards.
Shared<Battle> BattleSetup::Versus(eBattleMode mode, eBattleFlags flags, int64_t battle_key, const Decks& own,
                                   const Decks& enemy, const List<int>& theme_skills) const {
    const auto battle = MakeShared<Battle>(mode, mConfig->global_battle_flag, flags, theme_skills);
    battle->Init(own, enemy, mIsServer, battle_key);
    ApplyRules(*battle);
    return battle;
}

Shared<Battle> BattleSetup::Prolog(const List<Shared<CS_CardBaseData>>& own_cards,
                                   const List<Shared<CS_CardBaseData>>& enemy_cards) const {
    return Versus(eBattleMode::Prolog, eBattleFlags::CannotAuto, 0, {MakeDeck(0, 0, own_cards, CardType::Self)},
                  {MakeDeck(1, 0, enemy_cards, CardType::Monster)});
}

// The party deck is built without a name, so the nickname is set here. The enemy's key card is
// known but no buff functions come with it, hence the null.
Shared<Battle> BattleSetup::Duel(const std::string& nickname, const Party& party, const CS_DuelUser& enemy,
                                 eBattleFlags flags) const {
    const auto own_deck = MakePartyDeck(party);
    own_deck->VSNickName = nickname;
    const auto enemy_deck = MakeDeck(1, 0, enemy.card_list, CardType::DuelEnemy, enemy.user_nickname);
    enemy_deck->SetDeckBuff(enemy.key_card_idn, nullptr);
    return Versus(eBattleMode::Duel, flags, 0, {own_deck}, {enemy_deck});
}

Shared<Battle> BattleSetup::Duel2(const std::string& nickname, const std::string& enemy_name,
                                  const _P_Duel2BattleStartData& start) const {
    return Versus(eBattleMode::Duel2, start.battle_flags, 0,
                  {MakeDuel2Deck(0, start.mine_card_list, CardType::Self, nickname)},
                  {MakeDuel2Deck(1, start.enemy_card_list, CardType::DuelEnemy, enemy_name)});
}

// In a clone battle the player meets a copy of their own deck, and enemy may be null. Otherwise
// enemy is required, as it is dereferenced.
Shared<Battle> BattleSetup::Arena(int64_t battle_key, const CS_ArenaBattleUser& self,
                                  const Shared<CS_ArenaBattleUser>& enemy, bool is_clone, eBattleFlags flags) const {
    const auto own_deck = MakeUserDeck(self, self.battle_index, 0, CardType::Self);
    // The copy takes the opposite side: index 0 gives 1, and 1 gives 0. It is built anew from the
    // same records, so the two decks do not share their Card objects.
    const auto enemy_deck = is_clone ? MakeUserDeck(self, self.battle_index == 0 ? 1 : 0, 1, CardType::ArenaEnemy)
                                     : MakeUserDeck(*enemy, enemy->battle_index, 1, CardType::ArenaEnemy);
    if (is_clone) enemy_deck->VSNickName += "(C)";
    const auto battle = Versus(eBattleMode::Arena, flags, battle_key, {own_deck}, {enemy_deck});
    GiveUseItems(*own_deck, self.item_list);
    // The check covers a clone battle that came without an enemy record.
    if (enemy) GiveUseItems(*enemy_deck, enemy->item_list);
    return battle;
}

Shared<Battle> BattleSetup::PvP(int64_t battle_key, const CS_PvPBattleUser& self, const CS_PvPBattleUser& enemy,
                                eBattleFlags flags) const {
    const auto own_deck = MakeUserDeck(self, self.battle_index, 0, CardType::Self);
    const auto enemy_deck = MakeUserDeck(enemy, enemy.battle_index, 1, CardType::PvPEnemy);
    const auto battle = Versus(eBattleMode::PvPBattle, flags, battle_key, {own_deck}, {enemy_deck});
    GiveUseItems(*own_deck, self.useitem_list);
    GiveUseItems(*enemy_deck, enemy.useitem_list);
    return battle;
}

// Each side may field several decks, one for each card group, and the next one enters when a deck
// falls. The penalty skills are added as passives to all cards of the side they belong to.
Shared<Battle> BattleSetup::ArenaLab(int64_t battle_key, const CS_ArenaLabBattleUser& self,
                                     const CS_ArenaLabBattleUser& enemy, const List<int>& theme_skills,
                                     const List<std::string>& self_penalty_skills,
                                     const List<std::string>& enemy_penalty_skills, eBattleFlags flags) const {
    const Decks own_decks = MakeGroupDecks(self, CardType::Self, self_penalty_skills);
    const Decks enemy_decks = MakeGroupDecks(enemy, CardType::ArenaEnemy, enemy_penalty_skills);
    const auto battle = Versus(eBattleMode::ArenaLab, flags, battle_key, own_decks, enemy_decks, theme_skills);
    // Every deck gets the player's items, so that those coming in later have them as well. The
    // lists hold shared handles, and the decks handed to Versus are the ones meant here.
    for (const auto& deck : own_decks) GiveUseItems(*deck, self.useitem_list);
    for (const auto& deck : enemy_decks) GiveUseItems(*deck, enemy.useitem_list);
    return battle;
}

// Holds the enemies of a single floor; later decks are added while the battle runs. An unknown
// floor throws before any deck is built, since the row is needed for the look of the battle.
Shared<Battle> BattleSetup::SoulTower(int64_t tower_key, int floor, const Party& party,
                                      const List<Shared<CS_MonsterCardData>>& monsters, eBattleFlags flags) const {
    const auto row = SoulTowerInfoManager::Instance().GetInfoByIntKey(floor);
    Require(row != nullptr, "The tower has no such floor");
    const auto own_deck = MakePartyDeck(party);
    const auto enemy_deck = MakeShared<CardDeck>(1, 0);
    for (const auto& monster : monsters) enemy_deck->AddCard(MakeMonster(monster, CardType::Monster));

    const auto battle = Versus(eBattleMode::SoulTower, flags, tower_key, {own_deck}, {enemy_deck});
    // The enemy deck is filled by hand and not by MakeDeck, so an empty monster list is caught
    // only here.
    RequireEnemies(*battle);
    battle->CustomBoardImage = row->BackGroundBoard;
    battle->CustomScreenEffect = row->ScreenEffect;
    battle->DungeonNameKey = "PAGE_SoulTower_BattleTitle";
    return battle;
}

// Creates the battle with the party alone and then adds one enemy deck for each step up to the
// highest found among the monsters.
Shared<Battle> BattleSetup::Raid(const P_RaidRoomEnterData& room, int64_t own_player_idx,
                                 const List<Shared<CS_RaidPlayerCardData>>& player_cards,
                                 const List<Shared<CS_RaidMonsterCardData>>& monsters, int play_timeout,
                                 eBattleFlags flags) const {
    const int step_max = HighestStep(monsters);
    RequireSteps(step_max);
    const auto battle =
        Versus(eBattleMode::Raid, flags, room.raid_key, {MakeRaidParty(room, own_player_idx, player_cards)}, {});
    // May be null: the raid then goes on without a boss type and without its own backdrop.
    const auto stage = RaidInfoManager::Instance().FindRaidStage(room.raid_idn, room.raid_stage);
    // A step without monsters still adds its empty deck, so that the list stays in line with the
    // steps: step 3 is at index 2.
    for (int step = 1; step <= step_max; ++step) battle->AddEnemyDeck(step, MakeRaidStep(monsters, step, stage));
    RequireEnemies(*battle);
    if (stage) ShowRaidStage(*battle, *stage);
    battle->DungeonStageStepMax = step_max;
    battle->SetTimeout(static_cast<float>(play_timeout), 0, 0);
    return battle;
}

// Builds the deck for the phase that the state itself names; the other overload lets the caller
// ask for a different one.
Shared<CardDeck> BattleSetup::CrackBossDeck(int raid_idn, const SC_RGCB_SYNC_BATTLE_DATA& state,
                                            const List<int>& ignored_skills) {
    return CrackBossDeck(raid_idn, state.phase, state, ignored_skills);
}

// Joins two sources: the table says which monsters belong to the phase, and the state says which
// are present and in what condition. An unknown phase throws, but a phase without matches gives an
// empty deck.
Shared<CardDeck> BattleSetup::CrackBossDeck(int raid_idn, int phase, const SC_RGCB_SYNC_BATTLE_DATA& state,
                                            const List<int>& ignored_skills) {
    const auto stage = RaidInfoManager::Instance().FindRaidStage(raid_idn, phase);
    Require(stage != nullptr, "The raid has no such phase");
    const auto deck = MakeShared<CardDeck>(1, 0);
    const auto monsters = stage->GetMonsterList();
    for (int position = 0; position < monsters.Count(); ++position) {
        const auto& monster = monsters[position];
        if (!RowOf(*monster)) continue;
        // Both the position and the card must match. With A, B, C in the table and a state for A
        // at 0 and C at 2, the deck gets A and C. The position counts on over skipped monsters, so
        // C is still looked up as 2.
        const auto synced = FirstWhere(state.card_list, [&](const SC_RGCB_SYNC_CARD_DATA& card) {
            return card.idx == position && card.card_idn == monster->card_idn;
        });
        if (!synced) continue;
        // Comes before the card is made, because the card is built from this record and needs its
        // abilities worked out.
        GameCalculator::Instance().CalcCardAbility(*monster);
        // The boss is marked by the state here, and not by the stage's BossCardID as in a raid.
        const CardType type = synced->HasFlag(eRGCB_SYNC_FLAG::IsBoss) ? CardType::RaidBoss : CardType::Monster;
        const auto card = MakeMonster(monster, type, nullptr, ignored_skills);
        card->SetRGCBCardData(synced);
        deck->AddCard(card);
    }
    return deck;
}

Shared<Battle> BattleSetup::CrackBoss(int64_t raid_key, int raid_idn, const Party& party,
                                      const _P_RaidGuildCrackBossBattleInfoData& info,
                                      const SC_RGCB_SYNC_BATTLE_DATA& state,
                                      const List<int>& ignored_enemy_skills) const {
    const auto battle =
        Versus(eBattleMode::RaidGuildCrackBoss, info.battle_flags, raid_key, {MakePartyDeck(party, GuildSupporterType)},
               {CrackBossDeck(raid_idn, state, ignored_enemy_skills)});
    RequireEnemies(*battle);
    // The seed comes with the battle data, so the draws of this battle follow from it. It has to
    // be set before the battle begins, or the first draws would come from another sequence.
    battle->InitRandomModule(info.random_seed);
    // The row can be dereferenced without a check, as CrackBossDeck has already thrown for a phase
    // that does not exist.
    ShowRaidStage(*battle, *RaidInfoManager::Instance().FindRaidStage(raid_idn, state.phase));
    battle->DungeonIDN = raid_idn;
    battle->DungeonStageIdx = state.phase;
    battle->SetTimeout(static_cast<float>(info.play_timeout_seconds), 0, 0);
    return battle;
}

// Starts from the party alone and adds the enemy decks step by step, so the number of steps is
// checked before anything is built.
Shared<Battle> BattleSetup::Dungeon(const DungeonBattleSetup& stage) const {
    RequireSteps(stage.step_max);
    const auto battle =
        MakeShared<Battle>(stage.mode, mConfig->global_battle_flag, stage.battle_flags, stage.theme_skills);
    battle->Init(MakePartyDeck(stage.party), stage.dungeon_idn, stage.stage_idx, stage.difficulty, stage.step_max);
    ApplyRules(*battle);
    for (int step = 1; step <= stage.step_max; ++step) {
        const auto deck = MakeShared<CardDeck>(1, 0);
        for (const auto& monster : stage.monsters) {
            // The number of cards already in the deck serves as the position: the first match of a
            // step gets 0, the next 1, which is the boss position, then 2. The order of the
            // monsters within a step therefore decides which one can be the boss.
            if (monster->stage_step == step) deck->AddCard(MakeStageMonster(stage, deck->CardCount(), monster));
        }
        battle->AddEnemyDeck(step, deck);
    }
    // Checked last, as empty steps are allowed and only a dungeon without a single monster is
    // refused.
    RequireEnemies(*battle);
    return battle;
}

}  // namespace zqd
