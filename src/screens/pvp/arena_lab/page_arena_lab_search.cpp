// The start button and all behind it: the checks of the deck and the round's time, the search on the game server at
// the season's intervals, and the entry on the battle server, which ends on the battle page.

#include "client/network.h"
#include "client/network_content.h"
#include "engine/scene/time.h"
#include "net/packets/arena_lab.h"
#include "net/packets/content_server.h"
#include "player/battle_data.h"
#include "player/player_data.h"
#include "screens/pvp/arena_lab/page_arena_lab.h"
#include "shell/game_main.h"
#include "system/halv_time.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_message.h"

namespace zqd {

namespace {

// Designated initializers must follow the order in which Texts declares its fields.
constexpr ArenaBattleSearch::Texts kSearchTexts{
    .searching = "PAGE_ArenaLab_SearchingEnemy",
    .cancelled = "PAGE_ArenaLab_SearchingCancel",
    .cancel_failed = "PAGE_ArenaLab_SearchingCancelFailed",
    .connect_failed = "PAGE_ArenaLab_ArenaLabConnectFailed",
    .wait_enemy_connect = "PAGE_ArenaLab_ArenaLabWaitEnemyConnect",
    .server_disconnected = "PAGE_ArenaLab_ArenaLabServerDisconnected",
    .wait_enemy_disconnected = "PAGE_ArenaLab_ArenaLabWaitEnemyDisconnectAlarm",
};

PlayerArenaData& Lab() {
    return PlayerArenaData::Instance();
}

// Waits, a frame at a time, for a Cancel/OK question; true for OK.
struct Question {
    // The popup's callback clears this and the waiting routine polls it once a frame.
    bool waiting = true;
    bool ok = false;
};

}  // namespace

// PageBase is the first base class, so that part of the page is already built when the search
// receives it.
PAGE_ArenaLab::PAGE_ArenaLab() : ArenaBattleSearch(*this, kSearchTexts) {}

// Adding and removing go through this one call, so both name the same pair of handlers.
void PAGE_ArenaLab::RegisterSearchHandlers(bool add) {
    ListenForSearchReplies(add, Bind(this, &PAGE_ArenaLab::G2C_ArenaLabBattleSearchAckHandler),
                           Bind(this, &PAGE_ArenaLab::G2C_ArenaLabSearchCancelAckHandler));
}

// Before the search

void PAGE_ArenaLab::OnClickedStartBattle() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    // StartBattle can wait on a question for many frames; a second click in that time must not
    // start a second run with its own popup.
    if (mStartRoutine) return;
    mStartRoutine = StartRoutine(StartBattle(), "ArenaLabStartBattle");
}

