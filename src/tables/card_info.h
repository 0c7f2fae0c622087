#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "net/packets/battle_enums.h"
#include "net/packets/common_enums.h"
#include "tables/card_enums.h"
#include "tables/info_manager.h"

namespace zqd::VRL {
class RowCells;
}

namespace zqd {

struct RowKeys;

// One kind of card. Only its filters change after loading: the server may set them at login.
class CardInfo : public VRL::InfoBase {
public:
    struct LeaderBuffInfo {
        eFUNCTION_TYPE FunctionType{};
        float Value = 0;
    };

    // The piece count of a card that cannot be made, and the price of a piece that cannot be used.
    static constexpr int kNever = std::numeric_limits<int>::max();

    CardInfo() = default;
    // A row of a load, whose texts and lists lie in its memory.
    explicit CardInfo(VRL::RowMemory memory)
        : PassiveSkillIDList(memory.arena),
          ActiveSkillIDList(memory.arena),
          LeaderBuffList(memory.arena),
          NameKey(VRL::RowMemoryAllocator<char>(memory.arena)),
          DescriptionKey(VRL::RowMemoryAllocator<char>(memory.arena)) {}

    void Load(const VRL::XmlSelector& row) override;
    // The same for a row whose keys are read.
    void Load(VRL::RowCells& row, const RowKeys& keys);
    bool IsValid() const override { return IDN != 0 && !ID.empty(); }

    void UpdateCardFilter(int bits);
    void UpdateManageFilter(int bits);
    // How often any card's manage filter was set, by a load too: what is kept by the filters is made again once it
    // changed.
    static uint64_t ManageFilterChanges() { return manage_filter_changes_; }
    bool HasCardFilter(eCARD_FILTER_FLAG flag) const { return HasAnyFlag(CardFilterFlag, flag); }
    bool HasManagedFilter(eMANAGE_FILTER_FLAG flag) const { return HasAnyFlag(ManageFilterFlag, flag); }

    eCARD_TYPE GetMainCardType() const;
    // Puts `CPValue` in place of every "[#v]", in colour unless the code is empty.
    std::string ParseCPValue(std::string_view source, std::string_view color_code) const;

    int IDN = 0;
    std::string ID;
    std::string ImageID;
    int Grade = 0;
    std::string CardTypeID;
    eCARD_RACE_TYPE RaceType{};
    // The pieces that make the card, the price of one as enchant material, and its card points.
    int CPMake = kNever;
    int UpgradeCost = kNever;
    int CPValue = 0;
    RowList<std::string> PassiveSkillIDList;
    RowList<std::string> ActiveSkillIDList;
    RowList<LeaderBuffInfo> LeaderBuffList;
    std::string EffectID;
    RowString NameKey;
    RowString DescriptionKey;

    int CardFilter = 0;
    int ManageFilter = 0;
    int OriginalCardFilter = 0;
    int OriginalManageFilter = 0;
    eCARD_FILTER_FLAG CardFilterFlag{};
    eMANAGE_FILTER_FLAG ManageFilterFlag{};

private:
    static inline uint64_t manage_filter_changes_ = 0;
};

class CardInfoManager : public VRL::InfoManager<CardInfo, CardInfoManager> {
public:
    std::string DATA_ID() const override { return "TBL_Card"; }

    List<Shared<CardInfo>> GetInfoByCardFilter(eCARD_FILTER_FLAG flag) const;
    List<Shared<CardInfo>> GetInfoByManaged(eMANAGE_FILTER_FLAG flag) const;
    // 0 and false for an unknown card.
    int GetCardGrade(int card_idn) const;
    bool HasCardFilter(int card_idn, eCARD_FILTER_FLAG flag) const;

    void ResetCardFilterToOriginal();
    void ResetManageFilterToOriginal();

private:
    void ParsingRow(const VRL::XmlSelector& row) override;
};

}  // namespace zqd
