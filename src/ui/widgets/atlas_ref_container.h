#pragma once

#include "base/shared.h"
#include "engine/scene/component.h"

namespace zqd {

class UIAtlas;

// Atlases listed by a template, to be found by name.
class AtlasRefContainer : public Component {
    ZQD_COMPONENT(AtlasRefContainer, Component);

public:
    // None if no listed atlas has exactly that name.
    Shared<UIAtlas> GetAtlas(std::string_view name) const;
    // The list holds its atlases, so there is nothing to load or let go.
    void PreLoad() {}
    void UnLoad() {}

    List<Shared<UIAtlas>> m_AtlasReferenceArray;
};

}  // namespace zqd
