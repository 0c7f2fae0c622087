#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/json.h"
#include "base/list.h"
#include "base/shared.h"
#include "net/codec/record_type.h"
#include "standin/ranked_keys.h"

namespace zqd::standin {

class Accounts;
class SampleData;
class StateWriter;

// A section that an account has kept but that does not read as its record.
class BadSection : public Error {
public:
    using Error::Error;
};

// One player's state, in sections that the areas name. A section is any described record. It starts
// as "accounts/<sample>/<section>.json" of the data folder, or blank when there is no such file.
class Account {
public:
    Account(std::string name, Json saved, SampleData& data, Accounts& accounts);

    const std::string& Name() const { return name_; }
    // The sample account that it began as.
    const std::string& Sample() const { return sample_; }
    // Whether it began as a player of its own rather than as its sample's player: with the sample's progress, but
    // without the places that the sample's player holds among the others (its guild, its friends).
    bool IsOwnPlayer() const;

    // Whether the section has been begun, in this run or an earlier one, rather than only sampled.
    bool HasBegun(const std::string& section) const;

    // Changes to it are kept. A kept section that does not read throws BadSection.
    template <class T>
    T& Section(const std::string& section) {
        return static_cast<T&>(Section(section, T::kType));
    }

private:
    friend class Accounts;

    VRL::Record& Section(const std::string& section, const VRL::RecordType& type);
    // Keeps the section just read as its record reads now, so that a later change shows against that.
    void KeepAsRead(const std::string& section, const VRL::Record& record);
    void NoteAsked(const std::string& section);
    // Reads the account's file again, once it has been let go.
    void Reload();
    // Whether it may be let go now: its file holds all of it, and nothing of it waits to be compared or written.
    bool MayUnload() const;
    // Brings `saved_` up to date with the sections asked for since the last call, or with every section, and answers
    // whether it holds changes not yet written.
    bool Collect(bool every_section);

    std::string name_;
    std::string sample_;
    bool is_own_player_ = false;
    Json saved_;
    SampleData& data_;
    Accounts& accounts_;
    std::map<std::string, Shared<VRL::Record>> sections_;
    // The sections asked for since they were last compared with `saved_`.
    std::set<std::string> asked_;
    // Made only to read its summary, from a file that keeps none: nothing of it is kept or listed.
    bool is_summary_only_ = false;
    // Listed among the accounts whose summary is read again at the next look-up, and at the next look at the changes.
    bool is_listed_unsummarized_ = false;
    bool is_listed_touched_ = false;
    // Listed among the accounts asked for since the last look, and among those asked for since the last save.
    bool is_listed_asked_ = false;
    bool is_listed_used_ = false;
    bool has_changes_ = false;
    // Its file is to be written again for what tells of nothing that a player did: a summary or a section read in
    // another form than its record's own, as from a file that an earlier kind of stand-in kept, or a section sampled.
    // The file takes it at the next save, but no answer waits for that write: a file that lost it reads as before.
    bool is_to_rewrite_ = false;
    // Of its last write.
    int64_t ticket_ = 0;
    // Its sections and file have been let go, to be read again when asked for; and whether its file exists.
    bool is_unloaded_ = false;
    bool has_file_ = false;
    // Its place among the accounts read, the one asked for last first.
    std::list<Account*>::iterator loaded_at_;
    bool is_listed_read_ = false;
};

// All accounts, and with a state folder their files.
class Accounts {
public:
    // An empty `state_folder` keeps nothing. Without a writer, the files are written at once.
    // Removes what a stand-in that was killed while writing left in the folder.
    Accounts(SampleData& data, std::string state_folder, StateWriter* writer = nullptr);

    // The account in use or on file; else the sample account of that name; else null.
    Account* Find(const std::string& name);
    // As Find, but a new name begins as a copy of `sample`, which must exist. The account named as the sample, and
    // else the first account of the sample, is the sample's player; any other, and every one opened `as_own_player`,
    // is a player of its own.
    Account& Open(const std::string& name, const std::string& sample, bool as_own_player = false);
    bool IsSample(const std::string& name) const;
    // The account of that name that this run has used, read now or let go, without reading its file; else null.
    Account* Used(const std::string& name) const;

