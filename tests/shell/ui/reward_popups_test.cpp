/*
 * Checks the account level-up popup and the item information block through their labels, callbacks
 * and saved records, on a shell page with sample player data. The level-up fixture logs in a
 * player with contents locked at levels 5 to 8 and opens the popup with two counting callbacks.
 * Which counter rises after OK tells whether the popup closed by itself or an installed tutorial
 * took over. The item fixture builds its widget from an inline template; there Init has to choose
 * an item kind before Setup has any effect.
 */
#include "engine/scene/describe.h"
#include "engine/templates/template.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/account_login.h"
#include "net/packets/card_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "shell/popup_account_level_up.h"
#include "system/localize_text.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "tables/card_info.h"
#include "tables/equipment_info.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/services/tutorial.h"
#include "ui/widgets/ui_card_piece.h"
#include "ui/widgets/ui_equip.h"
#include "ui/widgets/ui_have_item_info.h"
#include "ui/widgets/ui_resource_info.h"

namespace zqd {
namespace {

// Opens an unlock popup for every pending content, as the tutorial does.
class UnlockingTutorial : public Tutorial {
    ZQD_COMPONENT(UnlockingTutorial, Tutorial);

public:
    // Runs the callback before returning, so by the time the caller sees true the unlock popup
    // already counts as opened and closed. When it returns false the callback is left untouched.
    bool CheckAllUnlockedPopup(delegatePopupCallback closed) override {
        if (!pending) return false;
        closed(kNoChoice, {});
        return true;
    }

    bool pending = false;
};

ZQD_DESCRIBE(UnlockingTutorial) {}

class AccountLevelUpTest : public ShellTest {
protected:
    AccountLevelUpTest() {
        LoadPlainPage();
        // The levels are consecutive so that a test can pick a range with a content just below it
        // and one just above it. Raid alone has its popup flag off.
        PlayerData::Instance().SetupFromLoginPost(*RecordOf<G2C_AccountLoginPostNotify>(R"({"locked_content_list": [
            {"unlock_content": "Arena", "unlocked_level": 5, "show_unlocked_popup": true},
            {"unlock_content": "Guild", "unlocked_level": 6, "show_unlocked_popup": true},
            {"unlock_content": "Raid", "unlocked_level": 7, "show_unlocked_popup": false},
            {"unlock_content": "SoulTower", "unlocked_level": 8, "show_unlocked_popup": true}]})"));
    }
    // The installed tutorial is global and would outlast the test that set it, so it is removed
    // after each test, also after those that installed none.
    ~AccountLevelUpTest() override { Tutorial::Install(nullptr); }

    // Settles before reading the current popup, since the popup is looked up from the manager and
    // not handed back by OpenPopup. The four stamina numbers are fixed; only the levels vary.
    Ref<POPUP_AccountLevelUp> Open(int from, int to) {
        POPUP_AccountLevelUp::OpenPopup(from, to, 40, 52, 50, 52, Unowned([this] { ++closed_; }),
                                        Unowned([this] { ++unlock_closed_; }));
        Settle();
        return As<POPUP_AccountLevelUp>(PopupManager::Instance().CurrentPopup());
    }
    static void CardConfig(std::string_view flags) {
        // The text passes through Format, so literal braces are doubled and only {0} is replaced:
        // "None" gives {"card_config": {"has_flags": "None"}}.
        PlayerCardData::Instance().SetupFromLogin(
            *RecordOf<G2C_AccountLoginAck>(Format(R"({{"card_config": {{"has_flags": "{0}"}}}})", flags)));
    }

    int closed_ = 0;
    int unlock_closed_ = 0;
};

TEST_F(AccountLevelUpTest, RecordsWhatTheNewLevelsUnlock) {
    const Ref<POPUP_AccountLevelUp> popup = Open(5, 7);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->m_NextLevel->Text(), "font_lv_7");
    EXPECT_EQ(popup->m_PreStaminaNow->Text(), "40");
    EXPECT_EQ(popup->m_NextStaminaMax->Text(), "52");
    Press("OK");
    const SaveUserData& settings = SaveData::Instance();
    // The old level is excluded and the new one included: from 5 to 7 covers 6 and 7, so Guild and
    // Raid are recorded, Arena at 5 is not, and SoulTower at 8 is still ahead. Raid is recorded
    // although its popup flag is off.
    EXPECT_FALSE(settings.IsUnlockedPopup("Arena"));
    EXPECT_TRUE(settings.IsUnlockedPopup("Guild"));
    EXPECT_TRUE(settings.IsUnlockedPopup("Raid"));
    EXPECT_FALSE(settings.IsUnlockedPopup("SoulTower"));
    EXPECT_EQ(closed_, 1) << "no unlock popup is pending";
}

TEST_F(AccountLevelUpTest, AnUnlockPopupTakesOverTheCallback) {
    const Ref<UnlockingTutorial> tutorial = root_->AddComponent<UnlockingTutorial>();
    tutorial->pending = true;
    Tutorial::Install(tutorial);
    Open(5, 6);
    Press("OK");
    // Exactly one of the two callbacks runs: once the tutorial reports true, the popup must not
    // call its own as well.
    EXPECT_EQ(closed_, 0);
    EXPECT_EQ(unlock_closed_, 1);
}

