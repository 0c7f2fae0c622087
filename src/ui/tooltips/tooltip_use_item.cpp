/*
 * Fills the icon layout for a use item from three sources: the item table gives the name, the
 * player's data the amount owned, and the item's active skill the description. The overloads that
 * take an id look up the item and pass it on, so a missing item ends in an empty text instead of
 * an error. CreateTooltip is stricter: it logs a missing item or skill and shows nothing.
 */
#include "ui/tooltips/tooltip_use_item.h"

#include "base/format.h"
#include "base/log.h"
#include "net/packets/config.h"
#include "net/packets/reward.h"
#include "player/battle_data.h"
#include "player/player_use_item_data.h"
#include "system/global_data.h"
#include "tables/skill_info.h"
#include "tables/use_item_info.h"
#include "ui/ui_color.h"

namespace zqd {

namespace {

using Preset = UIColor::eCOLOR_PRE_SET;

std::string Code(Preset preset) {
    return UIColor::GetPresetColorString(preset);
}

Shared<SkillInfo> ActiveSkill(const UseItemInfo& info) {
    return SkillInfoManager::Instance().GetInfoByStrKey(info.ActiveSkillID);
}

}  // namespace

std::string Tooltip_UseItem::GetUpperName() {
    return Format("[{0}]{1}[-]", Code(Preset::BeigeStrong), GlobalData::GetLocalizeText("TOOLTIP_UseItem"));
}

std::string Tooltip_UseItem::GetName(const Shared<UseItemInfo>& info) {
    if (!info) return {};
    return Format("[{0}]{1}[-]", Code(Preset::BeigeGraWeak), GlobalData::GetLocalizeText(info->NameKey));
}

std::string Tooltip_UseItem::GetName(int useitem_idn) {
    return GetName(UseItemInfoManager::Instance().GetInfoByIntKey(useitem_idn));
}

// An item the player has no entry for counts as 0, so the text is still made. `count` is set in
// both cases, for callers that need the number beside the text.
std::string Tooltip_UseItem::GetHaveInfo(int useitem_idn, int& count) {
    const Shared<CS_UseItemData> item = PlayerUseItemData::Instance().GetUseItem(useitem_idn);
    count = item ? item->useitem_count : 0;
    return GlobalData::GetLocalizeText("TOOLTIP_PossessionNum", count);
}

std::string Tooltip_UseItem::GetHaveInfo(int useitem_idn) {
    int count = 0;
    return GetHaveInfo(useitem_idn, count);
}

// Two parts on separate lines: the skill's description, then its own cool time together with the
// one shared by use items in battle. That shared time comes from the battle config and is shown as
// 0 while there is none.
std::string Tooltip_UseItem::GetDescription(const Shared<SkillInfo>& skill) {
    if (!skill) return {};
    const Shared<CS_BattleConfig>& config = BattleData::Instance().BattleConfig();
    const float global_cool_time = config ? config->battle_useitem_global_cooltime : 0;
    return Format("{0}\n{1}", skill->GetDescription(true),
                  GlobalData::GetLocalizeText("TOOLTIP_UseItem_Cooltime", Code(Preset::BeigeStrong),
                                              Code(Preset::BeigeWeak), skill->CoolTime, global_cool_time));
}

// Empty for a missing item, and also for an item whose active skill is not found, through the
// overload above.
std::string Tooltip_UseItem::GetDescription(const Shared<UseItemInfo>& info) {
    return info ? GetDescription(ActiveSkill(*info)) : "";
}

std::string Tooltip_UseItem::GetDescription(int useitem_idn) {
    return GetDescription(UseItemInfoManager::Instance().GetInfoByIntKey(useitem_idn));
}

bool Tooltip_UseItem::CreateTooltip(Tooltip& host) {
    if (!TooltipStaticIconProperty::CreateTooltip(host)) return false;
    const Shared<UseItemInfo> info = UseItemInfoManager::Instance().GetInfoByIntKey(mIDN);
    if (!info) {
        LogError(Format("dont find useitem info : {0}", mIDN));
        return false;
    }
    // Both lookups come before CreateIcon, so a failure leaves no icon copy in the frame. The
    // skill found here is passed straight to GetDescription, which saves looking it up again.
    const Shared<SkillInfo> skill = ActiveSkill(*info);
    if (!skill) {
        LogError("dont find active skill id : " + info->ActiveSkillID);
        return false;
    }
    CreateIcon();
    FillHeader(GetUpperName(), GetName(info), GetHaveInfo(mIDN), GetDescription(skill));
    return true;
}

}  // namespace zqd
