/*
 * Checks how a reward record becomes something on screen: an icon with a count, a card, piece or
 * equipment widget, a tooltip, or a popup that lists or reveals rewards. Most tests make a slot
 * from a template, call Init to decide which widgets it may use, then call Setup repeatedly on the
 * same slot, so state left over from the previous reward would show up as a failure. The popup
 * tests open through the popup manager and let frames pass before they look, because openings,
 * fades and reveals take time. RewardPackTest adds a scripted pack whose cards are revealed one by
 * one.
 */
#include "base/text.h"
#include "engine/templates/template.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/account_login.h"
#include "net/packets/arena_lab.h"
#include "net/packets/card_data.h"
#include "net/packets/config.h"
#include "net/packets/purchase.h"
#include "net/packets/reward.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/log_capture.h"
#include "tests/support/player/sample_records.h"
#include "ui/alarm_manager.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/framework/popup_message.h"
#include "ui/framework/popup_multi_reward_item.h"
#include "ui/framework/popup_reward_item.h"
#include "ui/framework/popup_reward_pack.h"
#include "ui/tooltips/tooltip.h"
#include "ui/tooltips/tooltip_card.h"
#include "ui/tooltips/tooltip_dynamic_text.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_card_piece.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_equip.h"
#include "ui/widgets/ui_game_item.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_message_reward.h"
#include "ui/widgets/ui_package_reward_item.h"
#include "ui/widgets/ui_popup_reward_pack_card.h"
#include "ui/widgets/ui_reward_contents.h"
#include "ui/widgets/ui_reward_list_item.h"
#include "ui/widgets/uipwdr_reward_result.h"

namespace zqd {
namespace {

using enum eREWARD_TYPE;

// The meaning of value and count depends on the type: for a card, value is the card number and
// count is shown as its level, while for gold value is 0 and count is the amount.
Shared<CS_RewardData> Reward(eREWARD_TYPE type, int value, int count) {
    return MakeShared<CS_RewardData>(type, value, count);
}

class RewardsTest : public ShellTest {
protected:
    RewardsTest() {
        AddTemplate("SlotUnderTest", R"(<RewardSlot/>)");
        AddTemplate("ResultUnderTest", R"(<RewardResult/>)");
        LoadPlainPage();
    }

