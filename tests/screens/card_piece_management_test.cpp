#include <gmock/gmock.h>

#include <string>

#include "engine/scene/frame_loop.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/clip_player.h"
#include "engine/window/screen.h"
#include "net/packets/account_login.h"
#include "net/packets/card.h"
#include "net/packets/shop.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_mileage_data.h"
#include "screens/cards/page_card_piece_management.h"
#include "screens/cards/ui_card_piece_management_lists.h"
#include "screens/cards/ui_card_piece_management_slots.h"
#include "screens/inventory/popup_item_management.h"
#include "screens/inventory/popup_pick_up_item.h"
#include "screens/inventory/ui_management_package_sell.h"
#include "shell/game_main.h"
#include "tables/card_info.h"
#include "tables/card_pair_data_info.h"
#include "tests/support/game/online_test.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "tutorial/dialogue_card_piece_management.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_change_cover.h"
#include "ui/widgets/ui_combo_box.h"
#include "ui/widgets/ui_combo_box_item.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using testing::Pair;

// Morwen's and Nyx's pieces are worth 10 points each, Lunara's 25. Grade 2 needs 60 points, grade 3 180 and grade 4
// 600; the page guarantees at most grade 4.
class CardPieceManagementTest : public ShellTest {
protected:
    static constexpr int kMorwen = 4, kNyx = 22, kLunara = 16, kSeraph = 5, kAurelion = 20;

    CardPieceManagementTest() {
        PAGE_CardPieceManagement::PageCardPieceMemory() = {};
        const auto login = RecordOf<G2C_AccountLoginAck>(R"({"level": 30, "point_data": {"gold": 100000},
            "cardpiece_extraction_config": {"cpextraction_ui_version": 3, "cpextraction_max_create_grade": 4,
                                            "cpextraction_maintain_hour": 24},
            "card_piece_list": [{"card_idn": 4, "piece_count": 12}, {"card_idn": 22, "piece_count": 3},
                                {"card_idn": 16, "piece_count": 50}, {"card_idn": 5, "piece_count": 20},
                                {"card_idn": 20, "piece_count": 7}, {"card_idn": 1, "piece_count": 2}]})");
        PlayerData::Instance().SetupFromLogin(*login);
        PlayerCardData::Instance().SetupFromLogin(*login);
        SetGuarantees(kGuarantees);
    }

    static constexpr const char* kGuarantees = R"([{"grade": 2, "need_value": 60, "fee_type": "Gold", "fee": 500},
        {"grade": 3, "need_value": 180, "fee_type": "Gold", "fee": 2000},
        {"grade": 4, "need_value": 600, "fee_type": "Gold", "fee": 8000},
        {"grade": 5, "need_value": 2000, "fee_type": "Gold", "fee": 30000}])";

    static void SetGuarantees(const char* json) {
        const auto ack = RecordOf<G2C_CardPieceExtractionGuaranteeAck>(
            std::string(R"({"cardpiece_extraction_guarantee_list": )") + json + "}");
        PlayerCardData::Instance().UpdateCardExtractionList(DateTime::MinValue(), 0,
                                                            ack->cardpiece_extraction_guarantee_list);
    }

    static Records<CS_CardPieceShortData> SlotsOf(List<std::pair<int, int>> entries) {
        Records<CS_CardPieceShortData> slots;
        for (const auto& [card_idn, count] : entries) {
            const auto entry = MakeShared<CS_CardPieceShortData>();
            entry->card_idn = card_idn;
            entry->piece_count = count;
            slots.Add(entry);
        }
        return slots;
    }

    Ref<PAGE_CardPieceManagement> Open() {
        GameMain::Instance().LoadPage("PAGE_CardPieceManagement");
        Settle();
        return As<PAGE_CardPieceManagement>(GameMain::Instance().CurrentPage());
    }

    static List<std::pair<int, int>> Slots(const Ref<PAGE_CardPieceManagement>& page) {
        List<std::pair<int, int>> slots;
        for (const auto& entry : page->CardPieceMaterialDataList()) slots.Add({entry->card_idn, entry->piece_count});
        return slots;
    }
};

