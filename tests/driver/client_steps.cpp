// The steps that start the real client with its own stand-in, and those that ask its shell.
#include <cstdlib>
#include <iostream>
#include <memory>
#include "app/alarm_manager.h"
#include "app/game_main.h"
#include "base/text.h"
#include "engine/scene/frame_loop.h"
#include "net/net_clock.h"
#include "tests/driver/journey.h"
#include "tests/support/game/client_run.h"
#include "tests/support/standin/standin_process.h"
#include "ui/framework/popup_base.h"
#include "ui/framework/popup_manager.h"

namespace zqd::driver {
namespace {

// The stand-in, with every clock moving only by the journey's frames.
class SteppedServer : public Trackable {
public:
    explicit SteppedServer(Journey& journey) {
        setenv("LC_ALL", "en_US.UTF-8", 1);
        VRL::NetClock::SetManual(true);
        DateTime::FreezeClock(DateTime::UtcNow());
        journey.before_frame += Bind(this, &SteppedServer::Step);
        journey.on_end += Bind(this, &SteppedServer::CheckErrors);
    }

    std::string Command(const std::string& line) { return process_.Command(line); }

private:
    void Step(float seconds) {
        VRL::NetClock::Advance(seconds);
        DateTime::AdvanceClock(TimeSpan::FromSeconds(seconds));
        process_.Step(seconds);
    }

    void CheckErrors() {
        if (const std::string errors = process_.TakeErrors(); !errors.empty()) throw Error("the stand-in: " + errors);
    }

    StandinProcess process_{{"--manual-clock"}};
};

SteppedServer& Server(Journey& journey) {
    static SteppedServer server(journey);
    return server;
}

void Start(Journey& journey, const Arguments& words) {
    if (GameMain::Exists()) throw Error("the client is running already");
    Server(journey);
    if (!words.Has(0)) {
        GameMain::CreateRootScene();
        return journey.Frame();
    }
    StartClientWithoutTitle([&] { journey.Frame(); });
    GameMain::Instance().LoadPage(words.Word(0));
}

void Restart(Journey& journey, const Arguments& words) {
    FrameLoop::Shutdown();
    ForgetClientRun();
    Start(journey, words);
}

void ExpectPage(Journey& journey, const Arguments& words) {
    journey.WaitUntilClear([&]() -> std::string {
        const GameMain& main = GameMain::Instance();
        if (main.HasPendingPageLoad()) return "a page is still loading";
        return main.CurrentPageName() == words.Word(0) ? "" : "the page is \"" + main.CurrentPageName() + "\"";
    });
}

// An empty name stands for no popup.
void AwaitPopup(Journey& journey, const std::string& name) {
    journey.WaitUntilClear([&]() -> std::string {
        const Ref<PopupBase> popup = PopupManager::Instance().CurrentPopup();
        if (PopupManager::Instance().PopupLoadProgress() || (popup && popup->IsClosed()))
            return "a popup is still moving";
        const std::string shown = popup ? popup->PopupName() : "";
        return shown == name ? "" : "the popup is \"" + shown + "\"";
    });
}

void ExpectToast(Journey& journey, const Arguments& words) {
    const std::string wanted = GlobalData::GetLocalizeText(words.Rest());
    journey.WaitUntilClear([&] {
        const std::string shown = AlarmManager::Instance().ShownText();
        return Contains(shown, wanted) ? "" : "the toast is \"" + shown + "\"";
    });
}

// "expect server count C2G_TimeSync = 2"
void ExpectServer(Journey& journey, const Arguments& words) {
    const List<std::string> sides = Split(words.Rest(), " = ");
    if (sides.Count() != 2) throw Error("write COMMAND = RESULT");
    journey.WaitUntilClear([&] {
        const std::string result = Server(journey).Command(sides[0]);
        return result == sides[1] ? "" : "the stand-in answers \"" + result + "\"";
    });
}

const Step kSteps[] = {
    {"start", Start},
    {"restart", Restart},
    {"link", [](Journey&, const Arguments& words) { GameMain::Instance().OpenURLText(words.Rest()); }},
    {"account", [](Journey& journey, const Arguments& words) { Server(journey).Command("account " + words.Word(0)); }},
    {"server",
     [](Journey& journey, const Arguments& words) { std::cout << Server(journey).Command(words.Rest()) << std::endl; }},
    {"expect server", ExpectServer},
    {"expect page", ExpectPage},
    {"expect popup", [](Journey& journey, const Arguments& words) { AwaitPopup(journey, words.Word(0)); }},
    {"expect no popup", [](Journey& journey, const Arguments&) { AwaitPopup(journey, ""); }},
    {"expect toast", ExpectToast},
    {"expect quit",
     [](Journey& journey, const Arguments&) {
         journey.WaitUntilClear([] { return FrameLoop::IsQuitRequested() ? "" : "the client goes on"; });
     }},
};

}  // namespace
}  // namespace zqd::driver
