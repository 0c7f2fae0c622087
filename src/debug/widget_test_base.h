#pragma once

#include <cstdint>
#include <string>

#include "base/list.h"
#include "engine/debug_gui/debug_gui_component.h"

namespace zqd {

class UISprite;

// The test scene of objects made and destroyed at run time, of bundles checked against their CRC while they load, and
// of a sprite's colour changed by hand.
class WidgetTestBase : public DebugGuiComponent {
    ZQD_COMPONENT(WidgetTestBase, DebugGuiComponent);

public:
    // The card picture bundle, below the documents folder, and its copy one folder deeper. Only the deeper one is the
    // bundle of this CRC.
    static constexpr const char* kBundlePath = "TestBundles/card_bundle.vexpak";
    static constexpr const char* kDeeperBundlePath = "TestBundles/a/card_bundle.vexpak";
    static constexpr uint32_t kBundleCRC = 3907319393;

    void Create();
    // The last object made; nothing when there is none.
    void Destroy();
    // Loads every asset of the bundle and unloads it with them again. A bundle that does not load does nothing.
    void LoadBundle(const std::string& relative_path);
    void DisableColorUpdate();

    const List<Ref<SceneObject>>& GameObjects() const { return mGameObjectList; }
    const std::string& BundleResult() const { return mBundleResult; }

    Ref<UISprite> m_Sprite;

protected:
    void OnGUI(DebugGui& gui) override;

private:
    List<Ref<SceneObject>> mGameObjectList;
    int mCreatedCount = 0;
    std::string mBundleResult;
};

}  // namespace zqd
