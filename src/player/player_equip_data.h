#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/player_data_base.h"
#include "net/packets/card_data_enums.h"
#include "net/packets/fwd.h"
#include "player/record_lists.h"
#include "tables/row_index.h"

namespace zqd {

class EquipmentInfo;
struct EquipmentPairDataInfo;

// The equipment in the inventory, what can be produced from it, and the texts that describe equipment. What a card
// wears lives in the card's record. An `idnx` above 0 names a stack by its table row; any other, an individual item.
class PlayerEquipData : public PlayerDataSingleton<PlayerEquipData> {
public:
    // What a production check has planned for one kind of equipment.
    struct ComposeMaterialFinderElement {
        int64_t TotalCount() const { return int64_t{m_EquipmentCount} + m_MakeCount - m_UseCount; }

        int m_EquipmentIDN = 0;
        int m_EquipmentCount = 0;
        int m_MakeCount = 0;
        int m_UseCount = 0;
        bool m_IsInit = false;
    };

    // The counters of the last production check.
    class ComposeMaterialFinder {
    public:
        void Init() { mMaterialFinder.clear(); }
        // All zero for equipment that the check did not meet.
        ComposeMaterialFinderElement& GetElement(int equipment_idn);

    private:
        std::map<int, ComposeMaterialFinderElement> mMaterialFinder;
    };

    PlayerEquipData();

    void Init() override {}
    void SetupFromLogin(const G2C_AccountLoginAck& packet) override;
    void SetupFromLoginPost(const G2C_AccountLoginPostNotify& packet) override;

    const Shared<CS_EquipmentConfig>& EquipmentConfig() const { return mEquipmentConfig; }

    // Inventory

    Shared<CS_PossessedEquipData> FindPossessionEquipData(int idn) const;
    // Of the stack; individual items do not count.
    int GetPossessionCount(int idn) const;
    Shared<CS_EquipmentExpandData> FindExpandEquipData(int expand_idn) const;
    SharedRecords<CS_EquipmentResourceData> GetExpandEquipResourceList(int expand_idn) const;
    int GetExpandUpgradeValue(int expand_idn) const;

    void SetupEquipList(const Records<CS_PossessedEquipData>& stacks, const Records<CS_EquipmentExpandData>& items);
    // The count is the new total. An individual item can only be removed this way.
    void UpdateEquipmentX(int idnx, int count);
    void UpdateEquipmentX(const Shared<CS_PossessedEquipData>& record);
    void UpdateEquipmentXList(const Records<CS_PossessedEquipData>& records);
    void RemoveEquipmentsX(const List<int>& idnx_list);
    void UpdateEquipmentExpandData(const Shared<CS_EquipmentExpandData>& item);
    void RemoveEquipmentExpandData(int expand_idn);
    // Adds a bare individual item. None for an id that is not negative and for unknown equipment.
    Shared<CS_EquipmentExpandData> CreateExpandData(int expand_idn, int equipment_idn);

    // Production

    int GetReqMaterialCount(int idn) const;
    // From owned materials alone.
    bool IsEnableEquipmentProduct(int idn) const;
    // Missing materials may be produced too; the gold for those is added to `child_product_cost`.
    bool IsEnablecompositeness(int equip_idn, int& child_product_cost);
    bool IsEnablecompositeness(int equip_idn);
    ComposeMaterialFinder& MaterialFinder() { return mMaterialFinder; }
    // Forgets the last check.
    void Clear() { mMaterialFinder.Init(); }
    static int GetProductMaxGrade();

    // Lists for the screens

    // The stacks, then the individual items.
    Records<EquipmentPairDataInfo> CreatePairData(
        const std::optional<List<eEQUIP_SOCKET_TYPE>>& socket_types = {}) const;
    // The same pairs as one list to be read, not changed: the same list for as long as the items and the table's rows
    // stay as they are, so that a screen can keep what it worked out from it.
    SharedRecords<EquipmentPairDataInfo> SharedPairData(
        const std::optional<List<eEQUIP_SOCKET_TYPE>>& socket_types = {}) const;
    // What an arena-lab season lends; none when that is nothing.
    static SharedRecords<EquipmentPairDataInfo> CreatePairDataFromOffer(
        const Shared<CS_CardEquipOfferData>& offer_data);

    // Texts

    // A line for each ability; with `link`, each opens its effect's tooltip.
    static std::string GetAbilityDesc(const EquipmentInfo& info, int upgrade, bool link);
    // These three are empty where there is no such text.
    static std::string GetGradeDesc(int grade);
    static std::string GetGradeDescKey(int grade);
    static std::string GetEquipmentType(eEQUIP_SOCKET_TYPE sock_type);
    static std::string GetName(int equip_idn);
    static std::string GetNameKey(int equip_idn);

    // Skill changes that wait for the player's confirmation, and whether the main page has dealt with them.
    SharedRecords<CS_EquipChangeSkillStandByData> EquipSkillChangeStandbyList;
    bool EquipSkilChangeStandbyCompleted = false;

private:
    bool FindEnableMaterial(const EquipmentInfo& product, int require_count, int& cost, List<int>& path);

    ComposeMaterialFinder mMaterialFinder;
    Shared<CS_EquipmentConfig> mEquipmentConfig;
    Records<CS_PossessedEquipData> mPossessionEquipList;
    Records<CS_EquipmentExpandData> mExpandEquipList;
    // The place of the first individual item of each expand id, made again after the list changes, so that thousands
    // of items handed over anew are indexed without an allocation or a count taken for each: where the ids lie close
    // together, as a server numbers them, by each id's offset from the lowest (-1 for none), and otherwise in an open
    // hash.
    mutable std::vector<int> mExpandPlaces;
    mutable int mLowestExpandIdn = 0;
    mutable VRL::RowIndex<int> mExpandIndex;
    mutable bool mExpandIndexStale = true;
    void IndexExpandIds() const;

    // The pair lists last made, by their filter, for as long as neither the lists above nor the table's rows change:
    // a screen of thousands of items opened again makes none anew. A list that met a missing row is not kept, so that
    // each making warns of it. Lists handed over anew with the same items keep them, the stacks' pairs taking the
    // new stack records (`KeepPairsOfSameItems`).
    struct KeptPairs {
        std::optional<List<eEQUIP_SOCKET_TYPE>> socket_types;
        Shared<EquipmentInfo> first_row;
        int rows = 0;
        // The pairs of stacks, which come first.
        int stacks = 0;
        SharedRecords<EquipmentPairDataInfo> pairs;
    };
    static constexpr int kKeptPairLists = 4;
    // Each individual item's expand id and the place of its row in the table, -1 for a missing one, made again after
    // the list or the table changes: every filter of the pair lists reads them in one array rather than each item's
    // record, and looks no row up again.
    struct ItemRow {
        int place;
        int expand_idn;
    };
    struct ItemRows {
        Shared<EquipmentInfo> first_row;
        int rows = 0;
        bool stale = true;
        std::vector<ItemRow> items;
    };
    const std::vector<ItemRow>& ItemRowPlaces() const;
    void ListsChanged();
    bool KeepPairsOfSameItems(const Records<CS_PossessedEquipData>& stacks,
                              const Records<CS_EquipmentExpandData>& items);
    Records<EquipmentPairDataInfo> MakePairData(const std::optional<List<eEQUIP_SOCKET_TYPE>>& socket_types,
                                                bool& row_missing, int& stack_pairs) const;
    mutable List<KeptPairs> mKeptPairs;
    mutable ItemRows mItemRows;
};

}  // namespace zqd
