// Every template of the game builds: its classes, fields, sprites, references and handlers are all there, and no
// callback names a handler of its own component.

#include <gtest/gtest.h>

#include "engine/templates/template.h"
#include "tests/support/game/shell_test.h"

namespace zqd {
namespace {

using EveryTemplateTest = ShellTest;

TEST_F(EveryTemplateTest, Builds) {
    for (const std::string& name : Template::AllNames()) {
        try {
            Template::Get(name)->Prototype();
        } catch (const std::exception& fault) {
            ADD_FAILURE() << fault.what();
        }
    }
}

}  // namespace
}  // namespace zqd
