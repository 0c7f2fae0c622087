#include <gmock/gmock.h>

#include "engine/toolkit/controls/ui_input.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/account.h"
#include "net/packets/config.h"
#include "net/packets/reward.h"
#include "player/player_data.h"
#include "player/player_game_buff_data.h"
#include "player/player_game_item_data.h"
#include "tests/support/game/online_test.h"
#include "title/login/popup_nickname.h"
#include "ui/alarm_manager.h"
#include "ui/tooltips/tooltip.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/ui_game_buff_tip.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using Kind = eNICKNAME_CREATE_TYPE;

// Puts a fresh config in place instead of editing the current one, so flags set on the old object
// are gone afterwards. Names of 2 to 8 units are allowed whatever the arguments are.
void SetNicknameRules(int count_max, int timeout_days) {
    const auto config = MakeShared<CS_GameConfig_NicknameConfig>();
    config->nickname_length_min = 2;
    config->nickname_length_max = 8;
    config->change_count_max = count_max;
    config->change_timeout_days = timeout_days;
    PlayerData::Instance().GameConfig()->nickname_config = config;
}

// Looks at the popup on top, so it works only while the nickname popup is that one; once the
// confirmation question covers it, the lookup reaches the question instead.
Ref<POPUP_Nickname> Nickname() {
    return PopupManager::Instance().CurrentPopup()->GetComponent<POPUP_Nickname>();
}

Ref<UIInput> Field() {
    return Nickname()->GetComponentInChildren<UIInput>();
}

// The popup over an account that is called Hero.
class NicknameTest : public ShellTest {
protected:
    // The page and the name come before any popup is opened: "Hero" is the name that the check for
    // an unchanged name compares with.
    NicknameTest() {
        LoadPlainPage();
        PlayerData::Instance().SetAccountNickName("Hero");
        SetNicknameRules(0, 7);
    }

    // The price defaults to 500 gems, which the discount test counts on. An item change passes
    // item id 1 and the other kinds pass 0. The callback holds a plain pointer to the fixture and
    // records the button that the popup reports.
    void Open(Kind kind, Shared<CS_Point> price = MakeShared<CS_Point>(ePOINT_TYPE::Gem, 500)) {
        POPUP_Nickname::OpenPopup(kind, price, kind == Kind::ChangeByGameItem ? 1 : 0,
                                  Unowned([this](int button) { results_.Add(button); }));
        Settle();
    }

    // Whether the field's text passes, and the toast that it gives.
    std::string Verdict(const std::string& text) {
        // A toast from an earlier check would otherwise be read as the reason for this refusal.
        AlarmManager::Instance().CloseAlarm();
        Field()->SetText(text);
        return Nickname()->CheckValidation() ? "passes" : AlarmManager::Instance().ShownText();
    }

    // Buttons reported by closed popups, in order; leaving and succeeding both add -1.
    List<int> results_;
};

TEST_F(NicknameTest, TheRulesAreCheckedInTheirOrder) {
    Open(Kind::Create);
    struct Case {
        std::string text;
        std::string verdict;
    };
    // "hERO" shows that the comparison with the current name ignores case. "Aldricus" has exactly
    // the longest length of 8, and the last entry has two characters, exactly the shortest,
    // although it takes six bytes in UTF-8.
    const Case cases[] = {
        {"hERO", "That is already your name."},
        {"", "A name has 2 to 8 letters."},
        {"A", "A name has 2 to 8 letters."},
        {"Ser Hal", "A name cannot hold spaces, symbols or rude words."},
        {"Hal!", "A name cannot hold spaces, symbols or rude words."},
        {"Aldricus", "passes"},
        // Lengths count in UTF-16 units: four of these are eight.
        {"\U0001F409\U0001F409\U0001F409\U0001F409", "passes"},
        {"\u7D05\u84EE", "passes"},
    };
    for (const Case& c : cases) EXPECT_EQ(Verdict(c.text), c.verdict) << c.text;
}

