#pragma once

#include <vector>

#include "engine/toolkit/ui_widget.h"

namespace zqd {

class Texture;

// The ways to draw a picture that sprites and textures share. Until it is given a width or a height, such a widget has
// that of its picture.
class UIBasicSprite : public UIWidget {
    ZQD_COMPONENT(UIBasicSprite, UIWidget);

public:
    // `Sliced` keeps the picture's border at its size, and is `Simple` for a picture without one.
    ZQD_NESTED_ENUM(Type, uint8_t, Simple, Sliced, Filled);
    // From the left, from the bottom, or clockwise about the bottom left corner, the bottom's middle or the centre.
    ZQD_NESTED_ENUM(FillDirection, uint8_t, Horizontal, Vertical, Radial90, Radial180, Radial360);
    ZQD_NESTED_ENUM(Flip, uint8_t, Nothing, Horizontally, Vertically, Both);
    // To keep the picture's proportions, `Contain` leaves room beside it and `Cover` cuts it.
    ZQD_NESTED_ENUM(Fit, uint8_t, Stretch, Contain, Cover);

    Type GetType() const { return look_.type; }
    void SetType(Type type) { Change(look_.type, type); }
    void SetFlip(Flip flip) { Change(look_.flip, flip); }
    void SetFit(Fit fit) { Change(look_.fit, fit); }

    // These three apply to the type `Filled`.
    float FillAmount() const { return look_.fill_amount; }
    void SetFillAmount(float amount) { Change(look_.fill_amount, Clamp01(amount)); }
    void SetFillDirection(FillDirection direction) { Change(look_.fill_direction, direction); }
    void SetInvert(bool invert) { Change(look_.invert, invert); }

    // The part of the widget that the whole picture is drawn into: left, bottom, right and top, from 0 to 1.
    Vector4 DrawRegion() const { return look_.draw_region; }
    void SetDrawRegion(Vector4 region) { Change(look_.draw_region, region); }

    void MakePixelPerfect() override;

    // Its picture has no see-through pixels, so that drawn whole at full alpha it hides what lies under its rectangle.
    bool IsOpaque() const { return opaque_; }
    void SetOpaque(bool opaque);
    // Those that are opaque and enabled.
    static const std::vector<UIBasicSprite*>& EnabledOpaque();
    // Whether it is opaque and its look fills its rectangle with its picture, unfaded. Its panel and alpha aside.
    bool FillsRectOpaquely() const;

protected:
    struct Picture {
        Shared<Texture> texture;  // none draws as white
        Rect uv{0, 0, 1, 1};
        Vector2 size;    // in units
        Vector4 border;  // left, top, right, bottom, in units
    };

    // In units; zero without a picture.
    virtual Vector2 PictureSize() = 0;
    void OnPictureChanged();
    void FillWith(QuadWriter& writer, const Picture& picture) const;

    void Resize(std::optional<int> width, std::optional<int> height) override;
    void SettleSize() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnCopied(const Component& source, const CloneMap& map) override;

private:
    friend class PictureDrawer;

    struct Look {
        Type type = Type::Sliced;
        Flip flip = Flip::Nothing;
        Fit fit = Fit::Stretch;
        FillDirection fill_direction = FillDirection::Horizontal;
        bool invert = false;
        float fill_amount = 1;
        Vector4 draw_region{0, 0, 1, 1};
    };

    Look look_;
    bool has_own_width_ = false;
    bool has_own_height_ = false;
    bool opaque_ = false;
};

}  // namespace zqd
