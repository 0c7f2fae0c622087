#pragma once

#include <optional>
#include <string>

#include "base/json.h"
#include "net/codec/record.h"
#include "net/codec/record_json.h"
#include "standin/accounts.h"

// The answers that a request which pays hears again when it is sent again: a finish whose answer a lost connection or
// a killed stand-in kept from the client comes again, and hears what it was first told, neither paid twice nor
// refused. They are kept in the account's state, beside what the request changed, so that a restart on the same state
// finds them too.
namespace zqd::standin {

// The text of the last answer of that kind that the account was given, when it was given under that key; else null.
const std::string* KeptAnswerText(Account& account, const std::string& kind, const std::string& key);
// Keeps the answer in place of the last one of its kind: one for each kind and account.
void KeepAnswerText(Account& account, const std::string& kind, const std::string& key, std::string text);

// The last answer of the reply's kind, when the request that it answered had that key: what names the battle that it
// ended (a stage, a climb, a floor, a round).
template <class Reply>
std::optional<Reply> KeptAnswer(Account& account, const std::string& key) {
    const std::string* text = KeptAnswerText(account, Reply::kType.name, key);
    if (!text) return std::nullopt;
    Reply reply;
    VRL::ReadJson(Json::Parse(*text), reply, {.ignore_unknown_keys = true});
    return reply;
}

template <class Reply>
void KeepAnswer(Account& account, const std::string& key, const Reply& reply) {
    KeepAnswerText(account, Reply::kType.name, key, VRL::ToJson(reply).ToString());
}

}  // namespace zqd::standin
