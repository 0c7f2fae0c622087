/*
 * Exercises how the tooltip manager places, stacks, pools and closes tooltips, and how links and
 * long presses reach them. Most tests pop a property, set it up, hand it to the manager and then
 * measure the frame in the primary or secondary host. Positions are in units from the middle of
 * the view with y pointing up; at the default size the edges lie at 720 and 480. Properties and
 * their icons go back to pools on closing, so several tests open, close and open again to catch
 * state that was left over.
 */
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/window/input.h"
#include "engine/window/screen.h"
#include "tables/equipment_info.h"
#include "tests/support/game/client_run.h"
#include "tests/support/game/shell_test.h"
#include "ui/tooltips/tooltip.h"
#include "ui/tooltips/tooltip_dynamic_text.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_equipment.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/tooltips/tooltip_message.h"
#include "ui/tooltips/tooltip_stamina.h"
#include "ui/tooltips/tooltip_static_icon.h"
#include "ui/widgets/ui_equip.h"

namespace zqd {
namespace {

using Pivot = TooltipProperty::eTooltipPivot;

class TooltipTest : public ShellTest {
protected:
    // Looked up on each call instead of being stored, so the helpers also reach the new hosts
    // after a client restart.
    TooltipManager& Manager() { return *TooltipManager::Find(); }
    Tooltip& Primary() { return *Manager().PrimaryHost(); }
    Tooltip& Secondary() { return *Manager().SecondaryHost(); }
    Tooltip_DynamicText& TextFrame() { return *Primary().FindTooltip<Tooltip_DynamicText>(); }

    // Without a widget the tooltip is placed at the last recorded press.
    Shared<TooltipDynamicTextProperty> Text(List<std::string> texts, const Ref<UIWidget>& widget = nullptr) {
        const auto property = TooltipProperty::POP<TooltipDynamicTextProperty>();
        property->Setup(widget, std::move(texts));
        return property;
    }

    // The shown frame's rectangle in the host: left, top, width and height.
    static Vector4 Place(const TooltipFrameBase& frame) {
        // The position is the top left corner, so the right edge is x + z and the bottom edge y -
        // w.
        const Vector3 at = frame.m_Frame->Object().LocalPosition();
        return {at.x, at.y, static_cast<float>(frame.m_Frame->Width()), static_cast<float>(frame.m_Frame->Height())};
    }

