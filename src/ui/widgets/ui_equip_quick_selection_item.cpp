/*
 * Makes an equipment row selectable: Init keeps the callback before the base class takes the icon,
 * OnClick plays the button sound and hands the row itself to that callback, and UnInit drops the
 * callback before the base class lets go of the icon.
 */
#include "ui/widgets/ui_equip_quick_selection_item.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/ui_sprite.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"

namespace zqd {

ZQD_DESCRIBE(UIEquipQuickSelectionItem) {
    ZQD_FIELDS(m_CheckIcon, m_SelectedFrame, m_Tag, m_TagText, m_DisableImg, m_collider, m_RedBlockImg, m_BanMark);
    ZQD_HANDLERS(OnClick);
}

void UIEquipQuickSelectionItem::Init(delegateSelected callback) {
    mCallback = std::move(callback);
    UIEquipListItem::Init();
    ResetLooks();
}

void UIEquipQuickSelectionItem::UnInit() {
    mCallback = nullptr;
    UIEquipListItem::UnInit();
}

void UIEquipQuickSelectionItem::OnClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    mCallback(this);
}

}  // namespace zqd
