/*
 * Checks helpers for delayed calls, a timer component, named events and the cloning and collecting
 * of components. The fixture's callbacks write numbers into one shared list, so a single
 * comparison covers which callbacks ran, in what order and with how many arguments. Delayed calls
 * need a live helper object in the scene, while events are reached through static calls by name.
 */
#include "qjlib/engine/qj_util.h"

#include "qjlib/engine/frame_util.h"
#include "qjlib/engine/qjx_event.h"
#include "qjlib/engine/qjx_timed_callback_component.h"
#include "tests/support/engine/scene_test.h"
#include "tests/support/log_capture.h"

namespace zqd {
namespace {

using Timer = QJX_TimedCallbackComponent;

class Host : public SceneTest {
public:
    // Adds the number of arguments to the id, so one number shows both: id 10 with one value is
    // recorded as 11.
    void Waited(int id, ValueList param) { calls.Add(id + param.Count()); }
    void Fired(ValueList args) { calls.Add(args.Count()); }
    Timer::delegateOnTimeout Record(int id) {
        return Bind(this, [this, id](Ref<Timer>, ValueList) { calls.Add(id); });
    }

    List<int> calls;
};

TEST_F(Host, RunsWaitsAndSurvivesASceneChange) {
    // No helper object exists yet, so there is nothing to run the wait, and the call throws.
    EXPECT_THROW(QJ_Util::WaitEndFrame(0, nullptr), Error);
    Make<QJ_Util>();
    QJ_Util::WaitSeconds(10, 1, Bind(this, &Host::Waited), {Value(5)});
    QJ_Util::WaitSeconds(20, 0, Bind(this, &Host::Waited));
    QJ_Util::WaitEndFrame(30, Bind(this, &Host::Waited));
    QJ_Util::WaitEndFrame(40, nullptr);
    // Even a wait of zero seconds doesn't call back from inside the request.
    EXPECT_TRUE(calls.IsEmpty());
    Step();
    EXPECT_TRUE(QJ_Util::IsStart());
    // The one-second wait is still pending here. That 11 turns up in the list shows that it
    // outlives the scene it was started in.
    Scene::Unload();
    StepFor(1);

    QJ_Util::WaitSeconds(50, 0, Bind(this, &Host::Waited));
    // Stopping by name cancels the wait just started, so 50 never appears.
    QJ_Util::SelfStopCoroutine("_WaitSeconds");
    Step(2);
    EXPECT_EQ(calls, (List<int>{20, 30, 11}));
}

TEST_F(Host, ATimerCallsItsNewestCallbackOnceAndMayBeArmedFromIt) {
    const Ref<Timer> timer = Make<Timer>();
    timer->Begin(0.1f, Record(0));
    timer->Stop();
    // The stopped callback 0 is dropped, and the next Begin replaces callback 1 along with its
    // time. After 3.5 seconds callback 2 alone has run, once.
    timer->Begin(1, Record(1));
    timer->Begin(2, Record(2));
    StepFor(0.5f);
    EXPECT_TRUE(calls.IsEmpty());
    StepFor(3);

    // The timer must be finished with the current callback before it calls it, or arming it again
    // from inside would be lost. The second run ends at 2 seconds, within the 3 stepped.
    timer->Begin(1, Bind(this, [this](Ref<Timer> self, ValueList) { self->Begin(1, Record(3)); }));
    StepFor(3);
    EXPECT_EQ(calls, (List<int>{2, 3}));
}

TEST_F(Host, NamedEventsWarnAndContainFailures) {
    LogCapture log;
    std::string failure;
    QJX_Event::SetEventHandleException(Bind(this, [&](std::string text) { failure = text; }));
    QJX_Event::AddEvent("", Bind(this, &Host::Fired));
    QJX_Event::AddEvent("twice", Bind(this, &Host::Fired));
    QJX_Event::AddEvent("twice", Bind(this, &Host::Fired));
    // The same handler was added twice and one removal takes away one of them, so the event still
    // calls it once, with two arguments.
    QJX_Event::RemoveEventWithParams("twice", Bind(this, &Host::Fired));
    QJX_Event::TriggerEvent("twice", {Value(1), Value(2)});
    // Event names are matched with their case, so this one has no handlers and gives a warning.
    QJX_Event::TriggerEvent("Twice");

    QJX_Event::AddEvent("broken", [](ValueList) { throw Error("boom"); });
    // This handler comes after the one that throws and isn't reached; otherwise a 0 would follow
    // the 2 in the list.
    QJX_Event::AddEvent("broken", Bind(this, &Host::Fired));
    QJX_Event::TriggerEvent("broken");

    EXPECT_EQ(calls, List<int>{2});
    EXPECT_EQ(failure, "Error: boom");
    EXPECT_EQ(log.warnings, (List<std::string>{"QJ_Event:AddEventHandler name is empty!",
                                               "TriggerEvent : Empty event(Twice)", "EventExcetpion : Error: boom"}));
}

TEST_F(Host, ClonesAComponentBesideItselfAndCollectsBelowInactiveObjects) {
    const Ref<Timer> parent = Make<Timer>();
    const Ref<Timer> first = Make<Timer>("first", &parent->Object());
    first->Object().SetLocalPosition({1, 2, 3});
    const List<Ref<Timer>> timers = QJ_Util::CloneComponentArray(first, 3);
    // The original is the first of the three, so only two clones are made.
    EXPECT_EQ(timers[0], first);
    EXPECT_EQ(timers[2]->Object().LocalPosition(), Vector3(1, 2, 3));
    EXPECT_THROW(QJ_Util::CloneComponentArray(first, 0), Error);

    parent->Object().SetActive(false);
    // The flag decides whether the starting object's own component is included: three children
    // without it, four with it. That the parent is inactive makes no difference.
    EXPECT_EQ(FrameUtil::GetComponentRecursively<Timer>(&parent->Object(), false), timers);
    EXPECT_EQ(FrameUtil::GetComponentRecursively<Timer>(&parent->Object(), true).Count(), 4);
}

}  // namespace
}  // namespace zqd
