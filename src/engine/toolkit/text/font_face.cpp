#include "engine/toolkit/text/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

#include "base/checked.h"
#include "base/error.h"
#include "base/vector.h"

namespace zqd {

struct FontFace::Handle {
    // A glyph's outline as it was loaded, in pixels of its size.
    struct Loaded {
        uint32_t index = 0;
        int size = 0;
        std::vector<FT_Vector> points;
        std::vector<char> tags;
        std::vector<short> contours;
        int flags = 0;

        FT_Outline Outline() {
            return {static_cast<short>(contours.size()),
                    static_cast<short>(points.size()),
                    points.data(),
                    tags.data(),
                    contours.data(),
                    flags};
        }
    };

    ~Handle() {
        if (face) FT_Done_Face(face);
    }

    bool IsUsable() const { return face && FT_IS_SCALABLE(face) && face->units_per_EM > 0; }

    Loaded* FindLoaded(uint32_t index, int size) {
        for (Loaded& each : loaded) {
            if (each.size == size && each.index == index) return &each;
        }
        return nullptr;
    }

    void KeepLoaded(uint32_t index, int size, const FT_Outline& outline) {
        Loaded& kept = loaded[next_loaded];
        next_loaded = (next_loaded + 1) % loaded.size();
        kept.index = index;
        kept.size = size;
        kept.points.assign(outline.points, outline.points + outline.n_points);
        kept.tags.assign(outline.tags, outline.tags + outline.n_points);
        kept.contours.assign(outline.contours, outline.contours + outline.n_contours);
        kept.flags = outline.flags;
    }

    FT_Face face = nullptr;
    // The glyphs loaded last, so that a glyph drawn again at its size, as a letter's fill after its border, is not
    // loaded again.
    std::array<Loaded, 16> loaded;
    size_t next_loaded = 0;
};

namespace {

constexpr int kSubpixels = 64;
constexpr unsigned kLargestBitmap = 1024;

struct Library {
    Library() {
        if (FT_Init_FreeType(&library)) {
            throw Error("The font library could not be started");
        }
    }

    FT_Library library = nullptr;
    std::map<std::string, std::unique_ptr<FontFace>> by_path;
    std::map<std::vector<uint8_t>, std::unique_ptr<FontFace>> by_content;
    int next_id = 0;
};

Library& TheLibrary() {
    static auto* library = new Library;
    return *library;
}

GlyphBitmap CopyBitmap(const FT_GlyphSlotRec& slot) {
    const FT_Bitmap& source = slot.bitmap;
    if (source.pixel_mode != FT_PIXEL_MODE_GRAY || source.pitch <= 0) return {};
    if (source.width > kLargestBitmap || source.rows > kLargestBitmap) return {};

    GlyphBitmap bitmap{static_cast<int>(source.width), static_cast<int>(source.rows), slot.bitmap_left,
                       slot.bitmap_top};
    // Rows without padding are copied at once.
    if (static_cast<unsigned>(source.pitch) == source.width) {
        bitmap.pixels.assign(source.buffer, source.buffer + size_t{source.width} * source.rows);
        return bitmap;
    }
    bitmap.pixels.resize(size_t{source.width} * source.rows);
    for (int y = 0; y < bitmap.height; ++y) {
        std::copy_n(source.buffer + y * source.pitch, bitmap.width, bitmap.pixels.begin() + y * bitmap.width);
    }
    return bitmap;
}

// Grows a glyph by a disc. Each contour gives way to its offset on the side away from the fill: a curve by
// curves through the offsets of its ends and of its control point, split until each turns by little, so that the
// rasteriser flattens them as finely as it flattens the glyph; a round corner where the contour turns outwards;
// where it turns inwards the offsets of two lines meet, and others are joined straight. Filled by the nonzero
// rule, the result covers everything within the radius of the glyph. Points are in 64ths of a pixel.
class OutlineGrower {
public:
    // Grows the outline into `Points`, `Tags` and `Ends`, which the next call replaces. The grower keeps its room
    // from glyph to glyph.
    bool Grow(const FT_Outline& outline, float radius, FT_Orientation orientation) {
        radius_ = radius;
        side_ = orientation == FT_ORIENTATION_TRUETYPE ? 1.0f : -1.0f;
        pen_ = {};
        pieces_.clear();
        points_.clear();
        tags_.clear();
        ends_.clear();
        points_.reserve(static_cast<size_t>(outline.n_points) * 3);
        tags_.reserve(points_.capacity());
        static constexpr FT_Outline_Funcs kFuncs = {
            [](const FT_Vector* to, void* self) { return static_cast<OutlineGrower*>(self)->MoveTo(At(*to)); },
            [](const FT_Vector* to, void* self) { return static_cast<OutlineGrower*>(self)->LineTo(At(*to)); },
            [](const FT_Vector* control, const FT_Vector* to, void* self) {
                auto& grower = *static_cast<OutlineGrower*>(self);
                return grower.ConicTo(grower.pen_, At(*control), At(*to), 0);
            },
            [](const FT_Vector* first, const FT_Vector* second, const FT_Vector* to, void* self) {
                auto& grower = *static_cast<OutlineGrower*>(self);
                return grower.CubicTo(grower.pen_, At(*first), At(*second), At(*to), 0);
            },
            0,
            0};
        if (FT_Outline_Decompose(const_cast<FT_Outline*>(&outline), &kFuncs, this)) return false;
        EndContour();
        return true;
    }

