#pragma once

#include "player/player_data_base.h"
#include "tables/collection_info.h"

namespace zqd {

// The collections of the account.
class PlayerCollectionData : public PlayerDataSingleton<PlayerCollectionData> {
public:
    void Init() override;
    SharedList<Shared<CollectionInfoPairData>> GetCollectionInfoProgress();
};

}  // namespace zqd
