// What a player holds, pays and is granted.

#include "base/checked.h"
#include "base/format.h"
#include "base/shared_list.h"
#include "battle/game_calculator.h"
#include "core/random.h"
#include "net/packets/config.h"
#include "net/packets/currency.h"
#include "net/packets/item.h"
#include "net/packets/lookup.h"
#include "standin/areas/quest_progress.h"
#include "standin/player.h"
#include "standin/server.h"
#include "tables/card_info.h"
#include "tables/equipment_info.h"

namespace zqd::standin {

namespace {

using enum eREWARD_TYPE;

// Seeded, so that runs repeat.
struct Dice {
    // One draw sequence serves every pick by grade, so adding or reordering picks changes the
    // rewards that later picks give.
    VRL::Random random{1};
};

// A record that counts one kind of thing.
template <class T>
struct Tally {
    // A missing record counts as 0, so callers need not tell "never held" from "all spent".
    int CountIn(const List<Shared<T>>& held, int idn) const {
        const Shared<T> record = FirstWith(held, key, idn);
        return record ? (*record).*count : 0;
    }

    // A total of 0 is reported too.
    void Report(SharedList<Shared<T>>& updates, int idn, int total) const {
        // An answer keeps one record for each idn, holding the latest total. Starting from 10,
        // gains of 5 and then 3 leave a single record of 18, not two.
        Shared<T> record = FirstWith(updates, key, idn);
        if (!record) AddToList(updates, record = MakeShared<T>());
        (*record).*key = idn;
        (*record).*count = total;
    }

    // Takes the new total, not a difference; callers add to the held count first.
    void Set(List<Shared<T>>& held, SharedList<Shared<T>>& updates, int idn, int total) const {
        SetCount(held, key, idn, count, total);
        Report(updates, idn, total);
    }

    // For lists that may still be null: the list must exist before it is dereferenced for the
    // other overload.
    void Set(SharedList<Shared<T>>& held, SharedList<Shared<T>>& updates, int idn, int total) const {
        if (!held) held = ShareList<Shared<T>>();
        Set(*held, updates, idn, total);
    }

