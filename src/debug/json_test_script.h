#pragma once

#include <string>

#include "base/routine.h"
#include "engine/debug_gui/debug_gui_component.h"

namespace zqd {

// Fetches one text of the development web-text service and reads it as JSON.
class JsonTestScript : public DebugGuiComponent {
    ZQD_COMPONENT(JsonTestScript, DebugGuiComponent);

public:
    // Below the service's address.
    static constexpr const char* kPath = "/Notice.svc/http/getWebLocalize";

    // The request's full address, with its query.
    static std::string Address();
    // A second start while one fetch runs is ignored.
    void Load();

    bool is_process = false;
    // What the last fetch read, shown on the screen.
    const std::string& ReadText() const { return mReadText; }

protected:
    void OnGUI(DebugGui& gui) override;

private:
    Routine _Process(Ref<SceneObject> owner);

    std::string mReadText;
};

}  // namespace zqd
