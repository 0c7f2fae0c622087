#pragma once

#include "engine/templates/element.h"

namespace zqd {

// Fills in the styles, parts, includes and constants of a template file, given by its root. Throws `TemplateError`.
Element ExpandTemplate(const XmlNode& root);

}  // namespace zqd
