#pragma once

#include "base/list.h"
#include "base/shared.h"

// Searches in the lists of records. An absent list has no entries, and a miss gives an empty handle.
namespace zqd {

template <class T>
bool IsNullOrEmpty(const SharedList<T>& list) {
    return !list || list->IsEmpty();
}

template <class T, class Test>
Shared<T> FirstWhere(const List<Shared<T>>& list, Test test) {
    return list.Find([&](const Shared<T>& entry) { return test(*entry); });
}

template <class T, class Test>
Shared<T> FirstWhere(const SharedList<Shared<T>>& list, Test test) {
    return FirstWhere(OrEmpty(list), test);
}

template <class Records, class Test>
bool AnyWhere(const Records& list, Test test) {
    return FirstWhere(list, test) != nullptr;
}

// The first record whose `field` equals `value`.
template <class Records, class Field, class Wanted>
auto FirstWith(const Records& list, Field field, const Wanted& value) {
    return FirstWhere(list, [&](const auto& entry) { return entry.*field == value; });
}

// Sets how many there are of a thing. Its record is made with the first and removed with the last.
template <class T>
void SetCount(List<Shared<T>>& list, int32_t T::*key, int32_t idn, int32_t T::*count, int32_t total) {
    Shared<T> record = FirstWith(list, key, idn);
    if (!record) record = list.Add(MakeShared<T>());
    (*record).*key = idn;
    (*record).*count = total;
    if (total < 1) list.Remove(record);
}

}  // namespace zqd
