/*
 * Keeps a JSON value as a tree, which is read through the events of nlohmann's parser and written
 * by a recursion of its own. While parsing, a stack holds the open containers, and each one moves
 * into its parent when it closes. Integers are kept as a sign and a magnitude, so that the ranges
 * of int64_t and uint64_t both fit. Reading a value as the wrong type throws, but a null reads as
 * an empty container and becomes an array or object when it is first added to.
 */
#include "base/json.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "base/checked.h"
#include "base/format.h"

namespace zqd {
namespace {

// Holds for parsed texts alone: 128 containers may be open at once, and one more fails the parse.
// It also bounds how deep `Write` recurses into a parsed tree.
constexpr size_t kDeepestNesting = 128;
constexpr int kOneLine = -1;

// The names stand in the order of `Json::Type`, whose value is the index.
const char* NameOf(Json::Type type) {
    constexpr const char* kNames[] = {"null", "a bool", "a number", "a number", "a text", "an array", "an object"};
    return kNames[static_cast<int>(type)];
}

// Keeps UTF-8 as it is instead of escaping it, and puts replacement characters for invalid bytes,
// where the library would throw by default. A float that is not finite comes out as null.
std::string ScalarText(const nlohmann::json& scalar) {
    return scalar.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

// Builds the tree from the parser's events.
class Json::Builder : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return Put(nullptr); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(int64_t value) override { return Put(value); }
    bool number_unsigned(uint64_t value) override { return Put(value); }
    bool number_float(double value, const std::string&) override { return Put(value); }
    bool string(std::string& value) override { return Put(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_array(size_t) override { return Open(Array()); }
    bool start_object(size_t) override { return Open(Object()); }
    bool end_array() override { return Close(); }
    bool end_object() override { return Close(); }

    // Of a repeated name the last value holds.
    bool key(std::string& name) override {
        Level& level = open_.back();
        std::vector<Member>& members = level.value.members_;
        // A new name gets the index that its member is about to have; a repeated one gets its old
        // index back. So {"a":1,"b":2,"a":3} gives "a" the value 3 and leaves it before "b".
        level.current = level.positions.try_emplace(name, members.size()).first->second;
        if (level.current == members.size()) members.push_back({std::move(name), nullptr});
        return true;
    }

    bool parse_error(size_t, const std::string&, const nlohmann::json::exception& error) override {
        const std::string_view text = error.what();
        failure = text.substr(text.find(' ') + 1);  // after the library's error code
        return false;
    }

    Json result;
    std::string failure;

private:
    // A container that is still open. The positions spare objects a search through all members for
    // each name; `current` is the member whose value comes next.
    struct Level {
        Json value;
        std::unordered_map<std::string, size_t> positions;
        size_t current = 0;
    };

    bool Put(Json value) {
        if (open_.empty()) {
            result = std::move(value);
        } else if (Level& level = open_.back(); level.value.IsArray()) {
            level.value.Add(std::move(value));
        } else {
            // The parser reports a name before its value, so `key` has already made this member.
            level.value.members_[level.current].value = std::move(value);
        }
        return true;
    }

    bool Open(Json container) {
        if (open_.size() == kDeepestNesting) {
            // Returning false ends the parse without a call of `parse_error`, so this text stays
            // the reason.
            failure = "nested too deeply";
            return false;
        }
        open_.push_back({std::move(container)});
        return true;
    }

    bool Close() {
        // Moved out before its level goes; `Put` then finds the parent on top, or an empty stack
        // for the outermost container.
        Json finished = std::move(open_.back().value);
        open_.pop_back();
        return Put(std::move(finished));
    }

    std::vector<Level> open_;
};

Json::Json() = default;
Json::Json(std::nullptr_t) {}
Json::Json(bool value) : type_(Type::Bool), magnitude_(value) {}
Json::Json(int64_t value) : type_(Type::Integer), negative_(value < 0), magnitude_(static_cast<uint64_t>(value)) {
    // Negated as unsigned, where wrapping is defined: -5 gives 5, and the lowest int64_t gives
    // 2^63, which no int64_t could hold.
    if (negative_) magnitude_ = 0 - magnitude_;
}
Json::Json(uint64_t value) : type_(Type::Integer), magnitude_(value) {}
Json::Json(double value) : type_(Type::Float), float_(value) {}
Json::Json(std::string value) : type_(Type::String), text_(std::move(value)) {}
Json::Json(std::string_view value) : Json(std::string(value)) {}
Json::Json(const char* value) : Json(std::string(value)) {}
Json::Json(const Json& other) = default;
Json::Json(Json&& other) noexcept = default;
Json::~Json() = default;

// Takes a copy first, so that a value can be replaced by one of its own parts.
Json& Json::operator=(Json other) noexcept {
    type_ = other.type_;
    negative_ = other.negative_;
    magnitude_ = other.magnitude_;
    float_ = other.float_;
    text_.swap(other.text_);
    items_.swap(other.items_);
    members_.swap(other.members_);
    return *this;
}

Json Json::Array() {
    Json array;
    array.Become(Type::Array);
    return array;
}

Json Json::Object() {
    Json object;
    object.Become(Type::Object);
    return object;
}

Json Json::Parse(std::string_view text, std::string_view source) {
    Builder builder;
    if (nlohmann::json::sax_parse(text, &builder)) return std::move(builder.result);
    // Without a source the format leaves the first argument out and takes only the failure.
    throw Error(Format(source.empty() ? "Malformed JSON: {1}" : "{0}: malformed JSON: {1}", source, builder.failure));
}

// The text "null" gives a value that is null, which differs from none.
std::optional<Json> Json::TryParse(std::string_view text) {
    Builder builder;
    if (!nlohmann::json::sax_parse(text, &builder)) return std::nullopt;
    return std::move(builder.result);
}

void Json::Expect(Type type) const {
    if (type_ != type) throw Error(Format("The JSON value is {0} and not {1}", NameOf(type_), NameOf(type)));
}

// Only a null changes its type; a value of another type fails the check, so nothing it holds is
// lost.
void Json::Become(Type type) {
    if (IsNull()) type_ = type;
    Expect(type);
}

bool Json::AsBool() const {
    Expect(Type::Bool);
    return magnitude_ != 0;
}

int Json::AsInt() const {
    return Narrow<int>(AsInt64());
}

int64_t Json::AsInt64() const {
    if (type_ == Type::Float) {
        const auto whole = ToInt<int64_t>(float_);
        // 3.0 gives 3, but 3.5 differs from its whole part and throws. INT64_MAX turns into 2^63
        // as a double, so a float of 2^63 would pass the first test although it is out of range.
        // No double equals INT64_MAX itself, so the second test refuses no valid number.
        if (static_cast<double>(whole) == float_ && whole != INT64_MAX) return whole;
        throw Error(Format("The JSON number {0} is not a whole number within the range", float_));
    }
    Expect(Type::Integer);
    return negative_ ? static_cast<int64_t>(0 - magnitude_) : Narrow<int64_t>(magnitude_);
}

// Integers above INT64_MAX are taken directly, as `AsInt64` could not hold them. Floats go through
// it and have to fit its range: 10000000000000000000 is accepted, 1e19 is not.
uint64_t Json::AsUInt64() const {
    return IsInteger() && !negative_ ? magnitude_ : Narrow<uint64_t>(AsInt64());
}

// Integers beyond 2^53 may be rounded: 9007199254740993 gives 9007199254740992.
double Json::AsDouble() const {
    if (IsInteger()) return (negative_ ? -1 : 1) * static_cast<double>(magnitude_);
    Expect(Type::Float);
    return float_;
}

const std::string& Json::AsString() const {
    Expect(Type::String);
    return text_;
}

// At most one of the two lists has entries, so the sum is the size of either container, and 0 for
// any other value.
int Json::Count() const {
    return static_cast<int>(items_.size() + members_.size());
}

const std::vector<Json>& Json::Items() const {
    if (!IsNull()) Expect(Type::Array);
    return items_;
}

// Unlike the const form, this turns a null into an array even if the caller only reads.
std::vector<Json>& Json::Items() {
    Become(Type::Array);
    return items_;
}

const Json& Json::operator[](int index) const {
    // A negative index becomes a huge unsigned one, so one comparison covers both ends.
    if (static_cast<size_t>(index) >= Items().size()) ThrowBadIndex(index, Count());
    return items_[static_cast<size_t>(index)];
}

// The reference holds until the array next grows.
Json& Json::Add(Json item) {
    return Items().emplace_back(std::move(item));
}

const std::vector<Json::Member>& Json::Members() const {
    if (!IsNull()) Expect(Type::Object);
    return members_;
}

// Searches the members in order. The pointer is valid only while the members stay where they are:
// a later `Set` of a new name or a `Remove` may move them.
const Json* Json::Find(std::string_view name) const {
    const auto found = std::ranges::find(Members(), name, &Member::name);
    return found == members_.end() ? nullptr : &found->value;
}

Json* Json::Find(std::string_view name) {
    // `as_const` picks the const overload; without it this would call itself forever.
    return const_cast<Json*>(std::as_const(*this).Find(name));
}

// A missing name gives a shared null, in which a further name can be looked up, so json["a"]["b"]
// needs no check between. `Find` tells a missing member from one that is null.
const Json& Json::operator[](std::string_view name) const {
    static const Json kNull;
    const Json* value = Find(name);
    return value ? *value : kNull;
}

// A present name keeps its place among the members; a new one goes to the end.
Json& Json::Set(std::string_view name, Json value) {
    Become(Type::Object);
    if (Json* present = Find(name)) return *present = std::move(value);
    return members_.emplace_back(Member{std::string(name), std::move(value)}).value;
}

bool Json::Remove(std::string_view name) {
    // The name is copied because it may view the name of a member here, which erasing moves or
    // destroys.
    return std::erase_if(members_, [key = std::string(name)](const Member& member) { return member.name == key; }) > 0;
}

std::string Json::ToString() const {
    std::string text;
    Write(text, kOneLine);
    return text;
}

std::string Json::ToIndentedString() const {
    std::string text;
    Write(text, 0);
    return text;
}

void Json::Write(std::string& out, int depth) const {
    switch (type_) {
        case Type::Null: out += "null"; return;
        case Type::Bool: out += AsBool() ? "true" : "false"; return;
        case Type::Integer: out += (negative_ ? "-" : "") + std::to_string(magnitude_); return;
        case Type::Float: out += ScalarText(float_); return;
        case Type::String: out += ScalarText(text_); return;
        case Type::Array:
        case Type::Object: break;
    }
    // The depth counts the levels of two spaces before a line; `kOneLine` is passed down
    // unchanged, so that nested containers break no lines either.
    const int inner_depth = depth == kOneLine ? kOneLine : depth + 1;
    auto break_line = [&out](int level) {
        if (level != kOneLine) out.append("\n").append(2 * static_cast<size_t>(level), ' ');
    };
    out += IsArray() ? '[' : '{';
    for (size_t i = 0; i < items_.size() + members_.size(); ++i) {
        if (i > 0) out += ',';
        break_line(inner_depth);
        if (IsObject()) out += ScalarText(members_[i].name) + (depth == kOneLine ? ":" : ": ");
        (IsArray() ? items_[i] : members_[i].value).Write(out, inner_depth);
    }
    // The closing bracket goes back to the container's own depth. An empty container stays "[]" or
    // "{}".
    if (Count() > 0) break_line(depth);
    out += IsArray() ? ']' : '}';
}

// The kind of number and the order of members count: 1 differs from 1.0, and {"a":1,"b":2} from
// {"b":2,"a":1}.
bool Json::operator==(const Json& other) const {
    return type_ == other.type_ && negative_ == other.negative_ && magnitude_ == other.magnitude_ &&
           float_ == other.float_ && text_ == other.text_ && items_ == other.items_ && members_ == other.members_;
}

}  // namespace zqd
