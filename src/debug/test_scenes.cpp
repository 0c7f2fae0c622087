#include "debug/test_scenes.h"

#include "app/global_data.h"
#include "base/files.h"
#include "base/log.h"
#include "base/resources.h"
#include "engine/render/camera.h"
#include "engine/templates/template.h"
#include "engine/toolkit/ui_root.h"
#include "ui/ui_label_color_preset_data.h"

namespace zqd {

namespace {

constexpr const char* kFolder = "Scenes";

}  // namespace

List<std::string> TestScenes::Names() {
    List<std::string> names;
    for (const std::string& file : Resources::ListFolder(kFolder)) {
        if (FileEndingOf(file) == ".xml") names.Add(FileStemOf(file));
    }
    return names;
}

bool TestScenes::Start(const std::string& name) {
    GlobalData::Init();
    if (GlobalData::g_ServiceType == eServiceType::Release) {
        LogWarning("A release build has no test scenes");
        return false;
    }
    if (!Names().Contains(name)) {
        LogWarning("There is no test scene " + name);
        return false;
    }
    const std::string path = std::string(kFolder) + "/" + name + ".xml";
    const std::optional<std::string> text = Resources::LoadText(path);
    if (!text) return false;
    const Ref<UIRoot> root = UIRoot::Create();
    root->SetLabelColorPresets(UILabelColorPresetData::ForGame());
    root->FittedCamera()->SetBackgroundColor(Color::Rgb(0x10142A));
    const auto scene = MakeShared<Template>(name, *text, path);
    scene->Instantiate(&root->Object());
    return true;
}

}  // namespace zqd