    // A field of the summary that the stand-in keeps in memory of every account, in use or on file: its value for
    // the account, or null for none. The listings of players look accounts up by these rather than read them all.
    // A field that no look-up goes by, such as what a row shows, is kept but not sorted by its values.
    struct SummaryField {
        std::string name;
        std::function<Json(Account&)> read;
        bool is_looked_up = true;
    };
    // Takes the fields and, with a state folder, the summaries of the accounts that earlier runs left in it: each file
    // keeps its account's summary, and one kept by other fields, or none, is read from the account once.
    void Summarize(std::vector<SummaryField> fields);
    // The accounts whose summary holds that value of the field, or any value of it, in the order of their names. An
    // account's summary is read again whenever its sections have been asked for.
    List<Account*> WithSummary(const std::string& field, const Json& value);
    List<Account*> WithSummaryField(const std::string& field);
    // The names of the accounts by each value of the field, as the text of the value (`Json::ToString`), in the order
    // of those texts.
    const std::map<std::string, std::set<std::string>>& SummaryValues(const std::string& field);
    // The summary of the account as the look-ups know it now, or null.
    const Json* SummaryOf(const std::string& name) const;
    // The field of the account's summary, brought up to date with the accounts asked for, or null: read without
    // reading the account.
    const Json* CurrentSummaryField(const std::string& name, const std::string& field);
    // The first of WithSummary, or null.
    Account* FirstWithSummary(const std::string& field, const Json& value);
    // The accounts whose summary holds the field, in the order of the values' texts (`Json::ToString`) and then of the
    // names, as a ranking reads them: how many come before the text and name, how many have a text up to that one, and
    // the text and name at a place counted from 0 (below RankedCount). The order is made at the first call for the
    // field and kept as the summaries change, so that none of these walks through the accounts.
    size_t RankedCount(const std::string& field);
    size_t RankedBefore(const std::string& field, const std::string& text, const std::string& name);
    size_t RankedUpTo(const std::string& field, const std::string& text);
    const RankedKeys::Key& RankedAt(const std::string& field, size_t index);
    // The account's summary is read again at the next look-up: for a change made to a section asked for earlier.
    void NoteChanged(Account& account);

    // Calls `read` with the account; false when a section that it reads does not read: the account is passed over
    // there, as an unreadable file is, with one log line for each such section.
    template <class Read>
    bool TryRead(Account& account, Read read) {
        try {
            read(account);
            return true;
        } catch (const BadSection& failure) {
            PassOver(account, failure);
            return false;
        }
    }
    // What an answer that may tell of the accounts asked for since the last call waits for: the writer's ticket of
    // their last write, if it is not done, and the next Save, where the sections asked for show changes not yet saved.
    // Without a state folder nothing waits.
    struct Wait {
        int64_t ticket = 0;
        bool for_save = false;
    };
    Wait ToWaitFor();
    // Writes what has changed since the last call, or gives it to the writer, and lets go of the accounts read longest
    // ago beyond the bound, but for those that the holders name and those whose writes are not done.
    void Save();

    // The accounts that stay read while they are held beyond a request, such as those of the players signed in.
    using Holders = std::function<void(std::set<const Account*>&)>;
    void SetHolders(Holders holders) { holders_ = std::move(holders); }
    // With a state folder, at most this many accounts stay read but for those held: 1,000 unless set.
    void SetMostRead(size_t most) { most_read_ = most; }
    // Lets go of every account read that is neither held nor waiting for a write, as the bound does of those read
    // longest ago, and answers how many stay read. Without a state folder nothing is let go.
    size_t LetGo();
    // How many accounts are read now.
    size_t ReadCount() const { return loaded_.size(); }

private:
    friend class Account;

    Account& Add(const std::string& name, Json saved);
    Account* FindKept(const std::string& name);
    // The account's summary as its fields read now; a field whose section does not read is left out.
    Json ReadSummary(Account& account);
    void SetSummary(const std::string& name, Json values);
    void Note(Account& account);
    void NoteRewrite(Account& account);
    // Brings the summaries of the accounts asked for since the last look-up, or since the last look at the changes,
    // up to date.
    void Resummarize(bool every_touched);
    List<Account*> Opened(const std::set<std::string>& names);
    std::string FileOf(const std::string& name) const;
    void PassOver(const Account& account, const BadSection& failure);
    RankedKeys& Ranked(const std::string& field);
    Json ReadFileOf(const std::string& name) const;
    void NoteRead(Account& account);
    void Unload();

    SampleData& data_;
    std::string state_folder_;
    StateWriter* writer_;
    std::map<std::string, std::unique_ptr<Account>> accounts_;
    // Asked for since the last look, and since the last save: so that neither goes through every account.
    std::vector<Account*> asked_;
    std::vector<Account*> used_;
    std::vector<SummaryField> fields_;
    // The names of the fields, as each file names those that its summary holds.
    std::string field_names_;
    std::set<std::string> fields_not_looked_up_;
    // By name, and the names by each value of each field.
    std::map<std::string, Json> summaries_;
    std::map<std::string, std::map<std::string, std::set<std::string>>> by_value_;
    // Of the fields that a ranking has read.
    std::map<std::string, RankedKeys> ranked_;
    std::vector<Account*> unsummarized_;
    std::vector<Account*> touched_;
    // The account whose summary is being read, whose sections asked for then are no change.
    const Account* summarizing_ = nullptr;
    // The failures already logged.
    std::set<std::string> passed_over_;
    // The accounts read, the one asked for last first.
    std::list<Account*> loaded_;
    size_t most_read_ = 1000;
    Holders holders_;
};

}  // namespace zqd::standin
