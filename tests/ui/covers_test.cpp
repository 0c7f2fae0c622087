/*
 * Tests helpers laid over other widgets: one that greys out a control, one that waits for a touch
 * on a slot, one that finds links in a label and one that selects by dragging. Boxes are placed at
 * known coordinates around the centre and touched there, and the callbacks write to a log that
 * shows which touches were reported.
 */
#include <gmock/gmock.h>

#include "base/format.h"
#include "engine/templates/template.h"
#include "engine/toolkit/controls/click_area.h"
#include "tests/support/engine/touch_test.h"
#include "ui/widgets/small_buttons.h"
#include "ui/widgets/ui_change_cover.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_url_click.h"

namespace zqd {
namespace {

class CoversTest : public TouchTest {
protected:
    std::string log;
};

TEST_F(CoversTest, DisablingRestoresOnlyWhatItChanged) {
    const Ref<SceneObject> control = Box("Control", {}, {100, 100});
    const auto child = [&](const char* name) { return Box(name, {}, {10, 10}, control)->GetComponent<UIWidget>(); };
    const Ref<UIWidget> recoloured = child("Recoloured"), faded = child("Faded"), ignored = child("Ignored");
    const Ref<ClickArea> area = control->AddComponent<ClickArea>();
    const Ref<ClickArea> never_on = faded->Object().AddComponent<ClickArea>();
    never_on->SetEnabled(false);
    const Ref<UIDisable> disable = control->AddComponent<UIDisable>();
    disable->m_DontChangeAlpha = true;
    disable->m_IgnoreWidgets = {ignored};

    disable->SetDisable(true);
    // The second call must not take the grey colours and the disabled area for the original state,
    // or enabling would restore those.
    disable->SetDisable(true);
    EXPECT_EQ(faded->GetColor(), Color::Gray());
    EXPECT_EQ(ignored->GetColor(), Color::White());
    EXPECT_FALSE(area->Enabled());
    // Both changes happen while disabled. The red one no longer has the grey that was set, so it
    // is left alone; the faded one changed in alpha alone, so it gets white back and keeps 0.25.
    recoloured->SetColor(Color::Red());
    faded->SetAlpha(0.25f);
    disable->SetDisable(false);
    EXPECT_EQ(recoloured->GetColor(), Color::Red());
    EXPECT_EQ(faded->GetColor(), Color::White().WithAlpha(0.25f));
    EXPECT_TRUE(area->Enabled());
    // This area was off before the control was disabled, so enabling must not switch it on.
    EXPECT_FALSE(never_on->Enabled());
}

TEST_F(CoversTest, TheChangeCoverReportsOneTouch) {
    const Ref<UIChangeCover> cover = Template("Test", "<ChangeCover/>", "test.xml").Instantiate<UIChangeCover>(root);
    List<Ref<UIWidget>> slots;
    for (int i = 0; i < 5; ++i) slots.Add(Box("Slot", {200.f * i - 400, 0}, {140, 200})->GetComponent<UIWidget>());
    cover->Init();
    // The last slot is centred at 400 and 140 wide, so it spans 330 to 470 and contains the first
    // touch. Slots are reported from 1, hence "5", and a touch beside them gives 0. GetFocusCover
    // counts from 0.
    for (const Vector2 touch : {Vector2(460, 90), Vector2(-600, 400)}) {
        cover->Setup(slots, Bind(this, [this](int slot) { log += Format("{0} ", slot); }));
        EXPECT_TRUE(cover->GetFocusCover(4));
        EXPECT_FALSE(cover->GetFocusCover(5));
        Tap(touch);
        // The centre lies on the middle slot, yet nothing is logged: one Setup reports one touch.
        Tap({});
    }
    EXPECT_EQ(log, "5 0 ");
}

TEST_F(CoversTest, ALabelReportsTheLinkUnderTheFinger) {
    const Ref<UILabel> label = Make<UILabel>("Text", root);
    label->SetText("No link");
    EXPECT_FALSE(UIUrlClick::CHECK_URL_CLICK(label, false));
    label->SetText("[url=sword]Sword[/url] and quite some more words");
    UIUrlClick::CHECK_URL_CLICK(
        label, false, Bind(this, [this](Ref<UILabel>, const std::string& link, Vector3) { log += link + " "; }),
        Bind(this, [this](Ref<UILabel>) { log += "none "; }));
    // Ten units from the left edge is within "Sword"; the centre is among the plain words and
    // calls the second callback.
    Tap({label->LocalRect().x + 10, 0});
    Tap({});
    // Passing true ends the watch, so the last tap logs nothing.
    UIUrlClick::CHECK_URL_CLICK(label, true);
    Tap({});
    EXPECT_EQ(log, "sword none ");
}

TEST_F(CoversTest, ADragSelectsWhatItCrosses) {
    List<Ref<UIDragSelectObject>> stars;
    for (int i = 0; i < 4; ++i) {
        const Ref<SceneObject> star = Box("Star", {100.f * i, 0}, {100, 100});
        star->AddComponent<ClickArea>();
        stars.Add(star->AddComponent<UIDragSelectObject>())->Init(i, false, {});
    }
    // The boxes touch each other, centred 100 apart. The drag ends in the middle of the third, and
    // the fourth begins at 250.
    Drag({}, {200, 0});
    EXPECT_TRUE(stars[1]->IsSelected() && stars[2]->IsSelected());
    EXPECT_FALSE(stars[3]->IsSelected());
    // A tap on a selected star takes its selection away.
    Tap({200, 0});
    EXPECT_FALSE(stars[2]->IsSelected());
}

}  // namespace
}  // namespace zqd