// At every shape the two panels keep the page's margin from the screen's edges.
TEST_F(CardPieceManagementTest, BothPanelsKeepTheirMarginAtEveryShape) {
    const Ref<PAGE_CardPieceManagement> page = Open();
    ASSERT_TRUE(page);
    for (const auto& [width, height] : {std::pair{1440, 960}, std::pair{1440, 1080}, std::pair{2133, 960}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        Screen::SetSize(width, height);
        Settle();
        const Ref<UIWidget> screen = page->Object().GetComponent<UIWidget>();
        ASSERT_TRUE(screen);
        const float half = static_cast<float>(screen->Width()) / 2;
        // In the page's own units.
        const auto x = [&](Vector3 world) { return page->Object().InverseTransformPoint(world).x; };
        const auto panel = [&](const char* name) {
            return page->Object().FindDescendant(name)->GetComponent<UIWidget>()->WorldCorners();
        };
        EXPECT_GE(x(panel("Extraction")[0]), -half + 16);
        EXPECT_LE(x(panel("Lists")[2]), half - 16);
    }
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

// The boxes hold their own entries, one for each of the page's orders in its order, so that each lists them all.
TEST_F(CardPieceManagementTest, EachListsOrderBoxOffersEveryOrder) {
    const Ref<PAGE_CardPieceManagement> page = Open();
    ASSERT_TRUE(page);
    List<int> keys;
    for (const auto& [key, title] : page->OrderByList()) keys.Add(key);
    const List<Ref<UIComboBox>> boxes = page->GetComponentsInChildren<UIComboBox>(Inactive::Include);
    ASSERT_EQ(boxes.Count(), 2);
    for (const Ref<UIComboBox>& box : boxes) {
        List<int> offered;
        for (const Ref<UIComboBoxItem>& item : box->GetComponentsInChildren<UIComboBoxItem>(Inactive::Include)) {
            if (!item->m_IsTopItem) offered.Add(item->Key);
        }
        EXPECT_EQ(offered, keys);
    }
}

TEST_F(CardPieceManagementTest, TheGaugeTargetIsTheGuaranteedGradeAndTheWayToTheNext) {
    // Below every entry, without a grade-1 entry: 0.
    EXPECT_FLOAT_EQ(PAGE_CardPieceManagement::GaugeTarget(SlotsOf({{kMorwen, 5}})), 0.0f);
    // Exactly grade 2's value: grade 2 and no fraction.
    EXPECT_FLOAT_EQ(PAGE_CardPieceManagement::GaugeTarget(SlotsOf({{kMorwen, 6}})), 2.0f);
    // 60 + 60 of the 120 to grade 3.
    EXPECT_FLOAT_EQ(PAGE_CardPieceManagement::GaugeTarget(SlotsOf({{kMorwen, 12}})), 2.5f);
    // At the highest grade the page guarantees, however much more: that grade.
    EXPECT_FLOAT_EQ(PAGE_CardPieceManagement::GaugeTarget(SlotsOf({{kLunara, 50}, {kMorwen, 12}})), 4.0f);
    // Two grades that need the same value: no division by nothing, the way shows 0.
    SetGuarantees(R"([{"grade": 2, "need_value": 60}, {"grade": 3, "need_value": 60}])");
    EXPECT_FLOAT_EQ(PAGE_CardPieceManagement::GaugeTarget(SlotsOf({{kMorwen, 5}})), 0.0f);
    SetGuarantees(R"([{"grade": 1, "need_value": 0}, {"grade": 2, "need_value": 0}])");
    EXPECT_FLOAT_EQ(PAGE_CardPieceManagement::GaugeTarget(SlotsOf({{kMorwen, 1}})), 2.0f);
}

// The card comes in at grade 1 and changes at grade 2 on the way up, in half a second a grade; on the way down it
// changes at once, goes out at grade 1 and keeps its grade-1 picture at 0.
TEST_F(CardPieceManagementTest, TheGaugeClimbsAndFallsGradeByGrade) {
    const Ref<PAGE_CardPieceManagement> page = Open();
    ASSERT_TRUE(page);
    const Ref<UICardPieceManagementExtractAnimation> gauge = page->m_CardAnimation;
    List<std::string> clips;
    const auto watch = [&](float seconds) {
        for (float passed = 0; passed < seconds; passed += FrameLoop::kStep) {
            FrameLoop::Step();
            for (const char* clip : {"Active", "InActive", "Change"}) {
                if (gauge->m_CardAnimation->IsPlaying(clip) && (clips.IsEmpty() || clips.Last() != clip))
                    clips.Add(clip);
            }
        }
    };
    gauge->StartAnim(2.5f, false);
    watch(1.1f);
    EXPECT_TRUE(gauge->IsMoving()) << "1.25 s from 0 to 2.5";
    watch(0.4f);
    EXPECT_FALSE(gauge->IsMoving());
    EXPECT_THAT(clips, ElementsAre("Active", "Change"));
    EXPECT_EQ(gauge->CurrentGrade(), 2);
    EXPECT_EQ(gauge->m_Card->SpriteName(), "img_cardG2");
    EXPECT_EQ(gauge->m_PercentText->Text(), "50%");
    EXPECT_EQ(gauge->LastFeeValue(), 500);

    clips.Clear();
    gauge->StartAnim(0.3f, false);
    watch(1.5f);
    EXPECT_FALSE(gauge->IsMoving());
    EXPECT_THAT(clips, ElementsAre("Change", "InActive"));
    EXPECT_EQ(gauge->CurrentGrade(), 0);
    EXPECT_EQ(gauge->m_Card->SpriteName(), "img_cardG1");
    EXPECT_EQ(gauge->LastFeeValue(), 0);
}

TEST_F(CardPieceManagementTest, APieceIsInOneSlotAndAFullRowAsksWhichToReplace) {
    const Ref<PAGE_CardPieceManagement> page = Open();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->CardPieceMaterialDataList().Count(), 5);
    page->PushSlot(kMorwen, 4, -1);
    page->PushSlot(kNyx, 3, 1);
    page->PushSlot(kMorwen, 9, page->FindCardPieceSlotIDX(kMorwen));
    EXPECT_THAT(Slots(page), ElementsAre(Pair(kMorwen, 9), Pair(kNyx, 3), Pair(0, 0), Pair(0, 0), Pair(0, 0)))
        << "chosen again with another count, the piece stays in its slot";
    page->PushSlot(kNyx, 2, -1);
    EXPECT_THAT(Slots(page), ElementsAre(Pair(kMorwen, 9), Pair(kNyx, 2), Pair(0, 0), Pair(0, 0), Pair(0, 0)))
        << "dropped on the area it moves to the first free slot, its own";
    page->ShiftCardPieceSlot(kMorwen, 3);
    EXPECT_THAT(Slots(page), ElementsAre(Pair(0, 0), Pair(kNyx, 2), Pair(0, 0), Pair(kMorwen, 9), Pair(0, 0)));
    page->PushSlot(kMorwen, 0, -1);
    EXPECT_EQ(page->FindCardPieceSlotIDX(kMorwen), -1) << "a count of 0 only takes the piece out";

    page->PushSlot(kMorwen, 1, -1);
    page->PushSlot(kLunara, 1, -1);
    page->PushSlot(kSeraph, 1, -1);
    page->PushSlot(kAurelion, 1, -1);
    page->PushSlot(1, 2, -1);
    EXPECT_FALSE(page->IsExistExtraction(1)) << "all slots full: nothing changes until a slot is picked";
    EXPECT_TRUE(page->m_UIChangeCover->GetFocusCover(0)) << "a frame over each slot asks which";
    page->CardPieceChangeFromDeckChangePanel(1);
    EXPECT_EQ(Slots(page)[0], std::make_pair(1, 2));
    EXPECT_FALSE(page->IsExistExtraction(kMorwen)) << "the replaced piece leaves the slots";
    EXPECT_EQ(page->GetExtractionCount(kMorwen), 0);

    // The owned count falls below the slot's: the next refresh lowers it, and at 0 empties the slot.
    PlayerCardData::Instance().UpdateCardPiece(kLunara, 0, 0);
    page->Refresh();
    EXPECT_FALSE(page->IsExistExtraction(kLunara));
}

TEST_F(CardPieceManagementTest, TheListsSortByTheirOwnTieBreaks) {
    Records<CardPiecePairDataInfo> pairs;
    for (const int card_idn : {kMorwen, kNyx, kLunara, kSeraph, kAurelion}) {
        auto pair = MakeShared<CardPiecePairDataInfo>();
        pair->m_Info = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
        pairs.Add(pair);
    }
    const auto ids = [](const Records<CardPiecePairDataInfo>& list) {
        List<int> result;
        for (const auto& pair : list) result.Add(pair->m_Info->IDN);
        return result;
    };
    const auto key = [](const Shared<CardPiecePairDataInfo>& pair, bool summon) {
        const CardInfo& row = *pair->m_Info;
        // The race first, then the grade downward and the id upward for the piece list; grade upward and id
        // downward for the summon list.
        return std::tuple(static_cast<int>(row.RaceType), summon ? row.Grade : -row.Grade, summon ? -row.IDN : row.IDN);
    };
    for (const bool summon : {false, true}) {
        const Records<CardPiecePairDataInfo> sorted = UICardPieceManagementList::Sorted(pairs, 1, false, summon);
        for (int i = 1; i < sorted.Count(); ++i)
            EXPECT_LT(key(sorted[i - 1], summon), key(sorted[i], summon)) << (summon ? "summon " : "pieces ") << i;
    }
    // By grade, either way, the higher id comes first within a grade.
    for (const bool down : {true, false}) {
        const Records<CardPiecePairDataInfo> sorted = UICardPieceManagementList::Sorted(pairs, 0, down, false);
        for (int i = 1; i < sorted.Count(); ++i) {
            const CardInfo& a = *sorted[i - 1]->m_Info;
            const CardInfo& b = *sorted[i]->m_Info;
            EXPECT_TRUE(down ? a.Grade >= b.Grade : a.Grade <= b.Grade);
            if (a.Grade == b.Grade) EXPECT_GT(a.IDN, b.IDN);
        }
    }
    EXPECT_THAT(ids(UICardPieceManagementList::Sorted(pairs, 7, true, false)),
                ElementsAre(kMorwen, kNyx, kLunara, kSeraph, kAurelion))
        << "an unknown order keeps the pairs' own";
}

TEST_F(CardPieceManagementTest, AnEmptiedSlotStopsItsGlowBeforeItsSecondPart) {
    const Ref<PAGE_CardPieceManagement> page = Open();
    ASSERT_TRUE(page);
    page->PushSlot(kMorwen, 2, 0);
    const Ref<UICardPieceManagementEquipedSlot> slot = page->m_ExtractSlot[0];
    EXPECT_EQ(slot->CardPieceIDN, kMorwen);
    page->PushSlot(kMorwen, 0, -1);
    // Longer than the "Act" burst lasts.
    for (int frame = 0; frame < 120; ++frame) FrameLoop::Step();
    EXPECT_EQ(slot->CardPieceIDN, 0);
    EXPECT_TRUE(slot->EffectIdleName().empty()) << "no \"Finish\" glow on an emptied slot";
    EXPECT_TRUE(slot->EffectActName().empty());
}

TEST_F(CardPieceManagementTest, TheTutorialPointsAtTheExtractButtonAndTheSwitchToSummons) {
    const Ref<PAGE_CardPieceManagement> page = Open();
    const Ref<Dialogue_CardPieceManagement> controller = As<Dialogue_CardPieceManagement>(DialogueManager::Instance());
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->m_Guide_ExtractBtn, Ref<SceneObject>(&page->m_ExtractBtn->Object()));
    ASSERT_TRUE(controller->m_Guide_SummonBtn);
    EXPECT_TRUE(controller->m_Guide_SummonBtn->GetComponent<UIButton>());
    EXPECT_EQ(controller->m_Guide_SummonBtn->Name(), "ManageType");
}

