/*
 * Drives the scene engine through whole frames and compares what happens with what is expected,
 * mostly as one line of text. Probe components append their name and the callback to a shared
 * trace; a test builds a small tree of objects, steps the frame loop, then takes the trace, which
 * also empties it. Setup callbacks write to the trace too, so tests step and discard the text
 * before the part they measure. Further groups use the same components to check routines, lookup
 * in class descriptions, and clones. The clone tests also rely on the components described further
 * down, which mix described and undescribed members.
 */
#include "tests/support/engine/scene_test.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <thread>

#include "base/error.h"
#include "base/text.h"
#include "engine/scene/copy_block.h"
#include "engine/scene/describe.h"
#include "engine/scene/update_rest.h"
#include "tests/support/engine/near.h"

namespace zqd {
namespace {

// One string for the whole program run. The fixture cannot reach it from outside this namespace,
// so text that a test leaves behind stands in front of the next test's until someone takes it.
std::string trace;

std::string TakeTrace() {
    // The exchange reads and empties in one step, so two calls never return the same entry. Trim
    // drops the blank that Note puts after its last entry, so expected strings end without one.
    return Trim(std::exchange(trace, {}));
}

// Traces its callbacks, and runs `action` in the one named by `moment`.
class Probe : public Component {
    ZQD_COMPONENT(Probe, Component);

public:
    // The entry is written before the action runs, so whatever the action sets off is traced after
    // it, as in "a11.destroyed c.enabled a2.enabled". The action is taken out before it is called,
    // so a test can tell from `action` whether its moment has come, and must set it again to use
    // it twice.
    void Note(const std::string& what) {
        trace += Object().Name() + "." + what + " ";
        if (what == moment) action.Take()();
    }
    // Passes through one wait of each kind, with a note between them, so the trace tells how far
    // it got. "first" is noted while the routine is being started, before any frame.
    Routine Walk(float seconds) {
        Note("first");
        co_await NextFrame();
        Note("frame");
        co_await EndOfFrame();
        Note("end");
        co_await WaitSeconds(seconds);
        Note("waited");
    }
    Routine Await(Routine other) {
        co_await other;
        Note("joined");
    }
    void Ring() { Note("ring"); }
    void Count(int amount) { total += amount; }

    std::string moment;
    Action action;
    int total = 0;

private:
    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("enabled"); }
    void OnStart() override { Note("start"); }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }
    void OnPaused(bool paused) override { Note(paused ? "paused" : "resumed"); }
    void OnQuit() override { Note("quit"); }
};

// Makes these methods reachable by name, which SendMessage and BroadcastMessage need. The
// destruction test depends on Walk being here: its broadcast is what starts the routine there.
ZQD_DESCRIBE(Probe) {
    ZQD_HANDLERS(Ring, Count, Walk);
}

// Has no ZQD_COMPONENT or description of its own on purpose: it goes by Probe's, and one test
// below checks that its updates are kept all the same. Giving it its own description would empty
// that test of its meaning.
class Ticker : public Probe {
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
};

using SceneObjects = SceneTest;

TEST_F(SceneObjects, RunTheirCallbacksInOrder) {
    const Ref<SceneObject> holder = SceneObject::Create("holder");
    // With the holder inactive, the component can be added without a callback, so the empty trace
    // after the first step shows that "created" waits for activation as well.
    holder->SetActive(false);
    const Ref<Ticker> a = Make<Ticker>("a", holder);
    Step();
    EXPECT_EQ(TakeTrace(), "");

    holder->SetActive(true);
    Step(2);
    EXPECT_EQ(TakeTrace(), "a.created a.enabled a.start a.update a.late a.update a.late");

    // While disabled the ticker gets no update from the step. Enabling it again brings "enabled"
    // but no second "start", since that comes once in a component's life.
    a->SetEnabled(false);
    Step();
    a->SetEnabled(true);
    Step();
    EXPECT_EQ(TakeTrace(), "a.disabled a.enabled a.update a.late");

    // No step follows here: pausing, resuming and shutdown call back directly. Shutdown sends
    // "quit" while the component is still enabled, then disables and destroys it.
    FrameLoop::SetPaused(true);
    FrameLoop::SetPaused(false);
    FrameLoop::Shutdown();
    EXPECT_EQ(TakeTrace(), "a.paused a.resumed a.quit a.disabled a.destroyed");
    EXPECT_EQ(Scene::ObjectCount(), 0);
}

TEST_F(SceneObjects, ThatRestArePassedByInTheirPlaceUntilWokenOrEnabledAnew) {
    const Ref<Ticker> a = Make<Ticker>("a");
    const Ref<Ticker> b = Make<Ticker>("b");
    const Ref<Ticker> c = Make<Ticker>("c");
    Step();
    TakeTrace();

    // Resting concerns OnUpdate alone, so b.late is still expected. After waking, b updates
    // between a and c again, which shows that it kept its place in the order.
    SetUpdatesResting(*b, true);
    Step();
    EXPECT_EQ(TakeTrace(), "a.update c.update a.late b.late c.late");
    SetUpdatesResting(*b, false);
    Step();
    EXPECT_EQ(TakeTrace(), "a.update b.update c.update a.late b.late c.late");

    // Disabling and enabling ends the rest without a call to wake it. It also lists b anew, behind
    // c, for both updates and late updates: a, c, b instead of a, b, c.
    SetUpdatesResting(*b, true);
    b->SetEnabled(false);
    b->SetEnabled(true);
    Step();
    EXPECT_EQ(TakeTrace(), "b.disabled b.enabled a.update c.update b.update a.late c.late b.late");
}

