#include "ui/widgets/ui_base.h"
#include "base/log.h"
#include "engine/scene/describe.h"

namespace zqd {

ZQD_DESCRIBE(UIBase) {}

void UIBase::Init() {
    NotBuilt("widget depths and clicks");
}

}  // namespace zqd
