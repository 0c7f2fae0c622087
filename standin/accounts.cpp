#include "standin/accounts.h"

#include "base/files.h"
#include "base/format.h"
#include "base/guards.h"
#include "base/log.h"
#include "base/partial_file.h"
#include "base/text.h"
#include "net/codec/record_json.h"
#include "standin/sample_data.h"

namespace zqd::standin {
namespace {

// An account's file is named by its name, encoded: "account-<name>.json".
constexpr std::string_view kFilePrefix = "account-";
constexpr std::string_view kFileEnding = ".json";
// The sections that hold a player's places among the others: a player of its own begins them blank, rather than
// sharing the sample player's guild seat and friends.
const std::set<std::string, std::less<>> kSeats = {"guild", "friends", "supporters"};

}  // namespace

VRL::Record& Account::Section(const std::string& section, const VRL::RecordType& type) {
    is_used_ = true;
    if (const auto known = sections_.find(section); known != sections_.end()) {
        if (&known->second->GetType() != &type) throw Error("The section " + section + " is no " + type.name);
        return *known->second;
    }

    const Shared<VRL::Record> record = type.Create();
    const std::string sample_file = "accounts/" + Sample() + "/" + section;
    if (const Json* kept = saved_["sections"].Find(section)) {
        try {
            data_.Fill(*kept, *record);
        } catch (const Error& failure) {
            throw BadSection(
                Format("the section {0} of the account {1} does not read: {2}", section, name_, failure.what()));
        }
    } else if (!data_.Find(sample_file).IsNull() && !(IsOwnPlayer() && kSeats.count(section))) {
        data_.Load(sample_file, *record);
    }
    sections_[section] = record;
    return *record;
}

bool Account::IsOwnPlayer() const {
    const Json& own = saved_["own_player"];
    return own.GetType() == Json::Type::Bool && own.AsBool();
}

bool Account::HasBegun(const std::string& section) const {
    return sections_.count(section) != 0 || saved_["sections"].Find(section) != nullptr;
}

Accounts::Accounts(SampleData& data, std::string state_folder) : data_(data), state_folder_(std::move(state_folder)) {
    if (state_folder_.empty()) return;
    if (const int swept = PartialFile::SweepLeftovers(state_folder_))
        LogInfo(Format("Stand-in: removed {0} unfinished files from {1}", swept, state_folder_));
}

bool Account::Collect() {
    if (!std::exchange(is_used_, false)) return false;

    Json sections = saved_["sections"];
    for (const auto& [section, record] : sections_) sections.Set(section, VRL::ToJson(*record));
    if (sections == saved_["sections"]) return false;
    saved_.Set("sections", std::move(sections));
    return true;
}

Account* Accounts::Find(const std::string& name) {
    if (Account* kept = FindKept(name)) return kept;
    return IsSample(name) ? &Open(name, name) : nullptr;
}

Account& Accounts::Open(const std::string& name, const std::string& sample, bool as_own_player) {
    if (Account* kept = FindKept(name)) return *kept;
    if (!IsSample(sample)) throw Error("There is no sample account " + sample);

    Json saved;
    saved.Set("sample", sample);
    const bool is_taken =
        Known().Exists([&](const Account* account) { return account->Sample() == sample && !account->IsOwnPlayer(); });
    if (as_own_player || (name != sample && is_taken)) saved.Set("own_player", true);
    return Add(name, std::move(saved));
}

bool Accounts::IsSample(const std::string& name) const {
    const std::optional<std::string> folder = JoinInside(JoinPath(data_.Folder(), "accounts"), name);
    return folder && FolderExists(*folder);
}

// The players of earlier runs are still players of the world: what another does to them reaches them although they
// have not signed in since the start.
List<Account*> Accounts::Known() {
    if (!state_folder_.empty() && !std::exchange(has_read_folder_, true)) {
        for (const std::string& file : ListFiles(state_folder_)) {
            const std::string name = FileNameOf(file);
            if (!StartsWith(name, kFilePrefix) || !EndsWith(name, kFileEnding)) continue;
            // A file that cannot be read leaves out its own player only; its sign-in still fails loudly, and the file
            // stays as it is for its owner to mend.
            try {
                FindKept(PercentDecode(
                    name.substr(kFilePrefix.size(), name.size() - kFilePrefix.size() - kFileEnding.size())));
            } catch (const Error& failure) {
                LogError(Format("Stand-in: the account file {0} is left out: {1}", FileNameOf(file), failure.what()));
            }
        }
    }
    List<Account*> known;
    for (const auto& [name, account] : accounts_) known.Add(account.get());
    return known;
}

void Accounts::Save() {
    if (state_folder_.empty()) return;
    for (const auto& [name, account] : accounts_) {
        if (account->Collect()) WriteFileAtomically(FileOf(name), account->saved_.ToIndentedString());
    }
}

void Accounts::PassOver(const Account& account, const BadSection& failure) {
    if (!passed_over_.insert(failure.what()).second) return;
    const std::string file = state_folder_.empty() ? account.Name() : FileNameOf(FileOf(account.Name()));
    LogError(Format("Stand-in: the account file {0} is left out: {1}", file, failure.what()));
}

Account& Accounts::Add(const std::string& name, Json saved) {
    return *(accounts_[name] = std::make_unique<Account>(name, std::move(saved), data_));
}

Account* Accounts::FindKept(const std::string& name) {
    if (const auto known = accounts_.find(name); known != accounts_.end()) return known->second.get();
    const std::string file = state_folder_.empty() ? std::string() : FileOf(name);
    if (file.empty() || !FileExists(file)) return nullptr;
    Json saved = Json::Parse(ReadTextFile(file), file);
    if (!saved.IsObject() || !saved["sample"].IsString())
        throw Error(file + ": this is no account: it names no sample");
    return &Add(name, std::move(saved));
}

// Names come from clients. Encoded, they hold no separator.
std::string Accounts::FileOf(const std::string& name) const {
    return JoinInside(state_folder_, std::string(kFilePrefix) + PercentEncode(name) + std::string(kFileEnding)).value();
}

}  // namespace zqd::standin
