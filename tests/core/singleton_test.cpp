/*
 * Checks the life of a singleton through clearing, reloading and resetting, and the factory that
 * is itself a singleton. Counter numbers its instances, so a rise of made or serial shows that a
 * new one was built. The count outlasts a test, hence the comparisons with an earlier serial
 * instead of fixed numbers.
 */
#include "core/singleton.h"

#include <gmock/gmock.h>

#include "core/abstract_factory.h"
#include "core/data_reloader.h"

namespace zqd::VRL {
namespace {

using testing::StrEq;
using testing::ThrowsMessage;

struct Counter : Singleton<Counter> {
    static inline int made = 0;
    int serial = ++made;
};

TEST(Singleton, AClearedInstanceLivesOnUntilTheReset) {
    const Ref<Counter> first = &Counter::Instance();
    EXPECT_EQ(first.Get(), &Counter::Instance());
    Counter::ClearInstance();
    EXPECT_EQ(Counter::Instance().serial, first->serial + 1);

    ResetAllSingletons();
    EXPECT_FALSE(first);
    EXPECT_FALSE(Counter::HasInstance());
}

TEST(Singleton, IsMadeOnceAfterTheNextReload) {
    const int before = Counter::Instance().serial;
    Counter::ReloadInstance();
    Counter::ReloadInstance();
    EXPECT_FALSE(Counter::HasInstance());
    // Two requests are pending, yet the reload builds a single Counter.
    DataReloader::Instance().ReloadData({}, "");
    EXPECT_EQ(Counter::made, before + 1);

    Counter::ClearInstance();
    // Nothing was asked for since the last reload, so the cleared instance is not built again.
    DataReloader::Instance().ReloadData({}, "");
    EXPECT_FALSE(Counter::HasInstance());
}

struct Circular : Singleton<Circular> {
    static inline bool needs_itself = true;
    Circular() {
        // Asks for the instance while it is still being made, which has to end in an Error rather
        // than in endless recursion.
        if (needs_itself) Instance();
    }
};

TEST(Singleton, AConstructorThatNeedsItselfFailsCleanly) {
    EXPECT_THROW(Circular::Instance(), Error);
    Circular::needs_itself = false;
    // The failed attempt must leave nothing behind that blocks this one.
    EXPECT_NO_THROW(Circular::Instance());
}

struct Tool {
    virtual ~Tool() = default;
};
struct Saw : Tool {};
struct Toolbox : AbstractFactory<int, Tool, Toolbox> {
    using AbstractFactory::AddFactory;
};

TEST(AbstractFactory, MakesAFreshObjectForAKnownKey) {
    Toolbox& box = Toolbox::Instance();
    box.AddFactory<Saw>(1);
    EXPECT_THROW(box.AddFactory<Tool>(1), Error);
    EXPECT_THAT([&] { box.AddFactory<Counter>(2); }, ThrowsMessage<Error>(StrEq("Counter is not driven from Tool")));
    EXPECT_THAT([&] { box.Create(2); }, ThrowsMessage<Error>(StrEq("Can't find key(2) in Toolbox")));
    EXPECT_TRUE(As<Saw>(box.Create(1)));
    EXPECT_NE(box.Create(1), box.Create(1));
}

}  // namespace
}  // namespace zqd::VRL
