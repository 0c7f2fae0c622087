/*
 * Puts sprites, textures and bitmap-font labels under another shader by group id and later brings
 * the former look back. A set call draws one id for all its widgets, finds the shader and hands
 * the group to a component on each widget's object, which holds the present group and those kept
 * beneath it. Textures have their shader changed directly, whereas sprites and labels receive a
 * copy of their atlas or font material from a static, reference-counted cache. A copy taken with
 * `POPMaterial` must go back through `PUSHMaterial` under the same group and source ids, so the
 * component remembers both until it has returned the copy.
 */
#include "qjlib/engine/widget_shader.h"

#include <limits>
#include <optional>

#include "engine/render/material.h"
#include "engine/toolkit/ui_atlas.h"
#include "engine/toolkit/ui_font.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_texture.h"

namespace zqd {
namespace {

using KeepingShader = WidgetShader::KeepingShader;

// The atlas page of a sprite or the bitmap font of a label.
struct MaterialSource {
    intptr_t id = 0;
    Shared<Material> material;
};

// Gives none for a sprite without an atlas, a label without a bitmap font or another kind of
// widget, and `SetCustomShader` refuses those unless they are textures. The id of a sprite is the
// address of its material page, so sprites on different pages of one atlas never share a copy; for
// a label it is the address of the font.
std::optional<MaterialSource> SourceOf(const UIWidget& widget) {
    if (const auto* sprite = dynamic_cast<const UISprite*>(&widget); sprite && sprite->Atlas()) {
        const Shared<UIAtlas> atlas = sprite->Atlas();
        const Shared<UISpriteData> data = atlas->GetSprite(sprite->SpriteName());
        // A sprite name that the atlas does not know falls back to the atlas's material without a
        // sprite.
        const Shared<Material>& page = data ? atlas->SpriteMaterial(*data) : atlas->SpriteMaterial();
        return MaterialSource{reinterpret_cast<intptr_t>(page.Get()), page};
    }
    if (const auto* label = dynamic_cast<const UILabel*>(&widget); label && label->BitmapFont()) {
        return MaterialSource{reinterpret_cast<intptr_t>(label->Font().Get()), label->Font()->GetMaterial()};
    }
    return std::nullopt;
}

// The groups of the widget on its object. It is added with the first group, and a copy of the object begins without
// any.
class WidgetShaderGroups : public Component {
public:
    // Without this the cache would go on counting a widget that no longer exists, and its entry
    // would stay.
    ~WidgetShaderGroups() override { GiveMaterialBack(); }

    // Refuses the group that is already the present one, so a repeated call neither stacks it nor
    // takes a second reference. The former look has to be kept before `Apply`, which overwrites
    // the group id and the render callback that `Keep` reads.
    bool Set(UIWidget& widget, const KeepingShader& group, bool keepPrev) {
        if (group.m_GroupID == mCustomShaderGroupID) return false;
        // A texture's own shader is worth keeping even when it belongs to no group.
        if (keepPrev && IsTexture(widget)) {
            const Shared<Material>& own = widget.OwnMaterial();
            Keep(widget, own ? own->GetShader() : widget.GetShader());
        } else if (keepPrev && mCustomShader) {
            // A sprite or label without a custom shader has nothing to keep: the empty group that
            // `Unset` falls back to clears the custom material again.
            Keep(widget, mCustomShader);
        }
        Apply(widget, group);
        return true;
    }

    // Finished tweens of one look share a group, and nested ones may each have given it to the same widget; so one
    // place of the group goes, a kept one first, and the widget keeps the look while another tween still holds it.
    bool Unset(UIWidget& widget, int32_t group_id) {
        const int kept = mKeepingShaderList.FindIndex([&](const KeepingShader& k) { return k.m_GroupID == group_id; });
        if (kept >= 0) {
            // A kept group is not on show, so dropping it changes nothing visible and the answer
            // is false.
            mKeepingShaderList.RemoveAt(kept);
            return false;
        }
        if (group_id != mCustomShaderGroupID) return false;
        // With groups 5, 6 and 7 set on a sprite in turn, each with `keepPrev`, the list holds 5
        // and 6; taking 7 off applies 5 and leaves 6 in the list. With an empty list the default
        // group has no shader, so a sprite or label loses its custom material.
        Apply(widget, mKeepingShaderList.IsEmpty() ? KeepingShader() : mKeepingShaderList.TakeFirst());
        return true;
    }

    // Puts another group in the place that a group has, whether it is the present one or kept beneath another.
    bool Replace(UIWidget& widget, int32_t group_id, const KeepingShader& group) {
        // `kNoGroup` is also the present id of a widget without a group, so without this test such
        // a widget would match and take the new group.
        if (group_id == WidgetShader::kNoGroup) return false;
        if (group_id == mCustomShaderGroupID) {
            Apply(widget, group);
            return true;
        }
        for (KeepingShader& kept : mKeepingShaderList) {
            if (kept.m_GroupID != group_id) continue;
            // Only the list entry changes; the new look shows when `Unset` brings it up.
            kept = group;
            return true;
        }
        return false;
    }

