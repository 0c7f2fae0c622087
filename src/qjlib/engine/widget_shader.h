#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/toolkit/ui_widget.h"

namespace zqd {

// A second base for a component that knows which widgets make up its object.
class IWidgetShaderObject {
public:
    virtual List<Ref<UIWidget>> CollectShaderWidgets() = 0;

protected:
    ~IWidgetShaderObject() = default;
};

// Puts widgets under another shader for a while. Each application is a group with an id of its own, which takes the
// shader off again. With `keepPrev` the group that it replaces comes back afterwards, the earliest kept one first.
class WidgetShader {
public:
    static constexpr int32_t kNoGroup = -1;

    // The copy of an atlas's or a font's material that the widgets of one group share.
    struct ShaderMaterialData {
        int32_t m_GroupID = kNoGroup;
        int32_t m_ShaderID = 0;
        intptr_t m_SharedID = 0;
        Shared<Material> m_Material;
        int32_t m_ReferenceCount = 0;
    };

    struct KeepingShader {
        int32_t m_GroupID = kNoGroup;
        Shared<Shader> m_Shader;
        RenderCallback m_RenderCallback;
    };

    // The id that was handed out last.
    static inline int32_t mUniqueGroupID = 0;
    static int32_t GenerateUniqueID();
    static Shared<Shader> FindShader(std::string_view shaderName);

    static Shared<Material> POPMaterial(int32_t group_id, intptr_t sharedID, const Shared<Material>& baseMaterial,
                                        const Shared<Shader>& shader);
    static void PUSHMaterial(int32_t group_id, intptr_t sharedID, const Shared<Material>& mat);
    static void DestroyCachedMaterials() { mCachedMaterial.Clear(); }
    static const List<ShaderMaterialData>& CachedMaterials() { return mCachedMaterial; }

    // Sprites, textures and labels in a bitmap font take the group; labels get the shader's " Text" variant.
    static int32_t SetShader(const List<Ref<UIWidget>>& widgetList, std::string_view shaderName,
                             const RenderCallback& onRender, bool keepPrev);
    static int32_t SetShader(const Ref<UIWidget>& widget, std::string_view shaderName, const RenderCallback& onRender,
                             bool keepPrev);
    // For the active widgets on an object and below it.
    static int32_t SetShaderChild(const Ref<SceneObject>& parent, std::string_view shaderName,
                                  const RenderCallback& onRender, bool keepPrev);
    // For the widgets that the object's `IWidgetShaderObject` collects; `kNoGroup` without one.
    static int32_t SetShaderObject(const Ref<SceneObject>& shaderObj, std::string_view shaderName,
                                   const RenderCallback& onRender, bool keepPrev);

    // Gives the widgets that have a group another one in its place, with the same shader but the new group's
    // material and callback; where the group lies beneath another, it comes back as the new one.
    static void ReplaceGroup(int32_t group_id, int32_t new_group_id, const List<Ref<UIWidget>>& widgetList,
                             std::string_view shaderName, const RenderCallback& onRender);
    // For the widgets on an object and below it, switched off or not.
    static void ReplaceGroupChild(int32_t group_id, int32_t new_group_id, const Ref<SceneObject>& parent,
                                  std::string_view shaderName, const RenderCallback& onRender);

    // A group that a widget holds more than once, as nested tweens of one shared look give it, goes once a call.
    static void UnsetShader(int32_t group_id, const List<Ref<UIWidget>>& widgetList);
    static void UnsetShader(int32_t group_id, const Ref<UIWidget>& widget);
    static void UnsetShaderChild(int32_t group_id, const Ref<SceneObject>& parent);
    static void UnsetShaderObject(int32_t group_id, const Ref<SceneObject>& shaderObj);

    // For one widget, with the shader's name as it is given. True when the widget took the group.
    static bool SetCustomShader(UIWidget& widget, int32_t group_id, std::string_view shaderName,
                                const RenderCallback& renderCallback, bool keepPrev);
    // True when the group was the widget's present one.
    static bool UnsetCustomShader(UIWidget& widget, int32_t group_id);

private:
    static List<ShaderMaterialData> mCachedMaterial;
};

}  // namespace zqd
