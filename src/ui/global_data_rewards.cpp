// The wording of rewards, currencies and effects.

#include "base/text.h"
#include "net/packets/currency.h"
#include "net/packets/reward.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_equip_data.h"
#include "player/player_use_item_data.h"
#include "qjlib/qjx_util.h"
#include "system/global_data.h"
#include "tables/card_info.h"
#include "tables/equipment_info.h"
#include "tables/game_item_info.h"
#include "tables/info_static.h"
#include "ui/ui_color.h"

namespace zqd {
namespace {

using Type = eREWARD_TYPE;

// The types whose wording needs only a count. `PlainText` handles them before it looks for a name,
// so their value is never read.
bool IsCurrency(Type type) {
    static const List<Type> kCurrencies = {Type::SP,      Type::Gold, Type::Gem, Type::BP,           Type::SweepTicket,
                                           Type::RP,      Type::AP,   Type::TP,  Type::Ether,        Type::Honor,
                                           Type::BlueGem, Type::GCP,  Type::RP2, Type::C_DungeonRune};
    return kCurrencies.Contains(type);
}

// Of the thing or grade that the value names; none for a type whose value names nothing.
std::optional<std::string> NameOf(Type type, int value) {
    switch (type) {
        case Type::EquipmentGR:
            // The value is not a grade yet here and is converted first; the card grades below are
            // used as they are.
            return PlayerEquipData::GetGradeDesc(EquipmentInfoManager::Instance().GRValue2Grade(value));
        case Type::EquipmentIDN: return PlayerEquipData::GetName(value);
        case Type::CardPieceGrade:
        case Type::CardGrade: return PlayerCardData::GetGradeDesc(value);
        case Type::CardPieceIDN:
        case Type::CardIDN: return PlayerCardData::GetName(value);
        case Type::GachaIDN: return InfoStatic::GetGachaInfo(value, InfoStatic::eGachaInfoCategory::Name);
        case Type::UseItem: return PlayerUseItemData::GetName(value);
        case Type::GiftBox: return InfoStatic::GetGiftBoxInfo(value, InfoStatic::eGiftBoxCategory::Name);
        case Type::GameItem: return GameItemInfo::GetGameItemInfo(value, GameItemInfo::eGameItemInfoCategory::Name);
        default: return std::nullopt;
    }
}

// Picks a different wording by the range of an equipment value: 101 to 200 gives "_Jewel", 201 to
// 300 gives "_Resource", and all else keeps the plain key. So 100 has no suffix, 200 is still
// "_Jewel" and 300 is still "_Resource".
const char* KeySuffixOf(Type type, int value) {
    if (type != Type::EquipmentGR || value <= 100 || value > 300) return "";
    return value <= 200 ? "_Jewel" : "_Resource";
}

// Builds the wording without grade colour. Currencies and mileage points return early, so
// `count_only` changes nothing for them; for the named types it wins over `name_only`.
std::string PlainText(Type type, int value, int count, bool name_only, bool count_only) {
    // A count below 1 is shown as a question mark, not as a number.
    const std::string count_text = count < 1 ? "?" : ToText(count, "N0");
    const std::string key = Format(name_only ? "Reward_Name_{0}" : "Reward_{0}", type);
    if (IsCurrency(type)) return GlobalData::GetLocalizeText(key, count_text);
    if (type == Type::MileagePoint) {
        // Each mileage value has a text of its own: a value of 3 adds "_3" to the key.
        const std::string mileage_key = Format("{0}_{1}", key, value);
        return name_only ? GlobalData::GetLocalizeText(mileage_key)
                         : GlobalData::GetLocalizeText(mileage_key, count_text);
    }
    const std::optional<std::string> name = NameOf(type, value);
    // A type that is neither handled above nor known to `NameOf` gives an empty text, even when
    // only the count is wanted.
    if (!name) return {};
    if (count_only) return GlobalData::GetLocalizeText("Reward_Count", count_text);
    return GlobalData::GetLocalizeText(key + KeySuffixOf(type, value), name.value(), count_text);
}

// None for a reward without a grade.
std::optional<std::string> InGradeColor(const std::string& text, Type type, int value) {
    switch (type) {
        case Type::EquipmentGR: return UIColor::GetColorizeEquipString(text, value, 0, true);
        case Type::EquipmentIDN:
            // The value is an item's key here, so the grade has to come from its table row.
            // Without a row there is no grade colour, and the caller falls back to its general
            // colouring.
            if (const Shared<EquipmentInfo> row = EquipmentInfoManager::Instance().GetInfoByIntKey(value)) {
                return UIColor::GetColorizeEquipString(text, row->Grade, 0, true);
            }
            return std::nullopt;
        case Type::CardPieceGrade:
        case Type::CardGrade: return UIColor::GetColorizeCardString(text, value, true);
        case Type::CardPieceIDN:
        case Type::CardIDN:
            if (const Shared<CardInfo> row = CardInfoManager::Instance().GetInfoByIntKey(value)) {
                return UIColor::GetColorizeCardString(text, row->Grade, true);
            }
            return std::nullopt;
        default: return std::nullopt;
    }
}

// A missing reward gives an empty text. The fixed `true` asks for the general colouring where no
// grade colour applies; it has no effect when `has_color` is set.
std::string TextOf(const Shared<CS_RewardData>& reward, bool has_color, bool name_only, bool count_only) {
    if (!reward) return {};
    return GlobalData::GetRewardText(reward->reward_type, reward->reward_value, reward->reward_count, has_color, true,
                                     name_only, count_only);
}

}  // namespace

// With `alreadyColorSetted` the text comes back without any colouring. Otherwise a grade colour
// goes first, and `setColor` decides only about rewards that have none: `false` leaves those plain
// but does not stop the grade colour.
std::string GlobalData::GetRewardText(eREWARD_TYPE type, int value, int count, bool alreadyColorSetted, bool setColor,
                                      bool isNameOnly, bool isCountTextOnly) {
    const std::string text = PlainText(type, value, count, isNameOnly, isCountTextOnly);
    if (alreadyColorSetted) return text;
    if (const std::optional<std::string> colored = InGradeColor(text, type, value)) return colored.value();
    return setColor ? GetLocalizeText("Reward_COLORSET", text) : text;
}

std::string GlobalData::GetRewardText(const Shared<CS_RewardData>& reward, bool alreadyColorSetted) {
    return TextOf(reward, alreadyColorSetted, false, false);
}

std::string GlobalData::GetRewardNameText(eREWARD_TYPE type, bool alreadyColorSetted, int value) {
    // The count of 0 becomes the question mark of `PlainText`, which shows only if the name's text
    // has a place for a count.
    return GetRewardText(type, value, 0, alreadyColorSetted, true, true, false);
}

std::string GlobalData::GetRewardNameText(const Shared<CS_RewardData>& reward, bool alreadyColorSetted) {
    return TextOf(reward, alreadyColorSetted, true, false);
}

std::string GlobalData::GetRewardCountText(const Shared<CS_RewardData>& reward, bool alreadyColorSetted) {
    return TextOf(reward, alreadyColorSetted, false, true);
}

std::string GlobalData::GetPointNameText(ePOINT_TYPE type, bool alreadyColorSetted) {
    // Points are worded as the reward type that matches them. The -1 goes unread when that type is
    // a currency.
    return GetRewardNameText(CS_Point::RewardTypeOf(type), alreadyColorSetted, -1);
}

std::string GlobalData::Tooltip_Point(ePOINT_TYPE type) {
    const std::string key = Format("Tooltip_Point_{0}", type);
    // A point without a tooltip text gives an empty string, so the missing key is never looked up.
    if (type == ePOINT_TYPE::None || !LocalizeTextContain(key)) return {};
    const Shared<CS_PointChargeConfig> charge = PlayerData::Instance().GetPointChargetConfig(type);
    // The same key serves both kinds of point: the charge time and amount are passed only for one
    // that refills by itself.
    if (!charge || !charge->IsAutoCharge()) return GetLocalizeText(key);
    return GetLocalizeText(key, QJX_Util::Seconds2Minutes(charge->auto_charge_time), charge->auto_charge_count);
}

std::string GlobalData::GetFunctionDesc(eFUNCTION_TYPE type, float value) {
    return GetFunctionDesc(type, value, UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::Green));
}

std::string GlobalData::GetFunctionDesc(eFUNCTION_TYPE type, float value, std::string_view colorCode) {
    // The order matters to the localized texts: the colour code is their first argument and the
    // value their second.
    return GetLocalizeText(Format("TBL_ActFunction_{0}", type), colorCode, value);
}

// Gives one line for each buff, in the order of the card's list. An unknown card gives an empty
// text.
std::string GlobalData::GetLeaderBuffDesc(int card_idn) {
    const Shared<CardInfo> card = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
    if (!card) return {};
    List<std::string> lines;
    for (const CardInfo::LeaderBuffInfo& buff : card->LeaderBuffList)
        lines.Add(GetFunctionDesc(buff.FunctionType, buff.Value));
    return Join("\n", lines);
}

}  // namespace zqd
