// The processor's share of a frame on a screen of 200 tiles, each a frame, a picture and two labels; and with a
// display, the whole frame drawn, beside its floor: the same quads drawn by the plainest calls.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <ctime>
#include <functional>

#include "bench/allocations.h"
#include "bench/display.h"
#include "engine/render/camera.h"
#include "engine/render/draw_runs.h"
#include "engine/render/graphics_device.h"
#include "engine/render/renderer.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/toolkit/panel_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_texture.h"
#include "engine/window/screen.h"
#include "engine/window/window.h"

namespace zqd {
namespace {

constexpr int kTiles = 200;
constexpr int kColumns = 20;
constexpr int kPictures = 12;
constexpr const char* kNames[] = {"Aldric", "Sylvae", "Emberfang", "Morwen", "Seraph", "Dire Wolf", "Golem"};

class TileScreen {
public:
    TileScreen() {
        FrameLoop::Reset();
        root_ = &UIRoot::Create()->Object();
        for (int i = 0; i < kPictures; ++i) pictures_.Add(MakeShared<Texture>(64, 64));

        tile_ = Scene::CreatePrototype("Tile");
        const auto frame = tile_->AddComponent<UISprite>();
        frame->SetSprite("card_frame");
        frame->SetDimensions(70, 92);
        AddPart<UITexture>({0, 8, 0})->SetDimensions(60, 60);
        const auto name = AddPart<UILabel>({0, -32, 0});
        name->SetFontSize(14);
        name->SetDimensions(66, 20);
        const auto level = AddPart<UILabel>({-20, 32, 0});
        level->SetFontSize(16);
        level->SetEffectStyle(UILabel::Effect::Outline);
    }
    ~TileScreen() { FrameLoop::Reset(); }

    Ref<SceneObject> Open() {
        const Ref<SceneObject> screen = SceneObject::Create("Screen", root_);
        screen->AddComponent<UIPanel>();
        for (int i = 0; i < kTiles; ++i) {
            const Ref<SceneObject> tile = tile_->Clone(screen);
            tile->SetLocalPosition({72.0f * (i % kColumns) - 684, 432 - 96.0f * (i / kColumns), 0});
            tile->Child(0).RawComponent<UITexture>()->SetMainTexture(pictures_[i % kPictures]);
            tile->Child(1).RawComponent<UILabel>()->SetText(kNames[i % std::size(kNames)]);
            tile->Child(2).RawComponent<UILabel>()->SetText(std::to_string(1 + i % 60));
        }
        FrameLoop::Step();
        return screen;
    }

private:
    template <class T>
    Ref<T> AddPart(Vector3 position) {
        const Ref<SceneObject> part = SceneObject::Create("Part", tile_);
        part->SetLocalPosition(position);
        return part->AddComponent<T>();
    }

