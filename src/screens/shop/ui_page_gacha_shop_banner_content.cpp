/*
 * Shows the gacha page's banner pictures and their dots, and passes touches on. Setup stores the
 * banner and gives its picture address to the image loader; OnBannerClick opens the link of the
 * banner stored last, and UnInit releases picture and banner together. A dot knows its index and
 * its page, and reports a touch through OnDotClicked, so Init has to come before a touch can have
 * any effect beyond the sound.
 */
#include "screens/shop/ui_page_gacha_shop_banner_content.h"

#include "engine/scene/describe.h"
#include "net/packets/shop.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/shop/page_gacha_shop.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "ui/anim/sound_manager.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIPageGachaShopBannerContent) {
    ZQD_FIELDS(m_BannerIMG);
    ZQD_HANDLERS(OnBannerClick);
}

ZQD_DESCRIBE(UIPageGachaShopDot) {
    ZQD_FIELDS(m_Dot);
    ZQD_HANDLERS(OnClick);
}

void UIPageGachaShopBannerContent::Init(const Ref<PAGE_GachaShop>& page) {
    mPageGachaShop = page;
}

// The address comes from the server, so its cache file is named only through the guarded path.
void UIPageGachaShopBannerContent::Setup(int, const Shared<CS_GachaShopBanner>& banner) {
    mBannerData = banner;
    const std::string& url = banner ? banner->img_url : std::string();
    const std::string path = GlobalData::WebImageSavePath(PAGE_GachaShop::BANNER_PATH, url);
    // The banner is already stored at this point, so one with the same picture but another link
    // gets its new link without a reload.
    if (m_BannerIMG->ImageTag() == url && m_BannerIMG->IsSetup()) return;
    m_BannerIMG->UnSet();
    if (url.empty() || path.empty()) {
        m_BannerIMG->NoImage();
        return;
    }
    m_BannerIMG->Setup(url, url, path);
}

void UIPageGachaShopBannerContent::UnInit() {
    m_BannerIMG->UnSet();
    mBannerData = nullptr;
}

void UIPageGachaShopBannerContent::OnBannerClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    if (mBannerData && !mBannerData->link_url.empty()) GameMain::Instance().OpenURLText(mBannerData->link_url, {});
}

void UIPageGachaShopDot::Init(const Ref<PAGE_GachaShop>& page, int index) {
    mPage_GachaShop = page;
    mIDX = index;
}

void UIPageGachaShopDot::SetOn(bool on) {
    m_Dot->SetActiveIndex(on ? 1 : 0);
}

bool UIPageGachaShopDot::IsOn() const {
    // The lit state lives in the sprite alone: picture 1 is lit, 0 is not.
    return m_Dot->ActiveIndex() == 1;
}

void UIPageGachaShopDot::OnClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mPage_GachaShop) mPage_GachaShop->OnDotClicked(mIDX);
}

}  // namespace zqd
