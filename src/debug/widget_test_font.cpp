/*
 * Finds the font bundles in a subfolder of the documents and draws a button for each, so that
 * sample text can be seen in its font. The start takes the folder from the settings and gathers
 * the paths; a pressed button hands its path to the loader, which opens the bundle, takes its
 * first asset and sets the label. The folder is listed once, at the start, so bundles added later
 * get no button.
 */
#include "debug/widget_test_font.h"

#include "base/files.h"
#include "base/log.h"
#include "engine/assets/asset_bundle.h"
#include "engine/debug_gui/debug_gui.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_font.h"
#include "engine/toolkit/ui_label.h"
#include "qjlib/qjx_path.h"
#include "system/app_settings.h"

namespace zqd {

ZQD_DESCRIBE(WidgetTest_Font) {
    ZQD_FIELDS(m_Label1);
}

WidgetTest_Font::WidgetTest_Font()
    : mText({"The quick brown fox jumps over the lazy dog.", "Grüße aus München, ça va très bien.",
             "Καλημέρα σας, φίλοι.", "Доброе утро, друзья.", "안녕하세요, 모험가님.", "こんにちは、旅の人。",
             "你好，冒险者。"}) {}

void WidgetTest_Font::OnStart() {
    mFontAssetRoot = AppSettings::Current().debug_font_folder;
    const std::string folder = QJX_Path::GetDocumentsFilePath(mFontAssetRoot);
    if (!FolderExists(folder)) {
        LogWarning("There is no font folder " + folder);
        return;
    }
    for (const std::string& file : ListFiles(folder)) {
        // The paths stay relative to the documents folder, because LoadFont resolves them against
        // it again.
        if (FileEndingOf(file) == ".vexpak") mFontAsset.Add(JoinPath(mFontAssetRoot, FileNameOf(file)));
    }
}

void WidgetTest_Font::LoadFont(const std::string& path) {
    Shared<AssetBundle> bundle;
    try {
        bundle = AssetBundle::FromFile(QJX_Path::GetDocumentsFilePath(path));
    } catch (const std::exception& failure) {
        LogWarning(path + ": " + failure.what());
        return;
    }
    const List<std::string> names = bundle->AssetNames();
    // Only the first asset counts: a bundle that lists something else before its font is treated
    // as holding none.
    const Shared<UIFont> font = names.IsEmpty() ? nullptr : As<UIFont>(bundle->LoadAny(names[0]));
    // The font read its face out of the bundle, which it no longer needs.
    bundle->Unload(false);
    if (!font) return;
    m_Label1->SetFont(font);
    std::string lines;
    for (const std::string& line : mText) lines += line + "\n";
    m_Label1->SetText(lines);
}

void WidgetTest_Font::OnGUI(DebugGui& gui) {
    gui.BeginArea({16, 16, 900, 400});
    gui.BeginVertical();
    for (const std::string& file : mFontAsset) {
        if (gui.Button("Font Load:" + file)) LoadFont(file);
    }
    gui.EndVertical();
    gui.EndArea();
}

}  // namespace zqd
