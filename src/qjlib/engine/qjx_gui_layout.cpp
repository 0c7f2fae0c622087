/*
 * Draws a drop-down in immediate mode, keeping the open state, scroll position and selection
 * between passes. Two static fields let separate boxes close one another.
 */
#include "qjlib/engine/qjx_gui_layout.h"

namespace zqd {

int QJX_GUILayout::ComboBox::List(ImmediateGui& gui, Rect rect, std::string_view button, const Contents& contents,
                                  std::string_view list_style) {
    return List(gui, rect, button, contents, "button", "box", list_style);
}

int QJX_GUILayout::ComboBox::List(ImmediateGui& gui, Rect rect, std::string_view button, const Contents& contents,
                                  std::string_view button_style, std::string_view box_style,
                                  std::string_view list_style) {
    // The flag is shared, so the next box to draw, in this pass or the following one, takes it and
    // closes.
    if (std::exchange(forceToUnShow, false)) isClickedComboButton = false;

    const int control = gui.NextControlId();
    if (gui.Button(rect, button, button_style)) {
        // With box 4 used last, a click on box 7 asks for a close; -1 means that no box was used
        // yet.
        forceToUnShow = useControlID != -1 && useControlID != control;
        useControlID = control;
        isClickedComboButton = true;
    }
    // The empty check also protects `contents.First()` below.
    if (!isClickedComboButton || contents.IsEmpty()) return selectedItemIndex;

    const float item_height = gui.ItemHeight(contents.First(), list_style);
    // Three items of height 20 give 20 * (3 + 5) = 160.
    const float list_height = item_height * static_cast<float>(contents.Count() + 5);
    const Rect area{rect.x, rect.y, rect.width, list_height + rect.height};
    scrollViewVector = gui.BeginScrollView({rect.x, rect.YMax(), rect.width * 1.4f, 200}, scrollViewVector, area);
    gui.Box(area, box_style);
    const int chosen = gui.SelectionGrid({rect.x, rect.y + item_height, rect.width, list_height}, selectedItemIndex,
                                         contents, list_style);
    gui.EndScrollView();

    // Only a changed index closes the list; picking the selected item again leaves it open.
    if (std::exchange(selectedItemIndex, chosen) != chosen) isClickedComboButton = false;
    return selectedItemIndex;
}

}  // namespace zqd