    std::vector<FT_Vector>& Points() { return points_; }
    std::vector<char>& Tags() { return tags_; }
    std::vector<short>& Ends() { return ends_; }

private:
    enum class Order { Line, Conic, Cubic };

    // A line, or a curve that turns by little.
    struct Piece {
        Vector2 from;
        Vector2 control;
        Vector2 to;
        Vector2 start;  // the unit directions at either end
        Vector2 end;
        Order order;
        Vector2 second_control;  // of a cubic, with the direction of its chord
        Vector2 chord;
        Vector2 offset_from;  // where its offset starts and ends
        Vector2 offset_to;
    };

    // The cosines of the most that a piece of curve turns, and the most times one is halved.
    static constexpr float kSmallTurnCosine = 0.8660254f;       // a twelfth of a turn
    static constexpr float kSmallCubicTurnCosine = 0.9238795f;  // a sixteenth, between each end and the chord
    static constexpr int kDeepestSplit = 16;
    static constexpr float kQuarter = std::numbers::pi_v<float> / 2;
    static constexpr float kLeastGap = 0.5f;

    static Vector2 At(const FT_Vector& point) { return {static_cast<float>(point.x), static_cast<float>(point.y)}; }
    static Vector2 Left(Vector2 direction) { return {-direction.y, direction.x}; }
    static float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static Vector2 Middle(Vector2 a, Vector2 b) { return (a + b) * 0.5f; }
    // The first of the directions that has one.
    static Vector2 DirectionOf(std::initializer_list<Vector2> candidates) {
        for (const Vector2 candidate : candidates) {
            if (const Vector2 direction = candidate.Normalized(); direction != Vector2()) return direction;
        }
        return {};
    }

    Vector2 Offset(Vector2 direction) const { return Left(direction) * (radius_ * side_); }

    int MoveTo(Vector2 point) {
        EndContour();
        pen_ = point;
        return 0;
    }

    int LineTo(Vector2 to) {
        if (to != pen_) Add({pen_, to, to, (to - pen_).Normalized(), (to - pen_).Normalized(), Order::Line});
        pen_ = to;
        return 0;
    }

