#pragma once

#include "engine/scene/component.h"
#include "screens/cards/card_detail_popup_link.h"

namespace zqd {

class UIWidget;

// The contract of the tab bodies of the card detail popup: made ready once, shown and refreshed when their tab is
// chosen, hidden when another is.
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
    Ref<CardDetailPopupLink> mPopupDetail;
};

}  // namespace zqd
