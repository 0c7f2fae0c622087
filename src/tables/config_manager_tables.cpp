#include "tables/app_property_info.h"
#include "tables/card_info.h"
#include "tables/card_level_exp_info.h"
#include "tables/card_level_param_info.h"
#include "tables/card_piece_info.h"
#include "tables/card_type_info.h"
#include "tables/collection_info.h"
#include "tables/config_manager.h"
#include "tables/skill_info.h"
#include "tables/use_item_info.h"

namespace zqd {

void ConfigManager::FirstInit() {
    AppPropertyInfoManager::Instance().Regist({});
}

// The tables load, and their versions are reported, in this order.
void ConfigManager::Init() {
    constexpr VRL::TableFlags kServerTable{.is_server_data = true, .use_xml_reader = true, .use_xml_bin = true};

    CardInfoManager::Instance().Regist(kServerTable);
    CardLevelExpInfoManager::Instance().Regist(kServerTable);
    SkillInfoManager::Instance().Regist(kServerTable);
    CardTypeInfoManager::Instance().Regist(kServerTable);
    UseItemInfoManager::Instance().Regist(kServerTable);
    CardLevelParamInfoManager::Instance().Regist(kServerTable);
    CardPieceInfoManager::Instance().Regist(kServerTable);
    CollectionInfoManager::Instance().Regist(kServerTable);
}

}  // namespace zqd
