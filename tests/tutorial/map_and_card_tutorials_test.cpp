// The campaign map's and the card hall's tutorials where the guide table or the list lacks what they name: a stage
// popup's tutorial without the row that names its dungeon is dropped, and the gacha guide's two cards move only as far
// as the list reaches. And where a popup lies over the map: neither a map guide nor the way back to the lobby begins
// under it; the way back ends at the lobby.

#include <gmock/gmock.h>

#include <algorithm>

#include "engine/toolkit/controls/ui_camera.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "net/packets/config.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "screens/cards/page_card_management.h"
#include "screens/cards/ui_card_management_card_content.h"
#include "screens/cards/ui_card_management_card_list.h"
#include "screens/dungeons/page_world_dungeon_map.h"
#include "screens/dungeons/popup_world_dungeon_stage.h"
#include "screens/dungeons/pwdm_dungeon_icon.h"
#include "screens/lobby/page_main.h"
#include "shell/game_main.h"
#include "system/save/save_data.h"
#include "tables/card_info.h"
#include "tables/card_pair_data_info.h"
#include "tables/dialogue_guide_info.h"
#include "tests/support/game/online_test.h"
#include "tutorial/dialogue_card_management.h"
#include "tutorial/dialogue_main.h"
#include "tutorial/dialogue_world_dungeon_map.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/services/game_menu.h"
#include "ui/widgets/ui_change_cover.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {
namespace {

using Client = eClientDialogueType;

class MapAndCardTutorialsTest : public OnlineTest {
protected:
    // The guide table holds these rows alone.
    static void GuideRows(std::string_view rows) {
        DialogueGuideInfoManager::Instance().ImmediateLoad(
            Format(R"(<DataList data_id="TBC_DialogueGuide" version="1">{0}</DataList>)", rows));
    }

    // Through the relay, so that a page shown already is made anew.
    template <class Page>
    static Ref<Page> Open(const std::string& name) {
        GameMain::Instance().LoadPage("PAGE_PageRelay", {name});
        Settle();
        return As<Page>(GameMain::Instance().CurrentPage());
    }