TEST_F(NicknameTest, APaidChangeRespectsTheCountAndTheDays) {
    SetNicknameRules(3, 7);
    PlayerData& player = PlayerData::Instance();
    // Reaching the maximum is enough to be refused: 3 changes against a limit of 3. Below, 1
    // change leaves room, so the check gets as far as the days.
    player.SetAccountNickNameChangedCount(3);
    Open(Kind::ChangeByPoint);
    EXPECT_EQ(Verdict("Aldric"), "You have changed your name 3 times, and 3 is the most.");

    player.SetAccountNickNameChangedCount(1);
    // Waiting days follow the calendar, not full spans of 24 hours. A change on May 1 at 23:00
    // plus 7 days falls due when May 8 begins, so May 6 at 00:30 still has 2 days to go, and one
    // second past midnight on May 8 passes although only a little over 6 days have gone by.
    SetServerTime(DateTime(2030, 5, 6, 0, 30, 0));
    player.SetAccountNickNameLastChangedTime(DateTime(2030, 5, 1, 23, 0, 0));
    EXPECT_EQ(Verdict("Aldric"), "You can change your name again in 2 days.");
    SetServerTime(DateTime(2030, 5, 8, 0, 0, 1));
    EXPECT_EQ(Verdict("Aldric"), "passes");
}

TEST_F(NicknameTest, CreatingAndAForcedChangeSkipTheLimits) {
    SetNicknameRules(1, 7);
    // Five changes against a limit of one would refuse a paid change, so a pass here shows that
    // these kinds do not look at the count.
    PlayerData::Instance().SetAccountNickNameChangedCount(5);
    PlayerData::Instance().SetAccountNickNameLastChangedTime(kStart);
    for (const Kind kind : {Kind::Create, Kind::ChangeForced}) {
        Open(kind);
        EXPECT_EQ(Verdict("Aldric"), "passes") << EnumName(kind);
        // The popup has to be gone before the next kind opens, because the helpers read whichever
        // popup is on top.
        Nickname()->Close();
        Settle();
    }
}

TEST_F(NicknameTest, TabsAndLineBreaksAreRemovedBeforeTheQuestion) {
    Open(Kind::Create);
    // A tab, a line feed and a carriage return are spread through the text; taking them out leaves
    // "Aldric".
    Field()->SetText("Al\tdr\nic\r");
    Press("Create");
    EXPECT_EQ(TopPopup(), "POPUP_Message");
    EXPECT_TRUE(PopupShows("Do you want to be called"));
    EXPECT_TRUE(PopupShows("Aldric"));
    // Declining uncovers the nickname popup again, which the field lookup needs. The field then
    // holds the cleaned text, so the removal is written back and not just applied to the question.
    Press("No");
    EXPECT_EQ(Field()->Text(), "Aldric");
}

TEST_F(NicknameTest, ThePriceShowsTheDiscountAndIsColouredByWhatIsHeld) {
    const auto discount = MakeShared<CS_GameBuffData>();
    discount->from_type = eGameBuffFromType::Event;
    discount->buff_type = eGameBuffType::NicknameChangeDiscount;
    // A value of 20 takes a fifth off the default price: 500 less 100 leaves the 400 that the tip
    // shows, beside the struck-out 500.
    discount->buff_value = 20;
    PlayerGameBuffData::Instance().UpdateBuff(ShareList<Shared<CS_GameBuffData>>({discount}));
    // 450 lies between the discounted and the full price, so a colour judged by the full 500 would
    // fail here.
    PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gem, 450);

    Open(Kind::ChangeByPoint);
    const Ref<UIGameBuffTip> tip = Nickname()->GetComponentInChildren<UIGameBuffTip>();
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->m_Label->Text(), "400");
    EXPECT_TRUE(PopupShows("[s]-500[/s]"));
    // The price label is reached through the tip's parent, so moving the tip within the popup's
    // layout can break this lookup.
    const Ref<UILabel> price = tip->Object().Parent()->GetComponentInChildren<UILabel>();
    EXPECT_EQ(price->GetColor().g, 1) << "450 gems pay the discounted 400";
    Nickname()->Close();
    Settle();

    // One gem short of 400 is enough to turn the price away from the affordable colour, seen as a
    // low green part.
    PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gem, 399);
    Open(Kind::ChangeByPoint);
    EXPECT_LT(Nickname()
                  ->GetComponentInChildren<UIGameBuffTip>()
                  ->Object()
                  .Parent()
                  ->GetComponentInChildren<UILabel>()
                  ->GetColor()
                  .g,
              0.5f);
}

