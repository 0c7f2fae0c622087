#pragma once

#include <string>

#include "base/guards.h"
#include "base/resources.h"
#include "engine/templates/template.h"
#include "tests/support/temp_folder.h"

namespace zqd {

// Templates that a test writes before their first use, in the place of the game's own of the same name: a folder of
// its own is the first root of the resources while this lives, so the same path in it wins.
class ShadowTemplates {
public:
    ShadowTemplates() { Resources::AddRoot(folder_.Path()); }
    ~ShadowTemplates() {
        Resources::RemoveRoot(folder_.Path());
        Template::ForgetAll();
    }
    ShadowTemplates(const ShadowTemplates&) = delete;
    ShadowTemplates& operator=(const ShadowTemplates&) = delete;

    void Add(const std::string& name, const std::string& xml) {
        std::string path = Resources::ListFolder("templates", Recursive::Yes).Find([&](const std::string& known) {
            return known.ends_with("/" + name + ".xml");
        });
        if (path.empty()) path = "templates/" + name + ".xml";
        WriteFileAtomically(folder_ / path, xml);
        Template::ForgetAll();
    }

private:
    TempFolder folder_;
};

}  // namespace zqd
