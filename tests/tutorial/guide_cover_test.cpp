// What the journeys' driver tells of a guide that hides the screen: a ring that runs off the screen, and a hand judged
// where it stands, however often it is judged.

#include <algorithm>
#include <random>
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
    // Unless `moved`, what stands beside the object stays where the page puts it; else it is moved a little aside, so
    // that the words keep clear of boxes elsewhere while they are laid out just as before.
    const auto place = [](int width, int height, bool lobby, bool moved) {
        Screen::SetSize(width, height);
        Load(lobby ? "PAGE_Main" : "PAGE_CardManagement");
        Ref<SceneObject> object = GameMenu::Current().BackButtonGuideAnchor();
        if (lobby) {
            const Ref<Dialogue_Main> main = As<Dialogue_Main>(DialogueManager::Instance());
            if (main) object = main->m_Guide_CardManagement;
        }
        // Moved back once the guide closes: the page stays loaded for the next.
        const auto move = [&](float by) {
            if (!moved || !object || !object->RawParent()) return;
            SceneObject& beside = *object->RawParent();
            for (int i = 0; i < beside.ChildCount(); ++i) {
                SceneObject& other = beside.Child(i);
                if (&other != &*object) other.SetLocalPosition(other.LocalPosition() + Vector3(30, 20, 0) * by);
            }
        };
        move(1);
        const Ref<UI_Dialogue> dialogue = GuideTo(lobby ? 202 : 204, object);
        StepFor(0.2f);
        const UIGuide& guide = *dialogue->m_Guide;
        const Placed placed{guide.ShownParts(), guide.ButtonsPlace()->Position(),
                            guide.Object().FindDescendant("m_Hand")->LocalEulerAngles()};
        dialogue->m_Guide->Close(false);
        move(-1);
        return placed;
    };
    const std::vector<std::tuple<int, int, bool, bool>> cases{
        {1440, 960, true, false}, {1440, 960, true, true},   {1440, 960, false, false}, {1440, 960, false, true},
        {1024, 768, true, false}, {1024, 768, false, false}, {2160, 960, false, false}, {1440, 960, true, false}};
    // The overlay's buttons stand elsewhere at the first guide of the account, memory or not.
    place(1440, 960, true, false);
    std::vector<Placed> remembered;
    for (const auto& [width, height, lobby, moved] : cases) remembered.push_back(place(width, height, lobby, moved));
    guide_places::RememberSearches(false);
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& [width, height, lobby, moved] = cases[i];
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + (lobby ? " lobby" : " cards") +
                     (moved ? " moved" : ""));
        const Placed anew = place(width, height, lobby, moved);
        EXPECT_FALSE(anew.parts.IsEmpty());
        EXPECT_TRUE(remembered[i] == anew);
    }
    guide_places::RememberSearches(true);
}

