// Several real clients in one journey. The first runs in the driver's own process; each other one runs in a driver
// process of its own, with its own documents folder, device and account, against the first one's stand-in. They keep
// pace: every frame of the journey is a frame of every client and one step of the stand-in's clock, whichever client
// the step acts on, so that the game's time, the calendar and the stand-in's manual clock stay the same for all.
#include "tests/driver/several_clients.h"

#include <fnmatch.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>

#include "base/checked.h"
#include "base/files.h"
#include "base/format.h"
#include "base/parse.h"
#include "base/partial_file.h"
#include "base/text.h"
#include "engine/device/device_facts.h"
#include "engine/window/screen.h"
#include "net/net_clock.h"
#include "tests/driver/journey.h"
#include "tests/support/standin/child_process.h"
#include "tests/support/temp_folder.h"

namespace zqd::driver {
namespace {

// How long, in real time, one side waits for the other's next line. Each frame sends one, and a driver whose frame
// does not end ends itself before this.
constexpr int kPatienceMilliseconds =
    std::chrono::duration_cast<std::chrono::milliseconds>(Journey::kFrameStall + std::chrono::minutes(1)).count();

std::optional<Leader>& TheLeader() {
    static std::optional<Leader> leader;
    return leader;
}

bool& KeepingPace() {
    static bool keeping = false;
    return keeping;
}

// A frame of this client for another one's step.
void FrameKeepingPace(Journey& journey) {
    KeepingPace() = true;
    try {
        journey.Frame();
    } catch (...) {
        KeepingPace() = false;
        throw;
    }
    KeepingPace() = false;
}

// One line a message; the line breaks of a failure travel as a character that no step holds.
class Channel {
public:
    explicit Channel(int socket) : socket_(socket) {}
    ~Channel() { close(socket_); }
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    void Send(std::string message) {
        message = Replace(message, "\n", "\x1e") + "\n";
        for (size_t sent = 0; sent < message.size();) {
            const ssize_t written = send(socket_, message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
            if (written <= 0) throw Error("the other driver has ended");
            sent += static_cast<size_t>(written);
        }
    }

    // Throws when the other side ends or stays silent.
    std::string Receive() {
        for (;;) {
            if (const size_t end = buffer_.find('\n'); end != std::string::npos) {
                std::string line = Replace(buffer_.substr(0, end), "\x1e", "\n");
                buffer_.erase(0, end + 1);
                return line;
            }
            pollfd wait{socket_, POLLIN, 0};
            if (poll(&wait, 1, kPatienceMilliseconds) <= 0) throw Error("the other driver does not answer");
            char block[4096];
            const ssize_t read = recv(socket_, block, sizeof block, 0);
            if (read <= 0) throw Error("the other driver has ended");
            buffer_.append(block, static_cast<size_t>(read));
        }
    }

private:
    int socket_;
    std::string buffer_;
};

// A message's first word, and the rest.
std::pair<std::string, std::string> Split(const std::string& message) {
    const size_t space = message.find(' ');
    if (space == std::string::npos) return {message, ""};
    return {message.substr(0, space), message.substr(space + 1)};
}

// The driver program that plays another client: this one, or the driver beside it when this is another program
// built on the driver, such as the benchmarks.
std::string DriverProgram() {
    const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe");
    const std::filesystem::path driver = self.parent_path() / "zqd-drive";
    return std::filesystem::exists(driver) ? driver.string() : self.string();
}

// Another client, as the journey's first one sees it: a driver process that plays it.
class Follower {
public:
    // `home` keeps its documents across its starts.
    Follower(const std::string& name, Journey& journey, const std::string& home) : name_(name) {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) throw Error("cannot make a socket pair");
        const std::string program = DriverProgram();
        std::vector<std::string> words = {program,
                                          "--follow",
                                          "3",
                                          "--home",
                                          home,
                                          "--shots",
                                          journey.ShotsFolder() + "/" + name,
                                          "--size",
                                          Format("{0}x{1}", Screen::Width(), Screen::Height())};
        child_ = StartChildProcess(std::move(words), ends[1], 3);
        close(ends[1]);
        channel_ = std::make_unique<Channel>(ends[0]);
        if (child_ < 0) throw Error("cannot start client " + name);
        const LocalPorts& ports = LocalPorts::Current();
        channel_->Send(Format("begin {0} {1} {2}", name, DateTime::UtcNow().Ticks(), ports.ToString()));
    }

    ~Follower() {
        channel_.reset();
        if (!killed_) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
    }

