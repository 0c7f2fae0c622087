/*
 * Small components that turn clicks and drags into a callback, a popup, a page or a selection. The
 * looks and names come from the template or from setters, and the input handlers act on what was
 * set before.
 */
#include "ui/widgets/small_buttons.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_sprite.h"
#include "system/localize_text.h"
#include "system/shell.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIButtonText) {
    ZQD_OPTIONAL_FIELDS(m_Text, m_SpriteMulti);
    ZQD_HANDLERS(OnClick);
}

void UIButtonText::SetEnable(bool enable) {
    Object().SetActive(enable);
}

void UIButtonText::SetText(const std::string& key, ValueList arguments) {
    // The text and the icon are optional in the template, so their setters do nothing where the
    // widget is missing.
    if (m_Text) m_Text->SetText(key, std::move(arguments));
}

std::string UIButtonText::GetText() const {
    return m_Text ? m_Text->GetText() : "";
}

void UIButtonText::SetSpriteMultiActiveIcon(int index) {
    if (m_SpriteMulti) m_SpriteMulti->SetActiveIndex(index);
}

void UIButtonText::SetSpriteMultiActiveIconName(std::string name) {
    if (m_SpriteMulti) m_SpriteMulti->SetActiveName(std::move(name));
}

int UIButtonText::Width() const {
    // Unlike the text and the icon, the sprite on this very object is required by both width
    // methods.
    return GetComponent<UISprite>()->Width();
}

void UIButtonText::SetWidth(int width) {
    GetComponent<UISprite>()->SetWidth(width);
}

ZQD_DESCRIBE(UIButtonAction) {
    ZQD_FIELDS(actionType, pageName, popupName);
    ZQD_HANDLERS(OnClick);
}

void UIButtonAction::OnClick() {
    // An action whose name is empty does nothing, even if the other name is filled in.
    if (actionType == eActionType::OpenPOPUP && !popupName.empty()) {
        PopupManager::Instance().OpenPopup(MakeShared<PopupProperty>(popupName));
    } else if (actionType == eActionType::LoadPage && !pageName.empty()) {
        Shell::Current().LoadPage(pageName);
    }
}

ZQD_DESCRIBE(UIDragSelectObject) {
    ZQD_FIELDS(m_ClickEnable, m_DragEnable);
    ZQD_HANDLERS(OnClick, OnDragStart, OnDragOver, OnDragOut, OnDragEnd);
}

void UIDragSelectObject::Init(int index, bool selected, Handler handler) {
    mIndex = index;
    mDragHandler = std::move(handler);
    SetSelect(selected);
}

void UIDragSelectObject::SetSelect(bool select) {
    selected_ = select;
    if (const Ref<UISpriteMulti> sprite = GetComponent<UISpriteMulti>()) sprite->SetActiveIndex(select ? 1 : 0);
}

void UIDragSelectObject::Report(eDragType type) {
    // Taps obey m_ClickEnable and the four drag events obey m_DragEnable, so either way of
    // selecting can be turned off alone.
    if (!(type == eDragType::Clicked ? m_ClickEnable : m_DragEnable)) return;
    // A handler replaces the toggling altogether: the selection then changes only if someone calls
    // SetSelect or UpdateToggle.
    if (mDragHandler) return mDragHandler(this, type);
    // A drag toggles at each Over, so passing over the same object twice brings back its first
    // state.
    if (type == eDragType::Clicked || type == eDragType::Over) UpdateToggle();
}

}  // namespace zqd
