/*
 * Wraps a vector so that an index or count from a caller is checked before the vector sees it,
 * with `Checked`, `CheckRange` and `CheckedCount` sending bad ones to `ThrowBadIndex`. Loops go
 * through `ListIterator`, which returns to the list's own checked access at each step and so
 * survives a reallocation. Searches build on `FindIndex`, and sorting asks `StableOrder` for an
 * order of indexes before it moves an item. References and the pointer from `data` are plain
 * vector ones, and end when the storage moves.
 */
#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

#include "base/error.h"

namespace zqd {

// The indexes 0 to count - 1, merge-sorted by `less`.
std::vector<int> StableOrder(int count, const std::function<bool(int, int)>& less);

// A position in a List. It holds an index and not an address, so a list that changes under a loop
// gives at worst an Error. A loop does not visit the items added while it runs.
template <class Items>
class ListIterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = typename Items::value_type;
    using difference_type = std::ptrdiff_t;
    using reference = decltype(std::declval<Items&>()[0]);
    using pointer = std::remove_reference_t<reference>*;

    ListIterator() = default;
    ListIterator(Items* items, difference_type index) : items_(items), index_(index) {}

    reference operator*() const { return (*items_)[index_]; }
    pointer operator->() const { return &(*items_)[index_]; }
    reference operator[](difference_type offset) const { return (*items_)[index_ + offset]; }

    ListIterator& operator+=(difference_type offset) {
        index_ += offset;
        return *this;
    }
    ListIterator& operator-=(difference_type offset) { return *this += -offset; }
    ListIterator& operator++() { return *this += 1; }
    ListIterator& operator--() { return *this += -1; }
    // The old index goes into the returned copy before this one steps on.
    ListIterator operator++(int) { return {items_, index_++}; }
    ListIterator operator--(int) { return {items_, index_--}; }
    ListIterator operator+(difference_type offset) const { return {items_, index_ + offset}; }
    ListIterator operator-(difference_type offset) const { return {items_, index_ - offset}; }
    friend ListIterator operator+(difference_type offset, ListIterator it) { return it + offset; }
    difference_type operator-(const ListIterator& other) const { return index_ - other.index_; }
    // Only the indexes are compared, so both iterators must belong to the same list.
    bool operator==(const ListIterator& other) const { return index_ == other.index_; }
    std::strong_ordering operator<=>(const ListIterator& other) const { return index_ <=> other.index_; }

private:
    // Not owned: the list must outlive the iterator and stay at the same address.
    Items* items_ = nullptr;
    difference_type index_ = 0;
};

// A growing array on which every access is checked. Loop over a copy where the body may run
// callbacks that change the list: a reference to an item does not survive that.
template <class T>
class List {
public:
    using value_type = T;
    using reference = typename std::vector<T>::reference;
    using const_reference = typename std::vector<T>::const_reference;
    using iterator = ListIterator<List>;
    using const_iterator = ListIterator<const List>;

    List() = default;
    List(std::initializer_list<T> items) : items_(items) {}
    explicit List(std::vector<T> items) : items_(std::move(items)) {}
    template <std::input_iterator It>
    List(It first, It last) : items_(first, last) {}

    static List Filled(int count, const T& value = T()) { return List(std::vector<T>(CheckedCount(count), value)); }

    int Count() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    // A negative index becomes a huge unsigned number, so the one comparison refuses both ends: -1
    // turns into the largest `size_t`.
    bool HasIndex(std::ptrdiff_t index) const { return static_cast<size_t>(index) < items_.size(); }

    reference operator[](std::ptrdiff_t index) { return items_[Checked(index)]; }
    const_reference operator[](std::ptrdiff_t index) const { return items_[Checked(index)]; }
    reference First() { return (*this)[0]; }
    const_reference First() const { return (*this)[0]; }
    // On an empty list the index is -1, which the check refuses.
    reference Last() { return (*this)[Count() - 1]; }
    const_reference Last() const { return (*this)[Count() - 1]; }
    T AtOr(std::ptrdiff_t index, T fallback = T()) const { return HasIndex(index) ? T(items_[index]) : fallback; }

    // The item is taken by value, so an item of this same list can be added even when the storage
    // moves.
    reference Add(T item) { return items_.emplace_back(std::move(item)); }
    void AddRange(const List& other) {
        // The count is read once, so a list can be added to itself: 1, 2 becomes 1, 2, 1, 2 and
        // the loop ends.
        for (int i = 0, count = other.Count(); i < count; ++i) Add(other[i]);
    }
    void Insert(int index, T item) {
        // The index just past the end is allowed here and appends.
        if (index != Count()) Checked(index);
        items_.insert(items_.begin() + index, std::move(item));
    }
    void Resize(int count) { items_.resize(CheckedCount(count)); }
    void Reserve(int count) { items_.reserve(CheckedCount(count)); }
    void Clear() { items_.clear(); }