    // Whether it needs the frames of the others: not while it acts itself, nor once it has ended or been killed.
    bool KeepsPace() const { return !acting_ && !ended_ && !killed_; }
    bool IsKilled() const { return killed_; }
    bool WasKillExpected() const { return kill_expected_; }

    // One frame while another client acts.
    void KeepPace() {
        std::string answer;
        if (Survive([&] { answer = Answer("frame"); })) Expect(answer);
    }

    // Plays a message that takes frames ("run LINE" or "end"): each frame that it asks for is a frame of the whole
    // journey.
    void Act(Journey& journey, const std::string& message) {
        acting_ = true;
        std::string answer;
        const bool alive = Survive([&] {
            try {
                channel_->Send(message);
                while ((answer = channel_->Receive()) == "turn") {
                    FrameKeepingPace(journey);
                    channel_->Send("go");
                }
            } catch (...) {
                acting_ = false;
                throw;
            }
        });
        acting_ = false;
        if (!alive) return;
        Expect(answer);
        ended_ = message == kEnd;
    }

    // Ends its process at once, as the system ends an app: no quit routine, no save, no goodbye to the servers.
    void Kill() {
        kill(child_, SIGKILL);
        AwaitKill();
    }

    // It is to kill itself at a moment of its own choosing, such as in the middle of a write.
    void ExpectKill() { kill_expected_ = true; }

    static constexpr const char* kEnd = "end";

private:
    std::string Answer(const std::string& message) {
        channel_->Send(message);
        return channel_->Receive();
    }

    // Runs a talk with the process. Says false when the process ended in it by a kill that it was to make.
    bool Survive(const std::function<void()>& talk) {
        try {
            talk();
            return true;
        } catch (const std::exception&) {
            if (!kill_expected_) throw;
            AwaitKill();
            return false;
        }
    }

    void AwaitKill() {
        int status = 0;
        if (waitpid(child_, &status, 0) != child_) throw Error("client " + name_ + " has gone");
        killed_ = true;
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
            throw Error(Format("client {0} ended with status {1}, not by a kill", name_, status));
        std::cout << "client " << name_ << " killed" << std::endl;
    }

    void Expect(const std::string& answer) const {
        const auto [word, rest] = Split(answer);
        if (word == "failed") throw Error("client " + name_ + ": " + rest);
        if (word != "ok") throw Error("client " + name_ + " answered \"" + answer + "\"");
    }

    std::string name_;
    pid_t child_ = -1;
    std::unique_ptr<Channel> channel_;
    bool acting_ = false;
    bool ended_ = false;
    bool kill_expected_ = false;
    bool killed_ = false;
};

// The clients of the journey, as its first one keeps them.
class Clients : public Trackable {
public:
    explicit Clients(Journey& journey) : journey_(journey) {
        journey.after_frame += Bind(this, &Clients::KeepPace);
        journey.on_end += Bind(this, &Clients::End);
    }

    // The client that the following steps act on.
    void Choose(const std::string& name) {
        if (name == kFirst) {
            journey_.relay = nullptr;
            return;
        }
        Get(name);
        journey_.relay = [this, name](const std::string& line) { Relay(name, line); };
    }

    // A client that has been killed starts again in a new process at its next step, on the same documents.
    // A client that has killed itself as it was to finds its steps skipped up to "expect killed", as a player's touches
    // after the app has gone, since the moment of the kill depends on work beside the frames.
    void Relay(const std::string& name, const std::string& line) {
        if (name == kFirst) return journey_.PlayLine(line);
        std::unique_ptr<Follower>& held = followers_[name];
        if (held && held->IsKilled() && held->WasKillExpected()) {
            if (line == kExpectKilled) {
                held.reset();
            } else {
                std::cout << "client " << name << " is gone: \"" << line << "\" skipped" << std::endl;
            }
            return;
        }
        Follower& follower = Get(name);
        if (line == "kill") return follower.Kill();
        if (line.starts_with("kill at ")) follower.ExpectKill();
        follower.Act(journey_, "run " + line);
        if (line == kExpectKilled) held.reset();
    }

private:
    static constexpr const char* kFirst = "A";
    static constexpr const char* kExpectKilled = "expect killed";

    Follower& Get(const std::string& name) {
        std::unique_ptr<Follower>& follower = followers_[name];
        if (!follower || follower->IsKilled()) {
            follower.reset();
            EnsureServer(journey_);
            std::unique_ptr<TempFolder>& home = homes_[name];
            if (!home) home = std::make_unique<TempFolder>();
            follower = std::make_unique<Follower>(name, journey_, home->Path());
        }
        return *follower;
    }

