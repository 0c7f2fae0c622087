/*
 * Keeps one entry for each kind of answer in a section of the account, with the key of its request
 * and its text. Storing finds or adds the kind's entry and overwrites it; the lookup gives the
 * text back only when both kind and key match.
 */
#include "standin/kept_answers.h"

#include "base/list.h"
#include "base/shared.h"
#include "net/codec/describe.h"

namespace zqd::standin {

// One kind's last answer, by the name of its reply, with the key of its request and the answer as JSON.
struct KeptAnswerEntry : VRL::Record {
    ZQD_RECORD;
    std::string kind;
    std::string key;
    std::string answer;
};
ZQD_DESCRIBE_RECORD(KeptAnswerEntry, Record, ZQD_FIELD(kind), ZQD_FIELD(key), ZQD_FIELD(answer));

struct KeptAnswers : VRL::Record {
    ZQD_RECORD;
    List<Shared<KeptAnswerEntry>> answers;
};
ZQD_DESCRIBE_RECORD(KeptAnswers, Record, ZQD_FIELD(answers));

namespace {

constexpr const char* kSection = "kept_answers";

}  // namespace

const std::string* KeptAnswerText(Account& account, const std::string& kind, const std::string& key) {
    const auto entry = account.Section<KeptAnswers>(kSection).answers.Find(
        [&](const Shared<KeptAnswerEntry>& each) { return each->kind == kind; });
    // The pointer leads into the kept entry itself, so the next KeepAnswerText of this kind
    // changes the text behind it.
    return entry && entry->key == key ? &entry->answer : nullptr;
}

void KeepAnswerText(Account& account, const std::string& kind, const std::string& key, std::string text) {
    List<Shared<KeptAnswerEntry>>& answers = account.Section<KeptAnswers>(kSection).answers;
    Shared<KeptAnswerEntry> entry =
        answers.Find([&](const Shared<KeptAnswerEntry>& each) { return each->kind == kind; });
    // Only a kind's first answer adds an entry. A later one under another key replaces it, and the
    // earlier key then finds nothing.
    if (!entry) entry = answers.Add(MakeShared<KeptAnswerEntry>());
    entry->kind = kind;
    entry->key = key;
    entry->answer = std::move(text);
}

}  // namespace zqd::standin
