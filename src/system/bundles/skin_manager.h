#pragma once

#include <string>
#include <string_view>

#include "base/shared_list.h"
#include "engine/scene/component.h"

namespace zqd {

class UIAtlas;
class UISprite;

// Points the reference atlases, which sprites are laid out against, at their skins, and detaches them for a patch.
// Unless it is given others, there is a reference for each built-in atlas "Icon_*", and it shows that one at first.
class SkinManager : public Component {
    ZQD_COMPONENT(SkinManager, Component);

public:
    // Icons that are spread over several atlases.
    struct MultipleAtlasData {
        std::string m_AtlasName;
        // In the order of searching.
        List<Shared<UIAtlas>> m_AtlasRef;
    };

    static constexpr const char* ICON_SKILL_MULTI = "Icon_Skill";
    static constexpr const char* ICON_EQUIP_MULTI = "Icon_Equip";

    // Without a manager in the scene both warn; the first then gives none and the second throws.
    static Ref<SkinManager> Find();
    static SkinManager& Instance() { return *Find(); }

    void Init();
    void LoadAllSkinFromBundleManager();
    void ClearSkin();

    // Gives the sprite the first atlas of the set that holds the icon and whose name begins with `atlas_name`. While
    // the skins are detached it waits on the first of those atlases and is given its atlas once they are back.
    void SetupMultipleIconRef(std::string_view multiple_name, const Ref<UISprite>& sprite, std::string_view atlas_name,
                              std::string_view icon_name);

    // With optimised images, decodes the atlases of the sprites under an object until the list is handed back.
    static SharedList<Shared<UIAtlas>> InitBytesImageAtlasLoad(const Ref<SceneObject>& object);
    static void UnInitAtlasBytesImage(const SharedList<Shared<UIAtlas>>& atlases);

    // Each is named as its skin is in the bundle index.
    List<Shared<UIAtlas>> m_IconReferences;
    List<Shared<UIAtlas>> m_PreloadBytesImageAtlas;
    List<MultipleAtlasData> m_MultipleAtlasList;

private:
    void OnCreated() override;
    void OnStart() override;

    void AddBuiltInReferences();
    void SetUpWaitingIcons();

    // An icon set up while its skins were detached.
    struct WaitingIcon {
        Ref<UISprite> sprite;
        std::string multiple_name;
        std::string atlas_name;
        std::string icon_name;
    };
    List<WaitingIcon> mWaitingIcons;

    static inline Ref<SkinManager> _instance;
};

}  // namespace zqd
