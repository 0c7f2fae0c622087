#pragma once

#include <string>
#include <string_view>

#include "base/event.h"
#include "engine/math/rect.h"
#include "engine/scene/scene_object.h"

namespace zqd {

struct InputEvent;
class UILabel;
class UISprite;

// A field that takes the keyboard while it is selected and shows its text, literally, in a label.
class UIInput : public Component {
    ZQD_COMPONENT(UIInput, Component);

public:
    std::string Text() const;
    // Cut to the limit. Calls `change` if that changes the text.
    void SetText(std::string_view text);
    void SetPlaceholder(std::string_view text);
    // Marks the whole text, so that what is typed next takes its place.
    void SelectAll();

    bool IsSelected() const { return selected_; }
    void SetSelected(bool selected);

    Ref<UILabel> label;
    // Shown while the text is empty.
    Ref<UILabel> placeholder;
    // In UTF-16 units; 0 for none.
    int limit = 0;
    bool password = false;
    // Return then breaks the line and does not submit.
    bool multiline = false;
    Event<> change;
    Event<> submit;
    Event<> select;
    Event<> deselect;

protected:
    void OnCreated() override;
    void OnDisabled() override;

private:
    void OnUpdate() override;
    void OnSelect(bool selected);
    void OnPress(bool pressed);
    void OnDrag();

    void HandleKey(const InputEvent& event);
    void HandleShortcut(const InputEvent& event);
    void Type(std::string_view text);
    void ReplaceSelection(std::string_view text);
    void MoveCaret(int place, bool extend);
    int PlaceAt(Vector2 local) const;
    int OffsetOf(int place) const;
    std::string Shown(int from, int to) const;
    void Show();
    void ShowCaret();
    void AddMark(Rect rect, float alpha);

    std::u32string text_;
    // Places count characters. The selection lies between these two.
    int caret_ = 0;
    int anchor_ = 0;
    // A text too long for the label is shown from here on.
    int first_shown_ = 0;
    bool selected_ = false;
    double caret_moved_at_ = 0;
    // The selection's rectangles, and the caret last.
    List<Ref<UISprite>> marks_;
};

}  // namespace zqd