    int ConicTo(Vector2 from, Vector2 control, Vector2 to, int depth) {
        const Vector2 start = DirectionOf({control - from, to - from});
        const Vector2 end = DirectionOf({to - control, to - from});
        if (start == Vector2()) {
            pen_ = to;
            return 0;
        }
        if (depth < kDeepestSplit && Dot(start, end) <= kSmallTurnCosine) {
            const Vector2 first = Middle(from, control);
            const Vector2 second = Middle(control, to);
            const Vector2 middle = Middle(first, second);
            ConicTo(from, first, middle, depth + 1);
            return ConicTo(middle, second, to, depth + 1);
        }
        Add({from, control, to, start, end, Order::Conic});
        pen_ = to;
        return 0;
    }

    int CubicTo(Vector2 from, Vector2 first, Vector2 second, Vector2 to, int depth) {
        const Vector2 start = DirectionOf({first - from, second - from, to - from});
        const Vector2 end = DirectionOf({to - second, to - first, to - from});
        if (start == Vector2()) {
            pen_ = to;
            return 0;
        }
        const Vector2 chord = DirectionOf({to - from, end});
        if (depth < kDeepestSplit &&
            (Dot(start, chord) <= kSmallCubicTurnCosine || Dot(chord, end) <= kSmallCubicTurnCosine)) {
            const Vector2 a = Middle(from, first);
            const Vector2 b = Middle(first, second);
            const Vector2 c = Middle(second, to);
            const Vector2 ab = Middle(a, b);
            const Vector2 bc = Middle(b, c);
            const Vector2 middle = Middle(ab, bc);
            CubicTo(from, a, ab, middle, depth + 1);
            return CubicTo(middle, bc, c, to, depth + 1);
        }
        Add({from, first, to, start, end, Order::Cubic, second, chord});
        pen_ = to;
        return 0;
    }

    void Add(Piece piece) {
        piece.offset_from = piece.from + Offset(piece.start);
        piece.offset_to = piece.to + Offset(piece.end);
        pieces_.push_back(piece);
    }

    // A half away from zero, as std::lround gives it, without the call: the whole part and the rest are exact.
    static FT_Pos Round(float value) {
        auto whole = static_cast<FT_Pos>(value);
        const float rest = value - static_cast<float>(whole);
        if (rest >= 0.5f) {
            ++whole;
        } else if (rest <= -0.5f) {
            --whole;
        }
        return whole;
    }

    [[gnu::always_inline]] void Emit(Vector2 point, char tag = FT_CURVE_TAG_ON) {
        points_.push_back({Round(point.x), Round(point.y)});
        tags_.push_back(tag);
    }

    // What joins the offset of one piece to that of the next: the turn outwards that makes a round corner, or none.
    float Join(Piece& in, Piece& out) {
        // Where the way goes on smoothly, as between the pieces of one curve, the offsets meet within rounding.
        const float cross = Cross(in.end, out.start);
        const float dot = Dot(in.end, out.start);
        if (dot > 0 && std::abs(cross) * radius_ < kLeastGap) return 0;
        const float turn = std::atan2(cross, dot);
        if (side_ * turn < 0) return turn;
        // Turning inwards, the offsets of two lines that are long enough meet; nearly turning back, they would meet
        // far off.
        const float half = std::abs(turn) / 2;
        if (in.order != Order::Line || out.order != Order::Line || half > 0.9985f * kQuarter) return 0;
        const float reach = radius_ * std::tan(half);
        if (reach > (in.to - in.from).Magnitude() || reach > (out.to - out.from).Magnitude()) return 0;
        in.offset_to = out.offset_from = Meeting(in.to, in.end, out.start);
        return 0;
    }

    // Where the offsets of two lines through a point meet.
    Vector2 Meeting(Vector2 point, Vector2 in, Vector2 out) const {
        return point + (Left(in) + Left(out)) * (radius_ * side_ / (1 + Dot(in, out)));
    }

