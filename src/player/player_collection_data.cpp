#include "player/player_collection_data.h"

#include "base/log.h"

namespace zqd {

void PlayerCollectionData::Init() {
    NotBuilt("collections");
}

SharedList<Shared<CollectionInfoPairData>> PlayerCollectionData::GetCollectionInfoProgress() {
    NotBuilt("collections");
    return {};
}

}  // namespace zqd
