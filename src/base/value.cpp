/*
 * Fills and reads a value that is null, a boxed copy, a shared object or a tracked object. The
 * fields tell these apart: a boxed copy sets both held_ and operations_, a shared object only
 * held_, and a tracked one tracked_. Conversion, printing and equality use the operations of the
 * type where it has them; otherwise printing falls back to the type's name and equality to
 * identity.
 */
#include "base/value.h"

namespace zqd {

Value::Value(std::string text) : Value(Box(std::move(text))) {}

Value::Value(std::string_view text) : Value(std::string(text)) {}

Value::Value(const char* text) {
    // A null pointer leaves the value null, which differs from holding an empty text.
    if (text) *this = std::string(text);
}

void Value::HoldShared(std::shared_ptr<const void> object, const std::type_info& type) {
    held_ = std::move(object);
    type_ = {&type};
}

void Value::HoldRef(const Trackable* object) {
    if (!object) return;
    tracked_ = object->GetLifetime();
    type_ = {&typeid(*object)};
}

void* Value::SharedAs(const std::type_info& wanted) const {
    // Boxed copies set held_ as well, so the operations are what rules them out here.
    if (operations_ || !held_) return nullptr;
    // Shared classes have no common base to cast from. The test that matches a thrown object against
    // a handler does the same work: it finds the base class and moves the pointer to it.
    void* object = const_cast<void*>(held_.get());
    return wanted.__do_catch(type_.type, &object, 1) ? object : nullptr;
}

bool Value::IsNull() const {
    return !held_ && !tracked_.Object();
}

std::optional<int64_t> Value::ToInteger() const {
    if (!operations_ || !operations_->integer) return std::nullopt;
    return operations_->integer(held_.get());
}

std::optional<double> Value::ToDouble() const {
    if (auto value = TryGet<float>()) return *value;
    // This must come before ToInteger, whose int64_t would turn the largest uint64_t into -1.
    if (auto value = TryGet<uint64_t>()) return static_cast<double>(*value);
    if (auto value = ToInteger()) return static_cast<double>(*value);
    return TryGet<double>();
}

std::string Value::ToString(std::string_view format) const {
    return ToText(ToFormatArg(), format);
}

FormatArg Value::ToFormatArg() const {
    if (IsNull()) return {};
    return operations_ && operations_->print ? operations_->print(held_.get()) : FormatArg(type_);
}

bool Value::operator==(const Value& other) const {
    // A value whose tracked object is gone counts as null, and so equals any other null.
    if (IsNull() || other.IsNull()) return IsNull() == other.IsNull();
    if (Type() != other.Type()) return false;
    if (operations_ && operations_->equal) return operations_->equal(held_.get(), other.held_.get());
    return held_ == other.held_ && tracked_.Object() == other.tracked_.Object();
}

List<FormatArg> ToFormatArgs(const ValueList& values) {
    List<FormatArg> args;
    for (const Value& value : values) args.Add(value.ToFormatArg());
    return args;
}

std::string FormatValues(std::string_view format, const ValueList& values, const Culture& culture) {
    const List<FormatArg> args = ToFormatArgs(values);
    return FormatList(format, {args.data(), args.size()}, culture);
}

}  // namespace zqd