    Ref<SceneObject> root_;
    Ref<SceneObject> tile_;
    List<Shared<Texture>> pictures_;
};

template <class Work>
void Measure(benchmark::State& state, Work work) {
    for (int i = 0; i < 3; ++i) work();
    const int64_t allocations = AllocationCount();
    const int64_t fills = PanelGeometry::FillCount();
    for (auto _ : state) work();

    const auto new_allocations = static_cast<double>(AllocationCount() - allocations);
    const auto new_fills = static_cast<double>(PanelGeometry::FillCount() - fills);
    state.counters["allocations"] = {new_allocations, benchmark::Counter::kAvgIterations};
    state.counters["rebuilt_widgets"] = {new_fills, benchmark::Counter::kAvgIterations};
    state.counters["draw_calls"] = Renderer::Stats().draw_calls;
}

void Idle(benchmark::State& state) {
    TileScreen tiles;
    tiles.Open();
    Measure(state, [] { FrameLoop::Step(); });
}

void OneLabel(benchmark::State& state) {
    TileScreen tiles;
    const Ref<UILabel> label = tiles.Open()->Child(0).Child(1).GetComponent<UILabel>();
    size_t turn = 0;
    Measure(state, [&] {
        label->SetText(kNames[++turn % std::size(kNames)]);
        FrameLoop::Step();
    });
}

void Open(benchmark::State& state) {
    TileScreen tiles;
    Measure(state, [&] {
        tiles.Open()->Destroy();
        FrameLoop::Step();
    });
    state.counters.erase("draw_calls");
}

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The quads of a frame in clip space, with their colour as the plain shader makes it, drawn from two textures without
// smaller levels, one of four channels and one of one as the glyphs' texture is, by a shader that does no more than
// sample and multiply, in runs of one texture: the least that the same quads can cost the graphics library. The
// parts of the textures that the frame draws from are copied side by side into the texture of their kind, each from
// every level that the client draws some of its quads from, and each quad's corners point into the place of its
// texture's level, so that each pixel samples as many texels, and of as many channels, as the client's does. The quads
// of one texture are drawn together where the picture stays the same, as the client draws its runs, in calls of no
// more quads than the rasteriser draws as rectangles: a run for each texture unless they overlap back and forth.
class FloorFrame {
public:
    FloorFrame() {
        GraphicsDevice& device = GraphicsDevice::Get();
        for (const Ref<Camera>& camera : Camera::All()) {
            if (camera && camera->IsActiveAndEnabled()) Gather(*camera);
        }
        TakeRegions();
        for (int atlas = 0; atlas < kAtlases; ++atlas) {
            Pack(atlas);
            CopyIntoAtlas(device, atlas);
        }
        for (size_t corner = 0; corner < quads_.size(); ++corner) {
            const Place& place = places_[quad_sources_[corner / 4]];
            Corner& at = quads_[corner];
            at.u = (static_cast<float>(place.x - place.from_x) + at.u * static_cast<float>(place.texture_width)) /
                   static_cast<float>(atlas_widths_[place.atlas]);
            at.v = (static_cast<float>(place.y - place.from_y) + at.v * static_cast<float>(place.texture_height)) /
                   static_cast<float>(atlas_heights_[place.atlas]);
        }
        program_ = Link(kVertexShader, kFragmentShader);
        glGenVertexArrays(1, &vertex_array_);
        glBindVertexArray(vertex_array_);
        glGenBuffers(1, &vertices_);
        glBindBuffer(GL_ARRAY_BUFFER, vertices_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads_.size() * sizeof(Corner)), quads_.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Corner), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Corner), reinterpret_cast<void*>(offsetof(Corner, u)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Corner),
                              reinterpret_cast<void*>(offsetof(Corner, color)));
        std::vector<GLuint> indices;
        for (const int quad : DrawingOrder()) {
            const auto corner = static_cast<GLuint>(quad * 4);
            indices.insert(indices.end(), {corner, corner + 1, corner + 2, corner, corner + 2, corner + 3});
        }
        glGenBuffers(1, &indices_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                     GL_STATIC_DRAW);
        glBindVertexArray(0);
    }
    ~FloorFrame() {
        glDeleteBuffers(1, &indices_);
        glDeleteBuffers(1, &vertices_);
        glDeleteVertexArrays(1, &vertex_array_);
        glDeleteProgram(program_);
        glDeleteTextures(kAtlases, atlases_.data());
    }

    int Quads() const { return static_cast<int>(quads_.size() / 4); }
    // The textures' levels that the frame draws from, now in two textures.
    int Levels() const { return static_cast<int>(places_.size()); }
    int Calls() const {
        int calls = 0;
        for (const DrawRun& run : runs_)
            calls += (run.count + GraphicsDevice::kMostQuadsACall - 1) / GraphicsDevice::kMostQuadsACall;
        return calls;
    }

    void Draw() {
        GraphicsDevice& device = GraphicsDevice::Get();
        device.SetTarget({});
        device.Clear(Color::Black());
        glUseProgram(program_);
        glBindVertexArray(vertex_array_);
        glActiveTexture(GL_TEXTURE0);
        for (const DrawRun& run : runs_) {
            glBindTexture(GL_TEXTURE_2D, atlases_[static_cast<size_t>(reinterpret_cast<intptr_t>(run.texture) - 1)]);
            for (int first = run.first, end = run.first + run.count; first < end;
                 first += GraphicsDevice::kMostQuadsACall) {
                glDrawElements(GL_TRIANGLES, std::min(GraphicsDevice::kMostQuadsACall, end - first) * 6,
                               GL_UNSIGNED_INT,
                               reinterpret_cast<const void*>(static_cast<size_t>(first) * 6 * sizeof(GLuint)));
            }
        }
        glBindVertexArray(0);
        Window::Present();
    }

