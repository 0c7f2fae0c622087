#include "screens/cards/ui_popup_card_detail_body_base.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_widget.h"
#include "ui/framework/popup_content.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupCardDetailBodyBase) {
    ZQD_FIELDS(m_BaseWidget);
}

void UIPopupCardDetailBodyBase::Init(Ref<CardDetailPopupLink> popup) {
    mPopupDetail = std::move(popup);
    Hide();
}

// A body that its tab has not shown yet may still be switched off, and is then not laid out.
void UIPopupCardDetailBodyBase::Show() {
    if (!Object().IsBuilt()) {
        BuildPopupContent(Object());
        OnContentBuilt();
    }
    m_BaseWidget->Object().SetActive(true);
    m_BaseWidget->SetAlpha(1);
    Refresh();
}

void UIPopupCardDetailBodyBase::Hide() {
    if (m_BaseWidget) m_BaseWidget->SetAlpha(0);
}

}  // namespace zqd
