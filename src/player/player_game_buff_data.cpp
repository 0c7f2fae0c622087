/*
 * Keeps the account's buffs, computes values with them and writes their tooltips. UpdateBuff fills
 * the one list that the queries read, and expiry is settled lazily: non-const queries call
 * RemoveExpiredBuff before they look, while const ones return what is held. A buff can belong to
 * an icon by its type, by its source or by both, and this decides where it is listed and how its
 * tooltip line reads. Values go through _CalcBuffValue, which lowers or raises the source value
 * depending on whether the type is a discount.
 */
#include "player/player_game_buff_data.h"

#include <cstdlib>

#include "base/checked.h"
#include "base/text.h"
#include "net/packets/account.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "tables/player_hooks.h"

namespace zqd {

namespace {

using enum eGameBuffIconCategory;

// The four gains of a dungeon have an icon each.
eGameBuffIconCategory OwnCategory(eGameBuffType type) {
    switch (type) {
        case eGameBuffType::DungeonExpUp: return gamebuff_expup;
        case eGameBuffType::DungeonGoldUp: return gamebuff_goldup;
        case eGameBuffType::DungeonEquipDrop: return gamebuff_equipdrop;
        case eGameBuffType::DungeonCPDrop: return gamebuff_cpdrop;
        default: return none;
    }
}

// Several sources can share an icon, and a source without one gives none, which callers must not
// treat as a category to search for.
eGameBuffIconCategory SourceCategory(eGameBuffFromType source) {
    switch (source) {
        case eGameBuffFromType::Event:
        case eGameBuffFromType::UEvent: return gamebuff_event;
        case eGameBuffFromType::GameItem: return gamebuff_gameitem;
        case eGameBuffFromType::Collection: return gamebuff_collection;
        default: return none;
    }
}

// The number that a float is shown as, so that 0.1 and 0.2 add up to 0.3.
double AsShown(float value) {
    // Widened directly, 0.1f would become about 0.1000000015, and such tails would show up in a
    // total.
    return std::strtod(ToText(value).c_str(), nullptr);
}

}  // namespace

void PlayerGameBuffData::Init() {
    // Code in the tables reaches the buffs through this hook, so values computed there before Init
    // runs cannot include them.
    TablePlayerHooks::Current().calc_buff_value = Bind(this, &PlayerGameBuffData::CalcBuffValue);
}

void PlayerGameBuffData::UpdateBuff(const SharedRecords<CS_GameBuffData>& update_buff_list) {
    for (const Shared<CS_GameBuffData>& update : OrEmpty(update_buff_list)) {
        // The old entry goes first whatever the update says, which keeps one entry for each source
        // and type. Removal, a value of 0 and a replacement thus share one path, and if a packet
        // names the same pair twice, the later one wins. A replaced buff moves to the end of the
        // list, which matters to CalcBuffValueMulti, as it takes the first of a type.
        mGameBuffCacheList.RemoveAll([&](const Shared<CS_GameBuffData>& held) {
            return held->from_type == update->from_type && held->buff_type == update->buff_type;
        });
        if (update->update_type != eGameBuffUpdateType::Remove && update->buff_value > 0)
            mGameBuffCacheList.Add(update);
    }
}

void PlayerGameBuffData::RemoveExpiredBuff() {
    const DateTime now = HalvTime::REAL_TIME();
    mGameBuffCacheList.RemoveAll([&](const Shared<CS_GameBuffData>& buff) {
        // The smallest date means that the buff has no end, so it must be excluded before the
        // comparison, or permanent buffs would be dropped at once. A buff whose end equals the
        // current time is already gone.
        return buff->end_time != DateTime::MinValue() && buff->end_time <= now;
    });
}

void PlayerGameBuffData::RemoveBuff(eGameBuffType buff_type) {
    RemoveAllWith(mGameBuffCacheList, &CS_GameBuffData::buff_type, buff_type);
}

void PlayerGameBuffData::ResetBuffUpdateType() {
    for (const Shared<CS_GameBuffData>& buff : mGameBuffCacheList) buff->update_type = eGameBuffUpdateType::None;
}

void PlayerGameBuffData::MarkUnseen(eGameBuffIconCategory category) {
    // The category's number is the shift, so IsDefined has to come first: a number of 32 or more
    // would make the shift undefined. For gamebuff_goldup, number 2, the mask is 4.
    if (category != none && IsDefined(category)) mUnseenCategories |= 1u << ToNumber(category);
}

void PlayerGameBuffData::MarkSeen(eGameBuffIconCategory category) {
    if (category != none && IsDefined(category)) mUnseenCategories &= ~(1u << ToNumber(category));
}

bool PlayerGameBuffData::IsUnseen(eGameBuffIconCategory category) const {
    return category != none && IsDefined(category) && (mUnseenCategories & (1u << ToNumber(category))) != 0;
}

bool PlayerGameBuffData::IsEmpty() {
    RemoveExpiredBuff();
    return mGameBuffCacheList.IsEmpty();
}

bool PlayerGameBuffData::HasBuff(eGameBuffType buff_type) {
    RemoveExpiredBuff();
    return !GetBuff(buff_type).IsEmpty();
}

Records<CS_GameBuffData> PlayerGameBuffData::GetBuff(eGameBuffType buff_type) const {
    return AllWhere(mGameBuffCacheList, [&](const CS_GameBuffData& buff) { return buff.buff_type == buff_type; });
}

SharedRecords<CS_GameBuffData> PlayerGameBuffData::GetGameBuff(eGameBuffIconCategory category) {
    // IsEmpty also drops the expired buffs, so it has to run before the search. The category none
    // is refused because OwnCategory gives none for most buff types, and all of those would match.
    if (IsEmpty() || category == none || !IsDefined(category)) return nullptr;
    return ShareList(AllWhere(mGameBuffCacheList, [&](const CS_GameBuffData& buff) {
        // A buff can be listed under two icons: DungeonExpUp from an event is found for
        // gamebuff_expup and for gamebuff_event.
        return OwnCategory(buff.buff_type) == category || SourceCategory(buff.from_type) == category;
    }));
}

SharedRecords<CS_GameBuffData> PlayerGameBuffData::GetBuffDataList(eGameBuffFromType from_type) {
    if (IsEmpty()) return nullptr;
    return ShareList(
        AllWhere(mGameBuffCacheList, [&](const CS_GameBuffData& buff) { return buff.from_type == from_type; }));
}

eGameBuffIconCategory PlayerGameBuffData::GetBuffCategory(const CS_GameBuffData& buff_data) {
    // Unlike GetGameBuff this settles on a single icon, and the type goes before the source:
    // DungeonGoldUp from an item gives gamebuff_goldup. The result is never none.
    if (const eGameBuffIconCategory own = OwnCategory(buff_data.buff_type); own != none) return own;
    const eGameBuffIconCategory by_source = SourceCategory(buff_data.from_type);
    return by_source == none ? gamebuff_event : by_source;
}

bool PlayerGameBuffData::IsDiscountGameBuff(eGameBuffType buff_type) {
    using enum eGameBuffType;
    // A type in this list lowers the value in CalcBuffValue and gets the discount wording in its
    // tooltip. A new discount type has to be added here, or it would raise the cost instead.
    static const List<eGameBuffType> kDiscounts = {ArenaFreeEntrance,
                                                   DungeonEnterSPDiscount,
                                                   DungeonSweepSPDiscount,
                                                   AllMercenaryDiscount,
                                                   WorldDungeonMercenaryDiscount,
                                                   EventDungeonMercenaryDiscount,
                                                   CardPieceExtractionDiscount,
                                                   SoulTower2MercenaryDiscount,
                                                   GuildCreateDiscount,
                                                   RaidPrisonBossMercenaryDiscount,
                                                   NicknameChangeDiscount};
    return kDiscounts.Contains(buff_type);
}

// In single precision, as the server computes it.
int PlayerGameBuffData::_CalcBuffValue(int src_value, float calc_value, bool is_discount) {
    // Written as a negation so that NaN also leaves the value unchanged.
    if (!(calc_value > 0)) return src_value;
    const auto source = static_cast<float>(src_value);
    const float share = calc_value * 0.01f;
    // A discount rounds the amount taken off, a bonus rounds the result. With 33 and 10 percent,
    // the discount is 3.3, rounded to 3, which leaves 30; the bonus gives 36.3, rounded to 36. A
    // discount above 100 percent would go below zero and is held at 0.
    return std::max(RoundToInt(is_discount ? source - RoundHalfEven(source * share) : source * (share + 1)), 0);
}

int PlayerGameBuffData::CalcBuffValue(eGameBuffType buff_type, int src_value) {
    return CalcBuffValueMulti(src_value, IsDiscountGameBuff(buff_type), {buff_type});
}

int PlayerGameBuffData::CalcBuffValueMulti(int src_value, bool is_discount, const List<eGameBuffType>& buff_types) {
    RemoveExpiredBuff();
    // A source value of zero or less gives 0 here, whereas _CalcBuffValue called directly can
    // return it unchanged.
    if (src_value < 1) return 0;
    float percent = 0;
    // Percentages of different types are added before they are applied once: 10 and 20 turn 100
    // into 130, not 132.
    for (const eGameBuffType type : buff_types) {
        if (const auto buff = FirstWith(mGameBuffCacheList, &CS_GameBuffData::buff_type, type))
            percent += buff->buff_value;
    }
    return _CalcBuffValue(src_value, percent, is_discount);
}

std::string PlayerGameBuffData::GameBuffTooltip(eGameBuffIconCategory check_category,
                                                Records<CS_GameBuffData> buff_list, std::string& sub_tooltip) {
    // The list is a parameter by value, so sorting does not reorder the caller's list. Within a
    // source, buffs without an end come first, since their end time is the smallest date.
    SortRecords(buff_list, [](const CS_GameBuffData& buff) { return std::tuple(buff.from_type, buff.end_time); });
    double total = 0;
    List<std::string> lines;
    for (const Shared<CS_GameBuffData>& buff : buff_list) {
        total += AsShown(buff->buff_value);
        lines.Add(GetSubTooltip(*buff, check_category));
    }
    sub_tooltip.clear();
    if (!(total > 0)) return {};
    sub_tooltip = Join("\n", lines);
    // Rounding to nine places removes what adding doubles leaves behind, such as
    // 0.30000000000000004 for 0.1 and 0.2.
    return GlobalData::GetLocalizeText(Format("Tooltip_GameBuffCategory_{0}", check_category), RoundHalfEven(total, 9));
}

std::string PlayerGameBuffData::GetSubTooltip(const CS_GameBuffData& buff, eGameBuffIconCategory category) {
    const std::string key = Format("Tooltip_GameBuff_{0}", buff.buff_type);
    if (IsDiscountGameBuff(buff.buff_type)) {
        // The suffix is a localized text of its own that is then put into the buff's text, so from
        // 100 percent the line can speak of a free use instead of a number.
        const std::string suffix =
            buff.buff_value >= 100
                ? GlobalData::GetLocalizeText("Tooltip_GameBuffSuffix_DiscountFree")
                : GlobalData::GetLocalizeText("Tooltip_GameBuffSuffix_DiscountValue", buff.buff_value);
        return GetSubTooltipTime(category, buff, GlobalData::GetLocalizeText(key, suffix));
    }
    const std::string effect = GlobalData::GetLocalizeText(key, buff.buff_value);
    // Under the event and item icons, or for a type without its own icon, the line names the
    // effect. Under a type's own icon the effect is the same for all lines, so the line names the
    // source instead.
    if (OwnCategory(buff.buff_type) == none || category == gamebuff_event || category == gamebuff_gameitem) {
        return GetSubTooltipTime(category, buff, effect);
    }
    return category == gamebuff_collection ? effect : GetSubTooltipFrom(category, buff);
}

std::string PlayerGameBuffData::GetSubTooltipFrom(eGameBuffIconCategory category, const CS_GameBuffData& buff) {
    const std::string line =
        GlobalData::GetLocalizeText(Format("Tooltip_GameBuffFrom_{0}", buff.from_type), buff.buff_value);
    // Only event sources get the remaining time here: DungeonExpUp from an item under
    // gamebuff_expup shows its source and value alone.
    return SourceCategory(buff.from_type) == gamebuff_event ? GetSubTooltipTime(category, buff, line) : line;
}

std::string PlayerGameBuffData::GetSubTooltipTime(eGameBuffIconCategory category, const CS_GameBuffData& buff,
                                                  const std::string& prefix) {
    const bool never_ends = buff.end_time == DateTime::MinValue();
    // The check for no end must come before the subtraction below, which would otherwise give a
    // huge negative time.
    if (category == gamebuff_gameitem || never_ends) return prefix;
    return prefix + GlobalData::GetLocalizeText("Tooltip_GameBuffTime",
                                                HalvTime::ParserTimeFormat(buff.end_time - HalvTime::REAL_TIME()));
}

std::string PlayerGameBuffData::GuildBuffTooltip(eGameBuffType buff_type, int value) {
    return GlobalData::GetLocalizeText(Format("Tooltip_GuildBuff_{0}", buff_type), value);
}

}  // namespace zqd
