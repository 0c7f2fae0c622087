#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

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
    XmlNode FindConstant(std::string_view name) const;
    // The style made for that tag, or with an empty tag the one for all.
    XmlNode FindStyle(std::string_view name, std::string_view tag) const;
    XmlNode FindPart(std::string_view name) const;

private:
    using StyleKey = std::pair<std::string_view, std::string_view>;  // The tag, then the name.
    struct StyleOrder {
        using is_transparent = void;
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            return StyleKey(a.first, a.second) < StyleKey(b.first, b.second);
        }
    };
    // Found by a hash of the name: an expansion looks up a part for nearly every element that it meets.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };
    using Definitions = std::unordered_map<std::string, XmlNode, NameHash, std::equal_to<>>;
    using Styles = std::map<std::pair<std::string, std::string>, XmlNode, StyleOrder>;

    // A name that this theme or an outer one has throws; `shown` is how the error names it.
    template <typename Map, typename Key>
    void Define(Map Theme::*kind, Key key, const std::string& shown, const XmlNode& definition);
    template <typename Map, typename Key>
    XmlNode Find(Map Theme::*kind, const Key& key) const;

    const Theme* outer_;
    Definitions constants_;
    Styles styles_;
    Definitions parts_;
};

}  // namespace zqd