// Runs the checks in order and leaves at the first that fails; BeginSearch is reached only when
// all have passed. Questions are asked in the middle, so the routine can span many frames.
Routine PAGE_ArenaLab::StartBattle() {
    if (mBattleStartDisable || mSearching || mSearchCancelWait) co_return;
    if (mTimeCheckResult != eTimeCheckResult::Normal) {
        AlarmManager::Instance().Show(TimeCheckKey(mTimeCheckResult));
        co_return;
    }
    // A shared pointer of its own keeps the play data alive while the routine waits on a question,
    // even if the player data replaces it.
    const Shared<CS_ArenaLabPlayData> play = Lab().ArenaLab_play_data();
    if (!play || IsNullOrEmpty(play->card_list)) {
        AlarmManager::Instance().Show("PAGE_ArenaLab_DeckIsEmpty");
        co_return;
    }
    // The distinct deck groups in use: cards in groups 1, 1 and 2 give two entries. The list has
    // at least one entry, because an empty deck was turned away above.
    List<uint8_t> groups;
    for (const auto& card : *play->card_list) {
        if (!groups.Contains(card->deck_group_idx)) groups.Add(card->deck_group_idx);
    }
    const auto& season = Lab().ArenaLab_season_data();
    const bool duel = season && season->IsDeckTypeDuel();
    // A season without duel decks takes a single group. Cards spread over two can't be sent, so
    // the deck is cleared and the player builds it again.
    if (!duel && groups.Count() >= 2) {
        Lab().ClearArenaLabPlayCards();
        Refresh();
        co_return;
    }
    if (duel && groups.Count() < 2) {
        AlarmManager::Instance().Show("PAGE_ArenaLab_DeckIsEmpty");
        // Shows the group that still lacks cards: if only group 1 is filled, the page switches to
        // 2, otherwise to 1.
        SetCurrentDeckGroupIDX(groups[0] == 1 ? 2 : 1);
        co_return;
    }
    const bool full = !play->card_list->Exists([](const auto& card) { return !card->IsSetFullEquips(); });
    if (!full) {
        // Shared by the routine and the popup's callback, so it stays valid for whichever of them
        // lasts longer.
        const auto question = MakeShared<Question>();
        POPUP_Message::OpenCancelOkPopup(true, "PAGE_ArenaLab_SetRandomEquipConfirm",
                                         Bind(this, [question](int button) {
                                             // The answer is stored before the wait is released,
                                             // so the loop can't end with the answer unset.
                                             question->ok = button == kYes;
                                             question->waiting = false;
                                         }));
        while (question->waiting) co_await NextFrame();
        if (!question->ok) co_return;
        for (const auto& card : *play->card_list) {
            // Only cards with a gap are filled; complete ones keep what the player chose.
            if (!card->IsSetFullEquips()) Lab().SetEmptySlotToEquipRandomEquipment(card);
        }
        Refresh();
    }
    const auto& round = Lab().ArenaLab_round_data();
    if (!round) co_return;
    // Asks the clock directly, since mTimeCheckResult was tested before the question and the
    // window may have closed while it was open.
    if (!round->IsRoundOpen(HalvTime::REAL_TIME())) {
        AlarmManager::Instance().Show("PAGE_ArenaLab_RoundOpenTimNotAvailable");
        co_return;
    }
    // The confirmation belongs to the Ready step; in other steps the search starts at once.
    if (Lab().CheckArenaLabStep() == eArenaLabStep::Ready) {
        const auto question = MakeShared<Question>();
        POPUP_Message::OpenCancelOkPopup(true, "PAGE_ArenaLab_BattleConfirm", Bind(this, [question](int button) {
                                             question->ok = button == kYes;
                                             question->waiting = false;
                                         }));
        while (question->waiting) co_await NextFrame();
        if (!question->ok) co_return;
    }
    BeginSearch();
}

// The search

void PAGE_ArenaLab::BeginSearch() {
    const auto& season = Lab().ArenaLab_season_data();
    // Without a season the timeout is 0, and SearchEnemy then finds no intervals and ends the
    // search.
    ShowSearch(season ? static_cast<float>(season->searching_timeout_seconds) : 0);
    // An earlier loop must not go on sending its own requests beside the new one.
    mSearchRoutine.Stop();
    mSearchRoutine = StartRoutine(SearchEnemy(), "ArenaLabSearchEnemy");
}

// The intervals count from the start of the search; only the first request carries the deck.
Routine PAGE_ArenaLab::SearchEnemy() {
    float elapsed = 0;
    const auto& season = Lab().ArenaLab_season_data();
    // Copied out of the season so that the list outlives a change of season data during the waits
    // below.
    const SharedList<int32_t> intervals = season ? season->searching_interval_list : nullptr;
    if (IsNullOrEmpty(intervals)) {
        EndSearching("PAGE_ArenaLab_SearchingCancel", false);
        co_return;
    }
    const Shared<CS_ArenaLabPlayData> play = Lab().ArenaLab_play_data();
    C2G_ArenaLabBattleSearch request;
    // Missing play data is sent as zeros with no cards, and the server's reply decides what
    // follows.
    request.season_idx = play ? play->season_idx : 0;
    request.round_idx = play ? play->round_idx : 0;
    request.search_step = 1;
    request.begin_data = MakeShared<_P_ArenaLabBattleSearchBeginData>();
    request.begin_data->mode_point = play ? play->mode_point : 0;
    if (play && play->card_list) request.begin_data->selected_card_list = *play->card_list;
    // Limits of 5, 12 and 20 send steps 1, 2 and 3 at 0, 5 and 12 seconds, then wait until 20
    // without a further request. The limits need to rise: one that is already passed adds no wait,
    // and the next request follows at once.
    for (const int32_t limit : *intervals) {
        Network::Instance().SendPacket(request);
        while (elapsed < static_cast<float>(limit)) {
            co_await NextFrame();
            // Unscaled time keeps the intervals in real seconds, whatever the game speed.
            elapsed += Time::UnscaledDelta();
        }
        request.begin_data = nullptr;
        ++request.search_step;
        // Tested after the wait and before the next send, so a search that ended during an
        // interval sends no further request.
        if (!mSearching) co_return;
    }
}

