// Answers the card discussion board and the guild board with damaged replies. The sample veteran signs in at the
// stand-in and opens both boards; the boards' addresses then lead to a web host in this process that answers every
// request with the input. Its first byte chooses what the player does, the second how the host answers (the status,
// or a body cut short), the third the row acted on and the fourth the touch that answers a question; the rest is the
// body. Each reply must be shown or end in a toast, and never leave the
// input locked.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include "base/folders.h"
#include "client/http_post_manager.h"
#include "engine/scene/frame_loop.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/controls/ui_input.h"
#include "net/packets/card.h"
#include "net/packets/config.h"
#include "net/packets/guild.h"
#include "net/packets/guild_enums.h"
#include "player/player_card_data.h"
#include "player/player_card_discussion.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "screens/cards/popup_card_discussion.h"
#include "screens/guild/page_guild.h"
#include "screens/guild/ui_page_guild_board.h"
#include "screens/guild/ui_page_guild_board_community.h"
#include "shell/game_main.h"
#include "standin/http_host.h"
#include "tests/support/game/client_run.h"
#include "tests/support/standin/standin_process.h"
#include "tests/support/temp_folder.h"
#include "ui/framework/popup_manager.h"

namespace zqd {
namespace {

// What the host answers with, set before each input's action and read on the host's threads.
class CannedReply {
public:
    void Set(standin::HttpResponse response) {
        const std::lock_guard lock(mutex_);
        response_ = std::move(response);
    }
    standin::HttpResponse Get() const {
        const std::lock_guard lock(mutex_);
        return response_;
    }

private:
    mutable std::mutex mutex_;
    standin::HttpResponse response_;
};

enum class Action : uint8_t {
    CardReload,
    CardMore,
    CardRecommend,
    CardDelete,
    CardOrder,
    CardWrite,
    GuildFirstPage,
    GuildOtherPage,
    GuildWrite,
    GuildModify,
    GuildDelete,
    TouchPopup,
    kCount
};

class BoardsClient {
public:
    BoardsClient() {
        setenv("LC_ALL", "en_US.UTF-8", 1);
        Folders::SetDocuments(documents_ / "documents");
        Folders::SetCache(documents_ / "cache");
        FrameLoop::UseSteppedTime();
        standin_ = std::make_unique<StandinProcess>();
        StartClientWithoutTitle([] { FrameLoop::Step(); });
        LogInOrAbort("veteran");
        card_ = PlayerCardData::Instance().CardList().First()->card_idn;
        host_.AddPrefixRoute("/", [this](const standin::HttpRequest&) { return reply_.Get(); });
    }

    void Play(const uint8_t* data, size_t size) {
        if (size < 4) return;
        const auto action = static_cast<Action>(data[0] % static_cast<uint8_t>(Action::kCount));
        const uint8_t how = data[1];
        standin::HttpResponse response;
        response.body.assign(reinterpret_cast<const char*>(data + 4), size - 4);
        response.status = how % 16 == 1 ? 500 : how % 16 == 2 ? 404 : 200;
        response.cut_off = how % 16 == 3;
        reply_.Set(std::move(response));

        const Ref<UIPageGuildBoardCommunity> posts = OpenGuildBoard();
        const Ref<POPUP_CardDiscussion> board = OpenCardBoard();
        const uint8_t pick = data[2];
        switch (action) {
            case Action::CardReload: board->Reload(); break;
            case Action::CardMore: board->OnGetMoreCommentClicked(); break;
            case Action::CardRecommend:
            case Action::CardDelete: {
                const auto& list = board->DiscussionList();
                const int comment = list.IsEmpty() ? pick : list[pick % list.Count()].m_Discussion->CommentIdx;
                action == Action::CardRecommend ? board->OnRecommendClicked(comment) : board->OnDeleteClicked(comment);
                break;
            }
            case Action::CardOrder: board->OnOderByClicked(); break;
            case Action::CardWrite:
                PlayerCardDiscussion::Instance().SetLastDiscussionInputTime(DateTime::MinValue());
                board->OnRegistrationClicked();
                break;
            case Action::GuildFirstPage: posts->OnBoardPageLoad(0, true); break;
            case Action::GuildOtherPage: posts->OnBoardPageLoad(1 + pick % 4, true); break;
            case Action::GuildWrite:
                posts->m_InputBoard->SetText("A post of the board");
                posts->OnWriteBoardClicked();
                break;
            case Action::GuildModify:
            case Action::GuildDelete: {
                const auto& list = posts->BoardDataList();
                const int post = list.IsEmpty() ? pick : list[pick % list.Count()].BoardIdx;
                action == Action::GuildModify ? posts->OnModifyBoard(post) : posts->OnDeleteBoard(post);
                break;
            }
            case Action::TouchPopup: TouchCurrentPopup(pick); break;
            case Action::kCount: break;
        }
        // A question that the action opened is answered by a touch chosen by the input, and that answer's request
        // runs too.
        Settle();
        if (PopupManager::Instance().CurrentPopup() != board) {
            TouchCurrentPopup(data[3]);
            Settle();
        }
        if (++plays_ % 32 == 0) PopupManager::Instance().CloseAll();
    }

private:
    // Until no request is under way and the input is free again; a lock that outlives every request is a fault. The
    // time allowed is the game's, three times the longest a board request waits for its reply, so that a busy machine,
    // whose frames take longer, is not taken for a lock.
    static void Settle() {
        const Shared<CS_AppConfig> config = PlayerData::Instance().GetAppConfig();
        const float longest = 3.f * static_cast<float>(config ? config->webloading_timeout : 1);
        int calm = 0;
        for (float waited = 0; calm < 3; waited += FrameLoop::kStep) {
            FrameLoop::Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const bool idle = HttpPostManager::Instance().IsEmptySendingData() && !UICamera::LockInputNotify;
            calm = idle ? calm + 1 : 0;
            if (waited > longest) {
                const Ref<PopupBase> popup = PopupManager::Instance().CurrentPopup();
                std::fprintf(stderr, "The boards never settled: requests %s, input %s, page %s, popup %s\n",
                             HttpPostManager::Instance().IsEmptySendingData() ? "done" : "pending",
                             UICamera::LockInputNotify ? "locked" : "free",
                             GameMain::Instance().CurrentPageName().c_str(),
                             popup ? popup->Object().Name().c_str() : "none");
                std::abort();
            }
        }
    }

