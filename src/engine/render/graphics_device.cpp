/*
 * Draws meshes with OpenGL ES 3 and keeps the device's copies of textures, meshes and render
 * targets up to date. `Draw` leads through `BindMesh`, `UseProgram` and `SetParameters` to one
 * call for the whole mesh, or to `DrawInRuns`, which sorts its quads by texture and level.
 * Textures are allocated and uploaded on first use, in `Bind`, and framebuffers are made in
 * `Framebuffer`. Dropped handles queue their names in a shared list, which `BeginPicture` empties.
 * Pixels are premultiplied on upload, as the one blend function set in the constructor expects.
 */
#include "engine/render/graphics_device.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/render/image_codec.h"
#include "engine/window/screen.h"
#include "engine/window/window.h"

namespace zqd {
namespace {

// The one texture unit that the mesh's slots leave free.
constexpr int kParameterUnit = Mesh::kMaxTextures;
// Smaller mipmaps would mix the neighbours of an atlas.
constexpr int kMipmapLevels = 4;

// Names given up by `DeviceHandle::Reset` wait here until `BeginPicture` deletes them, so a handle
// can die without calling the graphics library.
struct DeadObjects {
    std::vector<GLuint> textures;
    std::vector<GLuint> framebuffers;
    std::vector<GLuint> buffers;
    std::vector<GLuint> vertex_arrays;
};

// Never destroyed: handles with static lifetime still arrive here at exit.
DeadObjects& Dead() {
    static auto& dead = *new DeadObjects;
    return dead;
}

void DeleteAll(std::vector<GLuint>& names, void (*remove)(GLsizei, const GLuint*)) {
    if (!names.empty()) remove(static_cast<GLsizei>(names.size()), names.data());
    names.clear();
}

// `Allocate`, `Upload` and `SetLevel` all rely on this one answer: a texture that gets a mipmap
// filter must also have its smaller levels stored and filled.
bool HasMipmaps(const Texture& texture) {
    return texture.Format() != TextureFormat::Alpha8 && !dynamic_cast<const RenderTarget*>(&texture);
}

int LevelsOf(const Texture& texture) {
    // The length of a full chain down to one pixel, which the storage must not exceed: a longer
    // side of 5 gives 3 levels (5, 2, 1), and one of 256 gives 9, cut to `kMipmapLevels`.
    const int possible = std::bit_width(static_cast<unsigned>(std::max(texture.Width(), texture.Height())));
    return HasMipmaps(texture) ? std::min(kMipmapLevels, possible) : 1;
}

// Rows of a picture of four bytes a pixel that are premultiplied and handed to the device together: a few hundred
// kilobytes, so that a large picture is never copied whole beside its decoded pixels and the device's own copy.
constexpr size_t kStripBytes = 256 << 10;

// One row of the level below one of four bytes a pixel from the two rows that it covers: each pixel the mean of the
// two by two, the last column of an odd side left out.
void HalfRow(const uint8_t* upper, const uint8_t* lower, int width, uint8_t* out) {
    // A width of 5 gives 2 pixels, from columns 0 to 3. A width of 1 still gives one pixel, with
    // both columns clamped to 0.
    const int half_width = std::max(width / 2, 1);
    for (int x = 0; x < half_width; ++x, out += 4) {
        const size_t left = static_cast<size_t>(std::min(2 * x, width - 1)) * 4;
        const size_t right = static_cast<size_t>(std::min(2 * x + 1, width - 1)) * 4;
        for (int channel = 0; channel < 4; ++channel) {
            const int sum =
                upper[left + channel] + upper[right + channel] + lower[left + channel] + lower[right + channel];
            // Adding 2 rounds to the nearest, and four times 255 still gives (1020 + 2) / 4 = 255,
            // so nothing overflows.
            out[channel] = static_cast<uint8_t>((sum + 2) / 4);
        }
    }
}

// The level below one of four bytes a pixel, the last row of an odd side left out.
Bytes HalfLevel(ByteSpan level, int width, int height) {
    const int half_width = std::max(width / 2, 1);
    const int half_height = std::max(height / 2, 1);
    Bytes half = PixelBytes(static_cast<size_t>(half_width) * half_height * 4);
    // The clamp lets a level of one row serve as both its upper and its lower row.
    const auto row = [&](int y) { return level.data() + static_cast<size_t>(std::min(y, height - 1)) * width * 4; };
    for (int y = 0; y < half_height; ++y) {
        HalfRow(row(2 * y), row(2 * y + 1), width, half.data() + static_cast<size_t>(y) * half_width * 4);
    }
    return half;
}

// Needs whole pixels of four bytes, as the loop stops only exactly at the end, and `out` must have
// room for as many bytes. A channel of 200 at alpha 128 becomes (25600 + 127) / 255 = 100, and at
// alpha 0 each colour becomes 0.
void Premultiply(ByteSpan pixels, uint8_t* out) {
    for (const uint8_t *pixel = pixels.data(), *end = pixel + pixels.size(); pixel != end; pixel += 4, out += 4) {
        const int alpha = pixel[3];
        if (alpha == 255) {
            std::memcpy(out, pixel, 4);
            continue;
        }
        for (int channel = 0; channel < 3; ++channel) {
            out[channel] = static_cast<uint8_t>((pixel[channel] * alpha + 127) / 255);
        }
        out[3] = pixel[3];
    }
}

// `level` is the one level sampled, or -1 for between the two that fit each pixel.
void SetLevel(const Texture& texture, int level) {
    // Acts on the texture bound to the active unit, so `Bind` calls it only after binding. A fixed
    // level is sampled by making it the base level under a filter that does not look at other
    // levels; going back to -1 resets the base to 0.
    const bool has_mipmaps = HasMipmaps(texture);
    const GLint smooth = has_mipmaps && level < 0 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, texture.Filter() == FilterMode::Point ? GL_NEAREST : smooth);
    // Without a filter between levels only the base level is sampled.
    if (has_mipmaps) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, std::max(level, 0));
}

