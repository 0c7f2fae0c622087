/*
 * Fills, empties and answers for a tray button: Setup stores the caller's id and callback, and a
 * click passes that id back. The widgets are optional, and one that is not set is skipped.
 */
#include "screens/lobby/ui_main_group_button.h"

#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_simple_icon_alarm.h"

namespace zqd {

ZQD_DESCRIBE(UIMainGroupButton) {
    ZQD_OPTIONAL_FIELDS(m_Icon, m_Label, m_Alarm, m_Badge);
    ZQD_HANDLERS(OnBtnClicked);
}

void UIMainGroupButton::Setup(int idn, const std::string& title, const std::string& icon, bool alarm, int sort_index,
                              Delegate<void(int)> callback) {
    Object().SetActive(true);
    mCallback = std::move(callback);
    mIDN = idn;
    if (m_Alarm) m_Alarm->SetAlpha(alarm ? 1 : 0);
    if (m_Icon) m_Icon->Setup(icon);
    if (m_Label) m_Label->SetText(title);
    // Two digits keep name order equal to number order up to 99: 3 gives "03.groupbtn", ahead of
    // "12.groupbtn".
    Object().SetName(Format("{0:D2}.groupbtn", sort_index));
}

void UIMainGroupButton::WatchEvent(int event_idn) {
    if (m_Badge) m_Badge->SetIntValue(event_idn);
}

void UIMainGroupButton::SetupEmpty() {
    if (m_Alarm) m_Alarm->SetAlpha(0);
    WatchEvent(0);
    // Sorts behind the two-digit names of filled buttons.
    Object().SetName("9999.groupbtn");
    Object().SetActive(false);
}

void UIMainGroupButton::OnBtnClicked() {
    if (mCallback) mCallback(mIDN);
}

}  // namespace zqd
