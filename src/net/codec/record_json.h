#pragma once

#include <optional>

#include "base/date_time.h"
#include "base/json.h"
#include "base/shared.h"
#include "net/codec/record.h"

// Records as JSON objects keyed by the names of the fields that travel. Enumerations are names (flags joined by
// commas) or numbers, date-times and versions are texts, and what is absent is null.
namespace zqd::VRL {

struct JsonReadOptions {
    // For the replies of web services, which may say more than we read.
    bool ignore_unknown_keys = false;
    // For sample data. With it a date-time may also be "min", "max", or "now" or "today" with offsets in d, h, m and s,
    // as in "today+1d-30m".
    std::optional<DateTime> now;
};

Json ToJson(const Record& record);

// Sets the fields that the object names and leaves the others. Throws with the path of the faulty value.
void ReadJson(const Json& json, Record& record, const JsonReadOptions& options = {});

template <class T>
Shared<T> FromJson(const Json& json, const JsonReadOptions& options = {}) {
    Shared<T> record = MakeShared<T>();
    ReadJson(json, *record, options);
    return record;
}

}  // namespace zqd::VRL
