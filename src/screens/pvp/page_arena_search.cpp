// The start button and all behind it: the checks of the deck, the season and the AP; the search on the game server,
// asked again at the server's interval until it finds an opponent, runs out of time or is cancelled; and the entry
// on the arena's battle server, which ends on the battle page.

#include "battle/game_calculator.h"
#include "client/network.h"
#include "client/network_content.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_panel.h"
#include "net/packets/arena.h"
#include "net/packets/content_server.h"
#include "net/packets/currency.h"
#include "net/packets/reward.h"
#include "player/battle_data.h"
#include "player/player_arena_data.h"
#include "player/player_data.h"
#include "player/player_game_buff_data.h"
#include "screens/pvp/page_arena.h"
#include "screens/pvp/ui_arena_deck.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/save/save_data.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/services/tutorial.h"

namespace zqd {

namespace {

// The text keys for the search's states, passed to the base by the constructor. The object has
// static storage, so it outlives every page.
constexpr ArenaBattleSearch::Texts kSearchTexts{
    .searching = "PAGE_Arena_SearchingEnemy",
    .cancelled = "PAGE_Arena_SearchingCancel",
    .cancel_failed = "PAGE_Arena_SearchingCancelFailed",
    .connect_failed = "PAGE_Arena_ArenaConnectFailed",
    .wait_enemy_connect = "PAGE_Arena_ArenaWaitEnemyConnect",
    .server_disconnected = "PAGE_Arena_ArenaServerDisconnected",
    .wait_enemy_disconnected = "PAGE_Arena_ArenaWaitEnemyDisconnectAlarm",
};

PlayerArenaData& Arena() {
    return PlayerArenaData::Instance();
}

// Asked anew at each step and not stored, as the answer picks the path in CheckOpenTime,
// OnBeginSearch and CS2C_ArenaEnterAckHandler.
bool TutorialIsDue() {
    return PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::PvP_Arena);
}

// Consulted twice: to skip the AP check before a search, and to tell the server that the search
// claims free entry.
bool HasFreeEntrance() {
    return PlayerGameBuffData::Instance().HasBuff(eGameBuffType::ArenaFreeEntrance);
}

// The first price at which AP is sold, or none.
Shared<CS_PointChargePriceData> APPrice() {
    const Shared<CS_PointChargeConfig> config = PlayerData::Instance().GetPointChargetConfig(ePOINT_TYPE::AP);
    if (!config || IsNullOrEmpty(config->charge_price_list)) return nullptr;
    return config->charge_price_list->First();
}

// A 0 is an empty slot and does not count: 101, 0, 205 makes two cards, though the list has three
// entries.
int CardsIn(const List<int>& card_idns) {
    int count = 0;
    for (const int card_idn : card_idns) count += card_idn != 0 ? 1 : 0;
    return count;
}

}  // namespace

// Base classes are built before the page's own members, so the base must do no more with this
// reference here than keep it.
PAGE_Arena::PAGE_Arena() : ArenaBattleSearch(*this, kSearchTexts) {}

// PostInit calls this with true and UnInit with false. The calls belong in pairs, so that replies
// no longer reach the page once it is closed.
void PAGE_Arena::RegisterSearchHandlers(bool add) {
    ListenForSearchReplies(add, Bind(this, &PAGE_Arena::G2C_ArenaSearchEnemyAckHandler),
                           Bind(this, &PAGE_Arena::G2C_ArenaSearchCancelAckHandler));
}

// Before the search

void PAGE_Arena::OnClickStartBattle() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    mArenaInfo = Arena().ArenaPlayerInfo();
    if (!mArenaInfo) return;
    const auto deck = SaveData::Instance().GetArenaDeck(m_MyDeck->NowSelectDeck());
    const int cards = deck ? CardsIn(deck->card_idns) : 0;
    if (cards == 0) {
        AlarmManager::Instance().Show("PAGE_Arena_DeckIsEmpty");
        return;
    }
    const Shared<CS_ArenaConfig>& config = Arena().ArenaConfig();
    // With a deck_card_max of 5, three cards bring up the warning and five do not. Without a
    // configuration the size is unknown and the warning is left out.
    if (config && cards < config->deck_card_max) {
        POPUP_Message::OpenCancelOkPopup(true, "PAGE_Arena_Warning", Bind(this, &PAGE_Arena::OnStartWarningPopup));
        return;
    }
    CheckOpenTime();
}

