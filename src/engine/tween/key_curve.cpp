/*
 * Reads curves from text and gives their value at a time. ParseField splits the text into keys for
 * ReadKey and insists on rising or equal times, because At takes the first key later than the time
 * as the next one. The curve is replaced once the whole text has been read.
 */
#include "engine/tween/key_curve.h"

#include "base/scalar.h"
#include "engine/scene/field_type.h"

namespace zqd {
namespace {

KeyCurve::Key ReadKey(std::string_view text) {
    KeyCurve::Key key;
    // Without a space this is 0. Digits, signs and points sort below 'A', so a last word from
    // there on is an ease.
    const size_t last_word = text.rfind(' ') + 1;
    if (last_word < text.size() && text[last_word] >= 'A') {
        ParseField(text.substr(last_word), key.ease);
        text = text.substr(0, last_word);
    }
    const List<float> numbers = ParseNumbers(text);
    if (numbers.Count() < 2 || numbers.Count() > 5) throw Error("A key is a time and one to four values");
    // "0 0.8" gives 0.8 four times, but "0 1 2" gives 1, 2, 0, 0.
    const float rest = numbers.Count() == 2 ? numbers[1] : 0;
    key.time = numbers[0];
    key.value = {numbers[1], numbers.AtOr(2, rest), numbers.AtOr(3, rest), numbers.AtOr(4, rest)};
    return key;
}

}  // namespace

Vector4 KeyCurve::At(float time) const {
    if (IsEmpty()) return {};
    const List<Key>& keys = *keys_;
    // Of two keys at the same time the later one counts from that time on, which makes a jump.
    const int next = keys.FindIndex([&](const Key& key) { return key.time > time; });
    if (next <= 0) return (next == 0 ? keys.First() : keys.Last()).value;
    const Key& from = keys[next - 1];
    const Key& to = keys[next];
    // Unclamped, so that an ease such as OutBack can overshoot the value.
    return LerpUnclamped(from.value, to.value, Eased(to.ease, InverseLerp(from.time, to.time, time)));
}

void ParseField(std::string_view text, KeyCurve& curve) {
    List<KeyCurve::Key> keys;
    for (const std::string& piece : SplitFieldList(text)) {
        const KeyCurve::Key key = ReadKey(piece);
        if (!keys.IsEmpty() && key.time < keys.Last().time) throw Error("Keys must come in the order of their times");
        keys.Add(key);
    }
    curve = KeyCurve(std::move(keys));
}

}  // namespace zqd
