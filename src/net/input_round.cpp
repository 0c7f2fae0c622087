#include "net/input_round.h"

#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <mutex>
#include <vector>

namespace zqd::VRL {
namespace {

// More ready at once than this and the round asks nothing, as it cannot tell which were left out.
constexpr int kMostReady = 64;

class Watched {
public:
    static Watched& Instance() {
        static auto& watched = *new Watched();
        return watched;
    }

    void Add(int handle) {
        if (handle < 0 || poller_ < 0) return;
        const std::scoped_lock lock(mutex_);
        epoll_event event{};
        // A closing peer or a failure reads as input, so that the read finds the connection's end at once.
        event.events = EPOLLIN | EPOLLRDHUP;
        event.data.fd = handle;
        if (epoll_ctl(poller_, EPOLL_CTL_ADD, handle, &event) != 0 &&
            (errno != EEXIST || epoll_ctl(poller_, EPOLL_CTL_MOD, handle, &event) != 0)) {
            return;
        }
        if (std::ranges::find(handles_, handle) == handles_.end()) handles_.push_back(handle);
    }

    void Remove(int handle) {
        if (handle < 0 || poller_ < 0) return;
        const std::scoped_lock lock(mutex_);
        const auto found = std::ranges::find(handles_, handle);
        if (found == handles_.end()) return;
        handles_.erase(found);
        epoll_ctl(poller_, EPOLL_CTL_DEL, handle, nullptr);
    }

    // The watched handles that have nothing to read, or false when the system cannot tell.
    bool FindQuiet(std::vector<int>& quiet) {
        quiet.clear();
        const std::scoped_lock lock(mutex_);
        if (handles_.empty()) return true;
        std::array<epoll_event, kMostReady> ready;
        const int count = epoll_wait(poller_, ready.data(), kMostReady, 0);
        if (count < 0 || count == kMostReady) return false;
        quiet = handles_;
        for (int i = 0; i < count; ++i) std::erase(quiet, ready[static_cast<size_t>(i)].data.fd);
        return true;
    }

private:
    Watched() : poller_(epoll_create1(EPOLL_CLOEXEC)) {}

    std::mutex mutex_;
    const int poller_;
    std::vector<int> handles_;
};

struct Round {
    bool open = false;
    std::vector<int> quiet;
};

thread_local Round round;

}  // namespace

InputRound::InputRound() {
    round.open = Watched::Instance().FindQuiet(round.quiet);
}

InputRound::~InputRound() {
    round.open = false;
    round.quiet.clear();
}

void InputRound::Watch(int handle) {
    Watched::Instance().Add(handle);
}

void InputRound::Forget(int handle) {
    Watched::Instance().Remove(handle);
    std::erase(round.quiet, handle);
}

bool InputRound::MayHaveInput(int handle) {
    if (!round.open) return true;
    const auto found = std::ranges::find(round.quiet, handle);
    if (found == round.quiet.end()) return true;
    round.quiet.erase(found);
    return false;
}

void InputRound::InputTaken() {
    round.open = false;
}

}  // namespace zqd::VRL