void PAGE_Arena::OnStartWarningPopup(int button) {
    // Any other button leaves the page as it was, and nothing has been sent yet.
    if (button == kYes) CheckOpenTime();
}

// The tutorial's search needs no open season.
void PAGE_Arena::CheckOpenTime() {
    if (TutorialIsDue()) return G2C_ArenaOpenTimeCheckAckHandler(nullptr);
    Network::Instance().Ask(C2G_ArenaOpenTimeCheck(), Bind(this, [this](const G2C_ArenaOpenTimeCheckAck& packet) {
                                // The handler takes a pointer so that the tutorial can pass null;
                                // it uses the reply only during the call.
                                G2C_ArenaOpenTimeCheckAckHandler(&packet);
                            }));
}

// Decides whether a search may begin. The season comes first, then a message from the server, then
// the cost. A null packet skips the first two.
void PAGE_Arena::G2C_ArenaOpenTimeCheckAckHandler(const G2C_ArenaOpenTimeCheckAck* packet) {
    // Comes before all the early returns, so input is free again whichever way this ends.
    GameMain::UnlockInput();
    // The season ended while the page was open. The season data is fetched again, and its reply
    // redraws the page through RefreshAreanInfo.
    if (packet && packet->result == eArenaOpenResult::SeasonClosed) {
        C2G_ArenaInfoGet request;
        request.cache_reset = Arena().NeedServerCacheReset;
        Network::Instance().Ask(request, Bind(this, &PAGE_Arena::G2C_ArenaInfoGetAckHandler));
        return;
    }
    // Any message from the server stops the start and is shown as it is.
    if (packet && !packet->check_message.empty()) {
        POPUP_Message::OpenPopup(packet->check_message);
        return;
    }
    // The reply comes some time after the click, so the record is tested again before its cost is
    // read.
    if (!mArenaInfo) return;
    // The free entrance buff is asked first and makes the AP balance irrelevant. With either one
    // the search begins as if the player had pressed yes.
    if (HasFreeEntrance() || PlayerData::Instance().IsEnoughPoint(ePOINT_TYPE::AP, mArenaInfo->use_point,
                                                                  ePointMixDisableContents::ArenaEnter))
        return OnBeginSearch(kYes);
    const Shared<CS_PointChargePriceData> price = APPrice();
    if (!price) {
        AlarmManager::Instance().Show("PAGE_Arena_NotEnoughAP");
        return;
    }
    // Shows the price of the AP in the confirmation. Nothing is bought at this point.
    const auto cost = MakeShared<CS_RewardData>(GameCalculator::Point2Reward(price->point_type), 0, price->price);
    POPUP_Message::OpenNoYesPopup(true, "PAGE_Arena_NotEnoughAPConfirm", cost,
                                  Bind(this, &PAGE_Arena::OnBeginSearchWaitPointCheck));
}

void PAGE_Arena::OnBeginSearchWaitPointCheck(int button) {
    if (button != kYes) return;
    // Looked up again because the answer arrives later than the question, and the configuration
    // may have changed in between.
    const Shared<CS_PointChargePriceData> price = APPrice();
    if (!price) {
        AlarmManager::Instance().Show("PAGE_Arena_NotEnoughAP");
        return;
    }
    // This time the balance tested is that of the currency that pays for the AP. OnBeginSearch is
    // handed over as the callback, so the search does not start directly from here.
    PlayerData::Instance().CheckEnoughPoint(price->point_type, price->price, Bind(this, &PAGE_Arena::OnBeginSearch),
                                            ePointMixDisableContents::ArenaEnter);
}

// The search

