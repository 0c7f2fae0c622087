// Which owned pieces may become upgrade material, how many a touch adds, where they bring the target and what the
// upgrade costs. The server performs the upgrade; these rules choose the request's material list and the preview.

#include <cmath>

#include "base/format.h"
#include "battle/game_calculator.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/card_data.h"
#include "net/packets/equipment.h"
#include "player/player_data.h"
#include "player/player_equip_data.h"
#include "screens/equipment/page_equipment_upgrade.h"
#include "tables/equipment_info.h"
#include "ui/alarm_manager.h"

namespace zqd {

int PAGE_EquipmentUpgrade::MaterialLevel(const P_EquipUpgradeMaterialData& entry) const {
    // A negative expand id marks a piece that has its own expand record; zero or above is a plain
    // stacked piece, which counts as level 0. A missing record or missing upgrade data also gives
    // 0.
    if (entry.expand_idn >= 0) return 0;
    const Shared<CS_EquipmentExpandData> record = PlayerEquipData::Instance().FindExpandEquipData(entry.expand_idn);
    return record && record->upgrade_data ? record->upgrade_data->upgrade_value : 0;
}

// Experience is one single-precision sum of level and progress; each piece's share is computed in double precision
// and narrowed first, as the server does.
bool PAGE_EquipmentUpgrade::GetUpgradeEquipmentByMaterial(int& result_upgrade_value,
                                                          float& result_upgrade_exp_sum) const {
    // A target without upgrade data starts at level 0 with sum 0. Otherwise level 3 with progress
    // 0.5 starts the sum at 3.5.
    const Shared<CS_EquipmentExpandData> record = TargetRecord();
    int level = 0;
    float sum = 0.0f;
    if (record && record->upgrade_data) {
        level = record->upgrade_data->upgrade_value;
        sum = static_cast<float>(level) + record->upgrade_data->upgrade_exp;
    }
    // Both results are written before the early returns, so a caller can read them whatever the
    // method returns.
    result_upgrade_value = level;
    result_upgrade_exp_sum = sum;
    if (!mCurrentEquipmentInfo) return false;
    const Shared<CS_EquipmentConfig>& config = PlayerEquipData::Instance().EquipmentConfig();
    // Without a configuration the highest level is 0, so the next test returns true and
    // AddMaterial refuses every piece.
    const int max = config ? config->GetMaxUpgrade(mCurrentEquipmentInfo->Grade) : 0;
    if (level >= max) return true;
    const GameCalculator& calculator = GameCalculator::Instance();
    bool reached = false;
    for (const Shared<P_EquipUpgradeMaterialData>& entry : mCurrentMaterialList) {
        const Shared<EquipmentInfo> row = EquipmentInfoManager::Instance().GetInfoByIntKey(entry->equipment_idn);
        if (!row) continue;
        const float exp =
            calculator.CalcCardEquipmentUpgradeExp(mCurrentEquipmentInfo->Grade, row->Grade, MaterialLevel(*entry));
        sum = sum + exp * static_cast<float>(entry->equipment_count);
        // One entry may raise several levels. From level 2 with progress 0.5, two pieces worth 0.8
        // each bring the sum to 4.1, so the level goes to 3 and then 4. The level stops at the
        // highest one, but the sum is not cut and may pass it.
        while (level < max && sum >= static_cast<float>(level) + 1.0f) {
            ++level;
            if (level >= max) reached = true;
        }
    }
    result_upgrade_value = level;
    result_upgrade_exp_sum = sum;
    return reached;
}

bool PAGE_EquipmentUpgrade::AddMaterial(int equipment_idn, int expand_idn, int pick_count) {
    int level = 0;
    float sum = 0.0f;
    // The level and sum already include the materials chosen so far, so the loop below continues
    // from the preview's state and not from the bare target.
    if (GetUpgradeEquipmentByMaterial(level, sum)) {
        AlarmManager::Instance().Show("PAGE_EquipmentUpgrade_Error_AlreadyMaxExp");
        return false;
    }
    const auto same = [&](const Shared<P_EquipUpgradeMaterialData>& entry) {
        return entry->equipment_idn == equipment_idn && entry->expand_idn == expand_idn;
    };
    Shared<P_EquipUpgradeMaterialData> entry = mCurrentMaterialList.Find(same);
    // Only a new kind of piece needs a free slot; adding to an entry already in the list is
    // allowed when every slot is taken.
    if (!entry && mCurrentMaterialList.Count() >= mUIMaterialList.Count()) {
        AlarmManager::Instance().Show("PAGE_EquipmentUpgrade_Error_MaxMaterialCount");
        return false;
    }
    const int chosen = entry ? entry->equipment_count : 0;
    // The target may not be consumed by its own upgrade. This matters only while no card wears it,
    // since only then is it looked for among the candidates by its two ids.
    const bool is_target =
        mCurrentCardIDN < 1 && equipment_idn == mCurrentEquipmentIDN && expand_idn == mCurrentExpandIDN;
    int available = 0;
    if (expand_idn >= 0) {
        // With 5 owned, the target among them and 2 already chosen, 2 remain, so a pick of 10 is
        // cut to 2.
        const int owned = PlayerEquipData::Instance().GetPossessionCount(equipment_idn) - (is_target ? 1 : 0) - chosen;
        available = std::min(pick_count, owned);
    } else {
        // A piece with its own record is unique, so at most one can be added, whatever the pick
        // count.
        available = is_target ? 0 : 1;
    }
    const Shared<EquipmentInfo> row = EquipmentInfoManager::Instance().GetInfoByIntKey(equipment_idn);
    // This runs before anything is changed, so a refusal leaves the list as it was. A unique piece
    // already in the list is refused here.
    if (available < 1 || (expand_idn < 0 && entry) || !row || !mCurrentEquipmentInfo) {
        AlarmManager::Instance().Show("PAGE_EquipmentUpgrade_Error_CannotAddMaterial");
        return false;
    }
    const Shared<CS_EquipmentConfig>& config = PlayerEquipData::Instance().EquipmentConfig();
    const int max = config ? config->GetMaxUpgrade(mCurrentEquipmentInfo->Grade) : 0;
    // A throwaway entry, needed only because MaterialLevel takes one; the list is not touched yet.
    P_EquipUpgradeMaterialData probe;
    probe.equipment_idn = equipment_idn;
    probe.expand_idn = expand_idn;
    const float exp = GameCalculator::Instance().CalcCardEquipmentUpgradeExp(mCurrentEquipmentInfo->Grade, row->Grade,
                                                                             MaterialLevel(probe));
    // Pieces go in one at a time, and the one that reaches the highest level is the last.
    int added = 0;
    while (added < available) {
        sum = sum + exp;
        ++added;
        // With a sum of 3.5, pieces worth 0.4 and a highest level of 5, the sum runs 3.9, 4.3,
        // 4.7, 5.1, so four pieces are taken even if ten were available.
        if (static_cast<int>(std::trunc(sum)) >= max) break;
    }
    if (!entry) {
        entry = MakeShared<P_EquipUpgradeMaterialData>();
        entry->equipment_idn = equipment_idn;
        entry->expand_idn = expand_idn;
        mCurrentMaterialList.Add(entry);
    }
    entry->equipment_count = chosen + added;
    return true;
}

bool PAGE_EquipmentUpgrade::RemoveMaterial(int equipment_idn, int expand_idn, int count) {
    const int at = mCurrentMaterialList.FindIndex([&](const Shared<P_EquipUpgradeMaterialData>& entry) {
        return entry->equipment_idn == equipment_idn && entry->expand_idn == expand_idn;
    });
    // Returns false when the piece was not chosen, and the list stays unchanged.
    if (at < 0) return false;
    const Shared<P_EquipUpgradeMaterialData>& entry = mCurrentMaterialList[at];
    entry->equipment_count -= count;
    // No entry stays with a count below 1, so a removal larger than the count simply frees the
    // slot. The reference above must not be used after this.
    if (entry->equipment_count < 1) mCurrentMaterialList.RemoveAt(at);
    return true;
}

// Always paid in gold, whatever the rows' cost type.
void PAGE_EquipmentUpgrade::UpdateUpgradeCost() {
    int cost = 0;
    if (mCurrentEquipmentInfo) {
        for (const Shared<P_EquipUpgradeMaterialData>& entry : mCurrentMaterialList) {
            const Shared<EquipmentInfo> row = EquipmentInfoManager::Instance().GetInfoByIntKey(entry->equipment_idn);
            if (!row) continue;
            cost += GameCalculator::Instance().CalcEquipmentUpgradePrice(*mCurrentEquipmentInfo, *row,
                                                                         entry->equipment_count);
        }
    }
    mUpgradeCost = cost;
    const std::string text = ToText(mUpgradeCost, "#,##0");
    // Being short of gold only colours the label red; the cost is stored either way.
    const bool enough =
        PlayerData::Instance().IsEnoughPoint(ePOINT_TYPE::Gold, mUpgradeCost, ePointMixDisableContents::EquipUpgrade);
    m_TotalUpgradeCost->SetText(enough ? text : Format("[FF0000]{0}[-]", text));
}

}  // namespace zqd
