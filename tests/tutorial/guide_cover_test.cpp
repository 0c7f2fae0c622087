// What the journeys' driver tells of a guide that hides the screen: a ring that runs off the screen, and a hand judged
// where it stands, however often it is judged.

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/clip_player.h"
#include "engine/window/screen.h"
#include "shell/game_main.h"
#include "tests/driver/guide_cover.h"
#include "tests/support/game/online_test.h"
#include "tutorial/dialogue_main.h"
#include "tutorial/dialogue_manager.h"
#include "tutorial/ui_dialogue.h"
#include "ui/services/game_menu.h"
#include "ui/widgets/ui_guide.h"
#include "ui/widgets/ui_guide_places.h"

namespace zqd {
namespace {

class GuideCoverTest : public OnlineTest {
protected:
    GuideCoverTest() { LogIn("newcomer"); }
    ~GuideCoverTest() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

    static void Load(const std::string& page) {
        GameMain::Instance().LoadPage(page, {});
        PumpUntil([&] { return GameMain::Instance().CurrentPageName() == page; });
        Settle();
        StepFor(1);
    }

    // Guides the player to the object and waits until the guide has faded in.
    static Ref<UI_Dialogue> GuideTo(int scene, const Ref<SceneObject>& object) {
        DialogueManager::Instance()->Guide(scene, 1, object, true);
        const Ref<UI_Dialogue> dialogue = DialogueManager::Instance()->GetDialog();
        PumpUntil([&] { return dialogue->m_Guide->IsShow(); });
        StepFor(1);
        return dialogue;
    }

    static bool Tells(const List<driver::HiddenText>& hidden, const std::string& by) {
        return hidden.Exists([&](const driver::HiddenText& each) { return each.by == by && each.own; });
    }

    static List<Ref<UISprite>> Rings(const UIGuide& guide) {
        List<Ref<UISprite>> rings;
        for (const Ref<UISprite>& sprite : guide.Object().GetComponentsInChildren<UISprite>()) {
            if (sprite->Object().Name() == "m_Point") rings.Add(sprite);
        }
        return rings;
    }
};

// The guide's own rings stay on the screen around a button in its corner, at the lobby's foot and at every shape; a
// ring moved past the screen's edge is told.
TEST_F(GuideCoverTest, ARingThatRunsOffTheScreenIsTold) {
    for (const auto& [width, height] : {std::pair{1600, 1000}, {1024, 768}, {2160, 960}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Screen::SetSize(width, height);
        Load("PAGE_Main");
        const Ref<Dialogue_Main> lobby = As<Dialogue_Main>(DialogueManager::Instance());
        ASSERT_TRUE(lobby);
        Ref<UI_Dialogue> dialogue = GuideTo(202, lobby->m_Guide_CardManagement);
        EXPECT_FALSE(Tells(driver::WordsUnderTheGuide(*dialogue), "the ring runs off"));
        dialogue->m_Guide->Close(false);

        Load("PAGE_CardManagement");
        dialogue = GuideTo(204, GameMenu::Current().BackButtonGuideAnchor());
        EXPECT_FALSE(Tells(driver::WordsUnderTheGuide(*dialogue), "the ring runs off"));

        // Carried to the screen's foot, half of each ring lies beyond it.
        const SceneObject& root = GameMain::Instance().GetRoot()->Object();
        const float foot = RelativeWidgetBounds(root, *dialogue->m_Guide->Object().FindDescendant("m_GuideBG")).Min().y;
        for (const Ref<UISprite>& ring : Rings(*dialogue->m_Guide)) {
            const Vector3 drawn = RelativeWidgetBounds(root, ring->Object()).center;
            const Vector3 at = ring->Object().LocalPosition();
            const float units = RelativeMatrix(*ring->Object().RawParent(), &root).TransformVector({0, 1, 0}).y;
            ring->Object().SetLocalPosition({at.x, at.y - (drawn.y - foot) / units, at.z});
        }
        EXPECT_TRUE(Tells(driver::WordsUnderTheGuide(*dialogue), "the ring runs off"));
        dialogue->m_Guide->Close(false);
    }
}

// Judged again and again while it taps, the hand still taps from where it rests: judging it moves it nowhere.
TEST_F(GuideCoverTest, TheHandIsJudgedWithoutMovingIt) {
    Load("PAGE_Main");
    const Ref<Dialogue_Main> lobby = As<Dialogue_Main>(DialogueManager::Instance());
    ASSERT_TRUE(lobby);
    const Ref<UI_Dialogue> dialogue = GuideTo(202, lobby->m_Guide_CardManagement);
    SceneObject& finger = *dialogue->m_Guide->Object().FindDescendant("m_Finger");
    const Ref<ClipPlayer> tap = finger.GetComponent<ClipPlayer>();
    ASSERT_TRUE(tap && tap->IsPlaying());
    const auto rest = [&] {
        tap->Sample({}, 0);
        return finger.LocalPosition();
    };
    const Vector3 before = rest();
    for (int i = 0; i < 24; ++i) {
        // At moments all through the tap.
        StepFor(0.07f);
        driver::WordsUnderTheGuide(*dialogue);
    }
    StepFor(0.07f);
    EXPECT_LT(Distance(rest(), before), 0.5f);
}

// A guide placed from the searches' memory stands just where searches anew put it: on each page and at each shape of
// the screen, shown once and again, with what was remembered of the others kept.
TEST_F(GuideCoverTest, TheWordsStandWhereSearchesAnewPutThem) {
    // Where the words, the picture, the hand and the buttons stand, and how the hand is turned.
    struct Placed {
        List<Bounds> parts;
        Vector3 buttons;
        Vector3 turned;
        bool operator==(const Placed&) const = default;
    };
    const auto place = [](int width, int height, bool lobby) {
        Screen::SetSize(width, height);
        Load(lobby ? "PAGE_Main" : "PAGE_CardManagement");
        Ref<SceneObject> object = GameMenu::Current().BackButtonGuideAnchor();
        if (lobby) {
            const Ref<Dialogue_Main> main = As<Dialogue_Main>(DialogueManager::Instance());
            if (main) object = main->m_Guide_CardManagement;
        }
        const Ref<UI_Dialogue> dialogue = GuideTo(lobby ? 202 : 204, object);
        StepFor(0.2f);
        const UIGuide& guide = *dialogue->m_Guide;
        const Placed placed{guide.ShownParts(), guide.ButtonsPlace()->Position(),
                            guide.Object().FindDescendant("m_Hand")->LocalEulerAngles()};
        dialogue->m_Guide->Close(false);
        return placed;
    };
    const std::vector<std::tuple<int, int, bool>> cases{{1440, 960, true},  {1440, 960, false}, {1024, 768, true},
                                                        {1024, 768, false}, {2160, 960, false}, {1440, 960, true}};
    std::vector<Placed> remembered;
    for (const auto& [width, height, lobby] : cases) remembered.push_back(place(width, height, lobby));
    guide_places::RememberSearches(false);
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& [width, height, lobby] = cases[i];
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + (lobby ? " lobby" : " cards"));
        const Placed anew = place(width, height, lobby);
        EXPECT_FALSE(anew.parts.IsEmpty());
        EXPECT_TRUE(remembered[i] == anew);
    }
    guide_places::RememberSearches(true);
}

}  // namespace
}  // namespace zqd