// These settings stay with the texture object, not the unit, which is why `Bind` can skip them
// while they are unchanged.
void SetSampling(const Texture& texture, int level) {
    const GLint wrap = texture.Wrap() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                    texture.Filter() == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    SetLevel(texture, level);
}

// The level that a quad's texels a pixel fit along its longer side, with the bias of the shader's choice for each
// pixel; -1 for a texture without smaller levels or filtered by points.
int LevelOf(const Texture& texture, const Vertex* quad, const Matrix4& local_to_clip, Vector2 half_target,
            Vector2 texture_scale) {
    if (!HasMipmaps(texture) || texture.Filter() == FilterMode::Point) return -1;
    const int levels = LevelsOf(texture);
    // A picture of one pixel has no smaller level to choose.
    if (levels == 1) return 0;
    Vector2 pixels[3];
    Vector2 texels[3];
    // Three corners give two adjoining sides, enough for the scale in both directions.
    for (int corner = 0; corner < 3; ++corner) {
        const Vector3& at = quad[corner].position;
        const Vector4 clip = local_to_clip * Vector4(at.x, at.y, at.z, 1);
        // Clip coordinates run from -1 to 1, so half the target's size turns them into pixels from
        // its centre. The shift to a corner is left out, as only distances count here.
        pixels[corner] =
            clip.w != 0 ? Vector2(clip.x * half_target.x, clip.y * half_target.y) * (1 / clip.w) : Vector2();
        texels[corner] = {quad[corner].uv.x * texture_scale.x * static_cast<float>(texture.Width()),
                          quad[corner].uv.y * texture_scale.y * static_cast<float>(texture.Height())};
    }
    float most = 0;
    for (int side = 0; side < 2; ++side) {
        const float length = Distance(pixels[side], pixels[side + 1]);
        // A side without length on the target is passed over, which avoids a division by zero. If
        // both are, `most` stays 0 and the base level is taken.
        if (length > 0) most = std::max(most, Distance(texels[side], texels[side + 1]) / length);
    }
    // At one texel a pixel or fewer the picture is not shrunk. This also keeps zero away from the
    // logarithm below.
    if (most <= 1) return 0;
    // Each level halves the sides, so 4 texels a pixel give a logarithm of 2, to which the bias is
    // added before rounding. The clamp keeps the result among the stored levels.
    return std::clamp(static_cast<int>(std::lround(std::log2(most) + Program::kLevelBias)), 0, levels - 1);
}

