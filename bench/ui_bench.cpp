// The processor's share of a frame on a screen of 200 tiles, each a frame, a picture and two labels.
#include <benchmark/benchmark.h>

#include "bench/allocations.h"
#include "engine/render/renderer.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/toolkit/panel_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_texture.h"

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

BENCHMARK(Idle)->Name("ui/idle")->Unit(benchmark::kMillisecond);
BENCHMARK(OneLabel)->Name("ui/one_label")->Unit(benchmark::kMillisecond);
BENCHMARK(Open)->Name("ui/open")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zqd