// The searches answer from memory as they answer anew, over boxes, reaches, finger ends, the places farther off, the
// placing to better and the answers of the hand's links that change one at a time between searches that are otherwise
// the same, and over those same searches asked again; a crowded screen leaves the search around the object no free
// place near it.
TEST_F(GuideCoverTest, SearchesFromMemoryAnswerAsSearchesAnew) {
    using guide_places::Box;
    using guide_places::GuideCover;
    using guide_places::GuideLayout;
    using guide_places::Placing;
    Load("PAGE_Main");
    const Ref<Dialogue_Main> lobby = As<Dialogue_Main>(DialogueManager::Instance());
    ASSERT_TRUE(lobby);
    const Ref<UI_Dialogue> dialogue = GuideTo(202, lobby->m_Guide_CardManagement);
    dialogue->m_Guide->Close(false);
    const SceneObject& root = GameMain::Instance().GetRoot()->Object();
    SceneObject& guide = dialogue->m_Guide->Object();
    const Bounds screen = RelativeWidgetBounds(root, *guide.FindDescendant("m_MainRoot"));
    std::uniform_real_distribution<float> across(screen.Min().x, screen.Max().x);
    std::uniform_real_distribution<float> up(screen.Min().y, screen.Max().y);
    std::uniform_real_distribution<float> side(20, 300);
    // Crowded boxes lie around the object alone, and leave the screen's far side free.
    const Vector3 object = RelativeMatrix(*guide.FindDescendant("m_GuidePosition"), &root).TransformPoint({});
    std::uniform_real_distribution<float> around_x(object.x - 360, object.x + 360);
    std::uniform_real_distribution<float> around_y(object.y - 260, object.y + 260);
    const auto some_box = [&](std::mt19937& random, int i, bool crowded) {
        const float x = crowded ? around_x(random) : across(random);
        const float y = crowded ? around_y(random) : up(random);
        return Box(Bounds::FromCorners({x, y, 0}, {x + side(random), y + side(random) / 2, 0}),
                   static_cast<float>(1 + i % 3), i % 4 != 0);
    };
    const auto text = [](const std::optional<Placing>& placing) {
        if (!placing) return std::string("none");
        return std::to_string(placing->spot.x) + "," + std::to_string(placing->spot.y) + " " +
               std::to_string(placing->near_side) + std::to_string(static_cast<int>(placing->over)) +
               std::to_string(placing->scale) + std::to_string(placing->buttons_left);
    };
    // Whether the changes move what is found.
    bool moves = false;
    for (const bool with_picture : {false, true}) {
        for (const Vector2 beside : {Vector2(), Vector2(180, 60)}) {
            const GuideLayout layout(root, screen, *guide.FindDescendant("m_GuideImage"),
                                     *guide.FindDescendant("m_GuideTextFrame"),
                                     *guide.FindDescendant("m_GuidePosition"), {0, 90}, with_picture, beside);
            const List<Vector3> spots{{0, 200, 0}, {0, -200, 0}, {200, 0, 0}, {-200, 0, 0}};
            // Each search by what it finds, over one run of changes.
            // A placing at the screen's corner farthest from the object.
            const Vector3 far_corner{object.x < screen.center.x ? screen.Max().x - 200 : screen.Min().x + 200,
                                     object.y < screen.center.y ? screen.Max().y - 150 : screen.Min().y + 150, 0};
            const Vector3 far_spot = layout.ToGuide(far_corner);
            const auto run = [&](int count, bool crowded) {
                std::mt19937 changes(5);
                List<Box> boxes;
                for (int i = 0; i < count; ++i) boxes.Add(some_box(changes, i, crowded));
                std::optional<Box> finger;
                float reach = 120;
                float farther = 400;
                bool best_far = false;
                // The hand leads to the words on the object's right, or on its left.
                bool linked_right = true;
                List<std::string> found;
                for (int ask = 0; ask < 48; ++ask) {
                    switch (changes() % 7) {
                        case 0: boxes[static_cast<int>(changes() % static_cast<unsigned>(count))].left += 40; break;
                        case 1: reach += 40; break;
                        case 2: finger = Box(Bounds{{across(changes), up(changes), 0}, {60, 60, 0}}, 100); break;
                        case 3: farther += 160; break;
                        case 4: best_far = !best_far; break;
                        default: linked_right = !linked_right; break;
                    }
                    GuideCover cover(layout, boxes, screen, std::nullopt, finger);
                    cover.SetReach(Bounds{{0, 0, 0}, {100, 100, 0}}, reach, spots[0]);
                    const List<Vector3> nearby = layout.Nearby(spots, 2 * reach);
                    const auto [at, least] = guide_places::AtTheSpots(cover, spots, with_picture, beside.x > 0);
                    std::optional<Placing> over_finger;
                    const std::optional<Placing> free =
                        guide_places::FreeNear(cover, nearby, with_picture, beside.x > 0, &over_finger);
                    const std::optional<Placing> over =
                        guide_places::OverPicturesNear(cover, nearby, with_picture, beside.x > 0);
                    GuideCover around(layout, boxes, screen, std::nullopt, finger);
                    const Placing placed = guide_places::AroundTheObject(
                        around, layout.Nearby(spots, reach), layout.Nearby({}, farther, reach), with_picture,
                        beside.x > 0, [&](const Placing& placing) { return (placing.spot.x > 0) == linked_right; },
                        Placing{best_far ? Vector3(far_spot.x, far_spot.y, 0) : spots[0]});
                    found.Add(text(at) + " " + std::to_string(least) + " / " + text(free) + " / " + text(over_finger) +
                              " / " + text(over) + " / " + text(placed));
                }
                return found;
            };
            for (const auto& [count, crowded] : {std::pair{90, false}, std::pair{160, true}}) {
                guide_places::RememberSearches(false);
                const List<std::string> anew = run(count, crowded);
                guide_places::RememberSearches(true);
                const List<std::string> remembered = run(count, crowded);
                const List<std::string> again = run(count, crowded);
                EXPECT_EQ(remembered, anew);
                EXPECT_EQ(again, anew);
                moves = moves || anew.Exists([&](const std::string& each) { return each != anew[0]; });
            }
        }
    }
    EXPECT_TRUE(moves);
}

}  // namespace
}  // namespace zqd
