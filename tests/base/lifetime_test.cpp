/*
 * Checks what happens when objects end while something still refers to them. Handles and delegates
 * tied to a Trackable object turn empty once its lifetime ends, and events and routines skip or
 * stop work whose owner is gone, even when a callback ends it midway. Routines advance here only
 * as Step is called, so the tests drive them by hand and read their progress from a trace or a
 * total. The list tests cover bounds, changes during a loop and sorting.
 */
#include <gmock/gmock.h>

#include <memory>
#include <thread>
#include <vector>

#include "base/event.h"
#include "base/routine.h"
#include "base/shared.h"

namespace zqd {
namespace {

using testing::ElementsAre;

struct Counter : Trackable {
    void Add(int amount) { total += amount; }
    void Subtract(int amount) { total -= amount; }
    // Reads total through this after each wait, so it must not be resumed once the Counter is
    // gone.
    Routine CountTo(int limit) {
        while (total < limit) {
            ++total;
            co_await NextFrame();
        }
    }
    int total = 0;
};
struct SpecialCounter : Counter {};

TEST(Handles, ThrowWhenEmptyGoneOrOfAnotherClass) {
    Shared<Counter> counter = MakeShared<Counter>();
    const Ref<Counter> ref = counter.Get();
    const Counter copy = *counter;
    EXPECT_TRUE(ref == counter.Get());
    EXPECT_FALSE(As<SpecialCounter>(ref));
    EXPECT_THROW(Cast<SpecialCounter>(ref), Error);
    EXPECT_THROW(Cast<SpecialCounter>(counter), Error);

    counter = nullptr;
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_THROW(ref->Add(1), Error);
    EXPECT_THROW(counter->Add(1), Error);
}

// Ends its lifetime ahead of its destructor, as the scene does with the objects that it frees.
struct EndedEarly : Counter {
    using Trackable::EndLifetime;
};

TEST(Handles, GoEmptyAtTheEndOfTheirObjectWhereverTheyAreHeldAndMadeAfter) {
    auto watched = std::make_unique<EndedEarly>();
    const Ref<Counter> before = watched.get();
    const Delegate<void(int)> bound = Bind(watched.get(), &Counter::Add);
    watched->EndLifetime();
    EXPECT_FALSE(before);
    EXPECT_FALSE(bound);
    const Ref<Counter> after = watched.get();
    EXPECT_FALSE(after);
    EXPECT_TRUE(after.GetLifetime().HasEnded());
    EXPECT_FALSE(Bind(watched.get(), &Counter::Add));
    watched.reset();
    EXPECT_FALSE(before);

    // Never watched: its end makes no record, and a handle taken after it is empty all the same.
    auto unwatched = std::make_unique<EndedEarly>();
    unwatched->EndLifetime();
    EXPECT_FALSE(Ref<Counter>(unwatched.get()));
    unwatched.reset();

    // A record that a handle still holds is not given to the next object.
    std::vector<Ref<Counter>> gone;
    // Each object dies at the end of its own statement, so the list holds 100 handles that have
    // outlived their objects.
    for (int i = 0; i < 100; ++i) gone.push_back(std::make_unique<Counter>().get());
    const auto alive = std::make_unique<Counter>();
    const Ref<Counter> live = alive.get();
    for (const Ref<Counter>& ref : gone) {
        EXPECT_FALSE(ref);
        EXPECT_NE(ref.GetLifetime().Identity(), live.GetLifetime().Identity());
    }
    EXPECT_EQ(live.Get(), alive.get());
}

// Holds a handle to its target and runs a callback that may end it.
struct Holder : Trackable {
    Ref<Counter> target;
    Action callback;
    bool seen_empty = false;
    void Run() {
        callback();
        seen_empty = !target;
    }
};

TEST(Handles, GoEmptyWhenTheirObjectEndsInACallbackThatTheirHolderRuns) {
    for (const bool early : {false, true}) {
        SCOPED_TRACE(early ? "ended ahead of its destructor" : "destroyed");
        auto object = std::make_unique<EndedEarly>();
        Holder holder;
        holder.target = object.get();
        // The callback destroys its own owner while it runs; object itself is a variable of the
        // test, captured by reference, so it can still be reached.
        holder.callback = Bind(object.get(), [&] {
            if (early) object->EndLifetime();
            object.reset();
        });
        holder.Run();
        EXPECT_TRUE(holder.seen_empty);
        EXPECT_FALSE(holder.target);
        EXPECT_FALSE(holder.callback);
    }
}

TEST(Handles, KeepTheirRecordsOnEachThread) {
    std::vector<Ref<Counter>> from_thread;
    std::thread([&] {
        std::vector<std::unique_ptr<Counter>> objects;
        // More than a block of records.
        for (int i = 0; i < 300; ++i) {
            objects.push_back(std::make_unique<Counter>());
            from_thread.push_back(objects.back().get());
        }
        objects.clear();
        for (int i = 0; i < 50; ++i) EXPECT_TRUE(Ref<Counter>(std::make_unique<Counter>().get()));
    }).join();
    // These handles outlive the thread that made them, and are checked and released on another.
    for (const Ref<Counter>& ref : from_thread) EXPECT_FALSE(ref);
    from_thread.clear();
}

TEST(Delegate, ComparesByOwnerAndMethod) {
    Counter a, b;
    EXPECT_EQ(Bind(&a, &Counter::Add), Bind(&a, &Counter::Add));
    EXPECT_NE(Bind(&a, &Counter::Add), Bind(&b, &Counter::Add));
    EXPECT_NE(Bind(&a, &Counter::Add), Bind(&a, &Counter::Subtract));
    EXPECT_NE(Bind(&a, [] {}), Bind(&a, [] {}));

    const Delegate<void(const int&)> converted = Bind(&a, &Counter::Add);
    EXPECT_EQ(converted, Delegate<void(const int&)>(Bind(&a, &Counter::Add)));
    converted.WithOwner(b)(3);
    EXPECT_EQ(a.total, 0);
    EXPECT_EQ(b.total, 3);
}

TEST(Delegate, IsSkippedOnceItsOwnerIsGoneAndMayClearItself) {
    auto owner = std::make_unique<Counter>();
    const auto answer = Bind(owner.get(), [] { return 7; });
    EXPECT_EQ(answer(), 7);
    owner.reset();
    EXPECT_FALSE(answer);
    // A skipped call gives a default result, here 0 instead of 7.
    EXPECT_EQ(answer(), 0);

    Delegate<std::string()> slot;
    // The delegate clears its own slot before it reads text, so the call must keep the lambda and
    // its captures alive until it returns.
    slot = Unowned([&slot, text = std::string(40, 'x')] {
        slot = nullptr;
        return text;
    });
    EXPECT_EQ(slot().size(), 40u);
}

TEST(Event, MayBeChangedOrDestroyedWhileItFires) {
    Counter removed, added;
    auto dying = std::make_unique<Counter>();
    auto event = std::make_unique<Event<int>>();
    *event += Unowned([&](int) {
        *event -= Bind(&removed, &Counter::Add);
        *event += Bind(&added, &Counter::Add);
        dying.reset();
        // Left are this lambda and the added handler: one handler was removed and one lost its
        // owner.
        EXPECT_EQ(event->Count(), 2);
        event.reset();
    });
    *event += Bind(dying.get(), &Counter::Add);
    *event += Bind(&removed, &Counter::Add);
    (*event)(1);
    // The firing goes by the handlers it started with: the removed one still gets its 1, and the
    // added one gets nothing.
    EXPECT_EQ(removed.total, 1);
    EXPECT_EQ(added.total, 0);
}

Routine Inner(SharedList<int> trace, bool fail) {
    trace->Add(2);
    co_await WaitSeconds(3);
    if (fail) throw Error("inner");
    trace->Add(3);
}

Routine Around(SharedList<int> trace, Routine inner) {
    trace->Add(1);
    co_await inner;
    trace->Add(4);
}

TEST(Routine, RunsAnAwaitedRoutineAsPartOfItself) {
    const auto trace = ShareList<int>();
    const Routine routine = Around(trace, Inner(trace, false));
    // One Step runs Around up to its co_await and on into Inner as far as the wait, giving 1 and
    // 2; the next Step finishes both.
    EXPECT_TRUE(routine.Step());
    EXPECT_THAT(*trace, ElementsAre(1, 2));
    EXPECT_EQ(routine.Wait().seconds, 3);
    EXPECT_FALSE(routine.Step());
    EXPECT_THAT(*trace, ElementsAre(1, 2, 3, 4));

    const Routine failing = Around(trace, Inner(trace, true));
    failing.Step();
    // The error thrown in Inner passes through Around to whoever steps it, and leaves the outer
    // routine done.
    EXPECT_THROW(failing.Step(), Error);
    EXPECT_TRUE(failing.IsDone());
}

TEST(Routine, OnlyWaitsForAScheduledRoutine) {
    Counter counter;
    const Routine scheduled = counter.CountTo(1);
    scheduled.MarkScheduled();
    const Routine waiting = Around(ShareList<int>(), scheduled);
    EXPECT_TRUE(waiting.Step());
    // Had the waiting routine stepped the scheduled one itself, total would be 1.
    EXPECT_EQ(counter.total, 0);
    while (scheduled.Step()) continue;
    EXPECT_FALSE(waiting.Step());
}

Routine Call(Action action) {
    action();
    co_await NextFrame();
    ADD_FAILURE() << "ran on after it was stopped";
}

TEST(Routine, EndsWithItsOwnerOrWhenStoppedFromInside) {
    auto counter = std::make_unique<Counter>();
    Routine routine = counter->CountTo(5);
    routine.Step();
    counter.reset();
    // The count stands at 1 of 5, so it is the owner's end that stops the routine here.
    EXPECT_FALSE(routine.Step());

    // The innermost action steps, stops and drops the very routine that is running it; Call must
    // then not get past its wait.
    routine = Around(ShareList<int>(), Call(Unowned([&] {
                         routine.Step();
                         routine.Stop();
                         routine = nullptr;
                     })));
    EXPECT_FALSE(routine.Step());
}

TEST(List, ChecksEveryAccess) {
    List<int> list = {1, 2, 3};
    EXPECT_THROW(list[-1], Error);
    EXPECT_THROW(list[3], Error);
    EXPECT_THROW(list.Insert(4, 0), Error);
    EXPECT_THROW(list.RemoveRange(2, 2), Error);
    EXPECT_THROW(for (int item : list) list.Remove(item), Error);
    // The loop above took out 1 and then 3 before it threw, so only 2 is left, and adding the list
    // to itself doubles it.
    list.AddRange(list);
    EXPECT_THAT(list, ElementsAre(2, 2));
}

TEST(List, SortsStablyAndSurvivesAContradictoryOrder) {
    List<int> list = {31, 12, 35, 10, 24, 33, 11};
    // Only the tens are compared, so 12, 10 and 11 count as equal and must keep their order.
    list.Sort([](int a, int b) { return a / 10 < b / 10; });
    EXPECT_THAT(list, ElementsAre(12, 10, 11, 24, 31, 35, 33));

    list = List<int>::Filled(100, 5);
    // Claims of two items that each comes before the other, which std::sort does not allow; this
    // sort must still end with the items intact.
    list.Sort([](int, int) { return true; });
    EXPECT_EQ(list, List<int>::Filled(100, 5));
}

}  // namespace
}  // namespace zqd
