#pragma once

#include "screens/cards/ui_popup_card_detail_body_base.h"
#include "screens/cards/ui_popup_card_detail_introduction.h"
#include "screens/cards/ui_popup_card_detail_skill.h"
#include "screens/cards/ui_popup_card_detail_tab.h"

namespace zqd {

class POPUP_CardBookDetail;

// The contract of the card book detail's bodies: those of the card detail, over the card that the card book popup
// builds from the table. Its base widget is the body's panel.
class UIPopupCardBookDetailBodyBase : public UIPopupCardDetailBodyBase {
    ZQD_COMPONENT(UIPopupCardBookDetailBodyBase, UIPopupCardDetailBodyBase);

public:
    void Init(Ref<CardDetailPopupLink> popup) override;

protected:
    Ref<POPUP_CardBookDetail> mPopupBook;
};

// The card book's story tab: the card's story and what its type and race mean.
class UIPopupCardBookDetailIntroduction : public UIPopupCardDetailIntroduction {
    ZQD_COMPONENT(UIPopupCardBookDetailIntroduction, UIPopupCardDetailIntroduction);
};

// The card book's skill tab; its chain leads to any card of the table.
class UIPopupCardBookDetailSkill : public UIPopupCardDetailSkill {
    ZQD_COMPONENT(UIPopupCardBookDetailSkill, UIPopupCardDetailSkill);
};

// A tab of the card book detail, which shows its body while it is chosen.
class UIPopupCardBookDetailTab : public UIPopupCardDetailTab {
    ZQD_COMPONENT(UIPopupCardBookDetailTab, UIPopupCardDetailTab);

public:
    // Unless forced, a tab already in that state is left as it is.
    void Selected(bool selected, bool is_force);
};

}  // namespace zqd