    // The slot comes back without Init, because the tests differ in which kinds they allow it to
    // show.
    Ref<UIRewardListItem> Slot() { return Template::Get("SlotUnderTest")->Instantiate<UIRewardListItem>(root_); }
    static Tooltip& Primary() { return *TooltipManager::Find()->PrimaryHost(); }
    // Joins the labels in list order with nothing between them, so the result can be compared with
    // a whole reward text even if it is spread over several labels.
    static std::string TooltipText() {
        std::string text;
        for (const Ref<UILabel>& label : Primary().FindTooltip<Tooltip_DynamicText>()->TextList())
            text += label->Text();
        return text;
    }
};

TEST_F(RewardsTest, PlainRewardsShowAnIconAndTheirCount) {
    SetText("TBL_GiftBox_Name_3", "Hero's Chest");
    struct Case {
        eREWARD_TYPE type;
        int value;
        int count;
        bool random;
        std::string label;
    };
    const Ref<UIRewardListItem> slot = Slot();
    slot->Init(nullptr, {}, true);
    // Gold shows a bare grouped number, the other kinds put an x before it, and a gift box puts
    // its name before that. A count of 1 is left out, so one gift box shows only its name, but a
    // random count is always marked: the same single box then reads "Hero's Chestx?".
    for (const Case& c : {Case{Gold, 0, 1, false, ""}, Case{Gold, 0, 1234, false, "1,234"},
                          Case{Gold, 0, 1234, true, "?"}, Case{MileagePoint, 1, 5, false, "x5"},
                          Case{MileagePoint, 1, 1, false, ""}, Case{C_DungeonRune, 2, 5, false, "x5"},
                          Case{MileagePoint, 1, 5, true, "x?"}, Case{GiftBox, 3, 3, false, "Hero's Chestx3"},
                          Case{GiftBox, 3, 1, true, "Hero's Chestx?"}, Case{GiftBox, 3, 1, false, "Hero's Chest"}}) {
        slot->SetIsRandomCount(c.random);
        slot->Setup(Reward(c.type, c.value, c.count));
        EXPECT_EQ(slot->m_RewardValue->Text(), c.label) << EnumName(c.type) << " " << c.count;
        EXPECT_EQ(slot->m_RewardIcon->IconSprite()->Alpha(), 1);
        // None of these kinds has a widget of its own, so the plain icon carries the reward and
        // there is no current widget.
        EXPECT_FALSE(slot->RewardContents()->CurrentUI());
    }
    // The flag stays on the slot across Setup calls, so it has to be switched off again before the
    // next check.
    slot->SetIsIconOnly(true);
    slot->Setup(Reward(Gold, 0, 1234));
    EXPECT_EQ(slot->m_RewardValue->Text(), "");

    slot->SetIsIconOnly(false);
    slot->m_ValueWithName = true;
    slot->Setup(Reward(Gold, 0, 1234));
    // The expected text is built by the same function the game uses, so the check does not depend
    // on the wording of the language table.
    EXPECT_EQ(slot->m_RewardValue->Text(), GlobalData::GetRewardText(Reward(Gold, 0, 1234), false));
}

TEST_F(RewardsTest, CardsPiecesAndItemsShowTheirOwnWidgets) {
    const Ref<UIRewardListItem> slot = Slot();
    slot->Init(nullptr, {}, true);
    const Shared<UIRewardContents>& contents = slot->RewardContents();

    // A card's count is read as its level: 1 hides the level label and 30 shows "30". The widget
    // replaces the slot's own frame and icon, which both turn transparent.
    slot->Setup(Reward(CardIDN, 3, 1));
    ASSERT_EQ(contents->CurrentUI(), Ref<UIBase>(contents->CardSmall()));
    EXPECT_TRUE(contents->CardSmall()->IsShow());
    EXPECT_EQ(contents->CardSmall()->m_Level->Alpha(), 0) << "a single card shows no level";
    EXPECT_EQ(slot->m_RewardFrame->Alpha(), 0);
    EXPECT_EQ(slot->m_RewardIcon->IconSprite()->Alpha(), 0);
    slot->Setup(Reward(CardIDN, 3, 30));
    EXPECT_EQ(contents->CardSmall()->m_Level->Text(), "30");
    // Icon-only wins over the level: the same card at 30 now hides its label.
    slot->SetIsIconOnly(true);
    slot->Setup(Reward(CardIDN, 3, 30));
    EXPECT_EQ(contents->CardSmall()->m_Level->Alpha(), 0);
    slot->SetIsIconOnly(false);

    slot->Setup(Reward(CardPieceIDN, 7, 15));
    EXPECT_EQ(contents->CurrentUI(), Ref<UIBase>(contents->CardPiece()));
    // The slot holds one widget for each kind, so showing the piece has to hide the card shown
    // before it.
    EXPECT_FALSE(contents->CardSmall()->IsShow());
    EXPECT_EQ(contents->CardPiece()->m_PieceCountText->Text(), "15");

    const auto owned = MakeShared<CS_EquipmentExpandData>();
    // Any number other than 0 would do here; it proves that the widget took the owned record and
    // not just the table entry 105.
    owned->expand_idn = -4;
    owned->equipment_idn = 105;
    slot->Setup(MakeShared<C_RewardDataEquipmentExpand>(EquipmentIDN, 105, owned));
    EXPECT_EQ(contents->CurrentUI(), Ref<UIBase>(contents->Equip()));
    EXPECT_EQ(contents->Equip()->ExpandIDN(), -4) << "an owned piece shows its own upgrade and sockets";

    slot->Setup(Reward(None, 0, 0));
    EXPECT_EQ(slot->m_RewardRoot->Alpha(), 0);
    // Gold is shown first so that the empty reward has something to clear; the slot was already
    // hidden by the None reward above.
    slot->Setup(Reward(Gold, 0, 5));
    slot->Setup(nullptr);
    EXPECT_EQ(slot->m_RewardRoot->Alpha(), 0);
    EXPECT_EQ(slot->m_RewardIcon->IconSprite()->Alpha(), 0);
}

TEST_F(RewardsTest, AWidgetTakesTheSlotsSizeUnlessTheSlotScalesIt) {
    AddTemplate("ScaledSlotUnderTest", R"(
        <Widget class="UIRewardListItem" size="96">
          <Widget bind="m_RewardRoot" anchor="Fill"><Node bind="m_RewardParent" scale="0.5"/></Widget>
        </Widget>)");
    const Ref<UIRewardListItem> slot = Slot();
    slot->Init(nullptr, {}, true);
    const Shared<UIRewardContents>& contents = slot->RewardContents();
    // A widget may reach the slot's size by its width or by its scale, so the two are multiplied
    // to get the width the player sees.
    const auto width_shown = [](const Ref<UIBase>& icon) {
        return icon->GetComponent<UIWidget>()->Width() * icon->Object().LocalScale().x;
    };
    for (const Shared<CS_RewardData>& reward :
         {Reward(EquipmentIDN, 105, 1), Reward(CardPieceIDN, 7, 15), Reward(UseItem, 1, 2), Reward(CardIDN, 3, 1)}) {
        slot->Setup(reward);
        // Four different widgets must all come out at the width of the slot, 112, whatever size
        // their own templates have.
        EXPECT_FLOAT_EQ(width_shown(contents->CurrentUI()), 112) << EnumName(reward->reward_type);
    }

    const Ref<UIRewardListItem> scaled = Template::Get("ScaledSlotUnderTest")->Instantiate<UIRewardListItem>(root_);
    scaled->Init(nullptr, {}, true);
    scaled->Setup(Reward(EquipmentIDN, 105, 1));
    // The parent node already scales by 0.5, so the widget keeps a scale of 1; fitting it as well
    // would shrink it twice.
    EXPECT_EQ(scaled->RewardContents()->Equip()->Object().LocalScale().x, 1);

    // A reward whose root is smaller than its slot, as a day of the attendance with its number above, takes the
    // root's size rather than spreading over the number.
    AddTemplate("DaySlotUnderTest", R"(
        <Widget class="UIRewardListItem" size="112 132">
          <Widget bind="m_RewardRoot" size="88" anchor="Bottom"><Node bind="m_RewardParent"/></Widget>
        </Widget>)");
    const Ref<UIRewardListItem> day = Template::Get("DaySlotUnderTest")->Instantiate<UIRewardListItem>(root_);
    day->Init(nullptr, {}, true);
    day->Setup(Reward(UseItem, 1, 2));
    // The result is the root's 88 and not the 112 of the slot around it.
    EXPECT_FLOAT_EQ(width_shown(day->RewardContents()->CurrentUI()), 88);
}

// The event dungeon's cost row copies its template entry, which shows a cost of its own. A widget is made when its
// kind is first shown.
TEST_F(RewardsTest, ACopyOfAnEntryShowsOnlyItsOwnIcons) {
    const Ref<UIRewardListItem> slot = Slot();
    slot->Init(nullptr, {}, false);
    // Shown before cloning, so the copied object tree already contains a card piece that belongs
    // to the original slot.
    slot->Setup(Reward(CardPieceIDN, 7, 15));
    const Ref<UIRewardListItem> copy = slot->Object().Clone(root_)->GetComponent<UIRewardListItem>();
    // A repeated Init must neither bring back the copied icon nor leave a second set behind.
    for (int again = 0; again < 2; ++again) copy->Init(nullptr, {}, false);
    const auto active_icons = [&] {
        List<std::string> active;
        for (const Ref<SceneObject>& child : copy->m_RewardParent->Children()) {
            // A destroyed object can remain among the children until the frame ends, so those on
            // their way out are not counted.
            if (child->ActiveSelf() && !child->IsDestroying()) active.Add(child->Name());
        }
        return Join(" ", active);
    };
    copy->Setup(Reward(Gold, 0, 5));
    // Gold uses the plain icon, so any active child here would be the piece copied from the
    // original.
    EXPECT_EQ(active_icons(), "");

    copy->Setup(Reward(CardPieceIDN, 7, 15));
    copy->Setup(Reward(EquipmentIDN, 105, 1));
    copy->Setup(Reward(EquipmentIDN, 106, 1));
    // Two pieces of equipment in a row leave a single UI_Equip, so the widget is reused. The
    // earlier card piece stays active as an object and is hidden only by its show state, which the
    // next line checks.
    EXPECT_EQ(active_icons(), "UI_CardPiece UI_Equip");
    EXPECT_FALSE(copy->RewardContents()->CardPiece()->IsShow());
    EXPECT_EQ(copy->RewardContents()->CurrentUI(), Ref<UIBase>(copy->RewardContents()->Equip()));
}

TEST_F(RewardsTest, AKindWithoutItsWidgetFallsBackToThePlainIcon) {
    const Ref<UIRewardListItem> slot = Slot();
    // Given a reward, Init prepares the slot for that reward's kind alone.
    slot->Init(Reward(CardIDN, 3, 1));
    EXPECT_FALSE(slot->RewardContents()->Equip()) << "made for one kind only";
    slot->Setup(Reward(EquipmentIDN, 105, 2));
    // With no equipment widget the slot still has to show something, so it uses the icon and the
    // count, here 2.
    EXPECT_FALSE(slot->RewardContents()->CurrentUI());
    EXPECT_EQ(slot->m_RewardIcon->IconSprite()->Alpha(), 1);
    EXPECT_EQ(slot->m_RewardValue->Text(), "2");

    // The slot is released before Init is called with other kinds.
    slot->UnInit();
    // The second argument lists kinds to leave out: pieces get no widget, while cards still do.
    slot->Init(nullptr, {CardPieceIDN}, false);
    EXPECT_FALSE(slot->RewardContents()->CardPiece());
    EXPECT_TRUE(slot->RewardContents()->CardSmall());
    EXPECT_TRUE(slot->RewardContents()->IsIgnoreRewards(CardPieceIDN));
    EXPECT_FALSE(slot->RewardContents()->IsIgnoreRewards(CardIDN));
}

TEST_F(RewardsTest, ALongPressOpensTheWidgetsTooltipOrAText) {
    const Ref<UIRewardListItem> slot = Slot();
    slot->Init(nullptr, {}, true);
    slot->Setup(Reward(Gold, 0, 300));
    // The messages are sent by hand in the order of a press: PreDraw sets the delay, Draw with
    // true opens the tooltip and Draw with false reports the lifted finger.
    slot->Object().SendMessage("Tooltip_PreDraw");
    EXPECT_EQ(UICamera::g_PressingTooltipDelayTime, 0);
    slot->Object().SendMessage("Tooltip_Draw", true);
    ASSERT_TRUE(Primary().IsShown());
    EXPECT_EQ(TooltipText(), GlobalData::GetRewardText(Reward(Gold, 0, 300), true));
    slot->Object().SendMessage("Tooltip_Draw", false);
    EXPECT_TRUE(Primary().IsShown()) << "stays after the finger lifts";

    // The pressing time also decides what lifting the finger does: at the 0 used above the tooltip
    // stayed open, while at 0.4 the same message closes it.
    slot->m_TooltipPressingTime = 0.4f;
    slot->Object().SendMessage("Tooltip_PreDraw");
    EXPECT_EQ(UICamera::g_PressingTooltipDelayTime, 0.4f);
    slot->Object().SendMessage("Tooltip_Draw", false);
    EXPECT_FALSE(Primary().IsShown());

    slot->Setup(Reward(CardIDN, 3, 1));
    slot->Object().SendMessage("Tooltip_Draw", true);
    EXPECT_TRUE(As<Tooltip_Card>(Primary().CurrentProperty())) << "the card's own tooltip";
    // With forwarding off the card widget is passed over and the slot describes the reward in its
    // own text tooltip.
    slot->m_TooltipForward = false;
    slot->Object().SendMessage("Tooltip_Draw", true);
    EXPECT_TRUE(As<TooltipDynamicTextProperty>(Primary().CurrentProperty()));

    int calls = 0;
    slot->SetTooltipCallback(Bind(this, [&](Ref<UIWidget>, Shared<CS_RewardData>) { ++calls; }));
    slot->Object().SendMessage("Tooltip_Draw", true);
    // Setup without arguments shows nothing new but still clears the callback, so the press after
    // it is not counted.
    slot->Setup();
    slot->Object().SendMessage("Tooltip_Draw", true);
    EXPECT_EQ(calls, 1) << "a Setup drops the callback";
    slot->m_TooltipEnabled = false;
    // Earlier presses may have left a tooltip open, so it is closed first; otherwise the last
    // check could not tell whether this press opened one.
    TooltipManager::Instance().Close();
    slot->Object().SendMessage("Tooltip_Draw", true);
    EXPECT_FALSE(Primary().IsShown());
}

// A slot that has been emptied under a finger, as when a late reply sets its row up anew, has nothing to describe.
TEST_F(RewardsTest, AnEmptyItemOpensNoTooltip) {
    const Ref<UIRewardListItem> slot = Slot();
    slot->Init(nullptr, {}, false);
    const Ref<UI_GameItem> item = slot->RewardContents()->GameItem();
    // The capture starts before the message is sent, so an error logged while handling it is
    // caught.
    const LogCapture log;
    // The tooltip is forced on, which leaves the missing reward as the only reason for nothing to
    // open.
    item->TooltipEnable = true;
    item->Object().SendMessage("Tooltip_Draw", true);
    EXPECT_FALSE(Primary().IsShown());
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

TEST_F(RewardsTest, APackageRewardSaysWhenItIsSent) {
    // Reuses the slot's layout under a derived class and adds only the three parts that this class
    // binds for itself.
    AddTemplate("PackageReward", R"(
        <RewardSlot class="UIPackageRewardItem">
          <Label bind="m_Text"/><Label bind="m_Count"/><Sprite bind="m_BonusIcon" sprite="star"/>
        </RewardSlot>)");
    SetText("PAGE_InAppPackage_RewardCount", "x{0}");
    SetText("PAGE_InAppPackage_RewardSuffix_None", " at once");
    SetText("PAGE_InAppPackage_RewardSuffix_Daily", " for {0} days");
    const auto item = Template::Get("PackageReward")->Instantiate<UIPackageRewardItem>(root_);
    const auto reward = RecordOf<CS_IAPPackagePageRewardData>(
        R"({"reward_type": "Gem", "reward_count": 30, "send_data": {"send_condition": "Daily", "value": 7}})");
    item->Init(reward);
    // Init alone writes no text; the label is filled by SetupPackageReward.
    EXPECT_EQ(item->m_Text->Text(), "");
    item->SetupPackageReward(reward, true);
    // The Daily condition picks the suffix and its value 7 fills the placeholder, giving the
    // reward's name followed by " for 7 days".
    EXPECT_EQ(item->m_Text->Text(), GlobalData::GetRewardNameText(reward, false) + " for 7 days");
    EXPECT_EQ(item->m_Count->Text(), "x30");
    EXPECT_EQ(item->m_BonusIcon->Alpha(), 0);
    // A reward without send data falls back to the suffix for None. The record is shared, so it is
    // changed in place and set up again.
    reward->send_data = nullptr;
    item->SetupPackageReward(reward, true);
    EXPECT_THAT(item->m_Text->Text(), testing::EndsWith(" at once"));
    item->SetupReward(reward, true);
    // The star appears through SetupReward; the SetupPackageReward calls before it left it
    // transparent.
    EXPECT_EQ(item->m_BonusIcon->Alpha(), 1);
}

TEST_F(RewardsTest, AMessageRewardCountsRedWhileThePlayerHasTooFew) {
    POPUP_Message::OpenNoYesPopup("POPUP_OK", Reward(Gold, 0, 5000), {});
    Settle();
    // Takes the last reward row in the popup; the count of 5000 checked below confirms that it
    // carries the reward passed in.
    const Ref<UIMessageReward> row =
        PopupManager::Instance().CurrentPopup()->GetComponentsInChildren<UIMessageReward>().Last();
    EXPECT_EQ(row->m_CountText->Text(), UIColor::GetColorizePreSetString("5,000", UIColor::eCOLOR_PRE_SET::RedGra));
    EXPECT_EQ(row->RewardData()->reward_count, 5000);
    EXPECT_TRUE(row->IsIconOnly());
    EXPECT_EQ(row->m_RewardIcon->IconSprite()->Alpha(), 1);
}

TEST_F(RewardsTest, ASingleRewardsListSaysItIsOne) {
    POPUP_MultiRewardItem::OpenPopup({Reward(Gold, 0, 100)}, {}, false, {});
    Settle();
    // One reward has its own wording, so the plural line with a 1 in it must not appear.
    EXPECT_TRUE(PopupShows("Your reward"));
    EXPECT_FALSE(PopupShows("1 Rewards"));
}

TEST_F(RewardsTest, TheListSumsRewardsOfOneKindButCards) {
    const List<Shared<CS_RewardData>> rewards = {Reward(Gold, 0, 100), Reward(Gold, 0, 50), Reward(CardIDN, 1, 1),
                                                 Reward(CardIDN, 1, 1)};
    POPUP_MultiRewardItem::OpenPopup(rewards, {}, false, {});
    Settle();
    const auto popup = As<POPUP_MultiRewardItem>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    // The two gold rewards merge into 100 + 50 = 150, while the two equal cards stay apart, which
    // makes 1 + 2 = 3 entries.
    ASSERT_EQ(popup->RewardList().Count(), 3);
    EXPECT_EQ(popup->RewardList()[0]->reward_count, 150);
    EXPECT_TRUE(PopupShows("Your 3 rewards"));
    PressBack();
    EXPECT_EQ(TopPopup(), "") << "the back key closes a list that was not just taken";

    // The flag turns summing off, so the same four rewards stay four entries. The third argument
    // of OpenPopup is now true, which marks them as just taken and changes what the back key does.
    PlayerData::Instance().GameConfig()->gameconfig_flags = eGameConfigFlag::DisableMultiRewardPopupSum;
    POPUP_MultiRewardItem::OpenPopup(rewards, {}, true, {});
    Settle();
    EXPECT_EQ(As<POPUP_MultiRewardItem>(PopupManager::Instance().CurrentPopup())->RewardList().Count(), 4);
    PressBack();
    EXPECT_EQ(TopPopup(), "POPUP_MultiRewardItem") << "not while the rewards come in";
    StepFor(3);
    PressBack();
    EXPECT_EQ(TopPopup(), "POPUP_MultiRewardItem") << "nor once they are in: rewards just taken close with OK";
}

TEST_F(RewardsTest, TheNextButtonStepsThroughTheRewards) {
    const auto request = MakeShared<PopupRewardItemProperty>();
    // The first reward is shown at once, so the button counts the other two and each accepted
    // press lowers the number by one.
    request->m_RewardDataList = {Reward(Gold, 0, 10), Reward(Gem, 0, 20), Reward(SP, 0, 30)};
    request->m_CustomGainText = "POPUP_RewardPack_Ok";
    PopupManager::Instance().OpenPopup(request);
    Settle();
    const auto popup = As<POPUP_RewardItem>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->m_NextBtnText->GetText(), "Next (2)");
    EXPECT_EQ(popup->m_DoubleBtn->Alpha(), 1);
    EXPECT_EQ(popup->m_GainText->GetText(), "Done");

    popup->OnNextRewardClicked();
    // Sent in the same frame as the first press, so it falls into the fade: the count of shown
    // rewards is 2 and not 3.
    popup->OnNextRewardClicked();
    StepFor(0.3f);
    EXPECT_EQ(popup->ShowCount(), 2) << "a press during the fade is ignored";
    EXPECT_EQ(popup->m_NextBtnText->GetText(), "Next (1)");
    EXPECT_EQ(popup->m_Reward->RewardData()->reward_type, Gem);
    popup->OnNextRewardClicked();
    StepFor(0.3f);
    EXPECT_EQ(popup->m_NextBtnText->GetText(), "Next (0)");
    // With nothing left the press only raises a message; the popup stays open and still has to be
    // closed.
    popup->OnNextRewardClicked();
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "That was the last reward.");
    Press("Close");
    EXPECT_TRUE(request->m_RewardDataList.IsEmpty()) << "the popup empties its request's list";
}

TEST_F(RewardsTest, KoreanChoosesTheEndingByTheLastSyllable) {
    localize_->Load("Korean", "", false);
    SetText("Reward_Name_Gold", "골드");
    SetText("Reward_Name_Gem", "보석");
    // Korean marks the object with 를 after a vowel and 을 after a consonant: 골드 ends in a vowel and
    // 보석 in a consonant, so the two names need different sentences.
    for (const auto& [type, key] : {std::pair(Gold, "{0}를 받았습니다."), std::pair(Gem, "{0}을 받았습니다.")}) {
        POPUP_RewardItem::OpenPopup(Reward(type, 0, 3), eREWARD_EFFECT_ID::None, {});
        Settle();
        const auto popup = As<POPUP_RewardItem>(PopupManager::Instance().CurrentPopup());
        ASSERT_TRUE(popup);
        // The popup picks between two keys, B for the vowel ending and A for the consonant ending.
        EXPECT_EQ(popup->m_GainText->InternalKey(),
                  type == Gold ? "POPUP_RewardItem_RewardDesc_B" : "POPUP_RewardItem_RewardDesc_A");
        EXPECT_TRUE(PopupShows(Format(key, GlobalData::GetRewardNameText(Reward(type, 0, 3), false)))) << key;
        PressBack();
    }
}

TEST_F(RewardsTest, OneRewardWithoutAnEffect) {
    int closed = 0;
    POPUP_RewardItem::OpenPopup(Reward(Gem, 0, 20), eREWARD_EFFECT_ID::None, Unowned([&] { ++closed; }));
    Settle();
    const auto popup = As<POPUP_RewardItem>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->m_SingleBtn->Alpha(), 1);
    EXPECT_EQ(popup->m_DoubleBtn->Alpha(), 0);
    EXPECT_EQ(popup->m_NextBtnText->GetText(), "Next (0)");
    EXPECT_TRUE(PopupShows("You received"));
    // The effect id None must keep the item effect from being created at all.
    EXPECT_FALSE(FxParticleCamera::Instance().GetEffect("UI_GetItem"));
    Press("OK");
    EXPECT_EQ(closed, 1);
}