// A class without updates of its own is no longer listed for them once the first of its kind has had its turn, but a
// class derived from it without a description of its own shares that description and keeps its updates.
TEST_F(SceneObjects, WithoutUpdatesOfTheirOwnLeaveThemToTheClassesThatHaveThem) {
    // The factory comes from Probe's own class, so these two objects carry a plain Probe, which
    // has neither update callback.
    const ComponentFactory probe = Probe::StaticClass().Factory();
    SceneObject::Create("first")->AddComponent(probe);
    Step();
    TakeTrace();

    SceneObject::Create("later")->AddComponent(probe);
    const Ref<Ticker> ticker = Make<Ticker>("ticker");
    Step(2);
    EXPECT_EQ(TakeTrace(),
              "later.created later.enabled ticker.created ticker.enabled later.start ticker.start ticker.update "
              "ticker.late ticker.update ticker.late");
}

TEST_F(SceneObjects, StopAtOnceAndGoAtTheEndOfTheFrame) {
    const Ref<SceneObject> parent = SceneObject::Create("parent");
    const Ref<Probe> doomed = Make<Probe>("doomed", parent);
    const Ref<Probe> rescued = Make<Probe>("rescued", &doomed->Object());
    // Destroy marks the whole subtree at once, and Find no longer returns it, but the parent still
    // counts the child until the end of the frame. Code that walks children in between must expect
    // objects that are being destroyed.
    doomed->Object().Destroy();
    EXPECT_TRUE(rescued->IsDestroying());
    EXPECT_EQ(parent->ChildCount(), 1);
    EXPECT_FALSE(parent->Find("doomed"));

    // Moving a child out of the doomed tree before the frame ends takes its mark away, and it
    // lives on as an active root. The step below then removes the parent alone.
    rescued->Object().SetParent(nullptr);
    Step();
    EXPECT_FALSE(doomed);
    // A Ref whose target is gone tests false and throws on use, so a stale reference shows up as
    // an Error and not as a stray memory access.
    EXPECT_THROW(doomed->Ring(), Error);
    EXPECT_EQ(parent->ChildCount(), 0);
    EXPECT_TRUE(rescued->IsActiveAndEnabled());
}

// The tree goes as it stood when each object's turn came: a child that a callback of the retirement moves out before
// its turn stays, at every depth, and all the others go, also those after the deeper ones.
TEST_F(SceneObjects, GoWholeButForWhatTheCallbacksOfTheirEndMoveAway) {
    const int before = Scene::ObjectCount();
    const Ref<Probe> root = Make<Probe>("root");
    const Ref<Probe> a = Make<Probe>("a", &root->Object());
    const Ref<Probe> a1 = Make<Probe>("a1", &a->Object());
    const Ref<Probe> a11 = Make<Probe>("a11", &a1->Object());
    const Ref<Probe> a2 = Make<Probe>("a2", &a->Object());
    const Ref<Probe> a3 = Make<Probe>("a3", &a->Object());
    const Ref<Probe> b = Make<Probe>("b", &root->Object());
    const Ref<Probe> c = Make<Probe>("c", &root->Object());
    const Ref<Probe> d = Make<Probe>("d", &root->Object());
    // From deep inside, a sibling of the object's parent and one of its own.
    a11->moment = "destroyed";
    // Runs inside a11.destroyed, when root, a, a1 and a11 have had their turn but a2 and c have
    // not. That is what makes both of them still able to leave.
    a11->action = Unowned([=] {
        c->Object().SetParent(nullptr);
        a2->Object().SetParent(nullptr);
    });
    Step();
    TakeTrace();

    root->Object().Destroy();
    Step();
    // The whole tree is disabled first, top down, and then destroyed in the same order. At a11 the
    // trace shows c and a2 enabled again at their new place; a3, b and d, which come after them,
    // are still destroyed.
    EXPECT_EQ(TakeTrace(),
              "root.disabled a.disabled a1.disabled a11.disabled a2.disabled a3.disabled b.disabled c.disabled "
              "d.disabled root.destroyed a.destroyed a1.destroyed a11.destroyed c.enabled a2.enabled a3.destroyed "
              "b.destroyed d.destroyed");
    for (const Ref<Probe>& gone : {root, a, a1, a11, a3, b, d}) EXPECT_FALSE(gone);
    ASSERT_TRUE(c && a2);
    EXPECT_TRUE(c->IsActiveAndEnabled());
    EXPECT_TRUE(a2->IsActiveAndEnabled());
    // The two more are the objects of c and a2, the ones that were moved out.
    EXPECT_EQ(Scene::ObjectCount(), before + 2);
}

