/*
 * Fills a drop-down list, opens and closes it, and keeps the chosen key. Init ties the entries to
 * their keys, titles and objects. A click arrives in OnSelectedItem, where the top item toggles
 * the list and another entry becomes the choice, is reported and closes it. Open picks the entries
 * to view, MoveItems places them and ShowBackground fits the surroundings to the size it returns.
 * While mIsAnimating is set, clicks are dropped, until the one entry that carries OnOpenFinished
 * arrives.
 */
#include "ui/widgets/ui_combo_box.h"

#include <algorithm>

#include "base/checked.h"
#include "base/format.h"
#include "base/log.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_event_listener.h"
#include "engine/toolkit/ui_widget.h"

namespace zqd {
namespace {

void Play(const std::optional<eSoundPreload>& sound) {
    if (sound) SoundManager::Instance().PlayOneShot(*sound);
}

}  // namespace

ZQD_DESCRIBE(UIComboBox) {
    ZQD_FIELDS(m_TopItem, m_ItemSpace, m_ColumnCount, m_ColumnDir, m_Direction, m_SmoothOpen, m_SmoothStrength,
               m_SmoothDelay, m_bNotViewSameTopItem, m_WidgetStretch, m_WidgetWidthPlus);
    ZQD_OPTIONAL_FIELDS(m_ItemContainer, m_Items, m_WidgetsWhenShow, m_Root, m_ColliderWidgetOnScreen);
}

void UIComboBox::Init(int key, const Entries& entries, delegateComboBoxChangeCallback changed,
                      delegateComboBoxDeletedCallback deleted, Action opened) {
    mCallBackChange = std::move(changed);
    mCallbackDeleted = std::move(deleted);
    mOpenCallback = std::move(opened);
    mNowKey = key;
    // A count of 0 makes no copies, so without `dynamic` the container's own children have to do.
    if (m_ItemContainer) m_ItemContainer->Init(entries.dynamic ? entries.titles.Count() : 0);
    mComboBoxItems = m_ItemContainer ? m_ItemContainer->ItemList() : m_Items;
    const int count = mComboBoxItems.Count();
    if (count == 0) return;

    if (entries.keys) {
        mObjectItemCount = entries.keys->Count();
        // Fewer keys than entries is fine: with 3 keys for 5 entries the last two get the key -1,
        // and FilledItems leaves them out.
        if (mObjectItemCount > count) {
            LogWarning(
                Format("UIComboBox:Key Length is many (some missing). KVP:{0} != Item:{1}", mObjectItemCount, count));
        }
    }
    if (entries.objects) {
        // When both lists are given, this count replaces that of the keys.
        mObjectItemCount = entries.objects->Count();
        if (mObjectItemCount != count) {
            LogWarning(Format("UIComboBox:Object Length not matched(some missing). Obj:{0} != Item:{1}",
                              mObjectItemCount, count));
        }
    }
    for (int i = 0; i < count; ++i) {
        const int item_key = entries.keys ? entries.keys->AtOr(i, -1) : -1;
        const Value object = entries.objects ? entries.objects->AtOr(i) : Value();
        mComboBoxItems[i]->Init(this, item_key, entries.titles.AtOr(i), object);
        mComboBoxItems[i]->SetActive(false);
        // The top item takes over the entry with the starting key. If several share it, the last
        // one stays.
        if (item_key == key) m_TopItem->Init(this, item_key, entries.titles.AtOr(i), object);
    }
    // The entries were hidden above, so the flags are set directly instead of through Open, which
    // would move them.
    mIsOpen = mIsAnimating = false;
    ShowBackground({});
}

void UIComboBox::UnInit() {
    TopItemSound = ItemSound = std::nullopt;
    mViewComboBoxItems.Clear();
    // The entries are released before the container destroys its copies among them.
    for (const Ref<UIComboBoxItem>& item : std::exchange(mComboBoxItems, {})) item->UnInit();
    if (m_ItemContainer) m_ItemContainer->UnInit();
}

// The entries that have data: 5 keys for 3 entries give 3, and 3 keys for 5 entries give 3 too.
List<Ref<UIComboBoxItem>> UIComboBox::FilledItems() const {
    return mComboBoxItems.Range(0, std::min(mObjectItemCount, mComboBoxItems.Count()));
}

// The height as a single column, with the selected entry counted even if the open list leaves it
// out. Three entries of 40 with a space of 5 give 135.
float UIComboBox::GetItemsHeight() const {
    float height = 0;
    for (const Ref<UIComboBoxItem>& item : FilledItems()) height += m_ItemSpace + item->GetHeight();
    return height;
}

// Takes the first entry with the key. An unknown key changes nothing.
void UIComboBox::OnForceChange(int key, bool run_callback) {
    if (const Ref<UIComboBoxItem> item = FilledItems().Find([&](const auto& each) { return each->Key == key; })) {
        OnSelectedItem(item, false, run_callback, true);
    }
}

void UIComboBox::ShowOnTop(const Ref<UIComboBoxItem>& item) {
    // No entry clears the choice: the key becomes -1 and the title empty.
    mNowKey = item ? item->Key : -1;
    m_TopItem->TopRefresh(item ? item->Title : "", mNowKey, item ? item->ItemObject : Value());
}

void UIComboBox::OnSelectedItem(Ref<UIComboBoxItem> item, bool play_sound, bool run_callback, bool forced) {
    // Forcing gets past IsDisable but not past a running animation.
    if (mIsAnimating || (IsDisable && !forced)) return;
    if (play_sound) Play(item->m_IsTopItem ? TopItemSound : ItemSound);
    if (item->m_IsTopItem) {
        Open(!mIsOpen, false);
        if (mIsOpen) mOpenCallback();
        return;
    }
    // Comes before the callback, so that NowKey already gives the new choice there. The list is
    // still open at that point.
    ShowOnTop(item);
    if (run_callback) mCallBackChange(mNowKey, forced);
    Close();
}

void UIComboBox::OnDeletedItem(Ref<UIComboBoxItem> item, bool play_sound) {
    if (mIsAnimating || item->m_IsTopItem) return;
    if (play_sound) Play(ItemSound);
    ShowOnTop(item->Key == m_TopItem->Key ? mComboBoxItems.AtOr(0) : nullptr);
    // Closing at once leaves nothing animating when the callback runs.
    Open(false, true);
    mCallbackDeleted(item->Key);
}

void UIComboBox::Open(bool open, bool immediate) {
    // Asking for the state the list is already in does nothing, so the entries are not moved
    // twice.
    if (std::exchange(mIsOpen, open) == open) return;
    LayoutBox::Flush();
    if (open) {
        // Chosen only on opening. Closing sends back the same entries, although mNowKey may have
        // changed in between.
        mViewComboBoxItems =
            FilledItems().FindAll([&](const auto& item) { return !m_bNotViewSameTopItem || item->Key != mNowKey; });
    }
    // Without an entry nobody would report the end.
    mIsAnimating = m_SmoothOpen && !immediate && !mViewComboBoxItems.IsEmpty();
    ShowBackground(MoveItems(mIsAnimating));
}

Vector2 UIComboBox::MoveItems(bool smooth) {
    const Vector3 top = m_TopItem->Object().LocalPosition();
    const float up = m_Direction == eComboDirection::Above ? 1 : -1;
    const float right = m_ColumnDir == eComboColumnDirection::Right ? 1 : -1;
    const bool in_rows = m_ColumnCount >= 1;
    // Entry i starts after i delays, so on opening the last one starts latest and reports the end.
    // On closing the first one reports.
    const int reporter = mIsOpen ? mViewComboBoxItems.Count() - 1 : 0;
    Vector2 size;
    float row_width = 0;
    Vector3 place = top;
    for (int i = 0; i < mViewComboBoxItems.Count(); ++i) {
        const Ref<UIComboBoxItem> item = mViewComboBoxItems[i];
        // With 3 to a row, entries 0, 3 and 6 begin a row and the others continue it sideways.
        if (in_rows && i % m_ColumnCount != 0) {
            place.x += right * item->GetWidth();
            row_width += item->GetWidth();
        } else {
            // In one column, with a top item and entries 40 high and a space of 5, the first
            // centre lies 20 + 25 = 45 from the top item's, and the second 20 + 70 = 90.
            size.y += m_ItemSpace + item->GetHeight() / 2;
            place = {top.x, top.y + up * (m_TopItem->GetHeight() / 2 + size.y), top.z};
            // Rows follow one another at half an entry's height, and the space makes up the rest. A row begins as
            // wide as its first entry, which in one column is the whole row.
            row_width = item->GetWidth();
            if (!in_rows) size.y += item->GetHeight() / 2;
        }
        size.x = std::max(size.x, row_width);
        // On closing every entry heads for the top item's own place.
        item->Open(mIsOpen, smooth, static_cast<float>(i) * m_SmoothDelay, m_SmoothStrength, mIsOpen ? place : top,
                   i == reporter ? Bind(this, &UIComboBox::OnOpenFinished) : Action());
    }
    return size;
}

void UIComboBox::ShowBackground(Vector2 size) {
    const Ref<UIWidget> catcher = m_ColliderWidgetOnScreen;
    if (mIsOpen && catcher && m_Root) {
        // This runs at each opening, and AddUnique keeps Close from being added again each time.
        catcher->Object().GetOrAddComponent<UIEventTrigger>()->click.AddUnique(Bind(this, &UIComboBox::Close));
        catcher->Object().SetPosition(m_Root->Object().Position());
        catcher->SetDimensions(m_Root->Width(), m_Root->Height());
    }
    if (catcher) catcher->SetAlpha(mIsOpen ? 1 : 0);
    for (const Ref<UIWidget>& widget : m_WidgetsWhenShow) {
        widget->SetAlpha(mIsOpen ? 1 : 0);
        if (mIsOpen && m_WidgetStretch) {
            // Adds one space at either end: two entries of 40 with a space of 5 measure 90, and
            // the widget becomes 100 high.
            widget->SetDimensions(ToInt(size.x) + m_WidgetWidthPlus, ToInt(size.y + 2 * m_ItemSpace));
        }
    }
}

void UIComboBox::OnOpenFinished() {
    mIsAnimating = false;
    if (!mIsOpen) return;
    for (const Ref<UIComboBoxItem>& item : mViewComboBoxItems) item->SetClickEnable(true);
}

}  // namespace zqd
