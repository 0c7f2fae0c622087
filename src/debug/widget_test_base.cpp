/*
 * Draws a column of buttons that create and destroy child objects, load asset bundles and darken a
 * sprite. Each child gets this same component, so it draws its own buttons and can create children
 * in turn.
 */
#include "debug/widget_test_base.h"

#include "base/format.h"
#include "base/log.h"
#include "engine/assets/asset_bundle.h"
#include "engine/debug_gui/debug_gui.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_sprite.h"
#include "qjlib/qjx_path.h"

namespace zqd {

namespace {

constexpr float kColumn = 240;

// How many of these lie above the component, so that each one's buttons stand beside those of the one that made it.
int NestingOf(const Component& component) {
    // Counting starts at the parent, so the outermost component has nesting 0 and its column
    // starts at x = 16; its children's column starts at 256.
    int nesting = 0;
    for (const SceneObject* above = component.Object().RawParent(); above; above = above->RawParent()) {
        if (above->GetComponent<WidgetTestBase>()) ++nesting;
    }
    return nesting;
}

}  // namespace

ZQD_DESCRIBE(WidgetTestBase) {
    ZQD_OPTIONAL_FIELDS(m_Sprite);
}

// The counter never goes back, so after NewGO(0) is destroyed the next object is NewGO(1).
void WidgetTestBase::Create() {
    const Ref<SceneObject> made = SceneObject::Create(Format("NewGO({0})", mCreatedCount++), &Object());
    made->AddComponent<WidgetTestBase>();
    mGameObjectList.Add(made);
}

void WidgetTestBase::Destroy() {
    if (mGameObjectList.IsEmpty()) return;
    const Ref<SceneObject> last = mGameObjectList.TakeLast();
    // The entry has left the list by now, even if its reference turns out to be empty.
    if (last) last->Destroy();
}

void WidgetTestBase::LoadBundle(const std::string& relative_path) {
    const std::string path = QJX_Path::GetDocumentsFilePath(relative_path);
    Shared<AssetBundle> bundle;
    try {
        // A bundle that fails to load throws here; the message is logged and kept for the screen,
        // replacing the previous result.
        bundle = AssetBundle::FromFile(path, kBundleCRC);
    } catch (const std::exception& failure) {
        mBundleResult = Format("{0}: {1}", relative_path, failure.what());
        LogWarning(mBundleResult);
        return;
    }
    int loaded = 0;
    for (const std::string& name : bundle->AssetNames()) {
        if (bundle->LoadAny(name)) ++loaded;
    }
    bundle->Unload(true);
    mBundleResult = Format("{0}: {1} assets loaded and unloaded", relative_path, loaded);
}

// Works on the current colour, so presses add up: a channel of 0.8 becomes 0.4, then 0.2. Without
// a sprite it does nothing.
void WidgetTestBase::DisableColorUpdate() {
    if (m_Sprite) m_Sprite->SetColor(m_Sprite->GetColor() * 0.5f);
}

void WidgetTestBase::OnGUI(DebugGui& gui) {
    gui.BeginArea({16 + kColumn * static_cast<float>(NestingOf(*this)), 16, kColumn - 16, 600});
    gui.BeginVertical();
    if (gui.Button("Create")) Create();
    if (gui.Button("Destroy")) Destroy();
    if (gui.Button("Load Bundle crc error")) LoadBundle(kBundlePath);
    if (gui.Button("Load Bundle crc success")) LoadBundle(kDeeperBundlePath);
    if (gui.Button("Disable Color Update")) DisableColorUpdate();
    if (!mBundleResult.empty()) gui.TextArea(mBundleResult);
    gui.EndVertical();
    gui.EndArea();
}

}  // namespace zqd
