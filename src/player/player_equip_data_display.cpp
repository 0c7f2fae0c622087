#include "player/player_equip_data.h"

#include <unordered_map>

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
    SortRecords(rows, [&](const EquipmentInfo& row) {
        return std::tuple(entry.values.IndexOf(row.GRValue), -int64_t{row.Grade}, row.SocketType, -int64_t{row.IDN});
    });
    return rows;
}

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

std::string GradeKey(int grade) {
    return Format("COMMON_EquipGrade_{0}", grade);
}

}  // namespace

Records<EquipmentPairDataInfo> PlayerEquipData::CreatePairData(
    const std::optional<List<eEQUIP_SOCKET_TYPE>>& socket_types) const {
    Records<EquipmentPairDataInfo> pairs;
    pairs.Reserve(mPossessionEquipList.Count() + mExpandEquipList.Count());
    const auto row_of = [&](int idn) -> Shared<EquipmentInfo> {
        auto row = EquipmentInfoManager::Instance().GetInfoByIntKey(idn);
        if (!row) LogWarning(Format("invalid EquipInfo:{0}", idn));
        if (!row || (socket_types && !socket_types->Contains(row->SocketType))) return nullptr;
        return row;
    };
    for (const auto& stack : mPossessionEquipList) {
        if (stack->count <= 0) continue;
        if (const auto row = row_of(stack->idn)) pairs.Add(CreatePairDataFromInfo(row, 0, stack));
    }
    // Nothing changes a pair's item, so the individual pieces of one kind share theirs.
    std::unordered_map<int, Shared<CS_PossessedEquipData>> single_pieces;
    for (const auto& item : mExpandEquipList) {
        const auto row = row_of(item->equipment_idn);
        if (!row) continue;
        Shared<CS_PossessedEquipData>& piece = single_pieces[row->IDN];
        if (!piece) piece = SinglePiece(*row);
        pairs.Add(CreatePairDataFromInfo(row, 0, piece))->m_ExpandIDN = item->expand_idn;
    }
    return pairs;
}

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
