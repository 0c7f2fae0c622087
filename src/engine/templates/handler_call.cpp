/*
 * Lets a callback without an argument reach a handler that takes one: Aim stores target, handler
 * and argument and returns a binding to Call, which passes the stored argument on.
 */
#include "engine/templates/handler_call.h"

#include "engine/scene/describe.h"

namespace zqd {

ZQD_DESCRIBE(HandlerCall) {
    ZQD_COPIED_FIELDS(target_, handler_);
    info.Handler("(call)", &HandlerCall::Call);
}

BoundHandler HandlerCall::Aim(BoundHandler handler, std::shared_ptr<void> argument) {
    target_ = handler.target;
    handler_ = handler.handler;
    argument_ = std::move(argument);
    return {this, StaticClass().FindHandler("(call)")};
}

void HandlerCall::OnCopied(const Component& source, const CloneMap& map) {
    if (!handler_) return;
    // The argument is not among the copied fields, so each copy makes its own.
    argument_ = handler_->parameter->make();
    handler_->parameter->copy(static_cast<const HandlerCall&>(source).argument_.get(), argument_.get(), map);
}

void HandlerCall::Call() {
    if (target_) handler_->Call(*target_, {argument_.get(), *handler_->parameter->id});
}

}  // namespace zqd
