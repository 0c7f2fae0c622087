/*
 * Builds pairs of an equipment item and its table row, from what the player owns or from an offer,
 * and looks up texts for grades, socket types and names. SharedPairData answers from a short list
 * of kept results, one for each socket filter, and runs MakePairData when none fits. MakePairData
 * takes the table place of each individual piece from ItemRowPlaces, which keeps its own list.
 * Both kept lists hold the table's first row and row count to notice a table loaded anew.
 */
#include "player/player_equip_data.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/log.h"
#include "net/packets/arena_lab.h"
#include "net/packets/card_data.h"
#include "net/packets/reward.h"
#include "system/global_data.h"
#include "tables/equipment_info.h"

namespace zqd {
namespace {

// One of a kind, as an individual piece is counted.
Shared<CS_PossessedEquipData> SinglePiece(const EquipmentInfo& info) {
    const auto item = MakeShared<CS_PossessedEquipData>();
    item->idn = info.IDN;
    item->count = 1;
    return item;
}

Shared<EquipmentPairDataInfo> CreatePairDataFromInfo(const Shared<EquipmentInfo>& info, int enchant,
                                                     Shared<CS_PossessedEquipData> item) {
    const auto pair = MakeShared<EquipmentPairDataInfo>();
    pair->m_Item = std::move(item);
    pair->m_Info = info;
    pair->m_OfferEnchant = enchant;
    return pair;
}

Shared<EquipmentPairDataInfo> CreatePairDataFromInfo(const Shared<EquipmentInfo>& info, int enchant) {
    return CreatePairDataFromInfo(info, enchant, SinglePiece(*info));
}

Records<EquipmentInfo> ManagedRows(const CS_CardEquipOfferManagedData& entry) {
    auto rows = AllWhere(EquipmentInfoManager::Instance().Values(), [&](const EquipmentInfo& row) {
        return row.HasManagedFilter(entry.manage_filter) && entry.values.Contains(row.GRValue);
    });
    // The offer's own order of values comes first, then the higher grade, the lower socket type
    // and the higher id. With values {5, 3}, a row of GRValue 5 and grade 1 goes before one of
    // GRValue 3 and grade 4. In 64 bits even the lowest int can be negated.
    SortRecords(rows, [&](const EquipmentInfo& row) {
        return std::tuple(entry.values.IndexOf(row.GRValue), -int64_t{row.Grade}, row.SocketType, -int64_t{row.IDN});
    });
    return rows;
}

// Goes through the table and not the ids, so an id without a row is left out with no warning, and
// a repeated id gives its row once.
Records<EquipmentInfo> NamedRows(const List<int>& idns) {
    auto rows = AllWhere(EquipmentInfoManager::Instance().Values(),
                         [&](const EquipmentInfo& row) { return idns.Contains(row.IDN); });
    SortRecords(rows, [&](const EquipmentInfo& row) { return idns.IndexOf(row.IDN); });
    return rows;
}

std::string KeyIfKnown(const std::string& key) {
    return GlobalData::LocalizeTextContain(key) ? key : "";
}

std::string TextIfKnown(const std::string& key) {
    return GlobalData::FindLocalizeText(key).value_or("");
}

[[gnu::noinline, gnu::cold]] void WarnOfMissingRow(int idn) {
    LogWarning(Format("invalid EquipInfo:{0}", idn));
}

std::string GradeKey(int grade) {
    return Format("COMMON_EquipGrade_{0}", grade);
}

}  // namespace

Records<EquipmentPairDataInfo> PlayerEquipData::CreatePairData(
    const std::optional<List<eEQUIP_SOCKET_TYPE>>& socket_types) const {
    return *SharedPairData(socket_types);
}

// No filter and an empty filter are different keys: the first gives everything, the second
// nothing. The test of the table does not see a change in the player's stacks or pieces, so
// whoever changes those has to bring mKeptPairs up to date.
SharedRecords<EquipmentPairDataInfo> PlayerEquipData::SharedPairData(
    const std::optional<List<eEQUIP_SOCKET_TYPE>>& socket_types) const {
    const List<Shared<EquipmentInfo>>& rows = EquipmentInfoManager::Instance().Values();
    const Shared<EquipmentInfo> first_row = rows.IsEmpty() ? nullptr : rows[0];
    // A table loaded anew has other rows; the first one is held, so that its place is not taken by another.
    if (!mKeptPairs.IsEmpty() && (mKeptPairs[0].first_row != first_row || mKeptPairs[0].rows != rows.Count()))
        mKeptPairs.Clear();
    const auto kept =
        std::ranges::find_if(mKeptPairs, [&](const KeptPairs& each) { return each.socket_types == socket_types; });
    if (kept != mKeptPairs.end()) return kept->pairs;
    bool row_missing = false;
    int stacks = 0;
    SharedRecords<EquipmentPairDataInfo> pairs = ShareList(MakePairData(socket_types, row_missing, stacks));
    // A list with gaps is not kept, so the next call searches again and repeats the warning.
    if (row_missing) return pairs;
    // The entry added first goes, however recently it was used; callers who still hold its list
    // keep it alive.
    if (mKeptPairs.Count() >= kKeptPairLists) mKeptPairs.RemoveAt(0);
    mKeptPairs.Add({socket_types, first_row, rows.Count(), stacks, pairs});
    return pairs;
}

// The result runs parallel to mExpandEquipList: entry 4 belongs to piece 4, and a piece without a
// row stays in with a negative place. MakePairData counts on this when it warns by index.
const std::vector<PlayerEquipData::ItemRow>& PlayerEquipData::ItemRowPlaces() const {
    const EquipmentInfoManager& table = EquipmentInfoManager::Instance();
    const List<Shared<EquipmentInfo>>& rows = table.Values();
    const Shared<EquipmentInfo> first_row = rows.IsEmpty() ? nullptr : rows[0];
    // The first row is held, as by the kept pairs, so that a table loaded anew cannot seem the same.
    if (mItemRows.stale || mItemRows.first_row != first_row || mItemRows.rows != rows.Count()) {
        mItemRows.items.clear();
        mItemRows.items.reserve(static_cast<size_t>(mExpandEquipList.Count()));
        for (const auto& item : mExpandEquipList)
            mItemRows.items.push_back({table.PlaceOfIntKey(item->equipment_idn), item->expand_idn});
        mItemRows.first_row = first_row;
        mItemRows.rows = rows.Count();
        mItemRows.stale = false;
    }
    return mItemRows.items;
}

// Stacks come first, then individual pieces, each in the order of the player's lists. With two
// stacks and three pieces that pass, stack_pairs is 2 and the pieces lie at 2 to 4. row_missing is
// raised here but not lowered, so the caller must start it at false.
Records<EquipmentPairDataInfo> PlayerEquipData::MakePairData(
    const std::optional<List<eEQUIP_SOCKET_TYPE>>& socket_types, bool& row_missing, int& stack_pairs) const {
    const EquipmentInfoManager& table = EquipmentInfoManager::Instance();
    const List<Shared<EquipmentInfo>>& rows = table.Values();
    // Whether the row at each place passes the filter; empty without a filter.
    std::vector<bool> wanted;
    if (socket_types) {
        wanted.reserve(static_cast<size_t>(rows.Count()));
        for (const auto& row : rows) wanted.push_back(socket_types->Contains(row->SocketType));
    }
    // The place of the row of an id that passes the filter, or -1.
    const auto place_of = [&](int idn) {
        const int place = table.PlaceOfIntKey(idn);
        if (place < 0) [[unlikely]] {
            WarnOfMissingRow(idn);
            row_missing = true;
            return -1;
        }
        // Empty means no filter here: with a filter there is one entry for each row, and an empty
        // table yields no place that could get this far.
        return wanted.empty() || wanted[static_cast<size_t>(place)] ? place : -1;
    };
    struct ChosenStack {
        int place;
        const Shared<CS_PossessedEquipData>* stack;
    };
    std::vector<ChosenStack> stacks;
    for (const auto& stack : mPossessionEquipList) {
        if (stack->count <= 0) continue;
        if (const int place = place_of(stack->idn); place >= 0) stacks.push_back({place, &stack});
    }
    stack_pairs = static_cast<int>(stacks.size());
    // The pieces are counted first, so that their pairs are made in their place at once.
    const std::vector<ItemRow>& items = ItemRowPlaces();
    // Counting and filling have to use this same test; were they to differ, the filling would run
    // past the block or leave empty pairs at its end.
    const auto piece_wanted = [&](const ItemRow& item) {
        return item.place >= 0 && (wanted.empty() || wanted[static_cast<size_t>(item.place)]);
    };
    size_t count = stacks.size();
    for (size_t at = 0; at < items.size(); ++at) {
        if (items[at].place < 0) [[unlikely]] {
            WarnOfMissingRow(mExpandEquipList[static_cast<std::ptrdiff_t>(at)]->equipment_idn);
            row_missing = true;
        }
        count += piece_wanted(items[at]) ? 1 : 0;
    }
    if (count == 0) return {};
    // The pairs lie in one block, which goes with the last handle to any of them.
    const auto block = std::make_shared<EquipmentPairDataInfo[]>(count);
    EquipmentPairDataInfo* pair = block.get();
    for (const ChosenStack& chosen : stacks) {
        pair->m_Item = *chosen.stack;
        pair->m_Info = rows[chosen.place];
        ++pair;
    }
    // Nothing changes a pair's item, so the individual pieces of one kind share theirs, by the place of their row.
    std::vector<Shared<CS_PossessedEquipData>> single_pieces;
    for (const ItemRow& item : items) {
        if (!piece_wanted(item)) continue;
        if (single_pieces.empty()) single_pieces.resize(static_cast<size_t>(rows.Count()));
        Shared<CS_PossessedEquipData>& piece = single_pieces[static_cast<size_t>(item.place)];
        // Three pieces of the row at place 7 give three pairs with one item of count 1 between
        // them; m_ExpandIDN tells them apart.
        if (!piece) piece = SinglePiece(*rows[item.place]);
        pair->m_Item = piece;
        pair->m_ExpandIDN = item.expand_idn;
        pair->m_Info = rows[item.place];
        ++pair;
    }
    // Apart from the filling, so that each count taken for a handle waits on fewer writes before it.
    std::vector<Shared<EquipmentPairDataInfo>> pairs;
    pairs.reserve(count);
    // Each handle points to one pair but shares the count of the whole block, so no pair needs an
    // allocation of its own.
    for (size_t at = 0; at < count; ++at) pairs.emplace_back(std::shared_ptr<EquipmentPairDataInfo>(block, &block[at]));
    return Records<EquipmentPairDataInfo>(std::move(pairs));
}

// If managed entries give rows 10, 11 and 12 with enchant 0, a static entry names 11 with enchant
// 5, and 12 is excluded, the result is 10 with enchant 0, then 11 with enchant 5. A missing offer
// and an empty result both give null.
SharedRecords<EquipmentPairDataInfo> PlayerEquipData::CreatePairDataFromOffer(
    const Shared<CS_CardEquipOfferData>& offer_data) {
    if (!offer_data) return nullptr;
    Records<EquipmentPairDataInfo> pairs;
    const auto withdraw = [&](const List<int>& idns) {
        pairs.RemoveAll([&](const auto& pair) { return idns.Contains(pair->m_Info->IDN); });
    };
    for (const auto& entry : OrEmpty(offer_data->managed_list)) {
        if (entry->_type != eREWARD_TYPE::EquipmentGR) continue;
        for (const auto& row : ManagedRows(*entry)) pairs.Add(CreatePairDataFromInfo(row, entry->enchant));
    }
    for (const auto& entry : OrEmpty(offer_data->static_list)) {
        if (entry->_type != eREWARD_TYPE::EquipmentIDN) continue;
        // Taken out first, so that a row named here appears once, with this entry's enchant.
        withdraw(entry->values);
        for (const auto& row : NamedRows(entry->values)) pairs.Add(CreatePairDataFromInfo(row, entry->enchant));
    }
    for (const auto& entry : OrEmpty(offer_data->exclude_list)) {
        if (entry->_type == eREWARD_TYPE::EquipmentIDN) withdraw(entry->values);
    }
    return pairs.IsEmpty() ? nullptr : ShareList(std::move(pairs));
}

std::string PlayerEquipData::GetGradeDesc(int grade) {
    return TextIfKnown(GradeKey(grade));
}

// Gives the key itself, not its text; for grade 3 that is COMMON_EquipGrade_3, or an empty string
// if no text has that key.
std::string PlayerEquipData::GetGradeDescKey(int grade) {
    return KeyIfKnown(GradeKey(grade));
}

std::string PlayerEquipData::GetEquipmentType(eEQUIP_SOCKET_TYPE sock_type) {
    return TextIfKnown(Format("COMMON_Equip_{0}", sock_type));
}

std::string PlayerEquipData::GetName(int equip_idn) {
    const auto row = EquipmentInfoManager::Instance().GetInfoByIntKey(equip_idn);
    return row ? GlobalData::GetLocalizeText(row->NameKey) : "_invalid_";
}

std::string PlayerEquipData::GetNameKey(int equip_idn) {
    const auto row = EquipmentInfoManager::Instance().GetInfoByIntKey(equip_idn);
    return row ? row->NameKey : "_invalid_";
}

}  // namespace zqd
