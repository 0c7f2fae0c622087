#pragma once

#include <string>
#include "base/list.h"
#include "base/vector.h"
#include "engine/math/color.h"
#include "ui/framework/page_base.h"

namespace zqd {

class QJUI_ImageLoader;
class UISprite;
class UITexture;

// The first page: the edition's pictures and movies one after the other over a black cover, then the title page. A tap
// skips a picture that is fully shown or fading out.
class PAGE_Splash : public PageBase {
    ZQD_COMPONENT(PAGE_Splash, PageBase);

public:
    ZQD_NESTED_ENUM(eCIPlayType, int32_t, None, FadeIn, Idle, FadeOut, PlayVideo);

    // One picture or one movie; a picture has no movie name.
    struct CIMovieData {
        CIMovieData(std::string resourcePath, Color bgColor, Vector3 fadeTime, bool isBundle);
        CIMovieData(std::string movieName, float length, Vector2 size);

        bool IsImage() const { return m_CIMovieName.empty(); }

        std::string m_CIMovieName;
        float m_CIMovieLength = 0;
        Vector2 m_CIMovieSize;
        std::string m_CIResourcePath;
        Color m_CITextureBGColor = Color::Black();
        Vector3 m_CITextureFadeTime{1, 1, 1};
        bool m_IsBundle = false;
    };

    bool GlobalNotifyIgnore() override { return true; }
    Routine PostInit() override;
    void UnInit() override;
    void Begin() override;

    eCIPlayType PlayType() const { return mCIPlayType; }
    int CurrentIndex() const { return mCurrentCIIndex; }
    const List<CIMovieData>& Entries() const { return mCIMovieList; }

private:
    void OnBackgroundClicked();
    Routine Process();
    void StartImage(const CIMovieData& entry);
    void StartMovie(const CIMovieData& entry);
    void AdvancePhase();
    void DoSplashFinish();
    void OnFadeBlackFadeOutFinished();

    Ref<UISprite> m_BG;
    Ref<UISprite> m_FadeBlack;
    Ref<UITexture> m_MovieTexture;
    Ref<QJUI_ImageLoader> m_ImageLoader;
    float m_PageFadeTime = 0.5f;

    bool mCanCIPlay = false;
    int mCurrentCIIndex = 0;
    float mCIPlayTime = 0;
    eCIPlayType mCIPlayType = eCIPlayType::None;
    List<CIMovieData> mCIMovieList;
    float tmpAlpha = 0;
    float mCheckTime = 0;
};

}  // namespace zqd
