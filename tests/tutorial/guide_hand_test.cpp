// The guide's hand and words on the screens where the basic guide shows them: the hand points at its button from where
// the button's words stay readable, its rings ripple across no letter of the screen's texts, and the guide's words
// cover none of the page's texts nor a result's stars, and lie wholly inside a popup's frame or wholly outside it. On a
// crowded popup, such as a card's details, the guide keeps off all that it shows and stands beside its button.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/checked.h"
#include "engine/scene/scene.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/window/screen.h"
#include "net/packets/card_data.h"
#include "net/packets/reward.h"
#include "player/battle_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_dungeon_data.h"
#include "screens/cards/card_detail_popup_link.h"
#include "screens/cards/page_card_management.h"
#include "screens/cards/popup_card_detail.h"
#include "screens/cards/ui_card_management_card_list.h"
#include "screens/cards/ui_popup_card_detail_equipment_list.h"
#include "screens/event_dungeon/page_event_dungeon.h"
#include "screens/event_dungeon/uied_dungeon_list.h"
#include "screens/inventory/page_inventory.h"
#include "screens/inventory/ui_inventory_equipment_menu_product_list.h"
#include "screens/inventory/ui_page_inventory_equipment.h"
#include "screens/preparation/page_support.h"
#include "screens/preparation/ui_page_support_card_deck_scroll.h"
#include "screens/preparation/ui_page_support_deck.h"
#include "screens/results/popup_battle_result.h"
#include "screens/results/ui_battle_result_world_dungeon.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/save/save_data.h"
#include "tables/dialogue_guide_info.h"
#include "tests/support/engine/turned_rect.h"
#include "tests/support/game/online_test.h"
#include "tests/support/player/sample_records.h"
#include "tests/tutorial/guide_screen.h"
#include "tutorial/dialogue_card_piece_management.h"
#include "tutorial/dialogue_main.h"
#include "tutorial/dialogue_manager.h"
#include "tutorial/dialogue_support.h"
#include "tutorial/ui_dialogue.h"
#include "tutorial/ui_talk.h"
#include "ui/alarm.h"
#include "ui/framework/popup_manager.h"
#include "ui/services/game_menu.h"
#include "ui/services/tutorial.h"
#include "ui/widgets/ui_card.h"
#include "ui/widgets/ui_guide.h"
#include "ui/widgets/uipwdr_reward_result.h"

namespace zqd {
namespace {

using namespace guide_screen;

class GuideHandTest;

// A guide step on its screen for a sample account, shown: what it points at, or where it rings without a button.
struct Step {
    std::string name;
    const char* account;
    Ref<SceneObject> (GuideHandTest::*show)();
    // Whether the words, the picture and the hand are held to keep off every text, control and card that the screen
    // shows, and the guide to stand within a picture's height and a quarter of its button.
    bool all_clear = false;
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    // The stand-in's commands before the login, such as the tutorial's step.
    List<std::string> before = {};
    // Whether the rings are held to cross no other control that the screen shows, all through their ripple.
    bool rings_clear = false;
    // Whether the hand is held to keep off every text that the screen shows, such as a title or a heading beside the
    // object, where the words and the picture need not keep off all else.
    bool hand_clear = false;
    // A text beside the object that the hand keeps off where it cannot keep off all, such as the heading of the panel
    // that the step stands in.
    const char* heading = nullptr;
    // Whether the words are held to cross no picture that the screen shows, where the hand and the rest need not keep
    // off all.
    bool pictures_clear = false;
    // Whether the rings may cross the letters of a text, where the object, such as a row of a list, holds words along
    // all its length and no ring of about its size leaves them all readable. Never those of the object itself.
    bool rings_over_words = false;
};

class GuideHandTest : public OnlineTest, public testing::WithParamInterface<Step> {
protected:
    GuideHandTest() {
        Screen::SetSize(GetParam().width, GetParam().height);
        for (const std::string& command : GetParam().before) standin_.Command(command);
        LogIn(GetParam().account);
    }
    ~GuideHandTest() override {
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        GlobalData::g_LoginPlatform = platform_;
    }

    // A guest still in the basic guide, once the screen has begun without it, who is offered the account button beside
    // the guide's words.
    static void AsGuest() {
        GlobalData::g_LoginPlatform = LoginPlatform::Guest;
        PlayerData::Instance().UpdateForcedDialogueStep(eFORCED_DIALOGUE_TYPE::BasicGuide, 1);
    }

    LoginPlatform platform_ = GlobalData::g_LoginPlatform;