// While the card-piece guide is due, the count's OK holds input until the gauge has moved to the pieces set, whether
// the guide runs on this visit or not. A count that leaves the gauge where it stood, such as the guide's count of a
// piece that an extraction lost with its reply has used up, moves nothing; input is free again at once rather than
// held for good.
class CardPieceGuideInputTest : public CardPieceManagementTest {
protected:
    // Four of Morwen's pieces, of the guide's six, and fifty of Lunara's are held, and `more` pieces after them.
    Ref<PAGE_CardPieceManagement> OpenWhileDue(bool runs, const std::string& more = "") {
        const auto login = RecordOf<G2C_AccountLoginAck>(R"({"level": 30, "point_data": {"gold": 100000},
            "cardpiece_extraction_config": {"cpextraction_ui_version": 3, "cpextraction_max_create_grade": 4},
            "game_config": {"forced_dialogue_complete_list": [{"dialogue_type": "CardPieceGuide", "complete_step": 2}]},
            "card_piece_list": [{"card_idn": 4, "piece_count": 4}, {"card_idn": 16, "piece_count": 50})" +
                                                         more + "]}");
        PlayerData::Instance().SetupFromLogin(*login);
        PlayerCardData::Instance().SetupFromLogin(*login);
        // Without the page's content in the list of those that open, the guide does not run on the page.
        PlayerData::Instance().SetupFromLoginPost(*RecordOf<G2C_AccountLoginPostNotify>(
            runs ? R"({"forced_dialogue_list": [{"dialogue_type": "CardPieceGuide", "last_step": 1}],
                      "locked_content_list": [{"unlock_content": "CardPiece", "unlocked_level": 2}]})"
                 : R"({"forced_dialogue_list": [{"dialogue_type": "CardPieceGuide", "last_step": 1}]})"));
        SetGuarantees(kGuarantees);
        const Ref<PAGE_CardPieceManagement> page = Open();
        EXPECT_TRUE(page);
        EXPECT_TRUE(DialogueManager::Instance());
        if (DialogueManager::Instance()) EXPECT_EQ(DialogueManager::Instance()->IsRunGuide(), runs);
        return page;
    }

    // The count of the card's pieces, as its item popup's extraction button asks for it.
    static Ref<POPUP_PickUpItem> OpenCount(const Ref<PAGE_CardPieceManagement>& page, int card_idn) {
        page->OpenPopupCardPieceManagement(card_idn);
        Settle();
        const Ref<POPUP_ItemManagement> item = As<POPUP_ItemManagement>(PopupManager::Instance().CurrentPopup());
        if (!item) return {};
        item->OnClickedSelectExtraction();
        Settle();
        return As<POPUP_PickUpItem>(PopupManager::Instance().CurrentPopup());
    }

    void PlayWhileDue(bool runs) {
        const Ref<PAGE_CardPieceManagement> page = OpenWhileDue(runs);
        ASSERT_TRUE(page);
        EXPECT_FALSE(UICamera::LockInputNotify);
        const auto pick = [&](int card_idn, int count) {
            const Ref<POPUP_PickUpItem> picker = OpenCount(page, card_idn);
            ASSERT_TRUE(picker);
            picker->ValueUpdate(count);
            picker->OnClickedOK();
            for (int frame = 0; frame < 10; ++frame) FrameLoop::Step();
        };
        // Four of Morwen's pieces are worth 40 points, short of grade 2's 60: the gauge stays at 0.
        pick(kMorwen, 4);
        EXPECT_THAT(Slots(page), testing::Contains(Pair(kMorwen, 4)));
        EXPECT_FALSE(page->m_CardAnimation->IsMoving());
        EXPECT_FALSE(UICamera::LockInputNotify);

        // Lunara's pieces move it, and input is free once it has come to rest.
        pick(kLunara, 10);
        EXPECT_TRUE(page->m_CardAnimation->IsMoving());
        EXPECT_TRUE(UICamera::LockInputNotify);
        for (int frame = 0; frame < 300 && page->m_CardAnimation->IsMoving(); ++frame) FrameLoop::Step();
        EXPECT_FALSE(UICamera::LockInputNotify);
    }
};

