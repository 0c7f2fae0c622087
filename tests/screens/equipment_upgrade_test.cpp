#include <gmock/gmock.h>

#include "engine/toolkit/ui_label.h"
#include "net/packets/account_login.h"
#include "net/packets/card_data.h"
#include "net/packets/equipment.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_equip_data.h"
#include "screens/equipment/page_equipment_upgrade.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "tables/equipment_info.h"
#include "tests/support/game/online_test.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/alarm_manager.h"

namespace zqd {
namespace {

// Sample rows: Vanguard Blade (104) of grade 3 costs 900 a piece, Bearded Axe (103) and Chain Hauberk (203) of
// grade 2 cost 400, the grade-1 pieces 100. Grades 1 and 2 go to +5, grades 3 to 5 to +10.
constexpr int kBlade = 104;
constexpr int kAxe = 103;
constexpr int kHauberk = 203;

// Gives each test the same possessions. An expand_idn of 0 stands for a plain stack, known only by
// its equipment_idn and count; a negative one names a single piece with upgrade data of its own.
// The expected counts below are worked out from these records, so a changed count or upgrade value
// here changes the results of several tests.
class EquipmentUpgradeTest : public ShellTest {
protected:
    EquipmentUpgradeTest() {
        // The blade -9 comes with card 1 in the login record, not with the lists of the later
        // record. It is therefore worn, and the candidate list of nine rows does not include it.
        const auto login = RecordOf<G2C_AccountLoginAck>(R"({"level": 30, "point_data": {"gold": 100000},
            "equipment_config": {"upgrade_config": [{"min_grade": 1, "max_grade": 2, "max_upgrade": 5},
                                                    {"min_grade": 3, "max_grade": 5, "max_upgrade": 10}]},
            "card_data_list": [{"card_idn": 1, "level": 30, "equipment_list": [
                {"expand_idn": -9, "equipment_idn": 104, "socket_type": "Weapon"}]}]})");
        PlayerData::Instance().SetupFromLogin(*login);
        PlayerCardData::Instance().SetupFromLogin(*login);
        PlayerEquipData::Instance().SetupFromLogin(*login);
        // Six stacks and three individual pieces make the nine candidates that the sorting test
        // counts. Blade -1 stands at 2 + 0.25 = 2.25 levels, the starting point of the preview
        // test.
        const auto post = RecordOf<G2C_AccountLoginPostNotify>(R"({
            "equipment_data_list": [{"idn": 103, "count": 5}, {"idn": 203, "count": 3}, {"idn": 101, "count": 12},
                                    {"idn": 201, "count": 2}, {"idn": 301, "count": 2}, {"idn": 102, "count": 2}],
            "equipment_expand_list": [
                {"expand_idn": -1, "equipment_idn": 104, "socket_type": "Weapon",
                 "upgrade_data": {"upgrade_value": 2, "upgrade_exp": 0.25}},
                {"expand_idn": -2, "equipment_idn": 104, "socket_type": "Weapon", "upgrade_data": {"upgrade_value": 5}},
                {"expand_idn": -3, "equipment_idn": 203, "socket_type": "Armor", "upgrade_data": {"upgrade_value": 3}}]})");
        PlayerEquipData::Instance().SetupFromLoginPost(*post);
    }
    // The region is static and outlives the fixture. Several tests open the page without choosing
    // one, so a region left over from the preview test would change how much their materials give.
    ~EquipmentUpgradeTest() override { GlobalData::SetGlobalType(eGlobalType::NE); }

    // Takes the page's three parameters: equipment_idn, expand_idn and the card that wears the
    // piece, 0 for none. The page's name goes in front of them because the relay needs to know
    // where to lead.
    Ref<PAGE_EquipmentUpgrade> Open(ValueList params) {
        // Through the relay, so that a page shown already is made anew.
        params.Insert(0, std::string("PAGE_EquipmentUpgrade"));
        GameMain::Instance().LoadPage("PAGE_PageRelay", std::move(params));
        Settle();
        // Yields null when another page is showing, which is why the tests assert the page before
        // they use it.
        return As<PAGE_EquipmentUpgrade>(GameMain::Instance().CurrentPage());
    }
    static std::string Toast() { return AlarmManager::Instance().ShownText(); }
};

