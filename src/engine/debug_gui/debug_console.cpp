/*
 * Draws the developer console with a DebugGui that the component makes in OnCreated and drops in
 * OnDestroyed. SetOptions and Log store data without drawing it; each late update with the panel
 * shown redraws the heading and one of two pages from that data. ShowPanel(true) merely sets a
 * flag for the next update, while ShowPanel(false) hides the widgets at once, since no pass runs
 * afterwards to do it. DrawOptions relies on the order that SetOptions gives the options.
 */
#include "engine/debug_gui/debug_console.h"

#include <algorithm>

#include "base/log.h"
#include "engine/debug_gui/debug_gui.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_root.h"
#include "engine/window/input.h"

namespace zqd {

namespace {

Ref<DebugConsole> _console;

constexpr float kMargin = 24;
constexpr float kCategoryWidth = 180;
constexpr float kOptionWidth = 224;
constexpr int kOptionsPerRow = 5;

}  // namespace

ZQD_DESCRIBE(DebugConsole) {}

Ref<DebugConsole> DebugConsole::Create(const Ref<SceneObject>& parent) {
    // Two consoles would both answer F1 and both record the log, so the one before has to go
    // first.
    if (_console) _console->Object().Destroy();
    const Ref<SceneObject> object = SceneObject::Create("DebugConsole", parent);
    if (parent) object->SetLayer(parent->Layer());
    if (!parent) object->KeepAcrossScenes();
    _console = object->AddComponent<DebugConsole>();
    return _console;
}

Ref<DebugConsole> DebugConsole::Instance() {
    return _console;
}

// Defined here because the header only declares DebugGui, and the unique_ptr needs the complete
// type to delete it.
DebugConsole::~DebugConsole() = default;

void DebugConsole::OnCreated() {
    gui_ = std::make_unique<DebugGui>(&Object());
    // While the panel is down OnLateUpdate returns before any pass, so nothing else would hide the
    // fresh interface.
    gui_->Hide();
    UICamera::on_key_first = Bind(this, &DebugConsole::OnKey);
    LogWritten() += Bind(this, &DebugConsole::OnLogWritten);
}

// What the game logs comes into the log, with its level as the stack text.
void DebugConsole::OnLogWritten(LogLevel level, const std::string& text) {
    Log(text, EnumName(level));
}

void DebugConsole::OnDestroyed() {
    gui_.reset();
}

// The panel stands above the game, so the back key closes it and reaches nothing behind.
bool DebugConsole::OnKey(KeyCode key) {
    if (!shown_ || key != KeyCode::Escape) return false;
    ShowPanel(false);
    return true;
}

void DebugConsole::SetOptions(List<DebugOption> options) {
    List<std::string> categories;
    for (const DebugOption& option : options) {
        if (!option.category.empty() && !categories.Contains(option.category)) categories.Add(option.category);
    }
    // Those without a category come first, on their own above the named ones, so that none seems to belong to the
    // category above it.
    const auto rank = [&](const DebugOption& option) { return categories.IndexOf(option.category); };
    // Being stable, the sort keeps the given order among equal priorities. Options given as B, A,
    // none, B come out as none, B, B, A: categories rank by first appearance, not by name. Within
    // one category a priority of -1 precedes an option without a priority, which precedes 1.
    std::stable_sort(options.begin(), options.end(), [&](const DebugOption& a, const DebugOption& b) {
        if (rank(a) != rank(b)) return rank(a) < rank(b);
        return a.sort_priority.value_or(0) < b.sort_priority.value_or(0);
    });
    options_ = std::move(options);
}

void DebugConsole::ShowPanel(bool shown) {
    shown_ = shown;
    if (!shown_ && gui_) gui_->Hide();
}

void DebugConsole::Log(std::string text, std::string stack) {
    messages_.Add({std::move(text), std::move(stack)});
    if (messages_.Count() > kKeptMessages) messages_.RemoveRange(0, messages_.Count() - kKeptMessages);
}

void DebugConsole::OnLateUpdate() {
    if (Input::KeyPressed(KeyCode::F1)) ShowPanel(!shown_);
    if (!shown_) return;
    DebugGui& gui = *gui_;
    gui.BeginPass();
    const Vector2 screen = UIRoot::ViewSize();
    const Rect area{kMargin, kMargin, screen.x - 2 * kMargin, screen.y - 2 * kMargin};
    gui.Box(area);
    gui.BeginArea({area.x + 16, area.y + 16, area.width - 32, area.height - 32});
    gui.BeginHorizontal();
    gui.Label("Debug console");
    gui.Space(24);
    // The tint is chosen before the tap is answered, so a tap changes the page below in this pass
    // and the green in the next.
    if (gui.Button("Options", 160, DebugGui::kLineHeight, log_shown_ ? DebugGui::kPlain : DebugGui::kGreen))
        log_shown_ = false;
    if (gui.Button("Log", 160, DebugGui::kLineHeight, log_shown_ ? DebugGui::kGreen : DebugGui::kPlain))
        log_shown_ = true;
    // Only remembered here and acted on after EndPass, so that every group is closed and the pass
    // runs to its end.
    const bool close = gui.Button("Close", 160);
    gui.EndHorizontal();
    if (log_shown_) {
        DrawLog();
    } else {
        DrawOptions();
    }
    gui.EndArea();
    gui.EndPass();
    if (close) ShowPanel(false);
}

void DebugConsole::DrawOptions() {
    DebugGui& gui = *gui_;
    options_scroll_ = gui.BeginScrollView(options_scroll_);
    int index = 0;
    // Each round draws one category, and the inner loop moves the index past it. This needs the
    // options of a category to be neighbours, as SetOptions leaves them; otherwise its heading
    // would appear again.
    while (index < options_.Count()) {
        const std::string category = options_[index].category;
        gui.BeginHorizontal();
        gui.Label(category, kCategoryWidth, Color::Rgb(0xE2B960));
        int in_row = 0;
        for (; index < options_.Count() && options_[index].category == category; ++index) {
            // Checked before a button is drawn, so five options leave no empty row behind and
            // seven make rows of five and two.
            if (in_row == kOptionsPerRow) {
                gui.EndHorizontal();
                gui.BeginHorizontal();
                // The heading took 180 units and the spacing after it 4, so skipping 184 puts the
                // first button of this row under the first of the row above.
                gui.Space(kCategoryWidth + DebugGui::kSpacing);
                in_row = 0;
            }
            ++in_row;
            // Called after the pass, so that an option may hide the panel or leave the page.
            if (gui.Button(options_[index].name, kOptionWidth)) CallLater(0, options_[index].call);
        }
        gui.EndHorizontal();
    }
    gui.EndScrollView();
}

void DebugConsole::DrawLog() {
    DebugGui& gui = *gui_;
    log_scroll_ = gui.BeginScrollView(log_scroll_);
    // The latest first, as what an option has just reported is what one looks for.
    for (int index = messages_.Count() - 1; index >= 0; --index) {
        const Message& message = messages_[index];
        gui.TextArea(message.stack.empty() ? message.text : "[" + message.stack + "] " + message.text);
    }
    gui.EndScrollView();
}

}  // namespace zqd
