#pragma once

#include <string>

#include "engine/scene/scene_object.h"

namespace zqd {

class UILabel;
class UIScrollView;

// Paragraphs in a label that grows inside a scroll view.
class UITextList : public Component {
    ZQD_COMPONENT(UITextList, Component);

public:
    // Without `rebuild` the text shows it only after the next `Rebuild`.
    void Add(std::string paragraph, bool rebuild = true);
    void Clear();
    // Lays the text out anew and shows its start, or its end for a list that follows it.
    void Rebuild();

    Ref<UILabel> label;
    Ref<UIScrollView> scroll_view;
    // The oldest go when there are more; 0 keeps all.
    int max_paragraphs = 0;
    bool follow_end = false;

private:
    void OnLateUpdate() override;

    List<std::string> paragraphs_;
    // The label's width at the last layout.
    int laid_out_width_ = 0;
};

}  // namespace zqd
