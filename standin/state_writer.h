#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace zqd::standin {

// Writes the files of the stand-in's state on a thread of its own, so that a slow disk holds up only the answers that
// wait for what they tell of to be kept, and not the other connections. Each write has a ticket, counted from 1; a
// file given again before its last text was taken is written once, with the newer text.
//
// A batch of several files is kept whole across a kill: their texts go first into the journal of the state folder,
// which takes its name only once it is whole, then into the files, and the journal goes once they are written. A
// writer that starts on the folder writes again the files of a journal that a kill left there, before the state is
// read.
class StateWriter {
public:
    // The journal's name in the state folder.
    static constexpr std::string_view kJournalName = "state.journal";

    // `folder` holds every file written; without one, a batch is written file by file. `written` is called on the
    // writer's thread after each batch of writes. Throws when a journal left in the folder cannot be written out.
    explicit StateWriter(std::string folder, std::function<void()> written = {});
    // Writes what waits before it ends.
    ~StateWriter();
    StateWriter(const StateWriter&) = delete;
    StateWriter& operator=(const StateWriter&) = delete;

    // Holds back the writes asked for while it lasts, so that they are written as one batch: the answers that wait for
    // the files of one save then wait for one batch rather than for several in a row, and a kill keeps all of them or
    // none.
    class Batch {
    public:
        explicit Batch(StateWriter& writer);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        StateWriter& writer_;
    };

    // The whole text of a file, written as WriteFileAtomically writes it. Answers its ticket. The file is in the
    // folder, or else the write fails.
    int64_t Write(std::string path, std::string text);
    // A file whose new text tells of nothing that an answer waits for, such as a file kept in an older form read
    // again: written once every write asked for is done, a few at a time, so that a write asked for meanwhile waits
    // for no more than those few. It has no ticket. A Write of the same file takes its place.
    void WriteLater(std::string path, std::string text);
    // The ticket of the last write asked for, and the one up to which every write is done.
    int64_t LastTicket() const;
    int64_t WrittenTicket() const;
    // Blocks until every write up to the ticket is done.
    void WaitFor(int64_t ticket);
    // The failures of writes since the last call.
    std::vector<std::string> TakeFailures();

private:
    void Run();
    void WriteBatch(const std::map<std::string, std::string>& batch, std::vector<std::string>& failures);

    const std::string folder_;
    std::function<void()> written_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, std::string> waiting_;
    std::map<std::string, std::string> later_;
    std::vector<std::string> failures_;
    int64_t last_ticket_ = 0;
    int64_t written_ticket_ = 0;
    // The batches that hold the writes back.
    int batches_ = 0;
    bool is_ending_ = false;
    // On the writer's thread: a journal that could not be removed stands until the next one takes its place, so that
    // even a batch of one file then writes one, lest the old journal undo it at the next start.
    bool journal_stands_ = false;
    // Started once the rest is ready and the journal left, if any, is written out.
    std::thread thread_;
};

}  // namespace zqd::standin
