/*
 * Plays a queue of pictures and movies through one routine that runs frame by frame, then loads
 * the title page. PostInit builds the queue from the title's property row, and Begin starts
 * Process, which applies the current phase and lets AdvancePhase move on to the next. The phase,
 * the seconds spent in it and the index of the entry are shared state: a tap or the movie player
 * moves the queue on by changing these values alone.
 */
#include "title/page_splash.h"

#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_texture.h"
#include "engine/tween/ui_tweens.h"
#include "platform/qjn_video_view.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "qjlib/qjx_easing.h"
#include "shell/game_main.h"
#include "system/app_settings.h"
#include "system/url_data.h"
#include "tables/app_property_info.h"
#include "ui/anim/sound_manager.h"

namespace zqd {

ZQD_DESCRIBE(PAGE_Splash) {
    ZQD_FIELDS(m_BG, m_FadeBlack, m_MovieTexture, m_ImageLoader, m_PageFadeTime);
    ZQD_HANDLERS(OnBackgroundClicked);
}

namespace {

// Reads the colour with red in the highest byte: 0xFF8000FF gives red 255, green 128, blue 0 and
// alpha 255.
Color ColorOf(uint32_t rgba) {
    return Color32{static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16), static_cast<uint8_t>(rgba >> 8),
                   static_cast<uint8_t>(rgba)};
}

}  // namespace

PAGE_Splash::CIMovieData::CIMovieData(std::string resourcePath, Color bgColor, Vector3 fadeTime, bool isBundle)
    : m_CIResourcePath(std::move(resourcePath)),
      m_CITextureBGColor(bgColor),
      m_CITextureFadeTime(fadeTime),
      m_IsBundle(isBundle) {}

PAGE_Splash::CIMovieData::CIMovieData(std::string movieName, float length, Vector2 size)
    : m_CIMovieName(std::move(movieName)), m_CIMovieLength(length), m_CIMovieSize(size) {}

Routine PAGE_Splash::PostInit() {
    mWebViewCheckIgnore = true;
    mPackagePopupCheckIgnore = true;
    m_BG->SetAlpha(1);
    m_FadeBlack->SetAlpha(1);
    mCanCIPlay = false;
    mCurrentCIIndex = 0;
    mCIPlayType = eCIPlayType::None;
    mCIMovieList.Clear();

    const Shared<AppPropertyInfo> row = AppPropertyInfoManager::Instance().TitleAppInfo();
    if (row && row->SplashProperty) {
        for (const AppPropertyInfo::SplashInfo::SplashData& item : row->SplashProperty->DataList) {
            // An entry counts as a picture when its movie name is empty, so a nameless movie would
            // be played as a picture.
            if (item.SplashName.empty()) continue;
            if (item.IsImage) {
                mCIMovieList.Add({item.SplashName, ColorOf(item.BGColor), item.Vector3Value, item.IsBundle});
            } else {
                mCIMovieList.Add({item.SplashName, item.MovieLength, item.Vector2Value});
            }
        }
    }
    co_await NextFrame();
}

void PAGE_Splash::UnInit() {
    m_ImageLoader->UnSet();
    PageBase::UnInit();
}

void PAGE_Splash::Begin() {
    mPlayMainMusic = false;
    PageBase::Begin();
    mCanCIPlay = true;
    mCIPlayTime = 0;
    SoundManager::Instance().StopMainMusic();
    StartRoutine(Process(), "Process");
}

Routine PAGE_Splash::Process() {
    // An empty queue skips the loop and goes straight to the closing fade.
    while (mCurrentCIIndex < mCIMovieList.Count()) {
        const CIMovieData& entry = mCIMovieList[mCurrentCIIndex];
        if (entry.IsImage()) {
            switch (mCIPlayType) {
                case eCIPlayType::None:
                    StartImage(entry);
                    // The type stays None for this frame, so a tap cannot move the index while the
                    // picture is being started.
                    co_await NextFrame();
                    mCheckTime = entry.m_CITextureFadeTime.x;
                    mCIPlayType = eCIPlayType::FadeIn;
                    break;
                case eCIPlayType::FadeIn: tmpAlpha = QJX_Easing::linear(0, 1, mCIPlayTime); break;
                case eCIPlayType::FadeOut: tmpAlpha = QJX_Easing::linear(1, 0, mCIPlayTime); break;
                default: tmpAlpha = 1; break;
            }
            m_ImageLoader->SetAlpha(tmpAlpha);
        } else if (mCIPlayType == eCIPlayType::None) {
            StartMovie(entry);
        }
        AdvancePhase();
        co_await NextFrame();
    }
    DoSplashFinish();
}

