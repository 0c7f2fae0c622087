#pragma once

#include "base/list.h"
#include "ui/tooltips/tooltip_frame_base.h"

namespace zqd {

class UILabel;

// The text layout: blocks of text one below the other, each with its own size, in a frame that fits them. It keeps
// every label that it ever added.
class Tooltip_DynamicText : public TooltipFrameBase {
    ZQD_COMPONENT(Tooltip_DynamicText, TooltipFrameBase);

public:
    void Resizing(int root_width, int root_height, int max_width, bool check_root_size) override;
    void Clear() override;
    void CheckInsideTooltip(bool is_unset) override;

    // A copy of the first label, beside it.
    void AddText();
    const List<Ref<UILabel>>& TextList() const { return mTextList; }

    Vector2 m_LeftRightSpcae{30, 30};
    Vector2 m_TopBottomSpcae{20, 20};
    int m_DefaultFontSize = 36;
    int m_FrameMinHeight = 80;
    // The room above each block after the first.
    List<int> m_SpacePerText;
    Ref<UILabel> m_Text;

private:
    void OnCreated() override;
    void Measure(int max_width);

    List<Ref<UILabel>> mTextList;
};

}  // namespace zqd
