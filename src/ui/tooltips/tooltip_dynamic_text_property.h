#pragma once

#include <string>

#include "base/delegate.h"
#include "base/log.h"
#include "base/ref.h"
#include "base/shared.h"

namespace zqd {

class UIWidget;

// The content of one tooltip.
class TooltipProperty {
public:
    virtual ~TooltipProperty() = default;

    template <class T>
    static Shared<T> POP() {
        return MakeShared<T>();
    }
};

// Blocks of text, one below the other.
class TooltipDynamicTextProperty : public TooltipProperty {
public:
    void Setup(const Ref<UIWidget>&, Action /*close_handler*/, List<std::string> /*texts*/) { NotBuilt("tooltips"); }
    void SetFontSizes(List<int>) { NotBuilt("tooltips"); }
    void SetCharacterSpacing(float, float) { NotBuilt("tooltips"); }
    void UpdateText(List<std::string>) { NotBuilt("tooltips"); }
};

}  // namespace zqd
