#include "tests/driver/journey.h"

#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>

#include "base/background_work.h"
#include "base/format.h"
#include "base/guards.h"
#include "base/parse.h"
#include "base/text.h"
#include "engine/http/http_request.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/frame_loop.h"
#include "tables/client_string_data.h"
#include "tests/driver/screen_probe.h"

namespace zqd::driver {
namespace {

std::map<std::string, Step::Function>& Steps() {
    static std::map<std::string, Step::Function> steps;
    return steps;
}

List<std::string> Words(const std::string& line) {
    List<std::string> words;
    std::istringstream stream(line);
    for (std::string word; (stream >> std::ws).peek() != '#' && stream >> std::quoted(word);) words.Add(word);
    return words;
}

// A letter, then letters or digits, an underscore and at least one more letter, digit or underscore: "UI_Title".
bool LooksLikeKey(std::string_view text) {
    const auto is_letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto is_word = [&](char c) { return is_letter(c) || (c >= '0' && c <= '9') || c == '_'; };
    const size_t underscore = text.find('_');
    return !text.empty() && is_letter(text[0]) && underscore != std::string_view::npos &&
           underscore + 1 < text.size() && std::ranges::all_of(text, is_word);
}

}  // namespace

std::string TestAssets() {
    namespace fs = std::filesystem;
    const fs::path assets = fs::canonical(fs::canonical("/proc/self/exe").parent_path() / "../assets");
    return assets.parent_path() / "tests/assets";
}

Step::Step(const char* name, Function function) {
    Steps()[name] = function;
}

const std::string& Arguments::Word(int index) const {
    if (!Has(index)) throw Error("the step needs more words");
    return words_[index];
}

std::string Arguments::Quoted(int index) const {
    Word(index);
    List<std::string> words;
    for (const std::string& word : words_.Range(index, words_.Count() - index)) {
        const bool plain = !word.empty() && word.find_first_of(" \t\"\\#") == std::string::npos;
        words.Add(plain ? word : (std::ostringstream() << std::quoted(word)).str());
    }
    return Join(" ", words);
}

float Arguments::Number(int index) const {
    return Parse<float>(Word(index));
}

std::string Arguments::Rest(int index) const {
    Word(index);
    return Join(" ", words_.Range(index, words_.Count() - index));
}

Journey::Journey(std::string shots_folder) : shots_folder_(std::move(shots_folder)) {
    FrameLoop::UseSteppedTime();
    HttpRequest::PumpOnlyInWaits(true);
    LogWritten() += Bind(this, &Journey::OnLog);
    VRL::ClientStringData::OnKeyMissed += Bind(this, &Journey::OnKeyMissed);
}

bool Journey::Play(std::istream& script, const std::string& source) {
    int number = 0;
    std::string line;
    try {
        while (std::getline(script, line)) {
            ++number;
            PlayLine(line);
        }
        line = "(the end)";
        Finish();
        return true;
    } catch (const std::exception& failure) {
        ReportFailure();
        std::cerr << source << ":" << number << ": " << line << "\n  failed: " << failure.what() << "\n";
        return false;
    }
}

void Journey::ReportFailure() {
    std::cerr << "On the screen:\n" << DescribeScreen();
    LogFailures([&] { Shot("failure"); });
}

void Journey::PlayLine(const std::string& line) {
    watch_.Doing(line);
    Run(line);
    CheckRawKeys();
    CheckErrors();
}

void Journey::Finish() {
    WaitUntilClear(InputLockInForce);
    on_end();
    CheckErrors();
    for (const ExpectedError& error : expected_errors_) {
        if (!error.seen) throw Error("no error held \"" + error.text + "\"");
    }
}

void Journey::Run(const std::string& line) {
    const List<std::string> words = Words(line);
    if (words.IsEmpty()) return;
    before_step();
    for (int length = words.Count(); length > 0; --length) {
        const auto step = Steps().find(Join(" ", words.Range(0, length)));
        if (step == Steps().end()) continue;
        if (relay && step->first != "client") return relay(line);
        return step->second(*this, Arguments(words.Range(length, words.Count() - length)));
    }
    List<std::string> names;
    for (const auto& [name, function] : Steps()) names.Add(name);
    throw Error("no such step; there are: " + Join(", ", names));
}

bool Journey::Frame() {
    if (ProcessorTimeIsUp()) {
        throw Error(Format("the run has used its {0} s of processor time", ProcessorTimeLimit().count()));
    }
    const double stepping_began = ThreadProcessorSeconds();
    before_frame(FrameLoop::kStep);
    stepping_seconds_ += ThreadProcessorSeconds() - stepping_began;
    const bool transferring = !AwaitTransfers();
    // Threads are never slow on purpose: the game goes on once they are done, as fast as the machine is.
    AwaitWork();
    FrameLoop::Step();
    after_frame();
    watch_.FrameEnded();
    return transferring;
}

// The frames outrun only a server that is slow on purpose, which is given a moment each frame. Any other answer is
// waited for, since one that came a frame later on a busy machine would change what the game does after it.
bool Journey::AwaitTransfers() const {
    using Clock = std::chrono::steady_clock;
    if (HttpRequest::WaitForAll(kTransferMoment)) return true;
    if (!holds_web_on_purpose) return false;
    int64_t received = HttpRequest::BytesReceivedByAll();
    Clock::time_point received_at = Clock::now();
    while (!holds_web_on_purpose()) {
        if (HttpRequest::WaitForAll(kTransferMoment)) return true;
        if (const int64_t now_received = HttpRequest::BytesReceivedByAll(); now_received != received) {
            received = now_received;
            received_at = Clock::now();
        } else if (Clock::now() - received_at > kTransferStall) {
            throw Error(Format("web transfers have received nothing for {0} s, and the stand-in holds none of them",
                               kTransferStall.count()));
        }
    }
    return false;
}

void Journey::AwaitWork() {
    using Clock = std::chrono::steady_clock;
    // Less than this share of a processor is a process that waits: a thread at work gets far more on the busiest
    // machine.
    constexpr double kWaitingShare = 1.0 / 60;
    // Most frames find nothing to wait for, and read no clock: each reading is a call to the system.
    if (BackgroundWork::WaitUntilIdle(kTransferMoment)) return;
    const double began = ProcessorSeconds();
    double active = began;
    Clock::time_point active_at = Clock::now();
    // Meanwhile web transfers go on receiving, as they would beside the frames.
    do {
        HttpRequest::WaitForAll(kTransferMoment);
        const double used = ProcessorSeconds();
        if (used - began > static_cast<double>(kWorkPatience.count())) {
            throw Error(
                Format("work beside the frames has used {0} s of processor time and goes on", kWorkPatience.count()));
        }
        const std::chrono::duration<double> idle = Clock::now() - active_at;
        if (used - active > idle.count() * kWaitingShare) {
            active = used;
            active_at = Clock::now();
        } else if (idle > kWorkStopped) {
            throw Error(
                Format("work beside the frames has stopped: the client has used almost no processor time "
                       "for {0} s",
                       kWorkStopped.count()));
        }
    } while (!BackgroundWork::WaitUntilIdle(kTransferMoment));
}

void Journey::Wait(float seconds) {
    for (float waited = 0; waited < seconds; waited += FrameLoop::kStep) Frame();
}

void Journey::WaitUntilClear(const std::function<std::string()>& obstacle, float patience) {
    using Clock = std::chrono::steady_clock;
    float outrun = 0;
    int64_t received = HttpRequest::BytesReceivedByAll();
    Clock::time_point received_at = Clock::now();
    for (float waited = 0;;) {
        CheckErrors();
        const std::string reason = obstacle();
        if (reason.empty()) return;
        if (waited >= patience) throw Error(reason);
        // A frame that a web transfer has outrun does not count against the step's patience, as long as the
        // transfers move on.
        if (!Frame()) {
            waited += FrameLoop::kStep;
            received_at = Clock::now();
            continue;
        }
        outrun += FrameLoop::kStep;
        if (const int64_t now_received = HttpRequest::BytesReceivedByAll(); now_received != received) {
            received = now_received;
            received_at = Clock::now();
        } else if (Clock::now() - received_at > kTransferStall) {
            throw Error(
                Format("{0}, with web transfers that have received nothing for {1} s", reason, kTransferStall.count()));
        }
        if (outrun >= kOutrunPatience) {
            throw Error(Format("{0}, with web transfers under way for {1} game seconds", reason, kOutrunPatience));
        }
    }
}

void Journey::Shot(const std::string& name) {
    const std::string path = shots_folder_ + "/" + name + ".png";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteFileAtomically(path, Renderer::Screenshot()->EncodeToPNG());
    std::cout << "Saved " << path << std::endl;
}

void Journey::ExpectError(std::string text) {
    expected_errors_.Add({std::move(text)});
}

void Journey::CheckErrors() {
    if (!errors_.IsEmpty()) throw Error("logged: " + Join("\n  logged: ", std::exchange(errors_, {})));
}

// Plain texts are looked up too; a key is one word with a "_" in it.
void Journey::OnKeyMissed(const std::string& key) {
    // An empty key is an empty text, looked up by every label that has none yet.
    if (!missed_keys_.Contains(key) && LooksLikeKey(key)) missed_keys_.Add(key);
}

void Journey::CheckRawKeys() {
    for (const std::string& key : missed_keys_.FindAll(IsTextShownInGame)) {
        missed_keys_.Remove(key);
        OnLog(LogLevel::Error, "The text key " + key + " is shown raw");
    }
}

void Journey::OnLog(LogLevel level, const std::string& text) {
    if (level < LogLevel::Error) return;
    const int expected =
        expected_errors_.FindIndex([&](const ExpectedError& error) { return Contains(text, error.text); });
    if (expected >= 0) {
        expected_errors_[expected].seen = true;
    } else {
        errors_.Add(text);
    }
}

}  // namespace zqd::driver
