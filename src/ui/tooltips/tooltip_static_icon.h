#pragma once

#include "ui/tooltips/tooltip_frame_base.h"

namespace zqd {

class UIGrid;
class UIWidget;

// The icon layout: an icon, a header of three lines (kind or grade, name, amount owned), a description, an optional
// second text and a row of small icons under a caption. Only its height follows the content.
class Tooltip_StaticIcon : public TooltipFrameBase {
    ZQD_COMPONENT(Tooltip_StaticIcon, TooltipFrameBase);

public:
    struct TooltipLabel3 {
        ZQD_SCENE_RECORD(TooltipLabel3);
        void Clear();
        void CheckInsideTooltip(bool is_unset, TooltipFrameBase& frame);

        Ref<UIWidget> m_Parent;
        Ref<UILabel> m_Text_1;
        Ref<UILabel> m_Text_2;
        Ref<UILabel> m_Text_3;
    };

    void Resizing(int root_width, int root_height, int max_width, bool check_root_size) override;
    void Clear() override;
    void CheckInsideTooltip(bool is_unset) override;
    // Keeps the caption and its line while the grid is empty.
    void UseSubDescription(bool use) { mUseSubDescription = use; }

    // Only the height is used.
    Vector2 m_FrameBaseSize;
    Ref<UIWidget> m_IconParents;
    TooltipLabel3 m_Label_3;
    Ref<UILabel> m_Description;
    Ref<UILabel> m_SubDescription;
    int m_SubDescriptionSpace = 20;
    int m_SubIconSpace = 20;
    Ref<UISprite> m_SubIconSplitIMG;
    Ref<UILabel> m_SubIconDescription;
    Ref<UIGrid> m_SubIconGrid;

private:
    friend struct TooltipLabel3;
    void Check(const Ref<UILabel>& label, bool is_unset) { CheckLabel(label, is_unset); }

    bool mUseSubDescription = false;
};

}  // namespace zqd
