/*
 * Turns text into numbers, vectors, rotations, colours and enum values, and throws where the text
 * does not fit. The vector, rectangle and rotation readers go through `ParseExactly`, which takes
 * its numbers from `ParseNumbers` and settles how many there must be. A reader assigns its result
 * last, so a text that throws leaves the old value in place.
 */
#include "engine/scene/field_type.h"

#include "base/text.h"

namespace zqd {
namespace {

[[noreturn]] void ThrowNotA(std::string_view what, std::string_view text) {
    throw Error("\"" + std::string(text) + "\" is not " + std::string(what));
}

// Exactly `count` numbers; a single one stands for all.
List<float> ParseExactly(std::string_view text, int count) {
    const List<float> numbers = ParseNumbers(text);
    if (numbers.Count() == 1) return List<float>::Filled(count, numbers[0]);
    if (numbers.Count() != count) ThrowNotA(std::to_string(count) + " numbers", text);
    return numbers;
}

}  // namespace

List<float> ParseNumbers(std::string_view text) {
    List<float> numbers;
    // Commas separate numbers too, but a list field is cut at its commas first: for a list of
    // Vector2, "1 2, 3 4" gives two vectors, and "1, 2" gives (1, 1) and (2, 2).
    for (const std::string& piece : SplitAny(text, " ,\t\n", EmptyPieces::Drop)) numbers.Add(Parse<float>(piece));
    return numbers;
}

List<std::string> SplitFieldList(std::string_view text) {
    List<std::string> pieces;
    if (IsBlank(text)) return pieces;
    for (const std::string& piece : Split(text, ',')) pieces.Add(Trim(piece));
    return pieces;
}

void ParseField(std::string_view text, std::string& value) {
    value = text;
}

void ParseField(std::string_view text, Vector2& value) {
    const List<float> n = ParseExactly(text, 2);
    value = {n[0], n[1]};
}

void ParseField(std::string_view text, Vector3& value) {
    List<float> n = ParseNumbers(text);
    // "1 2" over a z of 5 gives (1, 2, 5), and "4" gives (4, 4, 4). No numbers at all, or more
    // than three, throw.
    if (n.Count() != 2) n = ParseExactly(text, 3);
    value = {n[0], n[1], n.AtOr(2, value.z)};
}

void ParseField(std::string_view text, Vector4& value) {
    const List<float> n = ParseExactly(text, 4);
    value = {n[0], n[1], n[2], n[3]};
}

void ParseField(std::string_view text, Quaternion& value) {
    const List<float> n = ParseExactly(text, 3);
    // The numbers are counted again because `ParseExactly` has already spread a single one over
    // all three: "90" must turn about z alone, unlike "90 90 90".
    value = ParseNumbers(text).Count() == 1 ? Quaternion::Euler(0, 0, n[0]) : Quaternion::Euler(n[0], n[1], n[2]);
}

void ParseField(std::string_view text, Rect& value) {
    const List<float> n = ParseExactly(text, 4);
    value = {n[0], n[1], n[2], n[3]};
}

void ParseField(std::string_view text, Color& value) {
    const List<std::string> pieces = Split(text, ' ', EmptyPieces::Drop);
    const std::optional<Color> color = Color::ParseHex(pieces.AtOr(0));
    if (!color || pieces.Count() > 2) ThrowNotA("a colour", text);
    value = pieces.Count() == 2 ? color->WithAlpha(Parse<float>(pieces[1])) : *color;
}

void ParseField(std::string_view text, Color32& value) {
    Color color;
    ParseField(text, color);
    value = color.ToBytes();
}

int64_t ParseEnumField(std::string_view text, const EnumInfo& info) {
    // Flags are joined by bars because a list field is split at commas: "A|B, C" gives two
    // elements, the first with both flags.
    const std::optional<int64_t> value = info.Parse(Replace(text, "|", ","), LetterCase::Ignore);
    if (value) return *value;
    List<std::string> names;
    for (const EnumInfo::Member& member : info.Members()) names.Add(member.name);
    ThrowNotA("one of " + Join(", ", names), text);
}

void ThrowUnreadableField(const std::type_info& type) {
    throw Error("A " + TypeName(type) + " cannot be written as a text");
}

// These match the `extern template` lines in the header. A line there without its partner here
// leaves callers nothing to link to.
template const FieldType& FieldTypeOf<bool>();
template const FieldType& FieldTypeOf<int>();
template const FieldType& FieldTypeOf<float>();
template const FieldType& FieldTypeOf<std::string>();
template const FieldType& FieldTypeOf<Vector2>();
template const FieldType& FieldTypeOf<Vector3>();
template const FieldType& FieldTypeOf<Color>();
template const FieldType& FieldTypeOf<Ref<SceneObject>>();
template const FieldType& FieldTypeOf<List<Ref<SceneObject>>>();
template const FieldType& FieldTypeOf<Action>();
template const FieldType& FieldTypeOf<Event<>>();

}  // namespace zqd
