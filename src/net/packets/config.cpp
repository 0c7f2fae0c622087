/*
 * Answers questions about the configuration records and describes the fields of those records to
 * the codec. The lookups search a list for one key and fall back to a fixed answer when there is
 * no entry: null, step 0 or a compare level. They only read the configuration, so they depend on
 * its lists being filled first. The power comparison also depends on the order of its list, since
 * the first rule that fits decides.
 */
#include "net/packets/config.h"

#include <limits>

#include "base/text.h"
#include "net/codec/describe.h"
#include "net/packets/card.h"
#include "net/packets/currency.h"
#include "net/packets/lookup.h"

namespace zqd {

// Null if no entry has this type, so check before reading the url.
Shared<CS_UrlConfig> CS_AppConfig::GetLinkUrl(eLinkURLType url_type) const {
    return FirstWith(url_list, &CS_UrlConfig::url_type, url_type);
}

int32_t CS_GameConfig::GetForcedDialogueCompleteStep(eFORCED_DIALOGUE_TYPE type) const {
    const auto entry =
        FirstWith(forced_dialogue_complete_list, &CS_ForcedDialogueCompleteStepConfig::dialogue_type, type);
    // Without an entry the step is 0, so IsForcedDialogueCompleted is true for any step from 0 up.
    return entry ? entry->complete_step : 0;
}

// Reaching the configured step is enough: with a complete step of 3, step 3 is completed and step
// 2 is not.
bool CS_GameConfig::IsForcedDialogueCompleted(eFORCED_DIALOGUE_TYPE type, int32_t step) const {
    return step >= GetForcedDialogueCompleteStep(type);
}

// Rates a requirement by the ratio of required to own power, so a higher ratio means a harder
// fight. With 1200 required and 1000 owned the ratio is 1.2, and rules with limits 0.8, 1.0 and
// 1.5 give the level of the third.
eFightingPowerCompareLevel CS_BattleConfig::GetFightingPowerCompareLevel(int32_t my_power, int32_t req_power) const {
    // Without a positive requirement or a rule list there is nothing to compare, which is reported
    // as Unknown and not as easy.
    if (req_power <= 0 || !fp_compare_level) return eFightingPowerCompareLevel::Unknown;
    // A power of 0 would divide by zero. Infinity lies above every finite limit, so such a player
    // ends at Hard.
    const float ratio = my_power == 0 ? std::numeric_limits<float>::infinity()
                                      : static_cast<float>(req_power) / static_cast<float>(my_power);
    // min_value acts as an upper limit for the ratio, and the first match wins. The rules must
    // therefore be in ascending order, or a wide limit would hide the narrower ones behind it.
    const auto rule = FirstWhere(
        fp_compare_level, [&](const P_BattleFightingPowerCompareData& entry) { return ratio <= entry.min_value; });
    // A ratio above every limit is Hard, so the list needs no closing entry.
    return rule ? rule->level : eFightingPowerCompareLevel::Hard;
}

Shared<CS_PageMainPointMenuData> CS_PageMainConfig::GetPointMenu(std::string_view page_name) const {
    // The menu list names pages without the prefix, so "PAGE_SHOP" is looked up as "SHOP". A name
    // that has no prefix is looked up unchanged.
    return FirstWith(point_menu_list, &CS_PageMainPointMenuData::page_name, Replace(page_name, "PAGE_", ""));
}

ZQD_DESCRIBE_RECORD(CS_AppConfig, Record, ZQD_FIELD(localize_web_url), ZQD_FIELD(url_list),
                    ZQD_FIELD(webloading_timeout).From(29), ZQD_FIELD(navercafe_widget_use).From(38),
                    ZQD_FIELD(support_localize).From(56), ZQD_FIELD(abuse_filter_type).From(59),
                    ZQD_FIELD(flags).From(84), ZQD_FIELD(input_disallow_regex_pattern).From(92),
                    ZQD_FIELD(name_disallow_regex_pattern).From(92), ZQD_FIELD(agreement_idx).From(96));
ZQD_DESCRIBE_RECORD(CS_UrlConfig, Record, ZQD_FIELD(url_type), ZQD_FIELD(url), ZQD_FIELD(int_value),
                    ZQD_FIELD(int_value2).From(27), ZQD_FIELD(config_flags).From(57));
ZQD_DESCRIBE_RECORD(CS_LocalizeConfig, Record, ZQD_FIELD(localize), ZQD_FIELD(alias), ZQD_FIELD(icon_name),
                    ZQD_FIELD(font_asset_name), ZQD_FIELD(localize_name).From(60),
                    ZQD_FIELD(localize_default_code).From(60));
// collecion_config is the one field here marked nullable, so code that uses it has to allow for
// null.
ZQD_DESCRIBE_RECORD(CS_GameConfig, Record, ZQD_FIELD(account_level_max), ZQD_FIELD(coupon_min_length),
                    ZQD_FIELD(raid_title_max_length).From(42), ZQD_FIELD(achievement_version).From(45),
                    ZQD_FIELD(gameitem_updatelist).From(46), ZQD_FIELD(point_mix_config_list).From(55),
                    ZQD_FIELD(forced_dialogue_complete_list).From(56), ZQD_FIELD(dialogue_typing_speed).From(56),
                    ZQD_FIELD(adreward_loading_timeout).From(59), ZQD_FIELD(gameconfig_flags).From(59),
                    ZQD_FIELD(adreward_background_load_interval).From(59), ZQD_FIELD(nickname_config).From(78),
                    ZQD_FIELD(refresh_btn_timeout).From(78), ZQD_FIELD(enabled_client_dialogue_types).From(79),
                    ZQD_FIELD(enabled_client_dialogue_flagv2s).From(79),
                    ZQD_FIELD(collecion_config).Nullable().From(86));
ZQD_DESCRIBE_RECORD(CS_GameConfig_GameItemUpdate, Record, ZQD_FIELD(idn), ZQD_FIELD(delete_time));
ZQD_DESCRIBE_RECORD(CS_ForcedDialogueCompleteStepConfig, Record, ZQD_FIELD(dialogue_type), ZQD_FIELD(complete_step));
// A nickname config can come without change_cost_point, so check it before reading a cost.
ZQD_DESCRIBE_RECORD(CS_GameConfig_NicknameConfig, Record, ZQD_FIELD(flags), ZQD_FIELD(nickname_length_min),
                    ZQD_FIELD(nickname_length_max), ZQD_FIELD(change_timeout_days), ZQD_FIELD(change_count_max),
                    ZQD_FIELD(change_cost_point).Nullable());
// The fields do not ascend by their From numbers: fp_compare_level, with 68, follows fields with
// 79.
ZQD_DESCRIBE_RECORD(CS_BattleConfig, Record, ZQD_FIELD(battle_useitem_global_cooltime),
                    ZQD_FIELD(battle_defense_command_value), ZQD_FIELD(battle_defense_command_cooltime),
                    ZQD_FIELD(battle_defense_command_cooltime_by_activetime).From(50),
                    ZQD_FIELD(battle_markerbuff_max_stack), ZQD_FIELD(battle_levelmultiply_const).From(79),
                    ZQD_FIELD(global_battle_flag).From(79), ZQD_FIELD(client_config).From(79),
                    ZQD_FIELD(fp_compare_level).From(68), ZQD_FIELD(battle_damage_meter_type).From(83));
ZQD_DESCRIBE_RECORD(P_BattleClientConfig, Record, ZQD_FIELD(text_anim_speed), ZQD_FIELD(target_arrow_speed),
                    ZQD_FIELD(allow_battle_speed_list));
ZQD_DESCRIBE_RECORD(P_BattleFightingPowerCompareData, Record, ZQD_FIELD(level), ZQD_FIELD(min_value));
ZQD_DESCRIBE_RECORD(CS_PageMainConfig, Record, ZQD_FIELD(main_bg_config_list), ZQD_FIELD(content_open_list).From(50),
                    ZQD_FIELD(content_openvalue_list).From(50), ZQD_FIELD(point_menu_list).From(50));
ZQD_DESCRIBE_RECORD(CS_PageMainBGConfigData, Record, ZQD_FIELD(bg_name), ZQD_FIELD(effect_name), ZQD_FIELD(end_time),
                    ZQD_FIELD(begin_hourofday), ZQD_FIELD(end_hourofday));
ZQD_DESCRIBE_RECORD(CS_PageMainContentOpenData, Record, ZQD_FIELD(content_type), ZQD_FIELD(open_time));
// Builds on CS_PageMainContentOpenData, so only the added value is listed. A field added to that
// base belongs in the base's description, not here.
ZQD_DESCRIBE_RECORD(CS_PageMainContentOpenWithValueData, CS_PageMainContentOpenData, ZQD_FIELD(value));
ZQD_DESCRIBE_RECORD(CS_PageMainPointMenuData, Record, ZQD_FIELD(page_name), ZQD_FIELD(point_order_list));

}  // namespace zqd
