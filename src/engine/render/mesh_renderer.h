#pragma once

#include "engine/render/drawable.h"
#include "engine/scene/component.h"

namespace zqd {

// Draws one mesh at its object's place, in the render queue of its material.
class MeshRenderer : public Component, public Drawable {
    ZQD_COMPONENT(MeshRenderer, Component);

public:
    Mesh& GetMesh() const { return *mesh_; }
    // Copies of the object share it.
    const Shared<Material>& SharedMaterial() const { return material_; }
    void SetSharedMaterial(Shared<Material> material) { material_ = std::move(material); }

    int DrawLayer() const override;
    void Draw(DrawList& list) override;

protected:
    void OnEnabled() override { SetDrawn(true); }
    void OnDisabled() override { SetDrawn(false); }
    void OnCopied(const Component& source, const CloneMap& map) override;

    // Brings the mesh up to date for the camera that is about to draw it.
    virtual void BuildMesh(Mesh& /*mesh*/, const Camera& /*camera*/) {}

private:
    Shared<Mesh> mesh_ = MakeShared<Mesh>();
    Shared<Material> material_ = MakeShared<Material>();
};

}  // namespace zqd
