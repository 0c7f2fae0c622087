// The tags in a text, which name cards, equipment, rewards and the like as the interface shows them.

#include "base/parse.h"
#include "base/text.h"
#include "player/player_card_data.h"
#include "player/player_equip_data.h"
#include "player/player_raid_data.h"
#include "system/global_data.h"
#include "tables/card_info.h"
#include "tables/dungeon_info.h"
#include "tables/equipment_info.h"
#include "tables/game_item_info.h"
#include "tables/info_static.h"
#include "tables/item_mix_info.h"
#include "ui/tooltips/tooltip_equipment.h"
#include "ui/ui_color.h"

namespace zqd {
namespace {

using Replacement = std::optional<std::string>;

// How the names of cards and equipment are decorated.
struct NameStyle {
    bool link;
    bool grade;
    bool grade_color;
    // Used only while grade_color is off; an empty one leaves the name plain.
    std::string_view color;

    // Builds the decoration from the inside out: colour first, then the grade, then the link
    // around both. With link, grade and the colour FF0000, equipment 12 named Sword of grade Rare
    // becomes [url=equip@12][FF0000]Sword[-] (Rare)[/url].
    std::string Decorate(const char* kind, int idn, const std::string& name, const std::string& name_in_grade_color,
                         const std::string& grade_name) const {
        std::string text = name;
        if (grade_color) {
            text = name_in_grade_color;
        } else if (!color.empty()) {
            text = Format("[{0}]{1}[-]", color, name);
        }
        if (grade) text = Format("{0} ({1})", text, grade_name);
        return link ? Format("[url={0}@{1}]{2}[/url]", kind, idn, text) : text;
    }
};

// Gives nothing for a suffix that is not a number or an id that the table lacks, so ReplaceTags
// leaves such a tag standing. The missing row has to return early, since all the rest reads it.
Replacement EquipmentName(std::string_view suffix, const NameStyle& style) {
    const std::optional<int> idn = TryParse<int>(suffix);
    const Shared<EquipmentInfo> row = idn ? EquipmentInfoManager::Instance().GetInfoByIntKey(idn.value()) : nullptr;
    if (!row) return std::nullopt;
    const std::string name = GlobalData::GetLocalizeText(row->NameKey);
    // The grade name is looked up only when the style asks for it; Decorate does not read the
    // empty one otherwise.
    return style.Decorate("equip", row->IDN, name, UIColor::GetColorizeEquipString(row->NameKey, row->Grade, 0, false),
                          style.grade ? Tooltip_Equipment::GetGradeName(row) : "");
}

Replacement CardName(std::string_view suffix, const NameStyle& style) {
    const std::optional<int> idn = TryParse<int>(suffix);
    const Shared<CardInfo> row = idn ? CardInfoManager::Instance().GetInfoByIntKey(idn.value()) : nullptr;
    if (!row) return std::nullopt;
    // Shared by the name and the grade label, so the label goes through the colouring by grade
    // even when the name itself does not use it.
    const auto in_grade_color = [&](std::string_view key) {
        return UIColor::GetColorizeCardString(key, row->Grade, false);
    };
    return style.Decorate("card", row->IDN, GlobalData::GetLocalizeText(row->NameKey), in_grade_color(row->NameKey),
                          in_grade_color(Format("COMMON_CardGrade_{0}", row->Grade)));
}

// "5" or "5|3", with a stage.
Replacement DungeonName(std::string_view suffix, const NameStyle&) {
    const List<std::string> parts = Split(suffix, '|');
    // An id that is no number is looked up as 0, and the tag is still replaced with whatever name
    // comes back.
    const std::string name =
        DungeonInfo::GetDungeonInfo(TryParse<int>(parts[0]).value_or(0), DungeonInfo::eDungeonInfoCategory::Name);
    // A missing or unreadable stage counts as 0 and adds nothing: "5" gives the bare name, "5|3"
    // the name and the suffix text for stage 3.
    const int stage = TryParse<uint8_t>(parts.AtOr(1)).value_or(0);
    return stage == 0 ? name : name + GlobalData::GetLocalizeText("COMMON_DungeonStageSuffix", stage);
}

// The suffix itself completes the text key, whatever it is, so a tag of this kind is always
// replaced.
Replacement RaidTypeName(std::string_view suffix, const NameStyle&) {
    return GlobalData::GetLocalizeText(Format("POPUP_RaidPortal_Title_{0}", suffix));
}

// "Gold" or "CardIDN|12".
Replacement RewardName(std::string_view suffix, const NameStyle& style) {
    const List<std::string> parts = Split(suffix, '|');
    // Case does not matter, and an unknown word becomes None; the tag is replaced all the same.
    const eREWARD_TYPE type = ParseEnum<eREWARD_TYPE>(parts[0], LetterCase::Ignore).value_or(eREWARD_TYPE::None);
    return GlobalData::GetRewardNameText(type, !style.grade_color, TryParse<int>(parts.AtOr(1)).value_or(0));
}

// Fits a function from a number to a name into the shape that TagKind wants. The function is a
// template argument, so each one yields a plain function for the table; the style is ignored.
template <std::string (*kNameOf)(int)>
Replacement Numbered(std::string_view suffix, const NameStyle&) {
    const std::optional<int> number = TryParse<int>(suffix);
    return number ? Replacement(kNameOf(number.value())) : std::nullopt;
}

std::string GachaName(int idn) {
    return InfoStatic::GetGachaInfo(idn, InfoStatic::eGachaInfoCategory::Name);
}

std::string GiftBoxName(int idn) {
    return InfoStatic::GetGiftBoxInfo(idn, InfoStatic::eGiftBoxCategory::Name);
}

std::string GameItemName(int idn) {
    return GameItemInfo::GetGameItemInfo(idn, GameItemInfo::eGameItemInfoCategory::Name);
}

std::string ItemMixName(int idn) {
    return ItemMixInfo::GetItemMixInfo(idn, ItemMixInfo::eItemMixItemInfoCategory::Name);
}

std::string RaidBossName(int idn) {
    return PlayerRaidData::GetBossName(idn);
}

std::string CardGradeName(int grade) {
    return PlayerCardData::GetGradeDesc(grade);
}

std::string EquipmentGradeName(int grade) {
    return PlayerEquipData::GetGradeDesc(grade);
}

struct TagKind {
    // Starts with "[#" in every row, which the early return of GetLocalizeTextParse relies on.
    std::string_view prefix;
    // None leaves the tag in the text.
    Replacement (*replace)(std::string_view suffix, const NameStyle& style);
};

// The order counts, for the whole text is gone over once for each row. A reward name that brings
// in a [#cgrade: tag still has it replaced, as that row comes later; a [#card: tag in it stays, as
// that row is done.
constexpr TagKind kTagKinds[] = {
    {"[#equip:", EquipmentName},
    {"[#card:", CardName},
    {"[#gacha:", Numbered<GachaName>},
    {"[#giftbox:", Numbered<GiftBoxName>},
    {"[#gameitem:", Numbered<GameItemName>},
    {"[#zuriredir:", DungeonName},
    {"[#wdungeon:", DungeonName},
    {"[#raidtype:", RaidTypeName},
    {"[#raididn:", Numbered<RaidBossName>},
    {"[#reward:", RewardName},
    {"[#cgrade:", Numbered<CardGradeName>},
    {"[#egrade:", Numbered<EquipmentGradeName>},
    {"[#imix:", Numbered<ItemMixName>},
};

// A replacement is not searched again, so a name that holds its own tag cannot loop.
std::string ReplaceTags(std::string_view text, const TagKind& kind, const NameStyle& style) {
    std::string result;
    for (size_t at; (at = text.find(kind.prefix)) != std::string_view::npos;) {
        result += text.substr(0, at);
        text.remove_prefix(at);
        // Goes in as the bare prefix and has to come back as the whole tag, because its length is
        // what gets skipped after a replacement.
        std::string tag(kind.prefix);
        std::string suffix;
        GlobalData::CheckReplaceSuffix(text, tag, suffix);
        const Replacement replacement = kind.replace(suffix, style);
        // Without a replacement just the prefix is copied and passed over, so "[#card:x]" keeps
        // its text: "[#card:" now, "x]" with the rest. Passing over it keeps the loop from finding
        // the same tag again.
        result += replacement.value_or(std::string(kind.prefix));
        text.remove_prefix(replacement ? tag.size() : kind.prefix.size());
    }
    return result.append(text);
}

}  // namespace

std::string GlobalData::GetLocalizeTextParse(std::string_view text, bool includeUrl, bool addGradeName,
                                             bool autoNameColor, std::string_view customNameColor) {
    std::string result(text);
    if (!Contains(text, "[#")) return result;
    // The values follow the order of the fields in NameStyle. Three of them are bools, so a swap
    // there would still compile.
    const NameStyle style{includeUrl, addGradeName, autoNameColor, customNameColor};
    for (const TagKind& kind : kTagKinds) result = ReplaceTags(result, kind, style);
    return result;
}

}  // namespace zqd
