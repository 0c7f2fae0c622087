#include "base/background_work.h"

#include <condition_variable>
#include <mutex>

namespace zqd {
namespace {

struct Count {
    std::mutex lock;
    std::condition_variable changed;
    int under_way = 0;
};

Count& TheCount() {
    static Count count;
    return count;
}

}  // namespace

BackgroundWork::Scope::Scope() {
    Count& count = TheCount();
    const std::scoped_lock lock(count.lock);
    ++count.under_way;
}

void BackgroundWork::Scope::End() {
    if (!std::exchange(counted_, false)) return;
    Count& count = TheCount();
    const std::scoped_lock lock(count.lock);
    if (--count.under_way == 0) count.changed.notify_all();
}

int BackgroundWork::UnderWay() {
    Count& count = TheCount();
    const std::scoped_lock lock(count.lock);
    return count.under_way;
}

bool BackgroundWork::WaitUntilIdle(std::chrono::milliseconds limit) {
    Count& count = TheCount();
    std::unique_lock lock(count.lock);
    return count.changed.wait_for(lock, limit, [&] { return count.under_way == 0; });
}

}  // namespace zqd
