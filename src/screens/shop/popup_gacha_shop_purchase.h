#pragma once

#include "net/packets/reward_enums.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/shop.h"

namespace zqd {

class LocalizeText;
class QJUI_ImageLoader;
class UIIcon;
class UILabel;
class UIWidget;

// Asks before a draw, or before one currency is bought with another: the product's name, picture and price, or the
// words for a free draw. Its OK first warns of a full mileage gauge and then checks the price; only when both pass
// does it close with 1. Short of the currency it stays open and the store of that currency opens over it.
class POPUP_GachaShopPurchase : public PopupOf<GachaPurchaseProperty> {
    ZQD_COMPONENT(POPUP_GachaShopPurchase, PopupBase);

public:
    static void OpenPopup(const Shared<CS_GachaShopGoods>& goods, int price, std::string price_prefix,
                          delegatePopupCallback callback);
    static void OpenPopupReward(eREWARD_TYPE reward_type, std::string title, std::string icon_id,
                                ePOINT_TYPE point_type, int price, std::string price_prefix,
                                delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;
    void Begin() override;
    void HandleBackKeyClicked() override;

    void OnOkButtonClicked();

    Ref<UILabel> m_GachaName;
    Ref<QJUI_ImageLoader> m_GachaIcon;
    Ref<UIIcon> m_GachaPointType;
    Ref<UILabel> m_GachaPrice;
    Ref<UIWidget> m_PriceTable;
    // The words of the form: a summon, or a currency bought with another.
    Ref<LocalizeText> m_Title;
    Ref<UILabel> m_Question;
    Ref<UILabel> m_OkLabel;
    // The button that draws, at which the gacha guide points.
    Ref<SceneObject> m_Guide_OK;

private:
    void OnGachaMileageCheckPopup(int button);
    void OnEnoughCheckCallback(int button);
};

}  // namespace zqd
