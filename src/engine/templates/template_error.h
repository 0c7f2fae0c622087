#pragma once

#include <string>

#include "base/error.h"
#include "base/xml.h"

namespace zqd {

// A fault in a template or in the theme. Its text begins with the file and the line.
class TemplateError : public Error {
public:
    TemplateError(const XmlNode& place, const std::string& fault) : Error(place.Location() + ": " + fault) {}
};

}  // namespace zqd