// The examples of the rules: five grade-2 pieces into a grade-3 blade at +2 and a quarter.
TEST_F(EquipmentUpgradeTest, ThePreviewAndTheCostFollowTheRegion) {
    struct Case {
        eGlobalType region;
        int level;
        float exp_sum;
        int cost;
    };
    // The blade starts at 2.25. In KR a piece one grade lower gives half a level, so 2.25 + 5 *
    // 0.5 = 4.75 and the level is 4; in JP and CN it gives a quarter, so 2.25 + 5 * 0.25 = 3.5 and
    // the level is 3. KR charges the material's price of 400 a piece, the other two the target's
    // price of 900.
    for (const Case& c : {Case{eGlobalType::KR, 4, 4.75f, 5 * 400}, Case{eGlobalType::JP, 3, 3.5f, 5 * 900},
                          Case{eGlobalType::CN, 3, 3.5f, 5 * 900}}) {
        GlobalData::SetGlobalType(c.region);
        const Ref<PAGE_EquipmentUpgrade> page = Open({kBlade, -1, 0});
        ASSERT_TRUE(page) << EnumName(c.region);
        ASSERT_TRUE(page->AddMaterial(kAxe, 0, 10));
        EXPECT_EQ(page->MaterialList()[0]->equipment_count, 5) << "all five are owned and the maximum is far";
        int level = 0;
        float sum = 0;
        // The result tells whether the materials reach the maximum. Grade 3 goes to +10, so
        // neither 4.75 nor 3.5 does.
        EXPECT_FALSE(page->GetUpgradeEquipmentByMaterial(level, sum));
        EXPECT_EQ(level, c.level) << EnumName(c.region);
        EXPECT_FLOAT_EQ(sum, c.exp_sum) << EnumName(c.region);
        page->RefreshMaterial();
        EXPECT_EQ(page->UpgradeCost(), c.cost) << EnumName(c.region);
    }
}

TEST_F(EquipmentUpgradeTest, TenATouchStopsAtThePieceThatReachesTheMaximum) {
    GlobalData::SetGlobalType(eGlobalType::NE);
    // Chain Hauberk +3 of grade 2 needs two levels; a grade-1 piece gives a quarter of one.
    const Ref<PAGE_EquipmentUpgrade> page = Open({kHauberk, -3, 0});
    ASSERT_TRUE(page);
    // Twelve pieces are owned and ten are asked for, but 3 + 8 * 0.25 = 5 already is the maximum
    // of grade 2. The call still returns true, because a pick that is cut short counts as
    // accepted.
    EXPECT_TRUE(page->AddMaterial(101, 0, 10));
    EXPECT_EQ(page->MaterialList()[0]->equipment_count, 8) << "the eighth piece reaches +5";
    int level = 0;
    float sum = 0;
    EXPECT_TRUE(page->GetUpgradeEquipmentByMaterial(level, sum));
    EXPECT_EQ(level, 5);
    // A different kind, with slots still free, so only the reached maximum can refuse it.
    EXPECT_FALSE(page->AddMaterial(102, 0, 1));
    EXPECT_THAT(Toast(), testing::HasSubstr("already bring the piece to its highest upgrade"));
    EXPECT_EQ(page->MaterialList().Count(), 1) << "a refusal changes nothing";
}

TEST_F(EquipmentUpgradeTest, AGradeThatNoRowCoversHasMaximumZero) {
    // Replaces the upgrade configuration with one row for grades 1 and 2, which leaves the grade-3
    // blade without a maximum. The pieces from the later record stay, so the page can still open
    // for blade -1.
    PlayerEquipData::Instance().SetupFromLogin(*RecordOf<G2C_AccountLoginAck>(
        R"({"equipment_config": {"upgrade_config": [{"min_grade": 1, "max_grade": 2, "max_upgrade": 5}]}})"));
    const Ref<PAGE_EquipmentUpgrade> page = Open({kBlade, -1, 0});
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->AddMaterial(kAxe, 0, 1));
    EXPECT_THAT(Toast(), testing::HasSubstr("already bring the piece to its highest upgrade"));
}

