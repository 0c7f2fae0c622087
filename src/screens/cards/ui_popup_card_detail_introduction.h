#pragma once

#include "screens/cards/ui_popup_card_detail_body_base.h"

namespace zqd {

class LocalizeText;
class UIIcon;
class UILabel;
class UIScrollView;
class UITable;

// The introduction tab of the card detail popup: the card's story, and what its type and race mean.
class UIPopupCardDetailIntroduction : public UIPopupCardDetailBodyBase {
    ZQD_COMPONENT(UIPopupCardDetailIntroduction, UIPopupCardDetailBodyBase);

public:
    void Refresh() override;

    Ref<UIScrollView> m_DragPanelDescription;
    Ref<UITable> m_Tabel;
    Ref<LocalizeText> m_CardSettingDescription;
    Ref<LocalizeText> m_CardType;
    Ref<LocalizeText> m_CardRace;
    Ref<UIIcon> m_CardTypeIcon;
    Ref<UIIcon> m_CardRaceIcon;
    Ref<UILabel> m_CardTypeDescription;
    Ref<UILabel> m_CardRaceDescription;
};

}  // namespace zqd
