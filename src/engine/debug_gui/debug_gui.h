#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/scene/scene_object.h"

namespace zqd {

class UIPanel;

// An immediate-mode interface for developer tools. Each pass calls the controls anew, in order, and each answers
// what the user did since the pass before. Places are in units from the top left corner of the screen, y down. The
// widgets behind the controls are kept from pass to pass and reused by their order, so a tap is a real touch.
class DebugGui {
public:
    static constexpr float kLineHeight = 30;
    static constexpr float kSpacing = 4;

    // Draws under `parent`, above everything of its interface.
    explicit DebugGui(Ref<SceneObject> parent);
    ~DebugGui();
    DebugGui(const DebugGui&) = delete;
    DebugGui& operator=(const DebugGui&) = delete;

    void BeginPass();
    // Hides what this pass did not draw.
    void EndPass();
    // Hides everything until the next pass.
    void Hide();

    void BeginArea(Rect area);
    void EndArea();
    void BeginHorizontal();
    void EndHorizontal();
    // A width below 0 takes what the group around has.
    void BeginVertical(float width = -1);
    void EndVertical();
    // Indents what follows in a column.
    void Indent(float units);
    void Space(float units);

    void Box(Rect area);
    // A width below 0 is that of the text.
    void Label(std::string_view text, float width = -1, Color color = kText);
    // One line that shrinks its text to fit `width`; below 0, the group's width.
    void FittedLabel(std::string_view text, float width = -1, Color color = kText);
    // True once after a tap.
    bool Button(std::string_view text, float width = -1, float height = kLineHeight, Color tint = kPlain);
    bool Toggle(bool on, std::string_view text, float width = -1);
    float Slider(float value, float from, float to, float width);
    // The text as the user has edited it. `name` names the field's object, so that a script can find it.
    std::string TextField(const std::string& text, float width, std::string_view name = {});
    // Shows a text that wraps at `width`; below 0, the group's width.
    void TextArea(std::string_view text, float width = -1);
    // Up to the bottom of the group around, or so high. Answers the place scrolled to, from the top.
    Vector2 BeginScrollView(Vector2 scrolled, float height = -1);
    void EndScrollView();

    static constexpr Color kText = Color::Rgb(0xF3E7CC);
    // A button's own colour.
    static constexpr Color kPlain = Color::Rgb(0xFFFFFF);
    static constexpr Color kButton = Color::Rgb(0x33406E);
    static constexpr Color kGreen = Color::Rgb(0x58C26E);
    static constexpr Color kRed = Color::Rgb(0xE2574C);

private:
    enum class Kind { Box, Label, Button, Toggle, Slider, Field, TextArea, ScrollView };
    struct Group;
    struct Layer;
    struct Control;

    Rect Place(float width, float height);
    void ShowLabel(std::string_view text, float width, Color color, bool fitted);
    // The next control of the surface, made anew when it was of another kind.
    Control& Take(Kind kind);
    Control& Take(Kind kind, Rect area);
    Control& Arrange(Control& control, Rect area);
    void PushGroup(Rect area, bool horizontal);
    void PopGroup();

    Ref<SceneObject> root_;
    std::vector<Group> groups_;
    std::vector<std::unique_ptr<Layer>> layers_;
    // The layers in the order of this pass.
};

}  // namespace zqd