    // The veteran on the campaign map, by the lobby, on the way to which the menu bar and its back button are made.
    bool SignedInOnTheMap() {
        LogIn();
        GameMain::Instance().LoadPage("PAGE_Main");
        Settle();
        Exchange();
        Settle();
        const bool opened = static_cast<bool>(Open<PAGE_WorldDungeonMap>("PAGE_WorldDungeonMap"));
        Exchange();
        Settle();
        return opened;
    }
};

// Only the pending tutorial is tried; a missing row drops it as a talk would, but without the talk.
TEST_F(MapAndCardTutorialsTest, AStagePopupsTutorialWithoutItsRowIsDropped) {
    LogIn();
    struct Case {
        Client pending;
        const char* rows;
        int dungeon;
        bool stays, talks;
    };
    const char* both = R"(<Row Scene="9911" Step="1" GuideValue="2"/><Row Scene="9915" Step="1" GuideValue="2"/>)";
    const Case cases[] = {
        {Client::Dungeon_9, both, 2, false, true},
        {Client::Dungeon_9, both, 1, true, false},
        {Client::Dungeon_9, R"(<Row Scene="9915" Step="1" GuideValue="2"/>)", 2, false, false},
        {Client::Dungeon_17, both, 2, false, true},
        {Client::Dungeon_17, R"(<Row Scene="9911" Step="1" GuideValue="2"/>)", 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Format("{0} on dungeon {1} with {2}", EnumName(c.pending), c.dungeon, c.rows));
        const Ref<PAGE_WorldDungeonMap> map = Open<PAGE_WorldDungeonMap>("PAGE_WorldDungeonMap");
        ASSERT_TRUE(map);
        Exchange();
        Settle();
        SaveUserData& save = SaveData::Instance();
        for (const Client type : List<Client>(save.ClientDialogueList())) save.RemoveClientDialogue(type);
        save.AddClientDialogue(c.pending, false);
        GuideRows(c.rows);
        const auto controller = As<Dialogue_WorldDungeonMap>(DialogueManager::Instance());
        ASSERT_TRUE(controller);

        POPUP_WorldDungeonStage::OpenPopup(c.dungeon, {}, false, eDUNGEON_DIFFICULTY::Normal, {}, 0.6f, {});
        Settle();
        Exchange();
        Settle();
        ASSERT_EQ(TopPopup(), "POPUP_WorldDungeonStage");
        EXPECT_EQ(save.ExistClientDialogue(c.pending), c.stays);
        EXPECT_EQ(controller->IsShow(), c.talks);
    }
}

// The map comes to the dungeon that the guide names before the guide shows; no frame of that move takes a touch, which
// would leave the tutorial behind.
TEST_F(MapAndCardTutorialsTest, TheMapTakesNoTouchWhileItComesToTheGuidedDungeon) {
    standin_.Command("tutorial done");
    standin_.Command("tutorial step Achievement 2");
    LogIn();
    GameMain::Instance().LoadPage("PAGE_PageRelay", {"PAGE_WorldDungeonMap"});
    const auto icon = [](const PAGE_WorldDungeonMap& map, int dungeon) {
        return map.DungeonIconList().Find(
            [&](const Ref<PWDM_DungeonIcon>& one) { return one->DungeonIDN() == dungeon; });
    };
    int open_frames = 0;
    PumpUntil([&] {
        const auto map = As<PAGE_WorldDungeonMap>(GameMain::Instance().CurrentPage());
        const Ref<PWDM_DungeonIcon> first = map ? icon(*map, 1) : nullptr;
        const Ref<PWDM_DungeonIcon> guided = map ? icon(*map, 2) : nullptr;
        const auto controller = As<Dialogue_WorldDungeonMap>(DialogueManager::Instance());
        if (!first || !guided || !controller || !controller->IsRunGuide()) return false;
        if (UICamera::LockInputExceptObject == guided->m_Guide_DungeonIcon) return true;
        if (UICamera::Accepts(&first->m_DungeonIcon->Object())) ++open_frames;
        return false;
    });
    EXPECT_EQ(open_frames, 0);
}

// A map guide begins at the map's first reply and lets only its icon take a touch. While the connection comes back a
// request locks no input, so the player may open a popup before that reply: the guide is not begun under it, the
// popup keeps its touches, and the next visit of the map guides.
TEST_F(MapAndCardTutorialsTest, AMapGuideIsNotBegunUnderAPopupOverTheMap) {
    standin_.Command("tutorial done");
    standin_.Command("tutorial step Achievement 2");
    LogIn();
    const auto guiding = [] {
        const auto controller = As<Dialogue_WorldDungeonMap>(DialogueManager::Instance());
        return controller && controller->IsRunGuide();
    };
    const std::string asked = standin_.Command("count C2G_AchievementGet");
    DropGameConnection();
    GameMain::Instance().LoadPage("PAGE_PageRelay", {"PAGE_WorldDungeonMap"});
    // The page waits for its replies, which wait for the login.
    PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_WorldDungeonMap"; });
    POPUP_Message::OpenPopup("Buy more stamina?");
    StepFor(1);
    ASSERT_EQ(TopPopup(), "POPUP_Message");
    FastLogIn();
    PumpUntil([&] { return standin_.Command("count C2G_AchievementGet") != asked; });
    Exchange();
    // A dungeon newly open is shown first, then the tutorials are checked.
    StepFor(5);
    EXPECT_FALSE(guiding());
    EXPECT_FALSE(UICamera::LockInputExceptObject);
    Press("OK");
    EXPECT_EQ(TopPopup(), "");

    ASSERT_TRUE(Open<PAGE_WorldDungeonMap>("PAGE_WorldDungeonMap"));
    PumpUntil(guiding);
}

// A tutorial that ends away from the lobby leaves a way back: each page on it points at its back button, also while an
// introduction that the page shows nothing for is due, as the lobby's of the second duels; but not while a popup lies
// over the page, as one the player opened while the connection came back, since the guide lets only the back button
// take a touch. The page's next check without the popup points there.
TEST_F(MapAndCardTutorialsTest, TheWayBackPointsAtTheBackButtonUnlessAPopupLiesOverThePage) {
    ASSERT_TRUE(SignedInOnTheMap());
    const Ref<DialogueManager> controller = DialogueManager::Instance();
    ASSERT_TRUE(controller);
    ASSERT_FALSE(controller->IsRunGuide());
    const Ref<SceneObject> back = GameMenu::Current().BackButton();
    ASSERT_TRUE(back);
    ASSERT_FALSE(controller->CheckUnLockContent("PvP_Duel2")) << "the veteran has seen every introduction";

    struct Case {
        bool introduction_due, popup;
    };
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(Format("{0}, {1}", c.introduction_due ? "an introduction due" : "nothing due",
                            c.popup ? "a popup" : "no popup"));
        // The way begins where the tutorial ended; the page checks again at its next arrival or reply.
        controller->SetForceGotoMainPage();
        ASSERT_EQ(UICamera::LockInputExceptObject, back);
        controller->CloseGuide(true);
        Settle();
        if (c.introduction_due) SaveData::Instance().ClientDialogueFlagV2_Remove(eClientDialogueFlagV2::Duel2Introduce);
        ASSERT_EQ(controller->CheckUnLockContent("PvP_Duel2"), c.introduction_due);
        if (c.popup) {
            POPUP_Message::OpenPopup("Buy more stamina?");
            Settle();
            EXPECT_EQ(controller->CheckAllDialogue(), c.introduction_due);
            EXPECT_FALSE(UICamera::LockInputExceptObject) << "nothing below the popup";
            Press("OK");
        }
        EXPECT_TRUE(controller->CheckAllDialogue());
        EXPECT_EQ(UICamera::LockInputExceptObject, back);
        controller->CloseGuide(true);
        Settle();
        SaveData::Instance().ClientDialogueFlagV2_Complete(eClientDialogueFlagV2::Duel2Introduce);
    }
    // The lobby ends the way.
    GameMain::Instance().LoadPage("PAGE_Main");
    PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_Main"; });
    Settle();
    DialogueManager::Instance()->CheckGoToMain();
}

