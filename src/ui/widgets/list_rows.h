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

// Starts a list of `count` items whose rows are given `host` through their Init when they are made and let go of it
// through their UnInit when they are removed; `changed` fills them.
template <class Row, class Host>
void InitRowList(UIDraggablePanel2& list, Host* host, int count, UIDraggablePanel2::ChangeIndexDelegate changed) {
    list.Init(
        count,
        Bind(host,
             [host](const UIDraggablePanel2::Items& items) {
                 EachRow<Row>(items, [host](Row& row) { row.Init(host); });
             }),
        Bind(host, [](const UIDraggablePanel2::Items& items) { EachRow<Row>(items, [](Row& row) { row.UnInit(); }); }),
        std::move(changed));
}

// The same for a list that starts empty.
template <class Row, class Host>
void InitRowList(UIDraggablePanel2& list, Host* host, UIDraggablePanel2::ChangeIndexDelegate changed) {
    InitRowList<Row>(list, host, 0, std::move(changed));
}

}  // namespace zqd
