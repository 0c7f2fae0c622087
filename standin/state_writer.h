#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zqd::standin {

// Writes the files of the stand-in's state on a thread of its own, so that a slow disk holds up only the answers that
// wait for what they tell of to be kept, and not the other connections. Each write has a ticket, counted from 1; a
// file given again before its last text was taken is written once, with the newer text.
class StateWriter {
public:
    // `written` is called on the writer's thread after each batch of writes.
    explicit StateWriter(std::function<void()> written = {});
    // Writes what waits before it ends.
    ~StateWriter();
    StateWriter(const StateWriter&) = delete;
    StateWriter& operator=(const StateWriter&) = delete;

    // Holds back the writes asked for while it lasts, so that they are written as one batch: the answers that wait for
    // the files of one save then wait for one batch rather than for several in a row.
    class Batch {
    public:
        explicit Batch(StateWriter& writer);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        StateWriter& writer_;
    };

    // The whole text of a file, written as WriteFileAtomically writes it. Answers its ticket.
    int64_t Write(std::string path, std::string text);
    // The ticket of the last write asked for, and the one up to which every write is done.
    int64_t LastTicket() const;
    int64_t WrittenTicket() const;
    // Blocks until every write up to the ticket is done.
    void WaitFor(int64_t ticket);
    // The failures of writes since the last call.
    std::vector<std::string> TakeFailures();

private:
    void Run();

    std::function<void()> written_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, std::string> waiting_;
    std::vector<std::string> failures_;
    int64_t last_ticket_ = 0;
    int64_t written_ticket_ = 0;
    // The batches that hold the writes back.
    int batches_ = 0;
    bool is_ending_ = false;
    // Last, so that it starts once the rest is ready.
    std::thread thread_;
};

}  // namespace zqd::standin
