// The steps that do what a player does.
#include <iostream>
#include <memory>
#include <random>
#include <utility>

#include "base/checked.h"
#include "base/format.h"
#include "base/parse.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_root.h"
#include "engine/window/input.h"
#include "engine/window/screen.h"
#include "shell/game_main.h"
#include "tests/driver/journey.h"
#include "tests/driver/screen_probe.h"
#include "tests/driver/several_clients.h"

namespace zqd::driver {
namespace {

// Waits until the target can be touched and has come to rest, or nearly so.
Vector2 Reach(Journey& journey, const std::string& target, Aim (*aim_at)(const std::string&) = AimAt) {
    std::optional<Vector2> last;
    journey.WaitUntilClear([&]() -> std::string {
        const Aim aim = aim_at(target);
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
    journey.WaitUntilClear(GestureHeldBack);
    Post(journey, InputEvent::TouchDown(from));
    journey.Wait(hold);
    const int frames = CeilToInt(seconds * 60);
    for (int i = 1; i <= frames; ++i) Post(journey, InputEvent::TouchMove(Lerp(from, to, Ratio(i, frames))));
    Post(journey, InputEvent::TouchUp(to));
}

void Tap(Journey& journey, Vector2 point, float hold = 0) {
    Touch(journey, point, hold, point, 0);
}

// A point given in units from the middle of the screen, which a finger can reach only on the screen.
Vector2 PointOf(const Arguments& words) {
    const Vector2 middle = Vector2(Screen::Width(), Screen::Height()) / 2;
    const Vector2 point = middle + Vector2(words.Number(0), words.Number(1)) * UIRoot::PixelsPerUnit();
    if (point.x < 0 || point.y < 0 || point.x >= Screen::Width() || point.y >= Screen::Height())
        throw Error(Format("the point lies off the screen, which reaches {0} by {1} units from its middle",
                           middle.x / UIRoot::PixelsPerUnit(), middle.y / UIRoot::PixelsPerUnit()));
    return point;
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

// One random gesture: events to post, each after so many frames of its own, mostly on something that takes the touch
// and now and then anywhere.
using Gesture = List<std::pair<int, InputEvent>>;

int FramesOf(float seconds) {
    int frames = 0;
    for (float waited = 0; waited < seconds; waited += FrameLoop::kStep) ++frames;
    return frames;
}

Gesture TouchGesture(Vector2 from, float hold, Vector2 to, float seconds) {
    Gesture gesture;
    gesture.Add({0, InputEvent::TouchDown(from)});
    int wait = FramesOf(hold);
    const int frames = CeilToInt(seconds * 60);
    for (int i = 1; i <= frames; ++i) {
        gesture.Add({std::exchange(wait, 0), InputEvent::TouchMove(Lerp(from, to, Ratio(i, frames)))});
    }
    gesture.Add({wait, InputEvent::TouchUp(to)});
    return gesture;
}

Gesture RandomGesture(const std::function<int(int)>& below) {
    const auto anywhere = [&] {
        const int x = below(Screen::Width());
        return Vector2(x, below(Screen::Height()));
    };
    std::optional<Vector2> touchable;
    if (below(10) > 0) touchable = TouchablePoint(below);
    const Vector2 point = touchable ? *touchable : anywhere();
    switch (below(16)) {
        case 0: return {{0, InputEvent::KeyDown(KeyCode::Escape)}};
        case 1: return {{0, InputEvent::Text(below(2) ? "Ab 7" : "[b]가😀[/pre]")}};
        case 2: return {{0, InputEvent::Wheel(point, below(9) - 4)}};
        case 3: return TouchGesture(point, 0.7f, point, 0);
        case 4: return TouchGesture(point, 0.3f, anywhere(), 0.2f);
        case 5: return TouchGesture(point, 0, anywhere(), 0.1f);
        default: return TouchGesture(point, 0, point, 0);
    }
}

// What a monkey counts and how it checks that input is never locked for good: locked this long, in game seconds, it is.
class MonkeyWatch {
public:
    static constexpr double kLongestLock = 60;

    // The page the client shows, or the one it is about to show.
    static std::string PageInView() {
        if (!GameMain::Exists()) return "";
        const GameMain& main = GameMain::Instance();
        return main.LoadingPageName().empty() ? main.CurrentPageName() : main.LoadingPageName();
    }
    static bool IsSignedOut() {
        const std::string page = PageInView();
        return page == "PAGE_Splash" || page == "PAGE_Title";
    }
    // A template shown by itself has no client to sign in to, and every touch on it counts.
    static bool Counts() {
        if (!GameMain::Exists()) return true;
        return !FrameLoop::IsQuitRequested() && !PageInView().empty() && !IsSignedOut();
    }

    // Fails once input has stayed locked too long since it was first found locked.
    void CheckLock() {
        const std::string lock = InputLockInForce();
        if (lock.empty()) {
            locked_since_.reset();
        } else if (!locked_since_) {
            locked_since_ = Time::UnscaledNow();
        } else if (Time::UnscaledNow() - *locked_since_ > kLongestLock) {
            throw Error(Format("{0} for more than {1} s", lock, kLongestLock));
        }
    }
    void Forget() { locked_since_.reset(); }

private:
    std::optional<double> locked_since_;
};

// Random input, with a check that input is never locked for good.
class Monkey {
public:
    static constexpr double kLongestLock = MonkeyWatch::kLongestLock;
    // So many touches at most for each that is to be counted.
    static constexpr int kMostTouchesPerCounted = 4;

    Monkey(Journey& journey, uint32_t seed) : journey_(journey), chance_(seed) {}

    // Makes `touches` touches on a client that runs and is signed in. One that has been told to quit starts again, and
    // one that has gone back to its title signs in again, as a player would; touches made meanwhile are not counted.
    void Run(int touches) {
        int made = 0;
        int counted = 0;
        int starts = 0;
        int sign_ins = 0;
        try {
            while (counted < touches) {
                if (made >= kMostTouchesPerCounted * touches)
                    throw Error("the touches seldom reach a client that runs and is signed in");
                AwaitInput();
                // Waiting, the client may have quit or gone back to its title.
                if (FrameLoop::IsQuitRequested()) {
                    Again("start again");
                    ++starts;
                    continue;
                }
                if (IsSignedOut()) {
                    Again("sign in again");
                    ++sign_ins;
                    continue;
                }
                const bool counts = Counts();
                Act();
                ++made;
                if (counts) ++counted;
            }
        } catch (const std::exception& failure) {
            throw Error(Format("{0} (after {1} touches, {2} counted)", failure.what(), made, counted));
        }
        std::cout << Format("monkey: {0} touches, {1} counted, {2} starts again, {3} sign-ins again", made, counted,
                            starts, sign_ins)
                  << std::endl;
    }

private:
    static bool IsSignedOut() { return MonkeyWatch::IsSignedOut(); }
    static bool Counts() { return MonkeyWatch::Counts(); }

    void Again(const std::string& step) {
        journey_.Run(step);
        watch_.Forget();
    }

    int Below(int limit) { return static_cast<int>(chance_() % static_cast<uint32_t>(limit)); }

    // Waits for the lock to go, but now and then not.
    void AwaitInput() {
        if (Below(4) == 0) return;
        journey_.WaitUntilClear(
            [&] {
                watch_.CheckLock();
                return InputLockInForce();
            },
            kLongestLock + 1);
    }

    void Act() {
        for (auto& [frames, event] : RandomGesture([&](int count) { return Below(count); })) {
            for (int i = 0; i < frames; ++i) journey_.Frame();
            Post(journey_, std::move(event));
        }
        watch_.CheckLock();
        journey_.Wait(0.1f * Below(4));
        watch_.CheckLock();
        journey_.CheckErrors();
    }

    Journey& journey_;
    std::mt19937 chance_;
    MonkeyWatch watch_;
};

// Random input one event a frame, made only in the frames in which this client keeps pace with another one's step,
// so that several clients touch at once. It leaves a client that has quit or gone back to its title alone until the
// journey brings it back.
class MonkeyAlong : public Trackable {
public:
    MonkeyAlong(Journey& journey, uint32_t seed) : chance_(seed) {
        journey.before_frame += Bind(this, &MonkeyAlong::BeforeFrame);
    }

    std::string Report() const {
        return Format("monkey along: {0} touches, {1} counted, {2} frames without a client", made_, counted_, idle_);
    }

private:
    int Below(int limit) { return static_cast<int>(chance_() % static_cast<uint32_t>(limit)); }

    void BeforeFrame(float) {
        if (!OnlyKeepsPace()) return;
        if (FrameLoop::IsQuitRequested() || MonkeyWatch::IsSignedOut() || !GameMain::Exists()) {
            ++idle_;
            watch_.Forget();
            LetGo();
            return;
        }
        watch_.CheckLock();
        if (next_ < gesture_.Count()) {
            auto& [frames, event] = gesture_[next_];
            if (frames-- > 0) return;
            Input::Post(std::move(event));
            ++next_;
            return;
        }
        if (rest_-- > 0) return;
        // Waits for the lock to go, but now and then not.
        if (!InputLockInForce().empty() && Below(4) > 0) return;
        gesture_ = RandomGesture([&](int count) { return Below(count); });
        next_ = 0;
        rest_ = FramesOf(0.1f * Below(4));
        ++made_;
        if (MonkeyWatch::Counts()) ++counted_;
    }

    // A gesture cut short by its client's going leaves no finger down, which would take the next tap for its own.
    void LetGo() {
        if (next_ == 0 || next_ >= gesture_.Count()) return;
        Input::CancelTouches();
        next_ = gesture_.Count();
    }

    std::mt19937 chance_;
    MonkeyWatch watch_;
    Gesture gesture_;
    int next_ = 0;
    int rest_ = 0;
    int made_ = 0;
    int counted_ = 0;
    int idle_ = 0;
};

std::unique_ptr<MonkeyAlong>& TheMonkeyAlong() {
    static std::unique_ptr<MonkeyAlong> monkey;
    return monkey;
}

// "monkey along SEED" starts it, "monkey along off" ends it and says what it did.
void MonkeyAlongStep(Journey& journey, const Arguments& words) {
    std::unique_ptr<MonkeyAlong>& monkey = TheMonkeyAlong();
    if (monkey) {
        std::cout << monkey->Report() << std::endl;
        monkey.reset();
    }
    if (words.Word(0) != "off") monkey = std::make_unique<MonkeyAlong>(journey, Parse<uint32_t>(words.Word(0)));
}

const Step kSteps[] = {
    {"tap", [](Journey& journey, const Arguments& words) { Tap(journey, Reach(journey, words.Rest())); }},
    {"tap link",
     [](Journey& journey, const Arguments& words) { Tap(journey, Reach(journey, words.Rest(), AimAtLink)); }},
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
    {"monkey",
     [](Journey& journey, const Arguments& words) {
         Monkey(journey, Parse<uint32_t>(words.Word(0))).Run(Parse<int>(words.Word(1)));
     }},
    {"monkey along", MonkeyAlongStep},
};

}  // namespace

void TapAt(Journey& journey, Vector2 point) {
    Tap(journey, point);
}

}  // namespace zqd::driver
