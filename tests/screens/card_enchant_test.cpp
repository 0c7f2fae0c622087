#include <gmock/gmock.h>

#include "engine/particles/particle_emitter.h"
#include "engine/particles/particle_system.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/account_login.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "screens/cards/page_card_enchant.h"
#include "screens/cards/ui_card_enchant_card_piece_pick_radio_button.h"
#include "screens/cards/ui_card_enchant_list_content.h"
#include "screens/cards/ui_card_enchant_material_slot.h"
#include "shell/game_main.h"
#include "tables/card_info.h"
#include "tables/card_pair_data_info.h"
#include "tests/support/game/online_test.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "tutorial/dialogue_card_enchant.h"
#include "ui/alarm_manager.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_card_piece.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

// Aldric (a grade-4 Human) stands 40 points below his highest enchant at 1,500; Vesper, also Human, has none.
// Morwen's pieces are Human too, worth 10 x 1.5 = 15 against both; Nyx's (Devil) 10, Lunara's (Fairy) 25.
class CardEnchantTest : public ShellTest {
protected:
    // The first two are the cards that the tests enchant. The others name owners of pieces, and
    // Aldric's own pieces serve as material as well.
    static constexpr int kAldric = 1, kVesper = 12;
    static constexpr int kMorwen = 4, kNyx = 22, kLunara = 16, kSeraph = 5, kAurelion = 20, kWisp = 110;

    CardEnchantTest() {
        // The page's memory of order, direction and step outlives a single page, so it is cleared
        // here; otherwise one test's choices would decide how the next one starts.
        PAGE_CardEnchant::PageCardEnchantMemory() = {};
        // The bonus factors are 1 for plain pieces, 1.5 for the same race and 3 for the card's
        // own. The stocks are chosen for the tests: 3 pieces of Nyx are fewer than a step of 10,
        // and 12 of Morwen are more than Aldric can still use.
        const auto login = RecordOf<G2C_AccountLoginAck>(R"({"level": 30, "point_data": {"gold": 100000},
            "card_config": {"card_level_max": 60, "card_enchant_max": 5, "card_enchant_mul_normal": 1,
                            "card_enchant_mul_racetype": 1.5, "card_enchant_mul_equal": 3},
            "card_data_list": [{"card_idn": 1, "level": 30, "enchant": 4, "enchant_exp": 1460, "card_piece": 6},
                               {"card_idn": 12, "level": 20}],
            "card_piece_list": [{"card_idn": 4, "piece_count": 12}, {"card_idn": 22, "piece_count": 3},
                                {"card_idn": 16, "piece_count": 50}, {"card_idn": 5, "piece_count": 20},
                                {"card_idn": 20, "piece_count": 7}, {"card_idn": 110, "piece_count": 5}]})");
        // Both singletons take their part of the same record: PlayerData the level and the gold,
        // PlayerCardData the cards, the pieces and the card configuration.
        PlayerData::Instance().SetupFromLogin(*login);
        PlayerCardData::Instance().SetupFromLogin(*login);
    }

    // The page takes the card's table row as its parameter, not the id. The page is returned after
    // settling, when its list and slots can be used.
    Ref<PAGE_CardEnchant> Open(int card_idn) {
        GameMain::Instance().LoadPage("PAGE_CardEnchant", {CardInfoManager::Instance().GetInfoByIntKey(card_idn)});
        Settle();
        return As<PAGE_CardEnchant>(GameMain::Instance().CurrentPage());
    }

    static List<std::pair<int, int>> Slots(const Ref<PAGE_CardEnchant>& page) {
        List<std::pair<int, int>> slots;
        for (const auto& entry : page->EnchantCardPieceDataList()) slots.Add({entry->card_idn, entry->piece_count});
        return slots;
    }

    // Chooses how many pieces one click adds or takes away, by handing the page the radio button
    // that carries that count. A count without a button changes nothing, so a test has to use a
    // step that the grid offers.
    static void PickStep(const Ref<PAGE_CardEnchant>& page, int step) {
        for (const Ref<SceneObject>& child : page->m_CardPiecePickGrid->Children()) {
            const auto button = child->GetComponent<UICardEnchantCardPiecePickRadioButton>();
            if (button && button->CardPieceCount == step) page->OnRadioButtonClicked(button);
        }
    }
};

