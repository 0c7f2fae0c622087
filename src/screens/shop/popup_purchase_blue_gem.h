#pragma once

#include "net/packets/fwd.h"
#include "ui/framework/popup_base.h"

namespace zqd {

class QJUI_ImageLoader;
class SkeletonAnimation;
class UIArrange;
class UIIcon;
class UILabel;
class UIPanel;

// Exchanges gems for blue gems at the configuration's rate. The player types how many gems; a figure plays an
// exchange whose size follows the number, and the blue gems arrive at its high point.
class POPUP_PurchaseBlueGem : public PopupBase {
    ZQD_COMPONENT(POPUP_PurchaseBlueGem, PopupBase);

public:
    static constexpr char EFFECT_ID[] = "UI_ExchangeBluegem";
    static constexpr char MODEL_NAME[] = "GemWizard";
    // How long the exchange waits for each event of the figure's animation.
    static constexpr float kAnimationEventTimeout = 5;

    // Nothing without a blue-gem configuration.
    static void OpenPopup(delegatePopupCallback callback);
    // Without the check.
    static void OpenPopup();
    // 1 up to 9 gems, 2 up to 99, 3 up to 999, 4 from 1000.
    static int SizeClass(int gems);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void PostInit() override;
    void Begin() override;
    void Close() override;
    void UnInit() override;

    void OnClickCount();
    void OnClikedExchange();

    int GemMultiply() const { return mGemMultiply; }

    Ref<QJUI_ImageLoader> m_Imageloader;
    Ref<UIPanel> m_EffectPanel;
    Ref<UIPanel> m_ModelPanel;
    Ref<SceneObject> m_ModelParent;
    Ref<UIIcon> m_SourceIcon;
    Ref<UIArrange> m_SourceArrange;
    Ref<UILabel> m_SourcePrice;
    Ref<UIIcon> m_TargetIcon;
    Ref<UIArrange> m_TargetArrange;
    Ref<UILabel> m_TargetPrice;

private:
    void OnLateUpdate() override;
    void Refresh();
    void ApplyRenderQueue();
    void OnAnimationEvent(std::string name);
    void G2C_BlueGemChargeByGemAckHandler(const G2C_BlueGemChargeByGemAck& packet);
    void Apply(const G2C_BlueGemChargeByGemAck& reply);
    Routine PlayEffect(Shared<G2C_BlueGemChargeByGemAck> reply);

    Shared<CS_PointChargeConfig> mBlueGemCFG;
    int mGemMultiply = 1;
    int mUpdatedBlueGem = 0;
    int mGemAnimaionNumber = 1;
    bool mEffectEventArrived = false;
    bool mEndEventArrived = false;
    int mLastRenderQueue = 0;
    Ref<SceneObject> mModel;
    Ref<SkeletonAnimation> mAnimation;
};

}  // namespace zqd