TEST_F(EquipmentUpgradeTest, TheTargetIsNeverItsOwnMaterial) {
    // A plain stack of three: the target is one of them, so two are left to give.
    Ref<PAGE_EquipmentUpgrade> page = Open({kHauberk, 0, 0});
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->AddMaterial(kHauberk, 0, 10));
    EXPECT_EQ(page->MaterialList()[0]->equipment_count, 2);
    // Both spare pieces are in the slots by now, so the stack has nothing more to give although
    // three are owned.
    EXPECT_FALSE(page->AddMaterial(kHauberk, 0, 1));
    EXPECT_THAT(Toast(), testing::HasSubstr("No piece of that is left"));
    // An individual target, and an individual piece chosen twice.
    page = Open({kBlade, -1, 0});
    // Refused because -1 is the target itself. Blade -2 has the same equipment_idn and is
    // accepted, so the comparison has to go by expand_idn for individual pieces.
    EXPECT_FALSE(page->AddMaterial(kBlade, -1, 1));
    EXPECT_TRUE(page->AddMaterial(kBlade, -2, 10));
    EXPECT_EQ(page->MaterialList()[0]->equipment_count, 1) << "an individual piece is one, whatever the pick";
    EXPECT_FALSE(page->AddMaterial(kBlade, -2, 1));
}

TEST_F(EquipmentUpgradeTest, AWornTargetCountsWhatIsOwnedApartFromIt) {
    const Ref<PAGE_EquipmentUpgrade> page = Open({kBlade, -9, 1});
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->AddMaterial(kBlade, -1, 1)) << "with a card the piece on the card is not the one in the list";
}

TEST_F(EquipmentUpgradeTest, EverySlotHoldsOneKindAndRemovingMovesTheRestUp) {
    const Ref<PAGE_EquipmentUpgrade> page = Open({kBlade, -1, 0});
    ASSERT_TRUE(page);
    // Five different kinds fill the five slots, and each entry takes one piece. The axe that
    // follows is the sixth.
    for (const int idn : {101, 102, 201, 301, kHauberk}) EXPECT_TRUE(page->AddMaterial(idn, 0, 1)) << idn;
    EXPECT_FALSE(page->AddMaterial(kAxe, 0, 1)) << "a sixth kind while five slots are full";
    EXPECT_THAT(Toast(), testing::HasSubstr("Every slot already holds"));
    EXPECT_TRUE(page->AddMaterial(101, 0, 10)) << "more of a chosen stack still fits";
    // 1 + 10 = 11 of the twelve owned.
    EXPECT_EQ(page->MaterialList()[0]->equipment_count, 11);
    EXPECT_TRUE(page->RemoveMaterial(101, 0, 10));
    EXPECT_EQ(page->MaterialList()[0]->equipment_count, 1);
    // Asks for ten where one is left: the entry goes away altogether instead of falling below
    // zero, and four entries remain.
    EXPECT_TRUE(page->RemoveMaterial(101, 0, 10));
    ASSERT_EQ(page->MaterialList().Count(), 4);
    EXPECT_EQ(page->MaterialList()[0]->equipment_idn, 102) << "the later entries move up";
    EXPECT_FALSE(page->RemoveMaterial(101, 0, 1));
}

TEST_F(EquipmentUpgradeTest, AFilterKeepsEveryCandidateAndSortsItsKindFirst) {
    const Ref<PAGE_EquipmentUpgrade> page = Open({kBlade, -1, 0});
    ASSERT_TRUE(page);
    page->OnChangeOrderByCombo(static_cast<int>(PAGE_EquipmentUpgrade::eListOrderBy::Armor), false);
    // The reference is taken once and read again after each new order, so the page has to sort
    // this same list in place.
    const List<Shared<EquipmentPairDataInfo>>& list = page->EquipPairList();
    ASSERT_EQ(list.Count(), 9);
    int armours = 0;
    while (armours < list.Count() && list[armours]->m_Info->SocketType == eEQUIP_SOCKET_TYPE::Armor) ++armours;
    // The Hauberk stack, the 201 stack and the individual Hauberk -3.
    EXPECT_EQ(armours, 3);
    for (int i = armours; i < list.Count(); ++i)
        EXPECT_NE(list[i]->m_Info->SocketType, eEQUIP_SOCKET_TYPE::Armor) << "no armour behind the others";
    EXPECT_EQ(list[0]->m_ExpandIDN, -3) << "descending: the higher grade, then the individual piece first";
    page->OnChangeOrderByCombo(static_cast<int>(PAGE_EquipmentUpgrade::eListOrderBy::All), false);
    EXPECT_EQ(list[0]->m_Info->Grade, 3);
    page->OnClickedChangeOrderType();
    EXPECT_EQ(list[0]->m_Info->Grade, 1);
    EXPECT_EQ(list[0]->m_ExpandIDN, 0) << "ascending: plain stacks first";
}