TEST_F(SceneObjects, FreedLaterStopAtOnceAndGoOnlyWhenFreed) {
    const int before = Scene::ObjectCount();
    const Ref<SceneObject> tree = SceneObject::Create("tree");
    const Ref<Ticker> a = Make<Ticker>("a", tree);
    const Ref<Ticker> b = Make<Ticker>("b", &a->Object());
    // Bound while b is alive and kept by the test, so that it can be called after b has been
    // destroyed.
    const Action ring = Bind(b.Get(), &Probe::Ring);
    Step();
    TakeTrace();

    b->StartRoutine(b->Walk(0));
    {
        // The scope decides by when Destroy is called, not by when the object is taken down: it
        // has closed before the step that brings "disabled" and "destroyed", and the tree is held
        // back nevertheless.
        const Scene::FreeingLater later;
        tree->Destroy();
    }
    EXPECT_TRUE(b->IsDestroying());
    Step();
    // The routine got as far as "first" while being started. "b.frame" is missing because the
    // destroyed component's routine is not resumed.
    EXPECT_EQ(TakeTrace(), "b.first a.disabled b.disabled a.destroyed b.destroyed");
    EXPECT_FALSE(tree);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_THROW(b->Ring(), Error);
    EXPECT_TRUE(Scene::HasDestroyedToFree());

    // Until it is freed it takes no frame, callback or routine, and holds its memory.
    ring();
    // Calling the bound action on the destroyed target is silent, unlike the call through the Ref
    // above, which throws. The count of three more is tree, a and b, still held in memory.
    Step(3);
    EXPECT_EQ(TakeTrace(), "");
    EXPECT_EQ(Scene::ObjectCount(), before + 3);
    Scene::FreeDestroyed();
    Step();
    EXPECT_FALSE(Scene::HasDestroyedToFree());
    EXPECT_EQ(Scene::ObjectCount(), before);

    // One that waits is freed with the scene, and one destroyed after the scope at the frame's end.
    {
        const Scene::FreeingLater later;
        Make<Ticker>("c")->Object().Destroy();
    }
    Make<Ticker>("d")->Object().Destroy();
    Step();
    // The object left is that of "c", destroyed within the scope; "d" was destroyed after it and
    // went with this frame, although both were taken down by the same step.
    EXPECT_EQ(Scene::ObjectCount(), 1);
    EXPECT_TRUE(Scene::HasDestroyedToFree());
    FrameLoop::Reset();
    EXPECT_FALSE(Scene::HasDestroyedToFree());
    EXPECT_EQ(Scene::ObjectCount(), 0);
}

// Runs 13 moments against 5 victims, 65 combinations, each in a scene of its own. The trace is not
// compared: what counts is that the victim is gone and that nothing is left behind.
TEST_F(SceneObjects, MayDestroyAnythingFromAnyCallback) {
    for (const char* moment : {"created", "enabled", "start", "update", "late", "first", "frame", "end", "waited",
                               "ring", "paused", "disabled", "destroyed"}) {
        for (const char* victim : {"component", "self", "parent", "before", "after"}) {
            SCOPED_TRACE(std::string(moment) + " destroys " + victim);
            const Ref<SceneObject> parent = SceneObject::Create("parent");
            // The parent stays inactive until moment and action are set. Otherwise "created" and
            // "enabled" would have passed before the actor knew what to do in them.
            parent->SetActive(false);
            const Ref<Ticker> before = Make<Ticker>("before", parent);
            const Ref<Ticker> actor = Make<Ticker>("self", parent);
            const Ref<Ticker> after = Make<Ticker>("after", parent);
            // "component" names no object, so Find gives null and the action removes just the
            // actor's component. The other names lead to an object to destroy. `gone` then follows
            // whichever of the two is meant, through their common base.
            const Ref<SceneObject> target = victim == std::string("parent") ? parent : parent->Find(victim);
            const Ref<Trackable> gone = target ? Ref<Trackable>(target) : Ref<Trackable>(actor);
            actor->moment = moment;
            actor->action = Unowned([=] { target ? target->Destroy() : actor->DestroyComponent(); });

            // From here the test brings about the moments in turn: activation, the routine and the
            // message by name, the pause, then enough frames for the routine to pass its waits.
            parent->SetActive(true);
            parent->BroadcastMessage("Walk", 0.f);
            parent->BroadcastMessage("Ring");
            FrameLoop::SetPaused(true);
            FrameLoop::SetPaused(false);
            Step(3);
            // An action still present means that its moment has not come, as with "disabled" and
            // "destroyed" while the actor lives. Destroying the actor brings them on, and the next
            // step carries that out.
            if (actor && actor->action) actor->Object().Destroy();
            Step();

            EXPECT_FALSE(gone);
            FrameLoop::Reset();
            EXPECT_EQ(Scene::ObjectCount(), 0);
        }
    }
}

TEST_F(SceneObjects, ReportAnExceptionAndGoOn) {
    const Ref<Ticker> thrower = Make<Ticker>("a");
    Make<Ticker>("b");
    for (const char* moment : {"update", "frame"}) {
        thrower->moment = moment;
        // Set anew in each round, because Note takes the action out when it runs it. The rounds
        // throw from an update and from a resumed routine; both times "b", which comes later, must
        // still get its late update.
        thrower->action = [] { throw Error("broken"); };
        thrower->StartRoutine(thrower->Walk(0));
        TakeTrace();
        Step();
        EXPECT_TRUE(Contains(TakeTrace(), "b.late"));
        EXPECT_EQ(TakeErrors().Count(), 1);
    }
}

