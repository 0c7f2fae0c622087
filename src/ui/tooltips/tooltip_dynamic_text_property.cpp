/*
 * Feeds a list of texts, with optional font sizes and spaces, into the text layout of a tooltip
 * host. Setup stores the texts and the close handler, CreateTooltip finds the frame and fills it
 * through RefreshTooltip, and Unset drops everything again. Sizes and spaces are read during the
 * refresh, so they have to be set before it.
 */
#include "ui/tooltips/tooltip_dynamic_text_property.h"

#include "base/checked.h"
#include "engine/toolkit/ui_label.h"
#include "ui/tooltips/tooltip.h"
#include "ui/tooltips/tooltip_dynamic_text.h"

namespace zqd {

void TooltipDynamicTextProperty::Setup(const Ref<UIWidget>& clicked_widget) {
    Setup(clicked_widget, nullptr, {});
}

void TooltipDynamicTextProperty::Setup(const Ref<UIWidget>& clicked_widget, List<std::string> texts) {
    Setup(clicked_widget, nullptr, std::move(texts));
}

void TooltipDynamicTextProperty::Setup(const Ref<UIWidget>& clicked_widget, Action close_handler,
                                       List<std::string> texts) {
    TooltipProperty::Setup(clicked_widget);
    mTexts = std::move(texts);
    mOnCloseHandler = std::move(close_handler);
}

bool TooltipDynamicTextProperty::CreateTooltip(Tooltip& host) {
    mTooltipFrame = host.FindTooltip<Tooltip_DynamicText>();
    if (!mTooltipFrame || mTexts.IsEmpty()) return false;
    RefreshTooltip();
    return true;
}

void TooltipDynamicTextProperty::RefreshTooltip() {
    const Ref<Tooltip_DynamicText> frame = As<Tooltip_DynamicText>(mTooltipFrame);
    if (!frame) return;
    // With no spaces set, an empty list replaces the last tooltip's, and Measure falls back to its
    // default.
    frame->m_SpacePerText = mSpacePerTexts.value_or(List<int>{});
    for (int i = 0; i < mTexts.Count(); ++i) {
        // One new label is enough, because the earlier rounds have already brought the list up to
        // i entries.
        if (frame->TextList().Count() < i + 1) frame->AddText();
        UILabel& label = *frame->TextList()[i];
        label.SetSpacing({static_cast<float>(ToInt(mSpacing.x)), static_cast<float>(ToInt(mSpacing.y))});
        if (mFontSizes && i < mFontSizes->Count()) label.SetFontSize((*mFontSizes)[i]);
        label.SetText(mTexts[i]);
    }
}

void TooltipDynamicTextProperty::UpdateText(List<std::string> texts) {
    if (texts.IsEmpty()) return;
    mTexts = std::move(texts);
    RefreshTooltip();
}

void TooltipDynamicTextProperty::Unset() {
    // The handler runs before the texts are dropped, so it can still read them through Texts().
    if (const Action handler = mOnCloseHandler.Take()) handler();
    mTexts = {};
    mFontSizes.reset();
    mSpacePerTexts.reset();
    mSpacing = {};
    TooltipProperty::Unset();
}

}  // namespace zqd
