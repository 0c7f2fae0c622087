/*
 * Holds the data that an account login carries: one request, a full ack, a much smaller fast login
 * ack and a notification that adds further data. The structs are plain data, and the only logic is
 * one inline flag test. Nested records hang on Shared pointers, alone or in lists, so a pointer
 * whose comment says nullable has to be tested before use. Member order matches the field lists in
 * the .cpp, so a member added here needs its entry there at the same place.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "base/list.h"
#include "base/shared.h"
#include "base/version.h"
#include "net/codec/packet.h"
#include "net/packets/account_login_enums.h"
#include "net/packets/card_data.h"
#include "net/packets/config_enums.h"
#include "net/packets/fwd.h"
#include "net/packets/reward.h"
#include "net/packets/reward_enums.h"

// Packets and records for the account login on the game server.
namespace zqd {

// --- Account records ---

struct P_AccountPointData : VRL::Record {
    // The amounts that recharge, sp, rp, ap, tp and rp2, each come with a last charge time and a
    // maximum. The others, such as gold, gem and ether, are a bare number.
    ZQD_RECORD;
    int32_t sp = 0;
    int32_t sp_max = 0;
    DateTime sp_last_charge_time;
    int32_t gold = 0;
    int32_t gem = 0;
    int32_t bp = 0;
    int32_t rp = 0;
    DateTime rp_last_charge_time;
    // A uint8_t, like ap_max, tp_max and rp2_max, so these maxima stop at 255 and assigning 300
    // would keep only 44. sp_max and the amounts themselves are int32_t.
    uint8_t rp_max = 0;
    int32_t ap = 0;
    DateTime ap_last_charge_time;
    uint8_t ap_max = 0;
    int32_t tp = 0;
    DateTime tp_last_charge_time;
    uint8_t tp_max = 0;
    int32_t ether = 0;
    int32_t honor = 0;
    int32_t bluegem = 0;
    int32_t gcp = 0;
    int32_t rp2 = 0;
    DateTime rp2_last_charge_time;
    uint8_t rp2_max = 0;
};

struct CS_LoginPlatformConnectedData : VRL::Record {
    ZQD_RECORD;
    // Starts at zero, which is DeviceKey and not None (9999), so an unset platform looks like a
    // real one. The same holds for login_platform in the login request.
    LoginPlatform login_connected_platform{};
    DateTime connected_time;
    std::string platform_username;
};

struct CS_TBLClientVersionData : VRL::Record {
    ZQD_RECORD;
    std::string tbl_id;
    int32_t version = 0;
};

struct CS_ForcedDialogueData : VRL::Record {
    ZQD_RECORD;

    // Declaring the constructor below suppresses the implicit default one, so it is asked for
    // here. Without it a record could not be made empty and filled field by field.
    CS_ForcedDialogueData() = default;
    CS_ForcedDialogueData(eFORCED_DIALOGUE_TYPE type, int32_t step);

    eFORCED_DIALOGUE_TYPE dialogue_type{};
    int32_t last_step = 0;
};

struct CS_ClientUnlockContent : VRL::Record {
    ZQD_RECORD;
    std::string unlock_content;
    // Holds 0 to 255, a narrower range than the int16_t level in the login ack.
    uint8_t unlocked_level = 0;
    bool show_unlocked_popup = false;
};

struct CS_PlayerSaveData : VRL::Record {
    ZQD_RECORD;
    eClientDialogueType client_dialogues{};
    SharedList<Shared<CS_IAPPackagePopupSaveData>> package_popup_savedata;
    eClientDialogueFlagV2 client_dialogue_flags_v2{};
};

// --- Login ---

struct C2G_AccountLogin : VRL::Packet {
    ZQD_RECORD;
    // Starts at 0, so a request counts as an ordinary login unless the sender sets it.
    uint8_t is_fast_login = 0;
    int64_t player_idx = 0;
    eLoginTypeFlag login_type_flag{};
    LoginPlatform login_platform{};
    std::string platform_id;
    std::string platform_key;
    std::string platform_name;
    std::string device_type;
    std::string device_key;
    std::string location;
    std::string os_version;
    std::string push_token;
    bool push_enable = false;
    std::string localize;
    std::string profile_picture_url;
    eAppStoreType app_store_type{};
    SharedList<Shared<CS_TBLClientVersionData>> tbl_version_list;
    // Has the same int32_t type as socket_userindex in both acks. Change the three together, or a
    // value handed back may no longer fit.
    int32_t prev_socket_userindex = 0;
    std::string advertising_id;
};

struct G2C_AccountLoginAck : VRL::Packet {
    ZQD_RECORD;
    uint8_t fast_login_idx = 0;
    int64_t gameserver_guid = 0;
    int64_t player_idx = 0;
    DateTime player_create_time;
    std::string player_idx_code;
    SharedList<Shared<CS_LoginPlatformConnectedData>> connected_platform_list;
    int32_t socket_userindex = 0;
    Version server_version;
    DateTime server_time;
    std::string nick_name;
    int32_t nick_name_changed_count = 0;
    DateTime nick_name_changed_lasttime;
    int16_t level = 0;
    int32_t exp = 0;
    int32_t level_begin_exp = 0;
    int32_t level_next_exp = 0;
    int32_t dungeon_sweep_ticket = 0;
    int32_t key_card_idn = 0;
    Shared<P_AccountPointData> point_data;
    // Zero is General, so MaintenanceLogin (1) or GM (11) appears only when it is set explicitly.
    ePlayerSecurityLevel security_level{};
    List<Shared<CS_CardDeckData>> card_deck_list;
    List<Shared<CS_CardData>> card_data_list;
    List<Shared<CS_CardPieceData>> card_piece_list;
    List<Shared<CS_CardMakedRecordData>> card_maked_list;
    int32_t world_dungeon_last_complete_idn = 0;
    Shared<CS_AppConfig> app_config;
    Shared<CS_GameConfig> game_config;
    Shared<CS_BattleConfig> battle_config;
    Shared<CS_EquipmentConfig> equipment_config;
    List<Shared<CS_PointChargeConfig>> point_charge_config_list;
    List<Shared<CS_CardPieceConfig>> cardpiece_configs;
    Shared<CS_FriendConfig> friend_config;
    Shared<CS_WorldDungeonConfig> world_dungeon_config;
    Shared<CS_GuildConfig> guild_config;
    Shared<CS_CardConfig> card_config;
    Shared<CS_ArenaConfig> arena_config;
    Shared<CS_RaidConfig> raid_config;
    Shared<CS_CardPieceExtracionConfig> cardpiece_extraction_config;
    Shared<CS_DuelConfig> duel_config;
    // The description in the .cpp marks this field Nullable as well; change both together.
    Shared<CS_UseItemBagData> useitem_bag_data;  // nullable
    SharedList<Shared<CS_UseItemData>> useitem_list;
    // Packs several states into one mask: IsNew and NewPost together give 2 + 64 = 66. Test single
    // bits, because comparing the whole value with IsNew would then fail.
    eLOGIN_HAS_FLAG has_flags{};
    SharedList<Shared<CS_GuildSupporterSlot>> slot_list;
};

// --- Fast login ---

struct G2C_AccountFastLoginAck : VRL::Packet {
    // Holds no player, card or config data, so a receiver has to have those from elsewhere.
    ZQD_RECORD;
    DateTime server_time;
    int64_t gameserver_guid = 0;
    int32_t socket_userindex = 0;
};

// --- Login completion ---

// Sent unasked.
struct G2C_AccountLoginPostNotify : VRL::Packet {
    // Brings shop, attendance, dialogue and interface data that the login ack does not hold, so
    // code that needs them has to wait for this packet as well as the ack.
    ZQD_RECORD;
    Shared<CS_ChattingConfig> chatting_config;
    SharedList<std::string> chat_block_user_list;
    SharedList<Shared<CS_FreeGachaData>> free_gacha_data_list;
    List<Shared<CS_ItemShopShortData>> shop_open_list;
    List<Shared<CS_ForcedDialogueData>> forced_dialogue_list;
    SharedList<Shared<CS_ClientUnlockContent>> locked_content_list;
    Shared<CS_AttendnaceData> attendance_data;              // nullable
    Shared<CS_SequenceAttendanceData> seq_attendance_data;  // nullable
    SharedList<std::string> iap_product_ids;
    SharedList<Shared<CS_GameItemData>> game_item_list;
    SharedList<Shared<CS_GameItemUsedData>> game_item_used_list;
    Shared<CS_PageMainConfig> page_main_config;  // nullable
    SharedList<Shared<CS_ItemMixData>> item_mixed_data_list;
    // This mask and the next four start at None (0), so _ALL_ has to be assigned explicitly where
    // everything should be flagged.
    eMainUI_Bottom main_ui_bottom_flags{};
    eInventoryUI_Top inventory_ui_top_flags{};
    eMainUI_EtcIconFlag main_ui_etc_flags{};
    eSettingPolicyUI_ButtonFlag setting_policy_ui_button_flags{};
    eHallOfFameUI_TabFlag halloffame_ui_tab_flags{};
    // The optional keeps a missing value apart from an empty string, so check it for a value
    // before reading.
    std::optional<std::string> raid_portal_unlock_content;
    eLOGINPOST_HAS_FLAG login_post_has_flag{};
    SharedList<ePOINT_TYPE> inventory_hide_points;
    List<Shared<CS_MileagePointData>> mileage_point_list;
    eMainExclamationFlag main_exclamationflag{};
    SharedList<Shared<CS_DailyCountCheckData>> daily_count_check_list;
    eSettingNotificationFlag setting_notification_flags{};
    SharedList<Shared<CS_AdRewardConfigData>> adreward_config_list;
    SharedList<Shared<CS_AdRewardUserData>> adreward_user_list;
    SharedList<Shared<CS_AdRewardPreloadData>> adreward_preload_list;
    Shared<CS_PlayerSaveData> player_save_data;
    SharedList<int32_t> purchased_package_idn_list;
    Shared<CS_ZuriredirDungeonConfig> zuriredir_dungeon_config;
    List<Shared<CS_PossessedEquipData>> equipment_data_list;
    List<Shared<CS_EquipmentExpandData>> equipment_expand_list;
    SharedList<Shared<CS_ItemShopMainData>> itemshop_main_data_list;
    eGameOptionFlag game_option_flags{};
    SharedList<int32_t> collection_complete_list;
    int64_t checked_guild_idx = 0;

    // Tests bits without changing the mask. With game_option_flags at 5, which is PvPAutoReject
    // (1) plus UseMainUIShortCutJump (4), asking for UseMainUIShortCutJump gives true and asking
    // for PvPRejectTimeoutDisable (2) gives false.
    bool HasGameOptionFlag(eGameOptionFlag flag) const { return HasAnyFlag(game_option_flags, flag); }
};

}  // namespace zqd
