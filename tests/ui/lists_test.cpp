/*
 * Runs the recycling list through touches, jumps and changes of its count, and compares what lies
 * in view as a string of entry numbers. The list owns only a few items and moves them round; its
 * callbacks report items made and removed and ask for the fill of those that got a new entry, and
 * the fixture counts these calls. Time must be stepped after a move, since springs and flings
 * settle over several frames. The grid list, the marquee, the auto scroller and the helpers that
 * fill rows are tested on their own further down.
 */
#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <vector>

#include "base/format.h"
#include "engine/templates/template.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/panel_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "tests/support/engine/touch_test.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_auto_scroller.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_grid_item.h"
#include "ui/widgets/ui_marquee_label.h"

namespace zqd {
namespace {

using Items = UIDraggablePanel2::Items;

// Lists of cells of 100 x 100 whose labels show their index.
class ListTest : public TouchTest {
protected:
    // The callbacks are handed over before the first Refresh, because that is what makes and fills
    // the items. The counters and the swipe log run on when a test opens a second list; a test
    // that needs them from zero resets them itself.
    void Open(std::string_view part, std::string_view attributes, int count) {
        const std::string xml = Format(
            R"(<{0} cell_width="100" cell_height="100" {1}><Label name="Item" size="100"/></{0}>)", part, attributes);
        list = Template("Test", xml, "test.xml").Instantiate(root)->GetComponentInChildren<UIDraggablePanel2>();
        list->Init(count, Bind(this, [this](const Items& items) { made += items.Count(); }),
                   Bind(this, [this](const Items& items) { removed += items.Count(); }), Bind(this, &ListTest::Draw));
        list->SetSwipeChangeIndexCallback(Bind(
            this, [this](int index, bool begin, bool) { swipes += Format("{0}{1} ", begin ? "to" : "at", index); }));
        list->Refresh();
        Step();
    }

    // Only items marked NeedRefresh are written, so drawn counts the fills that were really needed
    // and not the items passed in.
    void Draw(const Items& items) {
        for (const auto& item : items) {
            if (!item->NeedRefresh) continue;
            item->ItemComponent<UILabel>()->SetText(std::to_string(item->Index()));
            ++drawn;
        }
    }

    // The texts whose middle lies in the view, in reading order.
    std::string Shown() const {
        // The key is the negated height and then the place across, so the map sorts from top to
        // bottom and from left to right, whatever order the items are held in. A list that scrolls
        // sideways is therefore read row by row, not along its lines.
        std::map<std::pair<float, float>, std::string> cells;
        for (const auto& item : list->GetList()) {
            const Vector3 place = item->Target->LocalPosition();
            if (!list->Panel()->LocalRect().Contains(place.XY())) continue;
            cells[{-place.y, place.x}] = item->ItemComponent<UILabel>()->Text();
        }
        std::string shown;
        for (const auto& [place, text] : cells) shown += text + " ";
        return shown;
    }

