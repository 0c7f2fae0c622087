// A frame of the hall of fame's arena ranking while it scrolls to and fro, with 100 and with 10,000 entries paged in.
// Its list recycles its rows, so the longer ranking should cost at most 1.2 times the shorter one.
#include <benchmark/benchmark.h>

#include "base/folders.h"
#include "base/shared_list.h"
#include "client/network_handler.h"
#include "engine/scene/frame_loop.h"
#include "net/packets/account_login.h"
#include "net/packets/mission.h"
#include "player/player_data.h"
#include "player/player_hall_of_fame_data.h"
#include "screens/events/page_hall_of_fame.h"
#include "shell/game_main.h"
#include "tests/support/game/client_run.h"
#include "tests/support/temp_folder.h"

namespace zqd {
namespace {

SharedRecords<CS_HallOfFame_ArenaUserInfo> Ranking(int count) {
    auto list = ShareList<Shared<CS_HallOfFame_ArenaUserInfo>>();
    list->Reserve(count);
    for (int place = 1; place <= count; ++place) {
        const auto entry = MakeShared<CS_HallOfFame_ArenaUserInfo>();
        entry->ranking = place;
        entry->level = 40;
        entry->name = "Ranker " + std::to_string(place);
        entry->key_card_idn = place % 24 + 1;
        entry->rating_point = 4000 - place / 4;
        entry->tier = eARENA_LEAGUE_TIER::Diamond;
        entry->division = 1;
        list->Add(entry);
    }
    return list;
}

void ScrollHallOfFame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TempFolder documents;
    Folders::SetDocuments(documents.Path());
    StartClientWithoutTitle([] { FrameLoop::Step(); });
    PlayerData::Instance().SetHallOfFameUITabFlags(eHallOfFameUI_TabFlag::_ALL_);
    GameMain& main = GameMain::Instance();
    main.LoadPage("PAGE_HallOfFame");
    do FrameLoop::Step();
    while (main.HasPendingPageLoad());
    const Ref<PAGE_HallOfFame> page = As<PAGE_HallOfFame>(main.CurrentPage());
    // The first page's reply, as the network layer hands it over, after all the pages that came before it.
    G2C_HallOfFameArenaAck reply;
    reply.reset = true;
    reply.info_list = Ranking(count);
    reply.last_row = count - 1;
    PlayerHallOfFameData::Instance().UpdateArenaData(nullptr, reply.info_list, reply.last_row, true);
    NetworkHandler::Instance().Received_G2C_Packet(reply);
    FrameLoop::Step();
    const Ref<UIDraggablePanel2> list = page->m_Detail->m_scroll;
    // To and fro over the first fifty rows, which both rankings have, and away from the end, which would fetch more.
    float speed = 37;
    float travelled = 0;
    for (auto _ : state) {
        list->MoveRelative({0, speed, 0});
        travelled += speed;
        if (travelled > 4000 || travelled < 0) speed = -speed;
        FrameLoop::Step();
    }
    state.counters["entries"] = page->m_Detail->UserList() ? page->m_Detail->UserList()->Count() : 0;
    ForgetClientRun();
    Folders::SetDocuments({});
}

BENCHMARK(ScrollHallOfFame)->Name("screens/open_hall_of_fame")->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zqd
