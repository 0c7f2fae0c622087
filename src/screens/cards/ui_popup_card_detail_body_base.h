#pragma once

#include "engine/scene/component.h"
#include "screens/cards/card_detail_popup_link.h"

namespace zqd {

class UIWidget;

// The contract of the tab bodies of the card detail popup: made ready once, shown and refreshed when their tab is
// chosen, hidden when another is. A body may take its content from its template when first shown; until then it has
// nothing to hide, and what its `Init` does to its content waits for `OnContentBuilt`.
class UIPopupCardDetailBodyBase : public Component {
    ZQD_COMPONENT(UIPopupCardDetailBodyBase, Component);

public:
    virtual void Init(Ref<CardDetailPopupLink> popup);
    virtual void UnInit() {}
    virtual void Show();
    virtual void Hide();
    virtual void Refresh() {}

    Ref<UIWidget> m_BaseWidget;

protected:
    // After the content that waited for the first show has come, before that show's `Refresh`.
    virtual void OnContentBuilt() {}

    Ref<CardDetailPopupLink> mPopupDetail;
};

}  // namespace zqd