TEST_F(SceneObjects, KeepTheirLocalOrWorldPlace) {
    const Ref<SceneObject> outer = SceneObject::Create();
    const Ref<SceneObject> frame = SceneObject::Create("frame", outer);
    frame->SetLocalPosition({10, 0, 0});
    frame->SetLocalEulerAngles({0, 0, 90});
    frame->SetLocalScale({2, 2, 2});
    const Ref<SceneObject> object = SceneObject::Create();
    object->SetLocalPosition({1, 0, 0});

    // The local place is kept by default, so the object moves in the world. (1, 0, 0) scaled by 2
    // is (2, 0, 0), turned by 90 degrees about z is (0, 2, 0), and moved by the frame's (10, 0, 0)
    // is (10, 2, 0).
    object->SetParent(frame);
    EXPECT_TRUE(IsNear(object->Position(), {10, 2, 0}));
    // Places must follow an ancestor that is inactive too. Two values are tried, with a read after
    // each, so a world position remembered from the first would show in the second.
    outer->SetActive(false);
    for (float y : {5.f, 7.f}) {
        outer->SetLocalPosition({0, y, 0});
        EXPECT_TRUE(IsNear(object->Position(), {10, 2 + y, 0}));
    }

    // Keep::World does the opposite: the world place becomes the local one. With y last at 7 that
    // is (10, 9, 0), and the frame's scale and turn pass into the object itself.
    object->SetParent(nullptr, Keep::World);
    EXPECT_TRUE(IsNear(object->LocalPosition(), {10, 9, 0}));
    EXPECT_TRUE(IsNear(object->LocalScale(), {2, 2, 2}));
    EXPECT_TRUE(IsNear(object->LocalEulerAngles(), {0, 0, 90}));
    // The frame is a child of outer, so this would close a circle in the tree.
    EXPECT_THROW(outer->SetParent(frame), Error);
}

TEST_F(SceneObjects, FindComponentsByBaseTypeAndActiveState) {
    const Ref<SceneObject> root = SceneObject::Create("root");
    const Ref<Ticker> hidden = Make<Ticker>("hidden", root);
    const Ref<Probe> shown = Make<Probe>("shown", root);
    const Ref<SceneObject> leaf = SceneObject::Create("leaf", &shown->Object());
    hidden->Object().SetActive(false);

    // The hidden Ticker comes first and is a Probe by inheritance, but its object is inactive, so
    // the search passes on to the next. Inactive::Include brings it back, in the order of the
    // tree.
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), shown);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(Inactive::Include), (List<Ref<Probe>>{hidden, shown}));
    EXPECT_FALSE(Scene::FindComponent<Ticker>());
    EXPECT_EQ(leaf->GetComponentInParent<Probe>(), shown);
    // The path starts at "shown", which is itself a child of root: its first name need not be that
    // of a root object.
    EXPECT_EQ(Scene::Find("shown/leaf"), leaf);
    EXPECT_FALSE(Scene::Find("hidden"));

    // An index below zero is taken as the front, so -5 ends up at 0.
    shown->Object().SetSiblingIndex(-5);
    EXPECT_EQ(root->Child(0).Name(), "shown");
}

TEST(ClassInfos, AreTheirBasesAndNothingElse) {
    const ClassInfo root("Root", nullptr, nullptr);
    const ClassInfo middle("Middle", &root, nullptr);
    const ClassInfo leaf("Leaf", &middle, nullptr);
    const ClassInfo aside("Aside", &root, nullptr);
    // Lies as deep as Leaf but on the other branch, so comparing depths alone could not tell the
    // two apart.
    const ClassInfo under_aside("UnderAside", &aside, nullptr);
    EXPECT_TRUE(leaf.IsA(leaf) && leaf.IsA(middle) && leaf.IsA(root));
    EXPECT_FALSE(middle.IsA(leaf) || root.IsA(middle));
    EXPECT_FALSE(under_aside.IsA(middle) || under_aside.IsA(leaf) || leaf.IsA(aside));
    EXPECT_TRUE(under_aside.IsA(aside) && under_aside.IsA(root));
}

// Names alike in their length and letters, and a subclass that names one of its base's again, at its own place.
TEST(ClassInfos, FindTheirFieldsByNameTheSubclasssFirst) {
    ClassInfo base("Base", nullptr, nullptr);
    std::vector<std::string> names;
    for (const char* stem : {"m_Label", "m_Lobel", "m_Sprite", "m_Spritf", "a", "b", "m_Icon"}) {
        // Gives 28 entries. Once the ending "_" is dropped, the first and last entry of a stem ask
        // for the same name, so the check compares names and whether base and derived agree, not a
        // fixed offset.
        for (const char* ending : {"", "s", "A", "_"}) names.push_back(std::string(stem) + ending);
    }
    for (size_t i = 0; i < names.size(); ++i)
        base.AddMember(names[i], FieldTypeOf<int>(), static_cast<std::ptrdiff_t>(i) * 4, false);
    base.PlanCopies();
    ClassInfo derived("Derived", &base, nullptr);
    // 400 lies beyond the base's offsets, which end at 27 * 4 = 108, so the result tells which
    // class the field came from.
    derived.AddMember("m_Sprite", FieldTypeOf<float>(), 400, false);
    derived.PlanCopies();

    const auto check = [&] {
        for (const std::string& name : names) {
            // The trailing "_" is no part of a name.
            const std::string_view written =
                name.ends_with('_') ? std::string_view(name).substr(0, name.size() - 1) : std::string_view(name);
            const FieldInfo* found = base.FindField(written);
            ASSERT_TRUE(found) << written;
            EXPECT_EQ(found->name, written);
            EXPECT_EQ(derived.FindField(written)->offset, written == "m_Sprite" ? 400 : found->offset) << written;
        }
        // Near misses: nothing, a bare prefix, a known name with more behind it, and names that
        // differ from known ones in their last letter.
        for (const std::string_view unknown : {"", "m_", "m_Labels_", "m_Spritg", "c", "m_IconB"}) {
            EXPECT_FALSE(base.FindField(unknown) || derived.FindField(unknown)) << unknown;
        }
    };
    check();
    // Asks again on a new thread, so the answers cannot rest on something that the first thread
    // kept for itself.
    std::thread(check).join();
}

