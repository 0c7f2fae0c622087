/*
 * Puts the mesh on the draw list once BuildMesh has brought it up to date, in the default queue
 * when there is no material.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"

namespace zqd {

ZQD_DESCRIBE(MeshRenderer) {}

int MeshRenderer::DrawLayer() const {
    return Object().Layer();
}

void MeshRenderer::Draw(DrawList& list) {
    BuildMesh(*mesh_, list.GetCamera());
    list.Add(mesh_, material_, material_ ? material_->RenderQueue() : kDefaultRenderQueue, Object().LocalToWorld());
}

void MeshRenderer::OnCopied(const Component& source, const CloneMap&) {
    const auto& original = static_cast<const MeshRenderer&>(source);
    *mesh_ = *original.mesh_;
    // The mesh was copied into this renderer's own one, but the material is shared.
    material_ = original.material_;
}

}  // namespace zqd