private:
    struct Corner {
        float x, y, z, w;
        float u, v;
        Color32 color;
    };
    // The part of a texture's level that the quads draw from, with a margin, and where it lies in its atlas.
    struct Place {
        GLuint texture;
        int texture_width, texture_height;
        // The level that the client draws these quads from, which is copied.
        int level = 0;
        // Into the atlas of four channels, or of one.
        int atlas = 0;
        int from_x = 0, from_y = 0;
        int width = 0, height = 0;
        int x = 0, y = 0;
    };

    static constexpr int kMostAtlasWidth = 4096;
    static constexpr int kAtlases = 2;
    // Texels taken around what the quads draw from, which the filter mixes in at their edges.
    static constexpr int kMargin = 2;
    // Corners that the widgets place a rounding error past their texture's edge.
    static constexpr float kSlack = 1e-3f;

    void Gather(const Camera& camera) {
        const Matrix4 world_to_clip = camera.WorldToClip();
        for (const DrawCall& call : Renderer::CallsOf(camera)) {
            const Material plain;
            const Material& material = call.material ? *call.material : plain;
            const Matrix4 to_clip = world_to_clip * call.local_to_world;
            const std::span<const Shared<Texture>> textures = call.mesh->Textures();
            const std::span<const Vertex> vertices = call.mesh->Vertices();
            const Vector2 half_target(static_cast<float>(Screen::Width()) / 2,
                                      static_cast<float>(Screen::Height()) / 2);
            for (size_t corner = 0; corner < vertices.size(); ++corner) {
                const Vertex& vertex = vertices[corner];
                if (corner % 4 == 0) {
                    const Shared<Texture>& texture = textures.empty()
                                                         ? material.MainTexture()
                                                         : textures[std::min<size_t>(vertex.slot, textures.size() - 1)];
                    // The level that the client draws the quad from.
                    const int level = texture ? GraphicsDevice::LevelOfQuad(*texture, &vertex, to_clip, half_target,
                                                                            material.TextureScale())
                                              : 0;
                    quad_sources_.push_back(PlaceOf(texture, std::max(level, 0)));
                }
                const Vector4 clip = to_clip * Vector4(vertex.position.x, vertex.position.y, vertex.position.z, 1);
                // As the plain shader: the colour premultiplied and faded, and an additive quad covering nothing.
                const float alpha = vertex.color.a / 255.0f * std::clamp(call.alpha, 0.0f, 1.0f);
                const auto channel = [&](uint8_t value) {
                    return static_cast<uint8_t>(std::lround(static_cast<float>(value) * alpha));
                };
                const float cover = 1 - vertex.additive / 255.0f;
                quads_.push_back({clip.x,
                                  clip.y,
                                  clip.z,
                                  clip.w,
                                  vertex.uv.x * material.TextureScale().x,
                                  vertex.uv.y * material.TextureScale().y,
                                  {channel(vertex.color.r), channel(vertex.color.g), channel(vertex.color.b),
                                   static_cast<uint8_t>(std::lround(255 * alpha * cover))}});
            }
        }
    }

    size_t PlaceOf(const Shared<Texture>& texture, int level) {
        const GLuint name = GraphicsDevice::Get().TextureName(texture);
        for (size_t i = 0; i < places_.size(); ++i) {
            if (places_[i].texture == name && places_[i].level == level) return i;
        }
        places_.push_back({.texture = name,
                           .texture_width = texture ? texture->Width() : 1,
                           .texture_height = texture ? texture->Height() : 1,
                           .level = level,
                           .atlas = texture && texture->Format() == TextureFormat::Alpha8 ? 1 : 0});
        return places_.size() - 1;
    }

    void TakeRegions() {
        std::vector<std::array<float, 4>> bounds(places_.size(), {1, 1, 0, 0});
        for (size_t corner = 0; corner < quads_.size(); ++corner) {
            const Corner& at = quads_[corner];
            if (at.u < -kSlack || at.u > 1 + kSlack || at.v < -kSlack || at.v > 1 + kSlack)
                throw Error("A quad of the floor reaches out of its texture");
            const size_t source = quad_sources_[corner / 4];
            std::array<float, 4>& bound = bounds[source];
            bound = {std::min(bound[0], at.u), std::min(bound[1], at.v), std::max(bound[2], at.u),
                     std::max(bound[3], at.v)};
        }
        for (size_t i = 0; i < places_.size(); ++i) {
            Place& place = places_[i];
            place.texture_width = std::max(1, place.texture_width >> place.level);
            place.texture_height = std::max(1, place.texture_height >> place.level);
            const auto texel = [](float at, int size, float (*round)(float), int margin) {
                return std::clamp(static_cast<int>(round(at * static_cast<float>(size))) + margin, 0, size);
            };
            place.from_x = texel(bounds[i][0], place.texture_width, std::floor, -kMargin);
            place.from_y = texel(bounds[i][1], place.texture_height, std::floor, -kMargin);
            place.width = texel(bounds[i][2], place.texture_width, std::ceil, kMargin) - place.from_x;
            place.height = texel(bounds[i][3], place.texture_height, std::ceil, kMargin) - place.from_y;
        }
    }

    // In shelves, the highest first.
    void Pack(int atlas) {
        std::vector<Place*> highest;
        for (Place& place : places_) {
            if (place.atlas == atlas) highest.push_back(&place);
        }
        std::ranges::sort(highest, std::greater{}, &Place::height);
        // As narrow as the widest part, so that the texels of a part's rows lie as near together as in its texture.
        int widest = 1;
        for (const Place* place : highest) widest = std::max(widest, place->width);
        const int width = static_cast<int>(std::bit_ceil(static_cast<unsigned>(widest)));
        if (width > kMostAtlasWidth) throw Error("A texture is wider than the floor's atlas");
        atlas_widths_[static_cast<size_t>(atlas)] = width;
        int x = 0;
        int y = 0;
        int shelf = 0;
        for (Place* place : highest) {
            if (x + place->width > width) {
                x = 0;
                y += shelf;
                shelf = 0;
            }
            place->x = x;
            place->y = y;
            x += place->width;
            shelf = std::max(shelf, place->height);
        }
        atlas_heights_[static_cast<size_t>(atlas)] = std::max(1, y + shelf);
    }

    // Each texture's part drawn texel for texel into its place, as the plain shader reads it, then read back and handed
    // to the atlas as the client hands over its pictures: the rasteriser would end a frame's work halfway and start
    // its threads again where it met a texture that it has drawn into. The atlas of one channel gives it to all four.
    void CopyIntoAtlas(GraphicsDevice& device, int atlas) {
        const int width = atlas_widths_[static_cast<size_t>(atlas)];
        const int height = atlas_heights_[static_cast<size_t>(atlas)];
        GLuint drawn = 0;
        glGenTextures(1, &drawn);
        glBindTexture(GL_TEXTURE_2D, drawn);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, drawn, 0);
        glDisable(GL_BLEND);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        const GLuint copy = Link(kCopyVertexShader, kCopyFragmentShader);
        glUseProgram(copy);
        GLuint vertex_array = 0;
        glGenVertexArrays(1, &vertex_array);
        glBindVertexArray(vertex_array);
        glActiveTexture(GL_TEXTURE0);
        for (const Place& place : places_) {
            if (place.atlas != atlas) continue;
            glViewport(place.x, place.y, place.width, place.height);
            glBindTexture(GL_TEXTURE_2D, place.texture);
            glUniform2i(glGetUniformLocation(copy, "u_origin"), place.x - place.from_x, place.y - place.from_y);
            glUniform1i(glGetUniformLocation(copy, "u_level"), place.level);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glBindVertexArray(0);
        glDeleteVertexArrays(1, &vertex_array);
        glDeleteProgram(copy);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &drawn);
        glEnable(GL_BLEND);

        GLuint& name = atlases_[static_cast<size_t>(atlas)];
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexStorage2D(GL_TEXTURE_2D, 1, atlas == 1 ? GL_R8 : GL_RGBA8, width, height);
        if (atlas == 1) {
            for (size_t texel = 0; texel < pixels.size() / 4; ++texel) pixels[texel] = pixels[texel * 4];
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
            for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A}) {
                glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
            }
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // The device's own state is set again as it draws next.
        device.SetTarget({});
    }

    // The quads in the order that keeps those of one atlas together where the picture stays the same, and the runs of
    // each atlas in it.
    std::vector<int> DrawingOrder() {
        const float half_width = static_cast<float>(Screen::Width()) / 2;
        const float half_height = static_cast<float>(Screen::Height()) / 2;
        std::vector<RunQuad> quads;
        for (int quad = 0; quad < Quads(); ++quad) {
            RunQuad& run_quad = quads.emplace_back();
            // The atlas's number, only told apart from the other.
            run_quad.texture = reinterpret_cast<Texture*>(places_[quad_sources_[static_cast<size_t>(quad)]].atlas + 1);
            std::array<Vector2, 4> pixels;
            for (int i = 0; i < 4; ++i) {
                const Corner& at = quads_[static_cast<size_t>(quad * 4 + i)];
                pixels[static_cast<size_t>(i)] = {at.x / at.w * half_width, at.y / at.w * half_height};
            }
            PlaceQuad(run_quad, pixels);
        }
        std::vector<int> order;
        OrderRuns(quads, -half_width, -half_height, 2 * half_width, 2 * half_height, order, runs_);
        return order;
    }

    static GLuint Link(const char* vertex, const char* fragment) {
        const GLuint program = glCreateProgram();
        const auto attach = [&](GLenum stage, const char* source) {
            const GLuint shader = glCreateShader(stage);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            glAttachShader(program, shader);
            glDeleteShader(shader);
        };
        attach(GL_VERTEX_SHADER, vertex);
        attach(GL_FRAGMENT_SHADER, fragment);
        glLinkProgram(program);
        GLint linked = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (!linked) throw Error("The floor's shader does not link");
        return program;
    }

    static constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec4 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