// A shortcut names three numbers, and the page opens only for a piece that the player has where they say.
TEST_F(EquipmentUpgradeTest, TheParametersMustNameAnOwnedPiece) {
    const Ref<PAGE_EquipmentUpgrade> page = Open({kBlade, -1, 0});
    ASSERT_TRUE(page);
    EXPECT_EQ(page->ConvertShortcutParams("104;-1;0").Count(), 3);
    // Empty parts between separators are skipped, so this is the same three numbers. Too few
    // numbers, or a part that is not a number, give an empty list rather than a partial one.
    EXPECT_EQ(page->ConvertShortcutParams(";104;;-1;0;").Count(), 3);
    EXPECT_TRUE(page->ConvertShortcutParams("104;-1").IsEmpty());
    EXPECT_TRUE(page->ConvertShortcutParams("104;x;0").IsEmpty());
    struct Case {
        ValueList params;
        bool valid;
    };
    // The refused rows fail one by one: 999 and 207 are not owned, -7 does not exist, -3 is a
    // Hauberk and not a blade, -1 is on no card, and -9 is worn by card 1 and not by card 2. The
    // last two lack a parameter or carry text where a number belongs.
    for (const Case& c : {Case{{kBlade, -1, 0}, true}, Case{{kHauberk, 0, 0}, true}, Case{{kBlade, -9, 1}, true},
                          Case{{999, 0, 0}, false}, Case{{kBlade, -7, 0}, false}, Case{{kBlade, -3, 0}, false},
                          Case{{207, 0, 0}, false}, Case{{kBlade, -1, 1}, false}, Case{{kBlade, -9, 2}, false},
                          Case{{kBlade, -1}, false}, Case{{kBlade, std::string("-1"), 0}, false}}) {
        EXPECT_EQ(page->CheckValidParam(c.params), c.valid) << c.params.Count();
    }
}

class EquipmentUpgradeOnlineTest : public OnlineTest {};

// An upgrade made while the game connection is down waits for the login that follows, and until its reply the slots
// hold the materials that it spends. Another upgrade from them meanwhile would spend them again, which the server
// refuses and drops the player for: only the first goes out.
TEST_F(EquipmentUpgradeOnlineTest, AnUpgradeHeldForTheLoginKeepsAnotherBackUntilItIsAnswered) {
    LogIn("veteran");
    constexpr int kPlainPiece = 101;
    GameMain::Instance().LoadPage("PAGE_EquipmentUpgrade", {kHauberk, 0, 0});
    PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_EquipmentUpgrade"; });
    Settle();
    const Ref<PAGE_EquipmentUpgrade> page = As<PAGE_EquipmentUpgrade>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(page);
    // The veteran must own a Hauberk stack and at least one plain piece, or the test stops at the
    // assertions.
    const int held = PlayerEquipData::Instance().GetPossessionCount(kPlainPiece);
    ASSERT_TRUE(page->AddMaterial(kPlainPiece, 0, held));
    // Read back from the slot, because the maximum may cut the pick below what is held.
    const int spent = page->MaterialList()[0]->equipment_count;
    DropGameConnection();

    // The first click is held until the login; the second must find it pending and send nothing.
    page->OnClickedRunUpgrade();
    page->OnClickedRunUpgrade();
    FastLogIn();
    Settle();
    StepFor(4);
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    // One request at the server and one deduction from the stack show that the materials were
    // spent once.
    EXPECT_EQ(standin_.Command("count C2G_EquipmentCompositionUpgrade"), "1");
    EXPECT_EQ(PlayerEquipData::Instance().GetPossessionCount(kPlainPiece), held - spent);
}

}  // namespace
}  // namespace zqd
