/*
 * Builds the texts for a game item and fills the icon layout with them. CreateTooltip looks up the
 * item's table row, makes the icon and hands the header its type, name, owned count and full
 * description. GetFullDescription joins the description with the option and expiry texts, which
 * are empty when the item has none. The text builders are static and keep no state, so they can be
 * used without a tooltip.
 */
#include "ui/tooltips/tooltip_game_item.h"

#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "net/packets/reward.h"
#include "player/player_game_item_data.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "tables/game_item_info.h"
#include "ui/ui_color.h"

namespace zqd {

namespace {

using Category = GameItemInfo::eGameItemInfoCategory;
using Preset = UIColor::eCOLOR_PRE_SET;

// Wraps the text as "[color]text[-]", where the closing mark ends the colour.
std::string InColor(Preset preset, const std::string& text) {
    return Format("[{0}]{1}[-]", UIColor::GetPresetColorString(preset), text);
}

// Without days the duration text begins with a space.
std::string Duration(int seconds) {
    return Trim(HalvTime::ParserDuration(seconds));
}

Shared<GameItemInfo> Row(int item_idn) {
    return GameItemInfoManager::Instance().GetInfoByIntKey(item_idn);
}

std::string Lines(const std::string& first, const std::string& second) {
    return Format("{0}\n{1}", first, second);
}

}  // namespace

std::string Tooltip_GameItem::GetUpperName(eGameItemType type) {
    return InColor(Preset::BeigeStrong, GlobalData::GetLocalizeText(Format("TOOLTIP_GameItem_{0}", type)));
}

std::string Tooltip_GameItem::GetName(int item_idn) {
    return InColor(Preset::BeigeGraWeak, GameItemInfo::GetGameItemInfo(item_idn, Category::Name));
}

std::string Tooltip_GameItem::GetHaveInfo(int item_idn, int& count) {
    const Shared<CS_GameItemData> item = PlayerGameItemData::Instance().GetItem(item_idn);
    // An item without a record counts as 0, and the text is still built.
    count = item ? item->item_count : 0;
    return GlobalData::GetLocalizeText("TOOLTIP_PossessionNum", count);
}

std::string Tooltip_GameItem::GetHaveInfo(int item_idn) {
    int count = 0;
    return GetHaveInfo(item_idn, count);
}

std::string Tooltip_GameItem::GetDescription(int item_idn) {
    return GameItemInfo::GetGameItemInfo(item_idn, Category::Description);
}

// An item with a duration of 3600, a cooldown of 60 and a maximum count of 3 gets its effect, then
// a line for the duration, then one for the cooldown with the stacking text for 3 right behind it.
// A cooldown below 1 and a maximum below 2 choose the texts that say there is none.
std::string Tooltip_GameItem::GetOptionDescription(const Shared<GameItemInfo>& info) {
    if (!info || !info->HasAbility()) return {};
    std::string text =
        GlobalData::GetLocalizeText(Format("Tooltip_GameItem_Function_{0}", info->OptionFunction), info->OptionValue);
    // An effect without a duration ends here, with no word on cooldown or stacking.
    if (info->OptionDuration < 1) return text;
    text = Lines(text, GlobalData::GetLocalizeText("Tooltip_GameItem_Duration", Duration(info->OptionDuration)));
    text = Lines(text, info->UseCoolTime >= 1
                           ? GlobalData::GetLocalizeText("Tooltip_GameItem_CoolTime", Duration(info->UseCoolTime))
                           : GlobalData::GetLocalizeText("Tooltip_GameItem_NoCoolTime"));
    // The stacking line follows without a break.
    return text + (info->OptionMaxCount >= 2
                       ? GlobalData::GetLocalizeText("Tooltip_GameItem_ValueAdd", info->OptionMaxCount)
                       : GlobalData::GetLocalizeText("Tooltip_GameItem_CannotValueAdd"));
}

std::string Tooltip_GameItem::GetOptionDescription(int item_idn) {
    return GetOptionDescription(Row(item_idn));
}

std::string Tooltip_GameItem::GetTimeDescription(const Shared<GameItemInfo>& info) {
    // The greatest date stands for an item that does not expire, so it gets no text.
    if (!info || info->DeleteTime == DateTime::MaxValue()) return {};
    return GlobalData::GetLocalizeText("Tooltip_GameItem_DeleteTime", HalvTime::ParserFullTimeMinute(info->DeleteTime));
}

std::string Tooltip_GameItem::GetTimeDescription(int item_idn) {
    return GetTimeDescription(Row(item_idn));
}

// Parts that are empty are left out together with their line break, so an item with neither option
// nor expiry shows its plain description.
std::string Tooltip_GameItem::GetFullDescription(int item_idn) {
    std::string text = GetDescription(item_idn);
    if (const std::string option = GetOptionDescription(item_idn); !option.empty()) text = Lines(text, option);
    if (const std::string time = GetTimeDescription(item_idn); !time.empty()) text = Lines(text, time);
    return text;
}

bool Tooltip_GameItem::CreateTooltip(Tooltip& host) {
    if (!TooltipStaticIconProperty::CreateTooltip(host)) return false;
    const Shared<GameItemInfo> info = Row(mIDN);
    // An unknown id is logged and ends here, before an icon is made; the manager then closes the
    // host.
    if (!info) {
        LogError(Format("dont find gameitem info : {0}", mIDN));
        return false;
    }
    CreateIcon();
    FillHeader(GetUpperName(info->ItemType), GetName(mIDN), GetHaveInfo(mIDN), GetFullDescription(mIDN));
    return true;
}

}  // namespace zqd
