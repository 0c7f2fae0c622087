/*
 * Builds sprite names and hands them to the UISprite on the same object. The setters mostly join a
 * fixed prefix, a value and sometimes a suffix, and end in Setup, which just replaces the name;
 * SetupFromSet first lets SkinManager pick an atlas. Enum values enter a name as Format writes
 * them, so that text and the prefixes must match the sprite names in the art. What was set is kept
 * in the sprite alone, so the last call decides what shows.
 */
#include "ui/widgets/ui_icon.h"

#include "base/format.h"
#include "battle/game_calculator.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_atlas.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/battle_enums.h"
#include "net/packets/guild_enums.h"
#include "net/packets/reward.h"
#include "player/player_game_buff_data.h"
#include "system/bundles/skin_manager.h"
#include "tables/card_enums.h"
#include "tables/game_item_info.h"
#include "tables/info_static.h"
#include "tables/skill_enums.h"

namespace zqd {

namespace {

// The grey look is a sprite of its own with this suffix, not a tint, so a name used with it needs
// both versions in the atlas.
const char* Gray(bool gray) {
    return gray ? "_gray" : "";
}

const char* Small(bool small) {
    return small ? "_S" : "";
}

// The sprite names don't follow the enumerators, hence this mapping by hand: CPRate, for example,
// shows img_skill_cardPiece. A group not listed gives an empty text.
const char* GuildSkillSprite(eGuildSkillGroupType group) {
    switch (group) {
        case eGuildSkillGroupType::GetExp: return "img_skill_exp";
        case eGuildSkillGroupType::GetGold: return "img_skill_gold";
        case eGuildSkillGroupType::EquipRate: return "img_skill_equip";
        case eGuildSkillGroupType::CPRate: return "img_skill_cardPiece";
        default: return "";
    }
}

}  // namespace

ZQD_DESCRIBE(UIIcon) {
    ZQD_FIELDS(m_CustomAtlases);
}

// Looked up on first use and kept, which is why the member is mutable. Callers use the result
// without a test, so the object must carry a UISprite.
Ref<UISprite> UIIcon::IconSprite() const {
    if (!mIconSprite) mIconSprite = GetComponent<UISprite>();
    return mIconSprite;
}

void UIIcon::Setup(std::string_view name) {
    IconSprite()->SetSpriteName(name);
}

// The manager deals with the atlas before the name is set. When there is no SkinManager, the name
// is still set and is looked for in the atlas the sprite already has.
void UIIcon::SetupFromSet(std::string_view set_name, std::string_view atlas_name, std::string_view name) {
    if (const Ref<SkinManager> skins = SkinManager::Find()) {
        skins->SetupMultipleIconRef(set_name, IconSprite(), atlas_name, name);
    }
    Setup(name);
}

std::string UIIcon::IconName() const {
    return IconSprite()->SpriteName();
}

bool UIIcon::ContainIcon(std::string_view name) const {
    return IconSprite()->ContainSprite(name);
}

void UIIcon::SetDimensions(int width, int height) {
    IconSprite()->SetDimensions(width, height);
}

void UIIcon::MakePixelPerfect() {
    IconSprite()->MakePixelPerfect();
}

void UIIcon::SetAlpha(float alpha) {
    IconSprite()->SetAlpha(alpha);
}

void UIIcon::SetDepth(int depth) {
    IconSprite()->SetDepth(depth);
}

void UIIcon::SetupCardRaceIcon(eCARD_RACE_TYPE race, bool gray) {
    Setup(Format("icon_racetype_{0}{1}", race, Gray(gray)));
}

void UIIcon::SetupMiddleRaceType(eCARD_RACE_TYPE race) {
    Setup(Format("frm_S_racetype_{0}", race));
}

void UIIcon::SetupTooSmallRaceType(eCARD_RACE_TYPE race) {
    Setup(Format("icon_racetype_{0}_ss", race));
}

void UIIcon::SetupCardTypeIcon(eCARD_TYPE type, bool gray) {
    Setup(Format("icon_cardtype_{0}{1}", type, Gray(gray)));
}

void UIIcon::SetupMiddleCardType(eCARD_TYPE type) {
    Setup(Format("frm_S_cardtype_{0}", type));
}

void UIIcon::SetupTooSmallCardType(eCARD_TYPE type) {
    Setup(Format("icon_cardtype_{0}_ss", type));
}

void UIIcon::SetupCardGradeIcon(int grade, bool gray) {
    // Grade 0 gives icon_cardgrade_all, and grade 3 in grey gives icon_cardgrade_3_gray.
    Setup(Format("icon_cardgrade_{0}{1}", grade == 0 ? "all" : std::to_string(grade), Gray(gray)));
}

std::string UIIcon::SetupFunctionType(eFUNCTION_TYPE function) {
    // These two shield functions have no picture of their own and share the plain shield's, so the
    // returned name is the same for all three.
    if (function == eFUNCTION_TYPE::ShieldMaxHP || function == eFUNCTION_TYPE::ShieldAttackPower) {
        function = eFUNCTION_TYPE::Shield;
    }
    Setup(Format("icon_func_{0}", function));
    return IconName();
}

void UIIcon::SetupSkillIcon(eSKILL_TYPE skill_type, std::string_view icon_id) {
    // Theme skills take their pictures from the Passive atlas. Only the id uiframe gets a name for
    // themes, icon_skill_uiframe_theme; other theme ids use the same name as any skill.
    const bool is_theme = skill_type == eSKILL_TYPE::Theme;
    SetupFromSet(SkinManager::ICON_SKILL_MULTI, Format("Icon_Skill_{0}", is_theme ? eSKILL_TYPE::Passive : skill_type),
                 Format("icon_skill_{0}{1}", icon_id, is_theme && icon_id == "uiframe" ? "_theme" : ""));
}

// Command pictures sit in the atlas of the active skills, so the atlas name is fixed here.
void UIIcon::SetupCommandIcon(eCOMMAND_TYPE command) {
    SetupFromSet(SkinManager::ICON_SKILL_MULTI, "Icon_Skill_Active", Format("icon_cmd_{0}", command));
}

void UIIcon::SetupGameBuffIcon(eGameBuffIconCategory category) {
    Setup(Format("icon_{0}", category));
}

void UIIcon::SetupAddictionProtectIcon(int step) {
    Setup(Format("icon_addiction_{0}", step));
}

void UIIcon::SetupExpIcon() {
    Setup("icon_rewardtype_Exp");
}

// Mileage points have one picture per id, and value is that id; for other types value is ignored.
void UIIcon::SetupRewardIcon(eREWARD_TYPE reward_type, int value) {
    if (reward_type == eREWARD_TYPE::MileagePoint) {
        SetupMileagePoint(value);
    } else {
        Setup(Format("icon_rewardtype_{0}", reward_type));
    }
}

// No reward leaves the picture as it was; nothing is cleared.
void UIIcon::SetupRewardIcon(const Shared<CS_RewardData>& reward) {
    if (reward) SetupRewardIcon(reward->reward_type, reward->reward_value);
}

// Points have no names of their own here and show the picture of the matching reward.
void UIIcon::SetupPointIcon(ePOINT_TYPE point_type) {
    SetupRewardIcon(GameCalculator::Point2Reward(point_type), 0);
}

void UIIcon::SetupMileagePoint(int mileage_id) {
    Setup(Format("icon_rewardtype_MileagePoint_{0}", mileage_id));
}

// The name ends in the icon id from the table, not in the gacha id, so several gachas can share a
// picture.
void UIIcon::SetupGachaIcon(int gacha_id) {
    Setup("icon_gacha_" + InfoStatic::GetGachaInfo(gacha_id, InfoStatic::eGachaInfoCategory::IconID));
}

void UIIcon::SetupGiftBoxIcon(int box_id) {
    Setup("icon_giftbox_" + InfoStatic::GetGiftBoxInfo(box_id, InfoStatic::eGiftBoxCategory::IconID));
}

// No item shows no picture.
void UIIcon::SetupGameItemIcon(int item_id) {
    // Valid ids start at 1; 0 and negative ids clear the name and skip the table lookup.
    if (item_id < 1) return Setup("");
    Setup("icon_gameitem_" + GameItemInfo::GetGameItemInfo(item_id, GameItemInfo::eGameItemInfoCategory::IconID));
}

void UIIcon::SetupGameItemFunction(eGameItem_FunctionType function) {
    Setup(Format("icon_gifunc_{0}", function));
}

void UIIcon::SetupUseItemIcon(std::string_view icon_id) {
    Setup(Format("icon_use_{0}", icon_id));
}

void UIIcon::SetupGachaShopCardIcon(int frame) {
    Setup(Format("icon_gachashop_card_{0}", frame));
}

void UIIcon::SetupGachaShopItemIcon(int frame) {
    Setup(Format("icon_gachashop_item_{0}", frame));
}

void UIIcon::SetupGemStoreIcon(std::string_view name) {
    Setup(Format("icon_gem_{0}", name));
}

void UIIcon::SetupGemStoreCurrencyIcon(std::string_view currency) {
    SetupGemStoreIcon(currency);
}

void UIIcon::SetupGemStoreBlueGemIcon(std::string_view name) {
    Setup(Format("icon_bluegem_{0}", name));
}

void UIIcon::SetupGemStoreGoldIcon(std::string_view name) {
    Setup(Format("icon_gold_{0}", name));
}

void UIIcon::SetupPackageBtnIcon(std::string_view name) {
    Setup(Format("icon_package_{0}", name));
}

void UIIcon::SetupItemMixCategoryIcon(std::string_view name) {
    Setup(Format("icon_itemmix_{0}", name));
}

void UIIcon::SetupEquipmentIcon(std::string_view icon_id) {
    SetupFromSet(SkinManager::ICON_EQUIP_MULTI, "Icon_Equip", Format("icon_equip_{0}", icon_id));
}

void UIIcon::SetupEquipmentSetIcon(std::string_view set_icon_id) {
    Setup(Format("icon_equipset_{0}", set_icon_id));
}

// Uses the same atlas as the equipment icons; only the prefix differs, ico_ instead of
// icon_equip_.
void UIIcon::SetupSocketResourceIcon(std::string_view icon_id) {
    SetupFromSet(SkinManager::ICON_EQUIP_MULTI, "Icon_Equip", Format("ico_{0}", icon_id));
}

// Picks no atlas, unlike SetupSocketResourceIcon, so the sprite has to be on one that contains
// this name already. The same goes for the lock.
void UIIcon::SetupSocketResourceAddIcon() {
    Setup("ico_JewelAdd");
}

void UIIcon::SetupSocketResourceLockIcon() {
    Setup("ico_Lock");
}

// The suffix marks the disabled rune, so the enabled one has the bare name.
void UIIcon::SetupDungeonRuneIcon(int /*dungeon_id*/, uint8_t stage_index, bool enabled) {
    Setup(Format("icon_rune_{0}{1}", stage_index, enabled ? "" : "_disable"));
}

void UIIcon::SetupRuneLockIcon() {
    Setup("icon_rune_lock");
}

void UIIcon::SetupWorldMapIcon(std::string_view dungeon_id) {
    Setup(Format("icon_map_{0}", dungeon_id));
}

void UIIcon::SetupWorldMapCloud(int cloud_id, bool shadow) {
    // The id is padded to two digits: cloud 3 with its shadow is cloud03s, cloud 12 without it is
    // cloud12.
    Setup(Format("cloud{0:00}{1}", cloud_id, shadow ? "s" : ""));
}

void UIIcon::SetupRaidMapIcon(int raid_id) {
    Setup(Format("icon_raid_{0}", raid_id));
}

// A stage without a requirement icon shows none.
void UIIcon::SetupRaidIcon(std::string_view name) {
    // Without this test an empty name would ask for the bare prefix icon_raid_.
    if (name.empty()) return Setup("");
    Setup(Format("icon_raid_{0}", name));
}

void UIIcon::SetupEventIcon(std::string_view image) {
    Setup(Format("icon_event_{0}", image));
}

void UIIcon::SetupEventTypeIcon(std::string_view type) {
    Setup(Format("icon_eventType_{0}", type));
}

void UIIcon::SetupMissionIcon(std::string_view name) {
    Setup(Format("icon_mission_{0}", name));
}

void UIIcon::SetupAchievementIcon(std::string_view name) {
    Setup(Format("icon_achievement_{0}", name));
}

void UIIcon::SetupUnlockIcon(std::string_view name) {
    Setup(Format("icon_unlock_{0}", name));
}

void UIIcon::SetupLanguageIcon(std::string_view language_code) {
    Setup(Format("icon_language_{0}", language_code));
}

std::string UIIcon::GetGuildEmblemSpirteName() {
    return "guild_emblem";
}

// Builds on the overload without an index, so the prefix is written in one place; index 7 gives
// guild_emblem_07.
std::string UIIcon::GetGuildEmblemSpirteName(int index) {
    return Format("{0}_{1:00}", GetGuildEmblemSpirteName(), index);
}

std::string UIIcon::GetGuildEmblemPatternSpirteName() {
    return "guild_sub";
}

std::string UIIcon::GetGuildEmblemPatternSpirteName(int index) {
    return Format("{0}_{1:00}", GetGuildEmblemPatternSpirteName(), index);
}

void UIIcon::SetupGuildEmblem(int index) {
    Setup(GetGuildEmblemSpirteName(index));
}

// The background is drawn from the patterns, so index 7 shows guild_sub_07.
void UIIcon::SetupGuildEmblemBackGround(int index) {
    Setup(GetGuildEmblemPatternSpirteName(index));
}

void UIIcon::SetupGuildSkill(eGuildSkillGroupType group, bool small) {
    Setup(Format("{0}{1}", GuildSkillSprite(group), Small(small)));
}

void UIIcon::SetupGuildSkillLevel(int level, bool small) {
    // Level 5 in small is img_skill_lv05_S.
    Setup(Format("img_skill_lv{0:00}{1}", level, Small(small)));
}

void UIIcon::SetupGuildPoint(eGUILD_POINT_TYPE point_type) {
    Setup(Format("icon_guild_{0}", point_type));
}

}  // namespace zqd