// The upgrade's guide ends on a page of the card hall and goes on in the lobby, which points at the campaign at once.
// The lobby ends the way back all the same, so that the map, reached later with the guide over, points back at nothing.
TEST_F(MapAndCardTutorialsTest, TheWayBackEndsAtTheLobbyAlsoWhenTheLobbyGoesOnWithATutorial) {
    ASSERT_TRUE(SignedInOnTheMap());
    const Ref<SceneObject> back = GameMenu::Current().BackButton();
    ASSERT_TRUE(back);
    constexpr auto kUpgrade = eFORCED_DIALOGUE_TYPE::EquipmentUpgradeGuide;
    PlayerData::Instance().UpdateForcedDialogueStep(kUpgrade, 3);
    DialogueManager::Instance()->SetForceGotoMainPage();
    ASSERT_EQ(UICamera::LockInputExceptObject, back);
    DialogueManager::Instance()->CloseGuide(true);
    Settle();

    ASSERT_TRUE(Open<PAGE_Main>("PAGE_Main"));
    Exchange();
    Settle();
    const Ref<Dialogue_Main> lobby = As<Dialogue_Main>(DialogueManager::Instance());
    ASSERT_TRUE(lobby);
    EXPECT_EQ(UICamera::LockInputExceptObject, lobby->m_Guide_WorldDungeon) << "the lobby sends the player on";
    lobby->CloseGuide(true);
    Settle();

    const Shared<CS_GameConfig> config = PlayerData::Instance().GameConfig();
    ASSERT_TRUE(config);
    PlayerData::Instance().UpdateForcedDialogueStep(kUpgrade, config->GetForcedDialogueCompleteStep(kUpgrade));
    ASSERT_TRUE(Open<PAGE_WorldDungeonMap>("PAGE_WorldDungeonMap"));
    Exchange();
    Settle();
    EXPECT_NE(UICamera::LockInputExceptObject, back);
    EXPECT_FALSE(DialogueManager::Instance()->IsShow());
}

