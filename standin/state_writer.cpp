#include "standin/state_writer.h"

#include <exception>

#include "base/guards.h"

namespace zqd::standin {

StateWriter::StateWriter(std::function<void()> written) : written_(std::move(written)), thread_([this] { Run(); }) {}

StateWriter::~StateWriter() {
    {
        const std::lock_guard lock(mutex_);
        is_ending_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

StateWriter::Batch::Batch(StateWriter& writer) : writer_(writer) {
    const std::lock_guard lock(writer_.mutex_);
    ++writer_.batches_;
}

StateWriter::Batch::~Batch() {
    {
        const std::lock_guard lock(writer_.mutex_);
        --writer_.batches_;
    }
    writer_.changed_.notify_all();
}

int64_t StateWriter::Write(std::string path, std::string text) {
    int64_t ticket = 0;
    {
        const std::lock_guard lock(mutex_);
        waiting_[std::move(path)] = std::move(text);
        ticket = ++last_ticket_;
    }
    changed_.notify_all();
    return ticket;
}

int64_t StateWriter::LastTicket() const {
    const std::lock_guard lock(mutex_);
    return last_ticket_;
}

int64_t StateWriter::WrittenTicket() const {
    const std::lock_guard lock(mutex_);
    return written_ticket_;
}

void StateWriter::WaitFor(int64_t ticket) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return written_ticket_ >= ticket; });
}

std::vector<std::string> StateWriter::TakeFailures() {
    const std::lock_guard lock(mutex_);
    return std::exchange(failures_, {});
}

// Each batch takes every file that waits: the writes asked for until then are all done with it.
void StateWriter::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [&] { return is_ending_ || (!waiting_.empty() && batches_ == 0); });
        if (waiting_.empty()) return;
        const std::map<std::string, std::string> batch = std::exchange(waiting_, {});
        const int64_t ticket = last_ticket_;
        lock.unlock();
        std::vector<std::string> failures;
        for (const auto& [path, text] : batch) {
            try {
                WriteFileAtomically(path, text);
            } catch (const std::exception& failure) {
                failures.push_back(path + ": " + failure.what());
            }
        }
        lock.lock();
        written_ticket_ = ticket;
        failures_.insert(failures_.end(), failures.begin(), failures.end());
        changed_.notify_all();
        if (written_) {
            lock.unlock();
            written_();
            lock.lock();
        }
    }
}

}  // namespace zqd::standin