    static void Load(const std::string& page, const List<Value>& parameters = {}) {
        GameMain::Instance().LoadPage(page, parameters);
        PumpUntil([&] { return GameMain::Instance().CurrentPageName() == page; });
        Settle();
        StepFor(1);
    }

public:
    // The result of a stage of the first campaign with its rewards, won with heroes held at the account's level, who
    // say so under their cards, shown once its buttons are.
    Ref<UI_BattleResult_WorldDungeon> Result(int stage, const List<std::string>& rewards) {
        Load("PAGE_Main");
        for (const Shared<CS_CardData>& card : PlayerCardData::Instance().CardList()) {
            card->level = Narrow<int16_t>(PlayerData::Instance().AccountLevel());
        }
        BattleData& battle = BattleData::Instance();
        battle.SetPrevBattleInfo(eBattleMode::WorldDungeon, 1, 0, PlayerData::Instance().GetPoint(ePOINT_TYPE::SP));
        battle.SetPrevStageInfo(1, stage, eDUNGEON_DIFFICULTY::Normal, true, 0);
        battle.mLoopBattle = false;
        const auto request = MakeShared<Popup_WorldDungeonResultProperty>(eBattleMode::WorldDungeon);
        request->m_StartCount = 3;
        request->m_RewardList = RecordsOf<CS_RewardData>(rewards);
        request->m_ExpData = MakeShared<CS_ExpData>();
        request->m_ExpData->reward_exp = 40;
        POPUP_BattleResult::OpenPopup(request);
        Settle();
        const auto popup = As<POPUP_BattleResult>(PopupManager::Instance().CurrentPopup());
        const auto panel = popup ? As<UI_BattleResult_WorldDungeon>(popup->CurrentUI()) : nullptr;
        if (!panel) return nullptr;
        PumpUntil([&] { return panel->m_Guide_NextDungeon->ActiveInHierarchy(); });
        StepFor(3);
        return panel;
    }

    // The result of the first campaign's third stage; the guide points at its next-stage button.
    Ref<SceneObject> NextStage() {
        const Ref<UI_BattleResult_WorldDungeon> panel =
            Result(3, {R"({"reward_type": "Gold", "reward_count": 150})",
                       R"({"reward_type": "EquipmentIDN", "reward_value": 101, "reward_count": 1})"});
        if (!panel) return nullptr;
        DialogueManager::Instance()->Guide(9931, 1, panel->m_Guide_NextDungeon, true);
        return panel->m_Guide_NextDungeon;
    }

    // The result of the first stage, whose rewards, gold and a piece of equipment, end with a new hero's pieces, which
    // the guide rings without a button beside the heroes' cards; its words are longer than the room between the pieces
    // and the popup's frame.
    Ref<SceneObject> FoundPieces() {
        const Ref<UI_BattleResult_WorldDungeon> panel =
            Result(1, {R"({"reward_type": "Gold", "reward_count": 150})",
                       R"({"reward_type": "EquipmentIDN", "reward_value": 101, "reward_count": 1})",
                       R"({"reward_type": "CardPieceIDN", "reward_value": 11, "reward_count": 20})"});
        if (!panel || panel->RewardItems().IsEmpty()) return nullptr;
        const Ref<SceneObject> pieces = &panel->RewardItems().Last()->Object();
        DialogueManager::Instance()->GuideWithoutButton(321, 1, pieces->Position(), {});
        return pieces;
    }

    // Start, with the deck's buttons, "Key card" among them, just above it.
    Ref<SceneObject> Start() {
        const Ref<Dialogue_Support> tutorial = SupportPage();
        if (!tutorial) return nullptr;
        tutorial->Guide(205, 4, tutorial->m_BattleStart, true);
        return tutorial->m_BattleStart;
    }

    // The lobby's button to the card hall, with its name below its icon.
    Ref<SceneObject> Cards() {
        Load("PAGE_Main");
        const Ref<Dialogue_Main> tutorial = As<Dialogue_Main>(DialogueManager::Instance());
        if (!tutorial) return nullptr;
        tutorial->Guide(202, 1, tutorial->m_Guide_CardManagement, true);
        return tutorial->m_Guide_CardManagement;
    }

    // The card hall's back button, a round arrow that carries the band along the top of the screen.
    Ref<SceneObject> Back() {
        Load("PAGE_Main");  // the menu bar with its back button is made on the way to the lobby
        Load("PAGE_CardManagement");
        const Ref<SceneObject> back = GameMenu::Current().BackButtonGuideAnchor();
        if (!back) return nullptr;
        DialogueManager::Instance()->Guide(204, 1, back, true);
        return back;
    }

    // The deck's power, which the guide rings without a button.
    Ref<SceneObject> DeckPower() {
        const Ref<Dialogue_Support> tutorial = SupportPage();
        if (!tutorial) return nullptr;
        tutorial->GuideWithoutButton(325, 2, tutorial->m_DeckPower->Position(), {});
        return tutorial->m_DeckPower;
    }

    // A hero's details over the card hall, as the basic guide opens them from the hero's card.
    static Ref<POPUP_CardDetail> CardDetail(int card_idn, bool guest = true) {
        Load("PAGE_CardManagement");
        POPUP_CardDetail::OpenPopup(card_idn, eBattleMode::WorldDungeon, 1, {}, {}, {}, {}, {});
        Settle();
        StepFor(1);
        if (guest) AsGuest();
        return As<POPUP_CardDetail>(PopupManager::Instance().CurrentPopup());
    }