    // Presses a touchable widget at a point, in units from the middle, so that the long press records it.
    void PressAt(Vector2 point) {
        const Ref<UIWidget> pad = Add<UIWidget>(point);
        pad->SetDimensions(8, 8);
        pad->Object().AddComponent<ClickArea>();
        // The pad needs a frame to take its place before the touch, and press and release are then
        // handled in separate frames.
        Step();
        // Input counts from the bottom left corner: in a view of 1440 by 960, the point (-300,
        // -100) is (420, 380) in units before it is scaled to pixels.
        const Vector2 pixels = (point + UIRoot::ViewSize() / 2) * UIRoot::PixelsPerUnit();
        Input::Post(InputEvent::TouchDown(pixels));
        Step();
        Input::Post(InputEvent::TouchUp(pixels));
        Step();
        // The recorded point outlives the pad, which must not remain to catch later touches.
        pad->Object().Destroy();
    }
};

TEST_F(TooltipTest, ATooltipOnAWidgetStandsAboveItCentredOrBelowItNearTheTop) {
    // Centred at -200 and 100 high, the widget has its top at -150. The bottom of the tooltip
    // rests there, so its top is at -150 plus its own height.
    const Ref<UIWidget> low = Add<UIWidget>({100, -200});
    low->SetDimensions(100, 100);
    Manager().Open(Text({"Gold buys everything in the market."}, low));
    const Vector4 above = Place(TextFrame());
    EXPECT_FLOAT_EQ(above.y, -150 + above.w);
    EXPECT_FLOAT_EQ(above.x + above.z / 2, 100);

    // This widget reaches the top edge at 480, leaving no room above, so the tooltip hangs from
    // the widget's bottom at 380.
    const Ref<UIWidget> high = Add<UIWidget>({700, 430});
    high->SetDimensions(100, 100);
    Manager().Open(Text({"Gold buys everything in the market."}, high));
    const Vector4 below = Place(TextFrame());
    EXPECT_FLOAT_EQ(below.y, 380);
    EXPECT_FLOAT_EQ(below.x + below.z, 720) << "kept inside the right edge";
}

TEST_F(TooltipTest, AWindowThatGrowsWiderGivesTooltipsTheNewRoom) {
    Step();
    Screen::SetSize(2400, 960);
    Step();
    // At 800 the widget's middle is beyond the old right edge of 720, so limits kept from before
    // the resize would pull the tooltip left.
    const Ref<UIWidget> right = Add<UIWidget>({800, -200});
    right->SetDimensions(100, 100);
    Manager().Open(Text({"Gold buys everything in the market."}, right));
    const Vector4 place = Place(TextFrame());
    EXPECT_FLOAT_EQ(place.x + place.z / 2, 800) << "centred on the widget, not held in the old width";
}

TEST_F(TooltipTest, ATooltipAtTheFingerTurnsAwayFromTheEdges) {
    // By default the frame opens to the right of and above the finger. At x = 650 only 70 units
    // remain on the right, so it flips left; at y = 460 only 20 remain above, so it flips below.
    // Near the bottom edge nothing changes.
    const struct {
        Vector2 touch;
        bool left_of_finger;
        bool above_finger;
    } cases[] = {
        {{-300, -100}, false, true},
        {{650, -100}, true, true},
        {{-300, 460}, false, false},
        {{-300, -470}, false, true},
    };
    for (const auto& c : cases) {
        PressAt(c.touch);
        Manager().Open(Text({"Rest at an inn to recover your stamina."}));
        const Vector4 frame = Place(TextFrame());
        EXPECT_FLOAT_EQ(frame.x, c.left_of_finger ? c.touch.x - frame.z : c.touch.x) << c.touch.x;
        EXPECT_FLOAT_EQ(frame.y, c.above_finger ? c.touch.y + frame.w : c.touch.y) << c.touch.y;
    }
}

TEST_F(TooltipTest, CustomPivotsPutThatCornerOnThePointWithoutAClamp) {
    // The point is 20 units from the right edge and 10 from the bottom, where an automatic
    // placement would have to give way.
    const Ref<SceneObject> at = &Add<UIWidget>({700, -470})->Object();
    Manager().ShowHelpTooltip("A long way from home.", at, Pivot::BottomRight);
    const Vector4 frame = Place(TextFrame());
    EXPECT_FLOAT_EQ(frame.x + frame.z, 700);
    EXPECT_FLOAT_EQ(frame.y - frame.w, -470);

    Manager().ShowHelpTooltip("A long way from home.", at, Pivot::None);
    EXPECT_FLOAT_EQ(Place(TextFrame()).x, 700) << "the top left corner, past the edge";
}

TEST_F(TooltipTest, ALongHelpTextWrapsIntoANarrowFrame) {
    Manager().ShowHelpTooltip(
        "1. Each entry costs TP; you regain 1 TP every 60 minutes.\n2. Each floor is a battle of its own: its first "
        "clear earns one reward, every later clear another.\n3. A floor cleared with 3 stars can be swept.");
    Tooltip_DynamicText& frame = TextFrame();
    // The frame is 60 wider than its text, as the 560 and 620 of the stacking test show, so a text
    // of at most 640 stays well below 760.
    EXPECT_LE(frame.TextList()[0]->Width(), 640);
    EXPECT_GT(frame.TextList()[0]->Height(), 4 * 28) << "more lines than the three it was given";
    EXPECT_LT(frame.m_Frame->Width(), 760);
}

TEST_F(TooltipTest, AFrameThatFitsIsMovedOntoTheScreenEdge) {
    TooltipFrameBase& frame = TextFrame();
    frame.m_Frame->SetDimensions(300, 100);
    // For a frame of 300 by 100, the corner (500, -430) puts the right edge at 800 and the bottom
    // at -530. It moves 80 left and 50 up, to (420, -380). Corners whose frame already fits come
    // back unchanged.
    const struct {
        Vector2 corner;
        Vector2 placed;
    } cases[] = {
        {{-720, 0}, {-720, 0}},     {{-900, 480}, {-720, 480}},
        {{-900, 500}, {-720, 480}}, {{500, -430}, {720 - 300, -480 + 100}},
        {{-100, 50}, {-100, 50}},
    };
    for (const auto& c : cases) {
        // The coordinates are adjusted in place, so each case works on copies.
        float x = c.corner.x;
        float y = c.corner.y;
        Manager().AdjustInnerPositionOnScreen(frame, x, y);
        EXPECT_FLOAT_EQ(x, c.placed.x) << c.corner.x << "," << c.corner.y;
        EXPECT_FLOAT_EQ(y, c.placed.y) << c.corner.x << "," << c.corner.y;
    }
}

TEST_F(TooltipTest, AFrameWiderThanTheScreenGetsBothCorrections) {
    TooltipFrameBase& frame = TextFrame();
    frame.m_Frame->SetDimensions(1600, 100);
    // Pushed right by 80 from the left edge and back left by 80 from the right one, both from the first box.
    float x = -800;
    float y = 0;
    Manager().AdjustInnerPositionOnScreen(frame, x, y);
    EXPECT_FLOAT_EQ(x, -800);
    // Now the left edge is inside and the right one is at 900, so only the correction of 180 to
    // the left applies.
    x = -700;
    Manager().AdjustInnerPositionOnScreen(frame, x, y);
    EXPECT_FLOAT_EQ(x, -880);
    EXPECT_FLOAT_EQ(y, 0);
}

TEST_F(TooltipTest, AClosedPropertyReturnsEmptiedButKeepsItsCustomPlace) {
    bool closed = false;
    const auto property = TooltipProperty::POP<TooltipDynamicTextProperty>();
    // The handler is bound to the host, which is still alive when the tooltip closes.
    property->Setup(nullptr, Bind(&Primary(), [&] { closed = true; }), {"First"});
    property->SetCustomPosition({10, 20, 0}, Pivot::Top);
    property->SetMaxDescriptionWidth(300);
    Manager().Open(property);
    EXPECT_TRUE(Primary().IsShown());
    Manager().Close();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(Primary().IsShown());
    EXPECT_EQ(TextFrame().TextList()[0]->Text(), "");

    const auto again = TooltipProperty::POP<TooltipDynamicTextProperty>();
    // The very same object comes back from the pool, so whatever closing does not reset is seen by
    // its next user.
    EXPECT_EQ(again, property);
    EXPECT_TRUE(again->Texts().IsEmpty());
    EXPECT_EQ(again->TooltipPosition(), TooltipProperty::eTooltipPosition::Auto);
    EXPECT_EQ(again->CustomMaxWidth(), 0);
    // The mode is back at Auto, but the point and pivot are kept. Code that reuses a property must
    // not expect them to be zero.
    EXPECT_EQ(again->CustomWorldPosition(), Vector3(10, 20, 0));
    EXPECT_EQ(again->CustomPivot(), Pivot::Top);
}

TEST_F(TooltipTest, ATooltipThatACloseHandlerOpensGivesWayToTheOneAskedFor) {
    const auto stamina = TooltipProperty::POP<TooltipStaminaProperty>();
    const auto first = TooltipProperty::POP<TooltipDynamicTextProperty>();
    // Opening the second text closes this one, and its handler then opens the stamina tooltip in
    // the middle of that call.
    first->Setup(nullptr, Bind(&Primary(), [&] { Manager().Open(stamina); }), {"First"});
    Manager().Open(first);
    Manager().Open(Text({"Second"}));
    // Counts the enabled frames of the host, since checking the text alone would miss a stamina
    // frame left showing beside it.
    const auto shown = [&] {
        return Primary().m_TooltipComponents.FindAll([](const auto& frame) { return frame->IsEnabled(); }).Count();
    };
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(TextFrame().TextList()[0]->Text(), "Second");

    Manager().Close();
    EXPECT_EQ(shown(), 0);
    // The property opened by the handler must be returned as well, or the pool would hand out a
    // different one.
    EXPECT_EQ(TooltipProperty::POP<TooltipStaminaProperty>(), stamina) << "back in the pool";
}

TEST_F(TooltipTest, TheSecondHostOpensOnlyOverAShownTooltipAndOnlyOnce) {
    // Opening null shows nothing, so the secondary host has no tooltip to stand on and declines.
    Manager().Open(nullptr);
    Manager().OpenFromTooltip(Text({"Nothing below"}));
    EXPECT_FALSE(Secondary().IsShown());
    Manager().Open(Text({"Below"}));
    Manager().OpenFromTooltip(Text({"Above"}));
    Manager().OpenFromTooltip(Text({"Refused"}));
    EXPECT_TRUE(Secondary().IsShown());
    // The refused text did not replace the one already on top.
    EXPECT_EQ(Secondary().FindTooltip<Tooltip_DynamicText>()->TextList()[0]->Text(), "Above");
    // A property that nothing shows needs a frame and a text.
    Manager().Open(Text({}));
    // An empty list cannot be shown, yet the attempt still closes what was open in both hosts.
    EXPECT_FALSE(Primary().IsShown());
    EXPECT_FALSE(Secondary().IsShown());
}

TEST_F(TooltipTest, TheTextFrameStacksItsBlocksAndFitsThem) {
    Manager().Open(Text({""}));
    // With an empty string only the margins are left, 60 across and 80 down.
    EXPECT_EQ(Place(TextFrame()).z, 60);
    EXPECT_EQ(Place(TextFrame()).w, 80);

    auto property = Text({"Sword", "A blade of the old guard.", "Ready again in 9s"});
    // Two sizes for three blocks: the third falls back to 36. The two spacings fill the two gaps
    // between the blocks.
    property->SetFontSizes({32, 24});
    property->SetSpacePerText({3, 16});
    Manager().Open(property);
    const List<Ref<UILabel>>& labels = TextFrame().TextList();
    ASSERT_EQ(labels.Count(), 3);
    EXPECT_EQ(labels[2]->FontSize(), 36);
    // As y points up, each block lies at the top of the one before, less that block's height and
    // the gap.
    const auto top = [&](int i) { return labels[i]->Object().LocalPosition().y; };
    EXPECT_FLOAT_EQ(top(1), top(0) - labels[0]->Height() - 3);
    EXPECT_FLOAT_EQ(top(2), top(1) - labels[1]->Height() - 16);

    // An empty list changes nothing, while a list of one replaces the first block.
    property->UpdateText({});
    EXPECT_EQ(labels[0]->Text(), "Sword");
    property->UpdateText({"Shield"});
    EXPECT_EQ(labels[0]->Text(), "Shield");

    property = Text({std::string(300, 'a') + " " + std::string(200, 'b')});
    property->SetMaxDescriptionWidth(560);
    Manager().Open(property);
    // The limit of 560 applies to the text, and the side margins of 60 come on top.
    EXPECT_EQ(Place(TextFrame()).z, 620);
    EXPECT_GT(labels[0]->LineCount(), 1);

    // A help text with a wide line spacing keeps its bottom margin under its last line.
    property = Text({std::string(300, 'a') + " " + std::string(200, 'b')});
    property->SetCharacterSpacing(0, 17);
    property->SetMaxDescriptionWidth(560);
    Manager().Open(property);
    ASSERT_GT(labels[0]->LineCount(), 1);
    EXPECT_GE(Place(TextFrame()).w, labels[0]->Height() + 40);

    // One word without a space must still be broken to stay within the view's width of 1440.
    Manager().Open(Text({std::string(2000, 'w')}));
    EXPECT_LE(Place(TextFrame()).z, 1440) << "wrapped at the screen";
    Manager().Open(Text({"Short"}));
    EXPECT_LT(Place(TextFrame()).z, 200) << "a cleared label takes the size of its text again";
}

TEST_F(TooltipTest, AnEmptyFirstBlockStillSpacesTheSecond) {
    Manager().Open(Text({"", "Second"}));
    const List<Ref<UILabel>>& labels = TextFrame().TextList();
    // The empty block has no height of its own, so only the default gap of 10 remains.
    EXPECT_FLOAT_EQ(labels[1]->Object().LocalPosition().y, labels[0]->Object().LocalPosition().y - 10);
}

TEST_F(TooltipTest, LinksOpenTheirTooltipsAndMalformedOnesNothing) {
    // In order: an id that is no number, a missing id, a missing separator, an unknown skill, an
    // unknown tag and an unknown kind.
    for (const char* link : {"equip@x", "card@", "skill7", "skill@99999", "skilltag@NoSuchTag", "sword@1"}) {
        EXPECT_FALSE(Manager().OpenFromText(link, nullptr)) << link;
        EXPECT_FALSE(Primary().IsShown()) << link;
    }
    EXPECT_TRUE(Manager().OpenFromText("equip@104", nullptr));
    const Ref<Tooltip_StaticIcon> icon = Primary().FindTooltip<Tooltip_StaticIcon>();
    EXPECT_THAT(icon->m_Label_3.m_Text_2->Text(), testing::HasSubstr("Vanguard Blade"));
    // With the last two arguments true, the link opens in the secondary host above the equipment
    // tooltip.
    EXPECT_TRUE(Manager().OpenFromText("skilltag@AddAttackPower", nullptr, {}, true, true));
    EXPECT_TRUE(Secondary().IsShown());
    // The result tells whether the link was understood, not whether it was shown: the secondary
    // host is taken, so the tag's text stays.
    EXPECT_TRUE(Manager().OpenFromText("skill@1", nullptr, {}, true, true)) << "understood, though not shown";
    EXPECT_THAT(Secondary().FindTooltip<Tooltip_DynamicText>()->TextList()[0]->Text(),
                testing::HasSubstr("Adds to the strength"));

    // An equipment id without a row is understood, and then declined.
    EXPECT_TRUE(Manager().OpenFromText("equip@9999", nullptr));
    EXPECT_FALSE(Primary().IsShown());
    // This is the sole error, so the refused links above were turned down without logging.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("dont find EquipmentInfo info : 9999"));
}

TEST_F(TooltipTest, AResourceListsWhatIsForgedFromItWithPooledIcons) {
    const Ref<Tooltip_StaticIcon> frame = Primary().FindTooltip<Tooltip_StaticIcon>();
    const auto open = [&](int idn) {
        const auto property = TooltipProperty::POP<Tooltip_Equipment>();
        property->Setup(idn, 0, 0, nullptr, nullptr);
        Manager().Open(property);
    };
    const auto shown = [&] {
        List<Ref<UI_Equip>> icons;
        // Children that are switched off are skipped, because idle icons may stay under the grid.
        for (const Ref<SceneObject>& child : frame->m_SubIconGrid->Object().Children()) {
            if (child->ActiveSelf()) icons.Add(child->GetComponent<UI_Equip>());
        }
        return icons;
    };
    open(404);
    const List<Ref<UI_Equip>> first = shown();
    // The expected count comes from the table itself, so the test holds when recipes are added.
    const int made = EquipmentInfoManager::Instance().GetMakeEquipmentList(404).Count();
    ASSERT_EQ(first.Count(), made);
    EXPECT_EQ(first[0]->Object().Name(), "00");
    EXPECT_EQ(first[0]->Object().LocalScale(), Vector3(0.62f, 0.62f, 1));
    // Rounds up to whole lines: 7 icons at 5 to a line give (7 + 4) / 5 = 2.
    const int lines = (made + frame->m_SubIconGrid->max_per_line - 1) / frame->m_SubIconGrid->max_per_line;
    const int with_icons = Place(*frame).w;

    Manager().Close();
    open(404);
    EXPECT_EQ(shown(), first) << "the same icons again";

    // A jewel has a second text and no icons.
    open(501);
    EXPECT_TRUE(shown().IsEmpty());
    EXPECT_NE(frame->m_SubDescription->Text(), "");
    EXPECT_EQ(frame->m_SubIconSplitIMG->Alpha(), 0);
    // Each line of icons after the first must add at least 92 to the height; with 3 lines the
    // frame is more than 184 taller than the jewel's.
    EXPECT_GT(with_icons, Place(*frame).w + (lines - 1) * 92);

    // A small icon opens its own tooltip on top.
    open(404);
    first[0]->DrawTooltip(true);
    EXPECT_TRUE(Secondary().IsShown());
}

TEST_F(TooltipTest, PooledIconsGoIntoTheGridOfTheFrameBeingFilled) {
    // The icons are first made for the secondary host's frame. When they are reused for the
    // primary one they have to move to its grid, or the count there would fall short.
    Manager().Open(Text({"Below"}));
    auto property = TooltipProperty::POP<Tooltip_Equipment>();
    property->Setup(404, 0, 0, nullptr, nullptr);
    Manager().OpenFromTooltip(property);
    Manager().Close();
    property = TooltipProperty::POP<Tooltip_Equipment>();
    property->Setup(404, 0, 0, nullptr, nullptr);
    Manager().Open(property);
    const Ref<UIGrid> grid = Primary().FindTooltip<Tooltip_StaticIcon>()->m_SubIconGrid;
    int active = 0;
    for (const Ref<SceneObject>& child : grid->Object().Children()) active += child->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(active, EquipmentInfoManager::Instance().GetMakeEquipmentList(404).Count());
}

// Idle properties are kept for the next tooltip, also when the client starts again and its hosts are new ones.
TEST_F(TooltipTest, AResourceMakesItsIconsAgainInTheHostsOfANewStart) {
    const auto open = [&] {
        const auto property = TooltipProperty::POP<Tooltip_Equipment>();
        property->Setup(404, 0, 0, nullptr, nullptr);
        Manager().Open(property);
    };
    open();
    // Closing first puts the property back in its pool, which outlives the run, while the icons it
    // filled belonged to hosts that are now gone.
    Manager().Close();
    ForgetClientRun();
    // The callback advances the frames that the client needs while starting.
    StartClientWithoutTitle([] { FrameLoop::Step(); });
    open();
    int active = 0;
    for (const Ref<SceneObject>& child :
         Primary().FindTooltip<Tooltip_StaticIcon>()->m_SubIconGrid->Object().Children())
        active += child->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(active, EquipmentInfoManager::Instance().GetMakeEquipmentList(404).Count());
}

}  // namespace
}  // namespace zqd

