/*
 * Draws mileage gauges with a marker for each product flagged to be shown, placed along the gauge
 * by price. Init builds the markers, using the template as the first and clones for the rest;
 * Refresh then writes the player's points and lights the markers they reach. The static functions
 * drive a page's set of gauges through one shared list: HideAll, ShowForShops, RefreshAll, and
 * ReleaseAll at the end. Init writes no points, so a gauge needs a Refresh before it shows the
 * current ones.
 */
#include "screens/shop/ui_page_gacha_shop_mileage_point.h"

#include "base/checked.h"
#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/shop.h"
#include "player/player_mileage_data.h"
#include "system/global_data.h"
#include "ui/anim/sound_manager.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIPageGachaShopMileagePointProduct) {
    ZQD_FIELDS(m_ActiveButton);
    ZQD_HANDLERS(OnProductClicked);
}

ZQD_DESCRIBE(UIPageGachaShopMileagePoint) {
    ZQD_FIELDS(m_Root, m_MileageIcon, m_MileageGuage, m_MileagePoint, m_ProductArea, m_ProductTemplate);
}

// A marker

void UIPageGachaShopMileagePointProduct::Init(int mileage_idn, const Shared<CS_MileagePointProductData>& product) {
    mMileageIDN = mileage_idn;
    mMileageProduct = product;
    m_ActiveButton->SetActiveIndex(0);
}

void UIPageGachaShopMileagePointProduct::Refresh() {
    if (!mMileageProduct) return;
    const int points = PlayerMileageData::Instance().GetMileagePoint(mMileageIDN);
    // The marker's pictures are numbered by mileage: 0 unlit, then one lit picture for each kind.
    m_ActiveButton->SetActiveIndex(points >= mMileageProduct->price ? mMileageIDN : 0);
}

void UIPageGachaShopMileagePointProduct::OnProductClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    if (!mMileageProduct) return;
    const auto tooltip = TooltipProperty::POP<TooltipDynamicTextProperty>();
    tooltip->Setup(m_ActiveButton->Sprite(), List<std::string>{GlobalData::GetRewardText(mMileageProduct, false)});
    TooltipManager::Instance().Open(tooltip);
}

// The gauge

void UIPageGachaShopMileagePoint::Init(int mileage_idn) {
    m_MileageIcon->SetupMileagePoint(mileage_idn);
    // Gauge pictures count from 0 and mileage kinds from 1, so kind 2 uses picture 1. The markers
    // keep picture 0 for unlit and use the kind's number unchanged.
    m_MileageGuage->SetActiveIndex(mileage_idn - 1);
    mMilagePointShopData = PlayerMileageData::Instance().GetMiilagePointShopData(mileage_idn);

    List<Shared<CS_MileagePointProductData>> shown;
    if (mMilagePointShopData) {
        for (const auto& product : mMilagePointShopData->product_list) {
            if (product->show_gacha_tooltip) shown.Add(product);
        }
    }
    // This only forgets the markers. The clones are destroyed in UnInit, which therefore has to
    // run between two calls of Init.
    mProductList.Clear();
    if (shown.IsEmpty()) {
        m_ProductTemplate->Object().SetActive(false);
    } else {
        // An earlier Init without products may have switched the template off.
        m_ProductTemplate->Object().SetActive(true);
        m_ProductTemplate->Init(mileage_idn, shown[0]);
        mProductList.Add(m_ProductTemplate);
        for (int i = 1; i < shown.Count(); ++i) {
            const auto copy = CloneObjectOf(m_ProductTemplate, m_ProductTemplate->Object().Parent());
            // The clone starts where the template stands, because the placing below changes only
            // x.
            copy->Object().SetPosition(m_ProductTemplate->Object().Position());
            copy->Init(mileage_idn, shown[i]);
            mProductList.Add(copy);
        }
    }
    // A shop without a maximum leaves its marks at the start of the gauge.
    const int max_value = mMilagePointShopData ? mMilagePointShopData->max_value : 0;
    // The product of width and price is formed in 64 bits, as it can exceed an int: 600 *
    // 5,000,000 is 3,000,000,000. The division follows and drops the fraction, so a width of 400,
    // a price of 150 and a maximum of 1000 put the marker at 60.
    const int64_t width = m_ProductArea->Width();
    for (const auto& marker : mProductList) {
        Vector3 position = marker->Object().LocalPosition();
        const int64_t price = marker->MileageProduct()->price;
        position.x = max_value > 0 ? static_cast<float>(width * price / max_value) : 0.0f;
        marker->Object().SetLocalPosition(position);
    }
    mMilegePointDefaultColor = m_MileagePoint->GetColor();
}

void UIPageGachaShopMileagePoint::Refresh() {
    if (!mMilagePointShopData) return;
    const int points = PlayerMileageData::Instance().GetMileagePoint(mMilagePointShopData->mileage_idn);
    m_MileageGuage->Sprite()->SetFillAmount(Ratio(points, mMilagePointShopData->max_value));
    m_MileagePoint->SetText(ToText(points, "N0"));
    for (const auto& marker : mProductList) marker->Refresh();
    // Reaching the maximum exactly already counts as full: with 1000, 999 points keep the default
    // colour and 1000 turn orange.
    if (points < mMilagePointShopData->max_value) {
        m_MileagePoint->SetColor(mMilegePointDefaultColor);
    } else {
        m_MileagePoint->SetColor(UIColor::GetPresetColor(UIColor::eCOLOR_PRE_SET::Orange));
    }
}

void UIPageGachaShopMileagePoint::UnInit() {
    // Entry 0 is the template itself, which the next Init needs again, so only the clones after it
    // are destroyed.
    for (int i = 1; i < mProductList.Count(); ++i) mProductList[i]->Object().Destroy();
    mProductList.Clear();
    mMilagePointShopData = nullptr;
}

// The shop pages' gauges

void UIPageGachaShopMileagePoint::HideAll(const Ref<UIPageGachaShopMileagePoint>& one,
                                          const List<Ref<UIPageGachaShopMileagePoint>>& two) {
    // ShowForShops makes its chosen gauges visible but hides none, so the others stay hidden only
    // if this has run before.
    one->Root()->SetAlpha(0);
    for (const auto& gauge : two) gauge->Root()->SetAlpha(0);
}

void UIPageGachaShopMileagePoint::ShowForShops(List<Ref<UIPageGachaShopMileagePoint>>& shown,
                                               const Ref<UIPageGachaShopMileagePoint>& one,
                                               const List<Ref<UIPageGachaShopMileagePoint>>& two,
                                               const List<Shared<CS_MileagePointShopData>>& shops) {
    // A single shop uses the gauge laid out for one; otherwise at most two gauges from the pair
    // are used, and further shops get none. Gauges are appended and matched to shops by index, so
    // the list must arrive empty and each gauge shown needs its shop.
    if (shops.Count() == 1) {
        shown.Add(one);
    } else {
        for (int i = 0; i < 2 && i < two.Count(); ++i) shown.Add(two[i]);
    }
    for (int i = 0; i < shown.Count(); ++i) {
        shown[i]->Root()->SetAlpha(1);
        shown[i]->Init(shops[i]->mileage_idn);
    }
}

void UIPageGachaShopMileagePoint::RefreshAll(const List<Ref<UIPageGachaShopMileagePoint>>& shown) {
    for (const auto& gauge : shown) gauge->Refresh();
}

void UIPageGachaShopMileagePoint::ReleaseAll(List<Ref<UIPageGachaShopMileagePoint>>& shown) {
    for (const auto& gauge : shown) gauge->UnInit();
    shown.Clear();
}

}  // namespace zqd
