/*
 * Shows how long a content stays closed. StateUpdate looks up the wait by the content's name and
 * value, picks the text and shows or hides the marker through SetShowIcon, while a callback from
 * the text keeps the frame's width in step with it.
 */
#include "ui/widgets/ui_open_wait_alarm.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/config.h"
#include "player/player_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "ui/widgets/ui_disable.h"

namespace zqd {

ZQD_DESCRIBE(UIOpenWaitAlarm) {
    ZQD_FIELDS(m_Frame, m_FrameR, m_Text, m_UseAlarmManager, m_FrameAddWidth, m_ContentName, m_ContentValue);
    ZQD_OPTIONAL_FIELDS(m_Disabler);
}

void UIOpenWaitAlarm::OnEnabled() {
    m_Text->SetLocalizeUpdateCallback(Bind(this, &UIOpenWaitAlarm::OnTextChangeCallback));
    if (m_UseAlarmManager) Init();
}

void UIOpenWaitAlarm::OnDisabled() {
    m_Text->SetLocalizeUpdateCallback({});
    // Mirrors OnEnabled: UnInit runs under the same flag as Init, so the two stay paired.
    if (!m_UseAlarmManager) return;
    SetShowIcon(false);
    UnInit();
}

void UIOpenWaitAlarm::StateUpdate() {
    // An empty name skips the lookup and counts as no wait, which hides the marker.
    const Shared<CS_PageMainContentOpenData> wait =
        m_ContentName.empty() ? nullptr : PlayerData::Instance().GetContentOpenWait(m_ContentName, m_ContentValue);
    if (!wait) return SetShowIcon(false);
    if (wait->open_time == DateTime::MaxValue()) {
        m_Text->SetText("COMMON_OpenWaitMax");
    } else {
        m_Text->SetText("COMMON_OpenWait",
                        {HalvTime::ParseDatetimeGracefull(wait->open_time, HalvTime::eParseDatetimFlag::ALL)});
    }
    SetShowIcon(true);
}

void UIOpenWaitAlarm::SetShowIcon(bool show) {
    m_Frame->SetAlpha(show ? 1 : 0);
    if (m_Disabler) m_Disabler->SetDisable(show);
}

void UIOpenWaitAlarm::OnTextChangeCallback() {
    // Two sprites share the width, so each takes half: a label of 100 plus 40 gives 70 each. An
    // odd sum loses one unit to the integer division.
    const int width = (m_Text->Label()->Width() + m_FrameAddWidth) / 2;
    m_Frame->SetWidth(width);
    m_FrameR->SetWidth(width);
}

}  // namespace zqd
