/*
 * Shows a use item's icon at a given world position, plays the equip animation on it and reports
 * when that ends. Init takes the icon from the pool and hides its parent, Play fills and shows it,
 * and UnInit gives it back. Play uses the icon without checking it, so Init has to come first.
 */
#include "screens/inventory/ui_inventory_use_item_equip_ani.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_widget.h"
#include "ui/anim/game_tween_container.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_use_item.h"

namespace zqd {

ZQD_DESCRIBE(UIInventoryUseItemEquipUseItemAni) {
    ZQD_FIELDS(m_UseItemParent, m_Animation);
}

namespace {

constexpr float kFlyingScale = 1.35f;

}  // namespace

void UIInventoryUseItemEquipUseItemAni::Init() {
    // A repeated Init keeps the icon it already holds instead of taking a second one.
    if (!mUseItem) mUseItem = PrefabManager::Instance().TakeUI<UI_UseItem>(&m_UseItemParent->Object());
    mUseItem->ClickEnable(false, {});
    m_UseItemParent->SetAlpha(0);
}

void UIInventoryUseItemEquipUseItemAni::UnInit() {
    // A callback still waiting is dropped without being run, so its owner hears nothing after
    // UnInit.
    mAniEndCallback = nullptr;
    mUseItem.Reset();
}

void UIInventoryUseItemEquipUseItemAni::Play(int useitem_idn, int count, Vector3 world_position, Action finished) {
    // A waiting callback means the previous animation hasn't finished. It is discarded unrun and
    // the animation stopped before the new one starts, so the earlier caller gets no finish call.
    if (mAniEndCallback) {
        mAniEndCallback = nullptr;
        m_Animation->StopAll();
    }
    mUseItem->Setup(useitem_idn, count);
    SceneObject& parent = m_UseItemParent->Object();
    parent.SetLocalScale(Vector3(kFlyingScale, kFlyingScale, 1));
    parent.SetPosition(world_position);
    m_UseItemParent->SetAlpha(1);
    mAniEndCallback = std::move(finished);
    m_Animation->Play("UseItem_Equip", Bind(this, [this] {
                          // The exchange empties the member before the callback runs, so it is
                          // called at most once and no longer counts as waiting when it starts.
                          if (Action end = std::exchange(mAniEndCallback, nullptr)) end();
                          m_UseItemParent->SetAlpha(0);
                      }));
}

}  // namespace zqd
