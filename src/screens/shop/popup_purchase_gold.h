#pragma once

#include <array>

#include "base/enum.h"
#include "net/packets/fwd.h"
#include "ui/framework/popup_base.h"

namespace zqd {

class QJUI_ImageLoader;
class UIArrange;
class UIIcon;
class UILabel;
class UIPanel;
class UIWidget;

// Buys gold with another currency by the server's charge configuration, with one or two price options and a
// multiplier. The server may pay a multiple; the tree's effect and the toast show how large.
class POPUP_PurchaseGold : public PopupBase {
    ZQD_COMPONENT(POPUP_PurchaseGold, PopupBase);

public:
    ZQD_NESTED_ENUM(eSound, int32_t, UI_UseGoldTree);
    static constexpr char EFFECT_ID[] = "UI_GetGold";

    struct ChargeObject {
        ZQD_SCENE_RECORD(ChargeObject);
        Ref<UIIcon> m_PriceIcon;
        Ref<UIIcon> m_PriceIconBtn;
        Ref<UIArrange> m_PriceArrange;
        Ref<UILabel> m_NeedPrice;
        Ref<UIIcon> m_GoldIcon;
        Ref<UIArrange> m_GoldArrange;
        Ref<UILabel> m_WillGetGold;
    };

    // Nothing without a gold configuration; the gem store when the configuration allows no multiplier.
    static void OpenPopup(delegatePopupCallback callback = {});

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void PostInit() override;
    void Begin() override;
    void Close() override;
    void UnInit() override;

    void OnClikedPurchaseGold() { PurchaseGold(0); }
    void OnClikedPurchaseGold2() { PurchaseGold(1); }
    void OnDecreaseClicked();
    void OnIncreaseClicked();

    int Multiply() const { return mMultiply; }
    bool IsMultiCharge() const { return mMultiCharge; }

    Ref<QJUI_ImageLoader> m_Imageloader;
    Ref<UIPanel> m_EffectPanel;
    Ref<SceneObject> m_TreeIdleParent;
    Ref<SceneObject> m_TreeActParent;
    Ref<UIWidget> m_SingelRoot;
    ChargeObject m_SingleCharge;
    Ref<UIWidget> m_MultiRoot;
    List<ChargeObject> m_MultiCharge;
    Ref<UILabel> m_MultiplyCount;

private:
    void PurchaseGold(int index);
    void UpdateCount();
    void SetupCharge(const CS_PointChargePriceData& entry, ChargeObject& charge);
    void OnConfigRefreshed();
    void G2C_GoldChargeByGemAckHandler(const G2C_GoldChargeByGemAck& packet);
    Routine Jackpot(Shared<G2C_GoldChargeByGemAck> reply);

    int mMultiply = 1;
    bool mMultiCharge = false;
    Shared<CS_PointChargeConfig> mGoldCFG;
};

}  // namespace zqd
