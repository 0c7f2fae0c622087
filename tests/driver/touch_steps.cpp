// The steps that do what a player does.
#include <random>

#include "base/checked.h"
#include "base/parse.h"
#include "engine/toolkit/ui_root.h"
#include "engine/window/input.h"
#include "engine/window/screen.h"
#include "tests/driver/journey.h"
#include "tests/driver/screen_probe.h"

namespace zqd::driver {
namespace {

// Waits until the target can be touched and has come to rest, or nearly so.
Vector2 Reach(Journey& journey, const std::string& target) {
    std::optional<Vector2> last;
    journey.WaitUntilClear([&]() -> std::string {
        const Aim aim = AimAt(target);
        if (!aim.obstacle.empty()) return aim.obstacle;
        const std::optional<Vector2> before = std::exchange(last, aim.point);
        return before && Distance(*before, aim.point) < 1 ? "" : target + " keeps moving";
    });
    return last.value();
}

void Post(Journey& journey, InputEvent event) {
    Input::Post(std::move(event));
    journey.Frame();
}

void Touch(Journey& journey, Vector2 from, float hold, Vector2 to, float seconds) {
    Post(journey, InputEvent::TouchDown(from));
    journey.Wait(hold);
    const int frames = CeilToInt(seconds * 60);
    for (int i = 1; i <= frames; ++i) Post(journey, InputEvent::TouchMove(Lerp(from, to, Ratio(i, frames))));
    Post(journey, InputEvent::TouchUp(to));
}

void Tap(Journey& journey, Vector2 point, float hold = 0) {
    Touch(journey, point, hold, point, 0);
}

// A point given in units from the middle of the screen.
Vector2 PointOf(const Arguments& words) {
    const Vector2 middle = Vector2(Screen::Width(), Screen::Height()) / 2;
    return middle + Vector2(words.Number(0), words.Number(1)) * UIRoot::PixelsPerUnit();
}

// drag TARGET DX DY [SECONDS], or drag TARGET to TARGET, which first holds until the item lifts.
void Drag(Journey& journey, const Arguments& words) {
    const Vector2 from = Reach(journey, words.Word(0));
    if (words.Word(1) == "to") return Touch(journey, from, 0.5f, Reach(journey, words.Word(2)), 0.4f);
    const Vector2 way = Vector2(words.Number(1), words.Number(2)) * UIRoot::PixelsPerUnit();
    Touch(journey, from, 0, from + way, words.Has(3) ? words.Number(3) : 0.4f);
}

void Press(Journey& journey, KeyCode key) {
    journey.WaitUntilClear(InputLockInForce);
    Post(journey, InputEvent::KeyDown(key));
}

void Monkey(Journey& journey, const Arguments& words) {
    std::mt19937 chance(Parse<uint32_t>(words.Word(0)));
    const auto below = [&](int limit) { return static_cast<int>(chance() % limit); };
    const auto anywhere = [&] {
        const int x = below(Screen::Width());
        return Vector2(x, below(Screen::Height()));
    };
    for (int left = Parse<int>(words.Word(1)); left > 0; --left) {
        // Now and then it does not wait for the lock to go.
        if (below(4) > 0) journey.WaitUntilClear(InputLockInForce, 120);
        const List<Vector2> points = TouchablePoints();
        const Vector2 point = points.IsEmpty() || below(10) == 0 ? anywhere() : points[below(points.Count())];
        switch (below(16)) {
            case 0: Post(journey, InputEvent::KeyDown(KeyCode::Escape)); break;
            case 1: Post(journey, InputEvent::Text(below(2) ? "Ab 7" : "[b]가😀[/pre]")); break;
            case 2: Post(journey, InputEvent::Wheel(point, below(9) - 4)); break;
            case 3: Tap(journey, point, 0.7f); break;
            case 4: Touch(journey, point, 0.3f, anywhere(), 0.2f); break;
            case 5: Touch(journey, point, 0, anywhere(), 0.1f); break;
            default: Tap(journey, point);
        }
        journey.Wait(0.1f * below(4));
        journey.CheckErrors();
    }
}

const Step kSteps[] = {
    {"tap", [](Journey& journey, const Arguments& words) { Tap(journey, Reach(journey, words.Rest())); }},
    {"tap at",
     [](Journey& journey, const Arguments& words) {
         journey.WaitUntilClear(InputLockInForce);
         Tap(journey, PointOf(words));
     }},
    {"hold",
     [](Journey& journey, const Arguments& words) {
         Tap(journey, Reach(journey, words.Word(0)), words.Has(1) ? words.Number(1) : 1);
     }},
    {"drag", Drag},
    {"wheel",
     [](Journey& journey, const Arguments& words) {
         Post(journey, InputEvent::Wheel(Reach(journey, words.Word(0)), words.Number(1)));
     }},
    {"type",
     [](Journey& journey, const Arguments& words) {
         if (!Input::TextInputActive()) throw Error("no field takes the keyboard");
         Post(journey, InputEvent::Text(words.Rest()));
     }},
    {"key",
     [](Journey& journey, const Arguments& words) {
         const std::optional<KeyCode> key = ParseEnum<KeyCode>(words.Word(0));
         if (!key) throw Error("no such key");
         Press(journey, *key);
     }},
    {"back", [](Journey& journey, const Arguments&) { Press(journey, KeyCode::Escape); }},
    {"monkey", Monkey},
};

}  // namespace
}  // namespace zqd::driver
