/*
 * Turns a wanted bag change into a request, and supplies the lift, flight, light and sound around
 * it. Callers first settle a position, through TargetOf, FreePlace or ChoosePlace, and then pass
 * it to Ask. The light must be loaded before it is played and is destroyed with the screen;
 * without a particle camera these steps do nothing.
 */
#include "screens/inventory/use_item_bag.h"

#include "base/checked.h"
#include "client/network.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/item.h"
#include "player/player_use_item_data.h"
#include "screens/inventory/ui_inventory_use_item_equip_ani.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/widgets/ui_change_cover.h"

namespace zqd {

namespace {

constexpr float kLiftScale = 1.3f;
constexpr float kLiftSeconds = 0.1f;
constexpr char kEquipEffect[] = "UI_ItemAct";

}  // namespace

// Grows the object to 1.3 times in width and height within 0.1 seconds, and leaves its depth at 1.
void UseItemBag::Lift(SceneObject& object) {
    TweenScale::Begin(&object, kLiftSeconds, Vector3(kLiftScale, kLiftScale, 1));
}

int UseItemBag::FreePlace() {
    const int empty = PlayerUseItemData::Instance().GetEmptySlotInBag();
    // Any answer below 1 becomes -1, so that a full bag is never mistaken for 0, which would take
    // the item out.
    return empty >= 1 ? empty : -1;
}

int UseItemBag::TargetOf(int useitem_idn) {
    return PlayerUseItemData::Instance().IsExistInBag(useitem_idn) ? 0 : FreePlace();
}

bool UseItemBag::Ask(int useitem_idn, int position, Delegate<void(const G2C_UseItemBagPositionAck&)> handler) {
    // An item in place 2 that is asked to go to place 2 stops here, and the handler is never
    // called.
    if (position == PlayerUseItemData::Instance().GetBagPosition(useitem_idn)) return false;
    C2G_UseItemBagPosition request;
    request.useitem_idn = useitem_idn;
    // The position travels as one unsigned byte, so a -1 must have been turned into a real place
    // before this.
    request.position = Narrow<uint8_t>(position);
    Network::Instance().Ask(request, handler);
    return true;
}

void UseItemBag::ChoosePlace(UIChangeCover& cover, const List<Ref<UIWidget>>& places, Delegate<void(int)> chosen) {
    cover.Setup(places, Unowned([chosen](int slot) {
                    // Places start at 1, so a lower number is no choice: no sound, and `chosen` is
                    // not called.
                    if (slot < 1) return;
                    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
                    chosen(slot);
                }));
}

void UseItemBag::LoadEquipEffect(const UIPanel& panel) {
    if (const Ref<FxParticleCamera> camera = FxParticleCamera::Find())
        camera->LoadEffectImmediate(kEquipEffect, panel.StartingRenderQueue());
}

void UseItemBag::DestroyEquipEffect() {
    if (const Ref<FxParticleCamera> camera = FxParticleCamera::Find()) camera->DestroyEffect(kEquipEffect);
}

void UseItemBag::PlayEquipEffect(const UIPanel& panel, SceneObject& place) {
    const Ref<FxParticleCamera> camera = FxParticleCamera::Find();
    if (!camera) return;
    // Set again before each play, since the panel's queue may have moved since the effect was
    // loaded.
    FxParticleCamera::UpdateRenderQueue(kEquipEffect, panel.StartingRenderQueue());
    camera->PlayEffectEmitterStaticName(kEquipEffect, "Act", {}, 1, false, &place, true);
}

void UseItemBag::PlaySetSound() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_SetCard);
}

void UseItemBag::FlyTo(UIInventoryUseItemEquipUseItemAni& fly, int useitem_idn, const SceneObject& place,
                       Action landed) {
    // The count and the place's position are read once, as the flight begins.
    fly.Play(useitem_idn, PlayerUseItemData::Instance().GetUseItemCount(useitem_idn), place.Position(),
             std::move(landed));
}

}  // namespace zqd
