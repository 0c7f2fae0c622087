// The lobby's controller over a lobby that has arrived: what it points at when several tutorials are due at once, and
// the client tutorial that an unlock popup queues.

#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/window/screen.h"
#include "net/packets/account_login_enums.h"
#include "player/player_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/lobby/ui_menu_point.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/save/save_data.h"
#include "tables/talk_info.h"
#include "tests/support/game/online_test.h"
#include "tutorial/dialogue_main.h"
#include "tutorial/dialogue_manager.h"
#include "tutorial/ui_dialogue.h"
#include "tutorial/ui_talk.h"
#include "ui/framework/popup_manager.h"
#include "ui/services/game_menu.h"
#include "ui/widgets/ui_guide.h"

namespace zqd {
namespace {

// A player who has done every tutorial, in the lobby.
class LobbyTutorialTest : public OnlineTest {
protected:
    LobbyTutorialTest() {
        LogIn("veteran");
        GameMain::Instance().LoadPage("PAGE_Main");
        for (int round = 0; round < 6; ++round) {
            Settle();
            Exchange();
        }
        controller_ = As<Dialogue_Main>(DialogueManager::Instance());
    }

    // What the controller points at on a later arrival, and closes it again.
    Ref<SceneObject> PointedAtNextArrival() {
        controller_->Init();
        EXPECT_TRUE(controller_->CheckAllDialogue());
        const Ref<SceneObject> pointed = UICamera::LockInputExceptObject;
        controller_->CloseGuide();
        return pointed;
    }

