// The steps that start the real client with its own stand-in, and those that ask its shell.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include "base/files.h"
#include "base/folders.h"
#include "base/format.h"
#include "base/guards.h"
#include "base/parse.h"
#include "base/text.h"
#include "engine/scene/frame_loop.h"
#include "engine/toolkit/text/markup.h"
#include "engine/window/input.h"
#include "net/net_clock.h"
#include "player/player_data.h"
#include "qjlib/qjx_xml.h"
#include "screens/settings/popup_customer_support.h"
#include "shell/game_main.h"
#include "shell/zqd_login.h"
#include "system/global_data.h"
#include "tests/driver/journey.h"
#include "tests/driver/random_seeds.h"
#include "tests/driver/screen_probe.h"
#include "tests/driver/several_clients.h"
#include "tests/support/game/client_run.h"
#include "tests/support/patience.h"
#include "tests/support/standin/filler_accounts.h"
#include "tests/support/standin/standin_process.h"
#include "tests/support/temp_folder.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_base.h"
#include "ui/framework/popup_manager.h"

namespace zqd::driver {
namespace {

// The players of their own that `standin state` asks the stand-in to begin with, on a state folder; none asks for no
// state folder.
std::optional<int>& StateAccounts() {
    static std::optional<int> accounts;
    return accounts;
}

// The stand-in, with every clock moving only by the journey's frames. The journey's first client starts it and steps
// it; another client reaches the same one, and its clocks keep pace with the first one's (several_clients.cpp).
class SteppedServer : public Trackable {
public:
    explicit SteppedServer(Journey& journey) {
        setenv("LC_ALL", "en_US.UTF-8", 1);
        journey.holds_web_on_purpose = [this] { return Command("web-held") != "0"; };
        if (LedBy()) {
            process_ = std::make_unique<StandinProcess>(LedBy()->ports);
            return;
        }
        if (StateAccounts()) {
            state_ = std::make_unique<TempFolder>();
            WriteFillerAccounts(state_->Path(), *StateAccounts());
        }
        // Today at noon, so that no journey crosses a day's change unless it moves the clock there itself.
        const DateTime start = DateTime::Today().AddHours(12);
        StartProcess(start);
        VRL::NetClock::SetManual(true);
        DateTime::FreezeClock(start.ToUniversalTime());
        journey.before_frame += Bind(this, &SteppedServer::Step);
        journey.on_end += Bind(this, &SteppedServer::CheckErrors);
    }

    // A client other than the first reaches a stand-in started again at the same ports on a new control connection.
    std::string Command(const std::string& line) {
        if (!LedBy()) return process_->Command(line);
        try {
            return process_->Command(line);
        } catch (const Error&) {
            if (!process_->HasEnded()) throw;
            process_ = std::make_unique<StandinProcess>(LedBy()->ports);
            return process_->Command(line);
        }
    }

    // Ends the stand-in by SIGKILL, as a machine ends a server, and starts it again on its state, at its ports and
    // at the journey's time.
    void KillAndStartAgain() {
        if (LedBy()) throw Error("only the journey's first client starts the stand-in");
        if (!state_) throw Error("the stand-in keeps no state: begin with \"standin state N\"");
        CheckErrors();
        const LocalPorts ports = process_->Ports();
        process_.reset();
        StartProcess(DateTime::Now());
        if (process_->Ports().ToString() != ports.ToString())
            throw Error("the stand-in came back at other ports: " + process_->Ports().ToString());
    }

    void LetGoBeforeEachStep(Journey& journey) { journey.before_step += Bind(this, &SteppedServer::LetGo); }

private:
    void LetGo() { process_->Command("let-go"); }

    // The answers leave only in the steps, so that a client that reads its connections several times a frame finds
    // them in the same frame however busy the machine.
    void StartProcess(const DateTime& time) {
        std::vector<std::string> arguments = {"--manual-clock", "--answer-in-commands", "--time",
                                              time.ToString("yyyy-MM-dd HH:mm:ss")};
        if (state_) arguments.insert(arguments.end(), {"--state", state_->Path()});
        process_ = std::make_unique<StandinProcess>(arguments);
    }

    void Step(float seconds) {
        VRL::NetClock::Advance(seconds);
        DateTime::AdvanceClock(TimeSpan::FromSeconds(seconds));
        process_->Step(seconds);
    }

    void CheckErrors() {
        if (const std::string errors = process_->TakeErrors(); !errors.empty()) throw Error("the stand-in: " + errors);
    }