    static bool IsTexture(const UIWidget& widget) { return widget.IsA(UITexture::StaticClass()); }

private:
    void Keep(const UIWidget& widget, Shared<Shader> shader) {
        mKeepingShaderList.Add({mCustomShaderGroupID, std::move(shader), widget.GetRenderCallback()});
    }

    // The old copy goes back first, because that needs the group and source ids which the
    // following lines overwrite.
    void Apply(UIWidget& widget, const KeepingShader& group) {
        GiveMaterialBack();
        mCustomShaderGroupID = group.m_GroupID;
        widget.SetRenderCallback(group.m_RenderCallback);
        // Textures leave before the material fields are touched. Those stay empty for them, and
        // `GiveMaterialBack` then has nothing to return.
        if (IsTexture(widget)) return ChangeOwnShader(widget, group.m_Shader);

        // The source is looked up anew for each group, as the sprite may have changed its atlas or
        // page since the last one. Without a source the base material is null, and so is the copy.
        const MaterialSource source = SourceOf(widget).value_or(MaterialSource());
        mCustomShader = group.m_Shader;
        mSharedID = source.id;
        mCustomMaterial = WidgetShader::POPMaterial(group.m_GroupID, source.id, source.material, group.m_Shader);
        widget.SetCustomMaterial(mCustomMaterial);
    }

    // Without a material of its own the widget takes the shader, even a null one. An own material
    // ignores null and keeps the shader it has.
    static void ChangeOwnShader(UIWidget& widget, const Shared<Shader>& shader) {
        if (!widget.OwnMaterial()) return widget.SetShader(shader);
        if (shader) widget.OwnMaterial()->SetShader(shader);
    }

    // Emptying the field in the same step makes a second call harmless, such as the destructor's
    // after an `Apply`: the null material is ignored and the count drops only once per copy.
    void GiveMaterialBack() {
        WidgetShader::PUSHMaterial(mCustomShaderGroupID, mSharedID, std::exchange(mCustomMaterial, nullptr));
    }