    Ref<Dialogue_Main> controller_;
};

TEST_F(LobbyTutorialTest, OneIntroductionAtATimeAndNoneBesideAForcedTutorial) {
    ASSERT_TRUE(controller_);
    ASSERT_FALSE(controller_->IsShow()) << "nothing is due for the veteran";
    ASSERT_TRUE(controller_->mGuide_Arena && controller_->mGuide_Duel);
    // Both the lab and the second duel have opened and neither has been introduced.
    SaveData::Instance().ClientDialogueFlagV2_Update(eClientDialogueFlagV2::None);

    EXPECT_EQ(PointedAtNextArrival(), controller_->mGuide_Arena) << "the lab comes first";
    EXPECT_TRUE(controller_->CheckAllDialogue()) << "the second duel is still due";
    EXPECT_FALSE(UICamera::LockInputExceptObject) << "but not offered on the same visit";

    SaveData::Instance().ClientDialogueFlagV2_Complete(eClientDialogueFlagV2::ArenaLabIntroduce);
    EXPECT_EQ(PointedAtNextArrival(), controller_->mGuide_Duel);

    PlayerData::Instance().UpdateForcedDialogueStep(eFORCED_DIALOGUE_TYPE::EquipmentGuide, 1);
    EXPECT_EQ(PointedAtNextArrival(), controller_->m_Guide_EquipManagement) << "the forced one alone";
}

TEST_F(LobbyTutorialTest, TheSpecialDungeonsUnlockPopupQueuesItsTutorialWhichPointsAtItsIcon) {
    ASSERT_TRUE(controller_ && controller_->mGuide_SpecialDungeon);
    const auto sent = [&] { return std::stoi(standin_.Command("count C2G_UpdateClientDialogue")); };
    const int sent_before = sent();
    SaveData::Instance().AddUnlockedPopup("SpecialDungeon", true);
    int closed = 0;
    EXPECT_TRUE(controller_->CheckAllUnlockedPopup(Bind(&listener_, [&](int) { ++closed; })));
    Settle();
    EXPECT_EQ(TopPopup(), "POPUP_UnlockContents");
    EXPECT_TRUE(SaveData::Instance().ExistClientDialogue(eClientDialogueType::SpecialDungeon));
    Exchange();
    EXPECT_EQ(sent(), sent_before + 1) << "the server hears of it";
    PopupManager::Instance().CurrentPopup()->Close();
    Settle();
    EXPECT_EQ(closed, 1);

    EXPECT_EQ(PointedAtNextArrival(), controller_->mGuide_SpecialDungeon);
    EXPECT_TRUE(SaveData::Instance().ExistClientDialogue(eClientDialogueType::SpecialDungeon))
        << "its page finishes it";
    SaveData::Instance().AddClientDialogue(eClientDialogueType::AutoBattle, false);
    EXPECT_FALSE(controller_->CheckClientDialogue(eClientDialogueType::AutoBattle)) << "not the lobby's";
}

// Beside a guide the account button goes with the guide's text, at its side where that covers nothing, else at the
// free place nearest to it: on the lobby's crowded screen and on a page with the menu bar's back button, at each width,
// it lies whole on the screen and covers no text of the page, nor the object or the guide's own parts.
TEST_F(LobbyTutorialTest, BesideAGuideTheAccountButtonStandsAtItsTextAndCoversNothing) {
    ASSERT_TRUE(controller_);
    GlobalData::g_LoginPlatform = LoginPlatform::Guest;
    PlayerData& player = PlayerData::Instance();
    const int done = player.GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE::BasicGuide);
    const SceneObject& root = GameMain::Instance().GetRoot()->Object();
    for (const char* page : {"PAGE_Main", "PAGE_CardManagement"}) {
        player.UpdateForcedDialogueStep(eFORCED_DIALOGUE_TYPE::BasicGuide, done);
        if (GameMain::Instance().CurrentPageName() != page) {
            GameMain::Instance().LoadPage(page);
            PumpUntil([&] { return GameMain::Instance().CurrentPageName() == page; });
        }
        // Still in the basic guide, once the page has begun without it.
        Settle();
        player.UpdateForcedDialogueStep(eFORCED_DIALOGUE_TYPE::BasicGuide, 1);
        for (const auto& [width, height] : {std::pair{1440, 960}, std::pair{1440, 810}, std::pair{2133, 960}}) {
            SCOPED_TRACE(Format("{0} {1}x{2}", page, width, height));
            Screen::SetSize(width, height);
            Settle();
            const Ref<DialogueManager> tutorial = DialogueManager::Instance();
            ASSERT_TRUE(tutorial);
            // The lobby's button to the card hall, and the back button of the card hall.
            const Ref<SceneObject> ringed = std::string_view(page) == "PAGE_Main" ? controller_->m_Guide_CardManagement
                                                                                  : GameMenu::Current().BackButton();
            ASSERT_TRUE(ringed);
            tutorial->Guide(1, 1, ringed, true);
            StepFor(1);
            const Ref<UI_Dialogue> dialogue = tutorial->GetDialog();
            ASSERT_TRUE(dialogue->m_AccountMigrationBtn->Object().ActiveInHierarchy());
            EXPECT_EQ(dialogue->m_OptionButtonTable->Parent(), dialogue->m_Guide->ButtonsPlace());
            const SceneObject& button_object = dialogue->m_AccountMigrationBtn->Object();
            const Bounds button = RelativeWidgetBounds(root, button_object);
            const Bounds text =
                RelativeWidgetBounds(root, dialogue->m_Guide->GetComponentInChildren<UILabel>()->Object());
            const Bounds whole = RelativeWidgetBounds(root, GameMain::Instance().GetRoot()->Object());
            EXPECT_FALSE(button.Intersects(text));
            EXPECT_GE(button.Min().x, whole.Min().x - 1);
            EXPECT_LE(button.Max().x, whole.Max().x + 1);
            EXPECT_GE(button.Min().y, whole.Min().y - 1);
            EXPECT_LE(button.Max().y, whole.Max().y + 1);
            // The object itself, without the band along the top of the screen that the back button carries.
            const UIWidget* face = ringed->RawComponent<UIWidget>();
            ASSERT_TRUE(face);
            const Rect placed = TransformRect(RelativeMatrix(*ringed, &root), face->LocalRect());
            EXPECT_FALSE(
                button.Intersects(Bounds::FromCorners({placed.x, placed.y, 0}, {placed.XMax(), placed.YMax(), 0})));
            const Ref<QJUI_ImageLoader> picture = dialogue->m_Guide->GetComponentInChildren<QJUI_ImageLoader>();
            if (picture->GetComponent<UIWidget>()->FinalAlpha() > 0)
                EXPECT_FALSE(button.Intersects(RelativeWidgetBounds(root, picture->Object())));
            for (const Ref<UILabel>& label : root.GetComponentsInChildren<UILabel>()) {
                const SceneObject& object = label->Object();
                if (label->Text().empty() || !label->IsVisible() || !object.ActiveInHierarchy()) continue;
                if (object.IsChildOf(dialogue->Object())) continue;
                EXPECT_FALSE(button.Intersects(RelativeWidgetBounds(root, object))) << object.Path();
            }
            tutorial->CloseGuide();
            EXPECT_FALSE(dialogue->m_AccountMigrationBtn->Object().ActiveInHierarchy());
        }
    }
    Screen::SetSize(1440, 960);
}

// While a talk runs, its frame carries the option buttons, so that the two of them stay clear of the menu bar's
// currencies also on a narrow screen, and the speaker's picture, which stands in the frame beside its name.
TEST_F(LobbyTutorialTest, DuringATalkTheOptionButtonsStandOnItsFrameClearOfTheMenuBar) {
    Screen::SetSize(1280, 960);
    GameMain::Instance().LoadPage("PAGE_CardManagement");
    PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_CardManagement"; });
    Settle();
    const Ref<DialogueManager> tutorial = DialogueManager::Instance();
    ASSERT_TRUE(tutorial);
    GlobalData::g_LoginPlatform = LoginPlatform::Guest;
    PlayerData::Instance().UpdateForcedDialogueStep(eFORCED_DIALOGUE_TYPE::BasicGuide, 1);
    PlayerData::Instance().SetForceDialogueSkipButton(true);
    const auto scene = MakeShared<TalkInfo>();
    scene->Scene = 7003;
    for (int line = 1; line <= 2; ++line) {
        const auto said = MakeShared<TalkSequenceInfo>(7003, line);
        said->ActorPosition = eTALK_ACTOR_POSITION::Left;
        said->ActorDialogueKey = "COMMON_OK";
        said->ActorImage = "aldric";
        scene->AddSequence(said);
    }
    Tutorial::TalkOptions options;
    options.custom_talk_info = scene;
    tutorial->Talk(0, options);
    StepFor(0.6f);
    Settle();
    const Ref<UI_Dialogue> dialogue = tutorial->GetDialog();
    ASSERT_TRUE(dialogue->m_AccountMigrationBtn->Object().ActiveSelf());
    ASSERT_TRUE(dialogue->m_Talk->m_SkipButtonWidget->Object().ActiveSelf());
    EXPECT_EQ(dialogue->m_OptionButtonTable->Parent(), dialogue->m_OptionPlaceOnTalk);
    LayoutBox::Flush();
    const SceneObject& root = GameMain::Instance().GetRoot()->Object();
    const Bounds buttons = RelativeWidgetBounds(root, *dialogue->m_OptionButtonTable);
    const Rect row = Rect::FromCenter(buttons.center.XY(), buttons.size.XY());
    // Inside the frame, where they used to hang half over its lower edge.
    const UISprite& frame_sprite = *dialogue->m_Talk->m_Frame;
    const Rect frame = TransformRect(RelativeMatrix(frame_sprite.Object(), &root), frame_sprite.LocalRect());
    EXPECT_GE(row.y, frame.y);
    EXPECT_LE(row.XMax(), frame.XMax());
    int slots = 0;
    for (const Ref<UIMenuPoint>& point : root.GetComponentsInChildren<UIMenuPoint>()) {
        if (!point->Object().ActiveInHierarchy()) continue;
        ++slots;
        const Bounds slot = RelativeWidgetBounds(root, point->Object());
        EXPECT_FALSE(row.Overlaps(Rect::FromCenter(slot.center.XY(), slot.size.XY()))) << point->Object().Path();
    }
    EXPECT_GE(slots, 3);

    // The speaker stands small in the frame's end, beside its name, so that the talk covers little more of the page
    // than its own strip.
    const Rect& strip = frame;
    const Bounds picture = RelativeWidgetBounds(root, dialogue->m_Talk->m_ActorImage->Object());
    EXPECT_LE(picture.Max().y, strip.YMax() + 64);
    EXPECT_GE(picture.Min().x, strip.x);
    EXPECT_GE(picture.Min().y, strip.y);
    EXPECT_FALSE(picture.Intersects(RelativeWidgetBounds(root, dialogue->m_Talk->m_ActorNameBG->Object())));
    Screen::SetSize(1440, 960);
}

// The guide to the raids' and the arena's entrances stands beside the entrance that it rings, its picture and its text
// alike, on a wide, a tall and a very wide screen, however crowded the lobby is around the entrance.
TEST_F(LobbyTutorialTest, TheGuideToAnEntranceStandsBesideIt) {
    ASSERT_TRUE(controller_);
    const SceneObject& root = GameMain::Instance().GetRoot()->Object();
    // How far apart two boxes lie: nothing for boxes that touch.
    const auto apart = [](const Bounds& a, const Bounds& b) {
        const Vector3 gap = MaxOf(a.Min() - b.Max(), b.Min() - a.Max());
        return std::hypot(std::max(gap.x, 0.0f), std::max(gap.y, 0.0f));
    };
    const struct {
        eFORCED_DIALOGUE_TYPE type;
        Ref<SceneObject> Dialogue_Main::*entrance;
    } tutorials[] = {{eFORCED_DIALOGUE_TYPE::Raid, &Dialogue_Main::mGuide_Raid},
                     {eFORCED_DIALOGUE_TYPE::PvP_Arena, &Dialogue_Main::mGuide_Arena}};
    for (const auto& [width, height] :
         {std::pair{1440, 810}, std::pair{1440, 960}, std::pair{720, 1000}, std::pair{2560, 1080}}) {
        Screen::SetSize(width, height);
        Settle();
        for (const auto& tutorial : tutorials) {
            SCOPED_TRACE(Format("{0}x{1} {2}", width, height, EnumName(tutorial.type)));
            PlayerData& player = PlayerData::Instance();
            const int done = player.GetForcedDialogueLastStep(tutorial.type);
            player.UpdateForcedDialogueStep(tutorial.type, 0);
            controller_->Init();
            ASSERT_TRUE(controller_->CheckAllDialogue());
            StepFor(1);
            const Ref<SceneObject> entrance = (*controller_).*tutorial.entrance;
            ASSERT_TRUE(entrance && UICamera::LockInputExceptObject == entrance);
            const Ref<UIGuide> guide = controller_->GetDialog()->m_Guide;
            const Bounds ringed = RelativeWidgetBounds(root, *entrance);
            const Bounds parts[] = {
                RelativeWidgetBounds(root, *guide->GetComponentInChildren<UILabel>()->Object().Parent()->Parent()),
                RelativeWidgetBounds(root, guide->GetComponentInChildren<QJUI_ImageLoader>()->Object())};
            for (const Bounds& part : parts) {
                EXPECT_FALSE(part.Intersects(ringed));
                // The row's own place keeps the text up to some 280 units from the entrance.
                EXPECT_LT(apart(part, ringed), 320) << part.center.x << " " << part.center.y;
            }
            controller_->CloseGuide();
            player.UpdateForcedDialogueStep(tutorial.type, done);
        }
    }
    Screen::SetSize(1440, 960);
}

}  // namespace
}  // namespace zqd
