#pragma once

#include "screens/shop/ui_gacha_sealed_reward.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class CardInfo;
class LocalizeText;
class POPUP_GachaShopCardResult;
class POPUP_GachaShopCardResultNew;
class UIIcon;
class UISprite;
class UIWidget;
class UI_CardMiddle;

// Turns a sealed card about the vertical axis, facing the camera, for its flip.
class UIGachaShopCardBillBoard : public Component {
    ZQD_COMPONENT(UIGachaShopCardBillBoard, Component);

public:
    void Setup(float added_yaw);
};

// What the two sealed card widgets share: a middle card under its seal, turned over by "Turn" and "Return" with the
// turn-over effect, then the reveal effect of its special value.
class UIGachaShopCardRewardBase : public UIGachaSealedReward {
    ZQD_COMPONENT(UIGachaShopCardRewardBase, UIGachaSealedReward);

public:
    void SetSeal(bool sealed, bool sound) override;
    void UnInit() override;
    void OnSealClicked();
    void OnCardClicked();

    Ref<UI_CardMiddle> CardMiddle() const { return mCardMiddle.Get(); }

    Ref<UIGachaShopCardBillBoard> m_BillBoard;
    Ref<SceneObject> m_CardParent;
    Ref<UIWidget> m_CardPieceChanged;

protected:
    void InitCard(const Shared<CS_GachaProductReward>& reward, bool card_piece_changed);
    void Cover(bool sealed);
    virtual void ShowSeal(bool) {}
    virtual void NotifyOpened() {}
    virtual std::string TurnEffectID() const { return {}; }
    virtual std::string GoodEffectID() const { return {}; }
    virtual void AfterTurn() {}
    virtual void AfterReturn() {}
    Routine ReleaseRoutine();

    Shared<CardInfo> mCardInfo;
    PooledUI<UI_CardMiddle> mCardMiddle;
    bool mIsCardPieceChanged = false;
};

// A sealed card of the older card reveal, with the mileage it earned and a glow behind it while sealed.
class UIGachaShopCardReward : public UIGachaShopCardRewardBase {
    ZQD_COMPONENT(UIGachaShopCardReward, UIGachaShopCardRewardBase);

public:
    void Init(const Ref<POPUP_GachaShopCardResult>& popup, const Shared<CS_GachaProductReward>& reward,
              bool card_piece_changed);
    void PlaySealBackEffect() override;
    void UnInit() override;

    Ref<UIIcon> m_SealFrameIcon;
    Ref<UIWidget> m_MileageFrame;
    Ref<LocalizeText> m_MileageText;

private:
    void ShowSeal(bool shown) override;
    void NotifyOpened() override;
    std::string TurnEffectID() const override;
    std::string GoodEffectID() const override;
    void AfterTurn() override;
    void AfterReturn() override;
    bool HasMileage() const;

    Ref<POPUP_GachaShopCardResult> mPOPUP_GachaShopCardResult;
};

// A sealed card of the staged reveal, under a card back of its frame.
class UIGachaShopCardRewardNew : public UIGachaShopCardRewardBase {
    ZQD_COMPONENT(UIGachaShopCardRewardNew, UIGachaShopCardRewardBase);

public:
    static constexpr char SEAL_SPRITE_PREFIX[] = "img_cardBack_";

    void Init(const Ref<POPUP_GachaShopCardResultNew>& popup, const Shared<CS_GachaProductReward>& reward,
              bool card_piece_changed);
    void UnInit() override;

    Ref<UISprite> m_SealSprite;

private:
    void ShowSeal(bool shown) override;
    void NotifyOpened() override;
    std::string TurnEffectID() const override;
    std::string GoodEffectID() const override;

    Ref<POPUP_GachaShopCardResultNew> mPOPUP_GachaShopCardResultNew;
};

}  // namespace zqd