    Ref<UIDraggablePanel2> list;
    int made = 0;
    int removed = 0;
    int drawn = 0;
    std::string swipes;
};

// Three lines of two cells fill the view and one line more is kept for recycling, so 8 items serve
// 10001 entries. The count made must still be 8 after the fling, the jump to the end and the way
// back.
TEST_F(ListTest, AFlingThroughThousandsRecyclesAFewItems) {
    Open("List", R"(size="200 300" cells="2")", 10001);
    EXPECT_EQ(Shown(), "0 1 2 3 4 5 ");
    drawn = 0;
    list->MoveRelative({0, 110, 0});
    EXPECT_EQ(Shown(), "2 3 4 5 6 7 ");
    EXPECT_EQ(drawn, 2) << "only the line that went round";

    // The drag alone covers four lines, which from the offset of 110 would bring the head to about
    // 10. A head beyond 20 shows that the list ran on after the finger left it. Where it stops is
    // not fixed, so the texts are checked against the head itself.
    Drag({0, -140}, {0, 400}, 3);
    StepFor(4);
    const int head = list->HeadIDX();
    EXPECT_GT(head, 20);
    EXPECT_THAT(Shown(), testing::StartsWith(Format("{0} {1} {2} ", head, head + 1, head + 2)));

    list->SetDragAmount(0, 1, true);
    // The last line holds a single entry, as 10001 is odd, so five texts show instead of six.
    EXPECT_EQ(Shown(), "9996 9997 9998 9999 10000 ");
    list->SetDragAmount(0, 0, true);
    // Pulling the list away from its start must end with it sprung back there.
    Drag({0, 100}, {0, -200});
    StepFor(3);
    EXPECT_EQ(Shown(), "0 1 2 3 4 5 ");
    EXPECT_EQ(made, 8);
    // An entry that no item stands for at the moment yields nothing.
    EXPECT_FALSE(list->GetItem(500));
}

TEST_F(ListTest, TheCountMayChangeWhileScrolled) {
    Open("List", R"(size="100 300")", 1000);
    list->ForceHeadIndexMove(500);
    // Each count follows the one before on the same list. With 900 entries the place at 500 still
    // exists and stays; with 400 the view falls back to the last three; with 2 it starts at 0;
    // after an empty list, 50 entries begin at the start.
    for (const auto& [count, shown] :
         {std::pair{900, "500 501 502 "}, {400, "397 398 399 "}, {2, "0 1 "}, {0, ""}, {50, "0 1 2 "}}) {
        list->Refresh(count);
        StepFor(3);
        EXPECT_EQ(Shown(), shown) << count;
    }
    // Three lines in view and one spare make 4 items. The counts 2 and 0 retire items, and the
    // return to 50 must take those instead of making more.
    EXPECT_EQ(made, 4) << "retired items are used again";

    list->Refresh(1);
    // Items in use and retired ones are both given back, hence 4 and not 1. The child that remains
    // is the template.
    list->ItemDestroy();
    Step();
    EXPECT_EQ(removed, 4);
    EXPECT_EQ(list->Object().ChildCount(), 1);
}

// A new row stands as its template was laid out, and what its text then changes is laid out again before it is drawn.
TEST_F(ListTest, ANewRowKeepsItsTemplatesLayoutAndFollowsItsText) {
    const std::string xml = R"(<List cell_width="300" cell_height="100" size="300 300">
        <Row name="Item" size="300 100" gap="10" justify="Start">
          <Label name="Text" font_size="24" literal="W"/>
          <Sprite name="Mark" size="20"/>
          <Sprite name="Badge" size="16" anchor="TopRight"/>
        </Row>
      </List>)";
    list = Template("Test", xml, "test.xml").Instantiate(root)->GetComponentInChildren<UIDraggablePanel2>();
    list->Init(3, Bind(this, [](const Items&) {}), Bind(this, [](const Items&) {}), Bind(this, [](const Items& items) {
                   for (const auto& item : items) {
                       if (item->NeedRefresh) {
                           // Rows 0, 1 and 2 get 1, 5 and 9 letters. The first thus keeps the very
                           // text of the template, while the other two must be laid out anew.
                           item->Target->Find("Text")->GetComponent<UILabel>()->SetText(
                               std::string(static_cast<size_t>(item->Index()) * 4 + 1, 'W'));
                       }
                   }
               }));
    list->Refresh();
    Step();
    ASSERT_EQ(list->GetList().Count(), 3);
    for (const auto& item : list->GetList()) {
        const SceneObject& row = *item->Target;
        const Ref<UIWidget> text = row.Find("Text")->GetComponent<UIWidget>();
        const Vector3 mark = row.Find("Mark")->LocalPosition();
        // The row is 300 wide, so its left edge lies at -150 and the middle of the text half its
        // width further in.
        EXPECT_NEAR(text->Object().LocalPosition().x, -150 + text->Width() / 2.0f, 0.5f) << item->Index();
        // Past the text come the gap of 10 and half of the mark's 20.
        EXPECT_NEAR(mark.x, -150 + text->Width() + 10 + 10, 0.5f) << item->Index() << " follows its text";
        // The badge hangs at the corner and does not move with the text: 150 less half of 16 is
        // 142, and 50 less 8 is 42.
        EXPECT_EQ(row.Find("Badge")->LocalPosition().XY(), Vector2(142, 42)) << item->Index();
    }
}

TEST_F(ListTest, ALargerViewGetsMoreItems) {
    Open("List", R"(size="100 200")", 100);
    // Only the parent's height changes, and the test calls no Refresh: the list has to see the
    // larger view itself and fill five lines instead of two.
    list->Object().Parent()->GetComponent<UIWidget>()->SetHeight(500);
    StepFor(1);
    EXPECT_EQ(Shown(), "0 1 2 3 4 ");
}

TEST_F(ListTest, ParkedItemsAreNotDrawnUntilTheyMove) {
    Open("List", R"(size="100 300")", 10);
    list->Refresh(2);
    const auto fills = [&] {
        // The count of fills runs on for the whole program, so only the difference says what this
        // one refresh drew.
        const int64_t before = PanelGeometry::FillCount();
        list->Panel()->Refresh();
        Step(2);
        return PanelGeometry::FillCount() - before;
    };
    EXPECT_EQ(fills(), 2) << "the spare items and the template stand parked";
    list->Refresh(3);
    EXPECT_EQ(Shown(), "0 1 2 ");
    EXPECT_EQ(fills(), 3);

    // Moved by something else, a parked object is drawn again.
    const Vector3 parked(list->NOT_USE_ITEM_POSITION, list->NOT_USE_ITEM_POSITION, 0);
    // Parked objects are known by this one far place on both axes. Moving one by hand, past the
    // list, must bring it back among the drawn: 3 becomes 4.
    const auto children = list->Object().Children();
    const auto spare =
        std::ranges::find_if(children, [&](const auto& child) { return child->LocalPosition() == parked; });
    ASSERT_NE(spare, children.end());
    (*spare)->SetLocalPosition({0, 0, 0});
    EXPECT_EQ(fills(), 4);
}

// A list that centres a short line puts fewer entries than a line holds in its middle, across the way it scrolls; a
// line that they fill, and the lines after it, start at the edge as in any list.
TEST_F(ListTest, EntriesTooFewForALineStandInItsMiddle) {
    // Gives the place of each entry along its line: x in a list that scrolls up and down, y in one
    // that scrolls sideways. Items without an entry and parked ones are left out, and the map
    // sorts by index.
    const auto places = [&] {
        std::string text;
        std::map<int, float> across;
        for (const auto& item : list->GetList()) {
            if (item->Index() >= 0 && item->Target->LocalPosition().x < list->NOT_USE_ITEM_POSITION) {
                const Vector3 place = item->Target->LocalPosition();
                across[item->Index()] =
                    list->Arrangement == UIDraggablePanel2::EArrangement::Vertical ? place.x : place.y;
            }
        }
        for (const auto& [index, at] : across) text += Format("{0}:{1} ", index, at);
        return text;
    };
    // Four cells of 100 fill the width from -200 to 200. Two entries take the middle 200 and so
    // stand at -50 and 50.
    Open("List", R"(size="400 200" cells="4" center_short_line="true")", 2);
    EXPECT_EQ(places(), "0:-50 1:50 ");
    list->Refresh(4);
    EXPECT_EQ(places(), "0:-150 1:-50 2:50 3:150 ");
    // The fifth entry is alone on the second line, yet it starts at the edge at -150: only a list
    // whose first line is short is centred.
    list->Refresh(5);
    EXPECT_EQ(places(), "0:-150 1:-50 2:50 3:150 4:-150 ");

    Open("SideList", R"(size="200 300" cells="3" center_short_line="true")", 1);
    EXPECT_EQ(places(), "0:0 ") << "down the line of a list that scrolls sideways";
    Open("List", R"(size="400 200" cells="4")", 2);
    EXPECT_EQ(places(), "0:-150 1:-50 ") << "a list that does not centre";

    // A short line that grows shorter stays in the middle: the list holds it in its view as it is.
    for (const auto& [part, shown] : {std::pair{"List", "0:-50 1:50 "}, std::pair{"SideList", "0:50 1:-50 "}}) {
        Open(part, R"(size="400 400" cells="4" center_short_line="true")", 3);
        // Going from three entries to two shifts the items within the list, while the list object
        // itself must stay where it is.
        const Vector3 at = list->Object().LocalPosition();
        list->Refresh(2);
        StepFor(2);
        EXPECT_EQ(places(), shown) << part;
        EXPECT_NEAR(Distance(list->Object().LocalPosition(), at), 0, 0.01f) << part << " does not spring aside";
    }
}

TEST_F(ListTest, MovesBringALineToTheStartIntoViewOrToTheMiddle) {
    Open("SideList", R"(size="300 200" cells="2")", 21);
    int finished = 0;
    const Action count = Bind(this, [&] { ++finished; });
    const auto head_after = [&](auto move, int index, bool instant) {
        ((*list).*move)(index, instant, count);
        StepFor(2);
        return list->HeadIDX();
    };
    for (const bool instant : {true, false}) {
        EXPECT_EQ(head_after(&UIDraggablePanel2::UpdateHeadIndexMoveOnTop, 9, instant), 8);
        EXPECT_EQ(head_after(&UIDraggablePanel2::UpdateHeadIndexMoveOnTop, 20, instant), 16);
        EXPECT_EQ(head_after(&UIDraggablePanel2::AdjustConstrainHeadIndex, 5, instant), 0);
        EXPECT_EQ(head_after(&UIDraggablePanel2::AdjustConstrainHeadIndex, 12, instant), 8);
        EXPECT_EQ(head_after(&UIDraggablePanel2::UpdateHeadIndexMoveOnCenter, 0, instant), 0);
        EXPECT_EQ(head_after(&UIDraggablePanel2::UpdateHeadIndexMoveOnCenter, 12, instant), 10);
        EXPECT_EQ(head_after(&UIDraggablePanel2::UpdateHeadIndexMoveOnCenter, 20, instant), 16);
        EXPECT_EQ(Shown(), "16 18 20 17 19 ") << "the partly filled line counts";
    }
    // Seven moves in each of the two passes: the callback comes once for each, also when the move
    // was instant or was held at an end.
    EXPECT_EQ(finished, 14);

    // Three entries take two lines and fit into the view, so neither kind of move may shift them.
    list->Refresh(3);
    EXPECT_EQ(head_after(&UIDraggablePanel2::UpdateHeadIndexMoveOnCenter, 2, true), 0);
    EXPECT_EQ(head_after(&UIDraggablePanel2::UpdateHeadIndexMoveOnTop, 2, true), 0);
    EXPECT_EQ(Shown(), "0 2 1 ");
}

// A drag of 300 spans three entries but turns only one page, as a drag of 60 does. Past the last
// entry the list goes on at the first, and back again.
TEST_F(ListTest, ASwipeFlipsOneLineAndWrapsAround) {
    Open("SideList", R"(size="100 100" swipe="true")", 3);
    const auto swipe = [&](float way) {
        Drag({}, {way, 0});
        StepFor(2);
        return Shown();
    };
    EXPECT_EQ(swipe(-300), "1 ");
    EXPECT_EQ(swipe(-60), "2 ");
    EXPECT_EQ(swipe(-60), "0 ");
    EXPECT_EQ(swipe(60), "2 ");
    EXPECT_EQ(swipe(60), "1 ");
    // Each flip is reported twice: as "to" when it sets out and as "at" when it arrives.
    EXPECT_EQ(swipes, "to1 at1 to2 at2 to0 at0 to2 at2 to1 at1 ");

    // A drag of 90 now falls short of the 100 needed, so the list returns to entry 1.
    list->SwipeDragAmount = 100;
    EXPECT_EQ(swipe(90), "1 ");
    list->Infinity = false;
    // At 0.8 of the way the nearest of the three entries is the last, 2. Without the wrap, a swipe
    // onward from there stays.
    list->SetDragAmount(0.8f, 0, false);
    EXPECT_EQ(list->SwipeCurrentIndex(), 2);
    EXPECT_EQ(swipe(-300), "2 ");
}

// A list may make the line beyond its view only once it is first touched or moved, as nothing shows that line
// before: until then it shows the same with a line fewer, and from then on it shows, recycles and reports just what a
// list that made the line at once does.
TEST_F(ListTest, TheSpareLineMayWaitUntilTheListIsTouchedOrMoved) {
    using Moves = std::vector<std::function<void()>>;
    // Plays the moves on a new list and returns a transcript: the texts at the start and after
    // each move, the swipe reports and the number of items. Two lists behave alike when their
    // transcripts are equal. The moves reach the list through the fixture's member, so the same
    // moves work on whichever list was opened last.
    const auto play = [&](std::string_view part, std::string_view attributes, int count, bool waits,
                          const Moves& moves) {
        swipes.clear();
        Open(part, Format(R"({0} spare_line_when_moved="{1}")", attributes, waits ? "true" : "false"), count);
        std::string seen = Shown();
        for (const auto& move : moves) {
            move();
            StepFor(3);
            seen += "| " + Shown();
        }
        return seen + "| " + swipes + std::to_string(list->GetList().Count());
    };

    // The first step ends where it began, with the same count and the head at 0, so it must not
    // cause the spare line to be made. The steps after it really move the list.
    const Moves scrolls = {
        [&] {
            list->Refresh(5);
            list->ForceHeadIndexMove(0);
            list->Refresh(10001);
        },
        [&] {
            list->MoveRelative({0, 110, 0});
        },
        [&] {
            Drag({0, -140}, {0, 400}, 3);
        },
        [&] { list->SetDragAmount(0, 1, true); },
        [&] { list->ForceHeadIndexMove(40); },
        [&] { list->Refresh(30); },
        [&] {
            Drag({0, 100}, {0, -200});
        },
    };
    // Three lines of two cells make 6 items. A list with its spare line would end the transcript
    // with 8.
    EXPECT_EQ(play("List", R"(size="200 300" cells="2")", 10001, true, {scrolls[0]}), "0 1 2 3 4 5 | 0 1 2 3 4 5 | 6");
    EXPECT_EQ(made, 6) << "neither a count nor a jump to where it stands makes it";
    // The plays may run in either order, since each clears the swipe log and opens a list of its
    // own.
    EXPECT_EQ(play("List", R"(size="200 300" cells="2")", 10001, true, scrolls),
              play("List", R"(size="200 300" cells="2")", 10001, false, scrolls));

    // The plays above added to this count, and the check below needs it from zero.
    made = 0;
    const Moves touch = {[&] {
        Down({0, -140});
        Up({0, -140});
    }};
    EXPECT_EQ(play("List", R"(size="200 300" cells="2")", 20, true, touch), "0 1 2 3 4 5 | 0 1 2 3 4 5 | 8");
    EXPECT_EQ(made, 8) << "a touch that does not move";
    // Entry 7 lies in the spare line below the view, so this item must already be filled and not
    // merely made.
    EXPECT_EQ(list->GetItem(7)->ItemComponent<UILabel>()->Text(), "7");

    const Moves steps = {
        [&] { list->ScrollMoveToPrevItem(); },        [&] { list->ScrollMoveToNextItem(); },
        [&] { list->ScrollMoveToNextItem(); },        [&] { Drag({}, {-60, 0}); },
        [&] { list->SetDragAmount(0.5f, 0, false); },
    };
    // With one or two entries the wrap brings the same entry round at once, which is where a late
    // spare line could most easily differ.
    for (const int count : {1, 2, 3}) {
        const std::string waited = play("SideList", R"(size="100 100" swipe="true")", count, true, steps);
        EXPECT_EQ(waited, play("SideList", R"(size="100 100" swipe="true")", count, false, steps)) << count;
        // Step back from 0 to 2, on to 0 and 1, swipe to 2, then jump to the middle, 1. The jump
        // is reported as "to1" with no "at1" after it. The closing 2 is the number of items: the
        // one in view and the spare.
        if (count == 3) EXPECT_EQ(waited, "0 | 2 | 0 | 1 | 2 | 1 | to2 at2 to0 at0 to1 at1 to2 at2 to1 2");
    }
    EXPECT_EQ(play("SideList", R"(size="100 100" swipe="true")", 3, true, {}), "0 | 1");
}

// A list that grows from nothing springs into its bounds; a jump made at once after it stays where it went.
TEST_F(ListTest, AJumpRightAfterTheFirstCountOutlastsTheRefreshSpring) {
    Open("SideList", R"(size="100 100" swipe="true")", 0);
    list->Refresh(3);
    // No frame may pass between the count and the jump, as the spring that the count started would
    // otherwise have run already.
    list->ForceHeadIndexMove(1);
    StepFor(2);
    EXPECT_EQ(Shown(), "1 ");
}

TEST_F(ListTest, AGridListReusesItsSpareItemsInOrder) {
    const Ref<UIGridItem> grid = Make<UIGridItem>("Grid", root);
    grid->m_Grid = grid->Object().AddComponent<UIGrid>();
    grid->m_Template = Box("Item", {}, {10, 10});
    std::string log;
    // The name of the event is copied into the callback, while the log is shared by all three, so
    // that the order between them can be read.
    const auto note = [&](std::string what) -> UIGridItem::DelInitCallback {
        return Bind(this, [&log, what](const UIGridItem::Items& items) {
            log += what;
            for (const auto& item : items) log += " " + item->Target->Name();
            log += ";";
        });
    };
    grid->Init(0, note("new"), note("gone"), note("draw"));
    for (const int count : {3, 1, 2}) grid->Refresh(count);
    grid->UnInit();
    // The count 3 makes three items. The count 1 only draws the first and sets two aside. The
    // count 2 takes 001 back, which is reported as new again although no object is made. At the
    // end the items in use are given back before the spare one.
    EXPECT_EQ(log, "new 000 001 002;draw 000 001 002;draw 000;new 001;draw 000 001;gone 000 001;gone 002;");
    EXPECT_EQ(grid->Object().ChildCount(), 3);
}

TEST_F(ListTest, AMarqueeScrollsOnlyATextThatIsTooWide) {
    const Ref<SceneObject> view = ClippingPanel({100, 40});
    const Ref<SceneObject> host = SceneObject::Create("Marquee", root);
    // The host stays inactive until the panel and the label are set, so that the marquee first
    // runs with both in place.
    host->SetActive(false);
    const Ref<UIMarqueeLabel> marquee = host->AddComponent<UIMarqueeLabel>();
    marquee->m_Panel = view->GetComponent<UIPanel>();
    const Ref<UILabel> label = marquee->m_Label = Make<UILabel>("Text", view);
    host->SetActive(true);
    const auto x = [&] { return label->Object().LocalPosition().x; };

    marquee->Setup("A text that is far wider than its view", false);
    StepFor(3);
    // The text is too wide, so it stands with its left edge at the edge of the view, -50, and
    // waits there until Begin.
    EXPECT_EQ(x(), -50);
    marquee->Begin();
    StepFor(3);
    // At 30 units a second, the 30 covered in 3 seconds mean that it rests for 2 seconds first.
    EXPECT_NEAR(x(), -80, 2);
    // The whole way is the text's width less the view's 100, and one second of it is done. The
    // further 2.5 seconds lead into the fade at the end, where the right edge of the text meets
    // that of the view and the alpha is about half.
    StepFor((label->Size().x - 100) / 30 - 1 + 2.5f);
    EXPECT_NEAR(x(), 50 - label->Size().x, 1);
    EXPECT_NEAR(label->Alpha(), 0.5, 0.1);

    marquee->Setup("Hi", true);
    StepFor(3);
    // A text that fits stands in the middle and does not run, even though it was told to begin.
    // The fade of the text before it must be undone as well.
    EXPECT_EQ(x(), 0);
    EXPECT_EQ(label->Alpha(), 1);
}

TEST_F(ListTest, AnAutoScrollerRunsOnceOrComesInFromOutside) {
    const Ref<SceneObject> view = ClippingPanel({100, 200});
    const Ref<SceneObject> text = Box("Text", {}, {100, 600}, view);
    const Ref<UIAutoScroller> scroller = text->AddComponent<UIAutoScroller>();
    scroller->m_ScrollPanel = view->GetComponent<UIPanel>();
    scroller->m_ScrollTo = UIAutoScroller::eScrollTo::Top;
    scroller->m_ScrollTime = 2;
    int finished = 0;
    scroller->BeginScroll(Bind(this, [&] { ++finished; }));
    StepFor(3);
    EXPECT_EQ(text->LocalPosition().y, 600);
    EXPECT_EQ(finished, 1);

    // The first run ended at 600, so the scroller is stopped before it is switched to another kind
    // of run.
    scroller->StopScroll(true);
    scroller->m_ScrollType = UIAutoScroller::eScrollType::Loop;
    scroller->m_SoftLoop = true;
    scroller->BeginScroll();
    StepFor(3);
    // A soft loop comes in from -200, one view's height below, and covers 800 in 2 seconds. After
    // 3 seconds it has made one full pass and half of the next: -200 and 400 give 200.
    EXPECT_NEAR(text->LocalPosition().y, -200 + 800 / 2, 15);
}

// Items at 0, 1, 2 and 5, each needing a fill; the one at 1 holds no label.
Items RowsToFill(const Ref<SceneObject>& root) {
    Items items;
    for (const int index : {0, 1, 2, 5}) {
        const Ref<SceneObject> object = SceneObject::Create("Row", root);
        if (index != 1) object->AddComponent<UILabel>();
        auto item = MakeShared<DP2ListItemBase>(object);
        item->SetIndex(index);
        items.Add(item);
    }
    return items;
}

// Writes each item's text, with "-" for one that holds no label and "?" for one that still waits
// to be filled.
std::string Filled(const Items& items) {
    std::string filled;
    for (const auto& item : items) {
        const Ref<UILabel> label = item->ItemComponent<UILabel>();
        filled += (label ? label->Text() : "-") + (item->NeedRefresh ? "? " : " ");
    }
    return filled;
}

TEST_F(ListTest, RowsAreFilledWithTheEntriesAtTheirIndices) {
    const List<Shared<std::string>> entries = {MakeShared<std::string>("a"), MakeShared<std::string>("b"), nullptr};
    const auto fill = [](UILabel& label, const Shared<std::string>& entry, int index) {
        label.SetText(Format("{0}{1}", entry ? *entry : "none", index));
    };

    // Passed over: the item without a label and the empty entry; past the entries nothing is filled.
    Items items = RowsToFill(root);
    FillFoundRows<UILabel>(items, entries, fill);
    // Only entry 0 is written. The other three keep their mark, so a later fill can still reach
    // them: no label at 1, an empty entry at 2, no entry at 5.
    EXPECT_EQ(Filled(items), "a0 -? ? ? ");

    // Every item must hold the row: the one without it is an error once it stands at an entry.
    items = RowsToFill(root);
    items.RemoveAt(1);
    FillRows<UILabel>(items, entries, fill);
    // Unlike the call above, this one hands the empty entry to the function, which writes "none2",
    // and the item counts as filled. The item at 5 is past the three entries and goes on waiting.
    EXPECT_EQ(Filled(items), "a0 none2 ? ");
    EXPECT_THROW(FillRows<UILabel>(RowsToFill(root), entries, fill), Error);

    // An item filled already is left as it is.
    items[0]->ItemComponent<UILabel>()->SetText("kept");
    // The function may also leave the index out. Items 0 and 2 were filled above and are not
    // marked any more, so neither 7 nor 9 is written, and 5 still lies past the end.
    FillRows<UILabel>(items, List<int>{7, 8, 9},
                      [](UILabel& label, int entry) { label.SetText(std::to_string(entry)); });
    EXPECT_EQ(Filled(items), "kept none2 ? ");
}

}  // namespace
}  // namespace zqd
