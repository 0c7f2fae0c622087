/*
 * Keeps player accounts as JSON files on top of sample data. Section turns a saved or sample
 * section into a live record, which callers may go on changing after they receive it, so accounts
 * are listed when asked for and ToWaitFor and Save find changes by comparing records with the JSON
 * last kept. Summaries of chosen fields feed by_value_ and ranked_, through which look-ups also
 * find accounts whose files are not loaded. After a save, the accounts read longest ago may drop
 * their contents, and Reload reads the file again on the next request.
 */
#include "standin/accounts.h"

#include <algorithm>
#include <optional>

#include "base/files.h"
#include "base/format.h"
#include "base/guards.h"
#include "base/log.h"
#include "base/partial_file.h"
#include "base/text.h"
#include "net/codec/record_json.h"
#include "standin/sample_data.h"
#include "standin/state_writer.h"

namespace zqd::standin {
namespace {

// An account's file is named by its name, encoded: "account-<name>.json".
constexpr std::string_view kFilePrefix = "account-";
constexpr std::string_view kFileEnding = ".json";
// The sections that hold a player's places among the others: a player of its own begins them blank, rather than
// sharing the sample player's guild seat, friends and place on the duels' ladder.
const std::set<std::string, std::less<>> kSeats = {"guild", "friends", "supporters", "duels"};
// A file keeps its account's summary as {"fields": "<the names of the fields, by commas>", "values": {...}}.
constexpr const char* kSummary = "summary";

// The account's name from the name of its file, or none for another file.
std::optional<std::string> NameOfFile(const std::string& file) {
    const std::string name = FileNameOf(file);
    if (!StartsWith(name, kFilePrefix) || !EndsWith(name, kFileEnding)) return std::nullopt;
    // For "account-ann.json" this takes 16 - 8 - 5 = 3 characters from position 8, "ann". The
    // prefix and the ending cannot overlap, so the length never falls below zero.
    return PercentDecode(name.substr(kFilePrefix.size(), name.size() - kFilePrefix.size() - kFileEnding.size()));
}

}  // namespace

// The saved JSON has to name a sample: Open sets it, and the paths that read a file check it
// first. A missing "own_player" counts as false.
Account::Account(std::string name, Json saved, SampleData& data, Accounts& accounts)
    : name_(std::move(name)), saved_(std::move(saved)), data_(data), accounts_(accounts) {
    sample_ = saved_["sample"].AsString();
    const Json& own = saved_["own_player"];
    is_own_player_ = own.GetType() == Json::Type::Bool && own.AsBool();
}

VRL::Record& Account::Section(const std::string& section, const VRL::RecordType& type) {
    Reload();
    if (const auto known = sections_.find(section); known != sections_.end()) {
        // The type is compared by the address of its description, so a section has to be asked for
        // with the same type object while its record is loaded.
        if (&known->second->GetType() != &type) throw Error("The section " + section + " is no " + type.name);
        NoteAsked(section);
        return *known->second;
    }

    const Shared<VRL::Record> record = type.Create();
    const std::string sample_file = "accounts/" + Sample() + "/" + section;
    // A saved section wins over the sample's. If filling it fails, the exception leaves before the
    // record enters sections_, so a half-filled record is never handed out later.
    if (const Json* kept = saved_["sections"].Find(section)) {
        try {
            data_.Fill(*kept, *record);
        } catch (const Error& failure) {
            throw BadSection(
                Format("the section {0} of the account {1} does not read: {2}", section, name_, failure.what()));
        }
    } else if (!data_.Find(sample_file).IsNull() && !(IsOwnPlayer() && kSeats.count(section))) {
        // Reached for a section not yet saved. Where the sample has no such file, or an own player
        // asks for one of kSeats, the record stays as Create made it.
        data_.Load(sample_file, *record);
    }
    // The record has to be in sections_ before NoteAsked lists its name, since Collect fetches
    // each asked section with at(), which throws for an absent one.
    sections_[section] = record;
    KeepAsRead(section, *record);
    NoteAsked(section);
    return *record;
}

// Stores the record's JSON as it stands right after reading, so that a later comparison shows just
// what was changed since. A difference at this point, such as a section first filled from the
// sample, asks for a rewrite and does not count as a change to wait for.
void Account::KeepAsRead(const std::string& section, const VRL::Record& record) {
    if (is_summary_only_ || accounts_.state_folder_.empty()) return;
    if (!saved_.Find("sections")) saved_.Set("sections", Json::Object());
    Json& kept = *saved_.Find("sections");
    Json now = VRL::ToJson(record);
    if (const Json* before = kept.Find(section); before && *before == now) return;
    kept.Set(section, std::move(now));
    accounts_.NoteRewrite(*this);
}

// Without a state folder nothing is written, so nothing is compared.
void Account::NoteAsked(const std::string& section) {
    // A summary-only account is a local of Summarize. Listing it would leave a dangling pointer
    // once that account is destroyed.
    if (is_summary_only_) return;
    accounts_.Note(*this);
    if (accounts_.state_folder_.empty()) return;
    asked_.insert(section);
    if (!std::exchange(is_listed_asked_, true)) accounts_.asked_.push_back(this);
}

bool Account::IsOwnPlayer() const {
    return is_own_player_;
}

// True for a section that is saved or has been asked for, even if nothing in it was changed. A
// section that exists only in the sample does not count. Asking here creates no record, but may
// read an unloaded file again and throw.
bool Account::HasBegun(const std::string& section) const {
    const_cast<Account&>(*this).Reload();
    return sections_.count(section) != 0 || saved_["sections"].Find(section) != nullptr;
}

// A file that no longer reads leaves the account's sections unread, as a section that does not read does.
void Account::Reload() {
    if (!is_unloaded_) {
        // Even when nothing has to be read, this moves the account to the recent end of the loaded
        // list, so that one in use is not the first to be unloaded.
        if (!is_summary_only_) accounts_.NoteRead(*this);
        return;
    }
    try {
        saved_ = accounts_.ReadFileOf(name_);
    } catch (const Error& failure) {
        throw BadSection(Format("the account {0} does not read again: {1}", name_, failure.what()));
    }
    // Cleared only after the read succeeds, so a failed read is tried again on the next request.
    is_unloaded_ = false;
    accounts_.NoteRead(*this);
}

// Unloading discards the records and the JSON, so it has to wait until no list still needs them
// and the last ticketed write is done. With ticket 7 and a written ticket of 6 the account stays.
// asked_ has to be empty because Collect would look for its sections among the cleared ones.
bool Account::MayUnload() const {
    return has_file_ && !is_summary_only_ && !has_changes_ && !is_to_rewrite_ && asked_.empty() &&
           !is_listed_unsummarized_ && !is_listed_touched_ && !is_listed_asked_ && !is_listed_used_ &&
           accounts_.summarizing_ != this && (!accounts_.writer_ || ticket_ <= accounts_.writer_->WrittenTicket());
}

Accounts::Accounts(SampleData& data, std::string state_folder, StateWriter* writer)
    : data_(data), state_folder_(std::move(state_folder)), writer_(writer) {
    // Whose sample player the account is.
    fields_.push_back(
        {"sample_player", [](Account& account) { return account.IsOwnPlayer() ? Json() : Json(account.Sample()); }});
    // This string grows with each field that Summarize adds, in order, and is stored beside the
    // values in a file to tell whether a saved summary still fits.
    field_names_ = fields_.front().name;
    if (state_folder_.empty()) return;
    if (const int swept = PartialFile::SweepLeftovers(state_folder_))
        LogInfo(Format("Stand-in: removed {0} unfinished files from {1}", swept, state_folder_));
}

// Brings the kept JSON up to date with the live records and returns whether changes wait to be
// saved. has_changes_ is only ever set here, not cleared, so a change found by an earlier look is
// still reported after its section compares equal.
bool Account::Collect(bool every_section) {
    if (!saved_.Find("sections")) saved_.Set("sections", Json::Object());
    Json& kept = *saved_.Find("sections");
    const auto compare = [&](const std::string& section, const VRL::Record& record) {
        Json now = VRL::ToJson(record);
        const Json* before = kept.Find(section);
        if (before && *before == now) return;
        kept.Set(section, std::move(now));
        has_changes_ = true;
    };
    if (every_section) {
        for (const auto& [section, record] : sections_) compare(section, *record);
    } else {
        for (const std::string& section : asked_) compare(section, *sections_.at(section));
    }
    asked_.clear();
    return has_changes_;
}

// A sample's name opens an account of that name on first use; any other unknown name gives null. A
// kept file that does not read throws.
Account* Accounts::Find(const std::string& name) {
    if (Account* kept = FindKept(name)) return kept;
    return IsSample(name) ? &Open(name, name) : nullptr;
}

// The sample matters only for a new account; one already in memory or on file is returned as it
// is, whatever sample is passed.
Account& Accounts::Open(const std::string& name, const std::string& sample, bool as_own_player) {
    if (Account* kept = FindKept(name)) return *kept;
    if (!IsSample(sample)) throw Error("There is no sample account " + sample);

    Json saved;
    saved.Set("sample", sample);
    // Asked before Add, so the new account cannot count itself. If "ann" opens first with sample
    // "s1", she is that sample's player; "bob" opening with "s1" afterwards becomes an own player.
    const bool is_taken = FirstWithSummary("sample_player", sample) != nullptr;
    if (as_own_player || (name != sample && is_taken)) saved.Set("own_player", true);
    return Add(name, std::move(saved));
}

// Looks in memory only and reads no file. An unloaded account is still found, since unloading
// keeps the Account object.
Account* Accounts::Used(const std::string& name) const {
    const auto known = accounts_.find(name);
    return known == accounts_.end() ? nullptr : known->second.get();
}

bool Accounts::IsSample(const std::string& name) const {
    const std::optional<std::string> folder = JoinInside(JoinPath(data_.Folder(), "accounts"), name);
    return folder && FolderExists(*folder);
}

// The players of earlier runs are still players of the world: what another does to them reaches them although they
// have not signed in since the start, so each file's summary is taken in at the start. A file that cannot be read
// leaves out its own player only; its sign-in still fails loudly, and the file stays as it is for its owner to mend.
void Accounts::Summarize(std::vector<SummaryField> fields) {
    for (SummaryField& field : fields) {
        field_names_ += "," + field.name;
        if (!field.is_looked_up) fields_not_looked_up_.insert(field.name);
        fields_.push_back(std::move(field));
    }
    // Accounts opened before this call were summarized without the new fields, so they are listed
    // to be read again at the next look-up.
    for (const auto& [name, account] : accounts_) Note(*account);
    if (state_folder_.empty()) return;
    for (const std::string& file : ListFiles(state_folder_)) {
        const std::optional<std::string> name = NameOfFile(file);
        // An account already in memory may hold newer state than its file, and was listed just
        // above.
        if (!name || accounts_.count(*name)) continue;
        try {
            Json saved = Json::Parse(ReadTextFile(file), file);
            if (!saved.IsObject() || !saved["sample"].IsString())
                throw Error(file + ": this is no account: it names no sample");
            const Json* kept = saved.Find(kSummary);
            // A saved summary is used only if its field list matches the present one exactly,
            // order included. Otherwise the sections are read to make a new one.
            if (kept && kept->IsObject() && (*kept)["fields"] == Json(field_names_) && (*kept)["values"].IsObject()) {
                SetSummary(*name, (*kept)["values"]);
                continue;
            }
            // A temporary account that reads its sections without entering any of the lists, so a
            // start with many files keeps none of them loaded.
            Account account(*name, std::move(saved), data_, *this);
            account.is_summary_only_ = true;
            SetSummary(*name, ReadSummary(account));
        } catch (const Error& failure) {
            LogError(Format("Stand-in: the account file {0} is left out: {1}", FileNameOf(file), failure.what()));
        }
    }
}

// Values are matched by their JSON text, the same form under which SetSummary files them. Accounts
// found this way are loaded from their files where needed.
List<Account*> Accounts::WithSummary(const std::string& field, const Json& value) {
    Resummarize(false);
    const auto of_field = by_value_.find(field);
    if (of_field == by_value_.end()) return {};
    const auto names = of_field->second.find(value.ToString());
    return names == of_field->second.end() ? List<Account*>() : Opened(names->second);
}

List<Account*> Accounts::WithSummaryField(const std::string& field) {
    Resummarize(false);
    const auto of_field = by_value_.find(field);
    if (of_field == by_value_.end()) return {};
    std::set<std::string> names;
    for (const auto& [value, holders] : of_field->second) names.insert(holders.begin(), holders.end());
    return Opened(names);
}

// The result refers to the live index, so a later look-up or save can change it under a caller
// that still iterates over it.
const std::map<std::string, std::set<std::string>>& Accounts::SummaryValues(const std::string& field) {
    static const std::map<std::string, std::set<std::string>> none;
    Resummarize(false);
    const auto of_field = by_value_.find(field);
    return of_field == by_value_.end() ? none : of_field->second;
}

Account* Accounts::FirstWithSummary(const std::string& field, const Json& value) {
    Resummarize(false);
    const auto of_field = by_value_.find(field);
    if (of_field == by_value_.end()) return nullptr;
    const auto names = of_field->second.find(value.ToString());
    if (names == of_field->second.end()) return nullptr;
    // Opening an account here only lists it for a later summary and does not touch by_value_, so
    // the set being walked stays unchanged. Names whose files do not read are skipped in favour of
    // the next.
    for (const std::string& name : names->second) {
        if (const List<Account*> opened = Opened({name}); !opened.IsEmpty()) return opened[0];
    }
    return nullptr;
}

// Gives the summary as last taken in, without refreshing it; CurrentSummaryField refreshes first.
const Json* Accounts::SummaryOf(const std::string& name) const {
    const auto found = summaries_.find(name);
    return found == summaries_.end() ? nullptr : &found->second;
}

const Json* Accounts::CurrentSummaryField(const std::string& name, const std::string& field) {
    Resummarize(false);
    const Json* summary = SummaryOf(name);
    return summary ? summary->Find(field) : nullptr;
}

// Built from by_value_ on the first request for a field; from then on SetSummary keeps it in step.
// The refresh has to come first, or a new ranking would start from stale values. A field that is
// not looked up gives an empty ranking.
RankedKeys& Accounts::Ranked(const std::string& field) {
    Resummarize(false);
    if (const auto known = ranked_.find(field); known != ranked_.end()) return known->second;
    std::vector<RankedKeys::Key> keys;
    if (const auto of_field = by_value_.find(field); of_field != by_value_.end()) {
        for (const auto& [text, names] : of_field->second) {
            for (const std::string& name : names) keys.emplace_back(text, name);
        }
    }
    RankedKeys& made = ranked_[field];
    made.Assign(std::move(keys));
    return made;
}

size_t Accounts::RankedCount(const std::string& field) {
    return Ranked(field).Size();
}

size_t Accounts::RankedBefore(const std::string& field, const std::string& text, const std::string& name) {
    return Ranked(field).CountBefore({text, name});
}

size_t Accounts::RankedUpTo(const std::string& field, const std::string& text) {
    return Ranked(field).CountUpTo(text);
}

const RankedKeys::Key& Accounts::RankedAt(const std::string& field, size_t index) {
    return Ranked(field).At(index);
}

void Accounts::NoteChanged(Account& account) {
    Note(account);
}

// The two lists are emptied at different times: a look-up drains unsummarized_, a save or a wait
// drains both. The flags keep an account from being listed twice. An account being summarized is
// passed over, or reading its own summary would list it again without end.
void Accounts::Note(Account& account) {
    if (account.is_summary_only_ || summarizing_ == &account) return;
    if (!std::exchange(account.is_listed_unsummarized_, true)) unsummarized_.push_back(&account);
    if (!std::exchange(account.is_listed_touched_, true)) touched_.push_back(&account);
}

// Marks a file whose text should be renewed although no record was changed, which a save hands
// over without keeping a ticket.
void Accounts::NoteRewrite(Account& account) {
    account.is_to_rewrite_ = true;
    if (!std::exchange(account.is_listed_used_, true)) used_.push_back(&account);
}

Json Accounts::ReadSummary(Account& account) {
    // The former value is put back on both ways out, so one summary may be read while another is
    // being read.
    const Account* before = std::exchange(summarizing_, &account);
    Json values = Json::Object();
    try {
        for (const SummaryField& field : fields_) {
            Json value;
            TryRead(account, [&](Account& read) { value = field.read(read); });
            // A null is left out, so the account is absent from that field's index. An own player,
            // for instance, has no "sample_player" entry.
            if (!value.IsNull()) values.Set(field.name, std::move(value));
        }
    } catch (...) {
        summarizing_ = before;
        throw;
    }
    summarizing_ = before;
    return values;
}

// Replaces an account's summary and moves its name within the index. When a value goes from 5 to
// 6, the name leaves the holders of "5", that entry is dropped if now empty, and the name joins
// those of "6"; an existing ranking follows. The old entries have to go before kept is
// overwritten, as they are found by the old values.
void Accounts::SetSummary(const std::string& name, Json values) {
    Json& kept = summaries_[name];
    if (kept == values) return;
    if (kept.IsObject()) {
        for (const Json::Member& member : kept.Members()) {
            if (fields_not_looked_up_.contains(member.name)) continue;
            auto& of_field = by_value_[member.name];
            const auto holders = of_field.find(member.value.ToString());
            if (holders == of_field.end()) continue;
            holders->second.erase(name);
            if (holders->second.empty()) of_field.erase(holders);
            if (const auto ranked = ranked_.find(member.name); ranked != ranked_.end())
                ranked->second.Erase({member.value.ToString(), name});
        }
    }
    for (const Json::Member& member : values.Members()) {
        if (fields_not_looked_up_.contains(member.name)) continue;
        std::string text = member.value.ToString();
        by_value_[member.name][text].insert(name);
        if (const auto ranked = ranked_.find(member.name); ranked != ranked_.end())
            ranked->second.Insert({std::move(text), name});
    }
    kept = std::move(values);
}

// A look-up reads again the summaries of the accounts asked for since the last one; a look at the changes those of
// every account asked for since the last look, since a handler may change a record that it asked for before, and
// gives the file a summary that has changed.
void Accounts::Resummarize(bool every_touched) {
    // The list is swapped out before the walk, so an account noted by a summary read lands in the
    // fresh list and does not disturb the iteration.
    for (Account* account : std::exchange(unsummarized_, {})) {
        account->is_listed_unsummarized_ = false;
        // Skipped on a full look, because Note puts accounts on touched_ as well and the loop
        // below reads them there.
        if (!every_touched) SetSummary(account->name_, ReadSummary(*account));
    }
    if (!every_touched) return;
    for (Account* account : std::exchange(touched_, {})) {
        account->is_listed_touched_ = false;
        account->Reload();
        Json values = ReadSummary(*account);
        if (!state_folder_.empty()) {
            Json kept = Json::Object();
            kept.Set("fields", field_names_);
            kept.Set("values", values);
            // The field list is part of the comparison, so a change of fields renews the file even
            // if the values are equal. It is noted as a rewrite, which does not set for_save.
            if (const Json* before = account->saved_.Find(kSummary); !before || *before != kept) {
                account->saved_.Set(kSummary, std::move(kept));
                NoteRewrite(*account);
            }
        }
        SetSummary(account->name_, std::move(values));
    }
}

// Those of the names that are accounts: one whose file no longer reads is passed over, once logged.
List<Account*> Accounts::Opened(const std::set<std::string>& names) {
    List<Account*> opened;
    for (const std::string& name : names) {
        try {
            if (Account* account = FindKept(name)) opened.Add(account);
        } catch (const Error& failure) {
            if (passed_over_.insert(failure.what()).second)
                LogError(Format("Stand-in: the account {0} is left out: {1}", name, failure.what()));
        }
    }
    return opened;
}

// A look compares only the sections asked for, and an account with changes not yet saved not at all; a save then
// compares every section of each account asked for since the last, once, since a handler may keep a record that it
// asked for before.
Accounts::Wait Accounts::ToWaitFor() {
    // Comes first because reading summaries can ask for sections, and those have to be listed
    // before asked_ is taken.
    Resummarize(true);
    Wait wait;
    for (Account* account : std::exchange(asked_, {})) {
        account->is_listed_asked_ = false;
        if (!std::exchange(account->is_listed_used_, true)) used_.push_back(account);
        // Once has_changes_ is set, the comparison is skipped and the asked sections stay noted
        // until Save collects them all.
        wait.for_save |= account->has_changes_ || account->Collect(false);
        wait.ticket = std::max(wait.ticket, account->ticket_);
    }
    // Tickets 4 and 7 give 7. If 7 is already written, the ticket becomes 0, meaning that no
    // earlier write is left to wait for.
    if (writer_ && wait.ticket <= writer_->WrittenTicket()) wait.ticket = 0;
    return wait;
}

void Accounts::Save() {
    // The result is not needed, but the call moves the asked accounts into used_ and puts changed
    // summaries into the JSON that is written below. Without a state folder used_ stays empty, so
    // no file name is formed.
    ToWaitFor();
    const std::vector<Account*> used = std::exchange(used_, {});
    for (size_t done = 0; done < used.size(); ++done) {
        Account& account = *used[done];
        try {
            const bool has_changes = account.Collect(true);
            if (has_changes || account.is_to_rewrite_) {
                const std::string file = FileOf(account.name_);
                // An account without a file yet is written as a change, lest it be let go before its file is there.
                if (writer_ && (has_changes || !account.has_file_)) {
                    account.ticket_ = writer_->Write(file, account.saved_.ToIndentedString());
                } else if (writer_) {
                    writer_->WriteLater(file, account.saved_.ToIndentedString());
                } else {
                    WriteFileAtomically(file, account.saved_.ToIndentedString());
                }
                account.has_file_ = true;
            }
        } catch (...) {
            // The rest are saved the next time.
            used_.insert(used_.end(), used.begin() + static_cast<ptrdiff_t>(done), used.end());
            throw;
        }
        account.is_listed_used_ = false;
        account.has_changes_ = false;
        account.is_to_rewrite_ = false;
    }
    Unload();
}

// Keeps loaded_ ordered from the latest read to the oldest. Splicing moves the node itself, so
// loaded_at_ stays valid. Without a state folder nothing is listed, and so nothing is unloaded, as
// there would be no file to read back.
void Accounts::NoteRead(Account& account) {
    if (state_folder_.empty()) return;
    if (account.is_listed_read_) {
        loaded_.splice(loaded_.begin(), loaded_, account.loaded_at_);
        return;
    }
    loaded_.push_front(&account);
    account.loaded_at_ = loaded_.begin();
    account.is_listed_read_ = true;
}

// Those read longest ago go first. One held, or whose writes wait, stays, and counts as asked for now.
void Accounts::Unload() {
    if (loaded_.size() <= most_read_) return;
    std::set<const Account*> held;
    if (holders_) holders_(held);
    size_t looked_at = 0;
    const size_t count = loaded_.size();
    // The count taken beforehand ends the loop when every account has to stay. With a limit of 2
    // and A, B, C, D from newest to oldest, D being held, D moves to the front, C and B go, and D
    // and A remain.
    while (loaded_.size() > most_read_ && looked_at++ < count) {
        Account& account = *loaded_.back();
        if (held.contains(&account) || !account.MayUnload()) {
            loaded_.splice(loaded_.begin(), loaded_, std::prev(loaded_.end()));
            continue;
        }
        loaded_.pop_back();
        account.is_listed_read_ = false;
        account.is_unloaded_ = true;
        // The Account stays in accounts_, so pointers to it remain valid, but references that
        // Section returned may not. Whoever keeps one across a save has to report its account
        // through holders_.
        account.sections_.clear();
        account.saved_ = Json();
    }
}

// Lowers the limit to zero for one pass and returns how many accounts could not be unloaded.
size_t Accounts::LetGo() {
    const size_t most = std::exchange(most_read_, 0);
    Unload();
    most_read_ = most;
    return loaded_.size();
}

// Failures are remembered by their text, in the set that Opened also uses, so the same message is
// logged once and a different one for the same account is logged again.
void Accounts::PassOver(const Account& account, const BadSection& failure) {
    if (!passed_over_.insert(failure.what()).second) return;
    const std::string file = state_folder_.empty() ? account.Name() : FileNameOf(FileOf(account.Name()));
    LogError(Format("Stand-in: the account file {0} is left out: {1}", file, failure.what()));
}

// The account is held by pointer, so its address stays the same while the lists refer to it.
Account& Accounts::Add(const std::string& name, Json saved) {
    Account& added = *(accounts_[name] = std::make_unique<Account>(name, std::move(saved), data_, *this));
    NoteRead(added);
    Note(added);
    return added;
}

Account* Accounts::FindKept(const std::string& name) {
    if (const auto known = accounts_.find(name); known != accounts_.end()) return known->second.get();
    const std::string file = state_folder_.empty() ? std::string() : FileOf(name);
    if (file.empty() || !FileExists(file)) return nullptr;
    // The file is read and checked before Add runs, so one that does not read leaves no account
    // behind and throws again on the next try.
    Account& added = Add(name, ReadFileOf(name));
    added.has_file_ = true;
    return &added;
}

Json Accounts::ReadFileOf(const std::string& name) const {
    const std::string file = FileOf(name);
    Json saved = Json::Parse(ReadTextFile(file), file);
    if (!saved.IsObject() || !saved["sample"].IsString())
        throw Error(file + ": this is no account: it names no sample");
    return saved;
}

// Names come from clients. Encoded, they hold no separator.
std::string Accounts::FileOf(const std::string& name) const {
    // For the name "a/b" the file is "account-a%2Fb.json", which NameOfFile turns back into "a/b".
    // value() throws if JoinInside gives no path.
    return JoinInside(state_folder_, std::string(kFilePrefix) + PercentEncode(name) + std::string(kFileEnding)).value();
}

}  // namespace zqd::standin
