/*
 * Keeps an entry's key, title and object, moves it between the top item and its place in the list,
 * and passes its clicks on to the combo box. Clicks before Init go nowhere, as there is no box
 * yet. Open stores the action to run on arrival, which the spring triggers later, or Open itself
 * when the move is not smooth. The container gathers the entries from its children and adds copies
 * up to the count asked for.
 */
#include "ui/widgets/ui_combo_box_item.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/springs.h"
#include "engine/toolkit/ui_label.h"
#include "system/localize_text.h"
#include "ui/widgets/ui_combo_box.h"

namespace zqd {

ZQD_DESCRIBE(UIComboBoxItem) {
    ZQD_FIELDS(m_IsTopItem);
    ZQD_OPTIONAL_FIELDS(m_Collider, m_Text, m_Label);
    ZQD_HANDLERS(OnClick, OnClickDelete);
}

void UIComboBoxItem::Init(Ref<UIComboBox> box, int key, const std::string& title, Value object) {
    mComboBox = std::move(box);
    Key = key;
    Title = title;
    ItemObject = object;
    if (!m_Collider) m_Collider = Object().GetOrAddComponent<ClickArea>();
    if (!m_Text) m_Text = GetComponent<LocalizeText>();
    // A spring left from an earlier move would carry the entry on.
    StopSpring();
    ShowTitle(title);
    SetClickEnable(true);
    if (m_IsTopItem) TopRefresh(title, key, std::move(object));
}

void UIComboBoxItem::TopRefresh(const std::string& title, int key, Value object) {
    if (!m_IsTopItem) return;
    ShowTitle(title);
    Key = key;
    ItemObject = std::move(object);
}

void UIComboBoxItem::ShowTitle(const std::string& title) {
    if (m_Text) return m_Text->SetText(title);
    if (m_Label) m_Label->SetText(title);
}

// Without a widget the entry counts as 0 high.
float UIComboBoxItem::GetHeight() const {
    const Ref<UIWidget> widget = GetComponent<UIWidget>();
    return widget ? widget->Size().y : 0;
}

float UIComboBoxItem::GetWidth() const {
    const Ref<UIWidget> widget = GetComponent<UIWidget>();
    return widget ? widget->Size().x : 0;
}

void UIComboBoxItem::SetActive(bool active) {
    Object().SetActive(active);
}

void UIComboBoxItem::SetClickEnable(bool enable) {
    if (m_Collider) m_Collider->SetEnabled(enable);
}

void UIComboBoxItem::StopSpring() {
    if (const Ref<SpringPosition> spring = GetComponent<SpringPosition>()) spring->SetEnabled(false);
}

void UIComboBoxItem::Open(bool open, bool smooth, float delay, float strength, Vector3 target, Action finished) {
    // Stored before the move, since without smoothing the arrival runs within this very call.
    mOnOpenFinished = std::move(finished);
    const Action arrived = Bind(this, open ? &UIComboBoxItem::OnOpenFinished : &UIComboBoxItem::OnCloseFinished);
    // An opening entry has to be visible while it moves. A closing one is hidden only on arrival.
    if (open) SetActive(true);
    if (smooth) {
        SpringPosition::Begin(&Object(), target, strength, delay)->on_finished = arrived;
        return;
    }
    // A spring still running would pull the entry away from the place set next.
    StopSpring();
    Object().SetLocalPosition(target);
    arrived();
}

// Shares the report with opening, then hides the entry.
void UIComboBoxItem::OnCloseFinished() {
    OnOpenFinished();
    SetActive(false);
}

void UIComboBoxItem::OnClick() {
    // Not forced, so a disabled box ignores the click.
    if (mComboBox) mComboBox->OnSelectedItem(this, true, true, false);
}

void UIComboBoxItem::OnClickDelete() {
    if (mComboBox) mComboBox->OnDeletedItem(this, true);
}

ZQD_DESCRIBE(UIComboBoxItemContainer) {}

List<Ref<UIComboBoxItem>> UIComboBoxItemContainer::Collect() const {
    // Entries of a closed list are inactive and must be found too. Copies that are being destroyed
    // may still be among the children and are left out.
    return GetComponentsInChildren<UIComboBoxItem>(Inactive::Include).FindAll([](const auto& item) {
        return !item->IsDestroying();
    });
}

void UIComboBoxItemContainer::Init(int count) {
    mItemList = Collect();
    // With 2 children and a count of 5, three copies are made. Without a child there is nothing to
    // copy and the list stays empty; children beyond the count are kept.
    while (!mItemList.IsEmpty() && mItemList.Count() < count) {
        mDynamicItems.Add(&mItemList.Add(CloneObjectOf(mItemList.First(), &Object()))->Object());
    }
}

void UIComboBoxItemContainer::UnInit() {
    for (const Ref<SceneObject>& copy : std::exchange(mDynamicItems, {})) {
        // A copy may already be gone, for instance together with its parent.
        if (copy) copy->Destroy();
    }
    // Collected again, so that the list no longer holds the destroyed copies.
    mItemList = Collect();
}

}  // namespace zqd
