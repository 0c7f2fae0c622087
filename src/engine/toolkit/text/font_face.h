#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace zqd {

struct GlyphMetrics {
    uint32_t index = 0;  // 0 when the face lacks the character
    float advance = 0;   // in ems
};

// The coverage of one glyph, top row first. `left` and `top` lead from the pen to its corner.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<uint8_t> pixels;
};

// One outline font file. Each is opened once and stays open until exit, so laid-out text may point
// to it. Metrics are unhinted: a text takes the same room at every window size.
class FontFace {
public:
    // Both give null for what is not an outline font.
    static FontFace* Open(const std::string& path);
    static FontFace* Open(std::span<const uint8_t> bytes);

    ~FontFace();

    int Id() const { return id_; }

    GlyphMetrics Metrics(char32_t code) { return code < ascii_.size() ? ascii_[code] : FindMetrics(code); }

    // The correction, in ems, of the distance between two neighbours.
    float Kerning(char32_t left, char32_t right) {
        if (kerning_.empty() || left >= kAscii || right >= kAscii) return 0;
        const float known = kerning_[left * kAscii + right];
        return known != kUnknown ? known : FindKerning(left, right);
    }

    // Draws a glyph at `size` pixels to the em, grown by `stroke` pixels on every side.
    GlyphBitmap Rasterize(uint32_t index, int size, float stroke);

private:
    static constexpr char32_t kAscii = 128;
    static constexpr float kUnknown = 99;
    struct Handle;

    explicit FontFace(std::unique_ptr<Handle> handle);
    GlyphMetrics LoadMetrics(char32_t code);
    GlyphMetrics FindMetrics(char32_t code);
    float FindKerning(char32_t left, char32_t right);

    std::unique_ptr<Handle> handle_;
    int id_;
    std::array<GlyphMetrics, kAscii> ascii_;
    std::unordered_map<char32_t, GlyphMetrics> others_;
    std::vector<float> kerning_;
    int pixel_size_ = 0;  // the size the face is set to
};

}  // namespace zqd
