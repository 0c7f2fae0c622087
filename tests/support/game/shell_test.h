#pragma once

#include "shell/game_main.h"
#include "tests/support/system/game_test.h"
#include "ui/framework/popup_base.h"
#include "ui/framework/popup_manager.h"

namespace zqd {

// `GameTest` with the real root scene, started and initialised, and without a page.
class ShellTest : public GameTest {
protected:
    ShellTest();
    ~ShellTest() override;

    // Runs frames until no page or popup is loading or closing. Fails after `kHangPatience`.
    static void Settle();
    // The current popup's name; empty without one.
    static std::string TopPopup();
    // Whether a label of the current popup holds the text.
    static bool PopupShows(const std::string& text);
    // Clicks the button of the current popup that has this name or text, and settles.
    static void Press(const std::string& button);
    static void PressBack();
    // The middle of an object's touch area or widget, in screen pixels.
    static Vector2 PixelsOf(const SceneObject& object);
    // Quick taps with real touches there, each a few frames after the last, as a finger drums on a button.
    static void TapBurst(Vector2 pixels, int taps, int frames_apart = 3);
    // Adds a template before its first use, in the place of a game's template of that name.
    void AddTemplate(const std::string& name, const std::string& xml);
    // Loads an empty page, which popups and the back key need beneath them.
    void LoadPlainPage();

private:
    TempFolder templates_;
};

}  // namespace zqd
