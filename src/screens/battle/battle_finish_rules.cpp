/*
 * Turns a battle that has played out into a request to the game server, an end popup or a direct
 * exit, depending on its mode. Of() finds the mode's row in kRules, and the row's function
 * pointers lead to the win tests and hand-over functions here and to the class's leave functions.
 * A hand-over reads the battle and both deck views from the page, and some store the stage and the
 * player's points in BattleData before their request goes out. Requests run through StartFinish as
 * a routine of the page, and the reply ends in a PAGE_Battle handler, which takes over from there.
 */
#include "screens/battle/battle_finish_rules.h"

#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "battle/card_meter.h"
#include "client/network.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/battle_card.h"
#include "net/packets/duel.h"
#include "net/packets/dungeon.h"
#include "net/packets/event_dungeon.h"
#include "net/packets/soul_tower.h"
#include "player/battle_data.h"
#include "player/player_data.h"
#include "player/player_duel2_data.h"
#include "player/player_dungeon_data.h"
#include "player/player_event_dungeon_data.h"
#include "player/player_soul_tower_data.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_deck.h"
#include "screens/battle/ui_battle_ui.h"
#include "tables/card_record_conversions.h"
#include "tables/equipment_set_info.h"
#include "ui/requests/battle.h"

namespace zqd {

using R = BattleFinishRules;
using M = eBattleMode;

namespace {

// A finish that goes to the game server, sent again after each fast re-login until its reply has come, as a stage's
// steps are. A fast re-login tells that the server lost no reply, so a finish that went out on the dropped connection
// was not handled; that login ends its wait, and without a second finish the battle would stand on the screen for good.
template <class Request, class Reply>
Routine SendFinish(PAGE_Battle& page, Request request, void (PAGE_Battle::*handle)(const Reply&)) {
    // The flag is shared between this routine and the reply callbacks, because a callback may
    // still be held by the network after the routine's own frame is gone. For the same reason the
    // callback takes the flag and the handler by value, while the sending lambda, used only inside
    // this routine, can capture by reference.
    const auto answered = MakeShared<bool>(false);
    const auto send = [&] {
        // Each call asks with the same stored request, so a repeated finish carries the values of
        // the first one even if the battle or the decks have changed since.
        Network::Instance().Ask(request, Bind(&page, [&page, answered, handle](const Reply& reply) {
                                    *answered = true;
                                    (page.*handle)(reply);
                                }));
    };
    // The count is read before the first send, so a re-login that happens from here on shows up as
    // a difference in the loop.
    int relogins = page.FastRelogins();
    send();
    // The flag is tested once a frame and nothing but a reply ends the loop; there is no time
    // limit or limit on resends. A reply that comes at once ends it before a single frame is
    // waited.
    while (!*answered) {
        // Only a change of the count matters, not its size: if it goes from 3 to 5 between two
        // frames, the finish is sent again once, and 5 becomes the new mark.
        if (page.FastRelogins() != relogins) {
            relogins = page.FastRelogins();
            send();
        }
        co_await NextFrame();
    }
}

// Starts the sending and returns at once, so a hand-over must not expect the reply when this call
// comes back. SendFinish takes the request by value, which copies the caller's local into the
// routine; a reference there would dangle as soon as the hand-over returned.
template <class Request, class Reply>
void StartFinish(PAGE_Battle& page, const Request& request, void (PAGE_Battle::*handle)(const Reply&)) {
    page.StartRoutine(SendFinish(page, request, handle));
}

}  // namespace

// clang-format off
const BattleFinishRules::Rule BattleFinishRules::kRules[] = {
    {.mode = M::Prolog, .hand_over = &R::FadeOutProlog, .leave = &R::LeaveProlog},
    {.mode = M::Simulation, .hand_over = &R::LeaveAtOnce},
    {.mode = M::WorldDungeon, .hand_over = &R::FinishWorldDungeon, .leave = &R::LeaveWorldDungeon},
    {.mode = M::ZuriredirDungeon, .hand_over = &R::FinishWorldDungeon, .leave = &R::LeaveWorldDungeon},
    {.mode = M::Duel, .hand_over = &R::FinishDuel, .leave = &R::LeaveDuel},
    {.mode = M::Arena, .draw_loses = true, .tells_versus_reason = true, .server_answers = true,
     .leave = &R::LeaveVersus, .not_found_message = "Battle_NotFoundArenaBattle", .not_found_page = "PAGE_Arena",
     .lost_message = "Battle_ArenaServerDisconnected", .lost_page = "PAGE_Arena"},
    {.mode = M::PvPBattle, .tells_versus_reason = true, .server_answers = true, .leave = &R::LeaveVersus,
     .not_found_message = "Battle_NotFoundArenaBattle", .not_found_page = "PAGE_Main",
     .lost_message = "Battle_PvPServerDisconnected"},
    {.mode = M::ArenaLab, .draw_loses = true, .tells_versus_reason = true, .server_answers = true,
     .leave = &R::LeaveVersus, .not_found_message = "Battle_NotFoundArenaBattle", .not_found_page = "PAGE_ArenaLab",
     .lost_message = "Battle_ArenaLabServerDisconnected", .lost_page = "PAGE_ArenaLab"},
    {.mode = M::Raid, .server_answers = true, .leave = &R::LeaveRaid,
     .not_found_message = "Battle_NotFoundRaidBattle", .not_found_page = "PAGE_RaidLobby",
     .lost_message = "Battle_RaidServerDisconnected", .lost_page = "PAGE_RaidLobby"},
    {.mode = M::RaidGuildCrackBoss, .custom_win = &R::CrackBossWin, .hand_over = &R::FinishGuildCrackBoss,
     .leave = &R::LeaveGuildCrackBoss, .not_found_message = "Battle_NotFoundServerBattle",
     .not_found_page = "PAGE_RaidLobby", .lost_message = "Battle_RaidServerDisconnected",
     .lost_page = "PAGE_RaidLobby"},
    {.mode = M::EventDungeon, .custom_win = &R::EventDungeonWin, .hand_over = &R::FinishEventDungeon,
     .leave = &R::LeaveEventDungeon},
    {.mode = M::SoulTower, .custom_win = &R::SoulTowerWin, .hand_over = &R::FinishSoulTower,
     .leave = &R::LeaveSoulTower},
    {.mode = M::SoulTower2, .hand_over = &R::FinishSoulTower2, .leave = &R::LeaveSoulTower2},
    {.mode = M::Duel2, .hand_over = &R::FinishDuel2, .leave = &R::LeaveDuel2},
};
// clang-format on

const BattleFinishRules::Rule& BattleFinishRules::Of(eBattleMode mode) {
    // This default row serves each mode that kRules does not list. Its function pointers are null,
    // so callers must test them before calling. It is static because a reference to it is
    // returned.
    static const Rule none;
    for (const Rule& rule : kRules) {
        // The first row with the mode wins, so a second row for the same mode would have no
        // effect.
        if (rule.mode == mode) return rule;
    }
    return none;
}

namespace {

// Lists the player's own cards in deck order. Support cards are left out, since their type is not
// Self, so the list can be shorter than the deck's card count, and it is empty when no such card
// is there.
List<int> SelfCardIdns(const CardDeck& deck) {
    List<int> idns;
    for (const Shared<Card>& card : deck.CardList()) {
        if (card->m_BattleCardType == eBATTLE_CARD_TYPE::Self) idns.Add(card->m_CardData->card_idn);
    }
    return idns;
}

}  // namespace

// --- Wins of a mode's own ---

bool BattleFinishRules::EventDungeonWin(const PAGE_Battle& page, const FinishOutcome& outcome) {
    // With no enemy beaten the dungeon's conditions are not looked up at all. With one or more
    // beaten, the end counts only in a dungeon that has a TimeDefeat condition.
    return outcome.defeat_enemy_count > 0 &&
           PlayerEventDungeonData::Instance().IsExistWinCondition(page.GetBattle()->DungeonIDN,
                                                                  eEVENTDUNGEON_WIN_CONDITION_TYPE::TimeDefeat);
}

// A tower run that cleared a floor has won, unless the player left it from the pause menu.
bool BattleFinishRules::SoulTowerWin(const PAGE_Battle& page, const FinishOutcome& /*outcome*/) {
    // The step must have gone past 1: a run that ends at step 1 has cleared nothing here, while
    // one that ends at step 2 has one floor behind it.
    return page.PauseExitType() == eBattlePauseMenuType::Continue && page.GetBattle()->CurrentEnemyStep() > 1;
}

bool BattleFinishRules::CrackBossWin(const PAGE_Battle& /*page*/, const FinishOutcome& outcome) {
    // Every other reason counts as a win, including a battle that ended with the boss still
    // standing; only the end of the season takes it away.
    return outcome.reason != eBATTLE_FORCED_FINISHED_REASON::CrackBossSeasonFinished;
}

// --- What is sent or opened once the finish has played ---

void BattleFinishRules::FadeOutProlog(PAGE_Battle& page, const FinishOutcome& /*outcome*/) {
    // The page goes on when the fade is over, not when this function returns. The callback is
    // bound to the page and is registered for one firing only.
    constexpr float kPrologFadeSeconds = 1.0f;
    const Ref<TweenAlpha> fade = TweenAlpha::Begin(&page.Panel("Battle")->Object(), kPrologFadeSeconds, 0.f);
    fade->on_finished_once += Bind(&page, &PAGE_Battle::OnPrologFinished);
}

void BattleFinishRules::LeaveAtOnce(PAGE_Battle& page, const FinishOutcome& /*outcome*/) {
    // Takes the road of a closed popup without showing one: button 0 and an empty parameter list,
    // so a leave function that looks at params finds no page named there.
    page.OnBattleFinished(0, {});
}

void BattleFinishRules::FinishWorldDungeon(PAGE_Battle& page, const FinishOutcome& outcome) {
    const Battle& battle = *page.GetBattle();
    BattleData& data = BattleData::Instance();
    // The rune count is read before the finish is sent, so it is the count from before this
    // battle's result has come back. The same value goes into both records below.
    const int rune_count = PlayerDungeonData::Instance().GetStageRuneCount(battle.DungeonIDN, battle.DungeonStageIdx);
    // Stored for a win and for a loss alike. AdvanceZuriredirSelection later reads the win flag
    // from this record to decide whether the selection moves on.
    data.SetPrevStageInfo(battle.DungeonIDN, battle.DungeonStageIdx, battle.DungeonDifficulty, outcome.is_win,
                          rune_count);
    const Shared<CardDeck>& self_deck = page.GetSelfDeck()->GetCardDeck();
    if (outcome.is_win) {
        // The deck index, rune count and SP are recorded before StartFinish, while they still show
        // the state before the server's reply.
        data.SetPrevBattleInfo(battle.BattleMode(), self_deck->m_DeckIndex, rune_count,
                               PlayerData::Instance().GetPoint(ePOINT_TYPE::SP));
        C2G_WorldDungeonStageFinish request;
        request.battle_mode = battle.BattleMode();
        request.dungeon_idn = battle.DungeonIDN;
        request.stage_idx = battle.DungeonStageIdx;
        request.difficulty = battle.DungeonDifficulty;
        request.battle_deck_idx = self_deck->m_DeckIndex;
        request.all_card_count = Narrow<uint8_t>(self_deck->CardCount());
        // Both counts come from the player's deck as it stands at the end, so 5 cards with 2
        // fallen are sent as 5 and 3.
        request.alive_card_count = Narrow<uint8_t>(self_deck->GetAliveCount());
        request.play_time_sec = battle.Time_PlayTotal;
        request.selected_require_item = battle.DungeonRequireRewardItem;
        StartFinish(page, request, &PAGE_Battle::G2C_WorldDungeonStageFinishAckHandler);
        return;
    }
    // A loss sends nothing to the server. If the player chose an exit or a retry in the pause
    // menu, the popup is skipped and LeaveWorldDungeon acts on that choice; only a battle that was
    // fought out shows the defeat popup.
    if (page.PauseExitType() != eBattlePauseMenuType::Continue) return LeaveAtOnce(page, outcome);
    const auto request = MakeShared<Popup_WorldDungeonDefeatProperty>(battle.BattleMode());
    request->m_DungeonIDN = battle.DungeonIDN;
    request->m_StageIDX = battle.DungeonStageIdx;
    request->m_DungeonDifficulty = battle.DungeonDifficulty;
    request->m_UserDamageMeterDeck =
        page.CreateBattleMaxDamageMeterDeck(battle.MyCardDeckList(), battle.EnemyCardDeckList());
    page.OpenBattleEndPopup(request);
}

void BattleFinishRules::FinishDuel(PAGE_Battle& page, const FinishOutcome& outcome) {
    C2G_DuelBattleResult request;
    // Reads the card in the first place of a deck view. An empty place gives 0 instead of a read
    // through a null reference.
    const auto first_card = [](const UIBattle_Deck& deck_view) {
        const Ref<UIBattle_Card> card = deck_view.GetCard(0);
        return card ? card->GetCard()->m_CardData->card_idn : 0;
    };
    request.card_idn = first_card(*page.GetSelfDeck());
    // Without a stored opponent the index is sent as 0, and the result still goes out.
    request.duel_user_idx = BattleData::Instance().DuelUser ? BattleData::Instance().DuelUser->duel_user_idx : 0;
    request.duel_card_idn = first_card(*page.GetEnemyDeck());
    request.is_victory = outcome.is_win;
    StartFinish(page, request, &PAGE_Battle::G2C_DuelBattleResultAckHandler);
}

// Has the dungeon's own conditions decide between a finish sent to the server and a defeat. A
// battle event that failed at a step is handed to that check as a win, so is_win alone does not
// settle the outcome.
void BattleFinishRules::FinishEventDungeon(PAGE_Battle& page, const FinishOutcome& outcome) {
    const Battle& battle = *page.GetBattle();
    const bool with_save = outcome.is_battleevent_step_fail && outcome.event_save;
    // After a failed step the count of living cards comes from the event's save, when there is
    // one, and not from the board. If the save holds 3 and the board 0, the check and the request
    // both use 3.
    const int alive_count = with_save ? outcome.event_save->alive_player_card_count : outcome.alive_card_count;
    const bool win = outcome.is_win || outcome.is_battleevent_step_fail;
    const bool passed = PlayerEventDungeonData::Instance().CheckWinCondition(win, battle.DungeonIDN, alive_count,
                                                                             outcome.defeat_enemy_count);
    BattleData& data = BattleData::Instance();
    if (passed) {
        // The same list goes into BattleData and into the request, so the two agree on which cards
        // fought.
        const List<int> card_idns = SelfCardIdns(*page.GetSelfDeck()->GetCardDeck());
        data.SetPrevBattleInfo(battle.BattleMode(), card_idns, 0, PlayerData::Instance().GetPoint(ePOINT_TYPE::SP));
        data.SetPrevStageInfo(battle.DungeonIDN, battle.DungeonStageIdx, battle.DungeonDifficulty, win, 0);
        C2G_EventDungeonBattleFinished request;
        request.dungeon_idn = battle.DungeonIDN;
        request.alive_card_count = alive_count;
        request.defeat_enemy_count = outcome.defeat_enemy_count;
        request.card_idn_list = card_idns;
        request.battle_event_result = outcome.battleevent_result;
        StartFinish(page, request, &PAGE_Battle::G2C_EventDungeonBattleFinishedAckHandler);
        return;
    }
    // The conditions were not met: nothing is sent, and a pause menu choice leaves at once without
    // the defeat popup.
    if (page.PauseExitType() != eBattlePauseMenuType::Continue) return LeaveAtOnce(page, outcome);
    const auto request = MakeShared<Popup_EventDungeonDefeatProperty>();
    request->m_DungeonIDN = battle.DungeonIDN;
    request->m_StageIDX = battle.DungeonStageIdx;
    page.OpenBattleEndPopup(request);
}

void BattleFinishRules::FinishSoulTower(PAGE_Battle& page, const FinishOutcome& outcome) {
    // A run with neither kind of win sends no finish and shows no popup. SoulTowerWin sets the bar
    // for the second kind, so a run left from the pause menu ends here unless is_win is set.
    if (!outcome.is_win && !outcome.custom_win) return LeaveAtOnce(page, outcome);
    const Battle& battle = *page.GetBattle();
    const Shared<CardDeck> beaten = battle.GetLastDefeatEnemyDeck();
    C2G_SoulTowerFinish request;
    request.soultower_key = PlayerSoulTowerData::Instance().SoulTowerKey();
    PlayerSoulTowerData& tower = PlayerSoulTowerData::Instance();
    // Both tests show that no floor was cleared since the resume: either no enemy deck was beaten,
    // or the last one still has a living card. A run resumed at floor 12 then sends 11.
    if (battle.HasResumeData && (!beaten || beaten->FindAliveCard())) {
        // A resumed run lost on its first floor: the floor cleared before it counts, with the times that came with
        // the resume.
        request.clear_floor = battle.StartSoulTowerStage - 1;
        request.clear_time_seconds = tower.clear_time_seconds;
        request.clear_activetime_seconds = tower.clear_activetime_seconds;
        request.clear_time_include_pause_seconds = tower.clear_time_include_pause_seconds;
    } else if (beaten) {
        // The floor and its times are taken from the last beaten deck and not from the battle's
        // running total, which also covers the floor where the run ended.
        request.clear_floor = beaten->Step;
        request.clear_time_seconds = beaten->BattleTime_PlayTotal();
        request.clear_activetime_seconds = beaten->BattleTime_ActiveTotal();
        request.clear_time_include_pause_seconds = beaten->BattleTime_PlayTotalIncludePause();
    }
    request.selected_deck_idx = page.GetSelfDeck()->GetCardDeck()->m_DeckIndex;
    StartFinish(page, request, &PAGE_Battle::G2C_SoulTowerFinishAckHandler);
}

void BattleFinishRules::FinishSoulTower2(PAGE_Battle& page, const FinishOutcome& outcome) {
    const Battle& battle = *page.GetBattle();
    const Shared<CardDeck>& self_deck = page.GetSelfDeck()->GetCardDeck();
    // Unlike the first tower, a loss is reported to the server too, with its reason. This holds
    // for a pause menu exit as well, since PauseExitType is not looked at here.
    if (!outcome.is_win) {
        C2G_SoulTower_2_BattleFailed request;
        request.floor = battle.DungeonIDN;
        request.reason = outcome.reason;
        StartFinish(page, request, &PAGE_Battle::G2C_SoulTower_2_BattleFailedAckHandler);
        return;
    }
    const Shared<CardDeck> beaten = battle.GetLastDefeatEnemyDeck();
    C2G_SoulTower_2_BattleFinished request;
    request.floor = battle.DungeonIDN;
    // The last beaten deck gives the clear time; the battle's total stands in when no such deck is
    // found.
    request.clear_time_seconds = beaten ? beaten->BattleTime_PlayTotal() : battle.Time_PlayTotal;
    request.all_card_count = Narrow<uint8_t>(self_deck->CardCount());
    request.alive_card_count = Narrow<uint8_t>(self_deck->GetAliveCount());
    request.defeat_enemy_count = outcome.defeat_enemy_count;
    request.card_idn_list = SelfCardIdns(*self_deck);
    for (const Shared<Card>& card : self_deck->CardList()) {
        const eBATTLE_CARD_TYPE type = card->m_BattleCardType;
        // Only borrowed cards pass. The player's own are already in card_idn_list, which leaves
        // the borrowed ones out.
        if (type != eBATTLE_CARD_TYPE::SupportFriend && type != eBATTLE_CARD_TYPE::SupportMercenary) continue;
        // The list is made at the first borrowed card, so a deck without one leaves the field as
        // the request set it up.
        if (!request.support_card_short_list)
            request.support_card_short_list = MakeShared<List<Shared<CS_SupportCardShortData>>>();
        const auto short_data = ToShort<CS_SupportCardShortData>(*card->m_CardData);
        const Shared<EquipmentSetInfo> set =
            EquipmentSetInfoManager::Instance().FindFullSet(card->m_CardData->equipment_list);
        // A set number of 0 tells that the card's equipment makes no full set.
        short_data->equipment_set_idn = set ? set->IDN : 0;
        short_data->support_type =
            type == eBATTLE_CARD_TYPE::SupportFriend ? eSUPPORTER_TYPE::Friend : eSUPPORTER_TYPE::Mercenary;
        request.support_card_short_list->Add(short_data);
    }
    StartFinish(page, request, &PAGE_Battle::G2C_SoulTower_2_BattleFinishedAckHandler);
}

// Opens the result popup directly and sends no request from here, for a win and a loss alike.
void BattleFinishRules::FinishGuildCrackBoss(PAGE_Battle& page, const FinishOutcome& outcome) {
    const Battle& battle = *page.GetBattle();
    const auto request = MakeShared<Popup_GuildCrackBossProperty>();
    request->m_RaidIdn = battle.DungeonIDN;
    request->m_IsDefeat = outcome.is_win;
    for (const Shared<CardDeck>& deck : battle.EnemyCardDeckList()) {
        // The damage is added up over all meters of all enemy decks. Decks without meters and
        // containers without a list are passed over: meters of 400 and 250 in one deck and 100 in
        // another add 750.
        const auto meters = deck->CollectMeter(eCardMeterTypeFlag::Damage, false, false);
        if (!meters) continue;
        for (const Shared<CardDeckMeterContainer>& container : *meters) {
            if (!container->meter_list) continue;
            for (const Shared<CardMeterBase>& meter : *container->meter_list) request->m_Damage += meter->GetDamage();
        }
    }
    request->m_RewardList = ShareList(page.BattleUI()->TakedHitDropRewardList());
    request->m_UserDamageMeterDeck =
        page.CreateBattleMaxDamageMeterDeck(battle.MyCardDeckList(), battle.EnemyCardDeckList());
    page.OpenBattleEndPopup(request);
}

void BattleFinishRules::FinishDuel2(PAGE_Battle& page, const FinishOutcome& outcome) {
    BattleData& data = BattleData::Instance();
    const Shared<CS_Duel2ConfigData>& config = PlayerDuel2Data::Instance().Config();
    // A missing config and a config without the list both give an empty list, so nothing is
    // ignored. The list is copied, so later changes to the config do not reach it.
    const List<eFUNCTION_TYPE> ignored = config && config->runtime_sync_ignore_act_functions
                                             ? *config->runtime_sync_ignore_act_functions
                                             : List<eFUNCTION_TYPE>{};
    C2G_Duel2BattleResult request;
    request.round_idx = data.Duel2RoundIndex;
    request.deck_group_idx = data.Duel2EnterDeckGroupIndex;
    request.is_victory = outcome.is_win;
    // Both sides are collected with the same ignore list, so the two sets of data cover the same
    // functions.
    request.mine_runtime_sync_data = page.GetSelfDeck()->GetCardDeck()->CollectDuel2SyncRuntimeData(ignored);
    request.enemy_runtime_sync_data = page.GetEnemyDeck()->GetCardDeck()->CollectDuel2SyncRuntimeData(ignored);
    StartFinish(page, request, &PAGE_Battle::G2C_Duel2BattleResultAckHandler);
}

}  // namespace zqd
