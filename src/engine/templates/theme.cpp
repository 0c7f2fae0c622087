/*
 * Stores named constants, styles and parts as the XML nodes that define them. Themes can be
 * chained: a lookup tries its own map and then each outer theme's, and Define makes the same
 * search first, so an inner theme can add names but not replace outer ones.
 */
#include "engine/templates/theme.h"

#include <optional>

#include "base/resources.h"
#include "engine/templates/template_error.h"

namespace zqd {
namespace {

std::optional<Theme> common;

Theme ReadThemeFolder() {
    Theme theme;
    for (const std::string& path : Resources::ListFolder("theme", Recursive::Yes)) {
        if (!path.ends_with(".xml")) continue;
        const XmlDocument document = XmlDocument::Parse(Resources::LoadText(path).value(), path);
        for (const XmlNode& definition : document.Root().Children()) {
            if (!theme.Add(definition)) throw TemplateError(definition, "A theme holds Constants, Style and Part only");
        }
    }
    return theme;
}

}  // namespace

const Theme& Theme::Common() {
    // If reading throws, `common` stays empty and the next call reads the folder again.
    if (!common) common = ReadThemeFolder();
    return *common;
}

void Theme::ForgetCommon() {
    common.reset();
}

bool Theme::Add(const XmlNode& definition) {
    const std::string_view kind = definition.Name();
    if (kind == "Constants") {
        for (const XmlAttribute& constant : definition.Attributes()) {
            std::string name(constant.name);
            // All constants of one element are stored with that same element, so whoever finds one
            // still has to read its value from the attribute of that name.
            Define(&Theme::constants_, name, "$" + name, definition);
        }
        return true;
    }
    if (kind != "Style" && kind != "Part") return false;
    std::string name = definition.Attribute("name");
    if (name.empty()) throw TemplateError(definition, "It has no name");
    if (kind == "Part" && definition.Children().Count() != 1)
        throw TemplateError(definition, "A part holds one element");
    if (kind == "Style") {
        std::string tag = definition.Attribute("for");
        // Made before the next line moves both strings away.
        const std::string shown = tag + "." + name;
        Define(&Theme::styles_, std::pair(std::move(tag), std::move(name)), shown, definition);
    } else {
        Define(&Theme::parts_, name, "<" + name + ">", definition);
    }
    return true;
}

template <typename Map, typename Key>
void Theme::Define(Map Theme::*kind, Key key, const std::string& shown, const XmlNode& definition) {
    // Without this check emplace would silently keep the earlier definition. Only the same kind
    // clashes: a style and a part may share a name, as may styles for different tags.
    if (const XmlNode earlier = Find(kind, key)) {
        throw TemplateError(definition, shown + " is already defined at " + earlier.Location());
    }
    (this->*kind).emplace(std::move(key), definition);
}

template <typename Map, typename Key>
XmlNode Theme::Find(Map Theme::*kind, const Key& key) const {
    for (const Theme* theme = this; theme; theme = theme->outer_) {
        const Map& definitions = theme->*kind;
        if (const auto found = definitions.find(key); found != definitions.end()) return found->second;
    }
    return {};
}

XmlNode Theme::FindConstant(std::string_view name) const {
    return Find(&Theme::constants_, name);
}

// Matches the exact pair. An unknown style for a tag does not fall back to the one with an empty
// tag; that takes a second call.
XmlNode Theme::FindStyle(std::string_view name, std::string_view tag) const {
    return Find(&Theme::styles_, StyleKey(tag, name));
}

XmlNode Theme::FindPart(std::string_view name) const {
    return Find(&Theme::parts_, name);
}

}  // namespace zqd