class RewardPackTest : public RewardsTest {
protected:
    // Two packs: Emberfang and the goblin, which the player has and gets as pieces; and Sylvae alone.
    Ref<POPUP_RewardPack> Open(bool with_cards, bool with_plain) {
        // Either half of the pack can be left out, so a test can have cards only, plain rewards
        // only, or both.
        const auto pack = MakeShared<CS_RewardPackListData>();
        pack->pack_box_id = "pack_box_arena";
        if (with_cards) {
            const auto first = MakeShared<CS_RewardPackCardData>();
            first->card_reward_list = {Reward(CardIDN, 3, 1), Reward(CardIDN, 101, 1)};
            const auto second = MakeShared<CS_RewardPackCardData>();
            second->card_reward_list = {Reward(CardIDN, 2, 1)};
            AddToList(pack->card_pack_reward_list, first);
            AddToList(pack->card_pack_reward_list, second);
        }
        if (with_plain) AddToList(pack->normal_reward_list, Reward(Gold, 0, 500));
        const auto applied = MakeShared<CS_RewardApplyData>();
        // Cards 3 and 2 are listed as newly gained but 101 is not, and this is what makes the
        // popup treat 101 as already owned and turn it into pieces.
        for (const int card : {3, 2}) {
            const auto data = MakeShared<CS_CardData>();
            data->card_idn = card;
            AddToList(applied->new_card_list, data);
        }
        POPUP_RewardPack::OpenPopup("Spoils", pack, applied, Unowned([this] { ++closed_; }));
        Settle();
        const auto popup = As<POPUP_RewardPack>(PopupManager::Instance().CurrentPopup());
        // The cards can be tapped only after the box is opened, so this is done here and the popup
        // is returned with that animation finished.
        popup->Object().SendMessage("ClickedBoxToOpen");
        StepFor(2);
        return popup;
    }
    static void PressOk(const Ref<POPUP_RewardPack>& popup) {
        // Waits for the reveal to finish before confirming, and afterwards gives the next card
        // time to begin.
        StepFor(2);
        popup->m_CardMake.OnCloseClicked();
        StepFor(1);
    }
    static List<eREWARD_TYPE> ShownTypes(const Ref<POPUP_RewardPack>& popup) {
        List<eREWARD_TYPE> types;
        for (const auto& slot : popup->NormalRewards()) types.Add(slot->RewardData()->reward_type);
        return types;
    }

