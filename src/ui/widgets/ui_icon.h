#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"

namespace zqd {

class UIAtlas;
class UISprite;
enum class eCARD_RACE_TYPE : int32_t;
enum class eCARD_TYPE : int32_t;
enum class eCOMMAND_TYPE : uint8_t;
enum class eFUNCTION_TYPE : int32_t;
enum class eGameBuffIconCategory : int32_t;
enum class eGameItem_FunctionType : uint8_t;
enum class eGUILD_POINT_TYPE : uint8_t;
enum class eGuildSkillGroupType : uint8_t;
enum class ePOINT_TYPE : uint8_t;
enum class eREWARD_TYPE : uint8_t;
enum class eSKILL_TYPE : int32_t;

// Turns a game value into a sprite name, which the sprite on its object then shows. Skill, command, equipment and
// socket icons choose their atlas; all others are looked for in the atlas that the sprite has.
class UIIcon : public Component {
    ZQD_COMPONENT(UIIcon, Component);

public:
    Ref<UISprite> IconSprite() const;
    void Setup(std::string_view name);
    std::string IconName() const;
    bool ContainIcon(std::string_view name) const;
    void SetDimensions(int width, int height);
    void MakePixelPerfect();
    void SetAlpha(float alpha);
    void SetDepth(int depth);

    // --- Cards ---
    void SetupCardRaceIcon(eCARD_RACE_TYPE race, bool gray);
    void SetupMiddleRaceType(eCARD_RACE_TYPE race);
    void SetupTooSmallRaceType(eCARD_RACE_TYPE race);
    void SetupCardTypeIcon(eCARD_TYPE type, bool gray);
    void SetupMiddleCardType(eCARD_TYPE type);
    void SetupTooSmallCardType(eCARD_TYPE type);
    // Grade 0 stands for all grades.
    void SetupCardGradeIcon(int grade, bool gray);

    // --- Skills, battle and buffs ---
    // Returns the name of the sprite.
    std::string SetupFunctionType(eFUNCTION_TYPE function);
    void SetupSkillIcon(eSKILL_TYPE skill_type, std::string_view icon_id);
    void SetupCommandIcon(eCOMMAND_TYPE command);
    void SetupGameBuffIcon(eGameBuffIconCategory category);
    void SetupAddictionProtectIcon(int step);
    void SetupExpIcon();

    // --- Rewards, points, items and shops ---
    void SetupRewardIcon(eREWARD_TYPE reward_type, int value);
    void SetupRewardIcon(const Shared<CS_RewardData>& reward);
    void SetupPointIcon(ePOINT_TYPE point_type);
    void SetupMileagePoint(int mileage_id);
    void SetupGachaIcon(int gacha_id);
    void SetupGiftBoxIcon(int box_id);
    void SetupGameItemIcon(int item_id);
    void SetupGameItemFunction(eGameItem_FunctionType function);
    void SetupUseItemIcon(std::string_view icon_id);
    void SetupGachaShopCardIcon(int frame);
    void SetupGachaShopItemIcon(int frame);
    void SetupGemStoreIcon(std::string_view name);
    void SetupGemStoreCurrencyIcon(std::string_view currency);
    void SetupGemStoreBlueGemIcon(std::string_view name);
    void SetupGemStoreGoldIcon(std::string_view name);
    void SetupPackageBtnIcon(std::string_view name);
    void SetupItemMixCategoryIcon(std::string_view name);

    // --- Equipment ---
    void SetupEquipmentIcon(std::string_view icon_id);
    void SetupEquipmentSetIcon(std::string_view set_icon_id);
    void SetupSocketResourceIcon(std::string_view icon_id);
    void SetupSocketResourceAddIcon();
    void SetupSocketResourceLockIcon();

    // --- Maps, raids, events, missions and settings ---
    // All dungeons have the same runes.
    void SetupDungeonRuneIcon(int dungeon_id, uint8_t stage_index, bool enabled);
    void SetupRuneLockIcon();
    void SetupWorldMapIcon(std::string_view dungeon_id);
    void SetupWorldMapCloud(int cloud_id, bool shadow);
    void SetupRaidMapIcon(int raid_id);
    void SetupRaidIcon(std::string_view name);
    void SetupEventIcon(std::string_view image);
    void SetupEventTypeIcon(std::string_view type);
    void SetupMissionIcon(std::string_view name);
    void SetupAchievementIcon(std::string_view name);
    void SetupUnlockIcon(std::string_view name);
    void SetupLanguageIcon(std::string_view language_code);

    // --- Guild ---
    // Without an index, what the names of all symbols, or of all patterns, begin with.
    static std::string GetGuildEmblemSpirteName();
    static std::string GetGuildEmblemSpirteName(int index);
    static std::string GetGuildEmblemPatternSpirteName();
    static std::string GetGuildEmblemPatternSpirteName(int index);
    void SetupGuildEmblem(int index);
    void SetupGuildEmblemBackGround(int index);
    void SetupGuildSkill(eGuildSkillGroupType group, bool small);
    void SetupGuildSkillLevel(int level, bool small);
    void SetupGuildPoint(eGUILD_POINT_TYPE point_type);

private:
    void SetupFromSet(std::string_view set_name, std::string_view atlas_name, std::string_view name);

    // Kept loaded with the icon.
    List<Shared<UIAtlas>> m_CustomAtlases;
    mutable Ref<UISprite> mIconSprite;
};

}  // namespace zqd
