/*
 * Measures the scene and its layout without a game around them: making and destroying many
 * objects, opening a page, and stepping frames of a page that stays open. Each benchmark builds
 * its scene, steps FrameLoop inside the timed loop and resets it after the loop, outside the
 * measured time. The page benchmarks share one template, so their figures concern the same page.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "bench/allocations.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/template.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_root.h"

namespace zqd {
namespace {

// One iteration covers this many children, so a result of 2 ms is about 2 µs a child.
constexpr int kObjects = 1000;

class Quiet : public Component {};

void MakeAndDestroy(benchmark::State& state) {
    for (auto _ : state) {
        const Ref<SceneObject> parent = SceneObject::Create();
        for (int i = 0; i < kObjects; ++i) SceneObject::Create("Item", parent)->AddComponent<Quiet>();
        parent->DestroyChildren();
        parent->Destroy();
        FrameLoop::Step();
    }
    FrameLoop::Reset();
}
BENCHMARK(MakeAndDestroy)->Name("scene/make_and_destroy")->Unit(benchmark::kMillisecond);

// A page of 50 rows, each with a picture and two labels.
Template MakePage() {
    return Template("Page", R"(
        <Column anchor="Fill" padding="24" gap="8">
          <Row repeat="50" sprite="row" padding="8" gap="16">
            <Sprite sprite="star" size="48"/>
            <Label literal="Row $number" grow="1" text_align="Left"/>
            <Label name="Value" literal="1,234"/>
          </Row>
        </Column>)",
                    "page");
}

void OpenPage(benchmark::State& state) {
    const Ref<SceneObject> root = &UIRoot::Create()->Object();
    Template page = MakePage();
    // Called ahead of the loop, so that its cost is not measured.
    page.Prototype();
    for (auto _ : state) {
        page.Instantiate(root)->Destroy();
        FrameLoop::Step();
    }
    FrameLoop::Reset();
}
BENCHMARK(OpenPage)->Name("layout/open")->Unit(benchmark::kMillisecond);

// A frame in which nothing changes, or the width of one label.
void PageFrame(benchmark::State& state, bool changes) {
    const Ref<SceneObject> page = MakePage().Instantiate(&UIRoot::Create()->Object());
    const Ref<UILabel> label = page->FindDescendant("Value")->GetComponent<UILabel>();
    // Stepped before the count is taken, so that the page's first frame falls outside both the
    // time and the allocations.
    FrameLoop::StepFor(0.1f);
    const int64_t before = AllocationCount();
    for (auto _ : state) {
        // The text alternates between a short and a long one, so that every measured frame has a
        // change; a fixed text would change only once.
        if (changes) label->SetText(label->Text() == "1" ? "1,000" : "1");
        FrameLoop::Step();
    }
    // kAvgIterations divides by the iterations: 500 allocations in 100 frames are reported as 5.
    state.counters["allocations"] = {static_cast<double>(AllocationCount() - before),
                                     benchmark::Counter::kAvgIterations};
    FrameLoop::Reset();
}
BENCHMARK_CAPTURE(PageFrame, idle, false)->Name("layout/idle")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PageFrame, one_label, true)->Name("layout/one_label")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zqd