// An index of a class's fields is not taken for another class that is described later where it was.
TEST(ClassInfos, FindTheFieldsOfAClassDescribedWhereAnotherWas) {
    std::optional<ClassInfo> info;
    const auto describe = [&](std::initializer_list<const char*> names) {
        // emplace ends the old description and builds the next in the same storage, which the
        // address comparison below confirms. The lookup between the two calls matters: it makes
        // the first class known at that address.
        info.emplace("Placed", nullptr, nullptr);
        std::ptrdiff_t offset = 0;
        for (const char* name : names) info->AddMember(name, FieldTypeOf<int>(), offset += 4, false);
        info->PlanCopies();
    };
    describe({"m_Label", "m_Icon"});
    ASSERT_TRUE(info->FindField("m_Label"));
    const ClassInfo* const place = &*info;
    describe({"m_Caption", "m_Icon"});
    ASSERT_EQ(&*info, place);
    EXPECT_FALSE(info->FindField("m_Label"));
    ASSERT_TRUE(info->FindField("m_Caption"));
    // Offsets start at 4, so m_Caption stands exactly where m_Label stood. The offset alone would
    // not reveal a mix-up, which is why the old name is asked for as well.
    EXPECT_EQ(info->FindField("m_Caption")->offset, 4);
}

const ClassInfo& Twin() {
    static const ClassInfo twin("ClassInfosTwin", nullptr, nullptr);
    return twin;
}

const ClassInfo& Single() {
    static const ClassInfo single("ClassInfosSingle", nullptr, nullptr);
    return single;
}

TEST(ClassInfos, AreFoundByANameThatOnlyOneHas) {
    ClassInfo::Register("ClassInfosTwin", &Twin);
    // A repeated name counts as ambiguous even though both entries lead to the same function.
    // Registering is accepted; the error comes when the name is looked up.
    ClassInfo::Register("ClassInfosTwin", &Twin);
    ClassInfo::Register("ClassInfosSingle", &Single);
    EXPECT_EQ(ClassInfo::Find("ClassInfosSingle"), &Single());
    EXPECT_FALSE(ClassInfo::Find("ClassInfosSingl"));
    EXPECT_THROW(ClassInfo::Find("ClassInfosTwin"), Error);
}

TEST_F(SceneObjects, SurviveASceneChangeOnlyWhenToldTo) {
    const Ref<SceneObject> kept = SceneObject::Create();
    const Ref<SceneObject> dropped = SceneObject::Create();
    kept->KeepAcrossScenes();
    Scene::Unload();
    Step();
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
}

TEST_F(SceneObjects, TakeMessagesByName) {
    const Ref<Probe> parent = Make<Probe>();
    const Ref<Ticker> child = Make<Ticker>("child", &parent->Object());
    const Ref<Probe> off = Make<Probe>("off", &parent->Object());
    off->Object().SetActive(false);
    child->SetEnabled(false);

    // SendMessage stays on the object, BroadcastMessage goes down the tree: the parent gets 1 + 10
    // = 11 and the child 10. A disabled component still takes messages, while one on an inactive
    // object does not and stays at 0.
    parent->Object().SendMessage("Count", 1);
    parent->Object().BroadcastMessage("Count", 10);
    parent->Object().SendMessage("Unknown");
    EXPECT_EQ((List<int>{parent->total, child->total, off->total}), (List<int>{11, 10, 0}));

    // A float for an int parameter is reported as an error. The count of one also shows that the
    // unknown name above was not reported.
    parent->Object().SendMessage("Count", 1.5f);
    EXPECT_EQ(TakeErrors().Count(), 1);
}

class Routines : public SceneTest {
protected:
    // The member `a` below is made before this body runs, so the step and the discarded trace
    // cover its creation and start, and the tests begin with an empty trace.
    Routines() {
        Step();
        TakeTrace();
    }

    const Ref<Probe> a = Make<Probe>("a");
};

TEST_F(Routines, WaitForFramesScaledSecondsAndEachOther) {
    const Routine walk = a->StartRoutine(a->Walk(1));
    a->StartRoutine(a->Await(walk));
    EXPECT_EQ(TakeTrace(), "a.first");
    Step();
    EXPECT_EQ(TakeTrace(), "a.frame a.end");

    // WaitSeconds counts scaled time. Nothing passes at scale 0, however long the steps run. At
    // scale 2 the one second is over with the 30th step and not the 29th, which makes 1/60 of a
    // second per step before scaling. The waiting routine goes on in that same step.
    Time::SetScale(0);
    StepFor(5);
    Time::SetScale(2);
    Step(29);
    EXPECT_EQ(TakeTrace(), "");
    Step();
    EXPECT_EQ(TakeTrace(), "a.waited a.joined");
}

