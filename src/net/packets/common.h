#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "base/list.h"
#include "base/shared.h"
#include "net/codec/record.h"
#include "net/packets/common_enums.h"
#include "net/packets/fwd.h"
#include "net/packets/reward.h"

// Records for costs, daily counters, portals, shortcuts and rankings, which several modes share.
namespace zqd {

// --- Costs, counters, portals, shortcuts and rankings ---

struct CS_PriorityRequireItemData : CS_RewardData {
    ZQD_RECORD;
    uint8_t order_idx = 0;
    uint8_t max_play_count = 0;
    SharedList<Shared<CS_PriorityRequireItemCountData>> count_list;

    // From "type;value;c1,c2,...", the counts of the first, the second and later plays.
    static Shared<CS_PriorityRequireItemData> Parse(std::string_view parse_text);
    int32_t GetCount(int32_t play_count) const;
    std::string ToString() const override;
};

struct CS_PriorityRequireItemCountData : VRL::Record {
    ZQD_RECORD;
    int32_t play_count = 0;
    int32_t require_count = 0;
};

struct CS_BattleContinueCostData : CS_RewardData {
    ZQD_RECORD;
    int32_t continue_count = 0;
};

struct CS_DailyCountCheckData : VRL::Record {
    ZQD_RECORD;
    eDailyCountCheckType check_type{};
    DateTime check_time;
    int32_t count = 0;

    int32_t GetCount(DateTime curr_time) const;
    // The card grade that an extraction counter stands for, or 0.
    int32_t ToCardGrade() const;
    static eDailyCountCheckType ToTypeFromCardGrade(int32_t grade);
};

struct CS_ShopAddedData : VRL::Record {
    ZQD_RECORD;
    eShopAddType add_type{};
    float value = 0;
};

struct CS_PortalData : VRL::Record {
    ZQD_RECORD;
    ePORTAL_CONTENS portal_contents{};
    bool is_open = false;
    std::string image_name;
    std::string close_message;
    std::string tag_text;
    ePortalShowType show_type{};
};

struct CS_ShortcutContentsData : VRL::Record {
    ZQD_RECORD;
    std::string contents_name;
    std::string contents_param;
};

struct CS_GameRankingDataBase : VRL::Record {
    ZQD_RECORD;
    eGameRankingType ranking_type{};
    int32_t ranking = 0;
};

}  // namespace zqd