TEST_F(CardPieceGuideInputTest, InTheGuideACountHoldsInputOnlyWhileTheGaugeMoves) {
    PlayWhileDue(true);
}

TEST_F(CardPieceGuideInputTest, BesideTheGuideACountHoldsInputOnlyWhileTheGaugeMoves) {
    PlayWhileDue(false);
}

// With every slot taken, a count's OK asks which slot the piece takes; input is free for that choice, rather than held
// for the gauge, which moves only once the slot is chosen.
TEST_F(CardPieceGuideInputTest, ACountForFullSlotsLeavesTheChoiceOfTheSlotFree) {
    const Ref<PAGE_CardPieceManagement> page = OpenWhileDue(false, R"(, {"card_idn": 22, "piece_count": 3},
        {"card_idn": 5, "piece_count": 3}, {"card_idn": 20, "piece_count": 3}, {"card_idn": 1, "piece_count": 3})");
    ASSERT_TRUE(page);
    for (const int card_idn : {kMorwen, kNyx, kSeraph, kAurelion, 1}) page->PushSlot(card_idn, 1, -1);
    for (int frame = 0; frame < 300 && page->m_CardAnimation->IsMoving(); ++frame) FrameLoop::Step();
    ASSERT_FALSE(Slots(page).Contains(std::make_pair(0, 0)));
    const Ref<POPUP_PickUpItem> lunara = OpenCount(page, kLunara);
    ASSERT_TRUE(lunara);
    lunara->ValueUpdate(10);
    lunara->OnClickedOK();
    for (int frame = 0; frame < 10; ++frame) FrameLoop::Step();
    EXPECT_TRUE(page->m_UIChangeCover->GetFocusCover(0)) << "a frame over each slot asks which";
    EXPECT_FALSE(UICamera::LockInputNotify) << "a slot can be chosen";
    page->m_UIChangeCover->OnClickedChange(1);
    for (int frame = 0; frame < 300 && page->m_CardAnimation->IsMoving(); ++frame) FrameLoop::Step();
    EXPECT_EQ(Slots(page)[0], std::make_pair(kLunara, 10));
    EXPECT_FALSE(UICamera::LockInputNotify);
}

