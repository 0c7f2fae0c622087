/*
 * Runs a repeating refresh for the stamina layout, started by SetEnable and stopped by Clear, and
 * lets the property find that layout in the host.
 */
#include "ui/tooltips/tooltip_stamina.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "system/localize_text.h"
#include "ui/tooltips/tooltip.h"

namespace zqd {

namespace {

// SetEnable and Clear must use the same name, or the routine would not be stopped.
constexpr const char* kRefresh = "Refresh";

}  // namespace

ZQD_DESCRIBE(Tooltip_Stamina) {
    ZQD_FIELDS(m_BackGround4ContentsHeight, m_BackGround3ContentsHeight);
    ZQD_OPTIONAL_FIELDS(m_Grid, m_NowRealTime, m_PurchaseSP_Time, m_NextRecoverySP_Time, m_MaxRecoverySP_Time,
                        m_NextRecovery, m_MaxRecoverySP);
}

void Tooltip_Stamina::SetEnable() {
    StartRoutine(RefreshEverySecond(), kRefresh);
    TooltipFrameBase::SetEnable();
}

void Tooltip_Stamina::Clear() {
    StopRoutines(kRefresh);
    TooltipFrameBase::Clear();
}

// Updates before the first wait, then after each second. The loop has no exit of its own; Clear
// ends it.
Routine Tooltip_Stamina::RefreshEverySecond() {
    while (true) {
        UpdateTooltip();
        co_await WaitSeconds(1);
    }
}

bool TooltipStaminaProperty::CreateTooltip(Tooltip& host) {
    mTooltipFrame = host.FindTooltip<Tooltip_Stamina>();
    return static_cast<bool>(mTooltipFrame);
}

}  // namespace zqd
