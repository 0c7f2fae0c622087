#include "debug/test_scenes.h"

#include "base/files.h"
#include "base/guards.h"
#include "base/log.h"
#include "base/resources.h"
#include "engine/render/camera.h"
#include "engine/templates/template.h"
#include "engine/toolkit/ui_root.h"
#include "qjlib/qjx_path.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "tables/config_manager.h"
#include "ui/ui_label_color_preset_data.h"
#include "ui/widgets/ui_base.h"

namespace zqd {

namespace {

constexpr const char* kFolder = "Scenes";
// What the scenes read from the documents folder, as the build made it.
constexpr const char* kSampleFiles = "TestSceneFiles";
// This one starts the tables and the network itself, without the application's shell.
constexpr const char* kWithoutShell[] = {"TestPacket"};

// Lays the sample bundles into the documents folder, leaving those that are there.
void LaySampleFiles() {
    const std::string prefix = std::string(kSampleFiles) + "/";
    for (const std::string& path : Resources::ListFolder(kSampleFiles, Recursive::Yes)) {
        const std::string target = QJX_Path::GetDocumentsFilePath(path.substr(prefix.size()));
        if (FileExists(target)) continue;
        const std::optional<Bytes> content = Resources::Load(path);
        if (!content) continue;
        MakeFolder(FolderOf(target));
        WriteFileAtomically(target, *content);
    }
}

bool RunsWithoutShell(const std::string& name) {
    for (const char* bare : kWithoutShell) {
        if (name == bare) return true;
    }
    return false;
}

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
    LaySampleFiles();

    Ref<UIRoot> root;
    if (RunsWithoutShell(name)) {
        root = UIRoot::Create();
        root->SetLabelColorPresets(UILabelColorPresetData::ForGame());
    } else {
        // The shell without a page, for the popups and widgets that the scene uses, and all the tables.
        root = GameMain::CreateRootScene("")->Object().GetComponentInParent<UIRoot>();
        ConfigManager::Instance().Init();
        ConfigManager::Instance().Reload();
    }
    root->FittedCamera()->SetBackgroundColor(Color::Rgb(0x10142A));
    const auto scene = MakeShared<Template>(name, *text, path);
    const Ref<SceneObject> made = scene->Instantiate(&root->Object());
    // As the interface's framework sets up a widget that it hands out.
    for (const Ref<UIBase>& widget : made->GetComponents<UIBase>()) widget->Init();
    return true;
}

}  // namespace zqd
