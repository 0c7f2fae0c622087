#pragma once

#include <string_view>

#include "base/json.h"
#include "net/codec/record_json.h"
#include "player/record_lists.h"
#include "system/halv_time.h"

// Records and packets written as JSON, with times such as "today+1d" read against the server clock.
namespace zqd {

template <class T>
Shared<T> RecordOf(std::string_view json) {
    return VRL::FromJson<T>(Json::Parse(json), {.now = HalvTime::REAL_TIME()});
}

template <class T>
SharedRecords<T> RecordsOf(const List<std::string>& entries) {
    const auto records = ShareList<Shared<T>>();
    for (const std::string& entry : entries) records->Add(RecordOf<T>(entry));
    return records;
}

// One field of each record.
template <class T, class Owner, class Field>
List<Field> FieldsOf(const Records<T>& records, Field Owner::*field) {
    List<Field> values;
    for (const Shared<T>& record : records) values.Add((*record).*field);
    return values;
}

}  // namespace zqd
