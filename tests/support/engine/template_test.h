#pragma once

#include <string_view>

#include "engine/templates/template.h"
#include "tests/support/engine/ui_test.h"

namespace zqd {

// A scene with an interface root, into which templates are built from text.
class TemplateTest : public UITest {
protected:
    // Faults are reported as in the file "test.xml".
    Ref<SceneObject> Build(std::string_view xml) {
        return built = Template("Test", xml, "test.xml").Instantiate(root_);
    }

    // The `T` on the object of that name in what was last built.
    template <typename T>
    Ref<T> Named(std::string_view name) const {
        return built->FindDescendant(name)->GetComponent<T>();
    }

    Ref<SceneObject> built;
};

}  // namespace zqd
