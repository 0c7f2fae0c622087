#pragma once

#include <string>

#include "base/vector.h"
#include "engine/scene/component.h"
#include "tables/bgi_motion.h"

namespace zqd {

class PAGE_Battle;
class QJUI_ImageLoader;
class UIWidget;

// The large picture behind the board, chosen by mode or stage; in some modes it pans or turns slowly.
class UIBattle_Background : public Component {
    ZQD_COMPONENT(UIBattle_Background, Component);

public:
    // The stage places across which a dungeon's picture is laid out.
    static constexpr int STAGE_MAX = 5;

    void Init(Ref<PAGE_Battle> page);
    void Begin();
    void UnInit();
    void OnBackgroundApplyHandler(bool apply);

    const std::string& BGImage() const { return mBGImage; }

    Ref<UIWidget> m_Root;
    Vector2 m_BackgroundBaseSize{1920, 640};
    Ref<QJUI_ImageLoader> m_BackgroundLoader;

private:
    // A screen of another shape gets a picture that covers it, laid out as at the start.
    void FitToScreen();
    void PlaceOnRoot();

    Ref<PAGE_Battle> mPageBattle;
    std::string mBGImage;
    eBGIMotion mBGImageMotion = eBGIMotion::None;
};

}  // namespace zqd
