#pragma once

#include "screens/shop/ui_gacha_sealed_reward.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class POPUP_GachaShopItemResult;
class UIIcon;
class UIRewardListItem;
class UIWidget;
class UI_CardPiece;

// A drawn item of the item reveal under a seal of its frame. A card that the draw turned into pieces shows as those
// pieces. Without a seal in its template it is open from the start.
class UIGachaShopItemReward : public UIGachaSealedReward {
    ZQD_COMPONENT(UIGachaShopItemReward, UIGachaSealedReward);

public:
    void Init(const Ref<POPUP_GachaShopItemResult>& popup, const Shared<CS_GachaProductReward>& reward,
              int card_piece_count);
    void SetSeal(bool sealed, bool play) override;
    void PlaySealBackEffect() override;
    void UnInit() override;
    void OnSealClicked();
    void ChangeCardToPiece();

    Ref<UI_CardPiece> CardPiece() const { return mUICardPiece.Get(); }

    Ref<UIRewardListItem> m_RewardListItem;
    Ref<UIWidget> m_CardPieceChanged;
    Ref<UIIcon> m_SealFrameIcon;

private:
    Routine ReleaseRoutine();

    Ref<POPUP_GachaShopItemResult> mPOPUP_GachaShopItemResult;
    PooledUI<UI_CardPiece> mUICardPiece;
};

}  // namespace zqd
