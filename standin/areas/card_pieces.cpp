// Card pieces spent for rewards: the pieces placed add up by their cards' piece values to the highest guaranteed grade
// they reach, whose fee is paid, and the account receives pieces of a card on that grade's list and the mileage that
// the grade adds. Full mileage buys its product. The guarantee list runs for one period from the start of the day.

#include "standin/areas/card_pieces.h"
#include "base/checked.h"
#include "base/shared_list.h"
#include "battle/game_calculator.h"
#include "net/packets/card.h"
#include "net/packets/card_enums.h"
#include "net/packets/common.h"
#include "net/packets/reward.h"
#include "net/packets/shop.h"
#include "standin/player.h"
#include "standin/server.h"
#include "tables/card_info.h"

namespace zqd::standin {

namespace {

using Guarantee = CS_CardPieceExtractionGuaranteeInfo;

// Ties together the data sent to the client, the account's point counter and the purchase check.
constexpr int kMileageIdn = 1;
// Both the cap on gained points and the product's price, so a full mileage buys exactly one
// product.
constexpr int kMileageMax = 40;
// The same for each grade; a higher grade changes the card and the mileage, not the number of
// pieces.
constexpr int kPiecesGiven = 10;

// The fee type is fixed to gold, and Extract pays in gold without reading it, so another currency
// needs a change in both places.
Shared<Guarantee> Entry(int grade, List<int32_t> cards, int need_value, int fee) {
    const auto entry = MakeShared<Guarantee>();
    entry->grade = grade;
    entry->card_piece_idn = std::move(cards);
    entry->need_value = need_value;
    entry->fee_type = ePOINT_TYPE::Gold;
    entry->fee = fee;
    return entry;
}

// Built on the first call and shared from then on. Needed value and fee rise with the grade: 60
// reaches grade 2, 180 grade 3, 600 grade 4 and 2000 grade 5.
const List<Shared<Guarantee>>& GuaranteeList() {
    static const List<Shared<Guarantee>> list = {Entry(2, {6, 11, 21}, 60, 500), Entry(3, {2, 13, 17}, 180, 2000),
                                                 Entry(4, {4, 12, 22}, 600, 8000), Entry(5, {14, 16, 20}, 2000, 30000)};
    return list;
}

// Grades 3 and above add to the mileage; full, it buys pieces of a grade-4 card.
Shared<CS_MileagePointSingleData> MileageData() {
    const auto mileage = MakeShared<CS_MileagePointSingleData>();
    mileage->mileage_idn = kMileageIdn;
    mileage->max_value = kMileageMax;
    const auto product = MakeShared<CS_MileagePointProductData>();
    product->reward_type = eREWARD_TYPE::CardPieceIDN;
    product->reward_value = 4;
    product->reward_count = 20;
    product->idx = 1;
    product->price = kMileageMax;
    mileage->product_list.Add(product);
    mileage->description = "Rare mileage";
    // Grade 2 has no rule and so adds nothing. From empty, eight grade-3 runs, four of grade 4 or
    // two of grade 5 fill the 40 points.
    for (const auto& [grade, points] : {std::pair{3, 5}, std::pair{4, 10}, std::pair{5, 20}}) {
        const auto rule = MakeShared<CS_MileagePointAddData>();
        rule->reward_type = eREWARD_TYPE::CardGrade;
        rule->reward_value = grade;
        rule->add_value = points;
        AddToList(mileage->add_data_list, rule);
    }
    return mileage;
}

// The server clock's date as a count of whole days, so two moments compare equal exactly when they
// share a date.
int Today(Peer& peer) {
    return static_cast<int>(peer.GetServer().Now().Date().Ticks() / TimeSpan::kTicksPerDay);
}

// How often the account changed its list early today, and the day of the last change.
CS_CardPieceExtractionGuaranteeInfo& Changes(Peer& peer) {
    // The packet type is borrowed as storage: need_value holds the day number and fee holds the
    // count of changes. Neither has its usual meaning here.
    return peer.GetAccount().Section<CS_CardPieceExtractionGuaranteeInfo>("card_piece_guarantee_changes");
}

// A count stored on another day reads as 0, so nothing has to reset it at midnight.
int ChangesToday(Peer& peer) {
    const CS_CardPieceExtractionGuaranteeInfo& changes = Changes(peer);
    return changes.need_value == Today(peer) ? changes.fee : 0;
}

// Each early change turns every grade's cards by one.
List<Shared<Guarantee>> CurrentList(int turns) {
    List<Shared<Guarantee>> list;
    for (const Shared<Guarantee>& entry : GuaranteeList()) {
        // Turning a copy keeps the shared static list in its first order, which each call starts
        // from.
        const auto turned = MakeShared<Guarantee>(*entry);
        const int count = turned->card_piece_idn.Count();
        // With one turn, {6, 11, 21} becomes {11, 21, 6}; after three turns a list of three cards
        // is back at its start. Reading from the untouched entry avoids picking up cards already
        // overwritten.
        for (int i = 0; i < count; ++i) turned->card_piece_idn[i] = entry->card_piece_idn[(i + turns) % count];
        list.Add(turned);
    }
    return list;
}

void SendGuarantee(Peer& peer, const C2G_CardPieceExtractionGuarantee&) {
    G2C_CardPieceExtractionGuaranteeAck reply;
    // The running period began at the start of the day and lasts the configured hours, so the client does not ask
    // again before it ends.
    reply.refresh_time = peer.GetServer().Now().Date();
    // This count is also the number of turns, so the list sent is the one that Extract will use
    // until the next change or the next day.
    reply.refresh_count = ChangesToday(peer);
    for (const Shared<Guarantee>& entry : CurrentList(reply.refresh_count))
        AddToList(reply.cardpiece_extraction_guarantee_list, entry);
    reply.flags = eCardPieceExtractionGuaranteeFlag::MileageReset;
    reply.mileage_data = MileageData();
    peer.Send(reply);
}

// An early change costs the configured price and rises by its step with each change of the day.
void ChangeGuarantee(Peer& peer, const C2G_CardPieceExtractionRefresh&) {
    Player player(peer);
    const auto& config = *player.Config().cardpiece_extraction_config;
    const int done = ChangesToday(peer);
    // With a base price of 100 and a step of 50, the day's changes cost 100, 150, 200 and so on.
    const int price = config.cpextraction_point + done * config.cpextraction_inc_point;
    G2C_CardPieceExtractionRefreshAck reply;
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
    if (!player.Pay({GameCalculator::Point2Reward(config.cpextraction_point_type), 0, price}, *reply.reward_apply_data,
                    ePointMixDisableContents::CardPieceExt)) {
        Refuse("The price of a change is not held.");
    }
    CS_CardPieceExtractionGuaranteeInfo& changes = Changes(peer);
    // Written only once the price is paid, and day and count together: a new day beside the old
    // count would bring back yesterday's changes.
    changes.need_value = Today(peer);
    changes.fee = done + 1;
    reply.update_refresh_time = peer.GetServer().Now().Date();
    reply.update_refresh_count = changes.fee;
    for (const Shared<Guarantee>& entry : CurrentList(changes.fee)) AddToList(reply.cpextraction_card_list, entry);
    peer.Send(reply);
}

// Invalid entries are refused, while a value too low for a grade or a lack of gold gets a normal
// reply with is_success false. An empty request takes the second way, as its value is 0.
void Extract(Peer& peer, const C2G_CardPieceExtraction& request) {
    Player player(peer);
    int64_t value = 0;
    List<Shared<CS_CardPieceShortData>> used;
    for (const Shared<CS_CardPieceShortData>& entry : request.piece_extraction) {
        const Shared<CardInfo> row = CardInfoManager::Instance().GetInfoByIntKey(entry->card_idn);
        if (!row || row->HasCardFilter(eCARD_FILTER_FLAG::CannotPieceExt)) Refuse("That piece cannot be extracted.");
        if (entry->piece_count < 1 || player.Count(eREWARD_TYPE::CardPieceIDN, entry->card_idn) < entry->piece_count)
            Refuse("The account does not hold those pieces.");
        for (const auto& other : used) {
            // A repeated card would pass the holding check each time and add its value more than
            // once.
            if (other->card_idn == entry->card_idn) Refuse("A piece is named twice.");
        }
        value += int64_t{entry->piece_count} * row->CPValue;
        used.Add(entry);
    }
    const int max_grade = player.Config().cardpiece_extraction_config->cpextraction_max_create_grade;
    Shared<Guarantee> reached;
    for (const Shared<Guarantee>& entry : CurrentList(ChangesToday(peer))) {
        // Keeps the highest grade reached, whatever the order of the list. A value of 700 gives
        // grade 4, or grade 3 if the configuration allows no more than 3.
        if (entry->grade <= max_grade && value >= entry->need_value && (!reached || reached->grade < entry->grade))
            reached = entry;
    }
    G2C_CardPieceExtractionAck reply;
    CS_RewardApplyData applied;
    // The null test comes first, so no fee is tried without a grade. Pieces are still untouched on
    // this path.
    if (!reached ||
        !player.Pay({eREWARD_TYPE::Gold, 0, reached->fee}, applied, ePointMixDisableContents::CardPieceExt)) {
        reply.is_success = false;
        peer.Send(reply);
        return;
    }
    // All placed pieces are spent, including value above the grade's need: at 700 for grade 4, the
    // extra 100 is not returned.
    for (const Shared<CS_CardPieceShortData>& entry : used)
        player.Pay({eREWARD_TYPE::CardPieceIDN, entry->card_idn, entry->piece_count}, applied);
    // The card of the list that the value points at, so that a run repeats exactly.
    const int card_idn = reached->card_piece_idn[Narrow<int>(value % reached->card_piece_idn.Count())];
    // For example, 700 % 3 is 1, which picks card 12 from {4, 12, 22}; after one change that day
    // the list is {12, 22, 4} and the same value gives 22.
    AddToList(reply.real_reward_list,
              player.Grant(CS_RewardData{eREWARD_TYPE::CardPieceIDN, card_idn, kPiecesGiven}, applied));
    const Shared<CS_MileagePointSingleData> mileage = MileageData();
    for (const Shared<CS_MileagePointAddData>& rule : *mileage->add_data_list) {
        if (rule->reward_type != eREWARD_TYPE::CardGrade || rule->reward_value != reached->grade) continue;
        const int points = player.Count(eREWARD_TYPE::MileagePoint, kMileageIdn);
        // Only the room left is granted: at 35 points, grade 4's 10 become 5, and at 40 nothing is
        // added.
        const int added = std::min(kMileageMax, points + rule->add_value) - points;
        if (added > 0) player.Grant(CS_RewardData{eREWARD_TYPE::MileagePoint, kMileageIdn, added}, applied);
    }
    reply.is_success = true;
    for (const Shared<CS_CardPieceShortData>& entry : used) {
        const auto left = MakeShared<CS_CardPieceShortData>();
        left->card_idn = entry->card_idn;
        // Read after the grant, so if the rewarded card was also among the placed ones, its count
        // includes the new pieces.
        left->piece_count = player.Count(eREWARD_TYPE::CardPieceIDN, entry->card_idn);
        AddToList(reply.update_piece_list, left);
    }
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>(applied);
    peer.Send(reply);
}

}  // namespace

// The mileage is compared before anything is paid or sent, so after a false the caller can still
// handle the request. An unknown product of this mileage is refused instead.
bool BuyCardPieceMileageProduct(Peer& peer, const C2G_MileageProductPurchase& request) {
    Player player(peer);
    const Shared<CS_MileagePointSingleData> mileage = MileageData();
    if (request.mileage_idn != mileage->mileage_idn) return false;
    Shared<CS_MileagePointProductData> product;
    for (const auto& candidate : mileage->product_list) {
        if (candidate->idx == request.product_idx) product = candidate;
    }
    if (!product) Refuse("No such product.");
    CS_RewardApplyData applied;
    // The price is the full 40 points, so a counter at 40 drops to 0 and one at 39 is refused.
    if (!player.Pay({eREWARD_TYPE::MileagePoint, kMileageIdn, product->price}, applied))
        Refuse("The mileage is not full.");
    G2C_MileageProductPurchaseAck reply;
    reply.mileage_idn = kMileageIdn;
    AddToList(reply.real_reward_list,
              player.Grant(CS_RewardData{product->reward_type, product->reward_value, product->reward_count}, applied));
    reply.update_value = player.Count(eREWARD_TYPE::MileagePoint, kMileageIdn);
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>(applied);
    peer.Send(reply);
    return true;
}

namespace {

// The mileage purchase is not routed here; it is reached through the function declared in the
// header.
const Area kArea([](Routes& routes) {
    routes.On(SendGuarantee);
    routes.On(ChangeGuarantee);
    routes.On(Extract);
});

}  // namespace

}  // namespace zqd::standin
