#pragma once

#include <string>

#include "base/delegate.h"
#include "ui/services/card_picker_roles.h"
#include "ui/widgets/quick_selection_looks.h"
#include "ui/widgets/ui_card_small_list_item.h"

namespace zqd {

// A row of the quick selection popup with a small card: touchable, with the looks of the quick selection's rows.
class UICardSmallQuickSelectionItem : public UICardSmallListItem,
                                      public SmallCardPickerRowRole,
                                      public QuickSelectionLooks {
    ZQD_COMPONENT(UICardSmallQuickSelectionItem, UICardSmallListItem);

public:
    using delegateSelected = Delegate<void(Ref<UICardSmallQuickSelectionItem>)>;

    using UICardSmallListItem::Init;
    // Also sets the plain look.
    void Init(delegateSelected callback);
    void UnInit() override;

    int CardIDN() const override;
    void SetSelected(bool selected) override { QuickSelectionLooks::SetSelected(selected); }
    void OnClicked();

private:
    delegateSelected mCallback;
};

}  // namespace zqd
