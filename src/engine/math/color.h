// Colours as four floats from 0 to 1 and as four bytes. Neither is premultiplied.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/scalar.h"

namespace zqd {

struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr bool operator==(const Color32&) const = default;
};

// Arithmetic does not clamp, so a channel may leave 0 to 1 until ToBytes brings it back.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    constexpr Color() = default;
    // Alpha is 1 unless given, whereas a default-constructed colour has alpha 0.
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}
    // Implicit, so that bytes can stand where a Color is wanted; Rgb relies on it to return a
    // Color32.
    constexpr Color(Color32 c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}

    static constexpr Color White() { return {1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f}; }
    static constexpr Color Red() { return {1, 0, 0}; }
    static constexpr Color Green() { return {0, 1, 0}; }
    static constexpr Color Blue() { return {0, 0, 1}; }
    static constexpr Color Clear() { return {}; }
    // From 0xRRGGBB.
    static constexpr Color Rgb(uint32_t rgb) {
        // Each cast keeps the low byte: 0x123456 shifted by 8 is 0x1234, which leaves 0x34 for
        // green.
        return Color32{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), 255};
    }
    // From "RRGGBB" or "RRGGBBAA", with or without a leading "#".
    static std::optional<Color> ParseHex(std::string_view text);

    // "RRGGBB" or "RRGGBBAA".
    std::string ToHex(bool with_alpha = false) const;
    // Each channel clamped and rounded to the nearest byte.
    constexpr Color32 ToBytes() const { return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator+(Color c) const { return {r + c.r, g + c.g, b + c.b, a + c.a}; }
    constexpr Color operator-(Color c) const { return {r - c.r, g - c.g, b - c.b, a - c.a}; }
    constexpr Color operator*(Color c) const { return {r * c.r, g * c.g, b * c.b, a * c.a}; }
    // Alpha is multiplied too; to dim a colour and keep its opacity, put the alpha back with
    // WithAlpha, as ColorAt does.
    constexpr Color operator*(float f) const { return {r * f, g * f, b * f, a * f}; }

private:
    // The clamp comes first because converting a float beyond a byte's range is undefined. Adding
    // 0.5 before the cut rounds: 0.5 gives 127.5 + 0.5 = 128.
    static constexpr uint8_t ToByte(float channel) { return static_cast<uint8_t>(Clamp01(channel) * 255 + 0.5f); }
};

// Outside 0 to 1, `t` runs past the ends: from 0.2 to 0.6 with 2 gives 1.
constexpr Color LerpUnclamped(Color from, Color to, float t) {
    return from + (to - from) * t;
}
constexpr Color Lerp(Color from, Color to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

}  // namespace zqd
