/*
 * Turns a picture and a widget's look into quads, and keeps the widget's size and the list of
 * opaque sprites up to date. FillWith makes a PictureDrawer for one call: its constructor picks
 * the box and borders, Draw adjusts them for fit and flip, and then DrawWithin writes clipped
 * slices or DrawFan writes wedges. SettleSize takes from the picture those sides that Resize was
 * not given. OnEnabled, OnDisabled and SetOpaque together limit the opaque list to enabled
 * sprites.
 */
#include "engine/toolkit/ui_basic_sprite.h"

#include <algorithm>
#include <array>

#include "base/checked.h"
#include "engine/render/shader.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/quad_writer.h"

namespace zqd {
namespace {

// The part of a rectangle between shares of its width and height.
Rect PartOf(const Rect& rect, float left, float bottom, float right, float top) {
    // Shares may run backwards: left 1 and right 0 start at the right edge with a negative width,
    // which is how ApplyFlip mirrors the picture.
    return {rect.x + rect.width * left, rect.y + rect.height * bottom, rect.width * (right - left),
            rect.height * (top - bottom)};
}

Rect MiddleOf(const Rect& rect, Vector2 share) {
    return Rect::FromCenter(rect.Center(), Scale(rect.Size(), share));
}

// One axis of a picture cut into its two borders and its middle.
struct Slices {
    // The scale shrinks the places but not the uv cuts, so a shrunken border still shows its whole
    // art. Start 0, length 100, borders 10 and 20, scale 1 and picture length 50 give places 0,
    // 10, 80, 100 and cuts at 0.2 and 0.6 of the uv.
    Slices(float start, float length, float uv_start, float uv_length, float picture_length, Vector2 border,
           float border_scale)
        : place{start, start + border.x * border_scale, start + length - border.y * border_scale, start + length},
          uv{uv_start, uv_start + uv_length * Ratio(border.x, picture_length),
             uv_start + uv_length * (1 - Ratio(border.y, picture_length)), uv_start + uv_length} {}

    float UVAt(int slice, float at) const {
        return Lerp(uv[slice], uv[slice + 1], InverseLerp(place[slice], place[slice + 1], at));
    }

    std::array<float, 4> place;
    std::array<float, 4> uv;
};

// Never destroyed: sprites may outlive this file's other objects at exit.
std::vector<UIBasicSprite*>& OpaqueSprites() {
    static auto* sprites = new std::vector<UIBasicSprite*>;
    return *sprites;
}

}  // namespace

// Turns a picture and the look of its widget into quads.
class PictureDrawer {
public:
    using Sprite = UIBasicSprite;

    PictureDrawer(const Sprite& sprite, const Sprite::Picture& picture, QuadWriter& writer)
        : look_(sprite.look_),
          picture_(picture),
          writer_(writer),
          uv_(picture.uv),
          top_(sprite.TopColor()),
          bottom_(sprite.BottomColor()),
          flat_(writer.Fade(top_)) {
        const Vector4 region = look_.draw_region;
        box_ = PartOf(sprite.LocalRect(), region.x, region.y, region.z, region.w);
        if (look_.type != Sprite::Type::Simple) border_ = picture.border;
    }

    void Draw() {
        // ApplyFit divides by the box's sides, so an empty box must leave first.
        if (box_.width <= 0 || box_.height <= 0) return;
        ApplyFit();
        ApplyFlip();
        writer_.Use(picture_.texture);
        if (look_.type != Sprite::Type::Filled || look_.fill_amount >= 1) return DrawWithin(box_);

        // An inverted 0.25 covers 0.75 to 1 instead of 0 to 0.25.
        const float from = look_.invert ? 1 - look_.fill_amount : 0;
        const float to = from + look_.fill_amount;
        switch (look_.fill_direction) {
            case Sprite::FillDirection::Horizontal: return DrawWithin(PartOf(box_, from, 0, to, 1));
            case Sprite::FillDirection::Vertical: return DrawWithin(PartOf(box_, 0, from, 1, to));
            case Sprite::FillDirection::Radial90: return DrawFan({0, 0}, {1, 1}, 2 * from, 2 * to);
            // Runs from -2, straight left, to 2, straight right; an amount of 0.25, not inverted,
            // ends at -1, the top left corner.
            case Sprite::FillDirection::Radial180: return DrawFan({0.5f, 0}, {0.5f, 1}, 4 * from - 2, 4 * to - 2);
            case Sprite::FillDirection::Radial360: return DrawFan({0.5f, 0.5f}, {0.5f, 0.5f}, 8 * from, 8 * to);
        }
    }

private:
    void ApplyFit() {
        if (look_.fit == Sprite::Fit::Stretch || picture_.size.x <= 0 || picture_.size.y <= 0) return;
        // A 200 by 100 picture in a square box gives 2: Contain halves the box's height, Cover
        // keeps the middle half of the picture's width.
        const float wider = (picture_.size.x / picture_.size.y) / (box_.width / box_.height);
        if (look_.fit == Sprite::Fit::Contain) {
            box_ = MiddleOf(box_, {std::min(wider, 1.0f), std::min(1 / wider, 1.0f)});
        } else {
            uv_ = MiddleOf(uv_, {std::min(1 / wider, 1.0f), std::min(wider, 1.0f)});
        }
        // Slicing stretches only the middle, which would break the proportions just kept.
        border_ = {};
    }

