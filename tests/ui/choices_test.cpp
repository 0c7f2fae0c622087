/*
 * Drives widgets that offer a choice or show a state: tabs, combo boxes, sprites with several
 * looks, labels that shrink together, cost tags and held buttons. Most are built from short
 * templates written in the tests. Callbacks append words to one log, so a single comparison at the
 * end checks which calls came, in which order, and that no others did. Clicks are usually sent to
 * the object as messages; the last test posts real touches because there the hold and the tap
 * compete for one finger.
 */
#include "base/format.h"
#include "engine/templates/template.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_root.h"
#include "engine/window/input.h"
#include "net/packets/reward.h"
#include "tests/support/system/game_test.h"
#include "ui/widgets/small_components.h"
#include "ui/widgets/ui_combo_box.h"
#include "ui/widgets/ui_cost_button.h"
#include "ui/widgets/ui_label_scale_adjust.h"
#include "ui/widgets/ui_sprite_multi.h"
#include "ui/widgets/ui_tabs.h"

namespace zqd {
namespace {

class ChoicesTest : public GameTest {
protected:
    // The switch for shared shrinking is static, so the test that turns it on would otherwise
    // change the labels of later tests.
    ~ChoicesTest() override { UILabel::g_shrink_scale_adjust = false; }

    template <class T>
    Ref<T> Build(std::string_view xml) {
        return Template("Test", xml, "test.xml").Instantiate<T>(root_);
    }
    static void Click(const Ref<Component>& target) { target->Object().SendMessage("OnClick"); }

    // The keys are 0, 1 and so on, and 0 is selected.
    Ref<UIComboBox> ComboBox(int count) {
        const Ref<UIComboBox> box = Build<UIComboBox>("<ComboBox/>");
        UIComboBox::Entries entries{.keys = List<int>(), .dynamic = true};
        for (int i = 0; i < count; ++i) entries.titles.Add(std::to_string(entries.keys->Add(i)));
        // In the log a choice is its key, with "!" when it was forced, a deletion is "-" and the
        // key, and opening is "open".
        box->Init(0, entries,
                  Bind(this, [this](int key, bool forced) { log += Format("{0}{1} ", key, forced ? "!" : ""); }),
                  Bind(this, [this](int key) { log += Format("-{0} ", key); }), Bind(this, [this] { log += "open "; }));
        return box;
    }

