#pragma once

#include <map>
#include <string>
#include <string_view>

#include "base/xml.h"

namespace zqd {

// Named constants, styles and parts: those of all files in "theme/", or those that one template adds to them.
class Theme {
public:
    explicit Theme(const Theme* outer = nullptr) : outer_(outer) {}

    // Read on first use.
    static const Theme& Common();
    static void ForgetCommon();

    // Takes a `Constants`, `Style` or `Part` element; false for any other. A name that is taken throws.
    bool Add(const XmlNode& definition);

    // These look in the outer theme too, and give an empty node for an unknown name.
    // The `Constants` element that has the name.
    XmlNode FindConstant(std::string_view name) const { return Find("$" + std::string(name)); }
    // The style made for that tag, or with an empty tag the one for all.
    XmlNode FindStyle(std::string_view name, std::string_view tag) const;
    XmlNode FindPart(std::string_view name) const { return Find("<" + std::string(name) + ">"); }

private:
    void Define(std::string key, const XmlNode& definition);
    XmlNode Find(const std::string& key) const;

    const Theme* outer_;
    std::map<std::string, XmlNode> definitions_;
};

}  // namespace zqd
