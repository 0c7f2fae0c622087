#pragma once

#include <cstdint>
#include <string>

#include "base/delegate.h"
#include "base/ref.h"
#include "base/routine.h"
#include "client/network.h"
#include "client/network_handler.h"

namespace zqd {

class ContentServer;
class LocalizeText;
class Trackable;
class UIPanel;
class UIProgressBar;
class UIWidget;
struct CS2C_ContentReconnectAck;

// The search for an opponent as the arena and the arena lab run it alike: the overlay over the page with its text and
// bar, the flags and clocks of the search and of the entry that follows a match, the cancel, and the entry on the
// arena's battle server up to the page's enter request. The page keeps its own requests, checks and texts.
class ArenaBattleSearch {
public:
    // Read by the tests.
    bool IsSearchCancelWait() const { return mSearchCancelWait; }
    bool IsEnterBattleProcessing() const { return mEnterBattleProcessing; }
    bool IsEnterBattleTimeEnabled() const { return mEnterBattleTimeEnabled; }

    // The battle server's callbacks that the page hands over on a match.
    bool OnArenaServerConnected(ContentServer& server, bool connected, bool is_fast_connect);
    bool OnArenaServerDisconnected(ContentServer& server, int error_code, const std::string& error_message);
    void CS2C_ContentReconnectAckHandler(const CS2C_ContentReconnectAck& packet);

    // The page's texts for the search.
    struct Texts {
        const char* searching;
        const char* cancelled;
        const char* cancel_failed;
        const char* connect_failed;
        const char* wait_enemy_connect;
        // A popup, with {0} the error code and {1} the error message.
        const char* server_disconnected;
        const char* wait_enemy_disconnected;
    };
    // The page's bound widgets of the overlay.
    struct Overlay {
        Ref<UIWidget> root;
        Ref<UIPanel> panel;
        Ref<UIWidget> block;
        Ref<UIWidget> frame;
        Ref<LocalizeText> text;
        Ref<UIProgressBar> progress;
    };

protected:
    ArenaBattleSearch(const Trackable& page, const Texts& texts) : mPage(page), mTexts(texts) {}
    ~ArenaBattleSearch() = default;

    // At the page's start: the overlay hidden, its block at the page's alpha and passing touches, nothing searched.
    void InitSearch(const Overlay& overlay, float block_alpha);
    // The search's first steps: its flags and clock, and the overlay faded in over the whole page with an empty bar.
    void ShowSearch(float timeout_seconds);
    // The page's per-frame work: the search's clock, and the entry's until the battle server answers.
    void UpdateSearchTimers();
    virtual void UpdateSearching(float progress);
    // The cancel button, the back key and a pause all cancel a search without a time-out.
    void CancelByButton();
    bool CancelOnBackKey();
    void CancelOnPause(bool paused);
    // Only while searching, with no cancel on its way and no entry begun.
    bool CanCancelSearching() const;
    virtual void CancelSearching(bool is_timeout) = 0;
    // The page's cancel request, which the game server answers through the cancel reply.
    template <class Request>
    void SendSearchCancel(bool is_timeout) {
        mSearchCancelWait = true;
        Request request;
        request.is_timeout = is_timeout;
        Network::Instance().SendPacket(request);
    }
    // The search's replies come unasked, the opponent found as the cancel answered: the page listens for both from its
    // start to its end.
    template <class FoundReply, class CancelReply>
    static void ListenForSearchReplies(bool add, const Delegate<void(const FoundReply&)>& found,
                                       const Delegate<void(const CancelReply&)>& cancelled) {
        NetworkHandler& handlers = NetworkHandler::Instance();
        if (add) {
            handlers.Add_G2C_Handler(found);
            handlers.Add_G2C_Handler(cancelled);
        } else {
            handlers.Remove_G2C_Handler(found);
            handlers.Remove_G2C_Handler(cancelled);
        }
    }
    // A cancel that the server answers after the opponent was found comes too late: the entry goes on.
    void OnSearchCancelReply(bool cancel_complete);
    // A failed entry ends here too, so that the next search starts with a fresh bar and friend requests come again; the
    // search's routine ends with it, so that a new search does not meet the old one's requests.
    void EndSearching(const std::string& text_key, bool immediate);
    virtual void OnSearchCancelFinished();
    // A match: the search's clock goes on as the entry's while the page connects to the battle server, whose callbacks
    // come back to this search.
    void EnterBattleServer(const std::string& host, int16_t port, int64_t battle_key);
    // Once the battle server knows the player again: the page's enter request.
    virtual void AskBattleEnter() = 0;
    // The battle that the enter reply set up gets its seed and clock, and the battle page opens.
    static void EnterBattlePage(int64_t random_seed, float sync_time_per_seconds, uint8_t pause_timeout_sec);
    void SetBlockTouches(bool on);

    bool mSearchCancelWait = false;
    bool mSearching = false;
    float mSearchTimeout = 0;
    float mSearchTime = 0;
    float mEnterTime = 0;
    bool mEnterBattleProcessing = false;
    bool mEnterBattleTimeEnabled = false;
    Routine mSearchRoutine;

private:
    const Trackable& mPage;
    const Texts& mTexts;
    Overlay mOverlay;
};

}  // namespace zqd
