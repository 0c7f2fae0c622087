/*
 * Gives the card book's detail bodies their popup in its own type, and lets a tab take a state
 * anew when forced.
 */
#include "screens/cards/ui_popup_card_book_detail_body_base.h"

#include "engine/scene/describe.h"
#include "screens/cards/popup_card_book_detail.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupCardBookDetailBodyBase) {}
ZQD_DESCRIBE(UIPopupCardBookDetailIntroduction) {}
ZQD_DESCRIBE(UIPopupCardBookDetailSkill) {}
ZQD_DESCRIBE(UIPopupCardBookDetailTab) {}

void UIPopupCardBookDetailBodyBase::Init(Ref<CardDetailPopupLink> popup) {
    // The cast comes first because the next call moves the reference away.
    mPopupBook = As<POPUP_CardBookDetail>(popup);
    UIPopupCardDetailBodyBase::Init(std::move(popup));
}

void UIPopupCardBookDetailTab::Selected(bool selected, bool is_force) {
    if (is_force) ForgetState();
    UIPopupCardDetailTab::Selected(selected);
}

}  // namespace zqd