    int closed_ = 0;
};

TEST_F(RewardPackTest, APackWithoutCardsClosesOnItsButton) {
    const Ref<POPUP_RewardPack> popup = Open(false, true);
    // With no cards in the pack the card template stays off and the reveal effect is not loaded.
    EXPECT_FALSE(popup->m_TemplateCardReward->Object().ActiveSelf());
    EXPECT_FALSE(FxParticleCamera::Instance().GetEffect("UI_CardMake"));
    EXPECT_EQ(popup->m_CloseButtonText->GetText(), "Done");
    EXPECT_EQ(popup->m_ButtonRoot->Alpha(), 1);
    Press("Done");
    EXPECT_EQ(closed_, 1);
}

TEST_F(RewardPackTest, EachCardIsRevealedOnceAndAnOwnedOneTurnsIntoPieces) {
    const Ref<POPUP_RewardPack> popup = Open(true, false);
    EXPECT_TRUE(FxParticleCamera::Instance().GetEffect("UI_CardMake"));
    // The second effect is for card 101, which turns into pieces.
    EXPECT_TRUE(FxParticleCamera::Instance().GetEffect("UI_CardMakePiece"));
    EXPECT_FALSE(popup->m_TemplateNormalReward->Object().ActiveSelf()) << "waits for the first card";
    const Ref<UIPopupRewardPackCard> first = popup->CardPacks()[0];
    EXPECT_EQ(first->m_RewardCountText->Text(), "x2");

    // The handler is found by name, so this string has to match its spelling letter for letter.
    first->Object().SendMessage("OnCllickedCard");
    first->Object().SendMessage("OnCllickedCard");
    popup->Object().SendMessage("OnClickedAllOpen");
    StepFor(2);
    EXPECT_EQ(first->Count(), 1) << "the second tap and the opening of all wait for the player's OK";
    // One OK for each card: 3 and 101 from the first pack, then 2 from the second. Opening all was
    // requested above, so the next reveal follows without another tap.
    PressOk(popup);
    PressOk(popup);
    PressOk(popup);
    EXPECT_EQ(first->Count(), 0);
    EXPECT_EQ(popup->CardPacks()[1]->Count(), 0);
    ASSERT_EQ(popup->NormalRewards().Count(), 3);
    // The order is that of the reveals: card 3, the pieces for 101, then card 2. The number of
    // pieces comes from the CPMake column of card 101.
    EXPECT_EQ(ShownTypes(popup), (List<eREWARD_TYPE>{CardIDN, CardPieceIDN, CardIDN}));
    EXPECT_EQ(popup->NormalRewards()[1]->RewardData()->reward_count,
              CardInfoManager::Instance().GetInfoByIntKey(101)->CPMake);
    EXPECT_EQ(first->m_CheckBlock->Alpha(), 1);
    EXPECT_EQ(popup->m_CloseButtonText->GetText(), "Done");
}

