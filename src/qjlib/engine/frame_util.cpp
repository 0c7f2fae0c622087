/*
 * Converts the value with ToText, so an attribute is stored as text whatever its type.
 */
#include "qjlib/engine/frame_util.h"

#include "base/format.h"
#include "base/xml.h"

namespace zqd {

void FrameUtil::AddAttribute(const XmlNode& node, std::string_view name, const FormatArg& value) {
    node.SetAttribute(name, ToText(value));
}

}  // namespace zqd
