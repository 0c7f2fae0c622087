#pragma once

#include "base/delegate.h"
#include "base/list.h"
#include "base/ref.h"
#include "engine/scene/scene_object.h"
#include "net/packets/fwd.h"

namespace zqd {

class Trackable;
class UIChangeCover;
class UIInventoryUseItemEquipUseItemAni;
class UIPanel;
class UIWidget;

// What the use-item tab and the battle bag popup do alike with the four places of the bag. `Slot` and `Area` are the
// screen's own bag place and the ground around it.
class UseItemBag {
public:
    // Press and hold for a moment, and a copy moves.
    static constexpr float kHoldToDrag = 0.2f;

    static void Lift(SceneObject& object);
    // Where the item popup's equip button sends an item: out of the bag, to the first free place, or -1 when the bag
    // is full and the player is to choose.
    static int TargetOf(int useitem_idn);
    // The first free place, or -1 when the bag is full.
    static int FreePlace();
    // One request for each real change: false, and nothing sent, when the item has that place already.
    static bool Ask(int useitem_idn, int position, Delegate<void(const G2C_UseItemBagPositionAck&)> handler);
    // For a full bag, the cover over its places: the place tapped is `chosen`.
    static void ChoosePlace(UIChangeCover& cover, const List<Ref<UIWidget>>& places, Delegate<void(int)> chosen);

    // The light of an item set in a place, loaded while the bag shows.
    static void LoadEquipEffect(const UIPanel& panel);
    static void DestroyEquipEffect();
    static void PlayEquipEffect(const UIPanel& panel, SceneObject& place);

    // A bag place dropped on another place moves its item there; dropped anywhere but the ground around the bag, the
    // item leaves the bag.
    template <class Slot, class Area>
    static void DropFromPlace(SceneObject* surface, Slot& dragged, int useitem_idn) {
        if (const Ref<Slot> slot = surface->GetComponent<Slot>()) {
            slot->DragAndDropUseItem(useitem_idn, false);
        } else if (!surface->GetComponent<Area>()) {
            dragged.DragAndDropUseItem(useitem_idn, true);
        }
    }
    // An entry of the list dropped on a place goes there, and on the ground around the bag to the first free place.
    template <class Slot, class Area>
    static void DropFromList(SceneObject* surface, int useitem_idn) {
        if (const Ref<Slot> slot = surface->GetComponent<Slot>()) {
            slot->DragAndDropUseItem(useitem_idn, false);
        } else if (const Ref<Area> area = surface->GetComponent<Area>()) {
            area->AddBag(useitem_idn);
        }
    }

    // Plays a change that the server confirmed: an item taken out plays its leaving; one put in flies from the list
    // to its place, which `equipped` lights. `redraw` then draws the bag again from the player's state, and alone for
    // a place beyond those on screen, which is not an index.
    template <class Slot>
    static void PlayChange(const Trackable& owner, int useitem_idn, int position, const List<Ref<Slot>>& slots,
                           UIInventoryUseItemEquipUseItemAni& fly, Delegate<void(const Ref<Slot>&)> equipped,
                           Action redraw) {
        const Ref<Slot> old_slot = slots.Find([&](const Ref<Slot>& slot) { return slot->UseItemIDN() == useitem_idn; });
        if (position == 0) {
            if (old_slot) return old_slot->PlayUnEquipAni(redraw);
            return redraw();
        }
        if (!slots.HasIndex(position - 1)) return redraw();
        PlaySetSound();
        if (old_slot) old_slot->PlayUnEquipAni({});
        const Ref<Slot> target = slots[position - 1];
        target->SetEmpty();
        FlyTo(fly, useitem_idn, target->Object(), Bind(&owner, [target, equipped, redraw] {
                  if (target) equipped(target);
                  redraw();
              }));
    }

private:
    static void PlaySetSound();
    static void FlyTo(UIInventoryUseItemEquipUseItemAni& fly, int useitem_idn, const SceneObject& place, Action landed);
};

}  // namespace zqd