    // Pointers to members, so that one template serves record types that name their key and count
    // differently.
    int32_t T::*key;
    int32_t T::*count;
};

constexpr Tally<CS_PossessedEquipData> kEquipment{&CS_PossessedEquipData::idn, &CS_PossessedEquipData::count};
constexpr Tally<CS_UseItemData> kUseItems{&CS_UseItemData::useitem_idn, &CS_UseItemData::useitem_count};
constexpr Tally<CS_GameItemData> kGameItems{&CS_GameItemData::item_idn, &CS_GameItemData::item_count};
constexpr Tally<CS_MileagePointData> kMileage{&CS_MileagePointData::idn, &CS_MileagePointData::value};
constexpr Tally<CS_CardPieceData> kPieces{&CS_CardPieceData::card_idn, &CS_CardPieceData::piece_count};
// Held pieces and reported pieces are different record types, so pieces need this second tally for
// the answer.
constexpr Tally<CS_CardPieceShortData> kPieceUpdates{&CS_CardPieceShortData::card_idn,
                                                     &CS_CardPieceShortData::piece_count};

// Draws one of the rows that pass the test and gives its IDN. With three fitting rows, a draw of 7
// takes index 1.
template <class Row, class Test>
int PickIDN(Server& server, const List<Shared<Row>>& rows, Test fits) {
    const List<Shared<Row>> fitting = rows.FindAll([&](const Shared<Row>& row) { return fits(*row); });
    // Must come before the draw, as the remainder by a count of 0 is undefined.
    if (fitting.IsEmpty()) throw Error("No row fits a reward by grade");
    return fitting[server.State<Dice>().random.Next() % fitting.Count()]->IDN;
}

}  // namespace

// Where a currency is kept. Only one that recharges has a time and a maximum.
struct Player::Purse {
    // A reference into the player's state: writing it changes the account at once, even through a
    // const Purse.
    int32_t& amount;
    DateTime* last_charge_time = nullptr;
    int maximum = 0;
};

// Although the method is const, the purse it returns can change the state. A new currency needs a
// case here, or PurseOf throws for it.
std::optional<Player::Purse> Player::FindPurse(ePOINT_TYPE type) const {
    P_AccountPointData& points = *state_.point_data;
    switch (type) {
        case ePOINT_TYPE::SP: return Purse{points.sp, &points.sp_last_charge_time, points.sp_max};
        case ePOINT_TYPE::RP: return Purse{points.rp, &points.rp_last_charge_time, points.rp_max};
        case ePOINT_TYPE::RP2: return Purse{points.rp2, &points.rp2_last_charge_time, points.rp2_max};
        case ePOINT_TYPE::AP: return Purse{points.ap, &points.ap_last_charge_time, points.ap_max};
        case ePOINT_TYPE::TP: return Purse{points.tp, &points.tp_last_charge_time, points.tp_max};
        case ePOINT_TYPE::Gold: return Purse{points.gold};
        case ePOINT_TYPE::Gem: return Purse{points.gem};
        case ePOINT_TYPE::BlueGem: return Purse{points.bluegem};
        case ePOINT_TYPE::BP: return Purse{points.bp};
        case ePOINT_TYPE::Ether: return Purse{points.ether};
        case ePOINT_TYPE::Honor: return Purse{points.honor};
        case ePOINT_TYPE::GCP: return Purse{points.gcp};
        // Kept in the state itself, not among the point data.
        case ePOINT_TYPE::SweepTicket: return Purse{state_.dungeon_sweep_ticket};
        default: return std::nullopt;
    }
}

Player::Purse Player::PurseOf(ePOINT_TYPE type) const {
    if (std::optional<Purse> purse = FindPurse(type)) return *purse;
    throw Error(Format("There is no currency {0}", type));
}

bool Player::HasCurrency(ePOINT_TYPE type) const {
    return FindPurse(type).has_value();
}

// The amount as stored: periods that have passed since the last charge are missing until Recharge
// adds them.
int Player::Point(ePOINT_TYPE type) const {
    return PurseOf(type).amount;
}

DateTime Player::LastChargeTime(ePOINT_TYPE type) const {
    const Purse purse = PurseOf(type);
    return purse.last_charge_time ? *purse.last_charge_time : DateTime::MinValue();
}

// Adds what the whole periods since the last charge have earned, up to the maximum. With 300
// seconds a period and 660 passed, two periods are paid, the time moves on by 600 and the other 60
// count towards the next one.
void Player::Recharge(ePOINT_TYPE type) {
    const auto rule = FirstWith(Config().point_charge_config_list, &CS_PointChargeConfig::point_type, type);
    const Purse purse = PurseOf(type);
    // A currency without an automatic rule or a charge time is left as it is, but an unknown one
    // has already thrown in PurseOf.
    if (!rule || !rule->IsAutoCharge() || !purse.last_charge_time) return;

    DateTime& last_time = *purse.last_charge_time;
    // A last time that lies ahead of the server's clock would give negative periods and take
    // points away, hence the floor of 0.
    const int periods = std::max(ToInt((server_.Now() - last_time).TotalSeconds() / rule->auto_charge_time), 0);
    // The room left is never below 0, so an amount above the maximum stays: 120 of 100 gains
    // nothing and loses nothing. The product saturates because a very old charge time gives a huge
    // number of periods.
    purse.amount +=
        std::min(SaturatingMul(periods, rule->auto_charge_count), std::max(purse.maximum - purse.amount, 0));
    // Below the maximum only the paid periods are added, which keeps the started one. The factor
    // 1.0 makes the product a double, so it cannot overflow an int.
    last_time =
        purse.amount >= purse.maximum ? server_.Now() : last_time.AddSeconds(1.0 * periods * rule->auto_charge_time);
}

void Player::SetPoint(ePOINT_TYPE type, int total, CS_RewardApplyData& applied) {
    const Purse purse = PurseOf(type);
    // The time that a currency has spent at its maximum earns nothing.
    if (purse.last_charge_time && purse.amount >= purse.maximum) *purse.last_charge_time = server_.Now();
    // Written only after the test above, which needs the old amount. Going from 100 of 100 to 90
    // starts the clock now, while going from 50 to 40 keeps the time already running.
    purse.amount = total;
    // A currency changed twice in one answer is reported once, with its last total.
    if (const auto known = FirstWith(applied.update_point_list, &CS_Point::point_type, type)) {
        known->point = total;
    } else {
        AddToList(applied.update_point_list, MakeShared<CS_Point>(type, total));
    }
}

// Finds or creates the counter of that type and brings it up to the given time. The record
// returned is the one in the list, so what a caller changes in it is kept.
Shared<CS_DailyCountCheckData> Player::DailyCounter(eDailyCountCheckType type, DateTime now) {
    auto& counters = post_state_.daily_count_check_list;
    if (!counters) counters = ShareList<Shared<CS_DailyCountCheckData>>();
    Shared<CS_DailyCountCheckData> counter = counters->Find([&](const auto& each) { return each->check_type == type; });
    if (!counter) {
        counter = MakeShared<CS_DailyCountCheckData>();
        counter->check_type = type;
        counters->Add(counter);
    }
    // GetCount must run while check_time still holds the previous check; with the new time stored
    // first, that earlier time would be lost to it.
    counter->count = counter->GetCount(now);
    counter->check_time = now;
    return counter;
}

int Player::Count(eREWARD_TYPE type, int value) const {
    switch (type) {
        case CardIDN: return FindCard(value) ? 1 : 0;
        case CardPieceIDN:
            // Once a card is owned its pieces are counted on the card, before that in the piece
            // list. SetPieces writes by the same split.
            return FindCard(value) ? FindCard(value)->card_piece : kPieces.CountIn(state_.card_piece_list, value);
        case EquipmentIDN: return kEquipment.CountIn(post_state_.equipment_data_list, value);
        case UseItem: return kUseItems.CountIn(OrEmpty(state_.useitem_list), value);
        case GameItem: return kGameItems.CountIn(OrEmpty(post_state_.game_item_list), value);
        case MileagePoint: return kMileage.CountIn(post_state_.mileage_point_list, value);
        default: break;
    }
    // Whatever has no case above must be a currency. Rewards by grade have no case either, so
    // Resolve has to turn them into a real card, piece or equipment first.
    const ePOINT_TYPE currency = GameCalculator::Reward2Point(type);
    if (currency == ePOINT_TYPE::None) throw Error(Format("An account cannot hold {0}", type));
    return Point(currency);
}

// The count may be negative, which is how Pay takes a cost. Nothing here stops a total below 0, so
// the caller checks first that enough is held.
void Player::Add(eREWARD_TYPE type, int value, int count, CS_RewardApplyData& applied) {
    Tally(type, count);
    const int total = SaturatingAdd(Count(type, value), count);
    switch (type) {
        case CardIDN:
            if (count < 0) throw Error("A card is no cost");
            // One at a time, since only the first can make the card. Three of an unowned card
            // whose CPMake is 10 give the card and 20 pieces.
            for (int i = 0; i < count; ++i) AddCard(value, applied);
            return;
        case CardPieceIDN: return SetPieces(value, total, applied);
        case EquipmentIDN:
            return kEquipment.Set(post_state_.equipment_data_list, applied.update_equipment_list, value, total);
        case GameItem: return kGameItems.Set(post_state_.game_item_list, applied.update_gameitem_list, value, total);
        case MileagePoint:
            return kMileage.Set(post_state_.mileage_point_list, applied.update_mileage_list, value, total);
        case UseItem:
            // When the last of an item goes, its place in the bag is set to 0, so the bag does not
            // go on naming an item that is used up.
            if (const auto bag = state_.useitem_bag_data; bag && total < 1)
                bag->UpdateBagPosition(bag->GetPosition(value), 0);
            return kUseItems.Set(state_.useitem_list, applied.update_useitem_list, value, total);
        // Count has already thrown for a type that is no currency, so the conversion is known to
        // give one here.
        default: return SetPoint(GameCalculator::Reward2Point(type), total, applied);
    }
}

// Gold earned and spent, cards and equipment gained count towards missions and achievements. A card is counted by
// what the account holds, so it is looked at once it is there.
void Player::Tally(eREWARD_TYPE type, int count) {
    // Spending arrives as a negative count, but a deed takes a positive amount.
    if (type == Gold && count != 0)
        CountDeed(server_, account_, count > 0 ? Deed::GainGold : Deed::SpendGold, std::abs(count));
    if (type == EquipmentIDN && count > 0) CountDeed(server_, account_, Deed::GainEquipment, count);
}

// The first pieces of a card travel with the number that makes it.
void Player::SetPieces(int card_idn, int total, CS_RewardApplyData& applied) {
    if (const Shared<CS_CardData> card = FindCard(card_idn)) {
        card->card_piece = total;
    } else {
        // Read before SetCount, after which the count would be the new total. Pieces that were
        // used up to 0 and are gained again are first ones too.
        const bool are_first = Count(CardPieceIDN, card_idn) == 0;
        SetCount(state_.card_piece_list, kPieces.key, card_idn, kPieces.count, total);
        if (const auto pieces = FirstWith(state_.card_piece_list, kPieces.key, card_idn); pieces && are_first) {
            pieces->product_piece_count = CardInfoManager::Instance().GetInfoByIntKey(card_idn)->CPMake;
            // A copy, so that later changes to the held record do not alter this entry; the update
            // list carries the newer totals.
            AddToList(applied.new_cardpiece_list, MakeShared<CS_CardPieceData>(*pieces));
        }
    }
    kPieceUpdates.Report(applied.update_cardpiece_list, card_idn, total);
}

void Player::AddCard(int card_idn, CS_RewardApplyData& applied) {
    const Shared<CardInfo> row = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
    // A card already owned becomes pieces of itself, by way of Add and SetPieces.
    if (FindCard(card_idn)) return Add(CardPieceIDN, card_idn, row->CPMake, applied);

    const auto card = MakeShared<CS_CardData>();
    card->card_idn = row->IDN;
    card->level = 1;
    // Moves the loose pieces onto the card. They are read before the list is cleared and before
    // the card is held, as Count would then ask the card instead.
    card->card_piece = Count(CardPieceIDN, card_idn);
    card->maked_card_time = server_.Now();
    RefreshCard(*card);
    SetCount(state_.card_piece_list, kPieces.key, card_idn, kPieces.count, 0);
    state_.card_data_list.Add(card);
    // The account and the answer share this record, so pieces from a duplicate in the same answer
    // show on it too.
    AddToList(applied.new_card_list, card);
    CountDeed(server_, account_, Deed::Holdings);
}

// The first entry that fits wins, so the list's order matters. With a limit of 3 followed by one
// of 0, meaning no limit, play 3 takes the first entry and play 4 the second.
std::optional<CS_RewardData> PriceOf(const List<Shared<CS_PriorityRequireItemData>>& list, eREWARD_TYPE type,
                                     int play_count) {
    for (const auto& item : list) {
        if (item->reward_type != type) continue;
        if (item->max_play_count != 0 && play_count > item->max_play_count) continue;
        CS_RewardData price = *item;
        price.reward_count = item->GetCount(play_count);
        return price;
    }
    return std::nullopt;
}

// True when the cost is paid or is nothing, false when it is refused, with nothing taken. Mixing
// in other currencies is tried only when the caller names the contents.
bool Player::Pay(const CS_RewardData& cost, CS_RewardApplyData& applied,
                 std::optional<ePointMixDisableContents> contents) {
    // Negated further down, a negative cost would hand out goods.
    if (cost.reward_count < 0) return false;
    if (cost.reward_type == None || cost.reward_count == 0) return true;
    if (Count(cost.reward_type, cost.reward_value) < cost.reward_count)
        return contents && PayMixed(cost, *contents, applied);
    Add(cost.reward_type, cost.reward_value, -cost.reward_count, applied);
    return true;
}

bool Player::PayMixed(const CS_RewardData& cost, ePointMixDisableContents contents, CS_RewardApplyData& applied) {
    const ePOINT_TYPE source = GameCalculator::Reward2Point(cost.reward_type);
    const auto rule = FirstWith(Config().game_config->point_mix_config_list, &CS_PointMixConfig::source_type, source);
    if (!rule || HasAnyFlag(rule->disasble_contents, contents)) return false;

    // The totals after payment are only collected here and written once the whole lack is covered,
    // so a refusal leaves every currency untouched. The source ends at 0 because Pay comes here
    // only when it falls short.
    List<CS_Point> left = {{source, 0}};
    int lack = cost.reward_count - Point(source);
    for (const Shared<CS_Point>& target : rule->mix_target_list) {
        // A target's point is its price for one missing unit. For a cost of 100 with 70 held, the
        // lack is 30; a target at 2 with 50 held covers 25 and drops to 0, and the next target
        // must cover 5.
        const int covered = std::min(lack, Divide(Point(target->point_type), target->point));
        left.Add({target->point_type, Point(target->point_type) - covered * target->point});
        lack -= covered;
    }
    if (lack > 0) return false;
    for (const CS_Point& total : left) SetPoint(total.point_type, total.point, applied);
    return true;
}

// Draws anew on each call for a reward by grade, so what was granted is known only from the
// result. One draw serves the whole count: three of a grade are three of the same row.
Shared<CS_RewardData> Player::Resolve(const CS_RewardData& reward) const {
    const auto real = MakeShared<CS_RewardData>(reward.reward_type, reward.reward_value, reward.reward_count);
    if (reward.reward_type == EquipmentGR) {
        real->reward_type = EquipmentIDN;
        real->reward_value = PickIDN(server_, EquipmentInfoManager::Instance().Values(),
                                     [&](const EquipmentInfo& row) { return row.GRValue == reward.reward_value; });
    } else if (reward.reward_type == CardGrade || reward.reward_type == CardPieceGrade) {
        real->reward_type = reward.reward_type == CardGrade ? CardIDN : CardPieceIDN;
        real->reward_value = PickIDN(server_, CardInfoManager::Instance().Values(), [&](const CardInfo& row) {
            return row.Grade == reward.reward_value && row.HasManagedFilter(eMANAGE_FILTER_FLAG::General);
        });
    }
    return real;
}

// Returns what was really given, with a grade already replaced by the drawn row. A count of 0 or
// less changes nothing but is still returned.
Shared<CS_RewardData> Player::Grant(const CS_RewardData& reward, CS_RewardApplyData& applied) {
    const Shared<CS_RewardData> real = Resolve(reward);
    if (real->reward_count > 0) Add(real->reward_type, real->reward_value, real->reward_count, applied);
    return real;
}

SharedList<Shared<CS_RewardData>> Player::Grant(const Rewards& rewards, CS_RewardApplyData& applied) {
    const auto given = ShareList<Shared<CS_RewardData>>();
    for (const Shared<CS_RewardData>& reward : rewards) given->Add(Grant(*reward, applied));
    return given;
}

}  // namespace zqd::standin
