#pragma once

#include <string>

namespace zqd::VRL {

class XmlSelector;

// One row of a static table. Rows are held by `Shared`, so whoever keeps one keeps it across a reload.
class InfoBase {
public:
    virtual ~InfoBase() = default;

    virtual bool IsValid() const { return true; }
    virtual void Load(const XmlSelector& row) = 0;
    // Merges a further source row into this one, for the tables whose rows span several.
    virtual void LoadAppend(const XmlSelector& row) {}
    virtual std::string DebugInfo() const { return {}; }
};

}  // namespace zqd::VRL
