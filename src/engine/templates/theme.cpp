#include "engine/templates/theme.h"

#include <optional>

#include "base/resources.h"
#include "engine/templates/template_error.h"

namespace zqd {
namespace {

std::optional<Theme> common;

std::string StyleKey(std::string_view name, std::string_view tag) {
    return std::string(tag) + "." + std::string(name);
}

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
    if (!common) common = ReadThemeFolder();
    return *common;
}

void Theme::ForgetCommon() {
    common.reset();
}

bool Theme::Add(const XmlNode& definition) {
    const std::string_view kind = definition.Name();
    if (kind == "Constants") {
        for (const XmlAttribute& constant : definition.Attributes())
            Define("$" + std::string(constant.name), definition);
        return true;
    }
    if (kind != "Style" && kind != "Part") return false;
    const std::string name = definition.Attribute("name");
    if (name.empty()) throw TemplateError(definition, "It has no name");
    if (kind == "Part" && definition.Children().Count() != 1)
        throw TemplateError(definition, "A part holds one element");
    Define(kind == "Style" ? StyleKey(name, definition.Attribute("for")) : "<" + name + ">", definition);
    return true;
}

void Theme::Define(std::string key, const XmlNode& definition) {
    if (const XmlNode earlier = Find(key)) {
        throw TemplateError(definition, key + " is already defined at " + earlier.Location());
    }
    definitions_.emplace(std::move(key), definition);
}

XmlNode Theme::FindStyle(std::string_view name, std::string_view tag) const {
    return Find(StyleKey(name, tag));
}

XmlNode Theme::Find(const std::string& key) const {
    if (const auto found = definitions_.find(key); found != definitions_.end()) return found->second;
    return outer_ ? outer_->Find(key) : XmlNode();
}

}  // namespace zqd
