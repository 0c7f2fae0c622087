/*
 * Connects a property to the icon layout: CreateTooltip finds the frame, CreateIcon puts a scaled
 * copy of the pressed icon into it, and FillHeader writes the texts. The last two need a frame
 * that was found. Unset undoes this before the property goes back to the pool.
 */
#include "ui/tooltips/tooltip_static_icon_property.h"

#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "ui/tooltips/tooltip.h"
#include "ui/tooltips/tooltip_static_icon.h"

namespace zqd {

void TooltipStaticIconProperty::Setup(int idn, const Ref<SceneObject>& icon_object,
                                      const Ref<UIWidget>& clicked_widget) {
    TooltipProperty::Setup(clicked_widget);
    mIDN = idn;
    mIconObject = icon_object;
}

bool TooltipStaticIconProperty::CreateTooltip(Tooltip& host) {
    mTooltipFrame = host.FindTooltip<Tooltip_StaticIcon>();
    return static_cast<bool>(mTooltipFrame);
}

Ref<Tooltip_StaticIcon> TooltipStaticIconProperty::IconFrame() const {
    return As<Tooltip_StaticIcon>(mTooltipFrame);
}

void TooltipStaticIconProperty::CreateIcon() {
    // Without an icon object, as for a tooltip opened by a link, the box stays empty.
    if (!mIconObject) return;
    const Ref<UIWidget> box = IconFrame()->m_IconParents;
    mCloneIcon = mIconObject->Clone(&box->Object());
    mCloneIcon->SetLayer(box->Object().Layer());
    mCloneIcon->ResetLocalPlace();
    mCloneIcon->SetActive(true);
    if (const Ref<UIWidget> widget = mCloneIcon->GetComponent<UIWidget>()) {
        // Each axis is scaled on its own to fill the box: an 80 by 60 icon in a 120 by 120 box
        // gets 1.5 and 2. The icon's width and height must not be 0.
        mCloneIcon->SetLocalScale({static_cast<float>(box->Width()) / static_cast<float>(widget->Width()),
                                   static_cast<float>(box->Height()) / static_cast<float>(widget->Height()), 1});
    }
}

void TooltipStaticIconProperty::FillHeader(const std::string& upper, const std::string& name, const std::string& have,
                                           const std::string& description) const {
    Tooltip_StaticIcon& frame = *IconFrame();
    frame.m_Label_3.m_Parent->SetAlpha(1);
    frame.m_Label_3.m_Text_1->SetText(upper);
    frame.m_Label_3.m_Text_2->SetText(name);
    frame.m_Label_3.m_Text_3->SetText(have);
    frame.m_Description->SetFontSize(36);
    frame.m_Description->SetText(description);
}

void TooltipStaticIconProperty::Unset() {
    // Destroys the copy this property made; the pressed icon itself is just let go. Emptying the
    // member first makes a second call harmless.
    if (const Ref<SceneObject> copy = std::exchange(mCloneIcon, nullptr)) copy->Destroy();
    mIDN = 0;
    mIconObject = nullptr;
    TooltipProperty::Unset();
}

}  // namespace zqd
