#pragma once

#include <optional>
#include <string>

#include "base/delegate.h"
#include "base/list.h"
#include "ui/tooltips/tooltip_property.h"

namespace zqd {

// Blocks of text, one below the other, for the text layout.
class TooltipDynamicTextProperty : public TooltipProperty {
public:
    void Setup(const Ref<UIWidget>& clicked_widget) override;
    void Setup(const Ref<UIWidget>& clicked_widget, List<std::string> texts);
    void Setup(const Ref<UIWidget>& clicked_widget, Action close_handler, List<std::string> texts);
    void SetFontSizes(List<int> sizes) { mFontSizes = std::move(sizes); }
    void SetSpacePerText(List<int> spaces) { mSpacePerTexts = std::move(spaces); }
    // Between letters, and between lines.
    void SetCharacterSpacing(float character, float line) { mSpacing = {character, line}; }

    bool CreateTooltip(Tooltip& host) override;
    void RefreshTooltip();
    // Changes the texts of a shown tooltip in place. Nothing for none.
    void UpdateText(List<std::string> texts);
    // Runs the close handler once.
    void Unset() override;

    const List<std::string>& Texts() const { return mTexts; }

private:
    List<std::string> mTexts;
    std::optional<List<int>> mFontSizes;
    std::optional<List<int>> mSpacePerTexts;
    Vector2 mSpacing;
    Action mOnCloseHandler;
};

}  // namespace zqd
