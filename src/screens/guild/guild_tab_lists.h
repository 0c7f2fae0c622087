#pragma once

#include "ui/widgets/list_item.h"
#include "ui/widgets/ui_draggable_panel2.h"

// The lists of the guild page's tabs, whose rows know their tab.
namespace zqd::GuildScreens {

using ListItems = List<Shared<DP2ListItemBase>>;

// Starts an empty list whose rows take the tab when they are made and let go of it when they are removed.
template <class Row, class Tab>
void InitTabList(UIDraggablePanel2& list, Tab* tab, Delegate<void(const ListItems&)> changed) {
    list.Init(0,
              Bind(tab,
                   [tab](const ListItems& items) {
                       for (const auto& item : items) item->ItemComponent<Row>()->Init(tab);
                   }),
              Bind(tab,
                   [](const ListItems& items) {
                       for (const auto& item : items) item->ItemComponent<Row>()->UnInit();
                   }),
              std::move(changed));
}

// Marks this row alone among the list's.
template <class Row>
void SelectOnly(const UIDraggablePanel2& list, const Ref<Row>& row) {
    for (const auto& item : list.GetList()) item->ItemComponent<Row>()->SetSelect(false);
    row->SetSelect(true);
}

}  // namespace zqd::GuildScreens
