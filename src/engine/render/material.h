#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/shared.h"
#include "base/vector.h"
#include "engine/math/color.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace zqd {

inline constexpr int kDefaultRenderQueue = 3000;

// A shader with its main texture and named parameters. Copying a material copies all of them.
class Material {
public:
    Material() = default;
    explicit Material(Shared<Shader> shader, Shared<Texture> main_texture = {})
        : shader_(std::move(shader)), main_texture_(std::move(main_texture)) {}

    // Holds the values of `Shader::SetGlobalVector` and `Shader::SetGlobalTexture`.
    static Material& Globals();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // The plain shader when none is set.
    const Shared<Shader>& GetShader() const { return shader_ ? shader_ : Shader::Plain(); }
    void SetShader(Shared<Shader> shader) { shader_ = std::move(shader); }

    // Drawn on a mesh that names no textures itself.
    const Shared<Texture>& MainTexture() const { return main_texture_; }
    void SetMainTexture(Shared<Texture> texture) { main_texture_ = std::move(texture); }
    Vector2 TextureScale() const { return texture_scale_; }
    void SetTextureScale(Vector2 scale) { texture_scale_ = scale; }

    // The place in the draw order for a `MeshRenderer`. Panels and effects number their draw calls themselves.
    int RenderQueue() const { return render_queue_; }
    void SetRenderQueue(int queue) { render_queue_ = queue; }

    // A parameter that was never set reads as zero, and is drawn with the global value of its name.
    void SetFloat(std::string_view name, float value) { SetVector(name, Vector4{value, 0, 0, 0}); }
    void SetColor(std::string_view name, Color color) { SetVector(name, Vector4{color.r, color.g, color.b, color.a}); }
    void SetVector(std::string_view name, Vector4 value);
    void SetTexture(std::string_view name, Shared<Texture> texture);
    Color GetColor(std::string_view name) const;
    std::optional<Vector4> FindVector(std::string_view name) const;
    Shared<Texture> GetTexture(std::string_view name) const;

private:
    std::string name_;
    Shared<Shader> shader_;
    Shared<Texture> main_texture_;
    Vector2 texture_scale_{1, 1};
    int render_queue_ = kDefaultRenderQueue;
    std::vector<std::pair<std::string, Vector4>> vectors_;
    std::vector<std::pair<std::string, Shared<Texture>>> textures_;
};

}  // namespace zqd