TEST_F(AccountLevelUpTest, TheCardLineFollowsTheCardConfiguration) {
    struct Case {
        std::string flags;
        std::string line;
        std::string next_level;
    };
    for (const Case& c : {Case{"None", "gold", "24"}, Case{"DisableGoldLevelUP, LevelMaxAccountMax", "account", "24"},
                          Case{"DisableGoldLevelUP", "", ""}}) {
        CardConfig(c.flags);
        const Ref<POPUP_AccountLevelUp> popup = Open(23, 24);
        EXPECT_THAT(popup->m_ThirdText->GetText(), testing::HasSubstr(c.line)) << c.flags;
        // Every string contains the empty string, so the substring check above proves nothing for
        // the last case and the text is compared exactly.
        if (c.line.empty()) EXPECT_EQ(popup->m_ThirdText->GetText(), "");
        EXPECT_EQ(popup->m_NextCardLevelUp->Text(), c.next_level);
        // Closes this round's popup, so the next round reads a new one opened under the new flags.
        Press("OK");
    }
}

class HaveItemInfoTest : public ShellTest {
protected:
    HaveItemInfoTest() {
        // The repeated row gives m_ResourceInfo four entries, which the socket test indexes from 0
        // to 3.
        AddTemplate("ItemBlock", R"(
            <Column class="UIHaveItemInfo" width="600">
              <Node bind="m_IconParent"/>
              <Label bind="m_ItemUpper"/>
              <Label bind="m_ItemName"/>
              <Label bind="m_ItemHaveCount"/>
              <Label bind="m_CardDescription"/>
              <Label bind="m_EquipmentDescription"/>
              <Row class="UIResourceInfo" bind="m_ResourceInfo" repeat="4">
                <Sprite class="UIIcon" bind="m_SocketIcon" size="40"/>
                <Label bind="m_SocketDescription"/>
              </Row>
            </Column>)");
        info_ = Template::Get("ItemBlock")->Instantiate<UIHaveItemInfo>(root_);
    }

    Ref<UIHaveItemInfo> info_;
};

TEST_F(HaveItemInfoTest, NothingBeforeInitAndOnlyTheChosenKind) {
    info_->Setup(3, 0);
    EXPECT_EQ(info_->ItemIDN(), 0);
    EXPECT_FALSE(info_->ItemIcon());

    info_->Init(eSELLABLE_ITEM_TYPE::Equipment, false, 0, -1);
    info_->SetupCard(CardInfoManager::Instance().GetInfoByIntKey(3));
    EXPECT_EQ(info_->ItemIDN(), 0) << "a card is not equipment";
    // The block is released before it is initialised again for another kind.
    info_->UnInit();

    const auto card = MakeShared<CS_CardData>();
    card->card_idn = 3;
    // The name and count come from the player's data, so the card and its 7 pieces are registered
    // before Setup.
    PlayerCardData::Instance().UpdateCard(card);
    PlayerCardData::Instance().UpdateCardPiece(3, 7, 0);
    info_->Init(eSELLABLE_ITEM_TYPE::CardPiece, true, 0, -1);
    info_->Setup(3, 0);
    ASSERT_TRUE(As<UI_CardPiece>(info_->ItemIcon()));
    EXPECT_EQ(As<UI_CardPiece>(info_->ItemIcon())->CardIDN(), 3);
    EXPECT_TRUE(info_->ItemIcon()->TooltipEnable);
    EXPECT_EQ(info_->ItemType(), eSELLABLE_ITEM_TYPE::CardPiece);
    EXPECT_EQ(info_->HaveCount(), 7);
    EXPECT_THAT(info_->m_ItemName->Text(), testing::HasSubstr("Emberfang"));
}

TEST_F(HaveItemInfoTest, SocketRowsCountFromTheLastAndAnOwnedPieceShowsItsUpgrade) {
    info_->Init(eSELLABLE_ITEM_TYPE::Equipment, false, 0, -1);
    info_->Setup(105, 0);
    const List<Ref<UIResourceInfo>>& rows = info_->m_ResourceInfo;
    // Rows are filled from the end: with two sockets in four rows the first one used is 4 - 2 = 2,
    // and rows 0 and 1 are switched off.
    EXPECT_FALSE(rows[0]->Object().ActiveSelf()) << "two sockets, four rows";
    EXPECT_FALSE(rows[1]->Object().ActiveSelf());
    EXPECT_TRUE(rows[2]->Object().ActiveSelf());
    EXPECT_TRUE(rows[3]->Object().ActiveSelf());
    EXPECT_EQ(As<UI_Equip>(info_->ItemIcon())->ExpandIDN(), 0);

    info_->SetupEquipment(EquipmentInfoManager::Instance().GetInfoByIntKey(105), 0, true);
    EXPECT_EQ(info_->m_ItemHaveCount->Text(), "") << "the owned line hidden";
}

}  // namespace
}  // namespace zqd