    // A round corner around `center` from `from`, turning by `turn`, in curves of at most a quarter turn each.
    void EmitArc(Vector2 center, Vector2 from, float turn) {
        const int count = std::max(1, static_cast<int>(std::ceil(std::abs(turn) / kQuarter - 1e-4f)));
        const float step = turn / static_cast<float>(count);
        const float handle = 4.0f / 3 * std::tan(step / 4);
        const float cos = std::cos(step);
        const float sin = std::sin(step);
        Vector2 radius = from - center;
        for (int i = 0; i < count; ++i) {
            const Vector2 next(radius.x * cos - radius.y * sin, radius.x * sin + radius.y * cos);
            Emit(center + radius + Left(radius) * handle, FT_CURVE_TAG_CUBIC);
            Emit(center + next - Left(next) * handle, FT_CURVE_TAG_CUBIC);
            Emit(center + next);
            radius = next;
        }
    }

    // A hole no wider or no higher than the stroke lies wholly within the radius of its own border, so it closes:
    // its contour is left out, where its offset, turned inside out, could leave specks open.
    bool IsClosingHole() const {
        float area = 0;
        Vector2 least = pieces_[0].from;
        Vector2 most = least;
        for (const Piece& piece : pieces_) {
            const Vector2 second = piece.order == Order::Cubic ? piece.second_control : piece.control;
            for (const Vector2 point : {piece.control, second, piece.to}) {
                least = {std::min(least.x, point.x), std::min(least.y, point.y)};
                most = {std::max(most.x, point.x), std::max(most.y, point.y)};
            }
            area += Cross(piece.from, piece.to);
        }
        return area * side_ > 0 && std::min(most.x - least.x, most.y - least.y) <= 2 * radius_;
    }

    void EndContour() {
        const size_t count = pieces_.size();
        if (count == 0) return;
        if (IsClosingHole()) return pieces_.clear();
        turns_.resize(count);
        for (size_t i = 0; i < count; ++i) turns_[i] = Join(pieces_[i == 0 ? count - 1 : i - 1], pieces_[i]);
        Emit(pieces_.back().offset_to);
        for (size_t i = 0; i < count; ++i) {
            const Piece& piece = pieces_[i];
            const Piece& before = pieces_[i == 0 ? count - 1 : i - 1];
            if (turns_[i] != 0) {
                EmitArc(piece.from, before.offset_to, turns_[i]);
            } else {
                Emit(piece.offset_from);
            }
            // A control point moves to where the offsets of the directions beside it meet.
            if (piece.order == Order::Conic) {
                Emit(Meeting(piece.control, piece.start, piece.end), FT_CURVE_TAG_CONIC);
            } else if (piece.order == Order::Cubic) {
                Emit(Meeting(piece.control, piece.start, piece.chord), FT_CURVE_TAG_CUBIC);
                Emit(Meeting(piece.second_control, piece.chord, piece.end), FT_CURVE_TAG_CUBIC);
            }
            Emit(piece.offset_to);
        }
        ends_.push_back(static_cast<short>(points_.size() - 1));
        pieces_.clear();
    }

    float radius_ = 0;
    float side_ = 1;  // 1 where the offsets lie on the left of the way, -1 on its right
    Vector2 pen_;
    std::vector<Piece> pieces_;
    std::vector<float> turns_;  // of the contour's joins, kept for the next contour
    std::vector<FT_Vector> points_;
    std::vector<char> tags_;
    std::vector<short> ends_;
};

// Draws the glyph in the slot grown by `radius` pixels, as the slot's own outline would be drawn: the slot lends its
// place to the grown outline while it is drawn. Fails where the border has more points than an outline holds.
bool RenderGrown(FT_GlyphSlot slot, float radius) {
    thread_local OutlineGrower grower;
    if (!grower.Grow(slot->outline, static_cast<float>(RoundToInt(radius * kSubpixels)),
                     FT_Outline_Get_Orientation(&slot->outline))) {
        return false;
    }
    std::vector<FT_Vector>& points = grower.Points();
    if (points.size() > FT_OUTLINE_POINTS_MAX) return false;
    FT_Outline grown{};
    grown.n_contours = static_cast<short>(grower.Ends().size());
    grown.n_points = static_cast<short>(points.size());
    grown.points = points.data();
    grown.tags = grower.Tags().data();
    grown.contours = grower.Ends().data();
    const FT_Outline own = std::exchange(slot->outline, grown);
    const bool drawn = !FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL);
    slot->outline = own;
    return drawn;
}

}  // namespace

