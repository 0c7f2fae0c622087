#pragma once

#include <vector>

namespace zqd {

template <class T>
class FrameLinkedList;

// The links that an item of a `FrameLinkedList` carries. It is in at most one list.
template <class T>
class IFrameLinkedListItem {
private:
    friend class FrameLinkedList<T>;

    T* m_prev = nullptr;
    T* m_next = nullptr;
    const FrameLinkedList<T>* m_list = nullptr;
};

// A list of items that it does not own, the newest first. It may be changed during a walk.
template <class T>
class FrameLinkedList {
public:
    FrameLinkedList() = default;
    FrameLinkedList(const FrameLinkedList&) = delete;
    FrameLinkedList& operator=(const FrameLinkedList&) = delete;

    int Count() const { return count; }
    bool Empty() const { return !head; }
    T* Head() const { return head; }
    bool Contains(const T& item) const { return item.m_list == this; }

    // An item that is in a list already stays there.
    void Add(T& item) {
        if (item.m_list) return;
        item.m_list = this;
        item.m_next = head;
        if (head) head->m_prev = &item;
        head = &item;
        ++count;
    }

    void Remove(T& item) {
        if (!Contains(item)) return;
        for (T*& upcoming : iters) {
            if (upcoming == &item) upcoming = item.m_next;
        }
        (item.m_prev ? item.m_prev->m_next : head) = item.m_next;
        if (item.m_next) item.m_next->m_prev = item.m_prev;
        item.m_prev = item.m_next = nullptr;
        item.m_list = nullptr;
        --count;
    }

    void Clear() {
        while (head) Remove(*head);
    }

    // Visits neither what is added meanwhile nor what is removed before its turn.
    template <class Visit>
    void ForEach(Visit visit) {
        struct Walk {
            ~Walk() { iters.pop_back(); }
            std::vector<T*>& iters;
        };
        iters.push_back(head);
        const Walk walk{iters};
        while (T* item = iters.back()) {
            iters.back() = item->m_next;
            visit(*item);
        }
    }

private:
    // The next item of each walk in progress, the innermost last.
    std::vector<T*> iters;
    T* head = nullptr;
    int count = 0;
};

}  // namespace zqd
