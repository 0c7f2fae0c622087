#pragma once

#include <string>

#include "base/delegate.h"
#include "base/shared.h"
#include "base/vector.h"
#include "engine/scene/component.h"
#include "qjlib/engine/qjx_image_loader_cache.h"

namespace zqd {

class UITexture;
class UIWidget;

// Shows a picture from the image cache, from the resources or from its caller in the texture widget on its object, and
// fades it in over a default image. Set the callbacks first, as a cached image completes inside the setting-up call,
// and `UnSet` before setting up again.
class QJUI_ImageLoader : public Component {
    ZQD_COMPONENT(QJUI_ImageLoader, Component);

public:
    using delegateRequestTexture = Delegate<void(Shared<Texture>& texture)>;
    using delegateRestoreTexture = Delegate<void(Shared<Texture>& texture)>;
    using delegateProgress = Delegate<void(float progress, const std::string& error)>;
    using delegateLoadFinished = Delegate<void(bool complete)>;
    using delegateApplyFinished = Delegate<void(bool apply)>;

    // Shows the default image only.
    void Setup() { SetupByTexture(nullptr); }
    // The forms without a size keep that of the texture widget.
    void Setup(std::string imageTag, std::string imageURL, std::string savePath = {});
    // With both texture callbacks the texture comes from a pool and goes back to it.
    void Setup(int width, int height, std::string imageTag, std::string imageURL, std::string savePath = {},
               delegateRequestTexture retrieveTex = {}, delegateRestoreTexture restoreTex = {});
    void SetupByTexture(Shared<Texture> texture);
    void SetupByTexture(int width, int height, Shared<Texture> texture);
    // A byte image is decoded for this widget alone; any other is the shared texture of that path.
    void SetupByResource(const std::string& resourcePath, bool isByteImage, bool pixelPerfect = false);
    void SetupByResource(int width, int height, const std::string& resourcePath, bool isByteImage, bool pixelPerfect);
    void NoImage();
    void UnSet();

    Ref<UITexture> GetUITexture() const;
    // Empty while there is no image.
    Shared<Texture> GetTexture() const { return mIsNoImage ? nullptr : mTexture; }
    const std::string& ImageTag() const { return mImageTag; }
    const std::string& ImageURL() const { return mImageURL; }
    bool IsDownloading() const { return mDownloading; }
    bool IsSetup() const { return mIsSet; }

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    void SetDimension(int width, int height);
    // Of the texture widget, until the next fade.
    void SetAlpha(float alpha);
    bool Reverse() const { return mReverse; }
    void SetReverse(bool reverse);

    // The next image is shown at its own size.
    bool MakePixelPerfect() const { return mMakePixelPerfect; }
    void SetMakePixelPerfect(bool enabled) { mMakePixelPerfect = enabled; }
    // The next image covers this area and keeps its proportions.
    bool MakeScreenPerfect() const { return mMakeScreenPerfect; }
    void SetMakeScreenPerfect(float screen_width, float screen_height);
    // Fits a picture that is shown to a screen of a new size at once.
    void RefitToScreen(float screen_width, float screen_height);
    void UnSetMakeScreenPerfect() { mMakeScreenPerfect = false; }
    float ScreenPerfectRatio() const { return mScreenPerfectRatio; }

    // Each serves one load.
    void SetCallbackProgress(delegateProgress callback) { mCallbackProgress = std::move(callback); }
    void SetCallbackLoad(delegateLoadFinished callback) { mCallbackLoad = std::move(callback); }
    void SetCallbackApply(delegateApplyFinished callback) { mCallbackApply = std::move(callback); }
    void SetEventApplyCallback(Action callback) { mEventApplyCallback = std::move(callback); }

    Ref<SceneObject> m_Loading;
    Ref<SceneObject> m_DefaultImage;
    std::string m_DefaultImageResourcePath;
    bool m_Use_QJX_RawData = false;
    float m_ImageAlpha = 1;
    bool m_ValidCheck = false;
    bool m_ValidSizeCheck = false;
    bool m_SmoothedApply = true;
    float m_SmoothApplyTime = 0.2f;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    // Columns of raw data that are copied in a frame.
    static constexpr int ASYNC_TIMEVALUE = 50;

    void BeginWithoutLoad(int width, int height);
    void BeginDownload();
    void CancelDownload();
    void OnImageLoaderCallback(float progress, bool complete, const std::string& error);
    void ShowTexture(bool isShow);
    void ShowCachedImage();
    Routine AsyncLoadFromRawData();
    void ApplyTexture();
    void FitToScreen();
    void Fade();
    Routine SmoothApplyRoutine();
    void DestroyTexture();
    // The sprite or texture widget that shows the default image, if there is one.
    Ref<UIWidget> DefaultWidget() const;
    void DefaultImageActive(bool bActive);
    void ProgressIndicatorPlay(bool play);

    bool mUse_QJX_TexturePool = false;
    Shared<Texture> mDefaultTexture;
    // The resource that `mDefaultTexture` was loaded from.
    std::string mDefaultTexturePath;
    bool mDefaultResourceDontLoad = false;
    std::string mImageTag;
    std::string mImageURL;
    std::string mSaveImagePath;
    Shared<QJX_ImageLoaderCache::ImageCacheItem> mImageData;
    bool mDownloadDone = false;
    bool mDownloading = false;
    bool mIsSet = false;
    bool mIsShow = false;
    bool mIsNoImage = false;
    bool mIsDirectImage = false;
    bool mIsResourceImage = false;
    Shared<Texture> mTexture;
    int mWidth = 0;
    int mHeight = 0;
    bool mReverse = false;
    bool mMakePixelPerfect = false;
    bool mMakeScreenPerfect = false;
    Vector2 mMakeScreenPerfectSize;
    float mScreenPerfectRatio = 0;
    delegateRequestTexture mRequestTexture;
    delegateRestoreTexture mRestoreTexture;
    delegateProgress mCallbackProgress;
    delegateLoadFinished mCallbackLoad;
    delegateApplyFinished mCallbackApply;
    Action mEventApplyCallback;
};

}  // namespace zqd
