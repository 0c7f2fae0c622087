/*
 * Hands a content's name and value to an optional wait alarm and blanks the label until the caller
 * sets its text. Setup has to run before SetActive(true), which refreshes the alarm from those
 * stored values.
 */
#include "screens/lobby/ui_main_unlock_template.h"

#include "engine/scene/describe.h"
#include "system/localize_text.h"
#include "ui/widgets/ui_open_wait_alarm.h"

namespace zqd {

ZQD_DESCRIBE(UIMainUnlockTemplate) {
    ZQD_FIELDS(m_Text);
    ZQD_OPTIONAL_FIELDS(m_OpenWaitAlarm);
}

void UIMainUnlockTemplate::Setup(const std::string& content_name, int value) {
    if (m_OpenWaitAlarm) {
        m_OpenWaitAlarm->m_ContentName = content_name;
        m_OpenWaitAlarm->m_ContentValue = value;
    }
    m_Text->SetText("");
}

void UIMainUnlockTemplate::SetText(const std::string& key) {
    m_Text->SetText(key);
}

void UIMainUnlockTemplate::SetActive(bool active) {
    Object().SetActive(active);
    if (active && m_OpenWaitAlarm) m_OpenWaitAlarm->StateUpdate();
}

}  // namespace zqd