TEST_F(RewardPackTest, ClosingDuringAnOpeningEndsIt) {
    const Ref<POPUP_RewardPack> popup = Open(true, true);
    popup->CardPacks()[0]->Object().SendMessage("OnCllickedCard");
    // One frame is enough for the reveal to begin but not to end, so Close arrives in the middle
    // of it.
    Step();
    popup->Close();
    // Runs well past the rest of the reveal, so a step that outlived the popup would log an error
    // or call the callback a second time.
    StepFor(3);
    EXPECT_EQ(TopPopup(), "");
    EXPECT_EQ(closed_, 1);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// Both functions are static and need no scene, so this test does without the shell fixture.
TEST(RewardPackCards, EffectsByGradeAndTheWayAside) {
    using Effect = POPUP_RewardPack::CardMakeEffectTiny;
    EXPECT_EQ(Effect::EffectOfGrade(3), "UI_CardMake");
    EXPECT_EQ(Effect::EffectOfGrade(5), "UI_CardMake");
    EXPECT_EQ(Effect::EffectOfGrade(6), "UI_CardMake3");
    EXPECT_EQ(Effect::EffectOfGrade(8), "UI_CardMake2");

    struct Case {
        int index, total;
        float x;
    };
    // Places are counted from 1 and cards go to the left, middle or right. In a pack of three, 1,
    // 2 and 3 land at -100, 0 and 100; a pack of two leaves out the middle, and a single card goes
    // to the right.
    for (const Case& c : {Case{1, 1, 100}, Case{1, 3, -100}, Case{2, 3, 0}, Case{3, 3, 100}, Case{1, 2, -100},
                          Case{2, 2, 100}, Case{2, 5, 0}, Case{1, 5, -100}, Case{3, 5, 100}}) {
        EXPECT_EQ(UIPopupRewardPackCard::SidePosition(0, c.index, c.total), c.x) << c.index << " of " << c.total;
    }
}

TEST_F(RewardsTest, AResultRewardCarriesItsEventMarkAndComesIn) {
    const auto result = Template::Get("ResultUnderTest")->Instantiate<UIPWDR_RewardResult>(root_);
    result->InitReward(Reward(Gem, 0, 3), true);
    EXPECT_EQ(result->m_BattleEventIcon->Alpha(), 1);
    // The mark is set at once, but the reward itself stays transparent until PlayActive brings it
    // in.
    EXPECT_EQ(result->m_RewardRoot->Alpha(), 0);
    result->PlayActive(0);
    StepFor(0.5f);
    EXPECT_EQ(result->m_RewardRoot->Alpha(), 1);
    EXPECT_EQ(result->m_RewardValue->Text(), "3");
    // Setting the same widget up again without the event has to take the mark away.
    result->InitReward(Reward(Gem, 0, 3), false);
    EXPECT_EQ(result->m_BattleEventIcon->Alpha(), 0);
}

}  // namespace
}  // namespace zqd
