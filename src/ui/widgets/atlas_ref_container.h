#pragma once

#include "base/shared.h"
#include "engine/scene/component.h"

namespace zqd {

class UIAtlas;

class AtlasRefContainer : public Component {
    ZQD_COMPONENT(AtlasRefContainer, Component);

public:
    // None if no listed atlas has exactly that name.
    Shared<UIAtlas> GetAtlas(std::string_view name) const;

    List<Shared<UIAtlas>> m_AtlasReferenceArray;
};

}  // namespace zqd
