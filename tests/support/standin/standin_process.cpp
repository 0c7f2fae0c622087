#include "tests/support/standin/standin_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>

#include "base/bytes.h"
#include "base/date_time.h"
#include "base/files.h"
#include "base/folders.h"
#include "base/format.h"
#include "net/socket.h"
#include "tests/support/patience.h"
#include "tests/support/standin/child_process.h"

namespace zqd {
namespace {

constexpr int kWaitMilliseconds = 100;

std::string ReadLine(int input) {
    std::string line;
    // Ends at a newline, at the end of the pipe or on an error, so a child that dies early gives a
    // short or empty line.
    for (char letter; read(input, &letter, 1) == 1 && letter != '\n';) line += letter;
    return line;
}

}  // namespace

StandinProcess::StandinProcess(const std::vector<std::string>& arguments) {
    std::vector<std::string> words = {JoinPath(Folders::Program(), "zqd-standin")};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // Today at noon, unless the test names its time: a run at any hour meets the same day, so a test that
    // moves the calendar by some hours never crosses midnight into a new day's popups and resets.
    if (std::find(words.begin(), words.end(), "--time") == words.end()) {
        words.push_back("--time");
        words.push_back(DateTime::Today().AddHours(12).ToString("yyyy-MM-dd HH:mm:ss"));
    }

    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw Error("Cannot make a pipe");
    child_ = StartChildProcess(words, ends[1], STDOUT_FILENO);
    // Our copy of the writing end must go before the read, or the pipe would stay open after a
    // child that died and ReadLine would wait for ever.
    close(ends[1]);
    ports_ = LocalPorts::Parse(ReadLine(ends[0]));
    close(ends[0]);
    Connect(words[0]);
}

StandinProcess::StandinProcess(const LocalPorts& running) : ports_(running) {
    Connect("the stand-in at " + running.ToString());
}

void StandinProcess::Connect(const std::string& program) {
    control_ = VRL::Socket::CreateTcp();
    if (!control_->Connect("127.0.0.1", ports_.control)) {
        // A constructor that throws runs no destructor, so the child has to be ended here.
        Stop();
        throw Error(program + " did not start");
    }
    LocalPorts::Current() = ports_;
}

StandinProcess::~StandinProcess() {
    Stop();
}

// Accounts are saved before every reply, so there is nothing to wait for.
void StandinProcess::Stop() {
    if (child_ <= 0) return;
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
}

std::string StandinProcess::Address(const std::string& path) const {
    return ports_.Expand("http://127.0.0.1:$(http)") + path;
}

std::string StandinProcess::Command(const std::string& line) {
    // A second line would bring a second answer, which the next command would take for its own.
    if (line.find('\n') != std::string::npos) throw Error("A command is one line: " + line);

    const auto deadline = std::chrono::steady_clock::now() + kHangPatience;
    std::string unsent = line + "\n";
    std::string answer;
    while (!answer.ends_with('\n')) {
        if (!unsent.empty()) unsent.erase(0, control_->Send(AsBytes(unsent)).bytes);
        VRL::WaitUntilReadable({control_->Handle()}, kWaitMilliseconds);

        std::array<uint8_t, 4096> buffer;
        const VRL::Socket::Transfer read = control_->Receive(buffer);
        if (read.bytes == 0 && !read.would_block) {
            has_ended_ = true;
            throw Error("The stand-in has ended");
        }
        if (std::chrono::steady_clock::now() > deadline) throw Error("The stand-in does not answer " + line);
        answer += AsText(ByteSpan(buffer).first(read.bytes));
    }
    answer.pop_back();

    if (!answer.starts_with("ok")) throw Error(line + ": " + answer);
    // Cuts off the status: "ok 42" gives "42", and the minimum keeps a bare "ok" from starting
    // past its end.
    return answer.substr(std::min<size_t>(answer.size(), 3));
}

void StandinProcess::Step(double seconds) {
    Command(Format("step {0:F7}", seconds));
}

std::string StandinProcess::TakeErrors() {
    const std::string errors = Command("errors");
    const std::string bad_requests = Command("bad-requests");
    if (bad_requests.empty()) return errors;
    return (errors.empty() ? "" : errors + "; ") + "bad requests: " + bad_requests;
}

}  // namespace zqd
