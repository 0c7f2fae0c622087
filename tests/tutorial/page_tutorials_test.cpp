// The page tutorials' own rules that a journey does not show: the arena's default deck, the raid tutorial's
// companions, which only the owner of a private room seats and readies, and what the special dungeon's tutorial does in
// each edition.

#include <gmock/gmock.h>

#include "client/network_content.h"
#include "client/network_handler.h"
#include "engine/scene/scene.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/clip_player.h"
#include "engine/window/screen.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "net/packets/event_dungeon.h"
#include "net/packets/guild_battle.h"
#include "net/packets/raid.h"
#include "net/packets/raid_room.h"
#include "player/player_achieve_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_duel_data.h"
#include "player/player_dungeon_data.h"
#include "player/player_event_dungeon_data.h"
#include "player/player_guild_data.h"
#include "player/player_raid_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/cards/page_card_management.h"
#include "screens/cards/popup_card_detail.h"
#include "screens/cards/ui_card_management_card_list.h"
#include "screens/event_dungeon/page_event_dungeon.h"
#include "screens/event_dungeon/uied_dungeon_list.h"
#include "screens/events/page_quest.h"
#include "screens/events/ui_page_quest_achievement.h"
#include "screens/pvp/duel/page_duel.h"
#include "screens/pvp/duel/ui_duel_other_user.h"
#include "screens/raid/room/page_raid_room.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/save/save_data.h"
#include "tables/achievement_info.h"
#include "tables/dialogue_guide_info.h"
#include "tests/support/game/online_test.h"
#include "tutorial/dialogue_arena.h"
#include "tutorial/dialogue_event_dungeon.h"
#include "tutorial/dialogue_main.h"
#include "tutorial/dialogue_raid_room.h"
#include "tutorial/ui_dialogue.h"
#include "tutorial/ui_talk.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_guide.h"

namespace zqd {
namespace {

class PageTutorialsTest : public OnlineTest {
protected:
    // Creates a private room of the prison raid and enters it on the raid's content server.
    void EnterPrivateRoom() {
        C2G_RaidInfoGet config;
        config.content_type = eRAID_CONTENT_TYPE::PrisonBoss;
        config.forced = true;
        Ask<G2C_RaidInfoGetAck>(config);
        C2G_RaidRoomCreate create;
        create.raid_idn = 1;
        create.stage = 1;
        create.room_type = eRAID_ROOM_TYPE::Private;
        const auto created = Ask<G2C_RaidRoomCreateAck>(create);
        bool entered = false;
        PlayerRaidData::Instance().DoRoomConnect(*created.raid_room_connection, 0,
                                                 Bind(&listener_, [&](bool success, int) { entered = success; }));
        PumpUntil([&] { return entered; });
    }

    // Ends the talk on screen once it shows.
    static void EndTalk() {
        PumpUntil([] { return Tutorial::Current().IsShow(); });
        DialogueManager::Instance()->GetDialog()->m_Talk->OnSkipClicked();
    }

