#include "screens/inventory/use_item_bag.h"

#include "base/checked.h"
#include "client/network.h"
#include "engine/toolkit/controls/ui_drag_drop_item.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/item.h"
#include "player/player_use_item_data.h"

namespace zqd {

namespace {

constexpr float kHoldToDrag = 0.2f;
constexpr float kLiftScale = 1.3f;
constexpr float kLiftSeconds = 0.1f;

}  // namespace

void UseItemBag::ApplyDragSettings(UIDragDropItem& item) {
    item.restriction = UIDragDropItem::Restriction::PressAndHold;
    item.press_and_hold_delay = kHoldToDrag;
    item.clone_on_drag = true;
    item.interactable = true;
}

void UseItemBag::Lift(SceneObject& object) {
    TweenScale::Begin(&object, kLiftSeconds, Vector3(kLiftScale, kLiftScale, 1));
}

int UseItemBag::FreePlace() {
    const int empty = PlayerUseItemData::Instance().GetEmptySlotInBag();
    return empty >= 1 ? empty : -1;
}

int UseItemBag::TargetOf(int useitem_idn) {
    return PlayerUseItemData::Instance().IsExistInBag(useitem_idn) ? 0 : FreePlace();
}

bool UseItemBag::Ask(int useitem_idn, int position, Delegate<void(const G2C_UseItemBagPositionAck&)> handler) {
    if (position == PlayerUseItemData::Instance().GetBagPosition(useitem_idn)) return false;
    C2G_UseItemBagPosition request;
    request.useitem_idn = useitem_idn;
    request.position = Narrow<uint8_t>(position);
    Network::Instance().Ask(request, handler);
    return true;
}

}  // namespace zqd
