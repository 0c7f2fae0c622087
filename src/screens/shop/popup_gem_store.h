#pragma once

#include <string>

#include "base/enum.h"
#include "net/packets/fwd.h"
#include "net/packets/reward_enums.h"
#include "player/record_lists.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/shop.h"

namespace zqd {

class DP2ListItemBase;
class LocalizeText;
class UIDraggablePanel2;
class UIWidget;

// Sells gems for money through the store, or, opened for another currency, that currency's portions for gems (only gold
// portions can be bought here). It puts the currency it sells into the top menu while it is open.
class POPUP_GemStore : public PopupBase {
    ZQD_COMPONENT(POPUP_GemStore, PopupBase);

public:
    ZQD_NESTED_ENUM(eIAPShowType, uint8_t, None, GemStore, PointStore);

    static void OpenPopup(delegatePopupCallback callback);
    static void OpenPopupForPoint(ePOINT_TYPE point, delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;
    void Close() override;
    void Begin() override;

    const std::string& Currency() const { return mCurrency; }
    int RowCount() const;
    // Exactly one of the two is set.
    void OnClickedGem(const Shared<CS_GemStoreIAPData>& product, const Shared<CS_PointChargePriceData>& portion);
    // The friend is not used.
    void PurchaseGem(const Shared<CS_GemStoreIAPData>& product, int64_t friend_idn = 0);
    static Shared<CS_AdRewardConfigData> CheckAdReward(const Shared<CS_GemStoreIAPData>& product);
    void OnPurchaseSyncClicked();

    Ref<LocalizeText> m_Title;
    Ref<UIDraggablePanel2> m_Scroll;
    Ref<UIWidget> m_RestoreRoot;
    Ref<UIWidget> m_RestoreAlarmIcon;
    Ref<UIWidget> m_LoadingPriceText;

private:
    using Items = List<Shared<DP2ListItemBase>>;
    void OnItemInit(const Items& items);
    void OnItemRemove(const Items& items);
    void OnScrollChangeCallback(const Items& items);
    void _DoPointBegin();
    void ShowInMenu(ePOINT_TYPE point);
    bool IsKoreanEdition() const;
    void G2C_GemStoreGetAckHandler(const G2C_GemStoreGetAck& packet);
    void OnStoreProductLoaded(std::string currency);
    void G2C_PointChargeConfigGetAckHandler(const G2C_PointChargeConfigGetAck& packet);
    void G2C_GoldChargeByGemAckHandler(const G2C_GoldChargeByGemAck& packet);

    Shared<PopupGemStoreProperty> mProp;
    std::string mCurrency;
    Records<CS_GemStoreIAPData> mGemProductList;
    Records<CS_PointChargePriceData> mPointPriceList;
    ePOINT_TYPE mCurrentMenuPoint0 = ePOINT_TYPE::None;
    eIAPShowType mShowType = eIAPShowType::None;
};

}  // namespace zqd
