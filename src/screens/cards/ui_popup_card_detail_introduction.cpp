/*
 * Fills the introduction tab from the popup's current card. Refresh takes the card's info through
 * the popup link, writes the story, the type and race names with their descriptions and icons, and
 * then lays the table out again. The layout comes last because it depends on the sizes of the new
 * texts.
 */
#include "screens/cards/ui_popup_card_detail_introduction.h"

#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_label.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "ui/tooltips/tooltip_card.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupCardDetailIntroduction) {
    ZQD_FIELDS(m_DragPanelDescription, m_Tabel, m_CardSettingDescription, m_CardType, m_CardRace, m_CardTypeIcon,
               m_CardRaceIcon, m_CardTypeDescription, m_CardRaceDescription);
}

void UIPopupCardDetailIntroduction::Refresh() {
    m_DragPanelDescription->ResetPosition();
    const Shared<CardInfo> info = mPopupDetail ? mPopupDetail->CurrentCardInfo() : nullptr;
    // Without a popup or card info the tab keeps its former texts, though the scroll position has
    // already been reset.
    if (!info) return;
    m_CardSettingDescription->SetText(info->DescriptionKey);
    const eCARD_TYPE type = info->GetMainCardType();
    // The enumerator's name completes the text key, so a renamed or added enumerator needs a text
    // under the matching key. The race below works the same way.
    m_CardType->SetText("POPUP_CardDetail_CardType",
                        {GlobalData::GetLocalizeText("POPUP_CardDetail_CardType_" + std::string(EnumName(type)))});
    // A type without a description writes an empty text, which clears what the previous card left
    // in the label.
    m_CardTypeDescription->SetText(Tooltip_Card::GetDescription(info).value_or(""));
    m_CardTypeIcon->SetupCardTypeIcon(type, false);
    const eCARD_RACE_TYPE race = info->RaceType;
    m_CardRace->SetText("POPUP_CardDetail_CardRace",
                        {GlobalData::GetLocalizeText("COMMON_CardRace_" + std::string(EnumName(race)))});
    m_CardRaceDescription->SetText(Tooltip_Card::GetRaceDescription(info).value_or(""));
    m_CardRaceIcon->SetupCardRaceIcon(race, false);
    // The rows take their new texts' widths first, so that the table lines them up by where they will stand.
    LayoutBox::LayOutUnder(m_Tabel->Object());
    m_Tabel->Reposition();
}

}  // namespace zqd
