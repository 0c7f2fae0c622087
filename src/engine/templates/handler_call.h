#pragma once

#include <memory>

#include "engine/scene/class_info.h"

namespace zqd {

// Stands between a callback and a handler whose argument a template wrote down, as in click="OnTab(2)". Being a
// component, it follows a copy, and so does an argument that points into it.
class HandlerCall : public Component {
    ZQD_COMPONENT(HandlerCall, Component);

public:
    // `argument` is of the type of the handler's parameter. The result is what the callback is to call.
    BoundHandler Aim(BoundHandler handler, std::shared_ptr<void> argument);

private:
    void OnCopied(const Component& source, const CloneMap& map) override;
    void Call();

    Ref<Component> target_;
    const HandlerInfo* handler_ = nullptr;
    std::shared_ptr<void> argument_;
};

}  // namespace zqd