    static void TouchCurrentPopup(uint8_t pick) {
        const Ref<PopupBase> popup = PopupManager::Instance().CurrentPopup();
        if (!popup) return;
        const auto areas = popup->GetComponentsInChildren<ClickArea>();
        if (areas.IsEmpty()) return;
        UICamera::Notify(&areas[pick % areas.Count()]->Object(), "OnClick");
    }

    Ref<UIPageGuildBoardCommunity> OpenGuildBoard() {
        if (const auto page = As<PAGE_Guild>(GameMain::Instance().CurrentPage())) {
            return As<UIPageGuildBoard>(page->m_GuildBoard)->m_Community;
        }
        PopupManager::Instance().CloseAll();
        PlayerGuildData::Instance().CheckLoadGuildPage(eGuildUITab::BBS);
        Settle();
        const auto page = As<PAGE_Guild>(GameMain::Instance().CurrentPage());
        if (!page) {
            std::fputs("The guild page did not open\n", stderr);
            std::abort();
        }
        // The page asked the stand-in for its posts; from now on the board is asked here.
        auto config = MakeShared<CS_GuildBoardConfig>(*PlayerGuildData::Instance().GuildBoardConfig());
        config->guild_board_url = host_.Address("/");
        PlayerGuildData::Instance().UpdateGuildBoardConfig(config);
        return As<UIPageGuildBoard>(page->m_GuildBoard)->m_Community;
    }

    Ref<POPUP_CardDiscussion> OpenCardBoard() {
        if (const auto board = As<POPUP_CardDiscussion>(PopupManager::Instance().CurrentPopup())) return board;
        PopupManager::Instance().CloseAll();
        POPUP_CardDiscussion::OpenPopup(card_);
        Settle();
        const auto board = As<POPUP_CardDiscussion>(PopupManager::Instance().CurrentPopup());
        if (!board) {
            std::fputs("The card discussion did not open\n", stderr);
            std::abort();
        }
        auto config = MakeShared<CS_CardDiscussionConfig>(*PlayerCardDiscussion::Instance().CardDiscussionConfig());
        config->discussion_url = host_.Address("/");
        PlayerCardDiscussion::Instance().SetCardDiscussionConfig(config);
        return board;
    }

    TempFolder documents_;
    std::unique_ptr<StandinProcess> standin_;
    CannedReply reply_;
    standin::HttpHost host_;
    int card_ = 0;
    int plays_ = 0;
};

}  // namespace
}  // namespace zqd

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Made once and kept to the end of the process: the graphics driver leaks when it is unloaded.
    static auto* client = new zqd::BoardsClient();
    client->Play(data, size);
    return 0;
}
