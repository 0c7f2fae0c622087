#pragma once

#include <string>
#include <string_view>

#include "base/list.h"
#include "engine/math/rect.h"

namespace zqd {

// Controls that code draws anew in every pass, as a tool's screen does. Styles go by name, and y points down.
class ImmediateGui {
public:
    virtual ~ImmediateGui() = default;

    // The same in every pass, as long as the controls come in the same order.
    virtual int NextControlId() = 0;
    virtual float ItemHeight(std::string_view content, std::string_view style) = 0;
    // Returns whether it was clicked.
    virtual bool Button(Rect rect, std::string_view content, std::string_view style) = 0;
    virtual void Box(Rect rect, std::string_view style) = 0;
    // One column. Returns the selected index.
    virtual int SelectionGrid(Rect rect, int selected, const List<std::string>& contents, std::string_view style) = 0;
    // Returns the new scroll position.
    virtual Vector2 BeginScrollView(Rect view, Vector2 position, Rect content) = 0;
    virtual void EndScrollView() = 0;
};

class QJX_GUILayout {
public:
    // A button that opens a list to choose from.
    class ComboBox {
    public:
        using Contents = zqd::List<std::string>;

        // Draws it, once in each pass, and returns the selected index.
        int List(ImmediateGui& gui, Rect rect, std::string_view button, const Contents& contents,
                 std::string_view list_style);
        int List(ImmediateGui& gui, Rect rect, std::string_view button, const Contents& contents,
                 std::string_view button_style, std::string_view box_style, std::string_view list_style);
        int GetSelectedItemIndex() const { return selectedItemIndex; }

    private:
        static inline bool forceToUnShow = false;
        static inline int useControlID = -1;

        bool isClickedComboButton = false;
        Vector2 scrollViewVector;
        int selectedItemIndex = 0;
    };
};

}  // namespace zqd
