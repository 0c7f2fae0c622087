#include "standin/areas/tutorial_gacha.h"

#include "base/shared_list.h"
#include "standin/areas/tutorial_progress.h"

namespace zqd::standin {

namespace {

// The type that the gacha tutorial's guide names; a draw of it gives one card for nothing.
constexpr int kTutorialGachaType = 9001;
// The step that the gacha tutorial reports once its draw is answered.
constexpr int kDrawnStep = 2;

}  // namespace

bool TutorialGachaOpen(Peer& peer) {
    constexpr auto kGuide = eFORCED_DIALOGUE_TYPE::GachaGuide;
    return ForcedDialogueDue(peer, kGuide) && ForcedDialogueLastStep(peer, kGuide) < kDrawnStep;
}

void OfferTutorialGacha(Peer& peer, G2C_GachaShopInfoGetAck& offer) {
    if (!offer.gacha_shop || !TutorialGachaOpen(peer)) return;
    const auto goods = MakeShared<CS_GachaShopGoods>();
    goods->gacha_type = kTutorialGachaType;
    goods->gacha_idn = kTutorialGachaType;
    goods->gacha_name = "Welcome Summons";
    goods->gacha_icon = "gacha_card_free";
    goods->gacha_description = "Your first hero.";
    goods->point_type = ePOINT_TYPE::Gem;
    goods->flags = eGachaShopGoodsFlag::IsGachaCard;
    // The sample's goods are shared by every account and stay as they are.
    const auto shop = MakeShared<CS_GachaShopConfig>(*offer.gacha_shop);
    List<Shared<CS_GachaShopGoods>> goods_list = OrEmpty(shop->goods_list);
    // The gift stands first, so that the hall opens at its head, on whole tiles, when the guide points at it.
    goods_list.Insert(0, goods);
    shop->goods_list = ShareList(std::move(goods_list));
    offer.gacha_shop = shop;
}

}  // namespace zqd::standin
