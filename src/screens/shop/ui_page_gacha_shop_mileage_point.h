#pragma once

#include "base/list.h"
#include "base/shared.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"

namespace zqd {

class UIIcon;
class UILabel;
class UISpriteMulti;
class UIWidget;

// A mark on a mileage gauge at the points that buy one of its products; it lights once the points reach them, and a
// touch names the product.
class UIPageGachaShopMileagePointProduct : public Component {
    ZQD_COMPONENT(UIPageGachaShopMileagePointProduct, Component);

public:
    void Init(int mileage_idn, const Shared<CS_MileagePointProductData>& product);
    void Refresh();
    void OnProductClicked();

    const Shared<CS_MileagePointProductData>& MileageProduct() const { return mMileageProduct; }

    Ref<UISpriteMulti> m_ActiveButton;

private:
    int mMileageIDN = 0;
    Shared<CS_MileagePointProductData> mMileageProduct;
};

// The points that draws have earned towards one mileage shop: a gauge up to the shop's maximum with a mark for each
// product shown, and the points in figures, highlighted once full.
class UIPageGachaShopMileagePoint : public Component {
    ZQD_COMPONENT(UIPageGachaShopMileagePoint, Component);

public:
    void Init(int mileage_idn);
    void Refresh();
    void UnInit();

    // What the shop and the gacha shop do with their gauges: the one gauge for a single mileage shop, or the pair for
    // more. `HideAll` hides every gauge of the template; `ShowForShops` shows and sets up the gauges for the shops in
    // turn and lists them in `shown`; `ReleaseAll` lets them go and empties the list.
    static void HideAll(const Ref<UIPageGachaShopMileagePoint>& one, const List<Ref<UIPageGachaShopMileagePoint>>& two);
    static void ShowForShops(List<Ref<UIPageGachaShopMileagePoint>>& shown, const Ref<UIPageGachaShopMileagePoint>& one,
                             const List<Ref<UIPageGachaShopMileagePoint>>& two,
                             const List<Shared<CS_MileagePointShopData>>& shops);
    static void RefreshAll(const List<Ref<UIPageGachaShopMileagePoint>>& shown);
    static void ReleaseAll(List<Ref<UIPageGachaShopMileagePoint>>& shown);

    const Ref<UIWidget>& Root() const { return m_Root; }
    const List<Ref<UIPageGachaShopMileagePointProduct>>& ProductList() const { return mProductList; }

    Ref<UIWidget> m_Root;
    Ref<UIIcon> m_MileageIcon;
    Ref<UISpriteMulti> m_MileageGuage;
    Ref<UILabel> m_MileagePoint;
    Ref<UIWidget> m_ProductArea;
    Ref<UIPageGachaShopMileagePointProduct> m_ProductTemplate;

private:
    List<Ref<UIPageGachaShopMileagePointProduct>> mProductList;
    Shared<CS_MileagePointShopData> mMilagePointShopData;
    Color mMilegePointDefaultColor = Color::White();
};

}  // namespace zqd
