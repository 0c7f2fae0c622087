#pragma once

#include "engine/scene/scene_object.h"
#include "engine/templates/element.h"

namespace zqd {

// Makes the components and children of `root`, which must not be active, from an expanded template. Throws
// `TemplateError`.
void BuildObjects(const Element& element, SceneObject& root);

}  // namespace zqd
