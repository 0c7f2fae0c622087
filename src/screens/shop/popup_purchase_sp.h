#pragma once

#include <array>
#include <string>

#include "base/date_time.h"
#include "base/enum.h"
#include "base/list.h"
#include "net/packets/currency_enums.h"
#include "net/packets/fwd.h"
#include "net/packets/purchase_enums.h"
#include "net/packets/reward_enums.h"
#include "ui/framework/popup_base.h"

namespace zqd {

class QJUI_ImageLoader;
class UIAdReward;
class UIArrange;
class UIIcon;
class UILabel;
class UIPanel;
class UIProgressBar;
class UIWidget;

// Buys stamina with another currency by the server's charge configuration: one or two price options, a multiplier,
// prices that rise with each purchase of the day with the time until they fall back, and a rewarded video for free
// stamina. The server decides; the popup shows the price it expects and sends the currency and multiplier.
class POPUP_PurchaseSP : public PopupBase {
    ZQD_COMPONENT(POPUP_PurchaseSP, PopupBase);

public:
    ZQD_NESTED_ENUM(eSound, int32_t, UI_UseSPPot);
    static constexpr char EFFECT_ID[] = "UI_GetStamina";

    // The widgets of one price option. Those after the label of the amount may be missing.
    struct ChargeObject {
        ZQD_SCENE_RECORD(ChargeObject);
        void IconsDisable();
        void PriceBtnRepostion(bool with_ad);

        Ref<UIWidget> m_IconRoot;
        Ref<UIIcon> m_PriceIcon;
        Ref<UIArrange> m_PriceArrange;
        Ref<UILabel> m_NeedPrice;
        Ref<UIIcon> m_SPIcon;
        Ref<UIArrange> m_SPArrange;
        Ref<UILabel> m_GetSPText;
        List<float> m_PriceBtnPostionWithAd;
        Ref<SceneObject> m_PriceBtnTrans;
        Ref<UIIcon> m_PriceIconBtn;
        Ref<UILabel> m_PricePlusCountText;
    };

    // Nothing without a stamina configuration.
    static void OpenPopup(delegatePopupCallback callback = {});

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void PostInit() override;
    void Begin() override;
    void Close() override;
    void UnInit() override;

    void OnClikedPurchaseSP() { OnPurchaseSP(0); }
    void OnClickedPurchaseSP2() { OnPurchaseSP(1); }
    void OnDecreaseClicked();
    void OnIncreaseClicked();
    void OnHelpTooltipClicked();
    void OnSPIconClicked();
    // The advert's own button forwards its press.
    void OnClickedAd();
    void OnAdViewCallback(bool success, bool rewarded);
    bool OnPreCheckAD(int ad_idn, eAdType ad_type, bool show_alarm);

    bool IsMultiCharge() const { return mMultiCharge; }

    Ref<QJUI_ImageLoader> m_Imageloader;
    Ref<UIPanel> m_EffectPanel;
    Ref<SceneObject> m_StaminaPotParent;
    Ref<UIWidget> m_SingelRoot;
    ChargeObject m_SingleCharge;
    Ref<UIWidget> m_MultiRoot;
    List<ChargeObject> m_MultiCharge;
    Ref<UIWidget> m_AdBtnObject;
    Ref<UIAdReward> m_AdReward;
    Ref<UIWidget> m_AmountNormal;
    Ref<UIWidget> m_MultiplyXRoot;
    Ref<UILabel> m_MultiplyXCount;
    Ref<UIWidget> m_MultiplyOneRoot;
    Ref<UIIcon> m_MultiplyOneIcon;
    Ref<UILabel> m_MultiplyOneCount;
    Ref<UIWidget> m_AmountWithAd;
    Ref<UIIcon> m_MultiplyAdIcon;
    Ref<UILabel> m_MultiplayAdCount;
    Ref<UIProgressBar> m_TimeProgress;
    Ref<UILabel> m_TimeProgressText;

private:
    void OnLateUpdate() override;
    void OnPurchaseSP(int index);
    void UpdateCount();
    void SetupCharge(const CS_PointChargePriceData& entry, ChargeObject& charge);
    void UpdateResetTime();
    void RestartResetWindow();
    void OnConfigRefreshed();
    void G2C_SPChargeByGemAckHandler(const G2C_SPChargeByGemAck& packet);
    Routine RecoveryStaminaEffect(Shared<G2C_SPChargeByGemAck> reply);

    Shared<CS_PointChargeConfig> mSPConfig;
    bool mMultiCharge = false;
    int mCurrMultiply = 1;
    int mMultiplyMax = 1;
    eAdType mEnabledAdType = eAdType::None;
    bool mHasResetTime = false;
    DateTime mHasPrevResetTime;
    DateTime mHasNextResetTime;
    ePOINT_TYPE mHasResetTimeForPoint = ePOINT_TYPE::None;
    std::string mHasResetTimePointText;
    std::array<ePOINT_TYPE, 2> mPrevPointType01{ePOINT_TYPE::None, ePOINT_TYPE::None};
    float tmpSeconds = 0;
};

}  // namespace zqd
