#pragma once

#include <optional>

#include "ui/anim/sound_manager.h"
#include "ui/widgets/ui_combo_box_item.h"

namespace zqd {

class UIWidget;

// A drop-down list whose entries spring out of its top item, in one column or in rows.
class UIComboBox : public Component {
    ZQD_COMPONENT(UIComboBox, Component);

public:
    ZQD_NESTED_ENUM(eComboColumnDirection, uint8_t, Right, Left);
    ZQD_NESTED_ENUM(eComboDirection, uint8_t, Above, Below);

    using delegateComboBoxChangeCallback = Delegate<void(int key, bool forced)>;
    using delegateComboBoxDeletedCallback = Delegate<void(int key)>;

    // An entry beyond a list's end gets the key -1, an empty title or no object.
    struct Entries {
        std::optional<List<int>> keys;
        List<std::string> titles;
        std::optional<ValueList> objects;
        // Has the container make an entry for every title.
        bool dynamic = false;

        // An entry made by the container for each pair of a key and a title, in their order.
        template <class Pairs>
        static Entries Listed(const Pairs& pairs) {
            Entries entries;
            entries.keys = List<int>();
            entries.dynamic = true;
            for (const auto& [key, title] : pairs) {
                entries.keys->Add(static_cast<int>(key));
                entries.titles.Add(title);
            }
            return entries;
        }
    };

    void Init(int key, const Entries& entries, delegateComboBoxChangeCallback changed,
              delegateComboBoxDeletedCallback deleted = {}, Action opened = {});
    void UnInit();
    // Selects as a click would, without a sound and also while the box is disabled.
    void OnForceChange(int key, bool run_callback);
    void Open(bool open, bool immediate);
    void Close() { Open(false, false); }
    bool IsOpen() const { return mIsOpen; }
    float GetItemsHeight() const;
    int NowKey() const { return mNowKey; }
    const List<Ref<UIComboBoxItem>>& ComboBoxItems() const { return mComboBoxItems; }

    // What the entries call.
    void OnSelectedItem(Ref<UIComboBoxItem> item, bool play_sound, bool run_callback, bool forced);
    void OnDeletedItem(Ref<UIComboBoxItem> item, bool play_sound);

    // A tap on the top item and on an entry sound alike.
    void SetSounds(eSoundPreload sound) { TopItemSound = ItemSound = sound; }

    bool IsDisable = false;
    std::optional<eSoundPreload> TopItemSound;
    std::optional<eSoundPreload> ItemSound;

    Ref<UIComboBoxItem> m_TopItem;
    // The entries come from the container, or else from `m_Items`.
    Ref<UIComboBoxItemContainer> m_ItemContainer;
    List<Ref<UIComboBoxItem>> m_Items;
    float m_ItemSpace = 0;
    // The entries of a row; below 1 for one column.
    int m_ColumnCount = 0;
    eComboColumnDirection m_ColumnDir = eComboColumnDirection::Right;
    eComboDirection m_Direction = eComboDirection::Below;
    bool m_SmoothOpen = true;
    float m_SmoothStrength = 0;
    // From one entry's start to the next one's.
    float m_SmoothDelay = 0;
    // Leaves the selected entry out of the open list.
    bool m_bNotViewSameTopItem = true;
    // Seen only while the list is open, and with `m_WidgetStretch` sized to it.
    List<Ref<UIWidget>> m_WidgetsWhenShow;
    bool m_WidgetStretch = false;
    int m_WidgetWidthPlus = 0;
    // The second covers the first while the list is open, and closes the list on a click.
    Ref<UIWidget> m_Root;
    Ref<UIWidget> m_ColliderWidgetOnScreen;

private:
    List<Ref<UIComboBoxItem>> FilledItems() const;
    void ShowOnTop(const Ref<UIComboBoxItem>& item);
    // Returns the width of the widest row, and the height.
    Vector2 MoveItems(bool smooth);
    void ShowBackground(Vector2 size);
    void OnOpenFinished();

    List<Ref<UIComboBoxItem>> mComboBoxItems;
    List<Ref<UIComboBoxItem>> mViewComboBoxItems;
    int mObjectItemCount = 0;
    bool mIsOpen = false;
    bool mIsAnimating = false;
    int mNowKey = -1;
    delegateComboBoxChangeCallback mCallBackChange;
    delegateComboBoxDeletedCallback mCallbackDeleted;
    Action mOpenCallback;
};

}  // namespace zqd
