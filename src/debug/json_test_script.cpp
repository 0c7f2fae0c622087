#include "debug/json_test_script.h"

#include "base/json.h"
#include "base/log.h"
#include "engine/debug_gui/debug_gui.h"
#include "engine/http/http_request.h"
#include "engine/scene/describe.h"
#include "net/local_ports.h"
#include "system/app_settings.h"

namespace zqd {

ZQD_DESCRIBE(JsonTestScript) {}

std::string JsonTestScript::Address() {
    return LocalPorts::Current().Expand(AppSettings::Current().debug_web_text_base) + kPath +
           "?text_key=notice_desc_1&language=kr";
}

void JsonTestScript::Load() {
    if (is_process) return;
    // The routine only keeps the handle of an object that is gone at once.
    const Ref<SceneObject> owner = SceneObject::Create("TESTDestryoObject");
    StartRoutine(_Process(owner));
    owner->Destroy();
}

Routine JsonTestScript::_Process(Ref<SceneObject> /*owner*/) {
    is_process = true;
    auto request = std::make_unique<HttpRequest>(Address());
    request->Send();
    while (!request->Poll()) co_await NextFrame();
    if (request->IsSuccess()) {
        const std::optional<Json> answer = Json::TryParse(request->Text());
        if (answer && answer->IsArray() && answer->Count() > 0) {
            const Json& text = (*answer)[0]["text"];
            if (text.IsString()) mReadText = text.AsString();
        }
    } else {
        LogWarning(request->ErrorText());
    }
    request.reset();
    is_process = false;
}

void JsonTestScript::OnGUI(DebugGui& gui) {
    gui.BeginArea({16, 16, 900, 200});
    gui.BeginVertical();
    if (gui.Button("Load JSON", 240, 50)) Load();
    if (!mReadText.empty()) gui.TextArea(mReadText);
    gui.EndVertical();
    gui.EndArea();
}

}  // namespace zqd