// The guide sets the count of its pieces, but to no more than are held: after an extraction that went through with
// its reply lost, the guide's six of Morwen's pieces are the four left, as the slot then takes them.
TEST_F(CardPieceGuideInputTest, TheGuidesCountIsNoMoreThanThePiecesHeld) {
    const Ref<PAGE_CardPieceManagement> page = OpenWhileDue(true);
    ASSERT_TRUE(page);
    const Ref<POPUP_PickUpItem> morwen = OpenCount(page, kMorwen);
    ASSERT_TRUE(morwen);
    EXPECT_EQ(morwen->PickCount(), 4);
    EXPECT_EQ(morwen->m_PickCount->Text(), "4");
    morwen->OnClickedOK();
    for (int frame = 0; frame < 10; ++frame) FrameLoop::Step();
    EXPECT_THAT(Slots(page), testing::Contains(Pair(kMorwen, 4)));
}

// Mileage without a top or a product shows an empty bar, and its button offers nothing to spend.
TEST_F(CardPieceManagementTest, MileageWithoutATopOrAProductCannotBeSpent) {
    PlayerCardData::Instance().SetCardPieceExtractionMilageData(
        RecordOf<CS_MileagePointSingleData>(R"({"mileage_idn": 1, "max_value": 0, "description": "Rare mileage"})"));
    const Ref<PAGE_CardPieceManagement> page = Open();
    ASSERT_TRUE(page);
    EXPECT_FLOAT_EQ(page->m_MileageProgress->GetValue(), 0.0f);
    page->OnMileageButtonClicked();
    Settle();
    EXPECT_EQ(TopPopup(), "") << "no purchase is offered";
    PlayerCardData::Instance().SetCardPieceExtractionMilageData(nullptr);
}