    int Count(const std::string& request) { return std::stoi(standin_.Command("count " + request)); }
};

// The cards by falling power; one lent to the guild stays out, and the deck stops at its size.
TEST_F(PageTutorialsTest, TheArenasDefaultDeckTakesTheStrongestCardsThatAreNotLent) {
    LogIn();
    Records<CS_CardData> cards = PlayerCardData::Instance().CardList();
    ASSERT_GE(cards.Count(), 5);
    cards.Sort([](const auto& a, const auto& b) { return a->fighting_power > b->fighting_power; });
    const auto lent = MakeShared<CS_GuildSupporterSlot>();
    lent->card_idn = cards[1]->card_idn;
    PlayerGuildData::Instance().GuildSupporterSlotList().Add(lent);

    const List<int> deck = Dialogue_Arena::DefaultDeck(3);
    EXPECT_EQ(deck, (List<int>{cards[0]->card_idn, cards[2]->card_idn, cards[3]->card_idn}));
    EXPECT_TRUE(Dialogue_Arena::DefaultDeck(0).IsEmpty());
}

// A private room's leader seats companions at the free positions under indexes made from its own, readies them one by
// one, and the battle is announced only once the last of them is ready.
TEST_F(PageTutorialsTest, TheRaidTutorialsCompanionsSitUnderTheOwnersIndexAndWaitToBeReadied) {
    LogIn();
    EnterPrivateRoom();
    int announced = 0;
    NetworkHandler::Instance().Add_CS2C_Handler<CS2C_RaidBattlePrepareNotify>(
        Bind(&listener_, [&](const CS2C_RaidBattlePrepareNotify&) { ++announced; }));

    const int64_t owner = PlayerData::Instance().AccountPlayerIdx();
    const int64_t raid_key = PlayerRaidData::Instance().RoomData()->raid_key;
    for (const uint8_t position : {2, 3, 4}) {
        C2CS_RaidRoomAIAdd seat;
        seat.raid_key = raid_key;
        seat.player_idx = owner;
        seat.position = position;
        NetworkContent::Instance().SendRaidPacket(seat);
    }
    Exchange();
    const P_RaidRoomEnterData& room = *PlayerRaidData::Instance().RoomData();
    for (const int position : {2, 3, 4}) {
        const auto companion = room.GetPlayer(Dialogue_RaidRoom::CompanionIndex(owner, position));
        ASSERT_TRUE(companion) << position;
        EXPECT_EQ(companion->position, position);
        EXPECT_EQ(companion->user_state, eRAID_USER_STATE::GuideAIJoin);
    }
    EXPECT_EQ(Dialogue_RaidRoom::CompanionIndex(7, 3), -73);

    const auto ready = [&](int64_t player_idx) {
        C2CS_RaidRoomReady request;
        request.raid_key = raid_key;
        request.player_idx = player_idx;
        request.is_ready = true;
        NetworkContent::Instance().SendRaidPacket(request);
        Exchange();
    };
    ready(owner);
    ready(Dialogue_RaidRoom::CompanionIndex(owner, 2));
    ready(Dialogue_RaidRoom::CompanionIndex(owner, 3));
    EXPECT_TRUE(room.GetPlayer(Dialogue_RaidRoom::CompanionIndex(owner, 3))->is_ready);
    EXPECT_EQ(announced, 0) << "one companion is not ready yet";
    ready(Dialogue_RaidRoom::CompanionIndex(owner, 4));
    EXPECT_EQ(announced, 1);
}

// Outside the NE and CN editions the player's ready in the raid tutorial waits for the acknowledgement of the raid's
// first step; the companions are readied after it.
TEST_F(PageTutorialsTest, TheRaidTutorialReportsItsStepBeforeThePlayersReadyOutsideTheNEAndCNEditions) {
    LogIn();
    PlayerData::Instance().UpdateForcedDialogueStep(eFORCED_DIALOGUE_TYPE::Raid, 0);
    EnterPrivateRoom();
    GlobalData::SetGlobalType(eGlobalType::JP);
    GameMain::Instance().LoadPage("PAGE_RaidRoom");
    Settle();
    EndTalk();
    EndTalk();
    PumpUntil([] { return static_cast<bool>(UICamera::LockInputExceptObject); });
    EXPECT_EQ(Count("C2CS_RaidRoomAIAdd"), 3);
    DialogueManager::Instance()->CloseGuide();

    As<PAGE_RaidRoom>(GameMain::Instance().CurrentPage())->OnReadyClicked();
    EndTalk();
    PumpUntil([&] { return Count("C2G_ForcedDialogueCompleteStep") == 1; });
    PumpUntil([&] { return Count("C2CS_RaidRoomReady") == 4; });
    GlobalData::SetGlobalType(eGlobalType::NE);
}

// The special dungeon's talk, then the dungeon that the guide names. Only the NE and CN editions keep the tutorial
// pending until the player chooses it, then make the first event-dungeon deck of the first deck and point at the
// entry; the others drop it with the talk.
TEST_F(PageTutorialsTest, OnlyTheNEAndCNEditionsMakeTheSpecialDungeonsDeckAndPointAtItsEntry) {
    struct Case {
        eGlobalType region;
        bool prepares;
    };
    LogIn();
    SaveUserData& save = SaveData::Instance();
    for (const Case& edition : {Case{eGlobalType::NE, true}, Case{eGlobalType::CN, true}, Case{eGlobalType::JP, false},
                                Case{eGlobalType::KR, false}}) {
        SCOPED_TRACE(EnumName(edition.region));
        LoadPlainPage();
        GlobalData::SetGlobalType(edition.region);
        save.AddClientDialogue(eClientDialogueType::SpecialDungeon, false);
        save.SetEventDungeonLastSelectedDeckIdx(2);
        save.EventDungeonDeckUpdate(1, "", {});
        PlayerEventDungeonData::Instance().LAST_SELECTED_LIST_DUNGEON_IDN = 0;
        GameMain::Instance().LoadPage("PAGE_EventDungeon");
        Settle();
        PumpUntil([] { return Tutorial::Current().IsShow(); });
        EXPECT_EQ(save.ExistClientDialogue(eClientDialogueType::SpecialDungeon), edition.prepares);
        // The list opens on the dungeon that the talk speaks of, not on the first of the list, which is far harder.
        const int named = DialogueGuideInfoManager::Instance().GetDialogueGuide(9941, 1)->GuideValue;
        const Ref<PAGE_EventDungeon> page = As<PAGE_EventDungeon>(GameMain::Instance().CurrentPage());
        ASSERT_NE(page->m_DungeonList->ListData().First()->dungeon_idn, named);
        PumpUntil([&] { return page->CurrData() != nullptr; });
        const Shared<CS_EventDungeonData> detail = page->CurrData();
        EXPECT_EQ(detail->is_linked_dungeon ? detail->main_dungeon_idn : detail->dungeon_idn, named);

        const Ref<Dialogue_EventDungeon> controller = As<Dialogue_EventDungeon>(DialogueManager::Instance());
        ASSERT_TRUE(controller);
        controller->GetDialog()->m_Talk->OnSkipClicked();
        const Ref<SceneObject> dungeon = page->m_DungeonList->GetDungeonGameObject(named);
        ASSERT_TRUE(dungeon);
        EXPECT_EQ(UICamera::LockInputExceptObject, dungeon) << "the guide points at the named dungeon";

        controller->CloseGuide();
        page->m_DungeonList->OnSelectedDungeon(page->m_DungeonList->ListContents().Find(
            [&](const Ref<UIED_ListContents>& entry) { return entry && entry->MainDungeonIDN() == named; }));
        EXPECT_EQ(save.EventDungeonLastSelectedDeckIdx(), edition.prepares ? 1 : 2);
        const Shared<CS_CardDeckData> first = PlayerCardData::Instance().GetCardDeck(1);
        const List<int> made = save.GetEventDungoneDeck(1)->card_idns;
        EXPECT_EQ(made == (List<int>{first->card_idn_1, first->card_idn_2, first->card_idn_3}), edition.prepares);
        // "The event deck takes the heroes of your campaign deck.": the dungeon that the guide names takes the deck
        // that it made.
        if (edition.prepares) {
            const PlayerEventDungeonData& dungeons = PlayerEventDungeonData::Instance();
            PumpUntil([&] { return dungeons.GetDungeonData(named) != nullptr; });
            EXPECT_TRUE(dungeons.IsAvailableDeck(named, made));
        }
        EXPECT_EQ(UICamera::LockInputExceptObject, edition.prepares ? controller->m_EnterDungeonBtn : nullptr);
        GlobalData::SetGlobalType(eGlobalType::NE);
    }
}

// The duel's guide rings each rival that it shows round the rival's picture, and leaves the rival's name readable.
TEST_F(PageTutorialsTest, TheDuelGuideRingsARivalsPictureAndLeavesItsNameReadable) {
    LogIn("veteran");
    PlayerData::Instance().UpdateForcedDialogueStep(eFORCED_DIALOGUE_TYPE::PvP_Duel, 0);
    PlayerDuelData::Instance().LoadDuel();
    PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_Duel"; });
    Settle();
    EndTalk();
    const Ref<PAGE_Duel> page = As<PAGE_Duel>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(page);
    const SceneObject& root = GameMain::Instance().GetRoot()->Object();
    const auto rect = [&](const SceneObject& object) {
        const Bounds shown = RelativeWidgetBounds(root, object);
        return Rect::FromCenter(shown.center.XY(), shown.size.XY());
    };
    for (int shown = 0; shown < 2; ++shown) {
        SCOPED_TRACE(shown);
        PumpUntil([] { return Tutorial::Current().IsShow(); });
        StepFor(2);
        const Ref<UI_Dialogue> dialogue = DialogueManager::Instance()->GetDialog();
        List<Rect> rings;
        for (const Ref<UISprite>& sprite : dialogue->m_Guide->GetComponentsInChildren<UISprite>()) {
            if (sprite->SpriteName() == "guide_ring" && sprite->FinalAlpha() > 0.5f) rings.Add(rect(sprite->Object()));
        }
        ASSERT_FALSE(rings.IsEmpty());
        for (const Ref<UIDuel_OtherUser>& rival : page->m_OtherUsers) {
            const Rect name = rect(rival->m_UserNameText->Object());
            for (const Rect& at : rings) EXPECT_FALSE(at.Overlaps(name)) << rival->m_UserNameText->Text();
        }
        DialogueManager::Instance()->CloseGuide();
        Settle();
    }
}

// The quest page's guide to the Adventure tab keeps its words off the achievements that the list shows beneath it.
TEST_F(PageTutorialsTest, TheQuestPagesGuideLeavesTheAchievementsReadable) {
    standin_.Command("tutorial done");
    standin_.Command("tutorial step Achievement 1");
    standin_.Command("client-dialogues _ALL_");
    LogIn("veteran");
    GameMain::Instance().LoadPage("PAGE_PageRelay", {"PAGE_Quest", 1});
    PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_Quest"; });
    const auto guide = [] {
        const Ref<UI_Dialogue> dialogue = DialogueManager::Instance()->GetDialog();
        return dialogue ? dialogue->m_Guide : nullptr;
    };
    PumpUntil([&] { return guide() && guide()->IsShow(); });
    StepFor(1);
    const SceneObject& root = GameMain::Instance().GetRoot()->Object();
    const auto rect = [&](const SceneObject& object) {
        const Bounds shown = RelativeWidgetBounds(root, object);
        return Rect::FromCenter(shown.center.XY(), shown.size.XY());
    };
    const Ref<UILabel> said = guide()->GetComponentsInChildren<UILabel>().Find(
        [](const Ref<UILabel>& label) { return label->Text() == "Adventure achievements follow your journey."; });
    ASSERT_TRUE(said);
    const Rect words = rect(said->Object());
    const Ref<PAGE_Quest> page = As<PAGE_Quest>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(page);
    int rows = 0;
    for (const Ref<UILabel>& label :
         page->m_AchievementBody->m_AchievementSrcollView->GetComponentsInChildren<UILabel>()) {
        if (label->Text().empty() || !label->IsVisible()) continue;
        ++rows;
        EXPECT_FALSE(words.Overlaps(rect(label->Object()))) << label->Text();
    }
    EXPECT_GT(rows, 0);
}

// After the Adventure tab the guide to an achievement's reward scrolls the list until that achievement is the first
// row, and rings its button where the list has brought it, rather than where the button stood before.
TEST_F(PageTutorialsTest, TheGuideToAnAchievementsRewardRingsItsButtonWhereTheListBringsIt) {
    standin_.Command("tutorial done");
    standin_.Command("tutorial step Achievement 1");
    standin_.Command("client-dialogues _ALL_");
    LogIn("veteran");
    const Shared<DialogueGuideInfo> row = DialogueGuideInfoManager::Instance().GetDialogueGuide(1102, 1);
    ASSERT_TRUE(row);
    GameMain::Instance().LoadPage("PAGE_PageRelay", {"PAGE_Quest", 1});
    PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_Quest"; });
    const Ref<UI_Dialogue> dialogue = DialogueManager::Instance()->GetDialog();
    PumpUntil([&] { return dialogue->m_Guide->IsShow(); });
    const Ref<PAGE_Quest> page = As<PAGE_Quest>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(page);
    // Its reward waits, and a row above it in the list.
    for (const int achievement : {row->GuideValue - 1, row->GuideValue}) {
        const Shared<AchievementClientData> data = PlayerAchieveData::Instance().GetAchievementData(achievement);
        ASSERT_TRUE(data) << achievement;
        data->is_completed = true;
        data->achieve_step = row->GuideValue2;
    }
    const Ref<UITabManager> categories = page->m_AchievementBody->m_CategoryTabManager;
    for (const Ref<UITabButton>& tab : categories->m_TabButtons) {
        const auto category = As<UIPageQuestAchievementTabButton>(tab);
        if (category && category->m_AchievementCategory == eACHIEVEMENT_CATEGORY_TYPE::Adventure) {
            categories->OnTabButtonClicked(tab);
        }
    }
    Settle();
    DialogueManager::Instance()->CloseGuide();
    EndTalk();
    PumpUntil([&] { return dialogue->m_Guide->IsShow() && UICamera::LockInputExceptObject; });
    StepFor(1);
    const SceneObject& root = GameMain::Instance().GetRoot()->Object();
    const Bounds button = RelativeWidgetBounds(root, *UICamera::LockInputExceptObject);
    const Ref<ClipPlayer> rings = dialogue->m_Guide->GetComponentInChildren<ClipPlayer>();
    ASSERT_TRUE(rings);
    const Bounds ringed = RelativeWidgetBounds(root, rings->Object());
    EXPECT_NEAR(ringed.center.x, button.center.x, 1);
    EXPECT_NEAR(ringed.center.y, button.center.y, 1);
}

// The equipment upgrade guide's first row rings the lobby's card hall button and, after the card hall's talk, the
// hall's strongest card: there its words speak of the hero, rather than sending the player to the hall that is open.
TEST_F(PageTutorialsTest, InTheCardHallTheUpgradeGuideSpeaksOfTheHeroItRings) {
    standin_.Command("tutorial done");
    standin_.Command("tutorial step EquipmentUpgradeGuide 0");
    LogIn("veteran");
    GameMain::Instance().LoadPage("PAGE_CardManagement");
    PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_CardManagement"; });
    EndTalk();
    const Ref<UI_Dialogue> dialogue = DialogueManager::Instance()->GetDialog();
    PumpUntil([&] { return dialogue->m_Guide->IsShow() && UICamera::LockInputExceptObject; });
    StepFor(1);
    const auto page = As<PAGE_CardManagement>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(page);
    EXPECT_EQ(UICamera::LockInputExceptObject, page->m_ViewCardList->GetCard(0));
    List<std::string> shown;
    for (const Ref<UILabel>& label : dialogue->m_Guide->GetComponentsInChildren<UILabel>()) {
        if (label->FinalAlpha() > 0.5f && !label->Text().empty()) shown.Add(label->Text());
    }
    ASSERT_EQ(shown.Count(), 1);
    EXPECT_NE(shown[0], GlobalData::GetLocalizeText("TBC_DialogueGuide_Text_202_1")) << "the lobby's way to the hall";
}

// The card-piece guide trains its hero from the shade over his level-up button. A hero that battles have already raised
// to the account's level cannot be trained, and there the guide ends, rather than staying at its step to ring the card
// hall again at every return to the lobby.
TEST_F(PageTutorialsTest, TheCardPieceGuideEndsOverAHeroAlreadyAtTheAccountsLevel) {
    standin_.Command("tutorial done");
    standin_.Command("tutorial step CardPieceGuide 2");
    LogIn("apprentice");
    const Shared<DialogueGuideInfo> row = DialogueGuideInfoManager::Instance().GetDialogueGuide(604, 2);
    ASSERT_TRUE(row);
    const Shared<CS_CardData> hero = PlayerCardData::Instance().GetCard(row->GuideValue);
    ASSERT_TRUE(hero);
    hero->level = PlayerData::Instance().MaxEnableCardlevel();
    GameMain::Instance().LoadPage("PAGE_CardManagement");
    PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_CardManagement"; });
    const Ref<UI_Dialogue> dialogue = DialogueManager::Instance()->GetDialog();
    PumpUntil([&] { return dialogue->m_Guide->IsShow() && UICamera::LockInputExceptObject; });
    UICamera::Notify(UICamera::LockInputExceptObject, "OnClick");
    PumpUntil([] { return Scene::FindComponent<POPUP_CardDetail>() != nullptr; });
    PumpUntil([&] { return dialogue->m_Guide->IsShow() && !UICamera::LockInputExceptObject; });
    StepFor(1);
    dialogue->m_Guide->OnBackgroundClicked();
    PumpUntil([] { return !PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::CardPieceGuide); });
    EXPECT_FALSE(PopupManager::Instance().IsAlreadyOpen("POPUP_CardLevelUp"));
}

// A hero whom the deck already holds keeps his place once the card-piece guide has raised his level: the guide rings
// no deck button, which would take him out, and goes on to its closing talk.
TEST_F(PageTutorialsTest, TheCardPieceGuideLeavesAHeroInTheDeckWhereHeStands) {
    standin_.Command("tutorial done");
    standin_.Command("tutorial step CardPieceGuide 2");
    LogIn("apprentice");
    const Shared<DialogueGuideInfo> row = DialogueGuideInfoManager::Instance().GetDialogueGuide(604, 2);
    ASSERT_TRUE(row);
    const Shared<CS_CardDeckData> deck = PlayerCardData::Instance().GetCardDeck(1);
    ASSERT_TRUE(deck);
    ASSERT_FALSE(deck->IsInDeck(row->GuideValue)) << "the sample's deck holds the hero already";
    deck->card_idn_3 = row->GuideValue;
    GameMain::Instance().LoadPage("PAGE_CardManagement");
    PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_CardManagement"; });
    const Ref<UI_Dialogue> dialogue = DialogueManager::Instance()->GetDialog();
    PumpUntil([&] { return dialogue->m_Guide->IsShow() && UICamera::LockInputExceptObject; });
    UICamera::Notify(UICamera::LockInputExceptObject, "OnClick");
    PumpUntil([] { return Scene::FindComponent<POPUP_CardDetail>() != nullptr; });
    PumpUntil([&] { return dialogue->m_Guide->IsShow() && !UICamera::LockInputExceptObject; });
    StepFor(1);
    dialogue->m_Guide->OnBackgroundClicked();
    PumpUntil([] { return PopupManager::Instance().IsAlreadyOpen("POPUP_CardLevelUp"); });
    EndTalk();
    PumpUntil([&] { return dialogue->m_Guide->IsShow() && UICamera::LockInputExceptObject; });
    UICamera::Notify(UICamera::LockInputExceptObject, "OnClick");
    PumpUntil(
        [] { return PlayerData::Instance().GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE::CardPieceGuide) == 4; });
    PumpUntil([] { return Scene::FindComponent<POPUP_CardDetail>() == nullptr; });
    EXPECT_TRUE(deck->IsInDeck(row->GuideValue));
    PumpUntil([] { return Tutorial::Current().IsShow(); });
    EXPECT_TRUE(dialogue->m_Talk->IsShow()) << "the closing talk";
}

