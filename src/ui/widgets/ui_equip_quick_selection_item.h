#pragma once

#include <string>

#include "base/delegate.h"
#include "ui/widgets/quick_selection_looks.h"
#include "ui/widgets/ui_equip_list_item.h"

namespace zqd {

// A row of equipment to choose from, with the looks of the quick selection's rows.
class UIEquipQuickSelectionItem : public UIEquipListItem, public QuickSelectionLooks {
    ZQD_COMPONENT(UIEquipQuickSelectionItem, UIEquipListItem);

public:
    using delegateSelected = Delegate<void(Ref<UIEquipQuickSelectionItem>)>;

    using UIEquipListItem::Init;
    // Also sets the plain look.
    void Init(delegateSelected callback);
    void UnInit() override;

private:
    void OnClick();

    delegateSelected mCallback;
};

}  // namespace zqd
