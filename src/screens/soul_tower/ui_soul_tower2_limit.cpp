/*
 * Shows one limit as an icon in full or half size and opens its text as a tooltip on a tap. Setup
 * also switches the object on, so one that was hidden through SetupActive comes back when it is
 * filled again.
 */
#include "screens/soul_tower/ui_soul_tower2_limit.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_widget.h"
#include "ui/anim/sound_manager.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_DESCRIBE(UISoulTower2Limit) {
    ZQD_FIELDS(m_Size, m_Root, m_Scaler, m_Icon);
    ZQD_HANDLERS(OnIconClicked);
}

void UISoulTower2Limit::Setup(bool half, const std::string& icon, const std::string& tooltip_text) {
    SetupActive(true);
    mTooltipText = tooltip_text;
    // With a size of 100, half gives a 50 by 50 root and a scale of 0.5; z keeps its value.
    const int size = half ? m_Size / 2 : m_Size;
    m_Root->SetDimensions(size, size);
    const float scale = half ? 0.5f : 1.0f;
    const Vector3 current = m_Scaler->LocalScale();
    m_Scaler->SetLocalScale({scale, scale, current.z});
    m_Icon->Setup(icon);
}

void UISoulTower2Limit::SetupActive(bool active) {
    Object().SetActive(active);
}

void UISoulTower2Limit::OnIconClicked() {
    // A limit without text stays silent and opens nothing.
    if (mTooltipText.empty()) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    const auto property = TooltipProperty::POP<TooltipDynamicTextProperty>();
    property->Setup(nullptr, {mTooltipText});
    TooltipManager::Instance().Open(property);
}

}  // namespace zqd
