#include "standin/state_writer.h"

#include <exception>
#include <optional>
#include <utility>

#include "base/files.h"
#include "base/format.h"
#include "base/guards.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/partial_file.h"

namespace zqd::standin {
namespace {

// The files given for later that one batch writes.
constexpr size_t kLaterAtOnce = 8;

// A journal: its first line, then for each file a line of the text's length in bytes and the file's name within the
// folder, the text and a line feed, and last a line that ends it. Read back, a journal that is cut short or holds
// anything else is none.
constexpr std::string_view kJournalStart = "zqd state journal\n";
constexpr std::string_view kJournalEnd = "end\n";

// The name of `path` within `folder`, or none for a path outside it.
std::optional<std::string> NameWithin(std::string_view folder, std::string_view path) {
    // Without its last "/", which the root is left without as well.
    folder = folder.substr(0, folder.find_last_not_of('/') + 1);
    if (path.size() <= folder.size() + 1 || !path.starts_with(folder) || path[folder.size()] != '/')
        return std::nullopt;
    std::string name(path.substr(folder.size() + 1));
    if (name.find('\n') != std::string::npos || !JoinInside(folder, name)) return std::nullopt;
    return name;
}

std::string JournalOf(const std::string& folder, const std::map<std::string, std::string>& batch) {
    size_t size = kJournalStart.size() + kJournalEnd.size();
    for (const auto& [path, text] : batch) size += path.size() + text.size() + 24;
    std::string journal;
    journal.reserve(size);
    journal += kJournalStart;
    for (const auto& [path, text] : batch) {
        journal.append(std::to_string(text.size())).append(1, ' ').append(*NameWithin(folder, path)).append(1, '\n');
        journal.append(text).append(1, '\n');
    }
    journal += kJournalEnd;
    return journal;
}

// The files of a journal by their paths in the folder, or none for one that does not read whole.
std::optional<std::map<std::string, std::string>> ReadJournal(const std::string& folder, std::string_view journal) {
    if (!journal.starts_with(kJournalStart)) return std::nullopt;
    journal.remove_prefix(kJournalStart.size());
    std::map<std::string, std::string> files;
    while (journal != kJournalEnd) {
        const size_t line_end = journal.find('\n');
        const size_t space = journal.substr(0, line_end).find(' ');
        if (line_end == std::string_view::npos || space == std::string_view::npos) return std::nullopt;
        const std::optional<size_t> size = TryParsePlainDigits<size_t>(journal.substr(0, space));
        const std::optional<std::string> path = JoinInside(folder, journal.substr(space + 1, line_end - space - 1));
        journal.remove_prefix(line_end + 1);
        if (!size || !path || *size >= journal.size() || journal[*size] != '\n') return std::nullopt;
        files[*path] = std::string(journal.substr(0, *size));
        journal.remove_prefix(*size + 1);
    }
    return files;
}

// A journal whole under its name is a batch that a kill may have cut short among its files: each is written again as
// the batch had it. The journal takes its name only once whole, so one that does not read is no batch of this writer,
// and goes with a word; its files stay as they are. A journal that a kill cut short went no further than its partial
// file, which the start sweeps with the other unfinished files.
void FinishCutBatch(const std::string& folder) {
    if (folder.empty()) return;
    const std::string journal = JoinPath(folder, StateWriter::kJournalName);
    if (!FileExists(journal)) return;
    if (const auto files = ReadJournal(folder, ReadTextFile(journal))) {
        for (const auto& [path, text] : *files) WriteFileAtomically(path, text);
        LogInfo(Format("Stand-in: wrote again the {0} files of a save that a kill cut short in {1}", files->size(),
                       folder));
    } else {
        LogError(Format("Stand-in: {0} does not read whole and is left out; the files stay as they are", journal));
    }
    RemoveFile(journal);
}

}  // namespace

StateWriter::StateWriter(std::string folder, std::function<void()> written)
    : folder_(std::move(folder)), written_(std::move(written)) {
    FinishCutBatch(folder_);
    thread_ = std::thread([this] { Run(); });
}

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
    if (!folder_.empty() && !NameWithin(folder_, path)) throw Error(path + " is not in the state folder " + folder_);
    int64_t ticket = 0;
    {
        const std::lock_guard lock(mutex_);
        later_.erase(path);
        waiting_[std::move(path)] = std::move(text);
        ticket = ++last_ticket_;
    }
    changed_.notify_all();
    return ticket;
}

// A text given later is the newer: where the file waits with a ticket, it takes the place of the text that waits.
void StateWriter::WriteLater(std::string path, std::string text) {
    if (!folder_.empty() && !NameWithin(folder_, path)) throw Error(path + " is not in the state folder " + folder_);
    {
        const std::lock_guard lock(mutex_);
        if (const auto waiting = waiting_.find(path); waiting != waiting_.end()) {
            waiting->second = std::move(text);
        } else {
            later_[std::move(path)] = std::move(text);
        }
    }
    changed_.notify_all();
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

// Each batch takes every file that waits with a ticket, so that the writes asked for until then are all done with it;
// else a few of those given for later, which leave the tickets as they are.
void StateWriter::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [&] { return is_ending_ || ((!waiting_.empty() || !later_.empty()) && batches_ == 0); });
        if (waiting_.empty() && later_.empty()) return;
        std::map<std::string, std::string> batch;
        int64_t ticket = written_ticket_;
        if (!waiting_.empty()) {
            batch = std::exchange(waiting_, {});
            ticket = last_ticket_;
        } else {
            while (!later_.empty() && batch.size() < kLaterAtOnce) batch.insert(later_.extract(later_.begin()));
        }
        lock.unlock();
        std::vector<std::string> failures;
        WriteBatch(batch, failures);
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

// The journal is not synced to the disk, nor are the files: a kill leaves the system all that was written, in the
// order it was written, and a sync would make each batch wait for the disk.
void StateWriter::WriteBatch(const std::map<std::string, std::string>& batch, std::vector<std::string>& failures) {
    const std::string journal = JoinPath(folder_, kJournalName);
    const bool is_journaled = !folder_.empty() && (batch.size() > 1 || journal_stands_);
    if (is_journaled) {
        try {
            WriteFileAtomically(journal, JournalOf(folder_, batch));
            journal_stands_ = true;
        } catch (const std::exception& failure) {
            // The files are written all the same, each whole, as they would be without a journal.
            failures.push_back(journal + ": " + failure.what());
        }
    }
    for (const auto& [path, text] : batch) {
        try {
            WriteFileAtomically(path, text);
        } catch (const std::exception& failure) {
            failures.push_back(path + ": " + failure.what());
        }
    }
    if (!journal_stands_) return;
    try {
        RemoveFile(journal);
        journal_stands_ = false;
    } catch (const std::exception& failure) {
        failures.push_back(journal + ": " + failure.what());
    }
}

}  // namespace zqd::standin