// After the summons the guide's row that rings the shop's back button rings, back in the lobby, the card hall's button:
// there its words send the player on to the new hero rather than back.
TEST_F(PageTutorialsTest, InTheLobbyTheSummonsGuideSendsThePlayerOnToTheNewHero) {
    standin_.Command("tutorial done");
    standin_.Command("tutorial step GachaGuide 2");
    LogIn("veteran");
    GameMain::Instance().LoadPage("PAGE_Main");
    PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_Main"; });
    const Ref<UI_Dialogue> dialogue = DialogueManager::Instance()->GetDialog();
    PumpUntil([&] { return dialogue->m_Guide->IsShow() && UICamera::LockInputExceptObject; });
    StepFor(1);
    const Ref<Dialogue_Main> lobby = As<Dialogue_Main>(DialogueManager::Instance());
    ASSERT_TRUE(lobby);
    EXPECT_EQ(UICamera::LockInputExceptObject, lobby->m_Guide_CardManagement);
    List<std::string> shown;
    for (const Ref<UILabel>& label : dialogue->m_Guide->GetComponentsInChildren<UILabel>()) {
        if (label->FinalAlpha() > 0.5f && !label->Text().empty()) shown.Add(label->Text());
    }
    ASSERT_EQ(shown.Count(), 1);
    EXPECT_THAT(shown[0], testing::Not(testing::StartsWith("Back"))) << "the lobby is where the player is";
}