TEST_F(NicknameTest, TheHelpNumbersOnlyTheLimitsThatHold) {
    // Joins the text of the labels under the tooltip host, so the expectations can span several
    // lines of help.
    const auto help = [] {
        std::string shown;
        for (const auto& label : TooltipManager::Find()->PrimaryHost()->GetComponentsInChildren<UILabel>())
            shown += label->Text();
        return shown;
    };
    SetNicknameRules(3, 7);
    Open(Kind::ChangeByGameItem);
    Press("Help");
    EXPECT_THAT(help(), testing::HasSubstr("5. After a change you wait 7 days before the next one.\n"
                                           "6. A name can be changed at most 3 times.\n"
                                           "7. A name that you give up cannot be used again."));
    Nickname()->Close();
    Settle();

    SetNicknameRules(3, 0);
    // Set after the rules, since those replace the whole config. With no waiting days and reuse
    // allowed, two of the three optional lines drop out and the count limit moves up from number 6
    // to number 5.
    PlayerData::Instance().GameConfig()->nickname_config->flags = eNicknameChangeFlag::EnableReUse;
    Open(Kind::ChangeByGameItem);
    Press("Help");
    EXPECT_THAT(help(), testing::HasSubstr("\n5. A name can be changed at most 3 times."));
    EXPECT_THAT(help(), testing::Not(testing::HasSubstr("give up")));
}

TEST_F(NicknameTest, AnItemChangeCostsOneItem) {
    Open(Kind::ChangeByGameItem);
    EXPECT_TRUE(PopupShows("-1"));
    EXPECT_FALSE(Nickname()->GetComponentInChildren<UIGameBuffTip>());
}

TEST_F(NicknameTest, OnlyAPaidChangeCanBeLeftWithoutAName) {
    for (const Kind kind : {Kind::Create, Kind::ChangeForced}) {
        Open(kind);
        EXPECT_FALSE(Nickname()->HasCloseButton());
        PressBack();
        EXPECT_EQ(TopPopup(), "POPUP_Nickname") << EnumName(kind);
        // A default acknowledgement counts as a refusal. The handler is called directly, so no
        // server is needed.
        Nickname()->G2C_NicknameCreateAckHandler({});
        Settle();
        EXPECT_EQ(TopPopup(), "POPUP_Nickname") << "a refusal keeps it open";
        G2C_NicknameCreateAck success;
        success.is_success = true;
        Nickname()->G2C_NicknameCreateAckHandler(success);
        Settle();
        EXPECT_EQ(TopPopup(), "");
    }
    Open(Kind::ChangeByGameItem);
    PressBack();
    EXPECT_EQ(TopPopup(), "");
    // Two successes and one back key give the same -1, so the callback's button alone does not
    // tell a new name from a popup that was left.
    EXPECT_THAT(results_, ElementsAre(-1, -1, -1));
}

// The same against the stand-in's accounts, whose rules allow 2 to 12 letters and charge 100 gems.
class NicknameOnlineTest : public OnlineTest {
protected:
    // Id of the name change item, of which the veteran account holds one.
    static constexpr int kQuill = 11;

    // Goes the whole way from opening to the answer. The price comes from the config in force, so
    // LogIn has to come first.
    void Rename(Kind kind, const std::string& name) {
        POPUP_Nickname::OpenPopup(kind, PlayerData::Instance().GameConfig()->nickname_config->change_cost_point,
                                  kind == Kind::ChangeByGameItem ? kQuill : 0,
                                  Unowned([this](int button) { results_.Add(button); }));
        Settle();
        Field()->SetText(name);
        Press(kind == Kind::ChangeByPoint || kind == Kind::ChangeByGameItem ? "Change" : "Create");
        Press("Yes");
        // Either ending stops the wait: a toast, or a closed popup without one. A toast that still
        // shows from before would stop it too early, so callers close it between two renames.
        PumpUntil([] { return !AlarmManager::Instance().ShownText().empty() || TopPopup().empty(); });
        Settle();
    }