// Cancel

void PAGE_ArenaLab::OnSearchingCancelClicked() {
    CancelByButton();
}

bool PAGE_ArenaLab::HandleBackKeyClicked() {
    // The shared search decides whether the key is used up, and its answer is passed on as the
    // page's.
    return CancelOnBackKey();
}

void PAGE_ArenaLab::OnPaused(bool paused) {
    CancelOnPause(paused);
}

// Covers both the player's cancel and the timeout. It only sends the request; the outcome comes
// with G2C_ArenaLabSearchCancelAckHandler.
void PAGE_ArenaLab::CancelSearching(bool is_timeout) {
    if (!CanCancelSearching()) return;
    if (is_timeout) AlarmManager::Instance().Show("PAGE_ArenaLab_NoBattleUser");
    // The template argument picks this mode's packet for the shared cancel code.
    SendSearchCancel<C2G_ArenaLabSearchCancel>(is_timeout);
}

void PAGE_ArenaLab::G2C_ArenaLabSearchCancelAckHandler(const G2C_ArenaLabSearchCancelAck& packet) {
    OnSearchCancelReply(packet.cancel_complete);
}

// A round end that came during the search waits for the overlay to close.
void PAGE_ArenaLab::OnSearchCancelFinished() {
    // The base goes first, so that its closing work is done before the round end changes the page.
    ArenaBattleSearch::OnSearchCancelFinished();
    if (mTmpRoundFinishedReserve) ProcessRoundFinished();
}

// The entry

void PAGE_ArenaLab::G2C_ArenaLabBattleSearchAckHandler(const G2C_ArenaLabBattleSearchAck& packet) {
    // A reply that arrives after the search has ended is dropped; otherwise it would pull the
    // player into a battle.
    if (!mSearching) return;
    // Success without start data counts as a failure too, because the entry needs its host, port
    // and key.
    if (packet.result != eArenaLabResultType::Success || !packet.start_data) {
        EndSearching("PAGE_ArenaLab_SearchingCancel", true);
        PlayerArenaData::ArenaLabResultMessage(packet.result);
        Refresh();
        return;
    }
    EnterBattleServer(packet.start_data->host_name, packet.start_data->port, packet.start_data->battle_key);
}

// The key is read from the player's arena data, so it must be stored there before this call.
void PAGE_ArenaLab::AskBattleEnter() {
    C2CS_ArenaLabEnter request;
    request.battle_key = Lab().BattleKey;
    request.player_idx = PlayerData::Instance().AccountPlayerIdx();
    // Goes through NetworkContent with the Arena flag, not through Network, which carries the
    // search requests.
    NetworkContent::Instance().Ask(request, eContentServerFlags::Arena,
                                   Bind(this, &PAGE_ArenaLab::CS2C_ArenaLabEnterAckHandler));
}

// Fills BattleData from the reply and only then opens the battle page. Missing data or a failed
// setup ends the search, and the player stays on this page.
void PAGE_ArenaLab::CS2C_ArenaLabEnterAckHandler(const CS2C_ArenaLabEnterAck& packet) {
    if (!packet.data) return EndSearching("PAGE_ArenaLab_SearchingCancel", false);
    const CS2C_ArenaLabEnterAck_DATA& data = *packet.data;
    const auto& season = Lab().ArenaLab_season_data();
    BattleData& battle = BattleData::Instance();
    battle.LAST_PAGE_ENTER_BATTLE = "PAGE_ArenaLab";
    if (!battle.SetupBattleArenaLab(Lab().BattleKey, data.background_image_name, data.board_image_name,
                                    data.screen_effect_name, data.command_waiting_timeout,
                                    data.command_waiting_alert_time, data.battle_flags, data.arenalab_self,
                                    data.arenalab_enemy, data.theme_skill_list, data.self_penalty_skill_list,
                                    data.enemy_penalty_skill_list, season && season->IsDeckTypeDuel())) {
        return EndSearching("PAGE_ArenaLab_SearchingCancel", false);
    }
    // Comes last, after the setup has succeeded, so the battle page finds its data in place.
    EnterBattlePage(data.random_seed, data.sync_time_per_seconds, data.pause_timeout_sec);
}

}  // namespace zqd
