#pragma once

#include "engine/toolkit/ui_label.h"

namespace zqd {

// Makes a group of shrinking labels end at one scale, where the login has switched that on. On a grid or a table it
// does so whenever that repositions, and counts only the active labels.
class UILabelScaleAdjust : public Component, public LabelScaleAdjuster {
    ZQD_COMPONENT(UILabelScaleAdjust, Component);

public:
    float FixedScale() const override { return mFixedScale; }
    void CheckLabel(UILabel& label) override;
    void OnGridOrTableReposition();

    bool m_AdjustEnabled = true;
    List<Ref<UILabel>> m_LabelList;

private:
    struct LabelConainer {
        Ref<UILabel> m_Label;
        float m_OriginalScale = 1;
    };

    void OnCreated() override;
    void OnDisabled() override;

    float mFixedScale = 1;
    List<LabelConainer> mAlreadyCheckedList;
    bool waits_for_reposition_ = false;
};

}  // namespace zqd
