/*
 * Checks how a move-only holder gives its pooled widget back to the manager: once, in order, and
 * not at all when the widget or the manager is already gone. A test takes a TallyWidget, lets go
 * of it in some way, then compares the notes the widget wrote in its own callbacks. Those notes
 * sit in one static list, so the fixture empties it around each test and tests empty it again
 * after setup. A frame step finishes a destruction, so checks that a widget is really gone come
 * after Step.
 */
#include <type_traits>

#include "engine/scene/describe.h"
#include "tests/support/log_capture.h"
#include "tests/support/ui/interface_test.h"
#include "ui/framework/pooled_ui.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_base.h"

namespace zqd {

namespace {

using testing::ElementsAre;

// Writes down what the manager does to it, by the name that the test gives it.
class TallyWidget : public UIBase {
    ZQD_COMPONENT(TallyWidget, UIBase);

public:
    void Init() override {
        UIBase::Init();
        Note("init");
    }
    void Uninit() override {
        UIBase::Uninit();
        Note("uninit");
    }
    void OnDestroyUI() override { Note("destroy"); }

    // Static, because the notes are read after the widget that wrote them has been torn down.
    static inline List<std::string> notes;

private:
    // The name is read as the note is written: a fresh copy notes "init UI_Tally", and after
    // SetName("A") the same widget notes "uninit A".
    void Note(const std::string& what) { notes.Add(what + " " + Object().Name()); }
};

ZQD_DESCRIBE(TallyWidget) {}
ZQD_UI_TEMPLATE(TallyWidget, "UI_Tally");

// Has no template of its own.
class UnlistedWidget : public UIBase {
    ZQD_COMPONENT(UnlistedWidget, UIBase);
};

ZQD_DESCRIBE(UnlistedWidget) {}

// With copies, two holders could each give back the same widget.
static_assert(!std::is_copy_constructible_v<PooledUI<TallyWidget>>);
static_assert(!std::is_copy_assignable_v<PooledUI<TallyWidget>>);
static_assert(std::is_nothrow_move_constructible_v<PooledUI<TallyWidget>>);

class PooledUITest : public InterfaceTest {
protected:
    PooledUITest() {
        AddTemplate("UI_Tally", R"(<Widget class="TallyWidget" size="64"/>)");
        TallyWidget::notes.Clear();
    }
    ~PooledUITest() override { TallyWidget::notes.Clear(); }