    // The hero's enchant button, at the foot of the details' buttons, with "Full stats" above it.
    Ref<SceneObject> Enchant() {
        const Ref<POPUP_CardDetail> popup = CardDetail(8);
        if (!popup) return nullptr;
        DialogueManager::Instance()->Guide(361, 6, popup->GetEnableEnchantButton(), true);
        return popup->GetEnableEnchantButton();
    }

    // The details' button that puts the hero into the deck, below the hero's card, with the hero's values beside it.
    Ref<SceneObject> IntoTheDeck() {
        const Ref<POPUP_CardDetail> popup = CardDetail(9);
        if (!popup) return nullptr;
        DialogueManager::Instance()->Guide(323, 7, popup->m_Guide_DeckEquip, true);
        return popup->m_Guide_DeckEquip;
    }

    // The details' button that breaks a hero into pieces, at the foot of the details' buttons, beside "Find pieces",
    // over a card hall full of heroes, as the summons' guide shows it.
    Ref<SceneObject> Disassemble() {
        const Ref<POPUP_CardDetail> popup = CardDetail(PlayerCardData::Instance().CardList().Last()->card_idn, false);
        if (!popup) return nullptr;
        DialogueManager::Instance()->Guide(404, 2, popup->m_Guide_Disassemble, true);
        return popup->m_Guide_Disassemble;
    }

    // The first piece of the equipment list that the details open beside the hero, a row of a name, kinds and values
    // around its icon, as the upgrade's guide points at the piece to wear.
    Ref<SceneObject> ChooseWeapon() {
        const Ref<POPUP_CardDetail> popup = CardDetail(4, false);
        if (!popup) return nullptr;
        static_cast<CardDetailPopupActions&>(*popup).OnEquipmentList(0);
        Settle();
        StepFor(30);
        Ref<SceneObject> piece;
        for (const Ref<UIPopupCardDetailEquipmentListContent>& content :
             popup->m_EquipmentList->Object().GetComponentsInChildren<UIPopupCardDetailEquipmentListContent>()) {
            piece = popup->m_EquipmentList->GetGuideEquipment(content->EquipmentIDN);
            if (piece) break;
        }
        if (!piece) return nullptr;
        DialogueManager::Instance()->Guide(522, 4, piece, true);
        return piece;
    }

    // The card pieces' button to the cards that they make, at the top of the list of pieces.
    Ref<SceneObject> MakeCards() {
        Load("PAGE_CardPieceManagement");
        AsGuest();
        const Ref<Dialogue_CardPieceManagement> tutorial =
            As<Dialogue_CardPieceManagement>(DialogueManager::Instance());
        if (!tutorial) return nullptr;
        tutorial->Guide(322, 1, tutorial->m_Guide_SummonBtn, true);
        return tutorial->m_Guide_SummonBtn;
    }

    // The deck's edit button on the preparation page, with "Key card" and its icon just beside it, as the basic guide
    // points at it on the way to the second stage.
    Ref<SceneObject> EditDeck() {
        const Ref<Dialogue_Support> tutorial = SupportPage();
        const auto page = As<PAGE_Support>(GameMain::Instance().CurrentPage());
        const Ref<UIPageSupportDeck> deck =
            page && page->DeckView() ? page->DeckView()->GetCurrentSelectGroup() : nullptr;
        if (!tutorial || !deck || !deck->m_Guide_DeckEdit) return nullptr;
        AsGuest();
        tutorial->Guide(323, 5, deck->m_Guide_DeckEdit, true);
        return deck->m_Guide_DeckEdit;
    }

    // The card pieces' back button, once the basic guide has made the new hero there from the only pieces held: the
    // list of the cards that pieces make is shown, empty, beside the empty slots.
    Ref<SceneObject> PiecesBack() {
        PlayerCardData& cards = PlayerCardData::Instance();
        cards.RemoveCardPieceAll(FieldsOf(cards.CardPieceList(), &CS_CardPieceData::card_idn));
        Load("PAGE_Main");
        // As the lobby opens it, with the extraction's mileage that the server tells first.
        cards.LoadCardPiecePage();
        PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_CardPieceManagement"; });
        Settle();
        StepFor(1);
        const Ref<Dialogue_CardPieceManagement> tutorial =
            As<Dialogue_CardPieceManagement>(DialogueManager::Instance());
        if (!tutorial) return nullptr;
        UICamera::Notify(tutorial->m_Guide_SummonBtn, "OnClick");
        Settle();
        StepFor(30);
        AsGuest();
        const Ref<SceneObject> back = GameMenu::Current().BackButtonGuideAnchor();
        if (!back) return nullptr;
        DialogueManager::Instance()->Guide(323, 1, back, true);
        return back;
    }