    List<int> results_;
};

TEST_F(NicknameOnlineTest, AChangePaysAndARefusalKeepsThePopupOpen) {
    LogIn("veteran");
    const int gems = PlayerData::Instance().GetPoint(ePOINT_TYPE::Gem);
    Rename(Kind::ChangeByPoint, "Wanderer");
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "Another player has that name.");
    EXPECT_EQ(TopPopup(), "POPUP_Nickname");
    EXPECT_EQ(PlayerData::Instance().AccountNickName(), "Ashenvow");
    Nickname()->Close();
    Settle();
    AlarmManager::Instance().CloseAlarm();

    // The nine letters of this name fit the limit of 12 here but would fail the 8 of the shell
    // tests. The gems and the change count are compared after both attempts, so they also show
    // that the refused one cost nothing and was not counted.
    Rename(Kind::ChangeByPoint, "Emberlord");
    EXPECT_EQ(TopPopup(), "");
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "Your name has been changed.");
    EXPECT_EQ(PlayerData::Instance().AccountNickName(), "Emberlord");
    EXPECT_EQ(PlayerData::Instance().GetPoint(ePOINT_TYPE::Gem), gems - 100);
    EXPECT_EQ(PlayerData::Instance().AccountNickNameChangedCount(), 1);
    EXPECT_THAT(results_, ElementsAre(-1, -1));
    EXPECT_EQ(standin_.TakeErrors(), "");
}

TEST_F(NicknameOnlineTest, AnItemChangeUsesTheItem) {
    LogIn("veteran");
    ASSERT_EQ(PlayerGameItemData::Instance().GetItemCount(kQuill), 1);
    Rename(Kind::ChangeByGameItem, "Emberlord");
    EXPECT_EQ(TopPopup(), "");
    EXPECT_EQ(PlayerData::Instance().AccountNickName(), "Emberlord");
    EXPECT_EQ(PlayerGameItemData::Instance().GetItemCount(kQuill), 0);

    AdvanceServerTime(TimeSpan::FromDays(8));
    standin_.Command("clock +8d");
    AlarmManager::Instance().CloseAlarm();
    Rename(Kind::ChangeByGameItem, "Ashvale");
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "The name change item is missing.");
    EXPECT_EQ(TopPopup(), "POPUP_Nickname");
}

TEST_F(NicknameOnlineTest, ANewAccountNamesItselfSilentlyAndAForcedChangeClearsItsDemand) {
    LogIn("fledgling");
    Rename(Kind::Create, "Aldric");
    EXPECT_EQ(TopPopup(), "");
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "");
    EXPECT_EQ(PlayerData::Instance().AccountNickName(), "Aldric");

    LogIn("outlaw");
    ASSERT_TRUE(PlayerData::Instance().HasFlag_LoginPostHasFlag(eLOGINPOST_HAS_FLAG::NicknameChangeForced));
    Rename(Kind::ChangeForced, "Brightwater");
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "Your name has been changed.");
    EXPECT_FALSE(PlayerData::Instance().HasFlag_LoginPostHasFlag(eLOGINPOST_HAS_FLAG::NicknameChangeForced));
    // A forced change skips the limits but still adds to the count.
    EXPECT_EQ(PlayerData::Instance().AccountNickNameChangedCount(), 1);
    EXPECT_EQ(standin_.TakeErrors(), "");
}

TEST_F(NicknameOnlineTest, ANameThatIsNotDueIsRefused) {
    LogIn("newcomer");
    // The account is named already, so creating a name is refused by a toast and the popup stays.
    Rename(Kind::Create, "Emberlord");
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "This account has a name already.");
    EXPECT_EQ(TopPopup(), "POPUP_Nickname");
}

}  // namespace
}  // namespace zqd
