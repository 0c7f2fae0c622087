/*
 * Holds the parts of XMLUtil that need no template: enumeration members, flags and the warning for
 * an unreadable value. The templates pass in an EnumInfo and cast the integer they get back.
 */
#include "core/xml_util.h"

#include "base/log.h"

namespace zqd::VRL {

std::string XMLUtil::ParseInnerText(const XmlNode& node, std::string_view name) {
    return node.SelectSingleNode(name).InnerText();
}

void XMLUtil::AddAttribute(const XmlNode& node, std::string_view name, const FormatArg& value) {
    node.SetAttribute(name, ToText(value));
}

int64_t XMLUtil::ParseMember(const EnumInfo& type, std::string_view text, LetterCase letter_case) {
    // A failed parse throws; SafeParse catches that, warns and gives the default.
    if (const std::optional<int64_t> value = type.Parse(text, letter_case)) return *value;
    throw Error(Format("\"{0}\" is not a value of {1}", text, type.Name()));
}

int64_t XMLUtil::ParseFlags(const EnumInfo& type, std::string_view text) {
    int64_t flags = 0;
    // Members worth 1 and 4 joined by "|" give 5; one bad piece fails the whole text.
    for (const std::string& piece : Split(text, '|')) flags |= ParseMember(type, piece, LetterCase::Exact);
    return flags;
}

void XMLUtil::WarnUnreadable(std::string_view text, const std::type_info& type, const Error& failure) {
    LogWarning(Format("XMLUtil.Exception:{0}[{1}]:{2}", text, TypeName(type), failure));
}

}  // namespace zqd::VRL
