#pragma once

#include "base/shared.h"
#include "engine/scene/component.h"
#include "tables/edition.h"

namespace zqd {

struct UISpriteData;

// Has the sprite on its object show the "-CN" variant of its picture in that edition, and only there.
class UISpriteAutoGlobalType : public Component {
    ZQD_COMPONENT(UISpriteAutoGlobalType, Component);

public:
    // A side below 1 stays as it is.
    struct GlobalTypeData {
        ZQD_SCENE_RECORD(GlobalTypeData);
        eGlobalType m_GlobalType{};
        int m_Width = 0;
        int m_Height = 0;
    };

    List<GlobalTypeData> m_GlobalTypeDataList;

private:
    void OnCreated() override { OnEnabled(); }
    void OnEnabled() override;
    Shared<UISpriteData> OnSetSpriteCallback();

    std::string mLastSpriteName;
};

}  // namespace zqd
