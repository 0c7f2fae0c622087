#pragma once

#include "ui/widgets/list_item.h"
#include "ui/widgets/ui_draggable_panel2.h"

// The lists of the guild page's tabs, whose rows know their tab.
namespace zqd::GuildScreens {

using ListItems = List<Shared<DP2ListItemBase>>;

// Marks this row alone among the list's.
template <class Row>
void SelectOnly(const UIDraggablePanel2& list, const Ref<Row>& row) {
    for (const auto& item : list.GetList()) item->ItemComponent<Row>()->SetSelect(false);
    row->SetSelect(true);
}

}  // namespace zqd::GuildScreens