    void ApplyFlip() {
        if (look_.flip == Sprite::Flip::Horizontally || look_.flip == Sprite::Flip::Both) {
            uv_ = PartOf(uv_, 1, 0, 0, 1);
            std::swap(border_.x, border_.z);
        }
        if (look_.flip == Sprite::Flip::Vertically || look_.flip == Sprite::Flip::Both) {
            uv_ = PartOf(uv_, 0, 1, 1, 0);
            std::swap(border_.y, border_.w);
        }
    }

    Color32 ColorAt(float y) const {
        return top_ == bottom_ ? flat_ : writer_.Fade(Lerp(bottom_, top_, (y - box_.y) / box_.height));
    }

    // The part of the picture that lies within `window`.
    void DrawWithin(const Rect& window) {
        if (border_ == Vector4() && window == box_) {
            return writer_.AddQuad(box_, uv_, ColorAt(box_.YMax()), ColorAt(box_.y));
        }
        // Borders that lack room shrink alike, so that round corners stay round.
        const float scale =
            1 / std::max({1.0f, (border_.x + border_.z) / box_.width, (border_.y + border_.w) / box_.height});
        // Two borders of 30 in a box 40 wide give a scale of 1/1.5, so each takes 20 and no middle
        // is left. Rows begin with border_.w, the bottom, because y goes up.
        const Slices columns(box_.x, box_.width, uv_.x, uv_.width, picture_.size.x, {border_.x, border_.z}, scale);
        const Slices rows(box_.y, box_.height, uv_.y, uv_.height, picture_.size.y, {border_.w, border_.y}, scale);
        for (int row = 0; row < 3; ++row) {
            const float bottom = std::max(rows.place[row], window.y);
            const float top = std::min(rows.place[row + 1], window.YMax());
            for (int column = 0; column < 3 && top > bottom; ++column) {
                const float left = std::max(columns.place[column], window.x);
                const float right = std::min(columns.place[column + 1], window.XMax());
                // Without a border the outer slices are empty. Skipping them here also means that
                // UVAt is not asked about a slice of no length.
                if (right <= left) continue;
                // From the edges themselves, so that neighbours meet without a seam.
                const Vector2 uv_min(columns.UVAt(column, left), rows.UVAt(row, bottom));
                const Vector2 uv_max(columns.UVAt(column, right), rows.UVAt(row, top));
                writer_.AddQuad({left, bottom}, {right, top}, uv_min, uv_max, ColorAt(top), ColorAt(bottom));
            }
        }
    }

    // Angles count eighths of a turn clockwise from straight up. `center` and `reach` are shares of the box.
    void DrawFan(Vector2 center, Vector2 reach, float from, float to) {
        const auto add = [&](Vector2 share) {
            const Vector2 position = box_.Min() + Scale(box_.Size(), share);
            writer_.AddVertex(position, uv_.Min() + Scale(uv_.Size(), share), ColorAt(position.y));
        };
        const auto rim = [&](float eighths) {
            const Vector2 ray(std::sin(eighths * kPi / 4), std::cos(eighths * kPi / 4));
            // Stretches the ray until its longer side is 1, which puts it on the edge of a square:
            // at 1 eighth it becomes (1, 1), a corner.
            return center + Scale(reach, ray / std::max(std::abs(ray.x), std::abs(ray.y)));
        };
        while (from < to) {
            // Stops at whole eighths, as the rim has its corners there and is straight between
            // them: 0 to 2.4 gives wedges 0 to 1, 1 to 2 and 2 to 2.4.
            const float next = std::min(std::floor(from) + 1, to);
            // A wedge is a triangle written as a quad, so its last corner is doubled.
            for (const Vector2 share : {center, rim(from), rim(next), rim(next)}) add(share);
            from = next;
        }
    }

