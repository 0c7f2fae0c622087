#pragma once

#include <string>

#include "base/shared.h"
#include "engine/scene/component.h"

namespace zqd {

class Material;
class QJD_ByteImageInfoData;

// Gives the materials of a tree of objects their pictures from encoded images, and takes them away again.
class QJ_ByteImageLoader : public Component {
    ZQD_COMPONENT(QJ_ByteImageLoader, Component);

public:
    // Loads the info asset.
    void Init();
    bool UseHalfTextureNeeded() const;

    // Without `use_HD` the pictures are those whose names end in "_half".
    void LoadByteImageIntoMaterials(const Ref<SceneObject>& root_obj, bool use_HD);
    void DestroyByteImageInMaterials(const Ref<SceneObject>& root_obj);

    std::string m_ByteImageInfoDataName;

private:
    // Logs when the asset is missing.
    bool HasInfo() const;
    List<Shared<Material>> NamedMaterials(const SceneObject& obj) const;
    List<Shared<Material>> GetAllEmptyMaterials(const SceneObject& obj) const;
    List<Shared<Material>> GetAllByteImageMaterials(const SceneObject& obj) const;

    Shared<QJD_ByteImageInfoData> mByteImageInfoData;
};

}  // namespace zqd
