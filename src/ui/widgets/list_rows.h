#pragma once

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

}  // namespace detail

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