TEST_F(CardPieceManagementTest, ASummonIsSentOnceHoweverOftenItIsTapped) {
    const Ref<PAGE_CardPieceManagement> page = Open();
    ASSERT_TRUE(page);
    page->m_CardSummonList->CardSummon(kLunara);
    EXPECT_FALSE(page->m_CardSummonList->EnableCardSummonPacket());
    page->m_CardSummonList->CardSummon(kLunara);
    EXPECT_FALSE(page->m_CardSummonList->EnableCardSummonPacket()) << "the second tap sends nothing";
}

// Once no card can be made, as after the only one is made, the summon list says what would fill it rather than stand
// empty; while a card can be made the words stay hidden.
TEST_F(CardPieceManagementTest, AnEmptySummonListSaysWhatWouldFillIt) {
    const auto login = [](int pieces) {
        PlayerCardData::Instance().SetupFromLogin(*RecordOf<G2C_AccountLoginAck>(
            R"({"level": 30, "card_piece_list": [{"card_idn": 16, "piece_count": )" + std::to_string(pieces) + "}]}"));
    };
    login(999);
    const Ref<PAGE_CardPieceManagement> page = Open();
    ASSERT_TRUE(page);
    page->OnManageTypeClicked();
    Settle();
    ASSERT_TRUE(page->m_CardSummonList->GetFirstCard()) << "Lunara can be made";
    ASSERT_TRUE(page->m_CardSummonList->m_EmptyText);
    EXPECT_EQ(page->m_CardSummonList->m_EmptyText->Alpha(), 0);

    login(1);
    page->Refresh();
    Settle();
    EXPECT_FALSE(page->m_CardSummonList->GetFirstCard());
    EXPECT_EQ(page->m_CardSummonList->m_EmptyText->Alpha(), 1);
    EXPECT_EQ(page->m_CardSummonList->m_EmptyText->GetComponent<UILabel>()->Text(),
              "Gather the pieces of a hero, and the card that they make shows here.");
}

