#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/shared.h"
#include "engine/render/drawable.h"
#include "engine/render/program.h"
#include "engine/render/render_target.h"

namespace zqd {

// The graphics library behind the renderer. Everything that it draws or stores has premultiplied alpha.
class GraphicsDevice {
public:
    // Makes the graphics context on first use.
    static GraphicsDevice& Get();

    // Deletes what dead handles left behind. `time` animates the shaders.
    void BeginPicture(float time);

    // Empty: the window.
    void SetTarget(const Shared<RenderTarget>& target);
    const Shared<RenderTarget>& Target() const { return target_; }
    int TargetWidth() const;
    int TargetHeight() const;

    void Clear(Color color);
    void Draw(const DrawCall& call, const Matrix4& world_to_clip);
    // Stretches a texture over the target, which it replaces, or covers in part with an `alpha` below 1.
    void Blit(const Shared<Texture>& source, const Shared<Material>& material = {}, float alpha = 1);
    // Stretches the target's content over `copy`.
    void CopyTarget(RenderTarget& copy);
    Shared<Texture> ReadTarget();

    // A software rasteriser samples every slot of a mesh for each pixel and pays much for choosing between levels for
    // each, but little for a draw call, so there a mesh is drawn in runs of one texture and one level, the level that
    // fits the run's quads. The default follows the device.
    // The quads of a mesh are drawn in as few runs as their overlaps allow: each goes into an earlier run of its
    // texture and level where it overlaps none of the quads drawn after that run.
    void SetDrawInRuns(bool in_runs) { draw_in_runs_ = in_runs; }
    // The most quads of a run in one call: the software rasteriser draws each upright quad of a call of at most 170 as
    // one rectangle, but those of a larger call as two triangles, which shades the blocks along each quad's diagonal
    // for both and costs a fifth more for the same quads.
    static constexpr int kMostQuadsACall = 170;
    // The runs, and the calls that drew them, so far.
    int RunsDrawn() const { return runs_drawn_; }
    int RunCallsDrawn() const { return run_calls_drawn_; }
    // The level of its texture that a quad is drawn from in runs, `half_target` half the target's size in pixels; -1
    // for a texture without smaller levels or filtered by points.
    static int LevelOfQuad(const Texture& texture, const Vertex* quad, const Matrix4& local_to_clip,
                           Vector2 half_target, Vector2 texture_scale);

    // The graphics library's name of a texture, given its pixels first if it must be; of white for none. For drawing
    // the same pictures by plain calls.
    uint32_t TextureName(const Shared<Texture>& texture);
    // The graphics library's own calls of these names.
    void BindTexture(uint32_t target, uint32_t texture);
    void TexSubImage2D(uint32_t target, int level, int x, int y, int width, int height, uint32_t format, uint32_t type,
                       const void* pixels);

private:
    GraphicsDevice();

    const Program& UseProgram(const Shader& shader, int slots, int clips, bool covers);
    void SetParameters(const Program& program, const Material& material);
    void BindMesh(Mesh& mesh);
    void GrowIndices(int quads);
    void DrawInRuns(Mesh& mesh, std::span<const Shared<Texture>> textures, const Matrix4& local_to_clip,
                    Vector2 texture_scale);
    void Bind(const Shared<Texture>& texture, int unit);
    // `level`: the one level sampled, or -1 for between the two that fit each pixel.
    void Bind(Texture& texture, int unit, int level = -1);
    void Allocate(Texture& texture);
    void Upload(Texture& texture);
    uint32_t Framebuffer(RenderTarget* target);

    std::vector<Program> programs_;
    Shared<RenderTarget> target_;
    Texture white_{1, 1};
    Material plain_;
    Shared<Mesh> cover_;
    uint32_t indices_ = 0;
    int indexed_quads_ = 0;
    float time_ = 0;
    bool draw_in_runs_ = false;
    int runs_drawn_ = 0;
    int run_calls_drawn_ = 0;
};

}  // namespace zqd