TEST_F(CardEnchantTest, StepsAddAndTakeAwayAndAnEmptiedSlotTakesTheNextPiece) {
    const Ref<PAGE_CardEnchant> page = Open(kVesper);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->CurrentPickStep(), 1) << "a fresh start picks one at a time";
    PickStep(page, 10);
    // Two clicks at a step of 10 add up to 20 in one slot. Nyx has a stock of 3, so the 10 asked
    // for become 3.
    page->OnCardPieceClicked(kLunara, true);
    page->OnCardPieceClicked(kLunara, true);
    page->OnCardPieceClicked(kNyx, true);
    EXPECT_THAT(Slots(page), ElementsAre(Pair(kLunara, 20), Pair(kNyx, 3), Pair(0, 0), Pair(0, 0), Pair(0, 0)))
        << "more than the stock becomes the stock";
    // The price depends on the piece: 800 for each of Lunara's and 400 for each of Nyx's, so
    // 16,000 + 1,200 = 17,200.
    EXPECT_EQ(page->EnchantPrice(), 20 * 800 + 3 * 400);
    // Taking 10 away from 3 empties the slot instead of going below zero, and Morwen's pieces then
    // fill that gap at index 1.
    page->OnCardPieceClicked(kNyx, false);
    EXPECT_THAT(Slots(page), ElementsAre(Pair(kLunara, 20), Pair(0, 0), Pair(0, 0), Pair(0, 0), Pair(0, 0)));
    page->OnCardPieceClicked(kMorwen, true);
    EXPECT_THAT(Slots(page), ElementsAre(Pair(kLunara, 20), Pair(kMorwen, 10), Pair(0, 0), Pair(0, 0), Pair(0, 0)));
}

// An empty slot hides its icon: the icon is made with the first piece put there, and shows it from then on.
TEST_F(CardEnchantTest, ASlotMakesItsIconWithItsFirstPiece) {
    const Ref<PAGE_CardEnchant> page = Open(kVesper);
    ASSERT_TRUE(page);
    for (const Ref<UICardEnchantMaterialSlot>& slot : page->m_MaterialSlotList) EXPECT_FALSE(slot->CardPiece());
    page->OnCardPieceClicked(kLunara, true);
    const Ref<UICardEnchantMaterialSlot> first = page->m_MaterialSlotList.First();
    ASSERT_TRUE(first->CardPiece());
    EXPECT_EQ(first->CardPiece()->CardIDN(), kLunara);
    EXPECT_TRUE(first->CardPiece()->IsShow());
    EXPECT_FALSE(page->m_MaterialSlotList[1]->CardPiece());
    // Emptying the slot hides the icon but keeps it, so the same object can be shown for the next
    // piece.
    page->OnCardPieceClicked(kLunara, false);
    EXPECT_FALSE(first->CardPiece()->IsShow()) << "emptied, it hides the icon again";
}

// The drain plays the emitter numbered after each slot, from the effect that the page loads as it opens.
TEST_F(CardEnchantTest, TheDrainEffectHasAnEmitterForEverySlot) {
    const Ref<PAGE_CardEnchant> page = Open(kVesper);
    ASSERT_TRUE(page);
    const auto effect = FxParticleCamera::Instance().GetEffect(PAGE_CardEnchant::EFFECT_ENCHANT_MATERIAL_EXTRACT);
    ASSERT_TRUE(effect && effect->Particle());
    List<std::string> names;
    // Emitters are matched to slots by number, so both lists have to agree in names, order and
    // count. A sixth slot would need an Act_6 in the effect.
    for (const Ref<ParticleEmitter>& emitter : effect->Particle()->Emitters()) names.Add(emitter->Name());
    EXPECT_EQ(names, (List<std::string>{"Act_1", "Act_2", "Act_3", "Act_4", "Act_5"}));
    EXPECT_EQ(page->m_MaterialSlotList.Count(), names.Count());
    List<std::string> slots;
    for (const Ref<UICardEnchantMaterialSlot>& slot : page->m_MaterialSlotList) slots.Add(slot->Object().Name());
    EXPECT_EQ(slots, (List<std::string>{"Slot1", "Slot2", "Slot3", "Slot4", "Slot5"})) << "the grid's slots in order";
}

