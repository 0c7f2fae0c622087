#pragma once

#include <string>

#include "ui/tooltips/tooltip_property.h"

namespace zqd {

class SceneObject;
class Tooltip_StaticIcon;

// The base of the contents of the icon layout. It copies the pressed icon into the tooltip.
class TooltipStaticIconProperty : public TooltipProperty {
public:
    using TooltipProperty::Setup;
    virtual void Setup(int idn, const Ref<SceneObject>& icon_object, const Ref<UIWidget>& clicked_widget);
    // Finds the icon layout; the kinds then fill it.
    bool CreateTooltip(Tooltip& host) override;
    virtual void CreateIcon();
    void Unset() override;

    int IDN() const { return mIDN; }

protected:
    Ref<Tooltip_StaticIcon> IconFrame() const;
    // Shows the header with its three lines, and the description.
    void FillHeader(const std::string& upper, const std::string& name, const std::string& have,
                    const std::string& description) const;

    int mIDN = 0;
    Ref<SceneObject> mIconObject;
    Ref<SceneObject> mCloneIcon;
};

}  // namespace zqd
