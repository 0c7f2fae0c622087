#pragma once

#include <functional>
#include <string>

#include "base/vector.h"
#include "tests/support/engine/shadow_templates.h"
#include "tests/support/system/game_test.h"
#include "ui/framework/popup_base.h"
#include "ui/framework/popup_manager.h"

namespace zqd {

class SceneObject;

// `GameTest` with the interface's managers on a root of their own: popups, the copies of templates, tooltips, toasts,
// banners and sounds, the effects' camera, and the player's state initialised as the game's start does. A shell that
// gives that root stands in for the game's main object; it loads no page. Its steps drive popups as a player does.
class InterfaceTest : public GameTest {
protected:
    InterfaceTest();
    ~InterfaceTest() override;

    // Runs frames until no popup, nor a page where pages are loaded, is loading or closing. Fails after
    // `kHangPatience`.
    static void Settle();
    // The current popup's name; empty without one.
    static std::string TopPopup();
    // Whether a label of the current popup holds the text.
    static bool PopupShows(const std::string& text);
    // Clicks the button of the current popup that has this name or text, and settles.
    static void Press(const std::string& button);
    // The middle of an object's touch area or widget, in screen pixels.
    static Vector2 PixelsOf(const SceneObject& object);
    // Quick taps with real touches there, each a few frames after the last, as a finger drums on a button.
    static void TapBurst(Vector2 pixels, int taps, int frames_apart = 3);
    // Adds a template before its first use, in the place of a game's template of that name.
    void AddTemplate(const std::string& name, const std::string& xml) { templates_.Add(name, xml); }

    // For a fixture that starts the game's own root in its place: none is made here, and `Settle` waits for the pages
    // too while `pages_loading` holds.
    struct GameRoot {
        std::function<bool()> pages_loading;
    };
    explicit InterfaceTest(GameRoot game);

private:
    static inline std::function<bool()> pages_loading_;

    ShadowTemplates templates_;
    bool has_own_root_ = false;
};

}  // namespace zqd
