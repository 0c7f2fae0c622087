/*
 * Walks the collection table, skips what the account has already completed, and for each newly met
 * collection records it and grants its rewards. The rewards of one run gather in a single notice,
 * which is sent only when something was completed. The account's completed list keeps a later run
 * from granting the same rewards again.
 */
#include "standin/areas/collections.h"

#include "base/shared_list.h"
#include "net/packets/account_login.h"
#include "net/packets/card.h"
#include "net/packets/reward.h"
#include "standin/player.h"
#include "standin/server.h"
#include "tables/collection_info.h"

namespace zqd::standin {

namespace {

bool IsMet(const Player& player, const CollectionInfo& collection) {
    for (const Shared<CollectionInfo::CollectData>& entry : collection.CollectDataList) {
        if (entry->CollectType != CollectionInfo::eCollectType::Card) return false;
        if (!entry->CheckCard(player.FindCard(entry->IDN))) return false;
    }
    // A collection with no entries passes through the loop untouched, so without this check it
    // would count as met.
    return !collection.CollectDataList.IsEmpty();
}

}  // namespace

void CompleteCollections(Peer& peer, Player& player) {
    SharedList<int32_t>& completed = player.PostState().collection_complete_list;
    if (!completed) completed = ShareList<int32_t>();
    G2C_CollectionCompleteNotify notice;
    notice.apply_data = MakeShared<CS_RewardApplyData>();
    for (const Shared<CollectionInfo>& collection : CollectionInfoManager::Instance().Values()) {
        if (completed->Contains(collection->IDN) || !IsMet(player, *collection)) continue;
        completed->Add(collection->IDN);
        notice.collection_complete_list.Add(collection->IDN);
        for (const auto& reward : OrEmpty(collection->Complete_RewardList))
            player.Grant(*reward->RewardData, *notice.apply_data);
    }
    if (!notice.collection_complete_list.IsEmpty()) peer.Send(notice);
}

}  // namespace zqd::standin
