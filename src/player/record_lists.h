#pragma once

#include "net/packets/lookup.h"

// How the player's state merges and orders its lists of records. `key` is a pointer to a field.
namespace zqd {

template <class T>
using Records = List<Shared<T>>;
// A list that may be absent, or that its readers may keep after it is replaced.
template <class T>
using SharedRecords = SharedList<Shared<T>>;

template <class T, class Key, class Wanted>
int RemoveAllWith(Records<T>& list, Key key, const Wanted wanted) {
    return list.RemoveAll([&](const Shared<T>& entry) { return (*entry).*key == wanted; });
}

template <class T, class Key, class Wanted>
void RemoveFirstWith(Records<T>& list, Key key, const Wanted& wanted) {
    list.Remove(FirstWith(list, key, wanted));
}

// Drops the entries with the record's key and appends the record.
template <class T, class Key>
void PutLast(Records<T>& list, Key key, Shared<T> record) {
    RemoveAllWith(list, key, (*record).*key);
    list.Add(std::move(record));
}

// `records` is a copy because it may be the list itself.
template <class T, class Key>
void PutAllLast(Records<T>& list, Key key, const Records<T> records) {
    for (const Shared<T>& record : records) PutLast(list, key, record);
}

// The record takes the place of the first entry with its key, or is appended.
template <class T, class Key>
void PutInPlace(Records<T>& list, Key key, Shared<T> record) {
    const int index = list.IndexOf(FirstWith(list, key, (*record).*key));
    (index < 0 ? list.Add(nullptr) : list[index]) = std::move(record);
}

template <class T, class Test>
Records<T> AllWhere(const Records<T>& list, Test test) {
    return list.FindAll([&](const Shared<T>& entry) { return test(*entry); });
}

// Stable and ascending. `order` gives a value or a tuple for a record.
template <class T, class Order>
void SortRecords(Records<T>& list, Order order) {
    list.Sort([&](const Shared<T>& a, const Shared<T>& b) { return order(*a) < order(*b); });
}

// What the map holds for the key, or an empty handle.
template <class Map>
typename Map::mapped_type ValueAt(const Map& map, const typename Map::key_type& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second;
}

// The record, or one with every field at its default.
template <class T>
Shared<T> OrBlank(const Shared<T>& record) {
    return record ? record : MakeShared<T>();
}

// The list, which is made if it is absent.
template <class T>
List<T>& Ensured(SharedList<T>& list) {
    if (!list) list = ShareList<T>();
    return *list;
}

}  // namespace zqd
