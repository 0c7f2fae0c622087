#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/list.h"
#include "base/xml.h"

namespace zqd {

// An element of a template once its styles, parts, includes and constants are filled in.
struct Element {
    struct Attribute {
        // As a template or the theme writes it, whose texts stay while a template is built.
        std::string_view name;
        std::string value;
        XmlNode place;
        // Tells apart the template itself and each use of a part or an include: the one in which this was written.
        int scope = 0;

        bool Is(std::string_view other) const { return name == other; }
    };

    const Attribute* Find(std::string_view name) const {
        for (const Attribute& attribute : attributes) {
            if (attribute.name == name) return &attribute;
        }
        return nullptr;
    }

    // As written at the outermost use.
    std::string tag;
    XmlNode place;
    // Otherwise it is a component, a record or a list item of the element around it.
    bool is_object = false;
    // In the order of applying. Only `class` and `bind` occur more than once.
    std::vector<Attribute> attributes;
    std::vector<Element> children;
    // The scopes whose outermost object this is.
    List<int> root_of;
    // The slot of the enclosing part that it asks for.
    std::string slot;
    // Of the copies of a repeated element that are alike, which one this is after the first; they follow it. A copy
    // holds none of its attributes and children: they are the first one's, made by `ExpandCopy` only where the copy is
    // not cloned from the first, with the scopes opened after `renumber_after` moved on by `renumber_by`.
    int copy = 0;
    int renumber_after = 0;
    int renumber_by = 0;
    // The name of a copy that its name alone tells apart from the first; empty where it has the first one's.
    std::string copy_name;
};

}  // namespace zqd