TEST_F(Routines, EndByNameAndWithTheirObjectButNotWhenDisabled) {
    const Routine named = a->StartRoutine(a->Walk(9), "named");
    const Routine other = a->StartRoutine(a->Walk(9));
    a->StopRoutines("named");
    // Disabling the component leaves its routines running; deactivating the object below ends them
    // at once, without a step. A routine started on the inactive object comes back already done.
    a->SetEnabled(false);
    Step();
    EXPECT_TRUE(named.IsDone());
    EXPECT_FALSE(other.IsDone());

    a->Object().SetActive(false);
    EXPECT_TRUE(other.IsDone());
    EXPECT_TRUE(a->StartRoutine(a->Walk(9)).IsDone());
}

TEST_F(Routines, DelayedCallsRunOnceUnlessCancelled) {
    a->CallLater(0.5f, Bind(a, &Probe::Ring));
    // The call is found again through a newly made action, so two actions bound to the same
    // component and method must compare equal.
    a->CancelCall(Bind(a, &Probe::Ring));
    EXPECT_FALSE(a->IsCallPending(Bind(a, &Probe::Ring)));
    a->CallLater(1, Bind(a, &Probe::Ring));
    StepFor(0.9f);
    EXPECT_EQ(TakeTrace(), "");
    // Together the steps cover 2.9 seconds, well past the delay of 1, so a call that repeated
    // would leave a second "a.ring".
    StepFor(2);
    EXPECT_EQ(TakeTrace(), "a.ring");
}

TEST_F(Routines, ALongFrameIsCappedButRealTimeIsNot) {
    const double before = Time::RealTime();
    // The step is given ten seconds: game time advances by the cap, so one long stall cannot throw
    // the scene far ahead, while the real clock takes the full ten.
    FrameLoop::Step(10);
    EXPECT_FLOAT_EQ(Time::Delta(), Time::kMaxDelta);
    EXPECT_DOUBLE_EQ(Time::RealTime() - before, 10);
}

struct Slot {
    ZQD_SCENE_RECORD(Slot);
    Ref<Probe> probe;
    // A record is copied as a value, so this member reaches the copy without being listed (7 stays
    // 7). Listing matters for `probe`, which has to be turned to the copied object.
    int unlisted = 0;
};

ZQD_DESCRIBE(Slot) {
    ZQD_FIELDS(probe);
}

class Holder : public Component {
    ZQD_COMPONENT(Holder, Component);

public:
    List<Ref<SceneObject>> objects;
    List<Slot> slots;
    Shared<Slot> shared;
    Event<int> counted;
    int kept = 0;
    // In a component, unlike in a record, an unlisted member is not copied: the clone has the
    // initial 0 and not 3.
    int unlisted = 0;
};

ZQD_DESCRIBE(Holder) {
    ZQD_FIELDS(objects, slots, shared, counted);
    ZQD_COPIED_FIELDS(kept);
}

// Described members lie side by side with one that is not, and a property stands between two of them.
class Gauge : public Component {
    ZQD_COMPONENT(Gauge, Component);

public:
    int Scale() const { return scale; }
    // Leaves marks of when a clone calls it: seen_high would be 0 if `high` had not been copied
    // yet, and `after` would be -1 if it had been copied too early.
    void SetScale(int value) {
        scale = value;
        seen_high = static_cast<int>(high);
        after = -1;
    }

    float low = 0;
    float high = 0;
    int unlisted = 0;
    std::optional<float> step;
    std::array<bool, 2> flags{};
    std::string label;
    int scale = 0;
    int seen_high = 0;
    int after = 0;
    Color tint;
};

ZQD_DESCRIBE(Gauge) {
    // The order of these lines is the order in which a clone takes the members over. Moving the
    // property changes what its setter finds and what it can still overwrite.
    ZQD_FIELDS(low, high, step, flags, label);
    info.Property("scale", &Gauge::Scale, &Gauge::SetScale);
    ZQD_COPIED_FIELDS(after, tint);
}

using Clones = SceneTest;

TEST_F(Clones, PointIntoTheCopyAndKeepWhatLiesOutside) {
    const Ref<Probe> outside = Make<Probe>("outside");
    const Ref<Holder> holder = Make<Holder>("holder");
    const Ref<Ticker> inside = Make<Ticker>("inside", &holder->Object());
    holder->objects = {&inside->Object(), &outside->Object()};
    holder->slots.Add({inside, 7});
    holder->shared = MakeShared<Slot>(holder->slots[0]);
    holder->counted += Bind(inside, &Probe::Count);
    holder->counted += Bind(outside, &Probe::Count);
    // A function that has captured the original cannot be turned to the copy. Had the copy's event
    // run it, inside->total would be -1 and not 0 at the end.
    holder->counted += Bind(inside, [inside](int) { inside->total = -1; });
    holder->kept = holder->unlisted = 3;
    inside->SetEnabled(false);

    const Ref<Holder> copy = CloneObjectOf(holder);
    const Ref<Ticker> copied = copy->GetComponentInChildren<Ticker>();
    ASSERT_TRUE(copied);
    EXPECT_FALSE(copied->Enabled());
    EXPECT_EQ(copy->objects, (List<Ref<SceneObject>>{&copied->Object(), &outside->Object()}));
    EXPECT_EQ(copy->slots[0].probe, copied);
    EXPECT_EQ(copy->slots[0].unlisted, 7);
    EXPECT_EQ(copy->shared->probe, copied);
    // The shared record is copied too, and not shared between the two holders: turning the copy's
    // `probe` must leave the original's as it was.
    EXPECT_EQ(holder->shared->probe, inside);
    EXPECT_EQ(copy->kept, 3);
    EXPECT_EQ(copy->unlisted, 0);

    copy->counted(5);
    EXPECT_EQ((List<int>{copied->total, outside->total, inside->total}), (List<int>{5, 5, 0}));
}