// The vertex array bound now records the attribute together with the buffer bound to
// `GL_ARRAY_BUFFER`, so both must be bound before. `offset` counts bytes from the start of a
// `Vertex`.
void SetAttribute(GLuint index, GLint count, GLenum type, bool normalized, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, type, normalized, sizeof(Vertex), reinterpret_cast<const void*>(offset));
}

void SetClips(const Program& program, const DrawCall& call) {
    // `UseProgram` picked the program by the call's `clip_count`, so the first `program.clips`
    // entries of `call.clips` are the filled ones.
    Vector4 rows[DrawCall::kMaxClips * 2];
    Vector2 sharpness[DrawCall::kMaxClips];
    for (int i = 0; i < program.clips; ++i) {
        const ClipRect& clip = call.clips[i];
        const Matrix4 to_clip = clip.world_to_local * call.local_to_world;
        const float* m = to_clip.m;
        const Vector2 center = clip.rect.Center();
        // The lower bound keeps an empty rectangle from causing a division by zero below.
        const Vector2 half(std::max(clip.rect.width / 2, 1e-4f), std::max(clip.rect.height / 2, 1e-4f));
        // Two rows of a column-major matrix, moved and scaled so that the rectangle runs from -1
        // to 1 on each axis. With a centre of 50 and a width of 200, a point at x = 150 gives (150
        // - 50) / 100 = 1, the right edge.
        rows[i * 2] = Vector4(m[0], m[4], m[8], m[12] - center.x) * (1 / half.x);
        rows[i * 2 + 1] = Vector4(m[1], m[5], m[9], m[13] - center.y) * (1 / half.y);
        // Turns a distance from the edge in those units into a share of the softness: with a half
        // width of 100 and a softness of 10 it is 10, so 10 units inside, which is 0.1, gives 1.
        // The floor of 0.01 stands in for a softness of zero and leaves an almost hard edge.
        sharpness[i] = {half.x / std::max(clip.softness.x, 0.01f), half.y / std::max(clip.softness.y, 0.01f)};
    }
    glUniform4fv(program.clip_rows, program.clips * 2, &rows[0].x);
    glUniform2fv(program.clip_sharpness, program.clips, &sharpness[0].x);
}

// `first` and `count` are in quads of the element buffer of the bound vertex array. Quad 170
// starts at index 1020, which is byte 4080.
void DrawQuads(int first, int count) {
    glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_INT, reinterpret_cast<const void*>(first * 6 * sizeof(GLuint)));
}

bool IsSoftwareRasteriser() {
    // The library may return null, which counts as an unknown renderer and so as one that does not
    // need runs.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string_view renderer = name ? name : "";
    return renderer.starts_with("llvmpipe") || renderer.starts_with("softpipe");
}

}  // namespace

void DeviceHandle::Reset() {
    if (texture) Dead().textures.push_back(texture);
    if (framebuffer) Dead().framebuffers.push_back(framebuffer);
    if (buffer) Dead().buffers.push_back(buffer);
    if (elements) Dead().buffers.push_back(elements);
    if (vertex_array) Dead().vertex_arrays.push_back(vertex_array);
    // Zeroed names make a second reset harmless and let the next use create new objects. A
    // `sampling` of -1 equals no real setting, so a new texture is sure to get its parameters.
    texture = framebuffer = buffer = elements = vertex_array = 0;
    sampling = -1;
    level = -1;
}

int GraphicsDevice::LevelOfQuad(const Texture& texture, const Vertex* quad, const Matrix4& local_to_clip,
                                Vector2 half_target, Vector2 texture_scale) {
    return LevelOf(texture, quad, local_to_clip, half_target, texture_scale);
}

GraphicsDevice& GraphicsDevice::Get() {
    static GraphicsDevice device;
    return device;
}

