#pragma once

#include <string>

#include "base/list.h"
#include "engine/debug_gui/debug_gui_component.h"

namespace zqd {

class UIFont;
class UILabel;

// The test scene of font bundles: each bundle of the font folder can be loaded, and its font then sets the sample
// lines of several scripts.
class WidgetTest_Font : public DebugGuiComponent {
    ZQD_COMPONENT(WidgetTest_Font, DebugGuiComponent);

public:
    WidgetTest_Font();

    // By its path below the documents folder. A bundle that does not load, or holds no font, changes nothing.
    void LoadFont(const std::string& path);
    const List<std::string>& FontAssets() const { return mFontAsset; }

    Ref<UILabel> m_Label1;

protected:
    void OnStart() override;
    void OnGUI(DebugGui& gui) override;

private:
    List<std::string> mText;
    // Below the documents folder, as the bundles' paths.
    std::string mFontAssetRoot;
    List<std::string> mFontAsset;
};

}  // namespace zqd
