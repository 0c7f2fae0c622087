/*
 * Lays pulsing frames over a list of slots and reports which one is touched. Init has to come
 * first, since it builds the pool and hands the root its cover. Setup then takes one frame per
 * slot from the pool, and a touch on a frame or beside them ends in OnClickedChange, which reports
 * the number and hides the cover. Hiding gives the frames back to the pool.
 */
#include "ui/widgets/ui_change_cover.h"

#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/clip_player.h"
#include "ui/services/tutorial.h"

namespace zqd {

ZQD_DESCRIBE(UIChangeFocus) {
    ZQD_FIELDS(OFFSET_FOCUS_IMG, m_FocusWidget, m_FocusAnimation, m_FocusPivot);
    ZQD_HANDLERS(OnClick);
}

// Hiding only stops the animation. Without a target the frame plays where it last stood.
void UIChangeFocus::SetShow(bool show, const Ref<UIWidget>& target, int slot) {
    mClickIDX = slot;
    if (!show) return m_FocusAnimation->Stop();
    m_FocusAnimation->Play();
    if (!target) return;
    m_FocusWidget->Object().SetPosition(target->Object().Position());
    m_FocusWidget->SetDimensions(target->Width(), target->Height());
    Vector3 pointer = m_FocusPivot->LocalPosition();
    // Needs the new height, so it follows the resize. A height of 100 with the default offset puts
    // the pointer at 50 - 20 = 30.
    pointer.y = OFFSET_FOCUS_IMG + m_FocusWidget->Size().y / 2;
    m_FocusPivot->SetLocalPosition(pointer);
}

void UIChangeFocus::OnClick() {
    mCover->OnClickedChange(mClickIDX);
}

ZQD_DESCRIBE(UIChangeRoot) {
    ZQD_HANDLERS(OnClick);
}

void UIChangeRoot::OnClick() {
    if (mChangeCover) mChangeCover->OnClickedChange(0);
}

ZQD_DESCRIBE(UIChangeCover) {
    ZQD_FIELDS(m_MyRootwidget, m_FocusTamplate);
}

void UIChangeCover::Init() {
    m_MyRootwidget->Init(this);
    mFocusPool = {&m_FocusTamplate->Object(), Bind(this, &UIChangeCover::delegateInstantiateFocus), 3};
    m_FocusTamplate->Object().SetActive(false);
    SetShow(false);
}

// Frames on show are out of the pool, so they are destroyed here one by one.
void UIChangeCover::UnInit() {
    for (const Ref<UIChangeFocus>& focus : std::exchange(mShowFocuslist, {})) {
        if (focus) focus->Object().Destroy();
    }
    mFocusPool.Destroy();
}

Ref<SceneObject> UIChangeCover::delegateInstantiateFocus(Ref<SceneObject> source) {
    const Ref<SceneObject> copy = source->Clone(&m_MyRootwidget->Object());
    // OnClick uses the cover without a check, so each copy gets it as it is made.
    copy->GetComponent<UIChangeFocus>()->Init(this);
    return copy;
}

void UIChangeCover::Setup(const List<Ref<UIWidget>>& slots, DelOnClickedChaneSlot clicked) {
    // The frames copy the slots' positions and sizes, so pending layout has to be settled before
    // they are read.
    LayoutBox::Flush();
    SetShow(true);
    for (int i = 0; i < slots.Count(); ++i) {
        const Ref<UIChangeFocus> focus = mShowFocuslist.Add(mFocusPool.POP());
        focus->Object().SetActive(true);
        // Numbered from 1, because 0 stands for a touch beside the frames.
        focus->SetShow(true, slots[i], i + 1);
    }
    mDelOnClicked = std::move(clicked);
    // Sent last, when the frames are in place and GetFocusCover can find them.
    Tutorial::Current().CustomEvent("UIChangeCover_Setup", Ref(this));
}

void UIChangeCover::SetShow(bool show) {
    GetComponent<UIPanel>()->SetAlpha(show ? 1 : 0);
    if (show) return;
    for (const Ref<UIChangeFocus>& focus : std::exchange(mShowFocuslist, {})) {
        if (focus) focus->SetShow(false, nullptr, 0);
        mFocusPool.Release(focus);
    }
    mDelOnClicked = nullptr;
}

void UIChangeCover::OnClickedChange(int slot) {
    mDelOnClicked.Take()(slot);
    SetShow(false);
}

// Position 0 is the frame that reports slot 1.
Ref<SceneObject> UIChangeCover::GetFocusCover(int position) const {
    const Ref<UIChangeFocus> focus = mShowFocuslist.AtOr(position);
    return focus ? &focus->Object() : nullptr;
}

}  // namespace zqd
