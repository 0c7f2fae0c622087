/*
 * Defines the plain data records that hold application, game, battle and main page settings. Four
 * top records, CS_AppConfig, CS_GameConfig, CS_BattleConfig and CS_PageMainConfig, reach their
 * smaller parts through Shared, so a part can be named above the struct that defines it. Flag
 * fields are read through thin wrappers over HasAnyFlag, and lookup methods take a key such as a
 * link type, a dialogue type or a page name. Numbers and flags start at zero, so a record that has
 * not been filled shows zero limits and no set bits.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "base/list.h"
#include "base/shared.h"
#include "net/codec/record.h"
#include "net/packets/battle_enums.h"
#include "net/packets/config_enums.h"
#include "net/packets/fwd.h"
#include "net/packets/reward.h"
#include "net/packets/reward_enums.h"

// Records for the configuration that the account login delivers.
namespace zqd {

// --- Application settings ---

struct CS_AppConfig : VRL::Record {
    ZQD_RECORD;
    std::string localize_web_url;
    SharedList<Shared<CS_UrlConfig>> url_list;
    int32_t webloading_timeout = 0;
    bool navercafe_widget_use = false;
    List<Shared<CS_LocalizeConfig>> support_localize;
    std::string abuse_filter_type;
    // Value initialisation makes this zero, which is eAppConfigFlag::None, so HasFlag sees no bit
    // set until the record is filled.
    eAppConfigFlag flags{};
    std::string input_disallow_regex_pattern;
    std::string name_disallow_regex_pattern;
    uint8_t agreement_idx = 0;

    bool HasFlag(eAppConfigFlag flag) const { return HasAnyFlag(flags, flag); }
    // Returns the whole record and not just the url, so the caller also gets the two integers and
    // the config_flags that belong to the link.
    Shared<CS_UrlConfig> GetLinkUrl(eLinkURLType url_type) const;
};

struct CS_UrlConfig : VRL::Record {
    ZQD_RECORD;
    eLinkURLType url_type{};
    std::string url;
    int32_t int_value = 0;
    int32_t int_value2 = 0;
    // Both bits fit together: a value of 3 carries ShowConfirm and CallbackClicked at once.
    eUrlConfigFlag config_flags{};
};

struct CS_LocalizeConfig : VRL::Record {
    ZQD_RECORD;
    std::string localize;
    std::string alias;
    std::string icon_name;
    std::string font_asset_name;
    std::string localize_name;
    std::string localize_default_code;
};

// --- Game settings ---

struct CS_GameConfig : VRL::Record {
    ZQD_RECORD;
    // As a uint8_t this cap can't go above 255, although the battle records carry a player's level
    // as int32_t.
    uint8_t account_level_max = 0;
    uint8_t coupon_min_length = 0;
    uint8_t raid_title_max_length = 0;
    uint8_t achievement_version = 0;
    SharedList<Shared<CS_GameConfig_GameItemUpdate>> gameitem_updatelist;
    SharedList<Shared<CS_PointMixConfig>> point_mix_config_list;
    SharedList<Shared<CS_ForcedDialogueCompleteStepConfig>> forced_dialogue_complete_list;
    uint8_t dialogue_typing_speed = 0;
    uint8_t adreward_loading_timeout = 0;
    eGameConfigFlag gameconfig_flags{};
    uint8_t adreward_background_load_interval = 0;
    Shared<CS_GameConfig_NicknameConfig> nickname_config;
    uint8_t refresh_btn_timeout = 0;
    // This mask and the V2 mask below are separate sets of bits. The same number differs between
    // them: 16 is Dungeon_17 here and Duel2Introduce1 there.
    eClientDialogueType enabled_client_dialogue_types{};
    eClientDialogueFlagV2 enabled_client_dialogue_flagv2s{};
    // Test this for null before reading through it.
    Shared<CS_CollectionConfig> collecion_config;  // nullable

    bool HasFlag(eGameConfigFlag flag) const { return HasAnyFlag(gameconfig_flags, flag); }
    int32_t GetForcedDialogueCompleteStep(eFORCED_DIALOGUE_TYPE type) const;
    bool IsForcedDialogueCompleted(eFORCED_DIALOGUE_TYPE type, int32_t step) const;
};

struct CS_GameConfig_GameItemUpdate : VRL::Record {
    ZQD_RECORD;
    int32_t idn = 0;
    DateTime delete_time;
};

struct CS_ForcedDialogueCompleteStepConfig : VRL::Record {
    ZQD_RECORD;
    eFORCED_DIALOGUE_TYPE dialogue_type{};
    int32_t complete_step = 0;
};

struct CS_GameConfig_NicknameConfig : VRL::Record {
    ZQD_RECORD;
    // The two bits work in opposite senses: DisableChange takes something away and EnableReUse
    // grants it. Zero therefore means that changes are not disabled and that reuse is not enabled.
    eNicknameChangeFlag flags{};
    uint8_t nickname_length_min = 0;
    uint8_t nickname_length_max = 0;
    int32_t change_timeout_days = 0;
    int32_t change_count_max = 0;
    // Null is a legal value, so code that shows or compares the cost has to handle a config
    // without one.
    Shared<CS_Point> change_cost_point;  // nullable

    bool HasFlag(eNicknameChangeFlag flag) const { return HasAnyFlag(flags, flag); }
};

// --- Battle settings ---

struct CS_BattleConfig : VRL::Record {
    ZQD_RECORD;
    float battle_useitem_global_cooltime = 0;
    float battle_defense_command_value = 0;
    float battle_defense_command_cooltime = 0;
    float battle_defense_command_cooltime_by_activetime = 0;
    uint8_t battle_markerbuff_max_stack = 0;
    double battle_levelmultiply_const = 0;
    eGlobalBattleConfigFlag global_battle_flag{};
    Shared<P_BattleClientConfig> client_config;
    SharedList<Shared<P_BattleFightingPowerCompareData>> fp_compare_level;
    eCardMeterTypeFlag battle_damage_meter_type{};

    bool HasGlobalFlag(eGlobalBattleConfigFlag flag) const { return HasAnyFlag(global_battle_flag, flag); }
    eFightingPowerCompareLevel GetFightingPowerCompareLevel(int32_t my_power, int32_t req_power) const;
};

struct P_BattleClientConfig : VRL::Record {
    ZQD_RECORD;
    float text_anim_speed = 0;
    float target_arrow_speed = 0;
    // The speeds are floats, so compare them with float values: 1.1f and the double 1.1 are not
    // equal.
    SharedList<float> allow_battle_speed_list;
};

struct P_BattleFightingPowerCompareData : VRL::Record {
    ZQD_RECORD;
    eFightingPowerCompareLevel level{};
    // This is a float, while GetFightingPowerCompareLevel takes both powers as int32_t.
    float min_value = 0;
};

// --- Main page settings ---

struct CS_PageMainConfig : VRL::Record {
    ZQD_RECORD;
    SharedList<Shared<CS_PageMainBGConfigData>> main_bg_config_list;
    SharedList<Shared<CS_PageMainContentOpenData>> content_open_list;
    // Kept apart from content_open_list because its entries add a value; they still have
    // content_type and open_time from their base.
    SharedList<Shared<CS_PageMainContentOpenWithValueData>> content_openvalue_list;
    SharedList<Shared<CS_PageMainPointMenuData>> point_menu_list;

    // The entries are named without the "PAGE_" of the page's name.
    Shared<CS_PageMainPointMenuData> GetPointMenu(std::string_view page_name) const;
};

struct CS_PageMainBGConfigData : VRL::Record {
    ZQD_RECORD;
    std::string bg_name;
    std::string effect_name;
    DateTime end_time;
    uint8_t begin_hourofday = 0;
    uint8_t end_hourofday = 0;
};

struct CS_PageMainContentOpenData : VRL::Record {
    ZQD_RECORD;
    eOpenWaitContents content_type{};
    DateTime open_time;
};

// A base class must be complete, so CS_PageMainContentOpenData has to stay defined above this
// struct.
struct CS_PageMainContentOpenWithValueData : CS_PageMainContentOpenData {
    ZQD_RECORD;
    int32_t value = 0;
};

struct CS_PageMainPointMenuData : VRL::Record {
    ZQD_RECORD;
    // Holds the short form of the name: a page called PAGE_SHOP, for instance, would be stored as
    // SHOP.
    std::string page_name;
    List<ePOINT_TYPE> point_order_list;
};

}  // namespace zqd
