/*
 * Checks pools that hand out clones of a template and keep the returned ones in a queue. Items go
 * round first in, first out, and are switched off on return; a pooled item is handed out still
 * inactive, so activating it is up to the caller. Destroyed objects read as null after a step,
 * which the tests use to tell what a pool has destroyed.
 */
#include "qjlib/engine/qjx_component_pool.h"
#include "qjlib/engine/qjx_game_object_pool.h"
#include "tests/support/engine/scene_test.h"

namespace zqd {
namespace {

class Item : public Component {};

Ref<SceneObject> Copy(Ref<SceneObject> source) {
    return source->Clone();
}

using Pools = SceneTest;

TEST_F(Pools, HandOutTheOldestIdleComponentOrANewOne) {
    QJX_ComponentPool<Item> pool(&Make<Item>()->Object(), &Copy, 1);
    const Ref<Item> idle = pool.POP();
    // The pool was filled with one item, so this second request has to make a new one, which comes
    // out active.
    const Ref<Item> fresh = pool.POP();
    EXPECT_FALSE(idle->Object().ActiveSelf());
    EXPECT_TRUE(fresh->Object().ActiveSelf());

    pool.Release(fresh);
    // The queue now holds `fresh` before `idle`, and releasing null adds nothing to it.
    pool.PUSH(idle);
    pool.Release(nullptr);
    EXPECT_EQ(pool.GetQueueSize(), 2);
    EXPECT_EQ(pool.POP(), fresh);
    EXPECT_FALSE(fresh->Object().ActiveSelf());

    // An item can die while it waits in the queue. The pool must pass over it, and the step lets
    // the destruction finish before the replacement is checked.
    idle->Object().Destroy();
    const Ref<Item> replacement = pool.POP();
    Step();
    EXPECT_TRUE(replacement);
    EXPECT_FALSE(QJX_ComponentPool<Item>().POP());
}

TEST_F(Pools, DestroyOnlyWhatIsIdle) {
    QJX_ComponentPool<Item> pool(&Make<Item>()->Object(), &Copy, 3);
    const Ref<Item> out = pool.POP();
    List<Ref<Item>> seen;
    pool.Destroy(Unowned([&](Ref<Item> item) { seen.Add(item); }));
    pool.MakePool(2);
    Step();
    // Three were made and one is out, so two are visited and destroyed; their references have
    // turned null by now. MakePool adds nothing to a destroyed pool.
    EXPECT_EQ(seen, (List<Ref<Item>>{nullptr, nullptr}));
    EXPECT_TRUE(out);
    EXPECT_EQ(pool.GetQueueSize(), 0);
}

TEST_F(Pools, PutBackEveryComponentInUseAfterItsLastStep) {
    QJX_ComponentPool<Item> pool(&Make<Item>()->Object(), &Copy);
    List<Ref<Item>> used{pool.POP(), nullptr, pool.POP()};
    // ReleaseAll empties the list it is given, so a copy is needed to check the order.
    const List<Ref<Item>> handed = used;
    List<Item*> stepped;
    pool.ReleaseAll(used, [&](Item& item) {
        EXPECT_TRUE(item.Object().ActiveSelf());
        stepped.Add(&item);
    });
    EXPECT_EQ(stepped, (List<Item*>{handed[0].Get(), handed[2].Get()}));
    EXPECT_TRUE(used.IsEmpty());
    EXPECT_EQ(pool.GetQueueSize(), 2);
    EXPECT_FALSE(handed[0]->Object().ActiveSelf() || handed[2]->Object().ActiveSelf());
    EXPECT_EQ(pool.POP(), handed[0]);
}

TEST_F(Pools, OfObjectsWorkAlike) {
    QJX_GameObjectPool pool(SceneObject::Create(), &Copy, 2);
    const Ref<SceneObject> out = pool.POP();
    const Ref<SceneObject> added = SceneObject::Create();
    pool.Add(added);
    EXPECT_FALSE(out->ActiveSelf() || added->ActiveSelf());
    pool.Destroy();
    Step();
    EXPECT_TRUE(out);
    EXPECT_FALSE(added);
    EXPECT_THROW(QJX_GameObjectPool().CreatObject(1), Error);
}

}  // namespace
}  // namespace zqd