TEST_F(Clones, CopyTheDescribedMembersOnlyAndAPropertyInItsPlace) {
    const Ref<Gauge> gauge = Make<Gauge>("gauge");
    gauge->low = 1.5f;
    gauge->high = 4;
    gauge->unlisted = 5;
    gauge->step = 0.25f;
    gauge->flags = {true, true};
    // Long enough to need memory of its own on the heap, so a label copied byte by byte would
    // leave two strings owning the same memory.
    gauge->label = "a label longer than a short string's room";
    gauge->scale = 3;
    gauge->after = 7;
    gauge->tint = {0.1f, 0.2f, 0.3f, 0.4f};

    const Ref<Gauge> copy = CloneObjectOf(gauge);
    EXPECT_EQ(copy->low, 1.5f);
    EXPECT_EQ(copy->high, 4);
    EXPECT_EQ(copy->unlisted, 0);
    EXPECT_EQ(copy->step, 0.25f);
    EXPECT_EQ(copy->flags, (std::array<bool, 2>{true, true}));
    EXPECT_EQ(copy->label, gauge->label);
    EXPECT_EQ(copy->scale, 3);
    // The setter saw the members before it, and those after it were copied after it.
    EXPECT_EQ(copy->seen_high, 4);
    EXPECT_EQ(copy->after, 7);
    EXPECT_EQ(copy->tint, gauge->tint);
}

// A component whose object begins with another base.
struct Tag {
    virtual ~Tag() = default;
    std::string tag = "a tag longer than a short string's room";
};

// With Tag in front, the Component part does not begin where the object does, so freeing or
// copying has to allow for the distance. `tag` is not described: a clone has its text from its own
// construction.
class Tagged : public Tag, public Component {
    ZQD_COMPONENT(Tagged, Component);

public:
    std::string label;
};

ZQD_DESCRIBE(Tagged) {
    ZQD_FIELDS(label);
}

// Copies of copies, their parts freed one by one in every order: each part lives and goes on its own, whatever its
// neighbours do.
TEST_F(Clones, FreeTheirObjectsAndComponentsEachOnItsOwn) {
    const int before = Scene::ObjectCount();
    const Ref<Gauge> gauge = Make<Gauge>("root");
    gauge->label = "a label longer than a short string's room";
    const Ref<Tagged> tagged = gauge->Object().AddComponent<Tagged>();
    tagged->label = gauge->label;
    Make<Ticker>("child", &gauge->Object());
    Make<Gauge>("leaf", &gauge->Object().Child(0))->label = gauge->label;

    const Ref<SceneObject> copy = gauge->Object().Clone();
    const Ref<SceneObject> copy_of_copy = copy->Clone();
    const Ref<Ticker> ticker = copy_of_copy->GetComponentInChildren<Ticker>();
    ASSERT_TRUE(ticker);
    Step();

    // A copied child destroyed alone, and a copied component removed alone.
    copy->Child(0).Destroy();
    copy->GetComponent<Tagged>()->DestroyComponent();
    Step();
    EXPECT_EQ(copy->ChildCount(), 0);
    EXPECT_FALSE(copy->GetComponent<Tagged>());
    EXPECT_EQ(copy->GetComponent<Gauge>()->label, gauge->label);
    // Those added later, beyond the room that the copy planned for its lists.
    copy->AddComponent<Tagged>()->label = "later";
    copy->AddComponent<Probe>();
    Make<Probe>("first", copy);
    Make<Probe>("second", copy);
    EXPECT_EQ(copy->GetComponent<Tagged>()->label, "later");
    EXPECT_TRUE(copy->GetComponent<Probe>());
    EXPECT_EQ(copy->Child(1).Name(), "second");

    // The copies outlive their original, and the copy of the copy the copy.
    gauge->Object().Destroy();
    Step();
    EXPECT_EQ(copy->GetComponent<Gauge>()->label, "a label longer than a short string's room");
    copy->Destroy();
    Step();
    EXPECT_EQ(copy_of_copy->GetComponent<Tagged>()->tag, "a tag longer than a short string's room");
    EXPECT_EQ(copy_of_copy->Find("child/leaf")->GetComponent<Gauge>()->label,
              copy_of_copy->GetComponent<Gauge>()->label);
    TakeTrace();
    Step();
    // One ticker is left of three: the original's tree and the copy are gone, and the update comes
    // from the copy of the copy.
    EXPECT_EQ(TakeTrace(), "child.update child.late");

    // Its deepest part goes first, then the root's components, then the rest.
    copy_of_copy->Find("child/leaf")->Destroy();
    Step();
    copy_of_copy->GetComponent<Gauge>()->DestroyComponent();
    copy_of_copy->GetComponent<Tagged>()->DestroyComponent();
    Step();
    EXPECT_TRUE(ticker);
    copy_of_copy->Destroy();
    Step();
    EXPECT_FALSE(ticker);
    EXPECT_EQ(Scene::ObjectCount(), before);
    TakeTrace();
}

