#pragma once

#include "engine/templates/element.h"

namespace zqd {

// Fills in the styles, parts, includes and constants of a template file, given by its root. Throws `TemplateError`.
Element ExpandTemplate(const XmlNode& root);
// A copy after the first of alike repeated elements, as the first one's elements with the copy's own scopes.
Element ExpandCopy(const Element& first, const Element& copy);

}  // namespace zqd
