// The gacha shop: its banners, goods and mileage from "gacha_shop.json", and draws that are paid before they are given.
// A draw takes the next products of its gacha's fixed rotation, so that a run repeats exactly; a card that the
// account owns arrives as its pieces, and each card adds to the gacha's mileage. Free draws are counted per day, and
// the gacha tutorial's own type draws one card for nothing.

#include "standin/areas/gacha_shop.h"
#include "standin/areas/tutorial_gacha.h"

#include "base/files.h"
#include "base/folders.h"
#include "base/guards.h"
#include "base/shared_list.h"
#include "battle/game_calculator.h"
#include "net/packets/account_login.h"
#include "net/packets/lookup.h"
#include "net/packets/reward.h"
#include "standin/player.h"
#include "standin/server.h"
#include "tables/card_info.h"

namespace zqd::standin {

namespace {

// Draw handles this type apart from the shop's goods: it has no price, no free counter and no
// continued draw, and TutorialGachaOpen decides whether it may be drawn.
constexpr int kTutorialGachaType = 9001;
constexpr const char* kBannerPrefix = "/gacha/banner/";

// One product of a rotation.
struct Product {
    // The rotation table fills these fields by position, so their order is part of its meaning.
    // {kCard, 5} is one card 5 with frame 1 and no effect, while {kCard, 22, 1, 3, 3, kBack, 1}
    // sets frame 3, effect 3 and back effect 1.
    eREWARD_TYPE type;
    int value;
    int count = 1;
    uint8_t frame = 1;
    uint8_t effect = 0;
    eGachaEventValueFlag event = eGachaEventValueFlag::None;
    uint8_t back_effect = 0;
};

// What each gacha draws and how its reveal is shown.
struct Rotation {
    // Filled by position as well. A draw gives `count` products, which may be fewer than are
    // listed, and `products` must not be empty because Draw takes a remainder by its size. A
    // mileage_idn of 0 means that the cards add no mileage.
    int gacha_type;
    int count;
    uint8_t ui_version;
    eGachaShopFlag flags;
    float continue_discount;
    int mileage_idn;
    List<Product> products;
};

constexpr auto kCard = eREWARD_TYPE::CardIDN;
constexpr auto kEquip = eREWARD_TYPE::EquipmentIDN;
constexpr auto kSpecial = eGachaEventValueFlag::HasSpecialEvent;
constexpr auto kBack = eGachaEventValueFlag::WithBackEffect;

// Built on the first call and kept until the program ends, so the pointers that RotationOf hands
// out stay valid. Apart from the tutorial, a gacha needs both an entry here and goods in the
// shop's data; with only one of them, Draw answers NeedRefresh.
const List<Rotation>& Rotations() {
    static const List<Rotation> rotations = {
        {1, 1, 0, eGachaShopFlag::None, 0, 2, {{kCard, 16, 1, 2, 2}, {kCard, 2, 1, 1}, {kCard, 13, 1, 1}}},
        {2,
         10,
         0,
         eGachaShopFlag::UseBackEffectNew,
         0.1f,
         2,
         {{kCard, 22, 1, 3, 3, kBack, 1},
          {kCard, 22, 1, 2, 0},
          {kCard, 5},
          {kCard, 2},
          {kCard, 4, 1, 2, 2, kBack, 2},
          {kCard, 7},
          {kCard, 14},
          {kCard, 12},
          {kCard, 18},
          {kCard, 13}}},
        {3, 1, 1, eGachaShopFlag::None, 0, 0, {{kCard, 20, 1, 3, 3, kSpecial}, {kCard, 9, 1, 1}}},
        {4,
         10,
         1,
         eGachaShopFlag::DisableContinue,
         0,
         0,
         {{kCard, 8},
          {kCard, 10},
          {kCard, 3, 1, 3, 3, kSpecial},
          {kCard, 11},
          {kCard, 15},
          {kCard, 17},
          {kCard, 6, 1, 2, 2},
          {kCard, 19},
          {kCard, 21},
          {kCard, 24}}},
        {5, 1, 0, eGachaShopFlag::None, 0, 0, {{kEquip, 104, 1, 2, 1}, {eREWARD_TYPE::UseItem, 1, 2}}},
        {6,
         10,
         0,
         eGachaShopFlag::UseBackEffectNew | eGachaShopFlag::DisableContinue,
         0,
         3,
         {{kEquip, 107, 1, 3, 2, kBack, 1},
          {kEquip, 101},
          {kEquip, 201},
          {kCard, 23},
          {kEquip, 102},
          {eREWARD_TYPE::Gold, 0, 2000},
          {kEquip, 202, 1, 2, 1},
          {eREWARD_TYPE::UseItem, 1, 2},
          {kEquip, 103},
          {eREWARD_TYPE::Ether, 0, 300}}},
        {kTutorialGachaType, 1, 0, eGachaShopFlag::DisableContinue, 0, 0, {{kCard, 16, 1, 2, 2}}},
    };
    return rotations;
}

const Rotation* RotationOf(int gacha_type) {
    for (const Rotation& rotation : Rotations()) {
        if (rotation.gacha_type == gacha_type) return &rotation;
    }
    return nullptr;
}

// How many products of each gacha the account has drawn, by gacha type.
List<int32_t>& Drawn(Peer& peer) {
    // The caller gets a reference into the account's own section, so what Draw writes to a slot is
    // where the account's next draw goes on. The list may still be too short for the slot, and
    // Draw lengthens it first.
    return peer.GetAccount().Section<CS_GachaProductDetailRewardData>("gacha_draws").value_list;
}

// Builds the whole offer anew and searches it; the returned pointer keeps the goods alive after
// that offer is gone. Null when the shop does not list the type.
Shared<CS_GachaShopGoods> GoodsOf(Peer& peer, int gacha_type) {
    const G2C_GachaShopInfoGetAck offer = GachaShopOffer(peer);
    return OrEmpty(offer.gacha_shop->goods_list).Find([&](const auto& goods) {
        return goods->gacha_type == gacha_type;
    });
}

// Adds a counter to the account's state when there is none, so that Draw can write to the result
// at once. HasFreeDraw only asks, and therefore searches the list itself.
Shared<CS_FreeGachaData> FreeCounter(Player& player, int gacha_type) {
    auto& list = player.PostState().free_gacha_data_list;
    if (auto found = OrEmpty(list).Find([&](const auto& each) { return each->gacha_type == gacha_type; })) return found;
    auto counter = MakeShared<CS_FreeGachaData>();
    counter->gacha_type = gacha_type;
    AddToList(list, counter);
    return counter;
}

// Whether the goods may be drawn free now, as the client reckons it.
bool IsFreeNow(const CS_GachaShopGoods& goods, const CS_FreeGachaData& counter, DateTime now) {
    // With neither a daily number nor a waiting time the goods are never free.
    if (goods.daily_free_max_count == 0 && goods.free_cooltime <= 0) return false;
    const bool new_day = counter.last_free_gacha_time.Date() < now.Date();
    // The wait must have passed, not just been reached: with a free_cooltime of 3600 and a last
    // free draw at 10:00:00, a draw at exactly 11:00:00 is not free yet. A new day does not
    // shorten the wait.
    if (counter.last_free_gacha_time.AddSeconds(goods.free_cooltime) >= now) return false;
    // A daily maximum of 0 leaves the waiting time as the only limit. Otherwise the count matters
    // within the day of the last free draw: at a maximum of 2, a count of 2 from yesterday does
    // not stop a draw today.
    return goods.daily_free_max_count == 0 || new_day || counter.daily_free_count < goods.daily_free_max_count;
}

// What the mileage can still take before its shop's maximum.
int MileageRoom(Peer& peer, const Player& player, int mileage_idn) {
    if (mileage_idn < 1) return 0;
    const G2C_GachaShopInfoGetAck offer = GachaShopOffer(peer);
    const auto shop =
        OrEmpty(offer.mileage_shop_list).Find([&](const auto& each) { return each->mileage_idn == mileage_idn; });
    // A maximum of 100 with 97 points held leaves 3. A mileage that the offer does not list gives
    // 0, which makes Draw add none.
    return shop ? shop->max_value - player.Count(eREWARD_TYPE::MileagePoint, mileage_idn) : 0;
}

void SendOffer(Peer& peer, const C2G_GachaShopInfoGet&) {
    peer.Send(GachaShopOffer(peer));
}

void Draw(Peer& peer, const C2G_GachaShop& request) {
    const Rotation* rotation = RotationOf(request.gacha_type);
    const bool tutorial = request.gacha_type == kTutorialGachaType;
    // Null for the tutorial, which later skips both the payment and the offer of a continued draw.
    const auto goods = tutorial ? nullptr : GoodsOf(peer, request.gacha_type);
    G2C_GachaShopAck reply;
    reply.gacha_type = request.gacha_type;
    if (!rotation || (tutorial ? !TutorialGachaOpen(peer) : !goods)) {
        reply.result = eGachaShopResult::NeedRefresh;
        return peer.Send(reply);
    }
    Player player(peer);
    const DateTime now = peer.GetServer().Now();
    // Collects the payment and then the grants, so that the client learns of all changes of the
    // draw from one reply.
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
    CS_RewardApplyData& applied = *reply.reward_apply_data;
    reply.flags = rotation->flags;
    if (goods) {
        const auto counter = FreeCounter(player, goods->gacha_type);
        const bool continued = request.continue_count > 0;
        int price = goods->gacha_price;
        // The cast cuts off any fraction. The same sum fills continue_gacha_price further down,
        // and both must stay alike, or the player would pay another price than the one shown.
        if (continued)
            price = static_cast<int>(static_cast<float>(goods->gacha_price) * (1 - rotation->continue_discount));
        // A continued draw is always paid, even when a free one is due.
        if (!continued && IsFreeNow(*goods, *counter, now)) {
            // The old count has to go before the new draw is added and before the time is
            // overwritten; once the time is today's, the dates would match and yesterday's count
            // would carry on.
            if (counter->last_free_gacha_time.Date() < now.Date()) counter->daily_free_count = 0;
            counter->daily_free_count += 1;
            counter->last_free_gacha_time = now;
            reply.flags = reply.flags | eGachaShopFlag::IsFree;
            reply.update_free_count = static_cast<uint8_t>(counter->daily_free_count);
            reply.update_last_free_time = now;
        } else if (!player.Pay({GameCalculator::Point2Reward(goods->point_type), 0, price}, applied,
                               ePointMixDisableContents::GachaPurchase)) {
            Refuse("The price of that draw is not held.");
        }
    }

    // Zeros are added until the slot exists: for type 6 an empty list grows to seven entries. The
    // reference to the slot is taken after that.
    List<int32_t>& drawn = Drawn(peer);
    while (drawn.Count() <= rotation->gacha_type % 100) drawn.Add(0);
    int32_t& next = drawn[rotation->gacha_type % 100];
    reply.gacha_product_list = ShareList<Shared<CS_GachaProductReward>>();
    for (int i = 0; i < rotation->count; ++i) {
        // The remainder wraps round the end of the rotation. From position 0, gacha 1 gives the
        // cards 16, 2 and 13 on three draws in a row and then 16 again.
        const Product& planned = rotation->products[(next + i) % rotation->products.Count()];
        const Shared<CS_RewardData> given = player.Grant({planned.type, planned.value, planned.count}, applied);
        const auto product = MakeShared<CS_GachaProductReward>();
        // Copies just the reward part of what Grant returned; the fields for the reveal follow
        // below.
        static_cast<CS_RewardData&>(*product) = *given;
        // The reveal shows the card itself; the pieces it became are told by the applied data.
        if (planned.type == kCard) {
            product->reward_type = kCard;
            product->reward_value = planned.value;
            product->reward_count = 1;
        }
        product->special_frame_value = planned.frame;
        product->special_effect_value = planned.effect;
        product->special_event_value = planned.event;
        product->special_backeffect_value = planned.back_effect;
        // Asked again for each product, because the mileage granted for earlier cards of this draw
        // has already used up some of the room.
        const int room = MileageRoom(peer, player, rotation->mileage_idn);
        if (room > 0 && planned.type == kCard) {
            // Five points a card, or what still fits: a room of 7 gives 5 for one card and 2 for
            // the next, and the cards after it carry no mileage_reward.
            const CS_RewardData mileage{eREWARD_TYPE::MileagePoint, rotation->mileage_idn, std::min(room, 5)};
            player.Grant(mileage, applied);
            product->mileage_reward = MakeShared<CS_RewardData>(mileage);
        }
        reply.gacha_product_list->Add(product);
    }
    // The stored value is a position in the rotation, kept below its size: with three products and
    // one a draw it runs 0, 1, 2, 0. It moves after the loop, which counts from the old position.
    next = (next + rotation->count) % rotation->products.Count();
    if (rotation->count >= 10) {
        const Shared<CS_RewardData> bonus = player.Grant({eREWARD_TYPE::Gold, 0, 1000}, applied);
        AddToList(reply.bonus_reward_show_list, bonus);
    }
    reply.result_ui_version = rotation->ui_version;
    if (goods && !HasAnyFlag(rotation->flags, eGachaShopFlag::DisableContinue)) {
        reply.continue_count = rotation->count;
        reply.continue_gacha_price =
            static_cast<int>(static_cast<float>(goods->gacha_price) * (1 - rotation->continue_discount));
        reply.continue_gacha_discount = rotation->continue_discount;
    }
    peer.Send(reply);
}

// A gacha's contents are the cards of its rotation, the first of them the best; a grade of the card piece guarantee
// holds every card of that grade.
void SendDetail(Peer& peer, const C2G_GachaProductDetailGet& request) {
    G2C_GachaProductDetailGetAck reply;
    reply.detail_type = request.detail_type;
    reply.gacha_type = request.gacha_type;
    const auto detail = MakeShared<CS_GachaProductDetailData>();
    const auto cards = MakeShared<CS_GachaProductDetailRewardData>();
    cards->reward_type = kCard;
    // Here gacha_type carries a card grade and not a gacha, so no rotation is looked up.
    if (request.detail_type == eGachaProductDetailType::CardPieceExtraction) {
        for (const auto& card : CardInfoManager::Instance().Values()) {
            if (card->Grade == request.gacha_type && card->IDN < 100) cards->value_list.Add(card->IDN);
        }
    } else {
        const Rotation* rotation = RotationOf(request.gacha_type);
        if (!rotation) return peer.Send(reply);
        // A card listed twice is named once, as card 22 of gacha 2. The rotation's order is kept,
        // since the first entry is taken as the best below.
        for (const Product& product : rotation->products) {
            if (product.type == kCard && !cards->value_list.Contains(product.value))
                cards->value_list.Add(product.value);
        }
        // A rotation without cards, such as that of gacha 5, has no first entry to read, so it
        // gets neither the best flag nor the raised rate.
        if (!cards->value_list.IsEmpty()) {
            const auto best = MakeShared<CS_GachaProductDetailFlagData>();
            best->reward_type = kCard;
            best->flag = eGachaProductDetailFlagType::BEST;
            best->value_list = {cards->value_list[0]};
            AddToList(detail->flag_list, best);
            const auto up = MakeShared<CS_GachaProductDetailRateUpData>();
            up->reward_type = kCard;
            up->value = cards->value_list[0];
            up->up_value = 1.5f;
            AddToList(detail->rate_up_list, up);
        }
        detail->description_loop_time = 3;
        AddToList(detail->description_list, std::string("Every card of this summon, the best first."));
        AddToList(detail->description_list, std::string("A card already owned arrives as its pieces."));
    }
    AddToList(detail->reward_list, cards);
    reply.detail_data = detail;
    peer.Send(reply);
}

// The banner pictures are the client's own, drawn by the build beside this program.
HttpResponse ServeBanner(Server&, const HttpRequest& request) {
    HttpResponse response;
    const std::string name = request.path.substr(std::string_view(kBannerPrefix).size());
    const auto path = JoinInside(JoinPath(FolderOf(Folders::Program()), "resources/Images/UI"), name);
    // The path is tested first because FileExists reads through it. All three failures get the
    // same answer.
    if (!path || !IsPlainFileName(name) || !FileExists(*path)) {
        response.status = 404;
        response.body = "No such banner.";
        response.content_type = "text/plain";
        return response;
    }
    const Bytes bytes = ReadFile(*path);
    response.body.assign(bytes.begin(), bytes.end());
    response.content_type = "image/png";
    return response;
}

// The handlers are local to this file, so this list is how requests reach them; a new one must be
// added here.
const Area kArea([](Routes& routes) {
    routes.On(SendOffer);
    routes.On(Draw);
    routes.On(SendDetail);
    routes.http_prefixes[kBannerPrefix] = ServeBanner;
});

}  // namespace

G2C_GachaShopInfoGetAck GachaShopOffer(Peer& peer) {
    G2C_GachaShopInfoGetAck offer = *peer.GetServer().Data().Load<G2C_GachaShopInfoGetAck>("gacha_shop");
    // GoodsOf and HasFreeDraw read gacha_shop without a test, so data without a shop must still
    // yield an empty one.
    if (!offer.gacha_shop) offer.gacha_shop = MakeShared<CS_GachaShopConfig>();
    OfferTutorialGacha(peer, offer);
    return offer;
}

bool HasFreeDraw(Peer& peer) {
    const G2C_GachaShopInfoGetAck offer = GachaShopOffer(peer);
    const auto& counters = Player(peer).PostState().free_gacha_data_list;
    const DateTime now = peer.GetServer().Now();
    return AnyWhere(offer.gacha_shop->goods_list, [&](const CS_GachaShopGoods& goods) {
        // A type without a counter is judged by a fresh one that is not stored, so asking leaves
        // the account's list as it was.
        const auto counter = FirstWith(counters, &CS_FreeGachaData::gacha_type, goods.gacha_type);
        return IsFreeNow(goods, counter ? *counter : CS_FreeGachaData(), now);
    });
}

}  // namespace zqd::standin
