/*
 * Turns table text into rewards, costs and deck buffs, and converts or classifies those records.
 * The Parse functions share one pattern: split on semicolons, check the number of pieces, read
 * each piece with a fallback, and return null if the type or amount is unusable. Callers must
 * therefore check the result for null. CS_PriorityRequireItemData::Parse also builds the count
 * list that GetCount later searches.
 */
#include "base/format.h"
#include "base/shared_list.h"
#include "base/text.h"
#include "core/xml_util.h"
#include "net/packets/battle_card.h"
#include "net/packets/card_data.h"
#include "net/packets/common.h"
#include "net/packets/currency.h"
#include "net/packets/lookup.h"
#include "net/packets/reward.h"
#include "net/packets/social.h"

namespace zqd {

using VRL::XMLUtil;

Shared<CS_RewardData> CS_RewardData::Parse(std::string_view parse_text) {
    // Empty pieces are dropped before counting, so "Gold;0;100;" still has three pieces, while
    // "Gold;;100" has two and is rejected.
    const List<std::string> pieces = Split(parse_text, ';', EmptyPieces::Drop);
    if (pieces.Count() != 3) return nullptr;
    const eREWARD_TYPE type = XMLUtil::SafeParse(pieces[0], eREWARD_TYPE::None);
    // An unreadable value becomes 0 and does not reject the text; only the type and the count can
    // do that.
    const int32_t value = XMLUtil::SafeParse(pieces[1], 0);
    const int32_t count = XMLUtil::SafeParse(pieces[2], 0);
    return type != eREWARD_TYPE::None && count >= 1 ? MakeShared<CS_RewardData>(type, value, count) : nullptr;
}

std::string CS_RewardData::ToString() const {
    // Joined with colons, so this text cannot go back into Parse, which splits on semicolons.
    return Format("{0}:{1}:{2}", reward_type, reward_value, reward_count);
}

Shared<CS_RewardData> CS_RewardData::Copy() const {
    // Builds a plain CS_RewardData from the base part, so a derived type keeps its own fields only
    // by overriding this.
    return MakeShared<CS_RewardData>(*this);
}

bool CS_RewardData::IsEqual(const CS_RewardData& r_data) const {
    return reward_type == r_data.reward_type && reward_value == r_data.reward_value &&
           reward_count == r_data.reward_count;
}

Shared<CS_ServerRewardData> CS_RewardData::ToServerReward() const {
    const auto reward = MakeShared<CS_ServerRewardData>();
    reward->reward_type = reward_type;
    reward->reward_value = reward_value;
    // A fixed count becomes a range of one value: 3 gives a minimum and maximum of 3.
    reward->reward_count_min = reward_count;
    reward->reward_count_max = reward_count;
    return reward;
}

Shared<CS_RewardData> C_RewardDataEquipmentExpand::Copy() const {
    // The new record shares the same expand data object; it is not cloned.
    return MakeShared<C_RewardDataEquipmentExpand>(reward_type, reward_value, equipment_expand_data);
}

Shared<CS_PriorityRequireItemData> CS_PriorityRequireItemData::Parse(std::string_view parse_text) {
    const List<std::string> pieces = Split(parse_text, ';', EmptyPieces::Drop);
    if (pieces.Count() != 3) return nullptr;
    // The third piece is a list by play: "5,10,20" costs 5 on the first play, 10 on the second and
    // 20 on the third.
    const List<std::string> counts = Split(pieces[2], ',', EmptyPieces::Drop);

    const auto cost = MakeShared<CS_PriorityRequireItemData>();
    cost->reward_type = XMLUtil::SafeParse(pieces[0], eREWARD_TYPE::None);
    cost->reward_value = XMLUtil::SafeParse(pieces[1], 0);
    cost->reward_count = XMLUtil::SafeParse(counts.AtOr(0), 0);
    if (cost->reward_type == eREWARD_TYPE::None || cost->reward_count < 1) return nullptr;

    for (int i = 1; i < counts.Count(); ++i) {
        const auto entry = MakeShared<CS_PriorityRequireItemCountData>();
        entry->play_count = i + 1;
        entry->require_count = XMLUtil::SafeParse(counts[i], 0);
        // Counts below 1 are left out but still use up their play number: "5,0,20" stores only an
        // entry for play 3.
        if (entry->require_count >= 1) AddToList(cost->count_list, entry);
    }
    return cost;
}

int32_t CS_PriorityRequireItemData::GetCount(int32_t play_count) const {
    int32_t count = reward_count;
    if (play_count <= 1) return count;

    int32_t best_play_count = 0;
    for (const auto& entry : OrEmpty(count_list)) {
        // Keeps the entry with the highest play_count not above the one asked for, whatever the
        // list order. With "5,0,20", play 2 still costs 5, and play 3 and all later plays cost 20.
        if (entry->play_count <= best_play_count || entry->play_count > play_count) continue;
        best_play_count = entry->play_count;
        count = entry->require_count;
    }
    return count;
}

std::string CS_PriorityRequireItemData::ToString() const {
    std::string counts;
    for (const auto& entry : OrEmpty(count_list))
        counts += Format("[{0}]{1} ", entry->play_count, entry->require_count);
    // The qualified name calls the base version directly; a plain ToString() would call this
    // override again without end.
    return Format("{0} - {1}", CS_RewardData::ToString(), counts);
}

Shared<CS_DeckBuffFuctionData> CS_DeckBuffFuctionData::Parse(std::string_view parse_text) {
    const List<std::string> pieces = Split(parse_text, ';', EmptyPieces::Drop);
    if (pieces.Count() != 2) return nullptr;
    const auto buff = MakeShared<CS_DeckBuffFuctionData>();
    buff->func_type = XMLUtil::SafeParse(pieces[0], eFUNCTION_TYPE::None);
    buff->func_value = XMLUtil::SafeParse(pieces[1], 0.0f);
    // Exactly 0 is rejected, but negative values pass.
    return buff->func_type != eFUNCTION_TYPE::None && buff->func_value != 0 ? buff : nullptr;
}

Shared<CS_RewardData> CS_Point::ToReward() const {
    // A currency without a matching reward type gives a reward of type None, not null.
    return MakeShared<CS_RewardData>(RewardTypeOf(point_type), 0, point);
}

eREWARD_TYPE CS_Point::RewardTypeOf(ePOINT_TYPE type) {
    // The two enums number their members differently, so a cast will not do: SweepTicket is 201 as
    // a point type, but 201 as a reward type is C_DungeonRune.
    switch (type) {
        case ePOINT_TYPE::SP: return eREWARD_TYPE::SP;
        case ePOINT_TYPE::Gold: return eREWARD_TYPE::Gold;
        case ePOINT_TYPE::Gem: return eREWARD_TYPE::Gem;
        case ePOINT_TYPE::BP: return eREWARD_TYPE::BP;
        case ePOINT_TYPE::RP: return eREWARD_TYPE::RP;
        case ePOINT_TYPE::AP: return eREWARD_TYPE::AP;
        case ePOINT_TYPE::TP: return eREWARD_TYPE::TP;
        case ePOINT_TYPE::Ether: return eREWARD_TYPE::Ether;
        case ePOINT_TYPE::Honor: return eREWARD_TYPE::Honor;
        case ePOINT_TYPE::BlueGem: return eREWARD_TYPE::BlueGem;
        case ePOINT_TYPE::GCP: return eREWARD_TYPE::GCP;
        case ePOINT_TYPE::RP2: return eREWARD_TYPE::RP2;
        case ePOINT_TYPE::SweepTicket: return eREWARD_TYPE::SweepTicket;
        default: return eREWARD_TYPE::None;
    }
}

bool CS_RewardApplyData::IsCardToPiece(int32_t card_idn) const {
    // True for any card missing from new_card_list, even one that was never rewarded, so ask only
    // about rewarded cards.
    return !FirstWith(new_card_list, &CS_CardData::card_idn, card_idn);
}

ePOST_CATEGORY_TYPE CS_PostBaseData::GetPostCategory() const {
    // Handled before the switch because None would otherwise fall into the default and count as a
    // Gift.
    if (!reward || reward->reward_type == eREWARD_TYPE::None) return ePOST_CATEGORY_TYPE::None;
    switch (reward->reward_type) {
        case eREWARD_TYPE::BP: return ePOST_CATEGORY_TYPE::BP;
        case eREWARD_TYPE::Gold:
        case eREWARD_TYPE::Gem:
        case eREWARD_TYPE::BlueGem:
        case eREWARD_TYPE::GCP: return ePOST_CATEGORY_TYPE::Money;
        case eREWARD_TYPE::SP:
        case eREWARD_TYPE::RP:
        case eREWARD_TYPE::AP:
        case eREWARD_TYPE::TP:
        case eREWARD_TYPE::RP2: return ePOST_CATEGORY_TYPE::Point;
        case eREWARD_TYPE::SweepTicket:
        case eREWARD_TYPE::Ether:
        case eREWARD_TYPE::Honor:
        case eREWARD_TYPE::MileagePoint: return ePOST_CATEGORY_TYPE::Special;
        default: return ePOST_CATEGORY_TYPE::Gift;
    }
}

}  // namespace zqd