// A list row makes its cover and its bonus badge when it first shows one of them.
TEST_F(CardEnchantTest, ARowMakesItsMarksWhenItFirstShowsOne) {
    const Ref<PAGE_CardEnchant> page = Open(kVesper);
    ASSERT_TRUE(page);
    const Shared<CardInfo> target = page->TargetCardInfo();
    // Walks the list until GetCardPieceItem returns null past the last row, and gives null when no
    // row has the card.
    const auto row_of = [&](int card_idn) -> Ref<UICardEnchantListContent> {
        for (int index = 0; const Ref<SceneObject> item = page->GetCardPieceItem(index); ++index) {
            const auto row = item->GetComponent<UICardEnchantListContent>();
            if (row && row->CardPieceIDN == card_idn) return row;
        }
        return nullptr;
    };
    const Ref<UICardEnchantListContent> plain = row_of(kNyx), same_race = row_of(kMorwen);
    ASSERT_TRUE(plain && same_race);
    // Guards the premise of the next check: were Nyx of the target's race, the row would rightly
    // show the bonus.
    ASSERT_NE(CardInfoManager::Instance().GetInfoByIntKey(kNyx)->RaceType, target->RaceType);
    EXPECT_FALSE(plain->m_Block) << "a piece without a bonus, some of it left, shows no mark";
    // The cover and the badge are made together, so the row with a bonus has a cover too, hidden
    // by alpha 0.
    ASSERT_TRUE(same_race->m_BonusArrow && same_race->m_Block);
    EXPECT_EQ(same_race->m_BonusArrow->Sprite()->Alpha(), 1);
    EXPECT_EQ(same_race->m_Block->Sprite()->Alpha(), 0);
    PickStep(page, 10);
    page->OnCardPieceClicked(kNyx, true);
    // The row is looked up again after the click, because the list may have been filled anew and
    // the earlier reference may stand for another card.
    const Ref<UICardEnchantListContent> emptied = row_of(kNyx);
    ASSERT_TRUE(emptied && emptied->m_Block);
    EXPECT_EQ(emptied->m_Block->Sprite()->Alpha(), 1) << "all of it in the slots: the dark cover";
    EXPECT_EQ(emptied->m_BonusArrow->Sprite()->Alpha(), 0);
}

TEST_F(CardEnchantTest, ACountPastTheHighestLevelIsCutToTheSmallestThatReachesIt) {
    const Ref<PAGE_CardEnchant> page = Open(kAldric);
    PickStep(page, 10);
    // Aldric has 1,460 of 1,500 points. Two pieces at 15 give 30 and fall short of the missing 40,
    // three give 45, so the 10 asked for are cut to 3.
    page->OnCardPieceClicked(kMorwen, true);
    EXPECT_THAT(Slots(page)[0], Pair(kMorwen, 3)) << "40 points short at 15 a piece";
    EXPECT_THAT(AlarmManager::Instance().ShownText(), testing::Not(HasSubstr("would add nothing")));
    // With the cap reached by the 3 pieces in the slot, a further click changes nothing and the
    // toast says why. Pieces of another card are kept out in the same way.
    page->OnCardPieceClicked(kMorwen, true);
    EXPECT_THAT(Slots(page)[0], Pair(kMorwen, 3));
    EXPECT_THAT(AlarmManager::Instance().ShownText(), HasSubstr("would add nothing"));
    page->OnCardPieceClicked(kNyx, true);
    EXPECT_THAT(Slots(page)[1], Pair(0, 0)) << "the others reach the cap already";
}