// Before the first battle the support page's deck talk rings the recommendation first, and its words name it.
TEST_F(PageTutorialsTest, TheSupportPagesDeckGuideNamesTheRecommendationItRings) {
    LogIn("veteran");
    PlayerData::Instance().UpdateForcedDialogueStep(eFORCED_DIALOGUE_TYPE::BasicGuide, 5);
    PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
    dungeons.LAST_SELECTED_DUNGEON_IDN = 1;
    dungeons.LAST_SELECTED_STAGE_IDX = 2;
    dungeons.LAST_SELECTED_DIFFICULTY = eDUNGEON_DIFFICULTY::Normal;
    GameMain::Instance().LoadPage("PAGE_Support", {eBattleMode::WorldDungeon});
    PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_Support"; });
    Settle();
    EndTalk();
    PumpUntil([] { return Tutorial::Current().IsShow(); });
    StepFor(2);
    const Ref<UI_Dialogue> dialogue = DialogueManager::Instance()->GetDialog();
    List<std::string> shown;
    for (const Ref<UILabel>& label : dialogue->m_Guide->GetComponentsInChildren<UILabel>()) {
        if (label->FinalAlpha() > 0.5f && !label->Text().empty()) shown.Add(label->Text());
    }
    EXPECT_THAT(shown, testing::Contains(testing::HasSubstr(GlobalData::GetLocalizeText("PAGE_Support_Required"))));
}