// The room planned for the copies of one original follows each change below it: under the address checker a copy
// made by a plan from before the change fails.
TEST_F(Clones, OfOneOriginalTakeEachChangeBelowItBetweenThem) {
    const Ref<Gauge> gauge = Make<Gauge>("row");
    SceneObject& row = gauge->Object();
    Make<Probe>("first", &row);
    // A std::function, since the lambda calls itself by name. It writes an object as its name, its
    // number of components and its children, passing over those that are being destroyed because
    // they stay in the list until the frame ends.
    const std::function<std::string(const SceneObject&)> shape = [&](const SceneObject& object) {
        std::string text = object.Name() + "[" + std::to_string(object.GetComponents<Component>().size()) + "]";
        for (int i = 0; i < object.ChildCount(); ++i) {
            if (!object.Child(i).IsDestroying()) text += " (" + shape(object.Child(i)) + ")";
        }
        return text;
    };
    // The changes build on one another and address children by index, so their order matters:
    // "deep" goes below Child(1), which is "second", and Child(0) is "first" until it is moved
    // away and "second" after that.
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"nothing", [] {}},
        {"a child added", [&] { Make<Probe>("second", &row); }},
        {"a component added below", [&] { row.Child(0).AddComponent<Tagged>(); }},
        {"a grandchild added", [&] { Make<Probe>("deep", &row.Child(1)); }},
        {"a component destroyed below", [&] { row.Child(0).GetComponent<Tagged>()->DestroyComponent(); }},
        {"a grandchild destroyed", [&] { row.Child(1).Child(0).Destroy(); }},
        {"a child moved away", [&] { row.Child(0).SetParent(nullptr); }},
        {"a child moved in", [&] { Make<Probe>("elsewhere")->Object().SetParent(&row); }},
        {"after the frame", [&] { Step(); }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.change);
        change.make();
        // Taken before the clone is made, so the copy is measured against the row as it stood at
        // that moment.
        const std::string expected = shape(row);
        const Ref<SceneObject> copy = row.Clone();
        EXPECT_EQ(shape(*copy), expected);
        copy->Destroy();
    }
    EXPECT_EQ(shape(row), "row[1] (second[1]) (elsewhere[1])");
}

// Under the address checker the parts of a copy lie apart in their blocks, as blocks of the heap do: a write that runs
// off one part, before or after it, is caught rather than landing in its neighbour.
TEST_F(Clones, RunningOffOnePartIntoTheNextIsCaughtByTheAddressChecker) {
#if !defined(ZQD_CHECKS_ADDRESSES)
    GTEST_SKIP() << "Only the address checker tells.";
#else
    // This style starts the test program afresh for each death test, and the new process runs this
    // test again up to the write in question. The setup must therefore come out the same each
    // time.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Ref<Gauge> gauge = Make<Gauge>("root");
    Make<Probe>("child", &gauge->Object());
    Make<Probe>("second", &gauge->Object());
    const Ref<SceneObject> copy = gauge->Object().Clone();
    ASSERT_EQ(copy->ChildCount(), 2);

    // Volatile keeps the compiler from dropping writes whose result is not read.
    const auto bytes = [](const void* part) { return static_cast<volatile char*>(const_cast<void*>(part)); };
    volatile char* const object = bytes(copy.Get());
    // dynamic_cast to void gives the start of the complete object, whichever base the pointer
    // refers to, so adding sizeof(Gauge) lands right behind it.
    volatile char* const component = bytes(dynamic_cast<const void*>(copy->RawComponent<Gauge>()));
    const std::span<SceneObject* const> children = copy->RawChildren();
    volatile char* const list = bytes(children.data());
    const struct {
        const char* where;
        volatile char* at;
    } cases[] = {
        {"before the copy's object", object - 1},
        {"after the copy's object", object + sizeof(SceneObject)},
        {"after its component", component + sizeof(Gauge)},
        {"after its list of children", list + children.size_bytes()},
        {"after its first child", bytes(children[0]) + sizeof(SceneObject)},
    };
    for (const auto& poked : cases) {
        SCOPED_TRACE(poked.where);
        // The write happens in the child process, which is expected to end there, so this process
        // keeps its memory intact and can go on to the next case.
        EXPECT_DEATH(*poked.at = 1, "use-after-poison");
    }
    // The parts' own bytes stay theirs.
    object[sizeof(SceneObject) - 1] = object[sizeof(SceneObject) - 1];
    component[sizeof(Gauge) - 1] = component[sizeof(Gauge) - 1];
    EXPECT_EQ(copy->Child(1).Name(), "second");
#endif
}

TEST_F(Clones, OfAPrototypeComeToLifeUnderTheirParent) {
    const Ref<SceneObject> prototype = Scene::CreatePrototype("copy");
    prototype->AddComponent<Probe>();
    TakeTrace();
    EXPECT_FALSE(Scene::FindComponent<Probe>());

    const Ref<SceneObject> first = prototype->Clone();
    // The object is cloned into itself. The copy holds what was there before it was attached, so
    // `nested` has no children; copying the growing tree would have no end.
    const Ref<SceneObject> nested = first->Clone(first);
    // Clones come to life within the call, without a step, and though their prototype is not found
    // by the scene's search.
    EXPECT_EQ(TakeTrace(), "copy.created copy.enabled copy.created copy.enabled");
    EXPECT_EQ(nested->Path(), "copy/copy");
    EXPECT_EQ(nested->ChildCount(), 0);
}

}  // namespace
}  // namespace zqd
