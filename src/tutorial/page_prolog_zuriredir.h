#pragma once

#include <string>

#include "base/enum.h"
#include "base/list.h"
#include "base/routine.h"
#include "base/shared.h"
#include "base/vector.h"
#include "engine/tween/tween.h"
#include "ui/framework/page_base.h"

namespace zqd {

class ImagesInfo;
class QJUI_ImageLoader;
class TextAsset;
class UILabel;
class UISprite;
class UITable;
class UIWidget;
class WaitEventDelegate;
struct ImageNameInfo;

// The story that opens the second world: scene after scene, one still picture that is zoomed, panned and lit while
// the scene's lines rise over it, to music. The scenes are the page's rows of "TBC_Images"; holding the fast-forward
// control hurries the running motions, and skip ends the scene. The eight kinds of scene are in
// page_prolog_zuriredir_scenes.cpp.
class PAGE_PrologZuriredir : public PageBase {
    ZQD_COMPONENT(PAGE_PrologZuriredir, PageBase);

public:
    ZQD_NESTED_ENUM(eSound_PrologZuriredir, int32_t, Prolog_Zuriredir);

    static constexpr const char* kPageName = "PAGE_PrologZuriredir";

    Routine PostInit() override;
    void Begin() override;
    void UnInit() override;
    void OnScreenResized() override;

    // Puts a picture into a holder, fitted to the screen's height, and returns the units a pixel of it takes.
    float LoadImage(const Ref<QJUI_ImageLoader>& holder, const std::string& image_id,
                    const Shared<TextAsset>& asset = nullptr);
    // Fills the text column with the lines of a talk; 0 empties it.
    void LoadText(int talk_id);

    void OnFastForwardPressed() { _OnFastForwardPressed(true); }
    void OnFastForwardReleased() { _OnFastForwardPressed(false); }
    void OnSkipClicked();

    bool IsPlaying() const { return mIsPlaying; }
    bool IsSkipped() const { return mSkip; }
    float Speed() const { return mSpeed; }
    const List<std::string>& TextList() const { return mTextList; }
    const List<Ref<UILabel>>& TextPool() const { return mTextPool; }
    int SceneIndex() const { return mSceneIndex; }

    Ref<UIWidget> m_Root;
    Ref<QJUI_ImageLoader> m_Image_1;
    Ref<QJUI_ImageLoader> m_Image_2;
    Ref<UIWidget> m_TextPositionRoot;
    Ref<UITable> m_TextTable;
    Ref<UILabel> m_TextSrc;
    Ref<UISprite> m_LightSrc;
    Ref<UISprite> m_SkipBtn;
    float m_FastForwardSpeed = 2;

private:
    // What a scene kind works with: the picture as loaded and the scene's time.
    struct Scene {
        Shared<ImageNameInfo> entry;
        // Units of the screen per pixel of the picture.
        float scale = 1;
        float time = 0;
    };

    Routine DoPrologType1();
    void _OnFastForwardPressed(bool pressed);
    void OnUpdate() override;

    // The scene loop's steps.
    void LoadScene(Scene& scene);
    void StartTextScroll(float scene_time);
    void KeepTween(const Tween& tween);
    void EndScene();
    void LeavePage();
    void ScaleScene(float ratio);

    // The kinds; each sets its start state, starts its reveal and the text scroll, and gives its exit, which the loop
    // starts after the scene's last pause. False for a kind that there is not.
    bool StartKind(Scene& scene);
    // The third kind looks at two points of the picture in turn, a breath of zoom on each, then at the whole.
    void RevealTwoPoints(const Scene& scene, Tween& reveal);
    // The eighth flashes at each of four points, a breath of zoom on each, then goes back to the whole picture.
    void RevealFourFlashes(Scene& scene, Tween& reveal);
    Tween StartExit(Scene& scene);
    Tween ExitIntoPoint(const Scene& scene, Vector2 point);

    // Where the picture stands when a point of it is in the middle of the screen at a zoom, and where that point lies
    // on the picture unzoomed.
    Vector3 FocusPosition(const Scene& scene, Vector2 point, float zoom) const;
    Vector3 PointPosition(const Scene& scene, Vector2 point) const;
    Ref<SceneObject> ImageObject() const;
    Ref<SceneObject> LightObject() const;
    void SetZoom(float zoom);
    Tween Zoom(float zoom, float duration) const;
    Tween MoveImage(Vector3 position, float duration) const;
    Tween FadeImage(float alpha, float duration) const;
    Tween FadeLight(float alpha, float duration) const;
    // The flash to a size over a time, width and height together.
    Tween SizeLight(Vector2 size, float duration) const;
    Vector2 LightFullSize() const;
    // The flash over the whole screen, at its middle, opaque.
    void FillLight();

    Shared<ImagesInfo> mImageInfo;
    Vector3 mHidePosition{5000, 5000, 0};
    List<Ref<UILabel>> mTextPool;
    List<std::string> mTextList;
    Vector2 mLightSrcBaseSize;
    bool mIsPlaying = false;
    float mSpeed = 1;
    int mHideTextIdx = 0;
    int mPrevHideTextHeight = 0;
    List<Tween> mTweenerList;
    bool mSkip = false;
    int mBeginIdx = 0;

    Shared<WaitEventDelegate> mWait;
    int mSceneIndex = -1;
    // The screen height that the scene's picture was fitted to.
    int mFittedHeight = 0;
};

}  // namespace zqd