namespace zqd {
namespace {

// Records the long-press messages that reach its object.
struct PressListener : Component {
    ZQD_COMPONENT(PressListener, Component);

public:
    void Tooltip_PreDraw() { heard.Add("pre"); }
    void Tooltip_Draw(bool show) { heard.Add(show ? "show" : "hide"); }
    // Stores the name of the enum value, so DragHide is heard as "DragHide".
    void Tooltip_DrawAdvance(eTooltipMessageType type) { heard.Add(std::string(EnumName(type))); }
    List<std::string> heard;
};

// Messages are sent by name as strings, so the handlers have to be listed here to be found.
ZQD_DESCRIBE(PressListener) {
    ZQD_HANDLERS(Tooltip_PreDraw, Tooltip_Draw, Tooltip_DrawAdvance);
}

TEST_F(TooltipTest, AMessengerPassesTheLongPressOn) {
    const Ref<PressListener> target = Add<PressListener>();
    const Ref<TooltipMessage> messenger = Add<TooltipMessage>();
    int shown = 0;
    messenger->onTooltip += Bind(target, [&] { ++shown; });
    // No target is set yet, so this message goes nowhere, which is why "pre" is heard once
    // although it is sent twice.
    messenger->Object().SendMessage("Tooltip_PreDraw");
    messenger->m_TooltipObjectTarget = &target->Object();
    messenger->Object().SendMessage("Tooltip_PreDraw");
    messenger->Object().SendMessage("Tooltip_Draw", true);
    messenger->Object().SendMessage("Tooltip_Draw", false);
    messenger->Object().SendMessage("Tooltip_DrawAdvance", eTooltipMessageType::DragHide);
    EXPECT_THAT(target->heard, testing::ElementsAre("pre", "show", "hide", "DragHide"));
    // Five messages were sent, yet the event fired a single time, so it does not follow every
    // message passed on.
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace zqd