void PAGE_Splash::StartImage(const CIMovieData& entry) {
    tmpAlpha = 0;
    m_FadeBlack->SetAlpha(1);
    TweenAlpha::Begin(&m_FadeBlack->Object(), m_PageFadeTime, 0);
    m_BG->SetTint(entry.m_CITextureBGColor);
    m_ImageLoader->UnSet();
    if (entry.m_IsBundle) {
        m_ImageLoader->SetMakePixelPerfect(true);
        const URLData::Image image = URLData::GetUIImage(entry.m_CIResourcePath);
        m_ImageLoader->Setup(image.tag, image.url, image.file_path);
    } else {
        m_ImageLoader->SetupByResource(entry.m_CIResourcePath, true, true);
    }
    m_ImageLoader->SetAlpha(tmpAlpha);
}

// Without a movie player of its own the desktop shows the cleared surface for the movie's length.
void PAGE_Splash::StartMovie(const CIMovieData& entry) {
    m_FadeBlack->SetAlpha(0);
    mCIPlayType = eCIPlayType::PlayVideo;
    mCheckTime = entry.m_CIMovieLength;
    if (AppSettings::Current().platform != RuntimePlatform::Android) return;

    const float length = entry.m_CIMovieLength;
    // The first callback adds the whole length to the play time, which uses up what is left of the
    // wait; the second puts the seconds the player reports in place of the listed length.
    QJN_VideoView::Instance().Play(entry.m_CIMovieName + ".mp4",
                                   Bind(this, [this, length](const std::string&, bool) { mCIPlayTime += length; }),
                                   Bind(this, [this](const std::string&, float seconds) { mCheckTime = seconds; }));
}

// Counts in unscaled time, so the game's time scale does not alter the splash. A picture with fade
// times of 1, 2 and 1 fades in for one second, stands for two and fades out for one, then the
// index moves on.
void PAGE_Splash::AdvancePhase() {
    mCIPlayTime += Time::UnscaledDelta();
    if (mCIPlayTime < mCheckTime) return;
    mCIPlayTime = 0;
    const CIMovieData& entry = mCIMovieList[mCurrentCIIndex];
    switch (mCIPlayType) {
        case eCIPlayType::FadeIn:
            mCIPlayType = eCIPlayType::Idle;
            mCheckTime = entry.m_CITextureFadeTime.y;
            break;
        case eCIPlayType::Idle:
            mCIPlayType = eCIPlayType::FadeOut;
            mCheckTime = entry.m_CITextureFadeTime.z;
            break;
        // A movie has no fade-out phase: its surface is cleared and it ends through the same step
        // as a faded picture.
        case eCIPlayType::PlayVideo: m_MovieTexture->SetMainTexture(nullptr); [[fallthrough]];
        case eCIPlayType::FadeOut:
            ++mCurrentCIIndex;
            mCIPlayType = eCIPlayType::None;
            mCheckTime = 0;
            break;
        default: break;
    }
}

void PAGE_Splash::OnBackgroundClicked() {
    if (!mCanCIPlay || (mCIPlayType != eCIPlayType::Idle && mCIPlayType != eCIPlayType::FadeOut)) return;
    // Returning to None with the time at zero lets Process start the next entry, or leave its loop
    // after the last one.
    mCIPlayTime = 0;
    mCIPlayType = eCIPlayType::None;
    ++mCurrentCIIndex;
}

void PAGE_Splash::DoSplashFinish() {
    mCanCIPlay = false;
    m_FadeBlack->SetAlpha(0);
    // The title page is loaded only when the cover is fully black again, so the change of pages is
    // not seen.
    const Ref<TweenAlpha> fade = TweenAlpha::Begin(&m_FadeBlack->Object(), m_PageFadeTime, 1);
    fade->on_finished_once += Bind(this, &PAGE_Splash::OnFadeBlackFadeOutFinished);
}

void PAGE_Splash::OnFadeBlackFadeOutFinished() {
    GameMain::Instance().LoadPage("PAGE_Title");
}

}  // namespace zqd