GraphicsDevice::GraphicsDevice() : cover_(MakeShared<Mesh>()) {
    // The context must exist before the first call to the graphics library, which is `glGetString`
    // in the next line.
    Window::RequireContext();
    draw_in_runs_ = IsSoftwareRasteriser();
    // This one pixel takes the place of each empty texture, so that sampling it leaves colours
    // unchanged when they are multiplied by it.
    white_.SetPixel(0, 0, Color::White());
    glGenBuffers(1, &indices_);
    // Rows are uploaded without padding. With the default of 4, a row of 5 one-byte pixels would
    // be taken for 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDisable(GL_DITHER);
    glEnable(GL_BLEND);
    // The source is already multiplied by its alpha, so it is added whole. A pixel with colour but
    // an alpha of 0 therefore only brightens what lies below.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GraphicsDevice::BeginPicture(float time) {
    time_ = time;
    // Framebuffers go before textures, and vertex arrays before buffers, because an attached
    // object keeps its storage until the one that refers to it is gone.
    DeleteAll(Dead().framebuffers, glDeleteFramebuffers);
    DeleteAll(Dead().textures, glDeleteTextures);
    DeleteAll(Dead().vertex_arrays, glDeleteVertexArrays);
    DeleteAll(Dead().buffers, glDeleteBuffers);
}

int GraphicsDevice::TargetWidth() const {
    return target_ ? target_->Width() : Screen::Width();
}

int GraphicsDevice::TargetHeight() const {
    return target_ ? target_->Height() : Screen::Height();
}

void GraphicsDevice::SetTarget(const Shared<RenderTarget>& target) {
    // Set first, as `TargetWidth` and `TargetHeight` read it for the viewport below.
    target_ = target;
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer(target_.Get()));
    glViewport(0, 0, TargetWidth(), TargetHeight());
}

// Framebuffers are made on first use. Making one leaves it bound for both reading and drawing,
// while finding an old one binds nothing, so callers bind the result themselves.
uint32_t GraphicsDevice::Framebuffer(RenderTarget* target) {
    if (!target) return 0;
    DeviceHandle& handle = static_cast<Texture*>(target)->handle_;
    if (handle.framebuffer) return handle.framebuffer;
    // Gives the texture its name and storage, which must exist before it can be attached.
    Bind(*target, kParameterUnit);
    glGenFramebuffers(1, &handle.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, handle.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, handle.texture, 0);
    // New storage has undefined content. The clear reaches the new framebuffer because that was
    // bound just above.
    Clear(Color::Clear());
    return handle.framebuffer;
}

