// One more line in the open chat window, after as many lines as the argument: the window keeps only the configured
// history, so the 10,000th line should cost what the 100th does.
#include <benchmark/benchmark.h>

#include "base/format.h"
#include "engine/scene/frame_loop.h"
#include "net/packets/account_login.h"
#include "net/packets/content_server.h"
#include "shell/chatting_manager.h"
#include "tests/support/game/client_run.h"
#include "tests/support/player/sample_records.h"

namespace zqd {
namespace {

Shared<CS_Chatting> Line(int number) {
    const auto message = MakeShared<CS_Chatting>();
    message->message_type = eCHATTING_MESSAGE_TYPE::General;
    message->sender = number % 2 == 0 ? "Brightmarch" : "Mirelash";
    message->message_txt = Format("Message number {0}, on its way to the tower with the others.", number);
    return message;
}

void ChatLines(benchmark::State& state) {
    // Its own run of the client, which it ends, as the other benchmarks end theirs.
    StartClientWithoutTitle([] { FrameLoop::Step(); });
    ChattingManager& chat = ChattingManager::Instance();
    chat.SetupFromLoginPost(*RecordOf<G2C_AccountLoginPostNotify>(R"({"chatting_config": {"max_save_message": 100,
        "max_input_character": 80, "broadcasting_type": "SBroadcast", "has_flags": "UseDefaultTabs",
        "filter_list": [{"filter_type": "General", "show_flag": "Filter, Input"}]}})"));
    chat.Clear();
    chat.Open(true, true, 0);
    const int before = static_cast<int>(state.range(0)) - 1;
    for (int i = 0; i < before; ++i) chat.PushMessage(Line(i), false, true);
    FrameLoop::Step();
    int number = before;
    for (auto _ : state) {
        chat.PushMessage(Line(number++), false, true);
        FrameLoop::Step();
    }
    chat.Open(false, true, 0);
    ForgetClientRun();
}
BENCHMARK(ChatLines)->Name("ui/chat_lines")->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zqd
