/*
 * Takes a picture from its source to the texture widget and gives everything back afterwards. A
 * set-up by address goes through BeginDownload and the cache to OnImageLoaderCallback, while
 * textures and resources skip that by way of BeginWithoutLoad. Both paths meet in ShowTexture,
 * which ends in ApplyTexture and the fade. The flag mIsSet blocks a second set-up, mDownloadDone
 * opens the way to showing, and mIsShow marks a cached image as shown. Disabling drops the image
 * data and enabling shows or downloads it again.
 */
#include "qjlib/engine/qjui_image_loader.h"

#include "base/checked.h"
#include "engine/assets/asset_store.h"
#include "engine/render/texture.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_texture.h"
#include "qjlib/engine/qjx_texture.h"
#include "qjlib/qjx_bytes.h"
#include "qjlib/qjx_easing.h"

namespace zqd {
namespace {

using ImageType = QJX_ImageLoaderCache::ImageType;

// Fades are started and stopped under this name, so replacing one leaves a running copy of raw
// pixels alone.
constexpr std::string_view kFade = "Fade";

QJX_ImageLoaderCache& Cache() {
    return QJX_ImageLoaderCache::Instance();
}

}  // namespace

ZQD_DESCRIBE(QJUI_ImageLoader) {
    ZQD_OPTIONAL_FIELDS(m_Loading, m_DefaultImage, m_DefaultImageResourcePath, m_Use_QJX_RawData, m_ImageAlpha,
                        m_ValidCheck, m_ValidSizeCheck, m_SmoothedApply, m_SmoothApplyTime);
    // The copy's texture widget is mirrored as the original's is.
    ZQD_COPIED_FIELDS(mReverse);
}

Ref<UITexture> QJUI_ImageLoader::GetUITexture() const {
    return GetComponent<UITexture>();
}

void QJUI_ImageLoader::Setup(std::string imageTag, std::string imageURL, std::string savePath) {
    Setup(GetUITexture()->Width(), GetUITexture()->Height(), std::move(imageTag), std::move(imageURL),
          std::move(savePath));
}

void QJUI_ImageLoader::Setup(int width, int height, std::string imageTag, std::string imageURL, std::string savePath,
                             delegateRequestTexture retrieveTex, delegateRestoreTexture restoreTex) {
    // A second set-up is ignored until UnSet has cleared the flag.
    if (mIsSet) return;
    mWidth = width;
    mHeight = height;
    mRequestTexture = std::move(retrieveTex);
    mRestoreTexture = std::move(restoreTex);
    // One callback without the other does not count as a pool.
    mUse_QJX_TexturePool = mRequestTexture && mRestoreTexture;
    SetAlpha(0);
    mImageTag = std::move(imageTag);
    mImageURL = std::move(imageURL);
    mSaveImagePath = std::move(savePath);
    // Must be set before BeginDownload, which may complete, and run the callbacks, before it
    // returns.
    mIsSet = true;
    DefaultImageActive(true);
    BeginDownload();
}

void QJUI_ImageLoader::SetupByTexture(Shared<Texture> texture) {
    SetupByTexture(GetUITexture()->Width(), GetUITexture()->Height(), std::move(texture));
}

void QJUI_ImageLoader::SetupByTexture(int width, int height, Shared<Texture> texture) {
    if (mIsSet) return;
    BeginWithoutLoad(width, height);
    mIsDirectImage = true;
    mTexture = std::move(texture);
    ShowTexture(true);
}

void QJUI_ImageLoader::SetupByResource(const std::string& resourcePath, bool isByteImage, bool pixelPerfect) {
    SetupByResource(GetUITexture()->Width(), GetUITexture()->Height(), resourcePath, isByteImage, pixelPerfect);
}

void QJUI_ImageLoader::SetupByResource(int width, int height, const std::string& resourcePath, bool isByteImage,
                                       bool pixelPerfect) {
    if (mIsSet) return;
    BeginWithoutLoad(width, height);
    mIsResourceImage = true;
    mTexture = isByteImage ? QJX_Bytes::ImageLoad(resourcePath, false) : Assets::Load<Texture>(resourcePath);
    // The size has to be known before ShowTexture, because ApplyTexture gives the widget mWidth
    // and mHeight.
    if (pixelPerfect && mTexture) SetDimension(mTexture->Width(), mTexture->Height());
    ShowTexture(true);
}

void QJUI_ImageLoader::NoImage() {
    // A size from an earlier set-up is kept; with both values at zero the widget's own size is
    // used.
    const bool has_size = mWidth > 0 || mHeight > 0;
    // Must precede BeginWithoutLoad, which clears mDownloading: CancelDownload would then see
    // nothing to cancel.
    CancelDownload();
    BeginWithoutLoad(has_size ? mWidth : GetUITexture()->Width(), has_size ? mHeight : GetUITexture()->Height());
    mIsNoImage = true;
    ShowTexture(true);
}

// Marks the image as set up and its download as done, so that ShowTexture lets it through and
// OnEnabled shows it again instead of asking the cache.
void QJUI_ImageLoader::BeginWithoutLoad(int width, int height) {
    mIsSet = true;
    mWidth = width;
    mHeight = height;
    SetAlpha(0);
    mDownloadDone = true;
    mDownloading = false;
}

void QJUI_ImageLoader::UnSet() {
    if (!mIsSet || !GetUITexture()) return;
    ProgressIndicatorPlay(false);
    // The default picture stays loaded for the next set-up, which shows it again.
    if (const auto holder = As<UITexture>(DefaultWidget())) holder->SetMainTexture(nullptr);
    // The order matters from here on. DestroyTexture reads the direct and resource flags to decide
    // whether the texture goes to the pool, and the cache calls need the tag, so these are cleared
    // afterwards.
    ShowTexture(false);
    CancelDownload();
    if (std::exchange(mImageData, nullptr)) Cache().ReleaseImageData(mImageTag);

    mImageTag.clear();
    mIsSet = mDownloadDone = mIsNoImage = mIsDirectImage = mIsResourceImage = false;
    mCallbackProgress = nullptr;
    mCallbackLoad = nullptr;
    mCallbackApply = nullptr;
    mEventApplyCallback = nullptr;
    StopAllRoutines();
}

void QJUI_ImageLoader::SetDimension(int width, int height) {
    mWidth = width;
    mHeight = height;
    GetUITexture()->SetDimensions(width, height);
}

void QJUI_ImageLoader::SetAlpha(float alpha) {
    GetUITexture()->SetAlpha(alpha);
}

void QJUI_ImageLoader::SetReverse(bool reverse) {
    const Ref<UITexture> widget = GetUITexture();
    // The new value is stored even without a widget, but the flip is applied only when the value
    // changes and a widget exists.
    if (std::exchange(mReverse, reverse) == reverse || !widget) return;
    widget->SetFlip(reverse ? UITexture::Flip::Horizontally : UITexture::Flip::Nothing);
}

void QJUI_ImageLoader::SetMakeScreenPerfect(float screen_width, float screen_height) {
    mMakeScreenPerfect = true;
    mMakeScreenPerfectSize = {screen_width, screen_height};
}

void QJUI_ImageLoader::RefitToScreen(float screen_width, float screen_height) {
    SetMakeScreenPerfect(screen_width, screen_height);
    // The setting above still holds for the next image when there is none to fit now.
    if (!mTexture || mIsNoImage) return;
    FitToScreen();
    SetDimension(mWidth, mHeight);
}

void QJUI_ImageLoader::OnEnabled() {
    if (!mIsSet) return;
    // A parent that wakes first may have set the image up, and shown it, already.
    if (!mIsShow) ProgressIndicatorPlay(true);
    if (mDownloadDone) {
        ShowTexture(true);
    } else if (!mDownloading) {
        BeginDownload();
    }
}

void QJUI_ImageLoader::OnDisabled() {
    if (!mIsSet) return;
    if (m_Use_QJX_RawData) StopAllRoutines();
    CancelDownload();
    // The cache gets its data back while the widget is hidden. When the widget is enabled again,
    // ShowTexture asks for the data by tag and downloads it if the cache no longer has it.
    if (std::exchange(mImageData, nullptr)) Cache().ReleaseImageData(mImageTag);

    // These two could not be loaded again.
    const Shared<Texture> kept = mIsDirectImage || mIsResourceImage ? mTexture : nullptr;
    ShowTexture(false);
    mTexture = kept;
}

void QJUI_ImageLoader::BeginDownload() {
    // An inactive object leaves both download flags off, which is how OnEnabled knows that it has
    // to start the download.
    if (!Object().ActiveInHierarchy()) return;
    mDownloadDone = false;
    mDownloading = true;
    ProgressIndicatorPlay(true);
    const ImageType type = m_Use_QJX_RawData ? ImageType::Image_RAW : ImageType::Image_Bytes;
    if (!Cache().LoadImage(type, mImageTag, mImageURL, mSaveImagePath,
                           Bind(this, &QJUI_ImageLoader::OnImageLoaderCallback))) {
        NoImage();
    }
}

void QJUI_ImageLoader::CancelDownload() {
    if (!std::exchange(mDownloading, false)) return;
    // The binding has to match the one passed to LoadImage in BeginDownload.
    Cache().LoadImageCancel(mImageTag, Bind(this, &QJUI_ImageLoader::OnImageLoaderCallback));
}

void QJUI_ImageLoader::OnImageLoaderCallback(float progress, bool complete, const std::string& error) {
    // Success needs both a progress of 1 and the complete flag. A call with 0.4 and no error is a
    // progress report and leaves the callback in place; a call with 0.4 and an error ends the load
    // without an image.
    const bool succeeded = progress == 1 && complete;
    if (!succeeded && error.empty()) return mCallbackProgress(progress, error);

    ProgressIndicatorPlay(false);
    mDownloadDone = true;
    mDownloading = false;
    mIsNoImage = !succeeded;
    // Either callback may set the widget up anew, with new callbacks.
    const delegateLoadFinished on_load = mCallbackLoad.Take();
    mCallbackProgress.Take()(progress, succeeded ? std::string() : error);
    on_load(succeeded);
    ShowTexture(true);
}

void QJUI_ImageLoader::ShowTexture(bool isShow) {
    if (!isShow) {
        mIsShow = false;
        return DestroyTexture();
    }
    if (mIsShow || !Object().ActiveInHierarchy() || !mDownloadDone) return;
    DefaultImageActive(true);
    // This path leaves mIsShow off, so a later call applies the picture again.
    if (mIsNoImage || mIsDirectImage || mIsResourceImage) return ApplyTexture();
    // The cache may have dropped the image since the download finished, in which case the download
    // starts over.
    if (!Cache().GetImageData(mImageTag, mImageData)) return BeginDownload();
    // Before the callbacks, which may release the widget.
    mIsShow = true;
    ShowCachedImage();
}

void QJUI_ImageLoader::ShowCachedImage() {
    // Keeps the cache item alive through this method even if mImageData is reset meanwhile.
    const auto item = mImageData;
    const auto raw = m_Use_QJX_RawData ? item->m_RawData : nullptr;
    // A picture already decoded is shown as it is by every loader that has no texture pool of its own.
    const bool shares = !mUse_QJX_TexturePool && !raw && (!m_ValidCheck || item->m_IsValidChecked);
    if (shares) {
        if (Shared<Texture> decoded = Cache().FindDecoded(mImageTag, *item)) {
            mTexture = std::move(decoded);
            ApplyTexture();
            return;
        }
    }
    if (!mUse_QJX_TexturePool) {
        // An empty raw image still gets a texture of at least one pixel a side.
        mTexture = MakeShared<Texture>(raw ? std::max(raw->Width(), 1) : 4, raw ? std::max(raw->Height(), 1) : 4);
    } else if (!mTexture) {
        // The pool fills the reference. If it leaves the texture empty, decoding is skipped and
        // ApplyTexture reports that nothing was applied.
        mRequestTexture(mTexture);
    }
    if (mTexture && raw) {
        // The routine calls ApplyTexture itself once the pixels are copied.
        StartRoutine(AsyncLoadFromRawData());
        return;
    }
    if (mTexture && !QJX_Texture::LoadImageIntoTexture(mTexture, item->m_bytes, item->m_IsValidChecked, mWidth, mHeight,
                                                       m_ValidCheck, m_ValidSizeCheck, item->m_IsWhole)) {
        // Bytes that can't be decoded are removed from the cache and from the save path, so they
        // aren't kept for another load. With mIsNoImage set, ApplyTexture then falls back to the
        // default image.
        Cache().RemoveImageData(mImageTag, false);
        Cache().DeleteFile(mSaveImagePath);
        DestroyTexture();
        mIsNoImage = true;
        // That also cleared a default image which has no widget of its own.
        DefaultImageActive(true);
    } else if (mTexture && !mUse_QJX_TexturePool && !raw) {
        // A pooled texture is not shared this way, since it goes back to its pool when this widget
        // is done with it.
        Cache().KeepDecoded(mImageTag, *item, mTexture);
    }
    ApplyTexture();
}

Routine QJUI_ImageLoader::AsyncLoadFromRawData() {
    ProgressIndicatorPlay(true);
    const Shared<Texture> texture = mTexture;
    const auto raw = mImageData->m_RawData;
    for (int x = 0; x < texture->Width(); ++x) {
        // A pool's texture may be larger than the image, and the cache may drop the pixels meanwhile.
        const int rows = x < raw->Width() && raw->GetSize() > 0 ? std::min(texture->Height(), raw->Height()) : 0;
        for (int y = 0; y < rows; ++y) texture->SetPixel(x, y, raw->GetPixel(x, y));
        // The wait comes after columns 0, 50, 100 and so on. A texture 120 wide has column 0
        // copied first, then 1 to 50, then 51 to 100, and the last 19 just before it is applied.
        if (x % ASYNC_TIMEVALUE == 0) co_await NextFrame();
    }
    ApplyTexture();
}

void QJUI_ImageLoader::ApplyTexture() {
    ProgressIndicatorPlay(false);
    const bool applied = static_cast<bool>(GetTexture());
    if (applied) {
        if (mMakePixelPerfect) {
            mWidth = mTexture->Width();
            mHeight = mTexture->Height();
        }
        // Runs after the pixel-perfect step, so the screen size wins when both are switched on.
        if (mMakeScreenPerfect) FitToScreen();
        GetUITexture()->SetMainTexture(mTexture);
        SetDimension(mWidth, mHeight);
        DefaultImageActive(false);
        Fade();
    } else if (mDefaultTexture && !DefaultWidget()) {
        // A default image in a widget of its own stays as it is: the fade would hide it.
        Fade();
    }
    // Taken before the other callback runs, as that one may set the widget up again with a new
    // event callback.
    const Action on_apply = mEventApplyCallback.Take();
    mCallbackApply.Take()(applied);
    on_apply();
}

void QJUI_ImageLoader::FitToScreen() {
    const auto width = static_cast<float>(mTexture->Width());
    const auto height = static_cast<float>(mTexture->Height());
    const Vector2 area = mMakeScreenPerfectSize;
    // Tries the height first and switches to the width if that leaves a gap. For an area of 300 by
    // 300, a picture of 400 by 200 gets ratio 1.5 and becomes 600 by 300. One of 200 by 400 would
    // be just 150 wide at 0.75, so the ratio becomes 1.5 and the size 300 by 600. The texture must
    // exist; both callers check that.
    mScreenPerfectRatio = area.y / height;
    if (area.x > mScreenPerfectRatio * width) {
        mScreenPerfectRatio = area.x / width;
        mWidth = ToInt(area.x);
        mHeight = RoundToInt(mScreenPerfectRatio * height);
    } else {
        mWidth = RoundToInt(mScreenPerfectRatio * width);
        mHeight = ToInt(area.y);
    }
}

void QJUI_ImageLoader::Fade() {
    // Two fades at once would both write the alpha.
    StopRoutines(kFade);
    SetAlpha(m_SmoothedApply ? 0 : m_ImageAlpha);
    if (m_SmoothedApply) StartRoutine(SmoothApplyRoutine(), kFade);
}

Routine QJUI_ImageLoader::SmoothApplyRoutine() {
    const auto blend = [this](float alpha) {
        SetAlpha(alpha);
        // The default image fades out as the picture fades in: with m_ImageAlpha at 1, a picture
        // at 0.25 leaves the default at 0.75.
        if (const Ref<UIWidget> holder = DefaultWidget()) holder->SetAlpha(m_ImageAlpha - alpha);
    };
    // A fade time of zero skips the loop, and with it the division by that time.
    for (float elapsed = 0; elapsed < m_SmoothApplyTime;) {
        elapsed += Time::Delta();
        blend(QJX_Easing::linear(0, m_ImageAlpha, elapsed / m_SmoothApplyTime));
        co_await NextFrame();
    }
    // The last step rarely falls exactly on the fade time, so the final values are set here.
    blend(m_ImageAlpha);
}

void QJUI_ImageLoader::DestroyTexture() {
    if (const Ref<UITexture> widget = GetUITexture()) widget->SetMainTexture(nullptr);
    Shared<Texture> texture = std::exchange(mTexture, nullptr);
    // The pool flag can remain from an earlier set-up, so direct and resource textures are
    // excluded explicitly: they did not come from the pool.
    if (texture && mUse_QJX_TexturePool && !mIsDirectImage && !mIsResourceImage) mRestoreTexture(texture);
}

Ref<UIWidget> QJUI_ImageLoader::DefaultWidget() const {
    return m_DefaultImage ? m_DefaultImage->GetComponent<UIBasicSprite>() : nullptr;
}

void QJUI_ImageLoader::DefaultImageActive(bool bActive) {
    // A changed path makes the loaded default image stale.
    if (mDefaultTexture && mDefaultTexturePath != m_DefaultImageResourcePath) mDefaultTexture = nullptr;
    if (bActive && !mDefaultTexture && !mDefaultResourceDontLoad && !m_DefaultImageResourcePath.empty()) {
        mDefaultTexture = QJX_Bytes::ImageLoad(m_DefaultImageResourcePath, false);
        mDefaultTexturePath = m_DefaultImageResourcePath;
        // Remembers a failed load, so that it isn't tried again whenever the default image is
        // shown.
        mDefaultResourceDontLoad = !mDefaultTexture;
    }
    if (const Ref<UIWidget> holder = DefaultWidget()) {
        // A sprite keeps its own picture and has just its alpha changed; a texture widget is also
        // given the loaded default.
        if (const auto picture = As<UITexture>(holder); picture && bActive) picture->SetMainTexture(mDefaultTexture);
        holder->SetAlpha(bActive ? m_ImageAlpha : 0);
    } else if (m_DefaultImage && !(bActive && m_DefaultImage->ActiveInHierarchy())) {
        m_DefaultImage->SetActive(bActive);
    } else if (bActive) {
        // Without a default object the loader's own widget carries the default image. Nothing
        // needs hiding later, because ApplyTexture puts the real picture in its place.
        GetUITexture()->SetDimensions(mWidth, mHeight);
        GetUITexture()->SetMainTexture(mDefaultTexture);
    }
}

void QJUI_ImageLoader::ProgressIndicatorPlay(bool play) {
    if (m_Loading) m_Loading->SetActive(play);
}

}  // namespace zqd
