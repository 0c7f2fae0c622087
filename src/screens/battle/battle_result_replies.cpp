/*
 * Turns a server's word that a battle is over into the popup that shows its result. A handler
 * copies the packet's fields into a popup request, choosing a victory or defeat form where the
 * mode has both, and gives it to OpenBattleEndPopup, which ties the popup's callback to the finish
 * playback. The damage meters are built from the decks of the battle in play. For the game
 * server's replies the model works out the totals, while the battle servers' notices bring them
 * along.
 */
#include "screens/battle/battle_result_replies.h"

#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "battle/card_meter.h"
#include "net/packets/config.h"
#include "net/packets/content_server.h"
#include "net/packets/duel.h"
#include "net/packets/dungeon.h"
#include "net/packets/event_dungeon.h"
#include "net/packets/raid_room.h"
#include "net/packets/reward.h"
#include "net/packets/soul_tower.h"
#include "player/battle_data.h"
#include "player/player_data.h"
#include "player/player_duel2_data.h"
#include "screens/battle/battle_cards_controller.h"
#include "screens/battle/battle_finish_playback.h"
#include "screens/battle/battle_flow_controller.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_deck.h"
#include "shell/game_main.h"
#include "ui/framework/popup_manager.h"
#include "ui/requests/battle.h"

namespace zqd {

namespace {

// Keeps the order of the views. Each view is dereferenced, so the deck must hold no empty one.
List<Shared<Card>> CardsOf(const UIBattle_Deck& deck_view) {
    List<Shared<Card>> cards;
    for (const Ref<UIBattle_Card>& battle_card : deck_view.GetBattleCards()) cards.Add(battle_card->GetCard());
    return cards;
}

// A missing deck gives an empty list, so the PvP popups can be filled even when one side has no
// deck.
List<Shared<Card>> CardsOf(const Shared<CardDeck>& deck) {
    return deck ? deck->CardList() : List<Shared<Card>>{};
}

// Both sides' damage meters, as the versus modes' end popups show them.
struct SideMeters {
    Shared<C_BattleDamageMeterDeckData> user;
    Shared<C_BattleDamageMeterDeckData> enemy;

