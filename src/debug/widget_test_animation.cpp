/*
 * Offers the effect widgets of the card it refers to as the targets of a shader.
 */
#include "debug/widget_test_animation.h"

#include "engine/scene/describe.h"
#include "ui/widgets/ui_card_middle.h"

namespace zqd {

ZQD_DESCRIBE(WidgetTest_Animation) {
    ZQD_FIELDS(m_CardMiddle);
}

List<Ref<UIWidget>> WidgetTest_Animation::CollectShaderWidgets() {
    return m_CardMiddle->GetFXWidgets(true);
}

}  // namespace zqd
