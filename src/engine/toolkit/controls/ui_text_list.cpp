#include "engine/toolkit/controls/ui_text_list.h"

#include "base/text.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_label.h"

namespace zqd {

ZQD_DESCRIBE(UITextList) {
    ZQD_FIELDS(label, scroll_view, max_paragraphs, follow_end);
    ZQD_COPIED_FIELDS(paragraphs_);
}

void UITextList::Add(std::string paragraph, bool rebuild) {
    paragraphs_.Add(std::move(paragraph));
    if (max_paragraphs > 0 && paragraphs_.Count() > max_paragraphs) paragraphs_.RemoveAt(0);
    if (rebuild) Rebuild();
}

void UITextList::Clear() {
    paragraphs_.Clear();
    Rebuild();
}

void UITextList::Rebuild() {
    label->SetOverflow(UILabel::Overflow::ResizeHeight);
    label->SetText(Join("\n", paragraphs_));
    scroll_view->InvalidateBounds();
    // A text shorter than the view stays at its top.
    scroll_view->SetDragAmount(0, follow_end && scroll_view->ShouldMove() ? 1 : 0, true);
    laid_out_width_ = label->Width();
}

// The text wraps at the label's width. A list laid out before its label had taken its width from the layout (in a
// window opened for the first time) measured a column of single letters and scrolled to its end, past every line.
void UITextList::OnLateUpdate() {
    if (label && scroll_view && label->Width() != laid_out_width_) Rebuild();
}

}  // namespace zqd