// On the screen of a tablet the card detail fills the height: the guides that put the two heroes into the deck, beside
// its button, leave every text of the popup readable, the button "Disassemble" below too, and so does the account
// button that shows with them.
TEST_F(PageTutorialsTest, TheGuidesIntoTheDeckLeaveTheCardDetailReadableOnATablet) {
    standin_.Command("tutorial step BasicGuide 1");
    LogIn("novice");
    Screen::SetSize(1024, 768);
    GameMain::Instance().LoadPage("PAGE_CardManagement");
    PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_CardManagement"; });
    const SceneObject& root = GameMain::Instance().GetRoot()->Object();
    for (const char* words : {"Put the hero into the deck.", "Into the deck as well."}) {
        SCOPED_TRACE(words);
        EndTalk();
        const Ref<UI_Dialogue> dialogue = DialogueManager::Instance()->GetDialog();
        // The hero in the list, then its detail's button.
        PumpUntil([&] { return dialogue->m_Guide->IsShow() && UICamera::LockInputExceptObject; });
        UICamera::Notify(UICamera::LockInputExceptObject, "OnClick");
        PumpUntil([] { return Scene::FindComponent<POPUP_CardDetail>() != nullptr; });
        PumpUntil([&] {
            return dialogue->m_Guide->IsShow() && dialogue->m_Guide->GetComponentInChildren<UILabel>()->Text() == words;
        });
        StepFor(1);
        const Ref<UIGuide> guide = dialogue->m_Guide;
        // The text's frame by its own rectangle, and the account button, which the guide places apart.
        const SceneObject& frame = *guide->GetComponentInChildren<UILabel>()->Object().Parent()->Parent();
        const Rect text = TransformRect(RelativeMatrix(frame, &root), frame.GetComponent<UIWidget>()->LocalRect());
        const Bounds parts[] = {Bounds::FromCorners({text.x, text.y, 0}, {text.XMax(), text.YMax(), 0}),
                                RelativeWidgetBounds(root, guide->GetComponentInChildren<QJUI_ImageLoader>()->Object()),
                                RelativeWidgetBounds(root, dialogue->m_AccountMigrationBtn->Object())};
        EXPECT_TRUE(dialogue->m_AccountMigrationBtn->Object().ActiveInHierarchy());
        const Ref<POPUP_CardDetail> popup = Scene::FindComponent<POPUP_CardDetail>();
        ASSERT_TRUE(popup);
        for (const Ref<UILabel>& label : popup->GetComponentsInChildren<UILabel>()) {
            if (label->Text().empty() || !label->IsVisible() || !label->Object().ActiveInHierarchy()) continue;
            for (const Bounds& part : parts) {
                EXPECT_FALSE(part.Intersects(RelativeWidgetBounds(root, label->Object()))) << label->Text();
            }
        }
        UICamera::Notify(UICamera::LockInputExceptObject, "OnClick");
        PumpUntil([] { return Scene::FindComponent<POPUP_CardDetail>() == nullptr; });
    }
    Screen::SetSize(1440, 960);
}

}  // namespace
}  // namespace zqd
