// Every template of the game builds: its classes, fields, sprites, references and handlers are all there, and no
// callback names a handler of its own component. None sets a text under the look's least size.

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/templates/template.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/text/text_layout.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "tests/support/game/shell_test.h"

namespace zqd {
namespace {

using EveryTemplateTest = ShellTest;

TEST_F(EveryTemplateTest, Builds) {
    for (const std::string& name : Template::AllNames()) {
        try {
            Template::Get(name)->Prototype();
        } catch (const std::exception& fault) {
            ADD_FAILURE() << fault.what();
        }
    }
}

// No text under 20 units: a label set smaller could not be read on a phone, and would not shrink to fit either.
TEST_F(EveryTemplateTest, SetsNoTextUnderTwentyUnits) {
    for (const std::string& name : Template::AllNames()) {
        const Ref<SceneObject> prototype = Template::Get(name)->Prototype();
        for (const Ref<UILabel>& label : prototype->GetComponentsInChildren<UILabel>(Inactive::Include)) {
            EXPECT_GE(label->FontSize(), 20) << name << ": " << label->Object().Name();
        }
    }
}

// Words written over a bar, as the countdowns and "ready to claim" lines of the events, the attendance and the quests
// are, keep a step of the look clear of the bar's top and bottom edges, so that the bar reads as the words' banner.
// A bar that fills the stack around it carries that stack's words too. The gauges under a card, in a battle or a
// collection, are a card's readouts rather than banners, and keep the card's small size.
TEST_F(EveryTemplateTest, WordsOnABarStandClearOfItsEdges) {
    constexpr float kClearance = 8;
    const List<std::pair<std::string, std::string>> gauges = {{"UIBattle_Card", "m_HPGauge"},
                                                              {"UIBattle_Card", "m_ShieldGauge"},
                                                              {"UIBattle_Card", "m_ActiveTimeGauge"},
                                                              {"UIPageDuel2PopupBattle", "Hp"},
                                                              {"PAGE_Collection", "m_CardPieceProgress"}};
    int bars = 0;
    for (const std::string& name : Template::AllNames()) {
        const Ref<SceneObject> prototype = Template::Get(name)->Prototype();
        for (const Ref<UIProgressBar>& bar : prototype->GetComponentsInChildren<UIProgressBar>(Inactive::Include)) {
            const Ref<UIWidget> shape = bar->Object().GetComponent<UIWidget>();
            if (!shape || gauges.Contains({name, bar->Object().Name()})) continue;
            List<Ref<UILabel>> words = bar->Object().GetComponentsInChildren<UILabel>(Inactive::Include);
            SceneObject* holder = bar->Object().RawParent();
            const Ref<UIWidget> around = holder ? holder->GetComponent<UIWidget>() : Ref<UIWidget>();
            if (around && around->Height() == shape->Height() && around->Width() == shape->Width()) {
                for (const Ref<UILabel>& label : holder->GetComponentsInChildren<UILabel>(Inactive::Include)) {
                    if (!words.Contains(label)) words.Add(label);
                }
            }
            for (const Ref<UILabel>& label : words) {
                ++bars;
                const float line = static_cast<float>(label->FontSize()) * TextLayout::kLineHeight;
                EXPECT_GE(static_cast<float>(shape->Height()), line + 2 * kClearance)
                    << name << ": " << bar->Object().Name() << " carries " << label->Object().Name() << " at "
                    << label->FontSize();
            }
        }
    }
    EXPECT_GE(bars, 9) << "the events', the attendance's, the quests' and the card pieces' bars";
}

}  // namespace
}  // namespace zqd