class CardPieceOnlineTest : public OnlineTest {
protected:
    static constexpr int kLunara = 16;

    Ref<PAGE_CardPieceManagement> Open() {
        PlayerCardData::Instance().LoadCardPiecePage();
        PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_CardPieceManagement"; });
        Settle();
        return As<PAGE_CardPieceManagement>(GameMain::Instance().CurrentPage());
    }
};

// An extraction made while the game connection is down waits for the login that follows, and the slots keep its
// pieces until the reply; the mileage that the extraction fills shows full until the reply of its purchase. Another
// extraction or purchase from that state would spend the same pieces or mileage again, which the server refuses and
// drops the player for: only the first of each goes out.
TEST_F(CardPieceOnlineTest, AnExtractionOrAMileagePurchaseHeldForTheLoginIsMadeOnce) {
    LogIn("veteran");
    const Ref<PAGE_CardPieceManagement> page = Open();
    ASSERT_TRUE(page);
    page->PushSlot(kLunara, PlayerCardData::Instance().GetCardPieceCount(kLunara), 0);
    DropGameConnection();
    page->OnRunExtractionClicked();
    page->OnRunExtractionClicked();
    FastLogIn();
    Settle();
    StepFor(3);
    PopupManager::Instance().CloseAll();
    Settle();
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    EXPECT_EQ(standin_.Command("count C2G_CardPieceExtraction"), "1");
    EXPECT_EQ(PlayerCardData::Instance().GetCardPieceCount(kLunara), 0);

    const Shared<CS_MileagePointSingleData> mileage = PlayerCardData::Instance().CardPieceExtractionMilageData();
    ASSERT_TRUE(mileage);
    ASSERT_GE(PlayerMileageData::Instance().GetMileagePoint(mileage->mileage_idn), mileage->max_value);
    DropGameConnection();
    TouchTwice([&] { page->OnMileageButtonClicked(); }, "OK");
    FastLogIn();
    Settle();
    StepFor(2);
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    EXPECT_EQ(standin_.Command("count C2G_MileageProductPurchase"), "1");
}

// Pieces sold in bulk while the game connection is down wait for the login that follows, and until the reply the
// panel holds them. Sold again they would be pieces that the account no longer holds, which the server refuses and
// drops the player for: they are sold once.
TEST_F(CardPieceOnlineTest, PiecesSoldInBulkWhileTheConnectionComesBackAreSoldOnce) {
    LogIn("veteran");
    constexpr int kPieces = 110;
    const Ref<PAGE_CardPieceManagement> page = Open();
    ASSERT_TRUE(page);
    const Ref<UIManagementPackageSell> sale = page->m_CardExtractionList->PackageSell();
    sale->SetShow(true);
    sale->OnSellItemClicked(kPieces, 0);
    ASSERT_TRUE(sale->IsContain(kPieces, 0));
    DropGameConnection();
    TouchTwice([&] { sale->OnSellClicked(); }, "Yes");
    FastLogIn();
    Settle();
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    EXPECT_EQ(standin_.Command("count C2G_CardPieceSellPackage"), "1");
    EXPECT_EQ(PlayerCardData::Instance().GetCardPieceCount(kPieces), 0);
}

}  // namespace
}  // namespace zqd