    std::string log;
};

TEST_F(ChoicesTest, TabsKeepOneChoiceOrToggleIt) {
    const Ref<UITabManager> tabs = Build<UITabManager>(
        R"(<TabBar class="UITabManager"><TabButton name="A"/><TabButton name="B"><UITabButtonBodyBase bind="m_Body"/></TabButton></TabBar>)");
    const Ref<UITabButton> second = tabs->m_TabButtons[1];
    for (const bool toggles : {false, true}) {
        tabs->m_EnableOnOff = toggles;
        tabs->Init(Bind(this, [this](Ref<UITabButton> tab, bool begin) {
            log += (tab ? tab->Object().Name() : "none") + (begin ? "! " : " ");
        }));
        // There are two tabs, so 7 is out of range. Without toggling, the bar falls back to the
        // first tab and logs "A!"; with toggling it may have no choice and logs "none!". In the
        // second pass B is still chosen from the first, so it must be cleared here, or the next
        // click would turn it off.
        tabs->Begin(7);
        Click(second);
        EXPECT_TRUE(second->m_Body->IsShow());
        EXPECT_FALSE(tabs->m_TabButtons[0]->IsSelected());
        // The second click on the chosen tab does nothing in the first pass, not even a call. In
        // the second pass it closes the body and reports "none".
        Click(second);
        EXPECT_EQ(second->m_Body->IsShow(), !toggles);
    }
    EXPECT_EQ(log, "A! B none! B none ");
}

TEST_F(ChoicesTest, AComboBoxSelectsAndDeletesButNotWhileItMoves) {
    const Ref<UIComboBox> box = ComboBox(3);
    const auto items = box->ComboBoxItems();
    Click(box->m_TopItem);
    // This click comes while the list is still opening and is dropped; the same click after a
    // second of stepping is the one that logs "2".
    Click(items[2]);
    StepFor(1);
    EXPECT_FALSE(items[0]->Object().ActiveSelf()) << "it is on top already";
    EXPECT_EQ(items[2]->Object().LocalPosition().y, -136);
    Click(items[2]);
    StepFor(1);
    // A disabled box ignores the click on its top entry, so "open" is logged once. Changes made by
    // code still go through, as the forced "1!" shows.
    box->IsDisable = true;
    Click(box->m_TopItem);
    box->OnForceChange(1, true);
    // Entry 1 is the current one, so its deletion moves the key to 0. The log gets "-1" but no new
    // choice: a caller who follows the key has to read it again after a deletion.
    box->OnDeletedItem(items[1], false);
    EXPECT_EQ(box->NowKey(), 0);
    box->OnDeletedItem(items[2], false);
    EXPECT_EQ(box->NowKey(), -1);
    EXPECT_EQ(log, "open 2 1! -1 -2 ");

    box->UnInit();
    EXPECT_EQ(box->m_ItemContainer->GetItemCount(), 1);
}

TEST_F(ChoicesTest, AComboBoxOpensInRows) {
    const Ref<UIComboBox> box = ComboBox(5);
    // The current entry stays in the list, so five entries in two columns fill three rows. Counted
    // from 0, entry 3 stands in column 1 of row 1, at x 280 and y -104.
    box->m_bNotViewSameTopItem = false;
    box->m_ColumnCount = 2;
    box->m_WidgetStretch = true;
    box->m_WidgetsWhenShow = {Add<UIWidget>()};
    // The second argument skips the movement, so places and sizes can be read without stepping.
    box->Open(true, true);
    EXPECT_EQ(box->ComboBoxItems()[3]->Object().LocalPosition(), Vector3(280, -32 - 2 * 36, 0));
    // Two columns of 280 make the width of 560 before the extra; three rows of 36 and a margin of
    // 8 make a height of 116.
    EXPECT_EQ(box->m_WidgetsWhenShow[0]->Size(), Vector2(560 + box->m_WidgetWidthPlus, 3 * 36 + 8));
}

// The open list stands on a backdrop from the top entry's edge to below its last entry, as wide as its entries, so
// that what lies behind it does not show between them.
TEST_F(ChoicesTest, AnOpenComboBoxHidesWhatLiesBehindItsEntries) {
    const Ref<UIComboBox> box = ComboBox(3);
    ASSERT_EQ(box->m_WidgetsWhenShow.Count(), 1);
    const Ref<UIWidget> backdrop = box->m_WidgetsWhenShow[0];
    EXPECT_EQ(backdrop->Alpha(), 0);
    box->Open(true, true);
    const auto items = box->ComboBoxItems();
    const float entry = items[1]->GetHeight();
    EXPECT_EQ(backdrop->Alpha(), 1);
    EXPECT_GT(backdrop->Width(), items[1]->GetWidth()) << "wider than the entries";
    const float top = backdrop->Object().LocalPosition().y;
    EXPECT_EQ(top, -box->m_TopItem->GetHeight() / 2) << "from the top entry's edge";
    // The backdrop hangs down from its position, so its lower edge is the top minus the height. An
    // entry's position is its middle, hence the half entry.
    EXPECT_LE(top - backdrop->Height(), items[2]->Object().LocalPosition().y - entry / 2) << "to below the last";
    box->Open(false, true);
    EXPECT_EQ(backdrop->Alpha(), 0);
}

TEST_F(ChoicesTest, AComboBoxWithNothingToShowDoesNotHang) {
    const Ref<UIComboBox> box = ComboBox(1);
    // The only entry is already on top, so no entry has to move. The clicks open, close and open
    // again with no time between them; a box still waiting for a movement to end would drop the
    // later ones.
    for (int i = 0; i < 3; ++i) Click(box->m_TopItem);
    EXPECT_EQ(log, "open open ");
}

TEST_F(ChoicesTest, ASpriteIgnoresALookThatItLacks) {
    const Ref<UISpriteMulti> multi = Build<UISpriteMulti>(R"(
        <Sprite class="UISpriteMulti" sprite="tab" size="10">
          <SpriteMultiData m_SpriteName="tab"/>
          <SpriteMultiData m_SpriteName="row" m_PixelPerfect="false" m_Width="70" m_Height="30"/>
        </Sprite>)");
    multi->SetActiveName("row");
    EXPECT_EQ(multi->ActiveIndex(), 1);
    // The looks are numbered 0 and 1, so 2 does not exist, and neither does one named "star".
    // After both misses no look is active, but the sprite keeps the picture and the size of the
    // last good one.
    multi->SetActiveIndex(2);
    multi->SetActiveName("star");
    EXPECT_EQ(multi->ActiveIndex(), -1);
    EXPECT_EQ(multi->Sprite()->SpriteName(), "row");
    EXPECT_EQ(multi->Sprite()->Size(), Vector2(70, 30));
}

TEST_F(ChoicesTest, AGroupOfLabelsShrinksAlike) {
    UILabel::g_shrink_scale_adjust = true;
    // The group is tried alone and with a grid on the same node, since both act on the same
    // labels.
    for (const char* arranger : {"", "UIGrid"}) {
        const Ref<UILabelScaleAdjust> group = Build<UILabelScaleAdjust>(Format(R"(
            <Node class="UILabelScaleAdjust {0}">
              <Label bind="m_LabelList" size="150 40" overflow="ShrinkContent" max_lines="1" literal="Short"/>
              <Label bind="m_LabelList" size="150 40" overflow="ShrinkContent" max_lines="1" literal="A much longer text"/>
            </Node>)",
                                                                               arranger));
        Step(2);
        // The long text does not fit into 150 and sets the scale of the group. The short label has
        // to take that scale too, or the two would differ in size.
        EXPECT_LT(group->FixedScale(), 0.9f) << arranger;
        for (const Ref<UILabel>& label : group->m_LabelList) EXPECT_EQ(label->Scale(), group->FixedScale()) << arranger;
    }
}

TEST_F(ChoicesTest, ACostThatCannotBePaidIsRed) {
    const Ref<UICostButton> tag = Build<UICostButton>(R"(
        <Stack class="UICostButton">
          <Label bind="m_FreeRoot" literal="Free"/>
          <Row bind="m_CostRoot"><Sprite class="UIIcon" bind="m_CostIcon" size="32"/><Label bind="m_CostText"/></Row>
        </Stack>)");
    tag->Setup(nullptr);
    EXPECT_EQ(tag->m_CostRoot->Alpha(), 0);
    tag->Setup(MakeShared<CS_RewardData>(eREWARD_TYPE::Gold, 0, 1500));
    EXPECT_EQ(tag->m_FreeRoot->Alpha(), 0);
    // The colour code wraps the whole amount, minus sign and thousands separator included: 1500
    // becomes -1,500.
    EXPECT_EQ(tag->m_CostText->Text(), "[E2574C]-1,500[-]");
}

TEST_F(ChoicesTest, AHeldControlCallsOnce) {
    const Ref<UIPressingCallback> control = Add<UIPressingCallback>();
    control->onPressing += Bind(this, [this] { log += "held "; });
    // 0.4 seconds is too short to count as a hold. Two seconds is long enough and still calls
    // once, so the call does not repeat while the finger stays down.
    for (const float seconds : {0.4f, 2.f}) {
        control->Object().SendMessage("OnPress", true);
        StepFor(seconds);
        control->Object().SendMessage("OnPress", false);
        StepFor(1);
    }
    EXPECT_EQ(log, "held ");
}

// A button that a hold also serves, such as a chat button whose hold opens the macros: a finger held long enough calls
// the hold's list and its release is no tap; a short tap is a tap alone.
TEST_F(ChoicesTest, AHoldThatCalledItsListIsNoTap) {
    const Ref<UISprite> box = AddBox(Color::White());
    box->Object().AddComponent<ClickArea>();
    const Ref<UIButton> button = box->Object().AddComponent<UIButton>();
    const Ref<UIPressingCallback> control = box->Object().AddComponent<UIPressingCallback>();
    button->click += Bind(this, [this] { log += "tap "; });
    control->onPressing += Bind(this, [this] { log += "held "; });
    Step();
    // Touches are given in pixels and the view's size in units, so the middle has to be converted.
    const Vector2 middle = UIRoot::ViewSize() / 2 * UIRoot::PixelsPerUnit();
    // The long hold logs "held" and its release nothing; the short touch logs "tap". A release
    // that counted as a tap would give "held tap tap".
    for (const float seconds : {1.f, 0.1f}) {
        Input::Post(InputEvent::TouchDown(middle));
        StepFor(seconds);
        Input::Post(InputEvent::TouchUp(middle));
        StepFor(1);
    }
    EXPECT_EQ(log, "held tap ");
}

}  // namespace
}  // namespace zqd
