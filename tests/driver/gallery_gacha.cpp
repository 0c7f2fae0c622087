// The gallery's gacha popups, on the gacha page with the stand-in's goods: the confirmation and the mix box's list as
// their buttons open them, and each reveal as the page opens it for a draw's reply. The draws are of the sample
// account's own cards and gear, so that the gallery spends nothing and later pictures keep the account as it was.
#include <vector>

#include "base/error.h"
#include "base/shared_list.h"
#include "net/packets/card_data.h"
#include "net/packets/reward.h"
#include "net/packets/shop.h"
#include "player/player_card_data.h"
#include "player/player_equip_data.h"
#include "player/player_gacha_shop_data.h"
#include "screens/shop/gacha_results.h"
#include "screens/shop/popup_gacha_reward_list.h"
#include "tables/equipment_info.h"
#include "tests/driver/gallery_samples.h"
#include "tests/driver/journey.h"

namespace zqd::driver {
namespace {

// The stand-in's goods: ten cards, the wizard's card and the white wizard's ten, which reveal themselves in a scene,
// and the armoury's ten, which allows no second draw.
constexpr int kTenCards = 2;
constexpr int kWizardCard = 3;
constexpr int kWizardTen = 4;
constexpr int kArmouryBox = 5;
constexpr int kArmouryTen = 6;
constexpr int kDraw = 10;

const std::vector<const char*> kToGachaPage = {"link [game]PAGE_GachaShop", "expect page PAGE_GachaShop", "wait 1"};

Shared<CS_GachaProductReward> Product(eREWARD_TYPE type, int value, int count) {
    const auto product = MakeShared<CS_GachaProductReward>();
    product->reward_type = type;
    product->reward_value = value;
    product->reward_count = count;
    return product;
}

// The account's first cards, one of them in the frame and the light of a rare draw.
List<Shared<CS_GachaProductReward>> Cards(int count) {
    const auto& owned = PlayerCardData::Instance().CardList();
    if (owned.Count() < count) throw Error("the sample account has too few cards");
    List<Shared<CS_GachaProductReward>> products;
    for (int i = 0; i < count; ++i) products.Add(Product(eREWARD_TYPE::CardIDN, owned[i]->card_idn, 1));
    products.First()->special_frame_value = 3;
    products.First()->special_effect_value = 3;
    products.First()->special_event_value = eGachaEventValueFlag::WithBackEffect;
    products.First()->special_backeffect_value = 1;
    return products;
}

// The account's gear, with gold and ether among it as the armoury gives them.
List<Shared<CS_GachaProductReward>> Gear(int count) {
    List<Shared<CS_GachaProductReward>> products;
    for (const auto& pair : PlayerEquipData::Instance().CreatePairData()) {
        if (products.Count() + 2 == count) break;
        if (pair->m_Info) products.Add(Product(eREWARD_TYPE::EquipmentIDN, pair->m_Info->IDN, 1));
    }
    if (products.IsEmpty()) throw Error("the sample account has no equipment");
    products.Add(Product(eREWARD_TYPE::Gold, 0, 2000));
    products.Add(Product(eREWARD_TYPE::Ether, 0, 300));
    products.First()->special_frame_value = 3;
    products.First()->special_effect_value = 2;
    return products;
}

// A draw of these goods with these products, answered as the stand-in answers it, and revealed by the page's way.
GallerySample Draws(int gacha_type, std::function<List<Shared<CS_GachaProductReward>>()> products,
                    std::vector<const char*> after = {}) {
    return {.open = [=](Journey& journey) {
        for (const char* line : kToGachaPage) journey.Run(line);
        const Shared<CS_GachaShopGoods> goods = PlayerGachaShopData::Instance().GetGachaItem(gacha_type);
        if (!goods) throw Error("the stand-in offers no such gacha");
        G2C_GachaShopAck reply;
        reply.gacha_type = gacha_type;
        reply.gacha_product_list = ShareList(products());
        reply.result_ui_version = gacha_type == kWizardCard || gacha_type == kWizardTen ? 1 : 0;
        const bool once = gacha_type == kArmouryTen || gacha_type == kWizardTen;
        reply.flags = once ? eGachaShopFlag::DisableContinue : eGachaShopFlag::UseBackEffectNew;
        if (!once) {
            reply.continue_count = reply.gacha_product_list->Count();
            reply.continue_gacha_price = goods->gacha_price;
        }
        if (reply.gacha_product_list->Count() >= kDraw) {
            reply.bonus_reward_show_list = ShareList<Shared<CS_RewardData>>();
            reply.bonus_reward_show_list->Add(MakeShared<CS_RewardData>(eREWARD_TYPE::Gold, 0, 1000));
        }
        GachaResults::Open(GachaResults::Draw(reply, goods));
        for (const char* line : after) journey.Run(line);
    }};
}

GallerySample OnGachaPage(std::vector<const char*> steps) {
    std::vector<const char*> lines = kToGachaPage;
    lines.insert(lines.end(), steps.begin(), steps.end());
    return Steps(std::move(lines));
}

const AddGallerySample kSamples[] = {
    {"POPUP_GachaShopPurchase", OnGachaPage({"tap \"Ten Summon\""})},
    // What the mix box's button shows, whose place in the row of goods depends on the screen's width.
    {"POPUP_GachaRewardList",
     {.open =
          [](Journey& journey) {
              for (const char* line : kToGachaPage) journey.Run(line);
              const Shared<CS_GachaShopGoods> box = PlayerGachaShopData::Instance().GetGachaItem(kArmouryBox);
              if (!box) throw Error("the stand-in offers no mix box");
              POPUP_GachaRewardList::OpenPopup(eREWARD_TYPE::GachaIDN, box->gacha_idn, box->gacha_name, {});
          }}},
    // Ten cards, one opened by touch and the rest still sealed.
    {"POPUP_GachaShopCardResult", Draws(kTenCards, [] { return Cards(kDraw); }, {"wait 2", "tap Slot1", "wait 1"})},
    {"UIGachaShopCardReward", Draws(kTenCards, [] { return Cards(kDraw); }, {"wait 2", "tap Slot1", "wait 1"})},
    // The wizard, touched, casts; a skip brings the card at once.
    {"POPUP_GachaShopCardResultNew",
     Draws(kWizardCard, [] { return Cards(1); }, {"wait 1", "tap TouchArea", "wait 1.5", "tap Skip", "wait 3"})},
    {"UIGachaShopCardRewardNew",
     Draws(kWizardTen, [] { return Cards(kDraw); }, {"wait 1", "tap TouchArea", "wait 0.6", "tap Skip", "wait 2"})},
    // The seals drop in one by one, and one is opened.
    {"POPUP_GachaShopItemResult", Draws(kArmouryTen, [] { return Gear(kDraw); }, {"wait 4", "tap Slot2", "wait 1"})},
    {"UIGachaShopItemReward", Draws(kArmouryTen, [] { return Gear(kDraw); }, {"wait 4", "tap Slot2", "wait 1"})},
};

}  // namespace
}  // namespace zqd::driver
