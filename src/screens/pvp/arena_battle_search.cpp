/*
 * Runs an opponent search and the entry into a battle for the page that derives from it.
 * ShowSearch starts the clock, and UpdateSearchTimers, called every frame, moves the bar and asks
 * the page to cancel at the time-out. From there either a cancel reply leads to EndSearching, or a
 * match leads through EnterBattleServer, the connect callback and the reconnect reply to the
 * page's AskBattleEnter. The flags for searching, waiting on a cancel and entering decide which
 * calls still count, and the input lock taken at the entry is released when the server connects or
 * drops.
 */
#include "screens/pvp/arena_battle_search.h"

#include <algorithm>

#include "battle/battle.h"
#include "client/network_content.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "net/content_server.h"
#include "net/packets/content_server.h"
#include "player/battle_data.h"
#include "player/player_arena_data.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_message.h"

namespace zqd {

namespace {

constexpr float kFrameFadeSeconds = 0.1f;

PlayerArenaData& Arena() {
    return PlayerArenaData::Instance();
}

}  // namespace

// Has to run before the other methods, since they use the widgets stored here without checking
// them.
void ArenaBattleSearch::InitSearch(const Overlay& overlay, float block_alpha) {
    mOverlay = overlay;
    mOverlay.block->SetAlpha(block_alpha);
    SetBlockTouches(false);
    mOverlay.panel->SetAlpha(0);
    mOverlay.frame->SetAlpha(0);
    mSearchCancelWait = false;
    mSearching = false;
    mEnterBattleProcessing = false;
}

// The overlay's block swallows every touch behind it while it takes them.
void ArenaBattleSearch::SetBlockTouches(bool on) {
    if (const Ref<ClickArea> area = mOverlay.block->Object().GetComponent<ClickArea>()) area->SetEnabled(on);
}

// The search

void ArenaBattleSearch::ShowSearch(float timeout_seconds) {
    mEnterBattleProcessing = false;
    mSearching = true;
    mSearchCancelWait = false;
    mSearchTime = 0;
    mSearchTimeout = timeout_seconds;
    mOverlay.text->SetText(mTexts.searching);
    // Sized anew at each search, so the block covers the page even if the root has changed its
    // size since the last one.
    mOverlay.block->SetDimensions(mOverlay.root->Width(), mOverlay.root->Height());
    mOverlay.panel->SetAlpha(1);
    SetBlockTouches(true);
    mOverlay.frame->SetAlpha(0);
    const Ref<TweenAlpha> fade = TweenAlpha::Begin(&mOverlay.frame->Object(), kFrameFadeSeconds, 1.0f);
    fade->ResetToBeginning();
    fade->PlayForward();
    UpdateSearching(0);
}

void ArenaBattleSearch::UpdateSearchTimers() {
    const float delta = Time::UnscaledDelta();
    if (mSearching) {
        mSearchTime += delta;
        // With a time-out of 20 seconds the bar stands at 0.25 after 5. A time-out of 0 avoids the
        // division, shows a full bar and cancels on the first update.
        UpdateSearching(mSearchTimeout > 0 ? mSearchTime / mSearchTimeout : 1.0f);
        // This repeats every frame while mSearching stays set. CanCancelSearching turns false once
        // SendSearchCancel has marked the wait, so a page can use it to send the request only
        // once.
        if (mSearchTime >= mSearchTimeout) CancelSearching(true);
    }
    // The entry goes on from the search's time on the same scale: a match after 6 of 20 seconds
    // starts the bar at 0.3. Past 20 seconds the bar just stays full, since no cancel hangs on
    // this clock.
    if (mEnterBattleTimeEnabled) {
        mEnterTime += delta;
        UpdateSearching(mSearchTimeout > 0 ? mEnterTime / mSearchTimeout : 1.0f);
    }
}

void ArenaBattleSearch::UpdateSearching(float progress) {
    mOverlay.progress->SetValue(std::clamp(progress, 0.0f, 1.0f));
}

// Cancel

void ArenaBattleSearch::CancelByButton() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    CancelSearching(false);
}

// True means the key was used for the cancel. False, when there is no search or a cancel is
// already on its way, leaves the key to the caller.
bool ArenaBattleSearch::CancelOnBackKey() {
    if (!mSearching || mSearchCancelWait) return false;
    CancelByButton();
    return true;
}

void ArenaBattleSearch::CancelOnPause(bool paused) {
    if (paused && mSearching && !mSearchCancelWait) CancelByButton();
}

bool ArenaBattleSearch::CanCancelSearching() const {
    return mSearching && !mSearchCancelWait && !mEnterBattleProcessing;
}

