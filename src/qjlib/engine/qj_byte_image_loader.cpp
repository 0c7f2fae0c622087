#include "qjlib/engine/qj_byte_image_loader.h"

#include <map>

#include "core/debug.h"
#include "engine/assets/asset_store.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "qjlib/engine/qjd_byte_image_info_data.h"
#include "qjlib/qjx_bytes.h"

namespace zqd {

ZQD_DESCRIBE(QJ_ByteImageLoader) {
    ZQD_FIELDS(m_ByteImageInfoDataName);
    ZQD_COPIED_FIELDS(mByteImageInfoData);
}

void QJ_ByteImageLoader::Init() {
    mByteImageInfoData = Assets::Load<QJD_ByteImageInfoData>(m_ByteImageInfoDataName);
    HasInfo();
}

bool QJ_ByteImageLoader::UseHalfTextureNeeded() const {
    return mByteImageInfoData && mByteImageInfoData->m_IsSet && mByteImageInfoData->m_UseHalfTextureNeeded;
}

void QJ_ByteImageLoader::LoadByteImageIntoMaterials(const Ref<SceneObject>& root_obj, bool use_HD) {
    if (!HasInfo() || !mByteImageInfoData->m_IsSet) return;
    std::map<std::string, Shared<Texture>> pictures;
    for (const Shared<Material>& material : GetAllEmptyMaterials(*root_obj)) {
        if (material->MainTexture()) continue;
        const std::string folder = mByteImageInfoData->GetResourcePath(*material);
        if (folder.empty()) {
            Debug::LogWarning("- ResourcePath not found:" + material->Name());
            continue;
        }
        const std::string name = material->Name() + (use_HD ? "" : "_half");
        Shared<Texture>& picture = pictures[name];
        if (!picture) picture = QJX_Bytes::ImageLoad(folder + "/" + name, false);
        if (!picture) Debug::LogWarning("- LoadByteImageIntoMaterials invalid texture:" + material->Name());
        material->SetMainTexture(picture);
    }
}

void QJ_ByteImageLoader::DestroyByteImageInMaterials(const Ref<SceneObject>& root_obj) {
    if (!HasInfo() || !mByteImageInfoData->m_IsSet) return;
    for (const Shared<Material>& material : GetAllByteImageMaterials(*root_obj)) material->SetMainTexture({});
}

bool QJ_ByteImageLoader::HasInfo() const {
    if (!mByteImageInfoData) Debug::LogError("LoadByteImageIntoMaterials : material info null!");
    return static_cast<bool>(mByteImageInfoData);
}

List<Shared<Material>> QJ_ByteImageLoader::NamedMaterials(const SceneObject& obj) const {
    List<Shared<Material>> materials;
    for (const Ref<MeshRenderer>& renderer : obj.GetComponentsInChildren<MeshRenderer>(Inactive::Include)) {
        const Shared<Material>& material = renderer->SharedMaterial();
        if (material && mByteImageInfoData->Contains(*material)) materials.Add(material);
    }
    return materials;
}

List<Shared<Material>> QJ_ByteImageLoader::GetAllEmptyMaterials(const SceneObject& obj) const {
    return NamedMaterials(obj).FindAll([](const Shared<Material>& material) { return !material->MainTexture(); });
}

List<Shared<Material>> QJ_ByteImageLoader::GetAllByteImageMaterials(const SceneObject& obj) const {
    List<Shared<Material>> materials;
    for (const Shared<Material>& material : NamedMaterials(obj)) {
        if (material->MainTexture() && !materials.Contains(material)) materials.Add(material);
    }
    return materials;
}

}  // namespace zqd
