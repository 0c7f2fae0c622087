// The eight kinds of story scene: a fixed camera move over the scene's picture, zooms and pans to its focus points,
// with fades of the picture and of the light flash. Each kind sets its start state, starts its reveal with the text
// and, after the scene's last pause, its exit.

#include <algorithm>

#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_texture.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "tables/images_info.h"
#include "tutorial/page_prolog_zuriredir.h"
#include "ui/anim/widget_tween_shortcuts.h"

namespace zqd {
namespace {

// What the scenes call an eased motion; the others take the tweens' own default.
constexpr Ease kEased = Ease::OutExpo;
constexpr Ease kEven = Ease::OutQuad;

// A scene time too short for a kind leaves its motions no time rather than a negative one.
float Span(float seconds) {
    // The reveals compute what is left of a scene's time by subtraction, which can fall below zero
    // for a short scene.
    return std::max(seconds, 0.f);
}

int KindOf(const std::string& id) {
    // Exactly one character from 1 to 8 is a kind: "5" gives 5, while "", "9" and "12" give 0,
    // which StartKind refuses.
    if (id.size() != 1 || id[0] < '1' || id[0] > '8') return 0;
    return id[0] - '0';
}

}  // namespace

Ref<SceneObject> PAGE_PrologZuriredir::ImageObject() const {
    return Ref<SceneObject>(&m_Image_1->Object());
}

Ref<SceneObject> PAGE_PrologZuriredir::LightObject() const {
    return Ref<SceneObject>(&m_LightSrc->Object());
}

Vector3 PAGE_PrologZuriredir::FocusPosition(const Scene& scene, Vector2 point, float zoom) const {
    const Ref<UITexture> image = m_Image_1->GetUITexture();
    const auto width = static_cast<float>(image->Width());
    const auto height = static_cast<float>(image->Height());
    // Points are in pixels from the picture's top left corner with y down, while positions have y
    // up from the middle. At scale 0.5 a picture of 2000 by 1000 pixels is 1000 by 500 units; the
    // point (500, 250) at zoom 3 gives (750, -375). The picture moves right and down, which brings
    // a point from the upper left to the middle.
    return {zoom * (width / 2 - point.x * scene.scale), -zoom * (height / 2 - point.y * scene.scale),
            ImageObject()->LocalPosition().z};
}

Vector3 PAGE_PrologZuriredir::PointPosition(const Scene& scene, Vector2 point) const {
    const Ref<UITexture> image = m_Image_1->GetUITexture();
    const auto width = static_cast<float>(image->Width());
    const auto height = static_cast<float>(image->Height());
    // The same point seen from the picture's middle: the example of FocusPosition gives (-250,
    // 125). It fits the screen only while the picture stands at the origin with zoom 1, as in the
    // fourth kind.
    return {point.x * scene.scale - width / 2, height / 2 - point.y * scene.scale, ImageObject()->LocalPosition().z};
}

void PAGE_PrologZuriredir::SetZoom(float zoom) {
    ImageObject()->SetLocalScale({zoom, zoom, 1});
}

Tween PAGE_PrologZuriredir::Zoom(float zoom, float duration) const {
    // The ease set here is a default; a caller replaces it by calling SetEase again on the result.
    return Tween::Scale(ImageObject(), Vector3{zoom, zoom, 1}, Span(duration)).SetEase(kEven);
}

Tween PAGE_PrologZuriredir::MoveImage(Vector3 position, float duration) const {
    return Tween::LocalMove(ImageObject(), position, Span(duration)).SetEase(kEven);
}

Tween PAGE_PrologZuriredir::FadeImage(float alpha, float duration) const {
    return WidgetTweenShortcuts::TweenFadeTo(m_Image_1->GetUITexture(), alpha, Span(duration)).SetEase(kEven);
}

Tween PAGE_PrologZuriredir::FadeLight(float alpha, float duration) const {
    return WidgetTweenShortcuts::TweenFadeTo(m_LightSrc, alpha, Span(duration)).SetEase(kEven);
}

Tween PAGE_PrologZuriredir::SizeLight(Vector2 size, float duration) const {
    // Both sizes share one sequence so that callers can join, ease or await the flash as a single
    // tween.
    return Tween::Sequence(this)
        .Join(WidgetTweenShortcuts::TweenWidthTo(m_LightSrc, ToInt(size.x), Span(duration)).SetEase(kEven))
        .Join(WidgetTweenShortcuts::TweenHeightTo(m_LightSrc, ToInt(size.y), Span(duration)).SetEase(kEven));
}

Vector2 PAGE_PrologZuriredir::LightFullSize() const {
    // Six times the root in both directions: a root of 720 by 1280 gives 4320 by 7680.
    return {6 * static_cast<float>(m_Root->Width()), 6 * static_cast<float>(m_Root->Height())};
}

void PAGE_PrologZuriredir::FillLight() {
    m_LightSrc->SetDimensions(ToInt(LightFullSize().x), ToInt(LightFullSize().y));
    LightObject()->SetLocalPosition({});
    m_LightSrc->SetAlpha(1);
}

bool PAGE_PrologZuriredir::StartKind(Scene& scene) {
    const int kind = KindOf(scene.entry->ID);
    if (kind == 0) return false;
    // Has to come before the switch: it puts the picture at the origin with alpha 0 and sets the
    // scene's scale and time, which the focus positions and the kinds build on.
    LoadScene(scene);
    const ImageNameInfo& entry = *scene.entry;
    const float scene_time = entry.Value_2;
    Tween reveal = Tween::Sequence(this);
    switch (kind) {
        case 1:
            SetZoom(5);
            reveal.Append(FadeImage(1, scene_time / 2)).Join(Zoom(1, scene_time / 2).SetEase(kEased));
            break;
        case 2:
            SetZoom(5);
            // The position is computed for the zoom just set; a different zoom here would put the
            // point beside the middle. The reveal then brings both back, to zoom 1 and the origin.
            ImageObject()->SetLocalPosition(FocusPosition(scene, entry.VecValue_1, 5));
            reveal.Append(FadeImage(1, 0.2f))
                .Join(Zoom(1, scene_time / 2))
                .Join(MoveImage({}, scene_time / 2).SetEase(kEased));
            break;
        case 3: RevealTwoPoints(scene, reveal); break;
        case 4:
            SetZoom(1);
            reveal.Append(FadeImage(1, entry.Value_2 / 2));
            // The kinds with a long exit take its length off the scroll, here 3 for the fourth
            // kind's exit: a scene of 30 scrolls for 27. The fifth, seventh and eighth give up 4
            // and the sixth 2 in the same way.
            scene.time = entry.Value_2 - 3;
            break;
        case 5:
            SetZoom(1);
            // The flash is not set up here but taken as the scene before left it. After the exit
            // of a fourth kind it is at full size and opaque, so the flash runs on across the
            // change of picture.
            reveal.Append(FadeImage(1, 2)).Join(FadeLight(0, 2)).Join(SizeLight(mLightSrcBaseSize, 2));
            scene.time = entry.Value_2 - 4;
            break;
        case 6: {
            SetZoom(5);
            ImageObject()->SetLocalPosition(FocusPosition(scene, entry.VecValue_1, 5));
            scene.time = entry.Value_2 - 2;
            // Half of the shortened time: a scene of 30 scrolls for 28 and is revealed in 14.
            const float half = scene.time / 2;
            reveal.Append(FadeImage(1, half)).Join(Zoom(1, half)).Join(MoveImage({}, half).SetEase(kEased));
            break;
        }
        case 7:
            SetZoom(1);
            FillLight();
            scene.time = entry.Value_2 - 4;
            reveal.Append(FadeImage(1, 0.5f)).Join(SizeLight(mLightSrcBaseSize, 2)).Join(FadeLight(0, 2));
            break;
        case 8: RevealFourFlashes(scene, reveal); break;
        default: break;
    }
    KeepTween(reveal);
    // Comes after the switch because the kinds may have shortened the scene's time.
    StartTextScroll(scene.time);
    return true;
}

void PAGE_PrologZuriredir::RevealTwoPoints(const Scene& scene, Tween& reveal) {
    const ImageNameInfo& entry = *scene.entry;
    SetZoom(3);
    ImageObject()->SetLocalPosition(FocusPosition(scene, entry.VecValue_1, 3));
    const Vector3 second = FocusPosition(scene, entry.VecValue_2, 3);
    // The steps before the last take 3, 0.2 and 3, so the whole reveal ends at half the scene's
    // time: with 30, the last step takes 8.8 and ends at 15. Below 12.4 the value is negative and
    // the tweens make it 0.
    const float last = entry.Value_2 / 2 - 6.2f;
    reveal.Append(FadeImage(1, 0.2f))
        .Join(Zoom(3.5f, 3))
        .Append(Zoom(3, 0.2f))
        .Join(MoveImage(second, 0.2f))
        .Append(Zoom(3.5f, 3))
        .Append(Zoom(1, last))
        .Join(MoveImage({}, last).SetEase(kEased));
}

void PAGE_PrologZuriredir::RevealFourFlashes(Scene& scene, Tween& reveal) {
    const ImageNameInfo& entry = *scene.entry;
    SetZoom(3);
    const Vector3 points[] = {FocusPosition(scene, entry.VecValue_1, 3), FocusPosition(scene, entry.VecValue_2, 3),
                              FocusPosition(scene, entry.VecValue_3, 3), FocusPosition(scene, entry.VecValue_4, 3)};
    ImageObject()->SetLocalPosition(points[0]);
    FillLight();
    // LoadImage left the picture at alpha 0 and this reveal has no fade for it; it is shown at
    // once, beneath the opaque flash.
    m_Image_1->SetAlpha(1);
    scene.time = entry.Value_2 - 4;
    for (int i = 1; i < 4; ++i) {
        reveal.Append(FadeLight(0, 0.5f)).Join(Zoom(3.5f, 1));
        // The jump to the next point lasts as long as the flash takes to come back, so the light
        // rises over the move.
        reveal.Append(Zoom(3, 0.1f)).Join(MoveImage(points[i], 0.1f)).Join(FadeLight(1, 0.1f));
    }
    // Four rounds of 1.1 come first, 4.4 in all. With a scene of 34 the scroll has 30, the last
    // step takes 10 and the reveal ends at 14.4; below a scroll of 10 the value is negative and
    // becomes 0.
    const float last = scene.time / 2 - 5;
    reveal.Append(FadeLight(0, 0.5f)).Join(Zoom(3.5f, 1));
    reveal.Append(FadeLight(1, 0.1f));
    reveal.Append(Zoom(1, last)).Join(FadeLight(0, 0.5f)).Join(MoveImage({}, last).SetEase(kEased));
}

Tween PAGE_PrologZuriredir::ExitIntoPoint(const Scene& scene, Vector2 point) {
    const Tween exit = Tween::Sequence(this)
                           .Append(MoveImage(FocusPosition(scene, point, 5), 4).SetEase(kEased))
                           .Join(Zoom(5, 4).SetEase(kEased))
                           .Join(FadeImage(0, 4));
    // Kept so that fast-forward reaches the exit, and EndScene brings it to its end after a skip.
    KeepTween(exit);
    return exit;
}

Tween PAGE_PrologZuriredir::StartExit(Scene& scene) {
    const ImageNameInfo& entry = *scene.entry;
    switch (KindOf(entry.ID)) {
        case 4: {
            // Brings the flash back from the size an earlier scene gave it, so that it grows out
            // of the point from the sprite's own size.
            m_LightSrc->MakePixelPerfect();
            m_LightSrc->SetAlpha(0);
            LightObject()->SetLocalPosition(PointPosition(scene, entry.VecValue_1));
            const Tween exit = Tween::Sequence(this)
                                   .Append(FadeLight(1, 3).SetEase(kEased))
                                   .Join(SizeLight(LightFullSize(), 3).SetEase(kEased))
                                   .Join(FadeImage(0, 3));
            KeepTween(exit);
            return exit;
        }
        case 5:
        case 7: return ExitIntoPoint(scene, entry.VecValue_1);
        case 6: {
            const Tween exit = Tween::Sequence(this)
                                   .Append(Tween::Scale(ImageObject(), Vector3{0, 0, 1}, 2).SetEase(kEven))
                                   .Join(FadeImage(0, 2));
            KeepTween(exit);
            return exit;
        }
        case 8: return ExitIntoPoint(scene, entry.VecValue_5);
        // The first three kinds have just this short fade, and their scroll gets the scene's whole
        // time.
        default: return FadeImage(0, 1);
    }
}

}  // namespace zqd