FontFace* FontFace::Open(const std::string& path) {
    Library& library = TheLibrary();
    if (auto found = library.by_path.find(path); found != library.by_path.end()) {
        return found->second.get();
    }
    auto handle = std::make_unique<Handle>();
    if (FT_New_Face(library.library, path.c_str(), 0, &handle->face)) return nullptr;
    if (!handle->IsUsable()) return nullptr;

    auto& face = library.by_path[path];
    face.reset(new FontFace(std::move(handle)));
    return face.get();
}

FontFace* FontFace::Open(std::span<const uint8_t> bytes) {
    Library& library = TheLibrary();
    const auto [entry, is_new] = library.by_content.try_emplace({bytes.begin(), bytes.end()});
    if (!is_new) return entry->second.get();

    // The face reads from the key of its entry for as long as it lives.
    auto handle = std::make_unique<Handle>();
    if (FT_New_Memory_Face(library.library, entry->first.data(), static_cast<FT_Long>(entry->first.size()), 0,
                           &handle->face) ||
        !handle->IsUsable()) {
        handle.reset();
        library.by_content.erase(entry);
        return nullptr;
    }
    entry->second.reset(new FontFace(std::move(handle)));
    return entry->second.get();
}

FontFace::FontFace(std::unique_ptr<Handle> handle) : handle_(std::move(handle)), id_(TheLibrary().next_id++) {
    for (char32_t code = 0; code < kAscii; ++code) ascii_[code] = LoadMetrics(code);
    if (FT_HAS_KERNING(handle_->face)) kerning_.assign(kAscii * kAscii, kUnknown);
}

FontFace::~FontFace() = default;

GlyphMetrics FontFace::LoadMetrics(char32_t code) {
    const FT_UInt index = FT_Get_Char_Index(handle_->face, code);
    FT_Fixed advance = 0;
    FT_Get_Advance(handle_->face, index, FT_LOAD_NO_SCALE, &advance);
    return {index, static_cast<float>(advance) / handle_->face->units_per_EM};
}

GlyphMetrics FontFace::FindMetrics(char32_t code) {
    const auto [entry, is_new] = others_.try_emplace(code);
    if (is_new) entry->second = LoadMetrics(code);
    return entry->second;
}

float FontFace::FindKerning(char32_t left, char32_t right) {
    FT_Vector kerning{};
    FT_Get_Kerning(handle_->face, ascii_[left].index, ascii_[right].index, FT_KERNING_UNSCALED, &kerning);
    return kerning_[left * kAscii + right] = static_cast<float>(kerning.x) / handle_->face->units_per_EM;
}

GlyphBitmap FontFace::Rasterize(uint32_t index, int size, float stroke) {
    FT_Face face = handle_->face;
    if (size != pixel_size_) {
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size))) return {};
        pixel_size_ = size;
    }
    FT_GlyphSlot slot = face->glyph;
    // A glyph loaded a moment ago lends its outline to the slot while it is drawn again.
    Handle::Loaded* const loaded = handle_->FindLoaded(index, size);
    FT_Outline own{};
    if (loaded) {
        own = std::exchange(slot->outline, loaded->Outline());
        slot->format = FT_GLYPH_FORMAT_OUTLINE;
    } else {
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP)) return {};
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE) handle_->KeepLoaded(index, size, slot->outline);
    }
    // Drawn in the slot, where the loaded outline lies, rather than through a copy of it.
    const bool drawn = stroke > 0 && slot->format == FT_GLYPH_FORMAT_OUTLINE
                           ? RenderGrown(slot, stroke)
                           : !FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL);
    GlyphBitmap bitmap = drawn ? CopyBitmap(*slot) : GlyphBitmap{};
    if (loaded) slot->outline = own;
    return bitmap;
}

}  // namespace zqd
