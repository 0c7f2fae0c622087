#pragma once

#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"

namespace zqd {

class PAGE_GachaShop;
class QJUI_ImageLoader;
class UISpriteMulti;

// One picture of the gacha page's carousel, fetched from the server's address into the image cache. A touch follows
// its link.
class UIPageGachaShopBannerContent : public Component {
    ZQD_COMPONENT(UIPageGachaShopBannerContent, Component);

public:
    void Init(const Ref<PAGE_GachaShop>& page);
    void Setup(int index, const Shared<CS_GachaShopBanner>& banner);
    void UnInit();
    void OnBannerClick();

    Ref<QJUI_ImageLoader> m_BannerIMG;

private:
    Ref<PAGE_GachaShop> mPageGachaShop;
    Shared<CS_GachaShopBanner> mBannerData;
};

// One dot under the carousel, lit while its banner is shown; a touch brings that banner.
class UIPageGachaShopDot : public Component {
    ZQD_COMPONENT(UIPageGachaShopDot, Component);

public:
    void Init(const Ref<PAGE_GachaShop>& page, int index);
    void SetOn(bool on);
    void OnClick();

    int IDX() const { return mIDX; }
    bool IsOn() const;

    Ref<UISpriteMulti> m_Dot;

private:
    int mIDX = 0;
    Ref<PAGE_GachaShop> mPage_GachaShop;
};

}  // namespace zqd
