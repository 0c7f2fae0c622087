/*
 * Registers the game's tables in two stages: the application properties by themselves, then the
 * rest, each with one of three sets of flags. No table is read here; registration is what lets the
 * loader find a table by its id later, so it has to come before a load. A table left out of these
 * lists is an unknown id to `LoadConfig`, which then answers false.
 */
#include "tables/abuse_text_info.h"
#include "tables/account_level_info.h"
#include "tables/achievement_info.h"
#include "tables/app_property_info.h"
#include "tables/card_info.h"
#include "tables/card_level_exp_info.h"
#include "tables/card_level_param_info.h"
#include "tables/card_piece_info.h"
#include "tables/card_type_info.h"
#include "tables/collection_info.h"
#include "tables/config_manager.h"
#include "tables/dialogue_guide_info.h"
#include "tables/dungeon_drop_info.h"
#include "tables/dungeon_info.h"
#include "tables/equipment_info.h"
#include "tables/equipment_set_info.h"
#include "tables/game_item_info.h"
#include "tables/images_info.h"
#include "tables/item_mix_info.h"
#include "tables/loading_image_info.h"
#include "tables/main_contents_icon_info.h"
#include "tables/raid_announce_info.h"
#include "tables/raid_info.h"
#include "tables/skill_info.h"
#include "tables/soul_tower2_info.h"
#include "tables/soul_tower_info.h"
#include "tables/talk_info.h"
#include "tables/terms_info.h"
#include "tables/use_item_info.h"
#include "tables/world_map_icon_info.h"

namespace zqd {

// Empty braces leave each flag at its default. The call stands apart from `Init` so that the
// properties can be loaded while no other table is registered yet.
void ConfigManager::FirstInit() {
    AppPropertyInfoManager::Instance().Regist({});
}

// The tables load, and their versions are reported, in this order.
void ConfigManager::Init() {
    // Flags that are not named keep their defaults, which is how the three sets differ. Designated
    // initialisers must follow the order in which `TableFlags` declares its members, so a new flag
    // has to be slotted in at its place.
    constexpr VRL::TableFlags kServerTable{.is_server_data = true, .use_xml_reader = true, .use_xml_bin = true};
    constexpr VRL::TableFlags kBinaryTable{.use_xml_reader = true, .use_xml_bin = true};
    constexpr VRL::TableFlags kXmlTable{.use_xml_reader = true};

    // The tables marked as server data come first. Moving a line within this block also moves the
    // table's place in the version list that `GetTBLVersionList` builds.
    AccountLevelInfoManager::Instance().Regist(kServerTable);
    CardInfoManager::Instance().Regist(kServerTable);
    CardLevelExpInfoManager::Instance().Regist(kServerTable);
    SkillInfoManager::Instance().Regist(kServerTable);
    EquipmentInfoManager::Instance().Regist(kServerTable);
    EquipmentSetInfoManager::Instance().Regist(kServerTable);
    CardTypeInfoManager::Instance().Regist(kServerTable);
    DungeonInfoManager::Instance().Regist(kServerTable);
    DungeonDropInfoManager::Instance().Regist(kServerTable);
    AchievementInfoManager::Instance().Regist(kServerTable);
    UseItemInfoManager::Instance().Regist(kServerTable);
    SoulTowerInfoManager::Instance().Regist(kServerTable);
    SoulTower2InfoManager::Instance().Regist(kServerTable);
    CardLevelParamInfoManager::Instance().Regist(kServerTable);
    CardPieceInfoManager::Instance().Regist(kServerTable);
    RaidInfoManager::Instance().Regist(kServerTable);
    GameItemInfoManager::Instance().Regist(kServerTable);
    ItemMixInfoManager::Instance().Regist(kServerTable);
    CollectionInfoManager::Instance().Regist(kServerTable);
    // From here on the tables are not marked as server data, but these two still ask for the
    // binary form of the XML.
    RaidAnnounceInfoManager::Instance().Regist(kBinaryTable);
    TalkInfoManager::Instance().Regist(kBinaryTable);
    // These set neither the server flag nor the binary one. A table that is to be pushed by the
    // server needs `kServerTable` instead, or its version is not reported.
    AbuseTextInfoManager::Instance().Regist(kXmlTable);
    MainContentsIconInfoManager::Instance().Regist(kXmlTable);
    DialogueGuideInfoManager::Instance().Regist(kXmlTable);
    WorldMapIconInfoManager::Instance().Regist(kXmlTable);
    ImagesInfoManager::Instance().Regist(kXmlTable);
    LoadingImageInfoManager::Instance().Regist(kXmlTable);
    TermsInfoManager::Instance().Regist(kXmlTable);
}

}  // namespace zqd
