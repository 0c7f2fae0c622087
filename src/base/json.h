#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zqd {

// A JSON value. Objects keep their members in order, and 64-bit integers keep every digit. Reading
// a value as a kind that it is not throws.
class Json {
public:
    enum class Type : uint8_t { Null, Bool, Integer, Float, String, Array, Object };
    struct Member;

    Json();
    Json(std::nullptr_t);
    Json(bool value);
    Json(int64_t value);
    Json(uint64_t value);
    template <std::integral T>
    Json(T value) : Json(static_cast<int64_t>(value)) {}
    Json(double value);
    Json(std::string value);
    Json(std::string_view value);
    Json(const char* value);

    Json(const Json& other);
    Json(Json&& other) noexcept;
    Json& operator=(Json other) noexcept;
    ~Json();

    static Json Array();
    static Json Object();

    // Throws for a malformed or absurdly nested text, naming `source` and the place.
    static Json Parse(std::string_view text, std::string_view source = {});
    static std::optional<Json> TryParse(std::string_view text);

    Type GetType() const { return type_; }
    bool IsNull() const { return type_ == Type::Null; }
    bool IsInteger() const { return type_ == Type::Integer; }
    bool IsString() const { return type_ == Type::String; }
    bool IsArray() const { return type_ == Type::Array; }
    bool IsObject() const { return type_ == Type::Object; }

    bool AsBool() const;
    // Any number that is whole and fits.
    int AsInt() const;
    int64_t AsInt64() const;
    uint64_t AsUInt64() const;
    double AsDouble() const;
    const std::string& AsString() const;

    // The number of items or members; 0 for other kinds.
    int Count() const;

    // Arrays. Null reads as an empty array, and `Add` makes it one.
    const std::vector<Json>& Items() const;
    std::vector<Json>& Items();
    const Json& operator[](int index) const;
    Json& Add(Json item);

    // Objects. Null reads as an empty object, and `Set` makes it one.
    const std::vector<Member>& Members() const;
    const Json* Find(std::string_view name) const;
    Json* Find(std::string_view name);
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    // Null for a missing member.
    const Json& operator[](std::string_view name) const;
    Json& Set(std::string_view name, Json value);
    bool Remove(std::string_view name);

    // On one line, or with two spaces a level.
    std::string ToString() const;
    std::string ToIndentedString() const;

    bool operator==(const Json& other) const;

private:
    class Builder;

    void Expect(Type type) const;
    void Become(Type type);
    void Write(std::string& out, int depth) const;

    Type type_ = Type::Null;
    bool negative_ = false;
    uint64_t magnitude_ = 0;
    double float_ = 0;
    std::string text_;
    std::vector<Json> items_;
    std::vector<Member> members_;
};

struct Json::Member {
    std::string name;
    Json value;

    bool operator==(const Member&) const = default;
};

}  // namespace zqd