// A piece worth nothing never reaches the cap, so it is not cut, and nothing is divided by its value.
TEST_F(CardEnchantTest, AWorthlessPieceIsNotCut) {
    const Shared<CardInfo> seraph = CardInfoManager::Instance().GetInfoByIntKey(kSeraph);
    // The table row is shared, so the old value is kept and restored in the last line. Just
    // EXPECTs stand between, since a failed ASSERT would return before the value is put back.
    const int value = std::exchange(seraph->CPValue, 0);
    const Ref<PAGE_CardEnchant> page = Open(kAldric);
    PickStep(page, 10);
    // Morwen's pieces fill the card up to the cap first, so Seraph's get in because they add
    // nothing, not because there is room for points.
    page->OnCardPieceClicked(kMorwen, true);
    page->OnCardPieceClicked(kSeraph, true);
    EXPECT_THAT(Slots(page)[1], Pair(kSeraph, 10));
    seraph->CPValue = value;
}

TEST_F(CardEnchantTest, FullSlotsRefuseANewPieceButNotOneAlreadyThere) {
    const Ref<PAGE_CardEnchant> page = Open(kVesper);
    // Five different pieces at the opening step of 1 take all five slots. Aldric's would need a
    // sixth and are refused, while Lunara's add to the slot that they have at index 2.
    for (const int piece : {kMorwen, kNyx, kLunara, kSeraph, kAurelion}) page->OnCardPieceClicked(piece, true);
    page->OnCardPieceClicked(kAldric, true);
    EXPECT_THAT(AlarmManager::Instance().ShownText(), HasSubstr("Every slot is full"));
    EXPECT_EQ(Slots(page)[0].first, kMorwen);
    page->OnCardPieceClicked(kLunara, true);
    EXPECT_THAT(Slots(page)[2], Pair(kLunara, 2));
}

TEST_F(CardEnchantTest, APieceWhoseCountChangesMovesToTheFirstFreeSlot) {
    const Ref<PAGE_CardEnchant> page = Open(kVesper);
    page->OnCardPieceClicked(kMorwen, true);
    page->OnCardPieceClicked(kNyx, true);
    page->OnCardPieceClicked(kLunara, true);
    // Nyx's removal frees index 1. The click on Lunara then puts her new count of 2 into that
    // first free slot and empties her old one at index 2, so adding a piece may change its place.
    page->OnCardPieceClicked(kNyx, false);
    page->OnCardPieceClicked(kLunara, true);
    EXPECT_THAT(Slots(page), ElementsAre(Pair(kMorwen, 1), Pair(kLunara, 2), Pair(0, 0), Pair(0, 0), Pair(0, 0)));
}

TEST_F(CardEnchantTest, ShiftSwapsMovesOrKeepsAndPushingZeroRemoves) {
    const Ref<PAGE_CardEnchant> page = Open(kVesper);
    page->OnCardPieceClicked(kMorwen, true);
    page->OnCardPieceClicked(kNyx, true);
    // The target is a slot index counted from 0. A filled target swaps with the piece and an empty
    // one takes it, leaving the old slot empty.
    page->ShiftCardPieceSlot(kMorwen, 1);
    EXPECT_THAT(Slots(page)[0], Pair(kNyx, 1));
    EXPECT_THAT(Slots(page)[1], Pair(kMorwen, 1));
    page->ShiftCardPieceSlot(kMorwen, 4);
    EXPECT_THAT(Slots(page), ElementsAre(Pair(kNyx, 1), Pair(0, 0), Pair(0, 0), Pair(0, 0), Pair(kMorwen, 1)));
    // Moving to the slot it is already in and moving to index 9, past the five slots, both leave
    // the piece where it is.
    page->ShiftCardPieceSlot(kMorwen, 4);
    page->ShiftCardPieceSlot(kMorwen, 9);
    EXPECT_THAT(Slots(page)[4], Pair(kMorwen, 1));
    page->PushSlot(kNyx, 0, -1);
    EXPECT_THAT(Slots(page)[0], Pair(0, 0));
    page->OnInitExtractionClicked();
    EXPECT_THAT(Slots(page), ElementsAre(Pair(0, 0), Pair(0, 0), Pair(0, 0), Pair(0, 0), Pair(0, 0)));
}