void GraphicsDevice::Clear(Color color) {
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GraphicsDevice::Draw(const DrawCall& call, const Matrix4& world_to_clip) {
    // The mesh must not be empty, unlike the material, which falls back to `plain_`.
    Mesh& mesh = *call.mesh;
    const Material& material = call.material ? *call.material : plain_;
    // A mesh without textures of its own takes the material's main texture as its only one.
    const auto textures = mesh.textures_.empty() ? std::span(&material.MainTexture(), 1) : mesh.Textures();
    // Just two slot counts are used, which keeps the number of programs small. One is enough for
    // runs, since each run binds its own texture to unit 0.
    const int slots = draw_in_runs_ || textures.size() == 1 ? 1 : Mesh::kMaxTextures;

    // Comes before the program is chosen, because it refreshes `has_additive_` when the vertices
    // have changed.
    BindMesh(mesh);
    const Program& program = UseProgram(*material.GetShader(), slots, call.clip_count, mesh.has_additive_);
    const Matrix4 local_to_clip = world_to_clip * call.local_to_world;
    glUniformMatrix4fv(program.local_to_clip, 1, GL_FALSE, local_to_clip.m);
    glUniform1f(program.alpha, Clamp01(call.alpha));
    if (program.clips > 0) SetClips(program, call);
    SetParameters(program, material);
    if (draw_in_runs_) return DrawInRuns(mesh, textures, local_to_clip, material.TextureScale());

    // Unused slots are filled too, or one of them might still hold the target.
    for (int slot = 0; slot < slots; ++slot) Bind(textures[std::min<size_t>(slot, textures.size() - 1)], slot);
    DrawQuads(0, mesh.QuadCount());
}

void GraphicsDevice::DrawInRuns(Mesh& mesh, std::span<const Shared<Texture>> textures, const Matrix4& local_to_clip,
                                Vector2 texture_scale) {
    const Vector2 half_target(static_cast<float>(TargetWidth()) / 2, static_cast<float>(TargetHeight()) / 2);
    const auto texture_of = [&](int quad) -> Texture& {
        // The first vertex speaks for its whole quad. A slot past the last texture takes the last
        // one, as in the drawing by one call.
        const Shared<Texture>& texture = textures[std::min<size_t>(mesh.vertices_[quad * 4].slot, textures.size() - 1)];
        return texture ? *texture : white_;
    };
    // The runs stand while the quads, their place on the target and their textures' sizes and kinds do.
    std::vector<unsigned char>& ordered_for = mesh.runs_for_;
    // Kept between calls for its capacity, so that a frame without changes allocates nothing here.
    static thread_local std::vector<unsigned char> now;
    now.clear();
    const auto add = [](std::vector<unsigned char>& to, const auto& value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        to.insert(to.end(), bytes, bytes + sizeof(value));
    };
    add(now, local_to_clip);
    add(now, half_target);
    add(now, texture_scale);
    // There is at least one entry, so the key is never empty and differs from a `runs_for_` that
    // `BindMesh` has cleared. That clearing is how changed vertices, which are not in the key,
    // force a new order.
    for (size_t slot = 0; slot < std::max<size_t>(textures.size(), 1); ++slot) {
        const Texture& texture = textures.empty() || !textures[slot] ? white_ : *textures[slot];
        add(now, &texture);
        add(now, std::array{texture.Width(), texture.Height(), HasMipmaps(texture) ? 1 : 0,
                            static_cast<int>(texture.Filter())});
    }
    DeviceHandle& handle = mesh.handle_;
    if (!handle.elements) glGenBuffers(1, &handle.elements);
    // `BindMesh` left the mesh's vertex array bound, so this replaces its element buffer until the
    // end of the method.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, handle.elements);
    // With an equal key, both `runs_` and the element buffer still hold the order from an earlier
    // frame.
    if (ordered_for != now) {
        static thread_local std::vector<RunQuad> quads;
        static thread_local std::vector<int> order;
        static thread_local std::vector<GLuint> corners;
        quads.clear();
        for (int quad = 0; quad < mesh.QuadCount(); ++quad) {
            Texture& texture = texture_of(quad);
            const Vertex* corner = &mesh.vertices_[quad * 4];
            RunQuad& run_quad = quads.emplace_back();
            run_quad.texture = &texture;
            run_quad.level = LevelOf(texture, corner, local_to_clip, half_target, texture_scale);
            std::array<Vector2, 4> pixels;
            bool placed = true;
            for (int i = 0; i < 4; ++i) {
                const Vector3& at = corner[i].position;
                const Vector4 clip = local_to_clip * Vector4(at.x, at.y, at.z, 1);
                // A corner behind the eye leaves the quad's place unknown.
                placed = placed && clip.w > 0;
                pixels[i] = placed ? Vector2(clip.x * half_target.x, clip.y * half_target.y) * (1 / clip.w) : Vector2();
            }
            PlaceQuad(run_quad, pixels);
            // Ordered comparisons with NaN are false, so the quad cannot pass for one with a known
            // place. It is set after `PlaceQuad`, so that nothing written there replaces it.
            if (!placed) run_quad.left = NAN;
        }
        // The target's rectangle is centred on zero, like the quads' pixels: 800 by 600 starts at
        // -400, -300.
        OrderRuns(quads, -half_target.x, -half_target.y, 2 * half_target.x, 2 * half_target.y, order, mesh.runs_);
        corners.clear();
        for (const int quad : order) {
            // Quad 2 owns vertices 8 to 11 and becomes the triangles 8, 9, 10 and 8, 10, 11. A
            // run's `first` counts quads in this new order, not in that of the mesh.
            const auto first = static_cast<GLuint>(quad * 4);
            corners.insert(corners.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(GLuint)), corners.data(),
                     GL_DYNAMIC_DRAW);
        // Stored only once the buffer and the runs match it. The swap leaves the old key's memory
        // to `now` for the next call.
        ordered_for.swap(now);
    }
    for (const DrawRun& run : mesh.runs_) {
        Bind(*run.texture, 0, run.level);
        // A run of 400 quads takes three calls, of 170, 170 and 60.
        for (int first = run.first, end = run.first + run.count; first < end; first += kMostQuadsACall) {
            DrawQuads(first, std::min(kMostQuadsACall, end - first));
            ++run_calls_drawn_;
        }
    }
    runs_drawn_ += static_cast<int>(mesh.runs_.size());
    // The mesh's vertex array keeps the shared corners for a drawing by one call.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
}

void GraphicsDevice::Blit(const Shared<Texture>& source, const Shared<Material>& material, float alpha) {
    constexpr Color32 kWhite{255, 255, 255, 255};
    static constexpr Vertex kCover[] = {{{-1, -1, 0}, {0, 0}, kWhite},
                                        {{-1, 1, 0}, {0, 1}, kWhite},
                                        {{1, 1, 0}, {1, 1}, kWhite},
                                        {{1, -1, 0}, {1, 0}, kWhite}};
    // The corners are clip coordinates already, so the identity matrices in the call and below
    // stretch the quad over the whole target.
    cover_->Append(kCover, cover_->SlotFor(source));
    DrawCall call;
    call.mesh = cover_;
    call.material = material;
    call.alpha = alpha;
    // Blending stays on, so without the clear the old picture would show through clear parts of
    // the source.
    if (alpha >= 1) Clear(Color::Clear());
    Draw(call, Matrix4::Identity());
    // `cover_` is shared by all blits, so this quad must go before the next one is appended.
    cover_->Clear();
}

void GraphicsDevice::CopyTarget(RenderTarget& copy) {
    // `Framebuffer` may bind a new framebuffer for reading too, so the reading side is bound only
    // after this.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, Framebuffer(&copy));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Framebuffer(target_.Get()));
    glBlitFramebuffer(0, 0, TargetWidth(), TargetHeight(), 0, 0, copy.Width(), copy.Height(), GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer(target_.Get()));
}

Shared<Texture> GraphicsDevice::ReadTarget() {
    auto picture = MakeShared<Texture>(TargetWidth(), TargetHeight());
    Bytes& pixels = picture->pixels_;
    // Rows arrive from the bottom up, four bytes a pixel.
    glReadPixels(0, 0, TargetWidth(), TargetHeight(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    picture->format_ = TextureFormat::RGB24;
    // The colours stay premultiplied, so with full alpha they look as the target would over black.
    for (size_t alpha = 3; alpha < pixels.size(); alpha += 4) pixels[alpha] = 255;
    return picture;
}

// Sources are compared by address, not by text, so one shader must keep its source in place to
// find its programs again. The reference points into a vector and holds only until another program
// is added.
const Program& GraphicsDevice::UseProgram(const Shader& shader, int slots, int clips, bool covers) {
    const auto found = std::ranges::find_if(programs_, [&](const Program& program) {
        return program.source.data() == shader.Source().data() && program.slots == slots && program.clips == clips &&
               program.covers == covers;
    });
    const Program& program =
        found != programs_.end() ? *found : programs_.emplace_back(shader.Source(), slots, clips, covers);
    glUseProgram(program.id);
    return program;
}

void GraphicsDevice::SetParameters(const Program& program, const Material& material) {
    using Kind = Program::Parameter::Kind;
    // Uniforms go to the program in use, so `UseProgram` must come first.
    glUniform2f(program.texture_scale, material.TextureScale().x, material.TextureScale().y);
    glUniform1f(program.time, time_);
    glUniform2f(program.target_size, static_cast<float>(TargetWidth()), static_cast<float>(TargetHeight()));
    for (const auto& [name, kind, location] : program.parameters) {
        if (kind == Kind::Texture) {
            const Shared<Texture> own = material.GetTexture(name);
            // The material's own texture comes before the global one, and with neither, `Bind`
            // takes white.
            Bind(own ? own : Material::Globals().GetTexture(name), kParameterUnit);
            glUniform1i(location, kParameterUnit);
            continue;
        }
        // The same order for numbers, with zeros when nobody has set the name.
        const Vector4 value =
            material.FindVector(name).value_or(Material::Globals().FindVector(name).value_or(Vector4()));
        if (kind == Kind::Float) {
            glUniform1f(location, value.x);
        } else {
            glUniform4f(location, value.x, value.y, value.z, value.w);
        }
    }
}

void GraphicsDevice::BindMesh(Mesh& mesh) {
    DeviceHandle& handle = mesh.handle_;
    const bool is_new = handle.vertex_array == 0;
    if (is_new) {
        glGenVertexArrays(1, &handle.vertex_array);
        glGenBuffers(1, &handle.buffer);
    }
    glBindVertexArray(handle.vertex_array);
    // An unchanged mesh needs nothing more, as its vertex array remembers both attributes and
    // element buffer.
    if (!is_new && !mesh.dirty_) return;

    glBindBuffer(GL_ARRAY_BUFFER, handle.buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size_bytes()), mesh.vertices_.data(),
                 GL_DYNAMIC_DRAW);
    mesh.dirty_ = false;
    // The stored runs were placed from the old vertices.
    mesh.runs_for_.clear();
    // Looked up once for each upload rather than for each draw.
    mesh.has_additive_ = std::ranges::any_of(mesh.vertices_, [](const Vertex& vertex) { return vertex.additive != 0; });
    if (is_new) {
        SetAttribute(0, 3, GL_FLOAT, false, offsetof(Vertex, position));
        SetAttribute(1, 2, GL_FLOAT, false, offsetof(Vertex, uv));
        SetAttribute(2, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, color));
        // Two bytes from `slot` on, passed as whole values rather than as fractions of 255 like
        // the colour.
        SetAttribute(3, 2, GL_UNSIGNED_BYTE, false, offsetof(Vertex, slot));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    }
    // Writes to the element buffer of the bound vertex array, which must be `indices_` here. That
    // holds because it is bound for each new mesh and `DrawInRuns` puts it back.
    GrowIndices(mesh.QuadCount());
}

void GraphicsDevice::GrowIndices(int quads) {
    if (quads <= indexed_quads_) return;
    // Rounded up to a power of two, 300 to 512, so a slowly growing mesh seldom causes a new
    // upload. The buffer keeps its name, so the other meshes' vertex arrays go on using it.
    indexed_quads_ = static_cast<int>(std::bit_ceil(static_cast<unsigned>(quads)));
    std::vector<GLuint> indices;
    for (GLuint corner = 0; corner < indexed_quads_ * 4u; corner += 4) {
        indices.insert(indices.end(), {corner, corner + 1, corner + 2, corner, corner + 2, corner + 3});
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                 GL_STATIC_DRAW);
}

uint32_t GraphicsDevice::TextureName(const Shared<Texture>& texture) {
    Texture& bound = texture ? *texture : white_;
    // Creates the name that is returned, and leaves `kParameterUnit` as the active unit.
    Bind(bound, kParameterUnit);
    return bound.handle_.texture;
}

void GraphicsDevice::Bind(const Shared<Texture>& texture, int unit) {
    Bind(texture ? *texture : white_, unit);
}

void GraphicsDevice::Bind(Texture& texture, int unit, int level) {
    DeviceHandle& handle = texture.handle_;
    texture.drawn_ = true;
    // Storage, uploads and parameters below all act on the texture bound to the active unit, so
    // this comes first.
    glActiveTexture(GL_TEXTURE0 + unit);
    if (handle.texture) {
        glBindTexture(GL_TEXTURE_2D, handle.texture);
    } else {
        Allocate(texture);
    }
    if (texture.dirty_begin_ != texture.dirty_end_) {
        Upload(texture);
        texture.ForgetDecodedPixels();
    }
    // Must follow the upload, which reads the pixels.
    if (!texture.readable_) texture.pixels_ = Bytes();

    const int sampling = static_cast<int>(texture.filter_) * 2 + static_cast<int>(texture.wrap_);
    // `SetSampling` sets the level as well, so a changed level alone takes the shorter way.
    if (std::exchange(handle.sampling, sampling) != sampling) {
        SetSampling(texture, level);
    } else if (handle.level != level) {
        SetLevel(texture, level);
    }
    handle.level = level;
}

void GraphicsDevice::Allocate(Texture& texture) {
    glGenTextures(1, &texture.handle_.texture);
    glBindTexture(GL_TEXTURE_2D, texture.handle_.texture);
    const bool only_alpha = texture.format_ == TextureFormat::Alpha8;
    // This storage is fixed in size and number of levels; later uploads only fill it.
    glTexStorage2D(GL_TEXTURE_2D, LevelsOf(texture), only_alpha ? GL_R8 : GL_RGBA8, texture.width_, texture.height_);
    if (!only_alpha) return;
    for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A}) {
        // Each channel reads the single stored one, so a coverage of 0.5 is sampled as 0.5 four
        // times: white at half alpha, premultiplied.
        glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
    }
}