void ArenaBattleSearch::OnSearchCancelReply(bool cancel_complete) {
    // A match has won over the cancel. Returning here keeps the input lock that EnterBattleServer
    // took, which the battle server's callbacks release.
    if (mEnterBattleProcessing) return;
    mSearchCancelWait = false;
    GameMain::UnlockInput();
    if (cancel_complete) return EndSearching(mTexts.cancelled, false);
    // A refused cancel leaves mSearching set, so the search goes on and can be cancelled again.
    AlarmManager::Instance().Show(mTexts.cancel_failed);
}

// Clears every flag of the search and the entry at once, whichever of them was running. An
// immediate end hides the overlay right away; otherwise the text stays readable while the frame
// fades, and touches come back only after that.
void ArenaBattleSearch::EndSearching(const std::string& text_key, bool immediate) {
    mSearchCancelWait = false;
    mSearching = false;
    mEnterBattleTimeEnabled = false;
    mEnterBattleProcessing = false;
    mSearchRoutine.Stop();
    mOverlay.text->SetText(text_key);
    if (immediate) return OnSearchCancelFinished();
    TweenAlpha::Begin(&mOverlay.frame->Object(), kFrameFadeSeconds, 0.0f)->on_finished_once.Set(Bind(&mPage, [this] {
        OnSearchCancelFinished();
    }));
}

void ArenaBattleSearch::OnSearchCancelFinished() {
    SetBlockTouches(false);
    mOverlay.panel->SetAlpha(0);
}

// The entry

void ArenaBattleSearch::EnterBattleServer(const std::string& host, int16_t port, int64_t battle_key) {
    mSearchCancelWait = false;
    mSearching = false;
    mSearchRoutine.Stop();
    mEnterBattleProcessing = true;
    mEnterBattleTimeEnabled = true;
    mEnterTime = mSearchTime;
    GameMain::LockInput();
    Arena().BattleKey = battle_key;
    Arena().SetOnServerConnectedCallback(
        Bind(&mPage, [this](ContentServer& server, bool connected, bool is_fast_connect) {
            return OnArenaServerConnected(server, connected, is_fast_connect);
        }));
    Arena().SetOnServerDisconnectedCallback(
        Bind(&mPage, [this](ContentServer& server, int error_code, const std::string& error_message) {
            return OnArenaServerDisconnected(server, error_code, error_message);
        }));
    // The port travels as a signed number.
    NetworkContent::Instance().ConnectContent(eContentServerFlags::Arena, host, static_cast<uint16_t>(port),
                                              battle_key);
}

// A failed connection clears the battle key and ends the search with its text. A good one only
// opens the way: the player is matched to the earlier socket index by the reconnect request, and
// the entry goes on in its reply.
bool ArenaBattleSearch::OnArenaServerConnected(ContentServer& server, bool connected, bool) {
    GameMain::UnlockInput();
    if (!connected) {
        Arena().BattleKey = 0;
        EndSearching(mTexts.connect_failed, false);
        return true;
    }
    C2CS_ContentReconnect request;
    request.prev_socket_userindex = server.PrevSocketUserIndex();
    NetworkContent::Instance().Ask(
        request, server.ContentType(),
        Bind(&mPage, [this](const CS2C_ContentReconnectAck& packet) { CS2C_ContentReconnectAckHandler(packet); }));
    return false;
}

void ArenaBattleSearch::CS2C_ContentReconnectAckHandler(const CS2C_ContentReconnectAck&) {
    // The entry clock stops before the bar is filled; otherwise the next update would draw the bar
    // back to the clock's value.
    mEnterBattleTimeEnabled = false;
    UpdateSearching(1);
    mOverlay.text->SetText(mTexts.wait_enemy_connect);
    AskBattleEnter();
}

bool ArenaBattleSearch::OnArenaServerDisconnected(ContentServer&, int error_code, const std::string& error_message) {
    GameMain::UnlockInput();
    // Ended at once, without the fade, because a popup or an alarm takes over the telling. A
    // nonzero code opens the popup with code and message; 0 shows the short notice that the
    // opponent is gone.
    EndSearching("", true);
    if (error_code != 0) {
        POPUP_Message::OpenPopup(GlobalData::GetLocalizeText(mTexts.server_disconnected, error_code, error_message));
    } else {
        AlarmManager::Instance().Show(mTexts.wait_enemy_disconnected);
    }
    return true;
}

// The seed, the clock rate and the pause limit are written before the battle page is loaded, so
// that the page finds them ready. The seed and the rate need a battle that has been set up; the
// pause limit is stored either way.
void ArenaBattleSearch::EnterBattlePage(int64_t random_seed, float sync_time_per_seconds, uint8_t pause_timeout_sec) {
    BattleData& battle = BattleData::Instance();
    if (const Shared<Battle>& set_up = battle.GetBattle()) {
        set_up->InitRandomModule(random_seed);
        set_up->SyncTimePerSeconds = sync_time_per_seconds;
    }
    battle.AppPauseTimeoutSec = pause_timeout_sec;
    GameMain::Instance().LoadPage("PAGE_Battle");
}

}  // namespace zqd