out vec2 v_uv;
out vec4 v_color;
void main() {
    gl_Position = a_position;
    v_uv = a_uv;
    v_color = a_color;
})";
    static constexpr const char* kFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_color;
out vec4 pixel;
void main() { pixel = texture(u_texture, v_uv) * v_color; })";
    // One triangle over the whole viewport.
    static constexpr const char* kCopyVertexShader = R"(#version 300 es
void main() { gl_Position = vec4(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0, 0.0, 1.0); })";
    static constexpr const char* kCopyFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D u_texture;
uniform ivec2 u_origin;
uniform int u_level;
out vec4 pixel;
void main() { pixel = texelFetch(u_texture, ivec2(gl_FragCoord.xy) - u_origin, u_level); })";

    std::vector<Corner> quads_;
    // The place of each quad's texture.
    std::vector<size_t> quad_sources_;
    std::vector<Place> places_;
    std::array<int, kAtlases> atlas_widths_{};
    std::array<int, kAtlases> atlas_heights_{};
    std::array<GLuint, kAtlases> atlases_{};
    std::vector<DrawRun> runs_;
    GLuint program_ = 0;
    GLuint vertex_array_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
};

// Draws frames and reports how their processor time splits between the client's thread and the rasteriser's.
// The first frames compile the rasteriser's shaders for each state that they meet, so some go before the measure.
template <class Draw>
void MeasureDrawn(benchmark::State& state, Draw draw) {
    for (int i = 0; i < 10; ++i) draw();
    const double thread_before = ThreadSeconds();
    const double rasteriser_before = RasteriserSeconds();
    for (auto _ : state) draw();
    const auto frames = static_cast<double>(state.iterations());
    state.counters["client_thread_ms"] = (ThreadSeconds() - thread_before) * 1000 / frames;
    state.counters["rasteriser_ms"] = (RasteriserSeconds() - rasteriser_before) * 1000 / frames;
}