    const Sprite::Look& look_;
    const Sprite::Picture& picture_;
    QuadWriter& writer_;
    Rect box_;
    Rect uv_;
    Vector4 border_;
    Color top_;
    Color bottom_;
    // Must stay declared after top_, from which the constructor computes it.
    Color32 flat_;
};

ZQD_DESCRIBE(UIBasicSprite) {
    info.Setter("type", &UIBasicSprite::SetType)
        .Setter("flip", &UIBasicSprite::SetFlip)
        .Setter("fit", &UIBasicSprite::SetFit)
        .Setter("fill_amount", &UIBasicSprite::SetFillAmount)
        .Setter("invert", &UIBasicSprite::SetInvert)
        .Setter("draw_region", &UIBasicSprite::SetDrawRegion)
        .Setter("opaque", &UIBasicSprite::SetOpaque);
    info.Setter<FillDirection>("fill_direction", [](UIBasicSprite& sprite, FillDirection direction) {
        // Giving a direction alone is enough to make the sprite Filled.
        sprite.SetType(Type::Filled);
        sprite.SetFillDirection(direction);
    });
}

void UIBasicSprite::FillWith(QuadWriter& writer, const Picture& picture) const {
    PictureDrawer(*this, picture, writer).Draw();
}

void UIBasicSprite::Resize(std::optional<int> width, std::optional<int> height) {
    // Resize(100, nullopt) fixes the width and leaves the height to the picture.
    has_own_width_ |= width.has_value();
    has_own_height_ |= height.has_value();
    UIWidget::Resize(width, height);
}

void UIBasicSprite::MakePixelPerfect() {
    const Vector2 size = PictureSize();
    if (size != Vector2()) SetDimensions(RoundToInt(size.x), RoundToInt(size.y));
}

void UIBasicSprite::OnPictureChanged() {
    MarkAsChanged();
    MarkSizeStale();
    // A disabled sprite settles in OnEnabled, which calls this again.
    if (IsActiveAndEnabled()) SettledSize();
}

void UIBasicSprite::SettleSize() {
    const Vector2 size = PictureSize();
    if (size == Vector2()) return;
    // Stored directly, since Resize would mark both sides as the widget's own and they would stop
    // following the picture.
    StoreSize(has_own_width_ ? StoredSize().width : RoundToInt(size.x),
              has_own_height_ ? StoredSize().height : RoundToInt(size.y));
}

void UIBasicSprite::OnEnabled() {
    OnPictureChanged();
    if (opaque_) OpaqueSprites().push_back(this);
    UIWidget::OnEnabled();
}

void UIBasicSprite::OnDisabled() {
    if (opaque_) std::erase(OpaqueSprites(), this);
    UIWidget::OnDisabled();
}

void UIBasicSprite::SetOpaque(bool opaque) {
    // Returning when nothing changes keeps the sprite from being listed twice; a disabled one only
    // stores the flag, and OnEnabled lists it.
    if (std::exchange(opaque_, opaque) == opaque || !IsActiveAndEnabled()) return;
    if (opaque) {
        OpaqueSprites().push_back(this);
    } else {
        std::erase(OpaqueSprites(), this);
    }
}

const std::vector<UIBasicSprite*>& UIBasicSprite::EnabledOpaque() {
    return OpaqueSprites();
}

bool UIBasicSprite::FillsRectOpaquely() const {
    const Look& look = look_;
    if (!opaque_ || look.fit != Fit::Stretch || look.draw_region != Vector4(0, 0, 1, 1)) return false;
    if (look.type == Type::Filled && look.fill_amount < 1) return false;
    if (GetMaterial() || (GetShader() && GetShader() != Shader::Plain()) || GetRenderCallback()) return false;
    return TopColor().a >= 1 && BottomColor().a >= 1;
}

void UIBasicSprite::OnCopied(const Component& source, const CloneMap& map) {
    UIWidget::OnCopied(source, map);
    const auto& original = static_cast<const UIBasicSprite&>(source);
    look_ = original.look_;
    has_own_width_ = original.has_own_width_;
    has_own_height_ = original.has_own_height_;
    // Goes through the setter so that a copy that is already enabled also enters or leaves the
    // list.
    SetOpaque(original.opaque_);
}

}  // namespace zqd