// Every search names the price type at which AP would be bought, so a configuration without one allows no search.
void PAGE_Arena::OnBeginSearch(int button) {
    // Also refuses a second start while a search runs or while the reply to a cancel is still
    // awaited, so two searches cannot overlap.
    if (button != kYes || mSearching || mSearchCancelWait) return;
    const Shared<CS_PointChargePriceData> price = APPrice();
    if (!price) {
        AlarmManager::Instance().Show("PAGE_Arena_NotEnoughAP");
        return;
    }
    // Set before the routine starts, because the routine takes it as its starting time.
    mSearchRetryTime = mArenaInfo ? static_cast<float>(mArenaInfo->searching_retry_seconds) : 0;
    ShowSearch(mArenaInfo ? static_cast<float>(mArenaInfo->searching_timeout_seconds) : 0);
    Tutorial::Current().CustomEvent("OnBeginSearch");
    // In the tutorial the search is shown, but no repeated requests begin; its single request goes
    // out through OnStartEnermySerach.
    if (TutorialIsDue()) return;
    // An earlier routine that has not yet ended would otherwise send its requests alongside the
    // new one.
    mSearchRoutine.Stop();
    mSearchRoutine = StartRoutine(ArenaSearchEnemy(price->point_type), "ArenaSearchEnemy");
}

// Built afresh for each request, so a later one carries the deck, the buff and the options as they
// are at that moment.
C2G_ArenaSearchEnemy PAGE_Arena::SearchRequest() const {
    C2G_ArenaSearchEnemy request;
    const auto deck = SaveData::Instance().GetArenaSelected();
    if (deck) request.card_list = deck->card_idns;
    request.gamebuff_free = HasFreeEntrance();
    request.use_auto_first_skill = SaveData::Instance().IsAutoFirstSkillBattle(eBattleMode::Arena);
    const auto& info = Arena().ArenaPlayerInfo();
    // Without a season record the search goes out with no options set.
    request.option_flags = info ? info->option_flags : eArenaPlayerOptionFlag::None;
    return request;
}

// The first request waits in the server's queue; the later ones follow at the server's interval.
Routine PAGE_Arena::ArenaSearchEnemy(ePOINT_TYPE charge_price_type) {
    int step = 1;
    float current_time = mSearchRetryTime;
    bool first = true;
    while (mSearching) {
        current_time += Time::UnscaledDelta();
        if (first || current_time > mSearchRetryTime) {
            C2G_ArenaSearchEnemy request = SearchRequest();
            request.is_guide = false;
            request.step = step;
            // True for the first request alone; the flag is lowered below, after the packet is
            // sent.
            request.wait = first;
            request.charge_price_type = charge_price_type;
            Network::Instance().SendPacket(request);
            current_time = 0;
            first = false;
            ++step;
        }
        co_await NextFrame();
    }
}

// Sends one request and starts no routine. No price type is named, so this search does not depend
// on APPrice.
void PAGE_Arena::OnStartEnermySerach() {
    C2G_ArenaSearchEnemy request = SearchRequest();
    request.is_guide = true;
    request.wait = false;
    request.step = 1;
    request.charge_price_type = ePOINT_TYPE::None;
    Network::Instance().SendPacket(request);
}

void PAGE_Arena::UpdateSearching(float progress) {
    // The base's step runs first, then the tutorial hears of the same progress.
    ArenaBattleSearch::UpdateSearching(progress);
    Tutorial::Current().CustomEvent("UpdateSearching", progress);
}

// Cancel

void PAGE_Arena::OnSearchingCancelClicked() {
    CancelByButton();
}

// The search's shade stands over everything; below it the matching panel lies over the page and closes alone.
bool PAGE_Arena::HandleBackKeyClicked() {
    if (CancelOnBackKey()) return true;
    if (m_SettingPanel->Alpha() <= 0) return false;
    OnSettingClosed();
    return true;
}

void PAGE_Arena::OnPaused(bool paused) {
    CancelOnPause(paused);
}

