// The processor's share of a frame on a screen of 200 tiles, each a frame, a picture and two labels; and with a
// display, the whole frame drawn, beside its floor: the same quads drawn by plain calls.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

#include "bench/allocations.h"
#include "bench/display.h"
#include "engine/render/camera.h"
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

// The quads of a frame in clip space, with their colour as the plain shader makes it, drawn in runs of one texture by
// a shader that does no more than sample and multiply: the least that the same picture can cost the graphics library.
// The textures sample as they are set, with the plain shader's bias towards the sharper mipmap.
class FloorFrame {
public:
    FloorFrame() {
        GraphicsDevice& device = GraphicsDevice::Get();
        for (const Ref<Camera>& camera : Camera::All()) {
            if (camera && camera->IsActiveAndEnabled()) Gather(device, *camera);
        }
        program_ = Link();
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
        for (GLuint corner = 0; corner < quads_.size(); corner += 4) {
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
    }

    int Quads() const { return static_cast<int>(quads_.size() / 4); }
    int Calls() const { return static_cast<int>(runs_.size()); }

    void Draw() {
        GraphicsDevice& device = GraphicsDevice::Get();
        device.SetTarget({});
        device.Clear(Color::Black());
        glUseProgram(program_);
        glBindVertexArray(vertex_array_);
        glActiveTexture(GL_TEXTURE0);
        for (const Run& run : runs_) {
            glBindTexture(GL_TEXTURE_2D, run.texture);
            glDrawElements(GL_TRIANGLES, run.quads * 6, GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<size_t>(run.first) * 6 * sizeof(GLuint)));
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
    struct Run {
        GLuint texture;
        int first;
        int quads;
    };

    void Gather(GraphicsDevice& device, const Camera& camera) {
        const Matrix4 world_to_clip = camera.WorldToClip();
        for (const DrawCall& call : Renderer::CallsOf(camera)) {
            const Material plain;
            const Material& material = call.material ? *call.material : plain;
            const Matrix4 to_clip = world_to_clip * call.local_to_world;
            const std::span<const Shared<Texture>> textures = call.mesh->Textures();
            const std::span<const Vertex> vertices = call.mesh->Vertices();
            for (size_t corner = 0; corner < vertices.size(); ++corner) {
                const Vertex& vertex = vertices[corner];
                if (corner % 4 == 0) {
                    const Shared<Texture>& texture = textures.empty()
                                                         ? material.MainTexture()
                                                         : textures[std::min<size_t>(vertex.slot, textures.size() - 1)];
                    AddQuad(device.TextureName(texture));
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

    void AddQuad(GLuint texture) {
        if (runs_.empty() || runs_.back().texture != texture) runs_.push_back({texture, Quads(), 0});
        ++runs_.back().quads;
    }

    static GLuint Link() {
        const GLuint program = glCreateProgram();
        const auto attach = [&](GLenum stage, const char* source) {
            const GLuint shader = glCreateShader(stage);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            glAttachShader(program, shader);
            glDeleteShader(shader);
        };
        attach(GL_VERTEX_SHADER, R"(#version 300 es
layout(location = 0) in vec4 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
out vec2 v_uv;
out vec4 v_color;
void main() {
    gl_Position = a_position;
    v_uv = a_uv;
    v_color = a_color;
})");
        attach(GL_FRAGMENT_SHADER, R"(#version 300 es
precision highp float;
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_color;
out vec4 pixel;
void main() { pixel = texture(u_texture, v_uv, -0.4) * v_color; })");
        glLinkProgram(program);
        GLint linked = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (!linked) throw Error("The floor's shader does not link");
        return program;
    }

    std::vector<Corner> quads_;
    std::vector<Run> runs_;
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
