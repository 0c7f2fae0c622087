#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/delegate.h"
#include "base/list.h"
#include "base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/window/input.h"

namespace zqd {

class DebugGui;

// One entry of the console's options panel: a button that calls `call`.
struct DebugOption {
    // Empty for an option outside every category.
    std::string category;
    // Lower comes first within a category; none counts as 0.
    std::optional<int> sort_priority;
    std::string name;
    Action call;
};

// The developer console of a non-release build: a panel of options by category, and a log of what the game logs and
// what the options report. F1 shows and hides it.
// There is one at a time.
class DebugConsole : public Component {
    ZQD_COMPONENT(DebugConsole, Component);

public:
    struct Message {
        std::string text;
        std::string stack;
    };

    static constexpr int kKeptMessages = 200;

    // Makes the console under the interface root `parent`, kept across scenes.
    static Ref<DebugConsole> Create(const Ref<SceneObject>& parent);
    // None while no console has been made.
    static Ref<DebugConsole> Instance();
    static bool IsInitialized() { return static_cast<bool>(Instance()); }

    // Groups them by category, in the order in which categories first come, each by its priority.
    void SetOptions(List<DebugOption> options);
    // The options in the order of the panel.
    const List<DebugOption>& Options() const { return options_; }
    void ShowPanel(bool shown);
    bool IsPanelShown() const { return shown_; }
    // A plain message, with the stack text it came with.
    void Log(std::string text, std::string stack = {});
    const List<Message>& Messages() const { return messages_; }

    ~DebugConsole() override;

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnLateUpdate() override;
    bool OnKey(KeyCode key);
    void OnLogWritten(LogLevel level, const std::string& text);
    void DrawOptions();
    void DrawLog();

    List<DebugOption> options_;
    List<Message> messages_;
    std::unique_ptr<DebugGui> gui_;
    bool shown_ = false;
    bool log_shown_ = false;
    Vector2 options_scroll_;
    Vector2 log_scroll_;
};

}  // namespace zqd
