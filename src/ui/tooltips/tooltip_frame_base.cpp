/*
 * Holds what the tooltip layouts share: showing and hiding the frame, and sending touches on its
 * labels to the tooltip manager. The frame is hidden through its alpha, not by switching its
 * object off. A layout passes its labels to CheckLabel, which ties them to the two touch handlers.
 */
#include "ui/tooltips/tooltip_frame_base.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/ui_sprite.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/ui_url_click.h"

namespace zqd {

ZQD_DESCRIBE(TooltipFrameBase) {
    ZQD_FIELDS(m_Frame);
    ZQD_OPTIONAL_FIELDS(mColliderForInsideTooltip);
}

void TooltipFrameBase::Clear() {
    m_Frame->SetAlpha(0);
    mIsEnabled = false;
    // The collider is an optional field, so a layout may come without one.
    if (mColliderForInsideTooltip) mColliderForInsideTooltip->SetEnabled(false);
}

void TooltipFrameBase::SetEnable() {
    mIsEnabled = true;
    m_Frame->SetAlpha(1);
}

void TooltipFrameBase::OnTextURLClicked(Ref<UILabel> label, const std::string& link, Vector3 world) {
    // Find gives nothing when the scene has no manager, and the touch is then ignored.
    if (const Ref<TooltipManager> manager = TooltipManager::Find()) {
        manager->OpenFromText(link, label, world, true, true);
    }
}

void TooltipFrameBase::OnTextNoneURLClicked(Ref<UILabel>) {
    if (const Ref<TooltipManager> manager = TooltipManager::Find()) manager->Close();
}

void TooltipFrameBase::CheckLabel(const Ref<UILabel>& label, bool is_unset) {
    UIUrlClick::CHECK_URL_CLICK(label, is_unset, Bind(this, &TooltipFrameBase::OnTextURLClicked),
                                Bind(this, &TooltipFrameBase::OnTextNoneURLClicked), true);
}

}  // namespace zqd
