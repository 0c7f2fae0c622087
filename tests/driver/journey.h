#pragma once

#include <chrono>
#include <functional>
#include <istream>
#include <string>

#include "base/event.h"
#include "base/list.h"
#include "base/log.h"
#include "tests/driver/run_limits.h"

namespace zqd::driver {

// The words of a step after its name; quotes keep several together.
class Arguments {
public:
    explicit Arguments(List<std::string> words) : words_(std::move(words)) {}

    bool Has(int index) const { return words_.HasIndex(index); }
    // These throw for a word that is missing or no number.
    const std::string& Word(int index) const;
    float Number(int index) const;
    // The words from `index` on, joined by spaces.
    std::string Rest(int index = 0) const;
    // The same as a line of a script, with quotes where a word needs them.
    std::string Quoted(int index = 0) const;

private:
    List<std::string> words_;
};

// The folder of the templates and texts that only journeys use, beside the program's assets.
std::string TestAssets();

// Plays a script against the real client, on a stepped clock. A step fails by throwing.
class Journey : public Trackable {
public:
    // How long a step waits for what it needs, in the game's seconds. Work beside the frames is waited for in real
    // time first, and judged by what it does rather than by how long a busy machine takes for it.
    static constexpr float kPatience = 20;
    // Each frame waits until the client's threads are done: it fails once they have used kWorkPatience of the
    // process's processor time, or when the process has used almost none for kWorkStopped, as work that waits for
    // something that never comes.
    static constexpr std::chrono::seconds kWorkPatience{60};
    static constexpr std::chrono::seconds kWorkStopped{60};
    // Each frame waits for web transfers in real time until they are done, and fails once they have received nothing
    // for kTransferStall. While the stand-in holds one slow on purpose, a frame gives them only kTransferMoment; one
    // after which a transfer is still under way does not count against a step's patience while the transfers keep
    // receiving: the step fails once they have received nothing for kTransferStall, or after kOutrunPatience game
    // seconds of such frames.
    static constexpr std::chrono::milliseconds kTransferMoment{20};
    static constexpr std::chrono::seconds kTransferStall{180};
    static constexpr float kOutrunPatience = 600;
    // The run ends when no frame has ended for this long, since that one waits for something that never comes. It is
    // longer than any wait of a frame above.
    static constexpr std::chrono::minutes kFrameStall{15};

    explicit Journey(std::string shots_folder);

    // Reports a failure with its line, the screen's content and a picture, and returns false.
    bool Play(std::istream& script, const std::string& source);

    // Prints the screen's content and saves a picture of it, for a failure.
    void ReportFailure();

    // Plays one line of a script, for a step that is made of others.
    void Run(const std::string& line);
    // Plays one line of a script and checks what it left: raw keys and logged errors.
    void PlayLine(const std::string& line);
    // After the last line: input must be free, and every expected error must have come.
    void Finish();

    // Says whether a web transfer was still under way at its end.
    bool Frame();
    void Wait(float seconds);
    // Runs frames until `obstacle` returns no text, and fails with the last one when patience ends.
    void WaitUntilClear(const std::function<std::string()>& obstacle, float patience = kPatience);
    void Shot(const std::string& name);
    const std::string& ShotsFolder() const { return shots_folder_; }

    // Lets logged errors that hold `text` pass. The journey fails if none comes.
    void ExpectError(std::string text);
    // Throws if an error was logged that nobody expected.
    void CheckErrors();

    // For the steps that bring a server or a clock of their own. Gets the frame's length.
    Event<float> before_frame;
    // The processor time of this thread in `before_frame` so far: the clocks stepped, the stand-in's with a round trip
    // to it, and in a following client the wait for its turn; and in `AsServer`. It is the driver's work and not the
    // client's.
    double SteppingSeconds() const { return stepping_seconds_; }
    // Gives what `make` makes in a server's place, such as the records that a server would send, and counts its
    // processor time with the stepping.
    template <class Make>
    auto AsServer(Make&& make) {
        const double began = ThreadProcessorSeconds();
        auto made = make();
        stepping_seconds_ += ThreadProcessorSeconds() - began;
        return made;
    }
    // After each frame, for the other clients that keep pace.
    Event<> after_frame;
    // Before each step of the journey's own lines, whichever client it acts on.
    Event<> before_step;
    // After the last step; a handler may still throw.
    Event<> on_end;
    // Whether the stand-in holds a web request slow on purpose at this moment, for the stand-in's steps to give.
    std::function<bool()> holds_web_on_purpose;
    // While another client is the one acted on: takes each line but those of the step "client".
    std::function<void(const std::string& line)> relay;

private:
    struct ExpectedError {
        std::string text;
        bool seen = false;
    };

    void OnLog(LogLevel level, const std::string& text);
    void OnKeyMissed(const std::string& key);
    // A key that has no text fails like a logged error, once a label shows it.
    void CheckRawKeys();

    // Says whether the web transfers are done, and fails when they stall.
    bool AwaitTransfers() const;
    // Fails when the client's threads have not ended their work.
    static void AwaitWork();

    std::string shots_folder_;
    double stepping_seconds_ = 0;
    FrameWatch watch_{kFrameStall};
    List<std::string> errors_;
    List<std::string> missed_keys_;
    List<ExpectedError> expected_errors_;
};

// Defines a step for the whole run. A name may have several words, such as "expect text".
struct Step {
    using Function = void (*)(Journey&, const Arguments&);
    Step(const char* name, Function function);
};

}  // namespace zqd::driver