TEST_F(CardEnchantTest, TheListLeavesOutMaterialThatCannotBeUsedAndPutsTheBonusFirst) {
    const Ref<PAGE_CardEnchant> page = Open(kAldric);
    List<int> order;
    for (const auto& entry : page->CardPiecePairList()) order.Add(entry->m_Info->IDN);
    EXPECT_FALSE(order.Contains(kWisp));
    // His own pieces, then the Human ones, then by value high first, grade and id.
    EXPECT_THAT(order, ElementsAre(kAldric, kMorwen, kAurelion, kLunara, kNyx, kSeraph));
    // The other direction is not a plain mirror of the first: Aurelion stands before Lunara in
    // both. Reversing the finished list would therefore give a wrong order.
    page->OnCardPieceListOrderClicked();
    order.Clear();
    for (const auto& entry : page->CardPiecePairList()) order.Add(entry->m_Info->IDN);
    EXPECT_THAT(order, ElementsAre(kSeraph, kNyx, kAurelion, kLunara, kMorwen, kAldric));
}

TEST_F(CardEnchantTest, TheOrderDirectionAndStepAreRememberedAcrossVisits) {
    Ref<PAGE_CardEnchant> page = Open(kVesper);
    page->OnChangeOrderByCombo(static_cast<int>(PAGE_CardEnchant::eCardEnchantOrderBy::Grade), false);
    page->OnCardPieceListOrderClicked();
    PickStep(page, 100);
    // Leaving for the plain page and opening another card makes a new page, so the three choices
    // must come from the page's memory, which is shared by all target cards.
    LoadPlainPage();
    page = Open(kAldric);
    EXPECT_EQ(page->CurrentOrderBy(), PAGE_CardEnchant::eCardEnchantOrderBy::Grade);
    EXPECT_FALSE(page->IsDescending());
    EXPECT_EQ(page->CurrentPickStep(), 100);
}

TEST_F(CardEnchantTest, AShortcutOpensOnlyACardTheDetailWouldLetThrough) {
    // The page is made directly and not loaded, so the conversion may rely on the player's data
    // and the tables but not on the page's widgets.
    PAGE_CardEnchant page;
    EXPECT_EQ(page.ConvertShortcutParams("12").Count(), 1);
    EXPECT_TRUE(page.ConvertShortcutParams("").IsEmpty());
    EXPECT_TRUE(page.ConvertShortcutParams("7").IsEmpty()) << "not owned";
    EXPECT_TRUE(page.ConvertShortcutParams("999").IsEmpty()) << "no row";
    // 5 is the card_enchant_max of the login record, so nothing is left to enchant.
    PlayerCardData::Instance().GetCard(kAldric)->enchant = 5;
    EXPECT_TRUE(page.ConvertShortcutParams("1").IsEmpty()) << "fully enchanted";
}

TEST_F(CardEnchantTest, NothingInTheSlotsSendsNothing) {
    const Ref<PAGE_CardEnchant> page = Open(kVesper);
    page->OnCardEnchantClicked();
    EXPECT_TRUE(page->EnchantCardPieceSendData().IsEmpty());
}

// The tutorial finds its controller on the page, pointing at the very objects that take the touches.
TEST_F(CardEnchantTest, TheTutorialPointsAtTheEnchantButtonAndTheListRows) {
    const Ref<PAGE_CardEnchant> page = Open(kAldric);
    const Ref<Dialogue_CardEnchant> controller = As<Dialogue_CardEnchant>(DialogueManager::Instance());
    ASSERT_TRUE(controller);
    ASSERT_TRUE(controller->m_Guide_EnchantBtn);
    EXPECT_TRUE(controller->m_Guide_EnchantBtn->GetComponent<UIButton>());
    EXPECT_EQ(controller->m_Guide_EnchantBtn->Name(), "Enchant");
    // The tutorial finds rows by their place in the list, so a row's card must be the one at the
    // same index of CardPiecePairList, and an index past the end must give null.
    for (const int index : {0, 1}) {
        const Ref<SceneObject> row = page->GetCardPieceItem(index);
        ASSERT_TRUE(row) << index;
        EXPECT_EQ(row->GetComponent<UICardEnchantListContent>()->CardPieceIDN,
                  page->CardPiecePairList()[index]->m_Info->IDN);
    }
    EXPECT_FALSE(page->GetCardPieceItem(page->CardPiecePairList().Count()));
}