    // The new hero made from his pieces, first in the card hall's list, just below its Grade list, as the basic guide
    // has the player open him.
    Ref<SceneObject> OpenBorin() {
        const Shared<DialogueGuideInfo> row = DialogueGuideInfoManager::Instance().GetDialogueGuide(323, 6);
        if (!row) return nullptr;
        PlayerCardData::Instance().UpdateCard(RecordOf<CS_CardData>(
            R"({"card_idn": )" + std::to_string(row->GuideValue) + R"(, "level": 1, "maked_card_time": "today"})"));
        Load("PAGE_CardManagement");
        AsGuest();
        const auto page = As<PAGE_CardManagement>(GameMain::Instance().CurrentPage());
        const Ref<SceneObject> card =
            page && page->m_ViewCardList ? page->m_ViewCardList->FindCard(row->GuideValue) : nullptr;
        if (!card) return nullptr;
        DialogueManager::Instance()->Guide(323, 6, card, true);
        return card;
    }

    // The details' button that puts the hero into the deck, as the card-piece guide points at it just after his
    // level-up, while the toast that tells his new level shows: the guide is played from the card hall on.
    Ref<SceneObject> LevelReached() {
        Load("PAGE_Main");
        Load("PAGE_CardManagement");
        const Ref<UI_Dialogue> dialogue = DialogueManager::Instance()->GetDialog();
        const auto touch_the_guided = [&] {
            PumpUntil([&] { return dialogue->m_Guide->IsShow() && UICamera::LockInputExceptObject; });
            StepFor(1);
            UICamera::Notify(UICamera::LockInputExceptObject, "OnClick");
        };
        touch_the_guided();  // the hero
        PumpUntil([] { return Scene::FindComponent<POPUP_CardDetail>() != nullptr; });
        PumpUntil([&] { return dialogue->m_Guide->IsShow() && !UICamera::LockInputExceptObject; });
        StepFor(1);
        dialogue->m_Guide->OnBackgroundClicked();  // the shade over the level-up button
        PumpUntil([] { return PopupManager::Instance().IsAlreadyOpen("POPUP_CardLevelUp"); });
        PumpUntil([] { return Tutorial::Current().IsShow(); });
        dialogue->m_Talk->OnSkipClicked();
        touch_the_guided();  // the level-up
        PumpUntil([] { return !PopupManager::Instance().IsAlreadyOpen("POPUP_CardLevelUp"); });
        const auto popup = As<POPUP_CardDetail>(PopupManager::Instance().CurrentPopup());
        return popup ? popup->m_Guide_DeckEquip : nullptr;
    }

    // The forge's grade strip under the Weapons title, as the equipment guide points at Uncommon.
    Ref<SceneObject> ChooseUncommon() {
        Load("PAGE_Main");  // the menu bar along the top of the screen is made on the way to the lobby
        Load("PAGE_Inventory");
        const auto page = As<PAGE_Inventory>(GameMain::Instance().CurrentPage());
        const auto view = page ? As<UIPageInventoryEquipment>(page->EquipmentBody()) : nullptr;
        if (!view) return nullptr;
        view->MenuManager()->TabChange(UIPageInventoryEquipment::MENU_PRODUCT_LIST, {eEQUIP_SOCKET_TYPE::Weapon});
        Settle();
        StepFor(1);
        const auto list = page->Object().GetComponentInChildren<UIInventoryEquipmentMenuProductList>();
        const Ref<SceneObject> grade = list ? list->GetGuideGradeButton() : nullptr;
        if (!grade) return nullptr;
        DialogueManager::Instance()->Guide(501, 2, grade, true);
        return grade;
    }

    // The special dungeon that the guide names, a row of the list beside the chosen dungeon's details, as the special
    // dungeons' guide points at it once its talk is read.
    Ref<SceneObject> TodaysDungeon() {
        SaveData::Instance().AddClientDialogue(eClientDialogueType::SpecialDungeon, true);
        Load("PAGE_Main");
        Load("PAGE_EventDungeon");
        PumpUntil([] { return Tutorial::Current().IsShow(); });
        return GuidedOnceTheTalkIsRead();
    }

    // The summons' guide as it plays from the lobby's summon button: the free summons among the shop's cards once its
    // talk is read.
    Ref<SceneObject> FreeSummons() {
        Load("PAGE_Main");
        const Ref<Dialogue_Main> lobby = As<Dialogue_Main>(DialogueManager::Instance());
        if (!lobby || !lobby->m_Guide_GachaBox) return nullptr;
        UICamera::Notify(lobby->m_Guide_GachaBox, "OnClick");
        PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_Shop"; });
        PumpUntil([] { return Tutorial::Current().IsShow(); });
        return GuidedOnceTheTalkIsRead();
    }
    // The summon button of the popup that the free summons open, below the summons' picture.
    Ref<SceneObject> Summon() {
        const Ref<SceneObject> free = FreeSummons();
        if (!free) return nullptr;
        UICamera::Notify(free, "OnClick");
        PumpUntil([] { return PopupManager::Instance().IsAlreadyOpen("POPUP_GachaShopPurchase"); });
        const Ref<UI_Dialogue> dialogue = DialogueManager::Instance()->GetDialog();
        PumpUntil([&] { return dialogue->m_Guide->IsShow() && UICamera::LockInputExceptObject != free; });
        StepFor(1);
        return UICamera::LockInputExceptObject;
    }

