#pragma once

#include "shell/game_main.h"
#include "tests/support/ui/interface_test.h"

namespace zqd {

// `GameTest` with the real root scene, started and initialised, and without a page, in the place of the interface's
// own root; the interface's steps wait for the pages too.
class ShellTest : public InterfaceTest {
protected:
    ShellTest();
    ~ShellTest() override;

    static void PressBack();
    // Loads an empty page, which popups and the back key need beneath them.
    void LoadPlainPage();
};

}  // namespace zqd