class CardEnchantOnlineTest : public OnlineTest {};

// The request lists every slot in order, the empty ones as zeros; the slots drain and the level gained is shown.
TEST_F(CardEnchantOnlineTest, AnEnchantSpendsThePiecesAndRaisesTheLevel) {
    LogIn("veteran");
    constexpr int kFrostmaw = 7, kAurelion = 20;
    const int gold = PlayerData::Instance().GetPoint(ePOINT_TYPE::Gold);
    GameMain::Instance().LoadPage("PAGE_CardEnchant", {CardInfoManager::Instance().GetInfoByIntKey(kFrostmaw)});
    PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_CardEnchant"; });
    Settle();
    const Ref<PAGE_CardEnchant> page = As<PAGE_CardEnchant>(GameMain::Instance().CurrentPage());
    // Index 1 leaves the first slot empty on purpose, so the check below shows that the request
    // keeps the empty slots in front as well as behind.
    page->PushSlot(kAurelion, 10, 1);
    page->OnCardEnchantClicked();
    PumpUntil([] { return TopPopup() == "POPUP_CardMake"; });
    List<std::pair<int, int>> sent;
    // The sent data outlives the enchant, while the slots are emptied after the reply, so the two
    // lists differ here.
    for (const auto& entry : page->EnchantCardPieceSendData()) sent.Add({entry->card_idn, entry->piece_count});
    EXPECT_THAT(sent, ElementsAre(Pair(0, 0), Pair(kAurelion, 10), Pair(0, 0), Pair(0, 0), Pair(0, 0)));
    EXPECT_EQ(PlayerCardData::Instance().GetCard(kFrostmaw)->enchant, 1);
    // Ten of twelve pieces are spent, at 800 gold apiece.
    EXPECT_EQ(PlayerCardData::Instance().GetCardPieceCount(kAurelion), 2);
    EXPECT_EQ(PlayerData::Instance().GetPoint(ePOINT_TYPE::Gold), gold - 10 * 800);
    for (const auto& entry : page->EnchantCardPieceDataList()) EXPECT_EQ(entry->card_idn, 0);

    // A new login reads the player from the server again, which shows that the result was stored
    // there and not just on the client.
    LogIn("veteran");
    EXPECT_EQ(PlayerCardData::Instance().GetCard(kFrostmaw)->enchant, 1);
    EXPECT_EQ(PlayerCardData::Instance().GetCardPieceCount(kAurelion), 2);
}

// An enchant made while the game connection is down waits for the login that follows, and until its reply the slots
// hold the pieces that it spends. Another enchant from them meanwhile would spend the same pieces again, which the
// server refuses and drops the player for: only the first goes out.
TEST_F(CardEnchantOnlineTest, AnEnchantHeldForTheLoginKeepsAnotherBackUntilItIsAnswered) {
    LogIn("veteran");
    constexpr int kFrostmaw = 7, kAurelion = 20;
    GameMain::Instance().LoadPage("PAGE_CardEnchant", {CardInfoManager::Instance().GetInfoByIntKey(kFrostmaw)});
    PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_CardEnchant"; });
    Settle();
    const Ref<PAGE_CardEnchant> page = As<PAGE_CardEnchant>(GameMain::Instance().CurrentPage());
    page->PushSlot(kAurelion, 10, 1);
    // The slots are filled before the connection drops, so both clicks below start from the same
    // 10 pieces.
    DropGameConnection();

    page->OnCardEnchantClicked();
    page->OnCardEnchantClicked();
    FastLogIn();
    Settle();
    StepFor(3);
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    EXPECT_EQ(TopPopup(), "POPUP_CardMake");
    EXPECT_EQ(standin_.Command("count C2G_CardEnchantAdvance"), "1");
    EXPECT_EQ(PlayerCardData::Instance().GetCard(kFrostmaw)->enchant, 1);
    EXPECT_EQ(PlayerCardData::Instance().GetCardPieceCount(kAurelion), 2);
}

}  // namespace
}  // namespace zqd