    T TakeAt(int index) {
        // The checked access comes first, so a bad index throws before anything is moved or
        // erased.
        T item = std::move((*this)[index]);
        items_.erase(items_.begin() + index);
        return item;
    }
    T TakeFirst() { return TakeAt(0); }
    T TakeLast() { return TakeAt(Count() - 1); }
    void RemoveAt(int index) { TakeAt(index); }
    void RemoveRange(int index, int count) {
        CheckRange(index, count);
        items_.erase(items_.begin() + index, items_.begin() + index + count);
    }
    // Removes the first equal item.
    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index >= 0) RemoveAt(index);
        return index >= 0;
    }
    template <class Test>
    int RemoveAll(Test test) {
        return static_cast<int>(std::erase_if(items_, test));
    }

    // The searches by index give -1 on a miss.
    int IndexOf(const T& item) const {
        return FindIndex([&](const T& other) { return other == item; });
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    template <class Test>
    int FindIndex(Test test) const {
        // The count is read anew at each turn, which keeps the unchecked access in bounds even if
        // `test` shortens the list.
        for (int i = 0; i < Count(); ++i) {
            if (test(items_[i])) return i;
        }
        return -1;
    }
    template <class Test>
    bool Exists(Test test) const {
        return FindIndex(test) >= 0;
    }
    // The first match, or a default value such as an empty handle.
    template <class Test>
    T Find(Test test) const {
        // A miss gives -1, which `AtOr` turns into its default value.
        return AtOr(FindIndex(test));
    }
    template <class Test>
    List FindAll(Test test) const {
        List found;
        for (int i = 0; i < Count(); ++i) {
            // Checked once more, since `test` has run in between and may have shortened the list.
            if (test(items_[i])) found.Add((*this)[i]);
        }
        return found;
    }
    List Range(int index, int count) const {
        CheckRange(index, count);
        return List(items_.begin() + index, items_.begin() + index + count);
    }

    // Stable, and in bounds even when `less` contradicts itself.
    template <class Less = std::less<>>
    void Sort(Less less = {}) {
        // The comparisons run while the items are still in place, so one that throws leaves the
        // order as it was. An order of 2, 0, 1 means that the third item comes first; each index
        // occurs once, so no item is moved from twice.
        const std::vector<int> order =
            StableOrder(Count(), [&](int a, int b) -> bool { return less((*this)[a], (*this)[b]); });
        std::vector<T> sorted;
        sorted.reserve(order.size());
        for (int index : order) sorted.push_back(std::move((*this)[index]));
        items_ = std::move(sorted);
    }
    // The same with a comparison that answers below, at or above 0.
    template <class Compare>
    void SortBy(Compare compare) {
        // Equal items answer 0, which is not below 0, so they keep their order.
        Sort([&](const T& a, const T& b) { return compare(a, b) < 0; });
    }
    void Reverse() { std::reverse(items_.begin(), items_.end()); }

    bool operator==(const List& other) const { return items_ == other.items_; }

    // What the standard algorithms and the test matchers look for.
    iterator begin() { return {this, 0}; }
    // Holds the count at the time of the call. A loop therefore stops there when the list grows,
    // and runs into the checked access when it shrinks.
    iterator end() { return {this, Count()}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, Count()}; }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void push_back(T item) { Add(std::move(item)); }
    T* data() { return items_.data(); }
    const T* data() const { return items_.data(); }

private:
    size_t Checked(std::ptrdiff_t index) const {
        if (!HasIndex(index)) ThrowBadIndex(index, Count());
        return static_cast<size_t>(index);
    }
    void CheckRange(int index, int count) const {
        // Subtracting avoids an overflow of `index + count`. With 5 items, index 3 and count 3
        // fail because 3 > 2, while index 5 and count 0 pass as an empty range. The sum for the
        // error is widened by `0LL` for the same reason.
        if (index < 0 || count < 0 || count > Count() - index) ThrowBadIndex(0LL + index + count, Count());
    }
    static size_t CheckedCount(int count) {
        // Refused before the cast, which would turn -1 into an enormous size.
        if (count < 0) ThrowBadIndex(count, 0);
        return static_cast<size_t>(count);
    }

    std::vector<T> items_;
};

}  // namespace zqd