    List<KeepingShader> mKeepingShaderList;
    int32_t mCustomShaderGroupID = WidgetShader::kNoGroup;
    // Stays null for textures. For sprites and labels a value here tells `Set` that there is a
    // look to keep.
    Shared<Shader> mCustomShader;
    Shared<Material> mCustomMaterial;
    // Of the source that the material was copied from, which the widget may have left since.
    intptr_t mSharedID = 0;
};

std::string TextShaderName(std::string_view shaderName) {
    return std::string(shaderName) + " Text";
}

IWidgetShaderObject* ShaderObjectOf(const Ref<SceneObject>& object) {
    return object ? object->RawComponent<IWidgetShaderObject>() : nullptr;
}

}  // namespace

List<WidgetShader::ShaderMaterialData> WidgetShader::mCachedMaterial;

// Counts up before it answers, so from the starting 0 the first id is 1. The largest value is
// never handed out: after 2147483646 the counter reaches the maximum and becomes 0. It thus stays
// clear of the negative `kNoGroup`.
int32_t WidgetShader::GenerateUniqueID() {
    if (++mUniqueGroupID == std::numeric_limits<int32_t>::max()) mUniqueGroupID = 0;
    return mUniqueGroupID;
}

Shared<Shader> WidgetShader::FindShader(std::string_view shaderName) {
    return shaderName.empty() ? nullptr : Shader::Find(shaderName);
}

// Widgets with the same group, source and shader share one copy. Three sprites on one page in
// group 9 yield a single entry with a count of 3, which goes when the third gives it back. A
// missing material or shader gives null, which `Apply` passes on to clear the widget's custom
// material.
Shared<Material> WidgetShader::POPMaterial(int32_t group_id, intptr_t sharedID, const Shared<Material>& baseMaterial,
                                           const Shared<Shader>& shader) {
    if (!baseMaterial || !shader) return nullptr;
    for (ShaderMaterialData& entry : mCachedMaterial) {
        if (entry.m_GroupID != group_id || entry.m_SharedID != sharedID || entry.m_ShaderID != shader->Id()) continue;
        ++entry.m_ReferenceCount;
        return entry.m_Material;
    }
    // The shader is set on a copy, since other widgets still draw with the source's own material.
    const auto material = MakeShared<Material>(*baseMaterial);
    material->SetShader(shader);
    mCachedMaterial.Add({group_id, shader->Id(), sharedID, material, 1});
    return material;
}

// A material that is no longer in the cache, for instance after `DestroyCachedMaterials`, matches
// no entry and changes no count. Spent entries are removed after the loop, so that the list does
// not shrink while it is being walked.
void WidgetShader::PUSHMaterial(int32_t group_id, intptr_t sharedID, const Shared<Material>& mat) {
    if (!mat) return;
    for (ShaderMaterialData& entry : mCachedMaterial) {
        if (entry.m_GroupID == group_id && entry.m_SharedID == sharedID && entry.m_Material == mat) {
            --entry.m_ReferenceCount;
        }
    }
    mCachedMaterial.RemoveAll([](const ShaderMaterialData& entry) { return entry.m_ReferenceCount < 1; });
}

int32_t WidgetShader::SetShader(const List<Ref<UIWidget>>& widgetList, std::string_view shaderName,
                                const RenderCallback& onRender, bool keepPrev) {
    // The id is drawn and returned even when no widget takes the group; unsetting it later then
    // finds nothing to do.
    const int32_t id = GenerateUniqueID();
    const std::string text_shader = TextShaderName(shaderName);
    for (const Ref<UIWidget>& widget : widgetList) {
        if (widget) SetCustomShader(*widget, id, As<UILabel>(widget) ? text_shader : shaderName, onRender, keepPrev);
    }
    return id;
}

void WidgetShader::ReplaceGroup(int32_t group_id, int32_t new_group_id, const List<Ref<UIWidget>>& widgetList,
                                std::string_view shaderName, const RenderCallback& onRender) {
    // Both shaders are looked up once for the whole list. Widgets without the component are passed
    // over, and none is added here.
    const Shared<Shader> shader = FindShader(shaderName);
    const Shared<Shader> text_shader = FindShader(TextShaderName(shaderName));
    for (const Ref<UIWidget>& widget : widgetList) {
        const Ref<WidgetShaderGroups> groups = widget ? widget->GetComponent<WidgetShaderGroups>() : nullptr;
        if (groups)
            groups->Replace(*widget, group_id, {new_group_id, As<UILabel>(widget) ? text_shader : shader, onRender});
    }
}

void WidgetShader::ReplaceGroupChild(int32_t group_id, int32_t new_group_id, const Ref<SceneObject>& parent,
                                     std::string_view shaderName, const RenderCallback& onRender) {
    if (parent) {
        ReplaceGroup(group_id, new_group_id, parent->GetComponentsInChildren<UIWidget>(Inactive::Include), shaderName,
                     onRender);
    }
}

int32_t WidgetShader::SetShader(const Ref<UIWidget>& widget, std::string_view shaderName,
                                const RenderCallback& onRender, bool keepPrev) {
    return SetShader(List<Ref<UIWidget>>{widget}, shaderName, onRender, keepPrev);
}

int32_t WidgetShader::SetShaderChild(const Ref<SceneObject>& parent, std::string_view shaderName,
                                     const RenderCallback& onRender, bool keepPrev) {
    return SetShader(parent->GetComponentsInChildren<UIWidget>(), shaderName, onRender, keepPrev);
}

int32_t WidgetShader::SetShaderObject(const Ref<SceneObject>& shaderObj, std::string_view shaderName,
                                      const RenderCallback& onRender, bool keepPrev) {
    IWidgetShaderObject* object = ShaderObjectOf(shaderObj);
    return object ? SetShader(object->CollectShaderWidgets(), shaderName, onRender, keepPrev) : kNoGroup;
}

void WidgetShader::UnsetShader(int32_t group_id, const List<Ref<UIWidget>>& widgetList) {
    // `SetShaderObject` answers `kNoGroup` when there is no object to collect from, and that
    // result may be passed in here. A texture's original shader can also be kept under this id,
    // and without the test it would be dropped from the list.
    if (group_id == kNoGroup) return;
    for (const Ref<UIWidget>& widget : widgetList) {
        if (widget) UnsetCustomShader(*widget, group_id);
    }
}

void WidgetShader::UnsetShader(int32_t group_id, const Ref<UIWidget>& widget) {
    UnsetShader(group_id, List<Ref<UIWidget>>{widget});
}

// A widget that was switched off meanwhile would otherwise keep the shader for good.
void WidgetShader::UnsetShaderChild(int32_t group_id, const Ref<SceneObject>& parent) {
    if (parent) UnsetShader(group_id, parent->GetComponentsInChildren<UIWidget>(Inactive::Include));
}

void WidgetShader::UnsetShaderObject(int32_t group_id, const Ref<SceneObject>& shaderObj) {
    // The widgets are collected afresh, not remembered from `SetShaderObject`, so a widget loses
    // the group only if the object still names it.
    if (IWidgetShaderObject* object = ShaderObjectOf(shaderObj)) UnsetShader(group_id, object->CollectShaderWidgets());
}

bool WidgetShader::SetCustomShader(UIWidget& widget, int32_t group_id, std::string_view shaderName,
                                   const RenderCallback& renderCallback, bool keepPrev) {
    const Shared<Shader> shader = FindShader(shaderName);
    // Checked before the component is requested, so a refused widget does not get one.
    if (!shader || (!WidgetShaderGroups::IsTexture(widget) && !SourceOf(widget))) return false;
    return widget.Object().GetOrAddComponent<WidgetShaderGroups>()->Set(widget, {group_id, shader, renderCallback},
                                                                        keepPrev);
}

bool WidgetShader::UnsetCustomShader(UIWidget& widget, int32_t group_id) {
    const Ref<WidgetShaderGroups> groups = widget.GetComponent<WidgetShaderGroups>();
    return groups && groups->Unset(widget, group_id);
}

}  // namespace zqd
