/*
 * Shows a battle item's icon and count and answers clicks and long presses on it. The Setup
 * overloads narrow down from an id to a row to plain values, and the last one stores the id that
 * the tooltip reads when it opens.
 */
#include "ui/widgets/ui_use_item.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/ui_label.h"
#include "tables/use_item_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/tooltips/tooltip_use_item.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_UI_TEMPLATE(UI_UseItem, "UI_UseItem");
ZQD_DESCRIBE(UI_UseItem) {
    ZQD_FIELDS(m_RootWidget, m_UseItemIcon, m_Collider, m_Count, m_IMGGroup);
    ZQD_COPIED_FIELDS(mIdn);
    ZQD_HANDLERS(OnClick, Tooltip_Draw);
}

// The callback lives only as long as the collider is enabled; each enabling has to bring its own.
void UI_UseItem::ClickEnable(bool enable, Delegate<void(Ref<UIBase>)> clicked) {
    m_Collider->SetEnabled(enable);
    mOnClickedCallback = enable ? std::move(clicked) : nullptr;
}

void UI_UseItem::SetShow(bool show) {
    m_RootWidget->SetAlpha(show ? 1 : 0);
}

void UI_UseItem::Setup(int useitem_idn, int count) {
    if (const Shared<UseItemInfo> info = UseItemInfoManager::Instance().GetInfoByIntKey(useitem_idn)) {
        Setup(info, count);
    }
}

void UI_UseItem::Setup(const Shared<UseItemInfo>& info, int count) {
    if (info) Setup(info->IDN, info->IconID, count);
}

void UI_UseItem::Setup(int idn, const std::string& icon_id, int count) {
    mIdn = idn;
    // Needed after SetupEmpty, which leaves the whole widget at alpha 0.
    SetShow(true);
    m_UseItemIcon->SetupUseItemIcon(icon_id);
    UpdateCount(count);
}

// Icon and count text are not cleared, only made invisible; the id becomes 0.
void UI_UseItem::SetupEmpty() {
    mIdn = 0;
    SetShow(false);
}

// A single item carries no number: 0 and 1 give an empty text, 5 gives "5".
void UI_UseItem::UpdateCount(int count) {
    m_Count->SetText(count < 2 ? "" : std::to_string(count));
}

// Lasts until the next UpdateCount, which Setup calls as well.
void UI_UseItem::CountRandom() {
    m_Count->SetText("?");
}

void UI_UseItem::CountHide() {
    m_Count->SetText("");
}

void UI_UseItem::OnClick() {
    mOnClickedCallback(this);
}

void UI_UseItem::Tooltip_Draw(bool show) {
    if (!TooltipEnable || !show) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    const auto property = TooltipProperty::POP<Tooltip_UseItem>();
    property->Setup(mIdn, &m_IMGGroup->Object(), RootWidget());
    TooltipManager::Instance().Open(property);
}

}  // namespace zqd