    // What the guide points at once its talk is read.
    static Ref<SceneObject> GuidedOnceTheTalkIsRead() {
        const Ref<UI_Dialogue> dialogue = DialogueManager::Instance()->GetDialog();
        // Line by line, a touch to finish the typing and one to go on, as a player reads it.
        for (int touches = 0; dialogue->m_Talk->IsShow() && touches < 60; ++touches) {
            dialogue->m_Talk->OnTalkClicked();
            StepFor(0.2f);
        }
        PumpUntil([&] { return dialogue->m_Guide->IsShow() && UICamera::LockInputExceptObject; });
        StepFor(1);
        return UICamera::LockInputExceptObject;
    }

    static Ref<Dialogue_Support> SupportPage() {
        PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
        dungeons.LAST_SELECTED_DUNGEON_IDN = 1;
        dungeons.LAST_SELECTED_STAGE_IDX = 1;
        dungeons.LAST_SELECTED_DIFFICULTY = eDUNGEON_DIFFICULTY::Normal;
        Load("PAGE_Support", {eBattleMode::WorldDungeon});
        return As<Dialogue_Support>(DialogueManager::Instance());
    }
};

// A screen shape that a step is played at: its size and the end that it gives the step's name.
struct Shape {
    const char* suffix;
    int width;
    int height;
    // Whether the step is held at this shape only to its other checks, not to keep off every text, control and card,
    // as where the screen leaves its words no free place near the object.
    bool loose = false;
};
constexpr Shape kWide{"", Screen::kDefaultWidth, Screen::kDefaultHeight};
constexpr Shape kFourThree{"AtFourThree", 1024, 768};
constexpr Shape kTwentyNine{"AtTwentyNine", 2160, 960};
constexpr Shape kTwentyNineLoose{"AtTwentyNine", 2160, 960, true};

// Each step at each of its screen shapes, by default the three.
class Steps {
public:
    Steps& Add(Step step, std::initializer_list<Shape> shapes = {kWide, kFourThree, kTwentyNine}) {
        for (const Shape& shape : shapes) {
            Step at = step;
            at.name = step.name + shape.suffix;
            at.width = shape.width;
            at.height = shape.height;
            at.all_clear = step.all_clear && !shape.loose;
            steps_.push_back(std::move(at));
        }
        return *this;
    }
    const std::vector<Step>& All() const { return steps_; }

private:
    std::vector<Step> steps_;
};

// A step whose words, picture, hand and rings are all held to keep off what the screen shows.
Step AllClear(std::string name, const char* account, Ref<SceneObject> (GuideHandTest::*show)()) {
    return {.name = std::move(name), .account = account, .show = show, .all_clear = true, .rings_clear = true};
}

// The deck's edit button, whose oval keeps off the letters of its label and so grazes the edge of Start below it.
Step EditDeckStep() {
    Step step = AllClear("EditDeck", "newcomer", &GuideHandTest::EditDeck);
    step.rings_clear = false;
    return step;
}

// The new hero first in the list, under the Grade list and beside Wren: the hand that leaves him in sight points from
// his corner over Wren's level, while the rings keep off all that the screen shows.
Step OpenBorinStep() {
    return {.name = "OpenBorin", .account = "newcomer", .show = &GuideHandTest::OpenBorin, .rings_clear = true};
}

// The newcomer has a deck of three and no friends yet, as a player in the basic guide. Beside the result's next-stage
// button and the card hall's back button no place within the words' reach covers nothing: the words stand farther
// off, where the hand leads to them, or where the screen has no such room, over the least of the panel's pictures.
const std::vector<Step> kSteps =
    Steps()
        .Add({.name = "NextStage", .account = "victor", .show = &GuideHandTest::NextStage})
        .Add({.name = "FoundPieces", .account = "newcomer", .show = &GuideHandTest::FoundPieces, .all_clear = true})
        .Add({.name = "Start", .account = "newcomer", .show = &GuideHandTest::Start})
        .Add({.name = "Cards", .account = "newcomer", .show = &GuideHandTest::Cards})
        .Add({.name = "Back", .account = "newcomer", .show = &GuideHandTest::Back})
        .Add({.name = "DeckPower", .account = "newcomer", .show = &GuideHandTest::DeckPower})
        // A guest's guide at a hero's details and at the card pieces, with the account button.
        .Add(AllClear("Enchant", "newcomer", &GuideHandTest::Enchant))
        .Add(AllClear("IntoTheDeck", "newcomer", &GuideHandTest::IntoTheDeck))
        // The summons' guide of an older account, which is offered no account button.
        .Add(AllClear("Disassemble", "veteran", &GuideHandTest::Disassemble), {kWide, kFourThree, kTwentyNineLoose})
        .Add({.name = "ChooseWeapon",
              .account = "veteran",
              .show = &GuideHandTest::ChooseWeapon,
              .rings_over_words = true},
             {kWide, kFourThree})
        .Add(AllClear("MakeCards", "newcomer", &GuideHandTest::MakeCards), {kWide, kFourThree, kTwentyNineLoose})
        // A guest's guide on the card screens of the basic guide's second day: at the deck's edit button beside "Key
        // card", at the card pieces' back button once the hero is made, and at the new hero below the Grade list.
        .Add(EditDeckStep())
        .Add(AllClear("PiecesBack", "newcomer", &GuideHandTest::PiecesBack))
        .Add(OpenBorinStep())
        // The card-piece guide just after the hero's level-up, over the toast that tells his new level.
        .Add({.name = "LevelReached",
              .account = "apprentice",
              .show = &GuideHandTest::LevelReached,
              .all_clear = true,
              .before = {"tutorial done", "tutorial step CardPieceGuide 2"},
              .rings_clear = true})
        // The forge's grade strip between the Weapons title and the list: the hand points down at the grade from the
        // room above the strip, over no text.
        .Add({.name = "ChooseUncommon",
              .account = "veteran",
              .show = &GuideHandTest::ChooseUncommon,
              .before = {"tutorial done"},
              .hand_clear = true})
        // The special dungeon that its guide names, in the list beside the chosen one's details, whose headings the
        // hand leaves readable although the words stand beyond the list.
        .Add({.name = "TodaysDungeon",
              .account = "veteran",
              .show = &GuideHandTest::TodaysDungeon,
              .before = {"tutorial done"},
              .hand_clear = true,
              .rings_over_words = true},
             {kWide, kFourThree})
        // The summons' guide from the lobby, its words beside the popup's picture of the summons rather than over it.
        .Add({.name = "Summon",
              .account = "veteran",
              .show = &GuideHandTest::Summon,
              .before = {"tutorial done", "tutorial step GachaGuide 1"},
              .pictures_clear = true},
             {kWide, kFourThree})
        .All();

TEST_P(GuideHandTest, TheHandLeavesTheButtonsWordsAndTheGuidesWordsLeaveThePagesTexts) {
    const Ref<SceneObject> guided = (this->*GetParam().show)();
    ASSERT_TRUE(guided);
    const Ref<UI_Dialogue> dialogue = DialogueManager::Instance()->GetDialog();
    const Ref<UIGuide> guide = dialogue->m_Guide;
    PumpUntil([&] { return guide->IsShow(); });
    StepFor(1);
    const SceneObject& root = GameMain::Instance().GetRoot()->Object();
    const Ref<UISprite> finger = guide->Object().FindDescendant("m_Finger")->GetComponent<UISprite>();
    const bool with_hand = UICamera::LockInputExceptObject == guided;
    EXPECT_EQ(finger->FinalAlpha() > 0, with_hand);

    // The hand, through a few of its taps, points at the button itself and keeps off every letter of it.
    List<Bounds> words;
    for (const Ref<UILabel>& label : guided->GetComponentsInChildren<UILabel>()) {
        if (label->Text().empty() || !label->IsVisible() || !label->Object().ActiveInHierarchy()) continue;
        words.Add(RelativeTextBounds(root, *label));
    }
    const UIWidget* button = guided->RawComponent<UIWidget>();
    ASSERT_TRUE(button);
    const Rect placed = TransformRect(RelativeMatrix(*guided, &root), button->LocalRect());
    // The tip may stop a little short of the button's own box, where the hand points at it from beside.
    constexpr float kReach = 32;
    const Bounds own = Bounds::FromCorners({placed.x - kReach, placed.y - kReach, 0},
                                           {placed.XMax() + kReach, placed.YMax() + kReach, 0});
    // The rings ripple around the button, reaching past it by no more than their own size, and so never ring much more
    // than what they point at.
    List<Ref<UISprite>> rings;
    for (const Ref<UISprite>& sprite : guide->Object().GetComponentsInChildren<UISprite>()) {
        if (sprite->Object().Name() == "m_Point") rings.Add(sprite);
    }
    EXPECT_FALSE(rings.IsEmpty());
    constexpr float kRingsReach = 96;
    const Bounds reach = Bounds::FromCorners({placed.x - kRingsReach, placed.y - kRingsReach, 0},
                                             {placed.XMax() + kRingsReach, placed.YMax() + kRingsReach, 0});
    // The guide's words by their own frame, and its picture where it shows one.
    const SceneObject& frame = *guide->GetComponentInChildren<UILabel>()->Object().Parent()->Parent();
    const auto words_box = [&] {
        const Rect text = TransformRect(RelativeMatrix(frame, &root), frame.GetComponent<UIWidget>()->LocalRect());
        return Bounds::FromCorners({text.x, text.y, 0}, {text.XMax(), text.YMax(), 0});
    };
    for (int frame = 0; with_hand && frame < 120; ++frame) {
        Step(1);
        const Controls controls = ControlsShown(root, dialogue->Object(), *guided);
        const List<Bounds> letters = LettersShown(root, dialogue->Object());
        for (const Ref<UISprite>& ring : rings) {
            const Bounds drawn = RelativeWidgetBounds(root, ring->Object());
            ASSERT_TRUE(reach.Contains(drawn.Min()) && reach.Contains(drawn.Max()))
                << "a ring of " << drawn.size.x << " by " << drawn.size.y << " around a button of " << placed.width
                << " by " << placed.height;
            if (ring->FinalAlpha() < UIRect::kHiddenAlpha) continue;
            const bool frame = ring->SpriteName() == "guide_frame";
            // The words stay readable all through the ripple: the button's own always, and those beside it.
            for (const Bounds& word : words) {
                ASSERT_FALSE(RingCrosses(drawn, word, frame))
                    << "at frame " << frame << " a ring of " << drawn.size.x << " by " << drawn.size.y
                    << " crosses the button's own label at " << word.center.x << " " << word.center.y;
            }
            for (const Bounds& line : GetParam().rings_over_words ? List<Bounds>() : letters) {
                ASSERT_FALSE(RingCrosses(drawn, line, frame))
                    << "at frame " << frame << " a ring of " << drawn.size.x << " by " << drawn.size.y << " at "
                    << drawn.center.x << " " << drawn.center.y << " crosses the letters of a text at " << line.center.x
                    << " " << line.center.y << " of " << line.size.x << " by " << line.size.y;
            }
            if (!GetParam().rings_clear) continue;
            // Around a wide button's label, as a card detail's deck button, an oval as wide as the label reaches, and
            // wider than high.
            if (placed.width >= 2 * placed.height && !words.IsEmpty()) {
                Bounds label = words[0];
                for (const Bounds& word : words) label.Encapsulate(word);
                ASSERT_GT(drawn.size.x, std::max(label.size.x, drawn.size.y))
                    << "a ring of " << drawn.size.x << " by " << drawn.size.y << " on a wide button whose words are "
                    << label.size.x << " wide";
            }
            for (const Bounds& control : controls.regions) {
                ASSERT_FALSE(RingCrosses(drawn, control, frame))
                    << "at frame " << frame << " a ring of " << drawn.size.x << " by " << drawn.size.y
                    << " crosses a control at " << control.center.x << " " << control.center.y;
            }
        }
        // A toast that shows while the guide stands stays readable.
        for (const Bounds& toast : ToastsShown(root)) {
            ASSERT_FALSE(words_box().Intersects(toast)) << "the words over the toast at frame " << frame;
        }
        const Bounds hand = RelativeWidgetBounds(root, finger->Object());
        ASSERT_TRUE(hand.Intersects(own)) << "the hand at " << hand.center.x << " " << hand.center.y
                                          << ", the button at " << own.center.x << " " << own.center.y;
        // By the finger's own rectangle, turned where the hand hangs aslant.
        const TurnedRect turned = Turned(finger->LocalRect(), RelativeMatrix(finger->Object(), &root));
        for (const Bounds& word : words) {
            ASSERT_FALSE(Overlaps(turned, word)) << "at frame " << frame;
        }
        // The hand leaves in sight what it asks the player to touch: its tip rests on the button's edge.
        constexpr float kMostCovered = 0.25f;
        const Bounds touched = Bounds::FromCorners({placed.x, placed.y, 0}, {placed.XMax(), placed.YMax(), 0});
        ASSERT_LT(Share(turned, touched), kMostCovered) << "at frame " << frame << " the hand hides the button";
        if (GetParam().heading) {
            const SceneObject& screen = GameMain::Instance().CurrentPage()->Object();
            bool found = false;
            for (const Ref<UILabel>& label : screen.GetComponentsInChildren<UILabel>()) {
                if (label->Text() != GetParam().heading || !label->IsVisible()) continue;
                if (!label->Object().ActiveInHierarchy() || label->FinalAlpha() < UIRect::kHiddenAlpha) continue;
                found = true;
                ASSERT_FALSE(hand.Intersects(RelativeWidgetBounds(root, label->Object())))
                    << "at frame " << frame << " the hand over " << GetParam().heading;
            }
            ASSERT_TRUE(found) << GetParam().heading;
        }
        if (GetParam().hand_clear) {
            for (const Bounds& text : TextsShown(root, dialogue->Object())) {
                ASSERT_FALSE(hand.Intersects(text))
                    << "at frame " << frame << " the hand over a text at " << text.center.x << " " << text.center.y;
            }
        }
        if (!GetParam().all_clear) continue;
        for (const Bounds& text : TextsShown(root, dialogue->Object())) {
            ASSERT_FALSE(hand.Intersects(text)) << "the hand over a text at " << text.center.x << " " << text.center.y;
        }
        for (const Bounds& icon : controls.icons) {
            ASSERT_FALSE(hand.Intersects(icon))
                << "the hand over the icon of a control at " << icon.center.x << " " << icon.center.y;
        }
    }
    const Bounds box = words_box();
    // On the screen, and wholly inside the popup's frame or wholly outside it.
    const Bounds screen = RelativeWidgetBounds(root, root);
    EXPECT_TRUE(screen.Contains(box.Min()) && screen.Contains(box.Max())) << "the words leave the screen";
    // A battle's result shows its mode's panel as its frame, over a board that fills the screen.
    const Ref<PopupBase> popup = PopupManager::Instance().CurrentPopup();
    const auto result = As<BattleEndPopup>(popup);
    const Ref<UIWidget> popup_frame = result && result->CurrentUI()
                                          ? result->CurrentUI()->Object().GetComponent<UIWidget>()
                                      : popup ? popup->FrameRoot()
                                              : nullptr;
    if (popup_frame) {
        const Rect own = TransformRect(RelativeMatrix(popup_frame->Object(), &root), popup_frame->LocalRect());
        const Bounds edge = Bounds::FromCorners({own.x, own.y, 0}, {own.XMax(), own.YMax(), 0});
        const bool inside = edge.Contains(box.Min()) && edge.Contains(box.Max());
        EXPECT_TRUE(inside || !edge.Intersects(box))
            << "the words at " << box.Min().x << ".." << box.Max().x << " " << box.Min().y << ".." << box.Max().y
            << " lie across the popup's frame at " << edge.Min().x << ".." << edge.Max().x << " " << edge.Min().y
            << ".." << edge.Max().y;
    }
    if (GetParam().all_clear) {
        // The picture counts with the words where the guide shows one.
        List<Bounds> parts{box};
        const Ref<UIWidget> picture = guide->Object().FindDescendant("m_GuideImage")->GetComponent<UIWidget>();
        if (picture->FinalAlpha() > 0) parts.Add(RelativeWidgetBounds(root, picture->Object()));
        float nearest = std::numeric_limits<float>::infinity();
        for (const Bounds& part : parts) {
            nearest = std::min(nearest, Gap(part, own));
            for (const Bounds& shown : ShownOnScreen(root, dialogue->Object(), *guided)) {
                EXPECT_FALSE(part.Intersects(shown))
                    << "the guide at " << part.center.x << " " << part.center.y << " covers what the screen shows at "
                    << shown.center.x << " " << shown.center.y;
            }
        }
        // The account button of a guest keeps off the page's pictures as the words do off a popup's.
        const SceneObject& account = dialogue->m_AccountMigrationBtn->Object();
        if (account.ActiveInHierarchy()) {
            const Bounds button = RelativeWidgetBounds(root, account);
            for (const Bounds& shown : PicturesShown(root, dialogue->Object(), *guided)) {
                EXPECT_FALSE(button.Intersects(shown))
                    << "the account button at " << button.center.x << " " << button.center.y << " covers a picture at "
                    << shown.center.x << " " << shown.center.y << " of " << shown.size.x << " by " << shown.size.y;
            }
        }
        EXPECT_LE(nearest, 1.25f * static_cast<float>(picture->Height()))
            << "the guide stands far from its button at " << own.center.x << " " << own.center.y << ", its words at "
            << box.center.x << " " << box.center.y;
    }
    if (GetParam().pictures_clear) {
        for (const Bounds& picture : PicturesShown(root, dialogue->Object(), *guided)) {
            EXPECT_FALSE(box.Intersects(picture))
                << "the words at " << box.center.x << " " << box.center.y << " over a picture at " << picture.center.x
                << " " << picture.center.y << " of " << picture.size.x << " by " << picture.size.y;
        }
    }
    // A won battle's stars, which no text names.
    if (const auto panel = result ? As<UI_BattleResult_WorldDungeon>(result->CurrentUI()) : nullptr) {
        for (const Ref<UISprite>& star : panel->m_StarSprites) {
            EXPECT_FALSE(box.Intersects(RelativeWidgetBounds(root, star->Object()))) << "the words over a star";
        }
    }
    for (const Bounds& shown : TextsShown(root, dialogue->Object())) {
        EXPECT_FALSE(box.Intersects(shown))
            << "a text at " << shown.center.x << " " << shown.center.y << ", the words at " << box.center.x << " "
            << box.center.y << " (" << shown.Max().y << " " << box.Min().y << " " << shown.Min().x << " "
            << shown.Max().x << " " << box.Min().x << " " << box.Max().x << ")";
    }
}

void PrintTo(const Step& step, std::ostream* out) {
    *out << step.name;
}

INSTANTIATE_TEST_SUITE_P(Steps, GuideHandTest, testing::ValuesIn(kSteps),
                         [](const testing::TestParamInfo<Step>& step) { return step.param.name; });

}  // namespace
}  // namespace zqd