// Row (404, 1) names the cards for the second and the third place; the list is stored back in its new order.
TEST_F(MapAndCardTutorialsTest, TheGachaGuidesCardsMoveAsFarAsTheListReachesAndAnAbsentOneIsSkipped) {
    standin_.Command("tutorial done");
    standin_.Command("tutorial step GachaGuide 2");
    LogIn();
    // Aldric, who is in the first deck, is to come second.
    GuideRows(R"(<Row Scene="403" Step="2"/><Row Scene="404" Step="1" GuideValue="1" GuideValue2="21"/>)");
    const Ref<PAGE_CardManagement> page = Open<PAGE_CardManagement>("PAGE_CardManagement");
    ASSERT_TRUE(page);
    const auto controller = As<Dialogue_CardManagement>(DialogueManager::Instance());
    ASSERT_TRUE(controller);
    ASSERT_TRUE(controller->IsRunGuide()) << "the gacha guide runs on the card hall";
    // Its first guide is at a hero outside the deck, in the list's order for the guide, which the page's own refresh
    // after its arrival keeps.
    const Ref<SceneObject> guided = UICamera::LockInputExceptObject;
    ASSERT_TRUE(guided);
    const auto content = guided->GetComponent<UICardManagementCardContent>();
    ASSERT_TRUE(content);
    EXPECT_FALSE(PlayerCardData::Instance().GetCardDeck(1)->IsInDeck(content->CardIDN())) << content->CardIDN();

    const auto entries = [](std::initializer_list<int> idns) {
        List<Shared<CardPairDataInfo>> list;
        for (const int idn : idns) {
            const auto entry = MakeShared<CardPairDataInfo>();
            entry->m_Info = MakeShared<CardInfo>();
            entry->m_Info->IDN = idn;
            entry->m_Card = MakeShared<CS_CardData>();
            entry->m_Card->card_idn = idn;
            list.Add(entry);
        }
        return list;
    };
    struct Case {
        int second, third;
        std::initializer_list<int> list;
        List<int> order;
    };
    const Case cases[] = {
        {4, 5, {1, 2, 3, 4, 5}, {1, 4, 5, 2, 3}},
        {4, 5, {4, 5}, {4, 5}},
        {5, 4, {4, 5}, {5, 4}},
        {9, 3, {1, 2, 3}, {1, 2, 3}},
        {9, 1, {1, 2}, {2, 1}},
        {1, 2, {1}, {1}},
        {8, 9, {1, 2, 3}, {1, 2, 3}},
    };
    const Ref<UICardManagementCardList> list = page->m_ViewCardList;
    ASSERT_TRUE(list);
    for (const Case& c : cases) {
        GuideRows(Format(R"(<Row Scene="404" Step="1" GuideValue="{0}" GuideValue2="{1}"/>)", c.second, c.third));
        list->SetSharedCardList(entries(c.list));
        controller->CustomEvent("UICardManagementCardList_Refreash", Ref(list));
        List<int> order;
        for (const auto& entry : list->SharedCardList()) order.Add(entry->m_Info->IDN);
        EXPECT_EQ(order, c.order) << c.second << " and " << c.third;
    }
}

// The summoned hero takes the place of the card that row (403, 4) names, or, when the deck does not hold that card, of
// the deck's weakest: never the first place for want of a name, which holds the best hero of a new account.
TEST_F(MapAndCardTutorialsTest, TheSummonedHeroTakesTheNamedPlaceOrTheWeakestHeros) {
    standin_.Command("tutorial done");
    standin_.Command("tutorial step GachaGuide 2");
    LogIn();
    const Shared<CS_CardDeckData> deck = PlayerCardData::Instance().GetCardDeck(1);
    const List<int> cards = {deck->card_idn_1, deck->card_idn_2, deck->card_idn_3};
    const auto power = [](int card_idn) { return PlayerCardData::Instance().GetCard(card_idn)->fighting_power; };
    const int weakest = static_cast<int>(
        std::ranges::min_element(cards, [&](int a, int b) { return power(a) < power(b); }) - cards.begin());
    ASSERT_NE(weakest, 0) << "the sample's first place is not its weakest";
    struct Case {
        int named;
        int place;
    };
    for (const Case& c : {Case{99, weakest}, Case{cards[1], 1}}) {
        SCOPED_TRACE(c.named);
        GuideRows(Format(
            R"(<Row Scene="403" Step="2"/><Row Scene="403" Step="3"/><Row Scene="403" Step="4" GuideValue="{0}"/>)",
            c.named));
        const Ref<PAGE_CardManagement> page = Open<PAGE_CardManagement>("PAGE_CardManagement");
        ASSERT_TRUE(page);
        // The hero outside the deck, its button into the full deck, and the place it takes.
        for (int touch = 0; touch < 2; ++touch) {
            PumpUntil([] { return UICamera::LockInputExceptObject != nullptr; });
            UICamera::Notify(UICamera::LockInputExceptObject, "OnClick");
            Settle();
        }
        PumpUntil([] { return UICamera::LockInputExceptObject != nullptr; });
        EXPECT_EQ(UICamera::LockInputExceptObject, page->m_UIChangeCover->GetFocusCover(c.place));
        DialogueManager::Instance()->CloseGuide();
        PopupManager::Instance().CloseAll();
        Settle();
    }
}

}  // namespace
}  // namespace zqd