    std::unique_ptr<TempFolder> state_;
    std::unique_ptr<StandinProcess> process_;
};

bool& ServerStarted() {
    static bool started = false;
    return started;
}

SteppedServer& Server(Journey& journey) {
    ServerStarted() = true;
    static SteppedServer server(journey);
    return server;
}

// The desktop's opener in place of a browser: it notes each address that the client hands it, so that a journey sees
// where a link leads, and no browser opens.
class BrowserStandIn {
public:
    BrowserStandIn() {
        WriteFileAtomically(folder_ / "xdg-open", std::string("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$0.heard\"\n"));
        std::filesystem::permissions(folder_ / "xdg-open", std::filesystem::perms::owner_all);
        const char* search_path = std::getenv("PATH");
        setenv("PATH", (folder_.Path() + (search_path ? ":" + std::string(search_path) : "")).c_str(), 1);
    }

    // Waits in real time, as the opener runs in a process of its own, for an address that holds `text`, and forgets
    // the addresses handed over until then.
    void Expect(const std::string& text) {
        const std::string heard = folder_ / "xdg-open.heard";
        const auto deadline = std::chrono::steady_clock::now() + kHangPatience;
        std::string addresses;
        while (!Contains(addresses = FileExists(heard) ? ReadTextFile(heard) : "", text)) {
            if (std::chrono::steady_clock::now() > deadline)
                throw Error("the browser was handed \"" + Trim(addresses) + "\"");
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        RemoveFile(heard);
    }

private:
    TempFolder folder_;
};

BrowserStandIn& Browser() {
    static BrowserStandIn browser;
    return browser;
}

}  // namespace

void EnsureServer(Journey& journey) {
    Server(journey);
}

void BeginServerOnState(Journey& journey, int accounts, bool let_go) {
    StateAccounts() = accounts;
    Server(journey);
    if (let_go) Server(journey).LetGoBeforeEachStep(journey);
}

namespace {

void Start(Journey& journey, const Arguments& words) {
    if (GameMain::Exists()) throw Error("the client is running already");
    Server(journey);
    Browser();
    SeedRandomSources();
    if (!words.Has(0)) {
        GameMain::CreateRootScene();
        journey.Frame();
        return;
    }
    StartClientWithoutTitle([&] { journey.Frame(); });
    GameMain::Instance().LoadPage(words.Word(0));
}

void Restart(Journey& journey, const Arguments& words) {
    FrameLoop::Shutdown();
    ForgetClientRun();
    // A new run knows no earlier inquiry: the time of the last one is held only while the client runs.
    POPUP_CustomerSupport::LastSendTime() = DateTime::MinValue();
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
        // What the player reads: a name in it is shown as typed, its markup aside.
        const std::string shown = StripMarkup(AlarmManager::Instance().ShownText());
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

// Signs in and waits until the lobby, or the prologue of a new account, is asked for. On the title page it plays the
// player: it taps "Guest" unless the title signs in by itself, and then the touch to start; the guest is the device's
// own account, which begins as the sample in force. Without the title (after "start PAGE") it logs in through the login
// manager as a guest whose id follows from the sample in force, so that a restart finds the same account. With several
// worlds it ends at the world choice, which the journey then taps.
class DriverLogin : public Trackable {
public:
    // `as_guest` closes the title's sign-in with an ID, which a player who used one last is shown, to go on as a guest.
    void Run(Journey& journey, bool as_guest = false) {
        as_guest_ = as_guest;
        if (!GameMain::Exists()) throw Error("start the client first");
        GameMain& main = GameMain::Instance();
        journey.WaitUntilClear([&]() -> std::string {
            const bool splash = main.CurrentPageName() == "PAGE_Splash" || main.LoadingPageName() == "PAGE_Splash";
            return splash || main.HasPendingPageLoad() ? "the first pages are still loading" : "";
        });
        asked_page_.clear();
        main.SetLoadPageAsyncCompleteCallback(Bind(this, [this](const std::string& page) { asked_page_ = page; }));
        main.CurrentPageName() == "PAGE_Title" ? ThroughTitle(journey) : Direct(journey);
    }

private:
    static constexpr const char* kWorldSelect = "POPUP_WorldSelect";
    // Tries of a guest sign-in, and the game seconds that all of them may take, each of which may meet a fault.
    static constexpr int kMostSignIns = 5;
    static constexpr float kSignInPatience = 120;

    static bool IsTouchable(const std::string& target) { return AimAt(target).obstacle.empty(); }
    static bool IsWorldChoice() {
        const Ref<PopupBase> popup = PopupManager::Instance().CurrentPopup();
        return popup && popup->PopupName() == kWorldSelect;
    }
    // The button of a message about a failed sign-in by which a player goes on, if one is shown.
    static std::string FailureAnswer() {
        for (const char* key : {"POPUP_Reconnect", "POPUP_Retry", "POPUP_OK"}) {
            const std::string target = "POPUP_Message/" + GlobalData::GetLocalizeText(key);
            if (IsTouchable(target)) return target;
        }
        return "";
    }
    static void Tap(Journey& journey, const std::string& target) {
        journey.WaitUntilClear(GestureHeldBack);
        const Vector2 point = AimAt(target).point;
        Input::Post(InputEvent::TouchDown(point));
        journey.Frame();
        Input::Post(InputEvent::TouchUp(point));
        journey.Frame();
    }

    void ThroughTitle(Journey& journey) {
        // The download popup initialises the game before the title offers its sign-in; where it is missing, this
        // does it in its place.
        GameMain& main = GameMain::Instance();
        journey.WaitUntilClear([&]() -> std::string {
            const bool offered = IsTouchable("Guest") || IsShown("m_LoggingInText");
            return main.IsGameInit() || offered ? "" : "the title offers no sign-in";
        });
        if (!main.IsGameInit()) main.StartRoutine(main.GameInit(nullptr, true));
        journey.WaitUntilClear([&] { return main.IsGameInit() ? "" : "the game is not initialised"; });

        // A sign-in that fails shows a message or brings the title's choices back: a player reads the message, goes
        // on, and taps "Guest" again, as often as it takes.
        int sign_ins = 0;
        bool confirming = false;
        // "Guest" is tapped again only once it has gone and come back, not while its first tap is still answered.
        bool guest_went = true;
        // In the language in force, which a player may have changed.
        const std::string yes = "POPUP_Message/" + GlobalData::GetLocalizeText("POPUP_YES");
        journey.WaitUntilClear(
            [&]() -> std::string {
                if (IsWorldChoice() || IsTouchable("TouchArea")) return "";
                const bool guest = IsTouchable("Guest");
                if (!guest) guest_went = true;
                if (as_guest_ && IsTouchable("POPUP_Login/Close")) {
                    Tap(journey, "POPUP_Login/Close");
                } else if (confirming && IsTouchable(yes)) {
                    // A guest account is asked about first.
                    confirming = false;
                    Tap(journey, yes);
                } else if (const std::string answer = FailureAnswer(); !answer.empty()) {
                    Tap(journey, answer);
                } else if (guest && guest_went) {
                    if (++sign_ins > kMostSignIns)
                        throw Error(Format("the title has not signed in in {0} tries", kMostSignIns));
                    guest_went = false;
                    confirming = true;
                    Tap(journey, "Guest");
                }
                return "the title has not signed in";
            },
            kSignInPatience);
        if (IsWorldChoice()) return;
        Tap(journey, "TouchArea");
        AwaitLobby(journey);
    }

    void Direct(Journey& journey) {
        GameMain& main = GameMain::Instance();
        if (!main.IsGameInit()) main.StartRoutine(main.GameInit(nullptr, true));
        journey.WaitUntilClear([&] { return main.IsGameInit() ? "" : "the game is not initialised"; });

        failure_.reset();
        const std::string client = ThisClient() == "A" ? "" : ThisClient() + "-";
        const std::string id = "driver-" + client + Server(journey).Command("account");
        ZQDLogin::Instance().PlatformLogin(id, "", id, eLoginTypeFlag::Normal, LoginPlatform::Guest,
                                           Bind(this, &DriverLogin::OnProgress));
        journey.WaitUntilClear([&]() -> std::string {
            if (failure_) throw Error("the login failed: " + *failure_);
            return !asked_page_.empty() || IsWorldChoice() ? "" : "the login has not finished";
        });
        if (!IsWorldChoice()) AwaitLobby(journey);
    }

    void AwaitLobby(Journey& journey) {
        journey.WaitUntilClear([&]() -> std::string {
            if (asked_page_ == "PAGE_Main" || asked_page_ == "PAGE_Prolog") return "";
            return asked_page_.empty() ? "no page is asked for" : "the page asked for is " + asked_page_;
        });
    }

    void OnProgress(bool success, eLoginProgress progress, VRL::DisconnectErrorCode code, const std::string& message) {
        if (!success) failure_ = Format("{0} {1} {2}", EnumName(progress), ToNumber(code), message);
        if (progress != eLoginProgress::Finished) return;
        const bool is_new = PlayerData::Instance().HasFlag_LoginHasFlag(eLOGIN_HAS_FLAG::IsNew);
        GameMain::Instance().LoadPage(is_new ? "PAGE_Prolog" : "PAGE_Main");
    }

    std::optional<std::string> failure_;
    std::string asked_page_;
    bool as_guest_ = false;
};

// What "note server COMMAND" saw, by command, for a later "expect server same COMMAND".
std::map<std::string, std::string>& NotedAnswers() {
    static std::map<std::string, std::string> noted;
    return noted;
}

void ExpectServerSame(Journey& journey, const Arguments& words) {
    const auto noted = NotedAnswers().find(words.Rest());
    if (noted == NotedAnswers().end()) throw Error("note the command first");
    journey.WaitUntilClear([&] {
        const std::string result = Server(journey).Command(noted->first);
        return result == noted->second ? "" : "the stand-in answers \"" + result + "\", not \"" + noted->second + "\"";
    });
}

DriverLogin& TheLogin() {
    static DriverLogin login;
    return login;
}

void Login(Journey& journey, const Arguments&) {
    TheLogin().Run(journey);
}

// Signs in as a player would who comes back, with the stand-in's faults resting meanwhile.
void SignInAsPlayer(Journey& journey) {
    const bool troubled = Server(journey).Command("trouble").starts_with("on");
    if (troubled) Server(journey).Command("trouble off");
    TheLogin().Run(journey, true);
    if (troubled) Server(journey).Command("trouble on");
}

// Every save file in the documents folder must read as a document, as the client reads it.
void ExpectSavesLoad(Journey&, const Arguments&) {
    int count = 0;
    for (const std::string& path : ListFiles(Folders::Documents())) {
        if (!EndsWithIgnoreCase(path, ".dat")) continue;
        const std::string text = GlobalData::IsEditor()
                                     ? QJX_XML::LoadXmlFromFile(path)
                                     : QJX_XML::LoadXmlFromEncryptFile(path, GlobalData::Instance().GET_EKEY());
        const std::optional<XmlDocument> document = QJX_XML::SafeLoad(text);
        if (!document || !document->Root()) throw Error(path + " is damaged: " + QJX_XML::GetErrorString());
        ++count;
    }
    if (count == 0) throw Error("there is no save file");
    std::cout << count << " save files load" << std::endl;
}

// As a player starts the client again after it has quit. What the client saved as it quit must read whole.
void StartAgain(Journey& journey, const Arguments& words) {
    FrameLoop::Shutdown();
    ExpectSavesLoad(journey, Arguments({}));
    Restart(journey, words);
    SignInAsPlayer(journey);
}

const Step kSteps[] = {
    {"start", Start},
    {"login", Login},
    {"start again", StartAgain},
    // On the title page that the client has gone back to.
    {"sign in again", [](Journey& journey, const Arguments&) { SignInAsPlayer(journey); }},
    {"restart", Restart},
    {"link", [](Journey&, const Arguments& words) { GameMain::Instance().OpenURLText(words.Rest()); }},
    {"account", [](Journey& journey, const Arguments& words) { Server(journey).Command("account " + words.Word(0)); }},
    {"server",
     [](Journey& journey, const Arguments& words) { std::cout << Server(journey).Command(words.Rest()) << std::endl; }},
    {"expect server", ExpectServer},
    // standin state N [let-go]: before the first start, the stand-in begins on a state folder that holds N players of
    // their own beside the samples, and with "let-go" lets go of every account that it may before each step.
    // standin kill: it is killed and started again on that state.
    {"standin state",
     [](Journey& journey, const Arguments& words) {
         if (ServerStarted()) throw Error("the stand-in has started already");
         if (words.Has(1) && words.Word(1) != "let-go") throw Error("write standin state N [let-go]");
         BeginServerOnState(journey, Parse<int>(words.Word(0)), words.Has(1));
     }},
    {"standin kill", [](Journey& journey, const Arguments&) { Server(journey).KillAndStartAgain(); }},
    {"expect browser", [](Journey&, const Arguments& words) { Browser().Expect(words.Rest()); }},
    // trouble SEED [DROP CUT DELAY REFUSE], or trouble off: the stand-in's random faults, shares in percent. Each tells
    // how many it has made.
    {"trouble",
     [](Journey& journey, const Arguments& words) {
         std::cout << "trouble: " << Server(journey).Command(words.Has(0) ? "trouble " + words.Rest() : "trouble")
                   << std::endl;
     }},
    {"expect saves load", ExpectSavesLoad},
    {"note server",
     [](Journey& journey, const Arguments& words) {
         NotedAnswers()[words.Rest()] = Server(journey).Command(words.Rest());
     }},
    {"expect server same", ExpectServerSame},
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
