#pragma once

#include "base/date_time.h"
#include "net/packets/currency_enums.h"
#include "net/packets/reward_enums.h"
#include "screens/inventory/page_inventory.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class LocalizeText;
class UIIcon;
class UILabel;
class UIPageInventoryPoint;
class UIRect;
class UISprite;

// A currency of the point tab: its icon, name and amount, with its maximum for those that recharge and, while such a
// one is empty, the time to its next recharge. It follows every change of the amount while it is shown.
class UIInventoryPointContent : public Component {
    ZQD_COMPONENT(UIInventoryPointContent, Component);

public:
    void Init();
    void UnInit();
    void Setup(ePOINT_TYPE point_type);
    void OnUpdatePoint(ePOINT_TYPE type, int value, int max);
    void OnClick();

    ePOINT_TYPE PointType() const { return mPointType; }

    Ref<UIIcon> m_PointIcon;
    Ref<LocalizeText> m_PointLabel;
    Ref<UILabel> m_PointText;

protected:
    void OnLateUpdate() override;
    void OnDestroyed() override { UnInit(); }

private:
    ePOINT_TYPE mPointType = ePOINT_TYPE::None;
    bool mRunLateUpdate = false;
    bool mForceLateUpdate = false;
    bool mSubscribed = false;
    DateTime mNextChargeTime;
    float tmpCheckSeconds = 0;
};

// A button that buys stamina, gold or gems.
class UIInventoryPointPurchseContent : public Component {
    ZQD_COMPONENT(UIInventoryPointPurchseContent, Component);

public:
    void Setup(ePOINT_TYPE point_type);
    void OnClick();

    Ref<UISprite> m_StoreIcon;
    Ref<LocalizeText> m_PointLabel;

private:
    ePOINT_TYPE mPointType = ePOINT_TYPE::None;
};

// The currency tab: the three purchases and every currency that the server does not hide, in their order.
class UIPageInventoryPoint : public UIPageInventoryTabBody {
    ZQD_COMPONENT(UIPageInventoryPoint, UIPageInventoryTabBody);

public:
    void Begin() override;
    void Show() override;
    void Hide() override;
    void Refresh() override;
    void UnInit() override;

    static int GetSortLevel(ePOINT_TYPE point_type);
    // Every currency but `None` and the hidden ones, in their order.
    static List<ePOINT_TYPE> ShownPoints(const List<ePOINT_TYPE>& hidden);

    Ref<UIRect> m_Root;
    Ref<UIDraggablePanel2> m_PurchaseScrollView;
    Ref<UIDraggablePanel2> m_PointScrollView;

private:
    using Items = UIDraggablePanel2::Items;
    void OnPurchaseChangeCallback(const Items& items);
    void OnPointInitCallback(const Items& items);
    void OnPointUnInitCallback(const Items& items);
    void OnPointchangeCallback(const Items& items);

    List<ePOINT_TYPE> mPurchase;
    List<ePOINT_TYPE> mPointList;
};

}  // namespace zqd
