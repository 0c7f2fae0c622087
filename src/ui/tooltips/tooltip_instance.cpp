/*
 * On a click, plays the tooltip sound and has the tooltip manager show the localized text of the
 * key set on the component.
 */
#include "ui/tooltips/tooltip_instance.h"

#include "engine/scene/describe.h"
#include "system/global_data.h"
#include "ui/anim/sound_manager.h"
#include "ui/tooltips/tooltip_manager.h"

namespace zqd {

ZQD_DESCRIBE(TooltipInstance) {
    ZQD_FIELDS(m_TooltipKey);
    ZQD_HANDLERS(OnClick);
}

void TooltipInstance::OnClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    TooltipManager::Instance().ShowHelpTooltip(GlobalData::GetLocalizeText(m_TooltipKey));
}

}  // namespace zqd
