// Every template of the game builds: its classes, fields, sprites, references and handlers are all there, and no
// callback names a handler of its own component. None sets a text under the look's least size.

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/templates/template.h"
#include "engine/toolkit/ui_label.h"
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

// No text under 20 units: a label set smaller could not be read on a phone, and would not shrink to fit either.
TEST_F(EveryTemplateTest, SetsNoTextUnderTwentyUnits) {
    for (const std::string& name : Template::AllNames()) {
        const Ref<SceneObject> prototype = Template::Get(name)->Prototype();
        for (const Ref<UILabel>& label : prototype->GetComponentsInChildren<UILabel>(Inactive::Include)) {
            EXPECT_GE(label->FontSize(), 20) << name << ": " << label->Object().Name();
        }
    }
}

}  // namespace
}  // namespace zqd