void GraphicsDevice::Upload(Texture& texture) {
    // Empties the changed range while keeping it in `first` and `count`, so the next `Bind` does
    // not upload again.
    const int first = std::exchange(texture.dirty_begin_, 0);
    const int count = std::exchange(texture.dirty_end_, 0) - first;
    const ByteSpan rows = texture.Data().subspan(texture.Offset(0, first), texture.Offset(0, count));
    if (texture.format_ == TextureFormat::Alpha8) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, texture.width_, count, GL_RED, GL_UNSIGNED_BYTE, rows.data());
        return;
    }
    // The picture goes premultiplied to the device a strip of rows at a time, from which the first smaller level is
    // made as it goes; the rest of the smaller levels each from the one above. A software rasteriser would draw them
    // in passes of its own, which hold the texture until it needs their buffers again, long after it was deleted.
    const ByteSpan whole = texture.Data();
    const int width = texture.width_;
    const int height = texture.height_;
    const int levels = LevelsOf(texture);
    // With 1000 pixels a row takes 4000 bytes, so 65 rows fit a strip, made even as 64. A row too
    // long for two to fit still gets a strip of two.
    const size_t row_bytes = static_cast<size_t>(width) * 4;
    // An even number of rows, so that each row of the level below comes from one strip.
    const int strip_rows = std::max(2, static_cast<int>(kStripBytes / row_bytes) & ~1);
    Bytes strip = PixelBytes(row_bytes * std::min(strip_rows, height));
    const int half_width = std::max(width / 2, 1);
    const int half_height = std::max(height / 2, 1);
    Bytes level = PixelBytes(levels > 1 ? static_cast<size_t>(half_width) * half_height * 4 : 0);
    for (int top = 0; top < height; top += strip_rows) {
        const int rows = std::min(strip_rows, height - top);
        Premultiply(whole.subspan(texture.Offset(0, top), row_bytes * rows), strip.data());
        // Only changed rows go to the base level: for 20 rows from row 10 and a strip of 64 from
        // row 0, these are rows 10 to 29. The smaller levels are made from the whole picture and
        // sent whole.
        const int from = std::max(first, top);
        const int to = std::min(first + count, top + rows);
        if (from < to) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, from, width, to - from, GL_RGBA, GL_UNSIGNED_BYTE,
                            strip.data() + row_bytes * (from - top));
        }
        if (levels == 1) continue;
        // Takes a row number of the picture and finds it in the strip. The clamp serves a picture
        // one row high, whose only row is used twice.
        const auto row = [&](int y) { return strip.data() + row_bytes * (std::min(y, height - 1) - top); };
        // A strip of 64 rows from row 64 fills rows 32 to 63 below. For a height of 65 the last
        // strip adds none, as `half_height` is 32.
        for (int y = top / 2; y < std::min(half_height, (top + rows + 1) / 2); ++y) {
            HalfRow(row(2 * y), row(2 * y + 1), width, level.data() + static_cast<size_t>(y) * half_width * 4);
        }
    }
    // Frees the strip before the remaining levels need memory.
    strip = Bytes();
    int level_width = half_width;
    int level_height = half_height;
    for (int number = 1; number < levels; ++number) {
        if (number > 1) {
            // Level 1 was made along with the strips. `HalfLevel` needs the size of the level it
            // reads, so the sizes are halved after it: 50 by 20 gives 25 by 10, then 12 by 5.
            level = HalfLevel(level, level_width, level_height);
            level_width = std::max(level_width / 2, 1);
            level_height = std::max(level_height / 2, 1);
        }
        glTexSubImage2D(GL_TEXTURE_2D, number, 0, 0, level_width, level_height, GL_RGBA, GL_UNSIGNED_BYTE,
                        level.data());
    }
}

void GraphicsDevice::BindTexture(uint32_t target, uint32_t texture) {
    glBindTexture(target, texture);
}

// Writes to the texture bound to the active unit. The rows of `pixels` must have no padding, since
// the constructor set the unpack alignment to 1.
void GraphicsDevice::TexSubImage2D(uint32_t target, int level, int x, int y, int width, int height, uint32_t format,
                                   uint32_t type, const void* pixels) {
    glTexSubImage2D(target, level, x, y, width, height, format, type, pixels);
}

}  // namespace zqd
