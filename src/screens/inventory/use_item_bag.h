#pragma once

#include "base/delegate.h"
#include "net/packets/fwd.h"

namespace zqd {

class SceneObject;
class UIDragDropItem;

// What the use-item tab and the battle bag popup do alike with the four places of the bag.
class UseItemBag {
public:
    // Press and hold for a moment, and a copy moves.
    static void ApplyDragSettings(UIDragDropItem& item);
    static void Lift(SceneObject& object);
    // Where the item popup's equip button sends an item: out of the bag, to the first free place, or -1 when the bag
    // is full and the player is to choose.
    static int TargetOf(int useitem_idn);
    // The first free place, or -1 when the bag is full.
    static int FreePlace();
    // One request for each real change: false, and nothing sent, when the item has that place already.
    static bool Ask(int useitem_idn, int position, Delegate<void(const G2C_UseItemBagPositionAck&)> handler);
};

}  // namespace zqd
