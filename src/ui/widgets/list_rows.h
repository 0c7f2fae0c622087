#pragma once

#include <type_traits>

#include "base/shared.h"
#include "ui/widgets/list_item.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

// Calls `visit` with the row of each item, of a list or a grid, that holds a row of that kind.
template <class Row, class Items, class Visit>
void EachRow(const Items& items, Visit&& visit) {
    for (const auto& item : items) {
        if (const Ref<Row> row = item->template ItemComponent<Row>()) visit(*row);
    }
}

namespace detail {

template <class Row, class... Given>
UIDraggablePanel2::ChangeIndexDelegate GiveRows(const Trackable& owner, Given... given) {
    return Bind(&owner, [given...](const UIDraggablePanel2::Items& items) {
        EachRow<Row>(items, [&](Row& row) { row.Init(given...); });
    });
}

template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<Shared<T>> : std::true_type {};

// Fills the items that need it and stand at an entry; with `kPassOver` an item without a `Row`, or whose entry is an
// empty handle, is left to be filled, and without it a missing row is an error.
template <bool kPassOver, class Row, class Entries, class Fill>
void FillRowsOf(const UIDraggablePanel2::Items& items, const Entries& entries, Fill& fill) {
    for (const auto& item : items) {
        const int index = item->Index();
        if (!item->NeedRefresh || !entries.HasIndex(index)) continue;
        const Ref<Row> row = item->template ItemComponent<Row>();
        const auto& entry = entries[index];
        if constexpr (kPassOver) {
            if constexpr (IsShared<std::decay_t<decltype(entry)>>::value) {
                if (!entry) continue;
            }
            if (!row) continue;
        } else if (!row) {
            ThrowEmptyHandle(typeid(Row));
        }
        item->NeedRefresh = false;
        if constexpr (std::is_invocable_v<Fill&, Row&, decltype(entry), int>) {
            fill(*row, entry, index);
        } else {
            fill(*row, entry);
        }
    }
}

}  // namespace detail

// The change callback of a list whose rows show `entries` by index: each item that needs it and stands at an entry is
// filled by `fill(row, entry)`, or `fill(row, entry, index)`, and marked filled. Every item holds a `Row`.
template <class Row, class Entries, class Fill>
void FillRows(const UIDraggablePanel2::Items& items, const Entries& entries, Fill&& fill) {
    detail::FillRowsOf<false, Row>(items, entries, fill);
}

// The same for a list whose items may hold no `Row` and whose entries may be empty handles: such an item is passed
// over and stays to be filled.
template <class Row, class Entries, class Fill>
void FillFoundRows(const UIDraggablePanel2::Items& items, const Entries& entries, Fill&& fill) {
    detail::FillRowsOf<true, Row>(items, entries, fill);
}

// Starts a list of `count` items whose rows are given `given` through their Init when they are made and let go of it
// through their UnInit when they are removed; `owner` holds these callbacks, and `changed` fills the rows.
template <class Row, class... Given>
void InitRowListGiving(UIDraggablePanel2& list, const Trackable& owner, int count,
                       UIDraggablePanel2::ChangeIndexDelegate changed, Given... given) {
    list.Init(count, detail::GiveRows<Row>(owner, std::move(given)...),
              Bind(&owner,
                   [](const UIDraggablePanel2::Items& items) { EachRow<Row>(items, [](Row& row) { row.UnInit(); }); }),
              std::move(changed));
}

// The same for rows that hold nothing to let go of when they are removed.
template <class Row, class... Given>
void InitRowListGivingOnly(UIDraggablePanel2& list, const Trackable& owner, int count,
                           UIDraggablePanel2::ChangeIndexDelegate changed, Given... given) {
    list.Init(count, detail::GiveRows<Row>(owner, std::move(given)...), {}, std::move(changed));
}

// The same for rows that take their host.
template <class Row, class Host>
void InitRowList(UIDraggablePanel2& list, Host* host, int count, UIDraggablePanel2::ChangeIndexDelegate changed) {
    if (!host) ThrowEmptyHandle(typeid(Host));
    InitRowListGiving<Row>(list, *host, count, std::move(changed), host);
}

// The same for a list that starts empty.
template <class Row, class Host>
void InitRowList(UIDraggablePanel2& list, Host* host, UIDraggablePanel2::ChangeIndexDelegate changed) {
    InitRowList<Row>(list, host, 0, std::move(changed));
}

}  // namespace zqd