    // Taken and named, so that the notes tell the copies apart.
    PooledUI<TallyWidget> Take(const std::string& name) {
        PooledUI<TallyWidget> held = PrefabManager::Instance().TakeUI<TallyWidget>(root_, {10, 20, 0});
        held->Object().SetName(name);
        // Drops the init note, so a test sees only what happens after the take.
        TallyWidget::notes.Clear();
        return held;
    }
    static const List<std::string>& Notes() { return TallyWidget::notes; }
};

TEST_F(PooledUITest, TakesTheTemplateOfItsClassAndGivesItBackOnceWhenLetGo) {
    struct Case {
        const char* way;
        void (*let_go)(PooledUI<TallyWidget>& held, PooledUI<TallyWidget>& spare);
    };
    // Each way must leave both holders empty. In the second, the widget moves into a local whose
    // destructor gives it back as the lambda ends.
    const Case cases[] = {
        {"reset", [](auto& held, auto&) { held.Reset(); }},
        {"destroyed", [](auto& held, auto&) { [[maybe_unused]] const auto gone = std::move(held); }},
        {"moved, then that reset",
         [](auto& held, auto& spare) {
             spare = std::move(held);
             EXPECT_TRUE(TallyWidget::notes.IsEmpty()) << "a move gives nothing back";
             spare.Reset();
         }},
        {"given another", [](auto& held, auto&) { held = PooledUI<TallyWidget>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        TallyWidget::notes.Clear();
        PooledUI<TallyWidget> spare;
        PooledUI<TallyWidget> held = PrefabManager::Instance().TakeUI<TallyWidget>(root_, {10, 20, 0});
        ASSERT_TRUE(held);
        EXPECT_EQ(held->Object().Parent(), root_);
        EXPECT_EQ(held->Object().LocalPosition(), Vector3(10, 20, 0));
        EXPECT_TRUE(held->GetComponent<PrefabRoot>()->Used());
        EXPECT_THAT(Notes(), ElementsAre("init UI_Tally"));
        held->Object().SetName("A");
        // Watches the widget apart from the holder: it still resolves while the object is only
        // marked as destroying, and reads false after the step.
        const Ref<TallyWidget> widget = held.Get();
        TallyWidget::notes.Clear();

        c.let_go(held, spare);
        EXPECT_FALSE(held);
        EXPECT_FALSE(spare);
        EXPECT_THAT(Notes(), ElementsAre("uninit A", "destroy A"));
        EXPECT_TRUE(widget->Object().IsDestroying());
        // Both are empty by now, so resetting them again must add no notes.
        held.Reset();
        spare.Reset();
        EXPECT_THAT(Notes(), ElementsAre("uninit A", "destroy A"));
        Step();
        EXPECT_FALSE(widget);
    }
}

TEST_F(PooledUITest, TakingAnotherOverAHeldOneGivesTheFirstBackFirst) {
    PooledUI<TallyWidget> held = Take("A");
    // Take("B") finishes first and clears the notes while A is still held; the move assignment
    // then gives A back, so A's two notes survive.
    held = Take("B");
    EXPECT_THAT(Notes(), ElementsAre("uninit A", "destroy A"));
    EXPECT_EQ(held->Object().Name(), "B");
}

TEST_F(PooledUITest, AWidgetGoneOrGivenBackAlreadyIsNotTornDownAgain) {
    const LogCapture log;
    PooledUI<TallyWidget> by_hand = Take("A");
    PrefabManager::Instance().ReleaseUI(by_hand.Get());
    by_hand.Reset();
    EXPECT_THAT(Notes(), ElementsAre("uninit A", "destroy A"));

    // Its parent destroyed it, at the end of that frame.
    const Ref<SceneObject> row = SceneObject::Create("Row", root_);
    PooledUI<TallyWidget> in_row = PrefabManager::Instance().TakeUI<TallyWidget>(row);
    row->Destroy();
    Step();
    // Drops whatever the parent's destruction wrote, so that a note from the reset below would
    // show.
    TallyWidget::notes.Clear();
    EXPECT_FALSE(in_row);
    in_row.Reset();
    EXPECT_TRUE(Notes().IsEmpty());
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

TEST_F(PooledUITest, AHolderThatOutlivesItsManagerLetsGoOfNothing) {
    const LogCapture log;
    const Ref<SceneObject> place = SceneObject::Create("OtherPrefabs", root_);
    const Ref<PrefabManager> other = place->AddComponent<PrefabManager>();
    other->m_UnusedObjectParent = place;
    // Placed under root_ rather than under place, so the widget survives when its manager's object
    // is destroyed.
    PooledUI<TallyWidget> held = other->TakeUI<TallyWidget>(root_);
    const Ref<TallyWidget> widget = held.Get();
    place->Destroy();
    Step();
    TallyWidget::notes.Clear();

    held.Reset();
    EXPECT_TRUE(Notes().IsEmpty());
    EXPECT_TRUE(widget) << "it goes with the scene";
    EXPECT_THAT(log.errors, testing::IsEmpty());
    widget->Object().Destroy();
    // The scene's own manager serves again.
    EXPECT_TRUE(PrefabManager::Instance().TakeUI<TallyWidget>(root_));
}

TEST_F(PooledUITest, AGivenBackWidgetIsTakenAgainAsTheTemplateMadeIt) {
    PooledUI<TallyWidget> held = Take("A");
    const Ref<TallyWidget> first = held.Get();
    held->AddWidgetsDepth(20, 50);
    held->SetAlpha(0.5f);
    held->TooltipEnable = true;
    held.Reset();
    Step();
    // Counted after the step, once the first widget has gone, so one more child means one new
    // copy.
    const int before = root_->ChildCount();

    held = PrefabManager::Instance().TakeUI<TallyWidget>(root_);
    EXPECT_FALSE(first);
    EXPECT_NE(held.Get(), first);
    EXPECT_EQ(root_->ChildCount(), before + 1);
    EXPECT_EQ(held->AddedWidgetDepth(), 0);
    EXPECT_EQ(held->ForcedLabelDepth(), -1);
    EXPECT_FALSE(held->TooltipEnable);
}

TEST_F(PooledUITest, AListOfRowsGivesItsWidgetsBackInItsOrder) {
    List<PooledUI<TallyWidget>> rows;
    for (const char* name : {"A", "B", "C"}) rows.Add(Take(name));
    ResetAll(rows);
    EXPECT_TRUE(rows.IsEmpty());
    EXPECT_THAT(Notes(), ElementsAre("uninit A", "destroy A", "uninit B", "destroy B", "uninit C", "destroy C"));

    for (const char* name : {"D", "E"}) rows.Add(Take(name));
    { [[maybe_unused]] const auto gone = std::move(rows); }
    // Two widgets with two notes each. Only the count is checked, so the order in which a dying
    // list lets go is left open.
    EXPECT_EQ(Notes().Count(), 4);
}

TEST_F(PooledUITest, ATemplateChosenByNameOrNoneAtAll) {
    const LogCapture log;
    // The holder is a temporary, so it lets go of the widget as soon as the check is done.
    EXPECT_TRUE(PrefabManager::Instance().TakeUI<TallyWidget>("UI_Tally", root_));
    EXPECT_FALSE(PrefabManager::Instance().TakeUI<TallyWidget>("UI_NoSuchTally", root_));
    EXPECT_TRUE(log.Has("UI_NoSuchTally"));
    EXPECT_THROW(
        {
            try {
                PrefabManager::Instance().TakeUI<UnlistedWidget>(root_);
            } catch (const Error& error) {
                EXPECT_THAT(error.what(), testing::HasSubstr("UnlistedWidget"));
                // Rethrown so that EXPECT_THROW still sees the exception after its message has
                // been checked.
                throw;
            }
        },
        Error);
}

}  // namespace

}  // namespace zqd
