#include "player/player_use_item_data.h"

#include "app/global_data.h"
#include "base/log.h"
#include "tables/use_item_info.h"

namespace zqd {

void PlayerUseItemData::Init() {
    NotBuilt("battle items");
}

std::string PlayerUseItemData::GetName(int idn) {
    const Shared<UseItemInfo> row = UseItemInfoManager::Instance().GetInfoByIntKey(idn);
    return row ? GlobalData::GetLocalizeText(row->NameKey) : "_invalid_";
}

Shared<CS_UseItemBagData> PlayerUseItemData::UseItemBag() const {
    NotBuilt("battle items");
    return {};
}

int PlayerUseItemData::GetUseItemCount(int) const {
    NotBuilt("battle items");
    return {};
}

}  // namespace zqd