void PAGE_Arena::CancelSearching(bool is_timeout) {
    // Stands before everything else, so a cancel that is not allowed raises no event, no alarm and
    // no request.
    if (!CanCancelSearching()) return;
    Tutorial::Current().CustomEvent("CancelSearching", is_timeout);
    // The alarm is for a search that ran out of time with AI opponents ruled out by the option. A
    // cancel by the player does not raise it.
    if (is_timeout && mArenaInfo && HasAnyFlag(mArenaInfo->option_flags, eArenaPlayerOptionFlag::NotMatchAI))
        AlarmManager::Instance().Show("PAGE_Arena_NoBattleUser");
    SendSearchCancel<C2G_ArenaSearchCancel>(is_timeout);
}

void PAGE_Arena::G2C_ArenaSearchCancelAckHandler(const G2C_ArenaSearchCancelAck& packet) {
    // The server's answer decides how the cancel ends; the base gets only whether it was
    // completed.
    OnSearchCancelReply(packet.cancel_complete);
}

// The entry

void PAGE_Arena::G2C_ArenaSearchEnemyAckHandler(const G2C_ArenaSearchEnemyAck& packet) {
    // A reply can arrive after the search has ended, and it must not lead into a battle then.
    if (!mSearching) return;
    // The server did not accept the free entry that SearchRequest claimed. The search ends at once
    // and the buff is removed here too, so that the next start does not claim it again.
    if (packet.is_gamebuff_invalid) {
        GameMain::UnlockInput();
        EndSearching("", true);
        AlarmManager::Instance().Show("PAGE_Arena_CannotFreeEntranceEvent");
        PlayerGameBuffData::Instance().RemoveBuff(eGameBuffType::ArenaFreeEntrance);
        return;
    }
    // An opponent was found: the reply names the host, the port and the key of the battle server.
    EnterBattleServer(packet.arena_host_name, packet.arena_port, packet.arena_key);
}

// Introduces the player to the battle server with the battle's key and the account's index. It
// goes through NetworkContent, while the search itself used Network.
void PAGE_Arena::AskBattleEnter() {
    C2CS_ArenaEnter request;
    request.arena_key = Arena().BattleKey;
    request.player_idx = PlayerData::Instance().AccountPlayerIdx();
    NetworkContent::Instance().Ask(request, eContentServerFlags::Arena,
                                   Bind(this, &PAGE_Arena::CS2C_ArenaEnterAckHandler));
}

void PAGE_Arena::CS2C_ArenaEnterAckHandler(const CS2C_ArenaEnterAck& packet) {
    // No opponent in the reply means no battle, so the search ends with the text of a cancel.
    if (!packet.arena_enemy) return EndSearching("PAGE_Arena_SearchingCancel", false);
    // A copy, because the packet is const and the nickname may be replaced below.
    const auto enemy = MakeShared<CS_ArenaBattleUser>(*packet.arena_enemy);
    // In the tutorial a nickname of Guide01 is looked up as DialogueGuide_Guide01, otherwise under
    // the nickname itself. When no text is found the nickname stays unchanged.
    const std::string key = TutorialIsDue() ? "DialogueGuide_" + enemy->user_nickname : enemy->user_nickname;
    if (std::optional<std::string> text = GlobalData::FindLocalizeText(key)) enemy->user_nickname = std::move(*text);
    BattleData& battle = BattleData::Instance();
    battle.LAST_PAGE_ENTER_BATTLE = "PAGE_Arena";
    // Fills BattleData with the boards, the timings and both sides. If it reports failure, the
    // search ends and the battle page is not entered.
    if (!battle.SetupBattleArena(packet.background_image_name, packet.board_image_name, packet.screen_effect_name,
                                 packet.command_waiting_timeout, packet.command_waiting_alert_time,
                                 packet.is_clone_battle, packet.battle_flags, packet.arena_self, enemy)) {
        return EndSearching("PAGE_Arena_SearchingCancel", false);
    }
    // Comes last, once BattleData is set up for the battle page.
    EnterBattlePage(packet.random_seed, packet.sync_time_per_seconds, packet.pause_timeout_sec);
}

}  // namespace zqd
