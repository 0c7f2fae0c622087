#pragma once

#include "base/shared.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace zqd {

// One draw call of a particle system: the particles of all emitters that name the same queue.
class ParticleLayer {
public:
    explicit ParticleLayer(int template_queue) : template_queue_(template_queue) { SetRenderQueue(template_queue); }

    int TemplateQueue() const { return template_queue_; }
    int RenderQueue() const { return material_->RenderQueue(); }
    void SetRenderQueue(int queue) { material_->SetRenderQueue(queue); }

    // Its main texture, when it has one, is drawn in place of the texture of the sprites' atlas.
    const Shared<Material>& GetMaterial() const { return material_; }
    const Shared<Mesh>& GetMesh() const { return mesh_; }

private:
    int template_queue_;
    Shared<Material> material_ = MakeShared<Material>();
    Shared<Mesh> mesh_ = MakeShared<Mesh>();
};

}  // namespace zqd
