#pragma once

#include <string>

#include "base/vector.h"
#include "engine/scene/component.h"

namespace zqd {

class ClickArea;
class UILabel;
class UISprite;

// One layout of the tooltip host. Its sprite is the tooltip's background: its position is the tooltip's top left
// corner, in units from the middle of the screen, and its size is the tooltip's size.
class TooltipFrameBase : public Component {
    ZQD_COMPONENT(TooltipFrameBase, Component);

public:
    virtual void Resizing(int /*root_width*/, int /*root_height*/, int /*max_width*/, bool /*check_root_size*/) {}
    virtual void Clear();
    virtual void SetEnable();
    // Attaches the link handlers to the labels that hold links, or with `is_unset` takes them off again.
    virtual void CheckInsideTooltip(bool /*is_unset*/) {}
    // A link inside a tooltip opens its own tooltip on top, at the finger.
    virtual void OnTextURLClicked(Ref<UILabel> label, const std::string& link, Vector3 world);
    // A touch beside the links closes the tooltips.
    virtual void OnTextNoneURLClicked(Ref<UILabel> label);

    bool IsEnabled() const { return mIsEnabled; }

    Ref<UISprite> m_Frame;
    Ref<ClickArea> mColliderForInsideTooltip;

protected:
    // Attaches or removes this frame's link handlers on one label.
    void CheckLabel(const Ref<UILabel>& label, bool is_unset);

private:
    bool mIsEnabled = false;
};

}  // namespace zqd
