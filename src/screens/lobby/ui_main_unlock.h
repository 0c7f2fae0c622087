#pragma once

#include <string>

#include "base/vector.h"
#include "engine/scene/component.h"
#include "tables/main_contents_icon_info.h"

namespace zqd {

class LocalizeText;
class UIMainContentsIconItem;
class UIMainUnlockTemplate;

// Lays labels over the lobby's contents that are not yet open, telling the level that opens them or that they open
// soon, and colours their captions.
class UIMainUnlock : public Component {
    ZQD_COMPONENT(UIMainUnlock, Component);

public:
    struct UnlockInfo {
        ZQD_SCENE_RECORD(UnlockInfo);
        std::string unlockName;
        Ref<SceneObject> target;
        Ref<LocalizeText> targetName;
        eMainContentsType contentsType = eMainContentsType::None;
        Ref<LocalizeText> description;
        Vector3 addPosition;
        bool is_not_used = false;
        Ref<UIMainUnlockTemplate> m_UnlockTemplate;
    };

    void Init(const List<Ref<UIMainContentsIconItem>>& icons);
    void UnInit();

    List<UnlockInfo> m_UnlockList;
    Ref<LocalizeText> m_UnlockTemplate;
};

}  // namespace zqd
