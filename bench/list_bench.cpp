// A frame of a recycling list that scrolls to and fro. Its cost must not depend on the number of entries.
#include <benchmark/benchmark.h>

#include "engine/scene/frame_loop.h"
#include "engine/templates/template.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_root.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {
namespace {

// One column of cells 100 high in a view 800 high shows about eight rows, so even 100 entries
// overflow it many times over.
constexpr const char* kList = R"(
<List size="600 800" cell_width="600" cell_height="100">
  <Row name="Item" sprite="row" size="600 92" padding="16 8"><Label grow="1"/></Row>
</List>)";

void Draw(const UIDraggablePanel2::Items& items) {
    for (const auto& item : items) {
        if (item->NeedRefresh) item->Target->GetComponentInChildren<UILabel>()->SetText(std::to_string(item->Index()));
    }
}

void Scroll(benchmark::State& state, int count) {
    FrameLoop::Reset();
    const Ref<SceneObject> screen = Template("List", kList, "list.xml").Instantiate(&UIRoot::Create()->Object());
    const Ref<UIDraggablePanel2> list = screen->GetComponentInChildren<UIDraggablePanel2>();
    list->Init(count, {}, {}, &Draw);
    list->Refresh();
    float speed = 40;
    for (auto _ : state) {
        list->MoveRelative({0, speed, 0});
        // Turns only at the end it is heading for: 1 while speed is positive, 0 while it is
        // negative. A test for either end would turn it back again if the next frame still found
        // the list there.
        if (list->DragAmount().y == (speed > 0 ? 1 : 0)) speed = -speed;
        FrameLoop::Step();
    }
    FrameLoop::Reset();
}

// The case name is left empty because Name replaces the whole registered name.
BENCHMARK_CAPTURE(Scroll, , 100)->Name("list/scroll_100")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Scroll, , 10000)->Name("list/scroll_10000")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zqd