void DrawnIdle(benchmark::State& state) {
    if (!ShowWindowOnDisplay()) return state.SkipWithError("Drawn only with a display");
    // The first screen drawn in the process costs some 10 ms more of the client's thread in each frame for as long as
    // it lives, for a reason not yet found; a screen after it does not.
    {
        TileScreen first;
        first.Open();
        FrameLoop::Step();
    }
    TileScreen tiles;
    tiles.Open();
    MeasureDrawn(state, [] { FrameLoop::Step(); });
    const int runs_before = GraphicsDevice::Get().RunsDrawn();
    const int calls_before = GraphicsDevice::Get().RunCallsDrawn();
    FrameLoop::Step();
    state.counters["runs"] = GraphicsDevice::Get().RunsDrawn() - runs_before;
    state.counters["run_calls"] = GraphicsDevice::Get().RunCallsDrawn() - calls_before;
    state.counters["draw_calls"] = Renderer::Stats().draw_calls;
    state.counters["quads"] = Renderer::Stats().quads;
}

void DrawnFloor(benchmark::State& state) {
    if (!ShowWindowOnDisplay()) return state.SkipWithError("Drawn only with a display");
    TileScreen tiles;
    tiles.Open();
    FrameLoop::Step();
    FloorFrame floor;
    MeasureDrawn(state, [&] { floor.Draw(); });
    state.counters["draw_calls"] = floor.Calls();
    state.counters["levels_joined"] = floor.Levels();
    state.counters["quads"] = floor.Quads();
}

BENCHMARK(Idle)->Name("ui/idle")->Unit(benchmark::kMillisecond);
BENCHMARK(OneLabel)->Name("ui/one_label")->Unit(benchmark::kMillisecond);
BENCHMARK(Open)->Name("ui/open")->Unit(benchmark::kMillisecond);
// The processor time is the whole process's, the graphics driver's threads too.
BENCHMARK(DrawnIdle)->Name("ui/drawn_idle")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(DrawnFloor)->Name("ui/drawn_floor")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
}  // namespace zqd