    void KeepPace() {
        for (auto& [name, follower] : followers_) {
            if (follower && follower->KeepsPace()) follower->KeepPace();
        }
    }

    void End() {
        journey_.relay = nullptr;
        for (auto& [name, follower] : followers_) {
            if (!follower) continue;
            if (follower->IsKilled()) throw Error("client " + name + " was killed and not started again");
            follower->Act(journey_, Follower::kEnd);
        }
    }

    Journey& journey_;
    // The clients' folders, which outlive a killed client's process for its next start. Declared first, so that they
    // go after the processes.
    std::map<std::string, std::unique_ptr<TempFolder>> homes_;
    std::map<std::string, std::unique_ptr<Follower>> followers_;
};

Clients& TheClients(Journey& journey) {
    static Clients clients(journey);
    return clients;
}

// "client B" makes the following steps act on client B, started at its first mention; "client A" goes back to the
// first. "client B tap Close" acts on B for one step.
void ClientStep(Journey& journey, const Arguments& words) {
    if (LedBy()) throw Error("only the journey's first client names the others");
    const std::string name = words.Word(0);
    if (!words.Has(1)) return TheClients(journey).Choose(name);
    TheClients(journey).Relay(name, words.Quoted(1));
}

// The first client runs in the journey's own process, which a kill would end.
void RefuseKill(Journey&, const Arguments&) {
    if (!LedBy()) throw Error("only a client other than the first can be killed");
}

// "kill at write NAME [N]": the Nth piece, from now on, of a file whose name matches NAME (where "*" stands for any
// text) ends the process halfway through its write. The leader waits for that kill.
void KillAtWrite(Journey& journey, const Arguments& words) {
    RefuseKill(journey, words);
    const std::string pattern = words.Word(0);
    auto left = std::make_shared<std::atomic<int>>(words.Has(1) ? ToInt(words.Number(1)) : 1);
    PartialFile::SetWatch([pattern, left](const std::string& path) {
        if (fnmatch(pattern.c_str(), FileNameOf(path).c_str(), 0) == 0 && --*left == 0) kill(getpid(), SIGKILL);
    });
}

// Waits until the client armed by "kill at write" has killed itself.
void ExpectKilled(Journey& journey, const Arguments& words) {
    RefuseKill(journey, words);
    journey.WaitUntilClear([] { return "the client lives on"; });
}

const Step kSteps[] = {
    {"client", ClientStep}, {"kill", RefuseKill}, {"kill at write", KillAtWrite}, {"expect killed", ExpectKilled}};

}  // namespace

bool OnlyKeepsPace() {
    return KeepingPace();
}

const std::optional<Leader>& LedBy() {
    return TheLeader();
}

std::string ThisClient() {
    return LedBy() ? LedBy()->client : "A";
}

bool FollowLeader(Journey& journey, int socket) {
    Channel channel(socket);
    const auto [begin, rest] = Split(channel.Receive());
    const auto [name, more] = Split(rest);
    const auto [ticks, ports] = Split(more);
    if (begin != "begin") throw Error("the leader did not begin");
    TheLeader() = Leader{name, LocalPorts::Parse(ports), DateTime(Parse<int64_t>(ticks), DateTimeKind::Utc)};
    LocalPorts::Current() = TheLeader()->ports;
    DeviceFacts::UseOwnIdentifier("client " + name);
    VRL::NetClock::SetManual(true);
    DateTime::FreezeClock(TheLeader()->clock);

    bool acting = false;
    const Trackable owner;
    journey.before_frame += Bind(&owner, [&](float seconds) {
        if (acting) {
            channel.Send("turn");
            if (channel.Receive() != "go") throw Error("the leader did not give the turn");
        }
        VRL::NetClock::Advance(seconds);
        DateTime::AdvanceClock(TimeSpan::FromSeconds(seconds));
    });
    for (;;) {
        const auto [word, line] = Split(channel.Receive());
        try {
            acting = word != "frame";
            if (word == "frame") {
                FrameKeepingPace(journey);
                journey.CheckErrors();
            } else if (word == "run") {
                journey.PlayLine(line);
            } else if (word == "end") {
                journey.Finish();
            } else {
                throw Error("no such message: " + word);
            }
            acting = false;
            channel.Send("ok");
        } catch (const std::exception& failure) {
            acting = false;
            std::cerr << "Client " << name << " failed at \"" << (line.empty() ? word : line) << "\"\n";
            journey.ReportFailure();
            channel.Send(std::string("failed ") + failure.what());
            return false;
        }
        if (word == "end") return true;
    }
}

}  // namespace zqd::driver
