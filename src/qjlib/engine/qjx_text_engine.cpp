// The operations of QJX_Text that need the engine.

#include "base/format.h"
#include "engine/math/bounds.h"
#include "engine/window/window.h"
#include "qjlib/qjx_text.h"

namespace zqd {

std::string QJX_Text::ClipboardHelper::ClipBoard() {
    return Window::ClipboardText();
}

void QJX_Text::ClipboardHelper::SetClipBoard(const std::string& text) {
    Window::SetClipboardText(text);
}

// Every vector goes through one helper that prints three components to one decimal, so bounds that
// differ only in finer digits can give the same text. Use it for display, not to compare or
// restore bounds.
std::string QJX_Text::Bound2String(const Bounds& b) {
    const auto text = [](Vector3 v) { return Format("({0:F1}, {1:F1}, {2:F1})", v.x, v.y, v.z); };
    return Format("center:{0} extents:{1} min:{2} max:{3} size:{4}", text(b.center), text(b.Extents()), text(b.Min()),
                  text(b.Max()), text(b.size));
}

}  // namespace zqd