    // A template, because it needs nothing of a request but the two field names and so fits each
    // versus popup's own type. Either side may be null and is passed on as such.
    template <typename Request>
    void Fill(Request& request) const {
        request.m_UserDamageMeterDeck = user;
        request.m_EnemyDamageMeterDeck = enemy;
    }
};

}  // namespace

// The handlers dereference the result without a check, so the flow controller must still hold the
// battle when a reply arrives.
const Shared<Battle>& BattleResultReplies::Model() const {
    return mParts.flow.GetBattle();
}

// --- Damage meters ---

Shared<C_BattleDamageMeterDeckData> BattleResultReplies::CreateBattleMaxDamageMeterDeck(
    const List<Shared<CardDeck>>& decks, const List<Shared<CardDeck>>& other_decks) {
    // The record is named after the first deck, so an empty list can give none.
    if (decks.IsEmpty()) return nullptr;
    const Shared<CS_BattleConfig>& config = BattleData::Instance().BattleConfig();
    // Without a battle config the model is asked with no meter type set.
    const eCardMeterTypeFlag types = config ? config->battle_damage_meter_type : eCardMeterTypeFlag::None;
    // The opposing decks serve only the model's calculation. The record made from the totals lists
    // the cards of decks alone.
    return CreateBattleMaxDamageMeterDeck(decks, Model()->GetOnlyMaxDamageMeterList(decks, other_decks, types));
}

Shared<C_BattleDamageMeterDeckData> BattleResultReplies::CreateBattleMaxDamageMeterDeck(
    const List<Shared<CardDeck>>& decks, const SharedList<Shared<CS_BattleDamageMeterCardData>>& totals) {
    // Null totals give no record at all, while an empty list of totals still gives one, with every
    // card present and no meters filled in.
    if (decks.IsEmpty() || !totals) return nullptr;
    const auto record = MakeShared<C_BattleDamageMeterDeckData>();
    // All the decks go under the first one's nickname, so they should belong to one side.
    record->user_name = decks[0]->VSNickName;
    record->card_list = _CreateBattleMaxDamageMeterCardList(decks, *totals);
    return record;
}

SharedList<Shared<C_BattleDamageMeterCardData>> BattleResultReplies::_CreateBattleMaxDamageMeterCardList(
    const List<Shared<CardDeck>>& decks, const List<Shared<CS_BattleDamageMeterCardData>>& totals) {
    const auto cards = MakeShared<List<Shared<C_BattleDamageMeterCardData>>>();
    const bool is_raid = Model()->BattleMode() == eBattleMode::Raid;
    const SharedRecords<CS_RaidPlayerCardData>& raid_players = BattleData::Instance().RaidPlayerCardList;
    // Makes one entry per card, deck by deck and in card order: two decks of four cards give eight
    // entries. A total that matches no card is dropped.
    for (const Shared<CardDeck>& deck : decks) {
        for (int i = 0; i < deck->CardCount(); ++i) {
            const Card& card = *deck->GetCard(i);
            const auto entry = MakeShared<C_BattleDamageMeterCardData>();
            // The deck's step has to fit into a byte here, whereas the comparison with the totals
            // below uses it unnarrowed.
            entry->deck_group_idx = Narrow<uint8_t>(deck->Step);
            entry->card_idx = i;
            // In a raid each card stands for a player, who is looked up by the card's position in
            // its deck. If no record has that position, player_idx keeps its default, and the name
            // still comes from the card.
            if (is_raid) {
                if (raid_players) {
                    for (const Shared<CS_RaidPlayerCardData>& player : *raid_players) {
                        if (player->card_battle_idx != i) continue;
                        entry->player_idx = player->player_idx;
                        break;
                    }
                }
                entry->card_name = card.m_PlayerName;
            }
            entry->card_base_data = MakeShared<CS_CardBaseData>();
            entry->card_base_data->Set(*card.m_CardData);
            for (const Shared<CS_BattleDamageMeterCardData>& total : totals) {
                // All three values have to agree, because the same card may appear more than once.
                // Card 17 at position 0 of step 0 and card 17 at position 2 of step 1 share the
                // idn, yet each finds its own total.
                if (total->card_idn != card.m_CardData->card_idn || total->card_idx != i ||
                    total->deck_group_idx != deck->Step)
                    continue;
                // The first match ends the search. A card without one keeps its default meter list
                // and still gets an entry.
                entry->meter_list = total->max_meter_list;
                break;
            }
            cards->Add(entry);
        }
    }
    return cards;
}

// The callback is set before the manager receives the request, so that the popup's answer reaches
// the finish playback. Any callback set earlier on the request is replaced.
void BattleResultReplies::OpenBattleEndPopup(const Shared<PopupProperty>& request) {
    request->m_Callback = Bind(&mParts.finish, &BattleFinishPlayback::OnBattleFinished);
    PopupManager::Instance().OpenPopup(request);
}

// --- Replies of the game server ---

void BattleResultReplies::G2C_WorldDungeonStageFinishAckHandler(const G2C_WorldDungeonStageFinishAck& packet) {
    // Both decks are released before the popup is built. The meters below do not depend on them,
    // as they are worked out from the model's own deck lists.
    mParts.cards.Decks()[0]->ReleaseAll();
    mParts.cards.Decks()[1]->ReleaseAll();
    const auto request = MakeShared<Popup_WorldDungeonResultProperty>(packet.battle_mode);
    request->m_StartCount = packet.result_star;
    request->m_DungeonRuneCount = 0;
    request->m_ExpData = packet.exp_data;
    request->m_RewardList = packet.real_reward_list;
    request->m_DungeonIDN = packet.dungeon_idn;
    request->m_DungeonDifficulty = packet.difficulty;
    request->m_StageIDX = packet.stage_idx;
    // An empty list is treated like a missing one: the request's field stays at its default.
    if (packet.complete_achievement_list && !packet.complete_achievement_list->IsEmpty())
        request->m_CompleteAchievement = packet.complete_achievement_list;
    request->m_RewardApplyData = packet.reward_apply_data;
    // Only the player's side gets a meter here. The enemy decks go in merely as the other side of
    // the calculation.
    request->m_UserDamageMeterDeck =
        CreateBattleMaxDamageMeterDeck(Model()->MyCardDeckList(), Model()->EnemyCardDeckList());
    OpenBattleEndPopup(request);
}

void BattleResultReplies::G2C_DuelBattleResultAckHandler(const G2C_DuelBattleResultAck& packet) {
    BattleData& data = BattleData::Instance();
    // The opponent comes from the stored battle data, not from the reply. Without a stored user
    // the popup gets an empty name.
    const std::string nickname = data.DuelUser ? data.DuelUser->user_nickname : std::string();
    // The same calculation runs twice with the sides swapped, once for each side's record. Both
    // are made before the branch, since victory and defeat each show them.
    const SideMeters meters{CreateBattleMaxDamageMeterDeck(Model()->MyCardDeckList(), Model()->EnemyCardDeckList()),
                            CreateBattleMaxDamageMeterDeck(Model()->EnemyCardDeckList(), Model()->MyCardDeckList())};
    if (packet.is_victory) {
        const auto request = MakeShared<Popup_DuelResultProperty>();
        request->m_RewardList = packet.real_reward_list;
        request->m_RewardApplyData = packet.reward_apply_data;
        request->m_DuelUserNickname = nickname;
        // Without ranking information in the reply both ranks are 0.
        request->m_OldRank = packet.ranking_info ? packet.ranking_info->old_ranking : 0;
        request->m_NewRank = packet.ranking_info ? packet.ranking_info->new_ranking : 0;
        request->m_BattleTime = Model()->Time_PlayTotal;
        meters.Fill(*request);
        OpenBattleEndPopup(request);
        return;
    }
    const auto request = MakeShared<Popup_DuelDefeatProperty>();
    request->m_RewardList = packet.real_reward_list;
    // On defeat the rank is the one kept in the battle data. The reply's ranking information is
    // not read.
    request->m_OldRank = data.DuelRanking;
    request->m_BattleTime = Model()->Time_PlayTotal;
    request->m_DuelUserName = nickname;
    meters.Fill(*request);
    OpenBattleEndPopup(request);
}

void BattleResultReplies::G2C_Duel2BattleResultAckHandler(const G2C_Duel2BattleResultAck& packet) {
    const std::string enemy_name = mParts.cards.GetEnemyDeck()->GetCardDeck()->VSNickName;
    // Gathers the cards themselves, not copies of their state, so a later change of their HP is
    // what the popup's list shows.
    const List<Shared<Card>> cards = CardsOf(*mParts.cards.GetSelfDeck());
    const SideMeters meters{CreateBattleMaxDamageMeterDeck(Model()->MyCardDeckList(), Model()->EnemyCardDeckList()),
                            CreateBattleMaxDamageMeterDeck(Model()->EnemyCardDeckList(), Model()->MyCardDeckList())};
    if (packet.is_victory) {
        const auto request = MakeShared<Popup_Duel2ResultProperty>();
        request->m_Round = packet.round_idx;
        request->m_RewardList = packet.real_reward_list;
        request->m_RewardApplyData = packet.reward_apply_data;
        request->m_EnemyNickName = enemy_name;
        request->m_BattleCardList = cards;
        meters.Fill(*request);
        OpenBattleEndPopup(request);
        return;
    }
    const Shared<CS_Duel2ConfigData>& config = PlayerDuel2Data::Instance().Config();
    // A lost round puts the player's cards at 0 HP unless the config has NoDeadWhenDefeat. A
    // missing config counts as not having it. This has to come before the popup opens, since the
    // popup receives these same cards.
    if (!config || !config->HasFlag(eDuel2ConfigFlag::NoDeadWhenDefeat)) {
        for (const Shared<Card>& card : cards) card->SetHP(0, false);
    }
    const auto request = MakeShared<Popup_Duel2DefeatProperty>();
    request->m_Round = packet.round_idx;
    request->m_EnemyNickName = enemy_name;
    request->m_BattleCardList = cards;
    meters.Fill(*request);
    OpenBattleEndPopup(request);
}

void BattleResultReplies::G2C_EventDungeonBattleFinishedAckHandler(const G2C_EventDungeonBattleFinishedAck& packet) {
    // A failed win condition returns before the decks are released, and its popup needs only the
    // dungeon and stage, which come from the model.
    if (packet.is_win_condition_failed) {
        const auto request = MakeShared<Popup_EventDungeonDefeatProperty>();
        request->m_DungeonIDN = Model()->DungeonIDN;
        request->m_StageIDX = Model()->DungeonStageIdx;
        OpenBattleEndPopup(request);
        return;
    }
    mParts.cards.Decks()[0]->ReleaseAll();
    mParts.cards.Decks()[1]->ReleaseAll();
    const auto request = MakeShared<Popup_EventDungeonResultProperty>();
    request->m_DungeonIDN = Model()->DungeonIDN;
    request->m_StageIDX = Model()->DungeonStageIdx;
    // A reply without its finish data still opens the result, with no rewards and no experience.
    if (const Shared<P_EventDungeonFinishData>& finish = packet.finish_data) {
        request->m_ExpData = finish->exp_data;
        request->m_RewardList = finish->real_reward_list;
        request->m_BattleEventRewardList = finish->battle_event_reward_list;
        request->m_RewardApplyData = finish->reward_apply_data;
    }
    OpenBattleEndPopup(request);
}

void BattleResultReplies::G2C_SoulTowerFinishAckHandler(const G2C_SoulTowerFinishAck& packet) {
    const auto request = MakeShared<Popup_SoulTowerProperty>();
    // Without finish data the popup still opens, with the floor, time and rewards at their
    // defaults, so the battle can still reach its end.
    if (const Shared<P_SoulTowerFinishedData>& finished = packet.finished_data) {
        request->m_ClearFloor = finished->last_clear_floor;
        request->m_TimeSeconds = finished->last_clear_time_seconds;
        request->m_RewardList = finished->real_reward_list;
        request->m_RewardApplyData = finished->reward_apply_data;
    }
    OpenBattleEndPopup(request);
}

void BattleResultReplies::G2C_SoulTower_2_BattleFinishedAckHandler(const G2C_SoulTower_2_BattleFinishedAck& packet) {
    // Input stays locked until the popup manager has the popup.
    GameMain::LockInput();
    const auto request = MakeShared<Popup_SoulTower2Property>(packet.is_first_clear, packet.update_floor_data);
    request->m_RewardList = packet.real_reward_list;
    request->m_RewardApplyData = packet.reward_apply_data;
    OpenBattleEndPopup(request);
}

void BattleResultReplies::G2C_SoulTower_2_BattleFailedAckHandler(const G2C_SoulTower_2_BattleFailedAck& /*packet*/) {
    // A player who left through the pause menu gets no defeat popup, and the finish playback is
    // called directly. This relies on ResetForSetUp having put the type back to Continue, as an
    // exit left over from an earlier battle would suppress the popup.
    if (mParts.flow.PauseExitType() != eBattlePauseMenuType::Continue) return mParts.finish.OnBattleFinished(0, {});
    const auto request = MakeShared<Popup_SoulTower2DefeatProperty>(Model()->DungeonIDN);
    OpenBattleEndPopup(request);
}

// --- Notices of the battle servers ---

void BattleResultReplies::CS2C_ArenaBattleFinishedNotifyHandler(const CS2C_ArenaBattleFinishedNotify& packet) {
    BattleData& data = BattleData::Instance();
    // Either user may be missing, so each later use checks for null. The stored own user also
    // serves as the state before the battle, so it must not take over the notice's values until
    // this handler has read it.
    const CS_ArenaBattleUser* self = data.ArenaUserSelf.Get();
    const CS_ArenaBattleUser* enemy = data.ArenaUserEnemy.Get();
    Shared<CS_RewardApplyData> applied;
    // With no flags set the pointer stays null, so the popup receives no apply data instead of a
    // record without flags.
    if (packet.reward_apply_flags != eRewardApplyFlags{}) {
        applied = MakeShared<CS_RewardApplyData>();
        applied->flags = packet.reward_apply_flags;
    }
    // The notice's totals go straight to the second overload, so neither the battle config nor the
    // model's calculation is used. A side whose totals are missing gets a null record.
    const SideMeters meters{
        CreateBattleMaxDamageMeterDeck(Model()->MyCardDeckList(), packet.user_damage_meter_card_list),
        CreateBattleMaxDamageMeterDeck(Model()->EnemyCardDeckList(), packet.enemy_damage_meter_card_list)};
    const int old_rating = self ? self->rating_point : 0;
    if (packet.is_victory) {
        const auto request = MakeShared<Popup_ArenaResultProperty>();
        request->m_RewardList = packet.battle_reward;
        request->m_RewardApplyData = applied;
        request->m_ArenaEnemyNickname = enemy ? enemy->user_nickname : std::string();
        request->m_Tier = packet.tier;
        request->m_Division = packet.division;
        request->m_OldRanking = self ? self->ranking : 0;
        request->m_NewRanking = packet.ranking;
        request->m_BattleTime = Model()->Time_PlayTotal;
        request->m_OldRatingPoint = old_rating;
        request->m_NewRatingPoint = packet.update_rating_point;
        // A higher tier or a lower division counts as a rise. From tier 3, division 2, a notice of
        // tier 3, division 1 gives true, since 1 < 2. Without stored own data it is false.
        request->m_IsLeagueUp = self && (self->tier < packet.tier || packet.division < self->division);
        meters.Fill(*request);
        OpenBattleEndPopup(request);
        return;
    }
    const auto request = MakeShared<Popup_ArenaDefeatProperty>();
    request->m_RewardList = packet.battle_reward;
    request->m_RewardApplyData = applied;
    request->m_EnemyNickname = enemy ? enemy->user_nickname : std::string();
    request->m_Ranking = packet.ranking;
    request->m_BattleTime = Model()->Time_PlayTotal;
    request->m_Tier = packet.tier;
    request->m_Division = packet.division;
    request->m_OldRatingPoint = old_rating;
    request->m_NewRatingPoint = packet.update_rating_point;
    // The mirror of the rise: from tier 3, division 1, a notice of tier 3, division 2 gives true,
    // since 1 < 2. Equal values give false here and on victory.
    request->m_IsLeagueDown = self && (packet.tier < self->tier || self->division < packet.division);
    meters.Fill(*request);
    OpenBattleEndPopup(request);
}

void BattleResultReplies::CS2C_PvPBattleFinishedNotifyHandler(const CS2C_PvPBattleFinishedNotify& packet) {
    const std::string own_name = PlayerData::Instance().AccountNickName();
    const SideMeters meters{
        CreateBattleMaxDamageMeterDeck(Model()->MyCardDeckList(), packet.user_damage_meter_card_list),
        CreateBattleMaxDamageMeterDeck(Model()->EnemyCardDeckList(), packet.enemy_damage_meter_card_list)};
    // The first deck is the player's and the second the opponent's. Which of them fills the
    // winner's fields is decided in the branches below.
    const List<Shared<Card>> first = CardsOf(Model()->GetPlayerDeck_1());
    const List<Shared<Card>> second = CardsOf(Model()->GetPlayerDeck_2());
    // A draw shares the victory popup, so the player's name and cards stand in the winner's fields
    // and m_IsDraw tells the two apart.
    if (packet.is_victory || packet.is_draw) {
        const auto request = MakeShared<Popup_PvPResultProperty>();
        request->m_WinNickName = own_name;
        request->m_DefeatNickname = packet.enemy_nickname;
        request->m_BattleTime = Model()->Time_PlayTotal;
        request->m_WinCount = packet.win_count;
        request->m_DefeatCount = packet.defeat_count;
        request->m_IsDraw = packet.is_draw;
        request->m_WinCards = first;
        request->m_DefeatCards = second;
        meters.Fill(*request);
        OpenBattleEndPopup(request);
        return;
    }
    const auto request = MakeShared<Popup_PvPDefeatProperty>();
    // Names and cards change places against the branch above, so that the winner's fields hold the
    // opponent. The meters do not: their user side stays the player's in both popups, and the two
    // counts are passed on as the notice gives them.
    request->m_WinNickName = packet.enemy_nickname;
    request->m_DefeatNickname = own_name;
    request->m_BattleTime = Model()->Time_PlayTotal;
    request->m_WinCount = packet.win_count;
    request->m_DefeatCount = packet.defeat_count;
    request->m_WinCards = second;
    request->m_DefeatCards = first;
    meters.Fill(*request);
    OpenBattleEndPopup(request);
}

// Each outcome passes only its own count, wins on victory and defeats on defeat. The opponent's
// name comes from the notice in both, so no stored user is needed.
void BattleResultReplies::CS2C_ArenaLabBattleFinishedNotifyHandler(const CS2C_ArenaLabBattleFinishedNotify& packet) {
    const SideMeters meters{
        CreateBattleMaxDamageMeterDeck(Model()->MyCardDeckList(), packet.user_damage_meter_card_list),
        CreateBattleMaxDamageMeterDeck(Model()->EnemyCardDeckList(), packet.enemy_damage_meter_card_list)};
    if (packet.is_win) {
        const auto request = MakeShared<Popup_ArenaLabResultProperty>();
        request->m_EnemyNickname = packet.enemy_nickname;
        request->m_WinCount = packet.win_count;
        meters.Fill(*request);
        OpenBattleEndPopup(request);
        return;
    }
    const auto request = MakeShared<Popup_ArenaLabDefeatProperty>();
    request->m_EnemyNickname = packet.enemy_nickname;
    request->m_DefeatCount = packet.defeat_count;
    meters.Fill(*request);
    OpenBattleEndPopup(request);
}

}  // namespace zqd
