// The checks before an event dungeon is entered, which say what is missing and may offer to make up the price.

#include "net/packets/event_dungeon.h"
#include "player/player_data.h"
#include "player/player_event_dungeon_data.h"
#include "player/player_game_item_data.h"

namespace zqd {

bool PlayerEventDungeonData::CheckDungeonEntry(int dungeon_idn, const delegatePopupCallback& callback) const {
    const auto dungeon = GetDungeonData(dungeon_idn);
    if (!dungeon || !CheckOpenTime(*dungeon) || !CheckEnterLimits(dungeon) || !CheckAccountLevel(dungeon_idn))
        return false;

    const CS_EventDungeonEntranceData& cost = *dungeon->entrance_data;
    if (!PlayerGameItemData::Instance().ItemCheck(cost.paid_gameitem_list)) {
        PlayerGameItemData::Instance().NotEnoughItemAlarmMessage();
        return false;
    }
    return PlayerData::Instance().CheckEnoughPoint(cost.point_type, cost.point, callback,
                                                   ePointMixDisableContents::EventDungeonEnter);
}

}  // namespace zqd
