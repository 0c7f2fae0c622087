// The bodies of the card detail popup on the stand-in veteran's card 1 (locked and a favourite), whose row has two
// active skills: the choice of the automatic first skill, the tabs and the introduction.

#include "engine/scene/describe.h"
#include "engine/templates/template.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card_data.h"
#include "player/player_card_data.h"
#include "screens/cards/ui_popup_card_detail_auto_skill.h"
#include "screens/cards/ui_popup_card_detail_introduction.h"
#include "screens/cards/ui_popup_card_detail_skill.h"
#include "screens/cards/ui_popup_card_detail_tab.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "tables/skill_info.h"
#include "tests/support/game/online_test.h"

namespace zqd {
namespace {

using Flag = eCARD_ATTRIBUTE_FLAG;

// What the detail popup would be: it records what the view asks of it.
class DetailHost : public Component, public CardDetailPopupLink {
    ZQD_COMPONENT(DetailHost, Component);

public:
    Shared<CS_CardData> CurrentCardData() const override { return card; }
    // Always row 1, whatever the card field holds; the two agree because the fixture sets card 1.
    Shared<CardInfo> CurrentCardInfo() const override { return CardInfoManager::Instance().GetInfoByIntKey(1); }
    eBattleMode DetailBattleMode() const override { return eBattleMode::WorldDungeon; }
    // Only records the tap. It does not select the tab in answer, so the test calls Selected
    // itself.
    void OnClickedTab(Ref<UIPopupCardDetailTab> tab, bool) override { tapped.Add(tab); }
    void UpdateLeftShowType(eLEFT_SHOW_TYPE type) override { shown.Add(type); }
    void UpdateAutoSkillButton() override { ++buttons; }
    // Hands out the focus once and resets it to 0, so a second refresh is not pulled back to the
    // same skill.
    int GetFocusSkillIDN() override { return std::exchange(focus, 0); }
    void ChainCardTurn(int card_idn, int) override { chained.Add(card_idn); }

    Shared<CS_CardData> card;
    List<eLEFT_SHOW_TYPE> shown;
    List<Ref<UIPopupCardDetailTab>> tapped;
    int buttons = 0;
    int focus = 0;
    List<int> chained;
};

ZQD_DESCRIBE(DetailHost) {}

class CardDetailBodiesTest : public OnlineTest {
protected:
    CardDetailBodiesTest() {
        // The tab finds its body by name: m_Body="Story" matches the name given to the included
        // introduction. Each bind fills the component's field of that name, so renaming a field or
        // the include means changing this text too.
        AddTemplate("DetailHostUnderTest", R"(
<Column class="DetailHost">
  <Include template="UIPopupCardDetailAutoSkill"/>
  <Row name="Tab" class="UIPopupCardDetailTab ClickArea" size="200 64" m_Body="Story">
    <Sprite bind="m_Button" sprite="tab_selected" anchor="Fill"/>
    <Label bind="m_Label" literal="Story"/>
  </Row>
  <Include template="UIPopupCardDetailIntroduction" name="Story"/>
  <Include template="UIPopupCardDetailSkill"/>
</Column>)");
        LogIn();
        host_ = Template::Get("DetailHostUnderTest")->Instantiate<DetailHost>(root_);
        host_->card = PlayerCardData::Instance().GetCard(1);
        view_ = host_->Object().GetComponentInChildren<UIPopupCardDetailAutoSkill>();
        // Init gives the view its link to the host, and Setup then gives it the card and its row.
        view_->Init(Ref<CardDetailPopupLink>(host_));
        view_->Setup(host_->card, CardInfoManager::Instance().GetInfoByIntKey(1));
    }

    // There is no range check here; the test that uses places 0 and 1 first asserts that the list
    // has two entries.
    int Skill(int place) const { return view_->ActiveSkillList()[place]->IDN; }
    Flag Stored() const { return PlayerCardData::Instance().GetCard(1)->attribute; }

    Ref<DetailHost> host_;
    Ref<UIPopupCardDetailAutoSkill> view_;
};

TEST_F(CardDetailBodiesTest, AChoiceSetsOneFlagAndTheSameChoiceAgainClearsIt) {
    ASSERT_EQ(view_->ActiveSkillList().Count(), 2);
    const Flag kept = Flag::Locked | Flag::Favorite;
    view_->SetAutoFirstSkill(Skill(1));
    EXPECT_EQ(Stored(), kept | Flag::AutoActiveSkill_2);
    view_->SetAutoFirstSkill(Skill(1));
    EXPECT_EQ(Stored(), kept);

    // Two automatic flags at once are set by hand. Place 0 counts as already chosen, so the call
    // takes both away and leaves Locked and Favorite.
    host_->card->attribute = kept | Flag::AutoActiveSkill_1 | Flag::AutoActiveSkill_3;
    view_->SetAutoFirstSkill(Skill(0));
    EXPECT_EQ(Stored(), kept) << "16 and 64 together count as the first entry";

    // The flags were cleared just above, so this call sets the first one again and gives the
    // unknown id something it could wrongly change.
    view_->SetAutoFirstSkill(Skill(0));
    view_->SetAutoFirstSkill(4242);
    EXPECT_EQ(Stored(), kept | Flag::AutoActiveSkill_1) << "an unknown skill changes nothing";

    view_->OnClickedOk();
    EXPECT_EQ(host_->buttons, 1);
    EXPECT_THAT(host_->shown, testing::ElementsAre(CardDetailPopupLink::eLEFT_SHOW_TYPE::Card));
}

TEST_F(CardDetailBodiesTest, AChoiceWhoseSkillIsGoneIsClearedOnTheNextRefresh) {
    // The row has two active skills, so the third flag points past the list's end.
    host_->card->attribute = Flag::Locked | Flag::AutoActiveSkill_3;
    view_->Refresh();
    EXPECT_EQ(Stored(), Flag::Locked);
}

TEST_F(CardDetailBodiesTest, ATabShowsItsBodyWhileItIsChosenAndTheIntroductionNamesTypeAndRace) {
    const Ref<UIPopupCardDetailTab> tab = host_->Object().GetComponentInChildren<UIPopupCardDetailTab>();
    const auto intro = host_->Object().GetComponentInChildren<UIPopupCardDetailIntroduction>();
    tab->Init(Ref<CardDetailPopupLink>(host_));
    EXPECT_EQ(intro->m_BaseWidget->Alpha(), 0);
    // An unchosen tab's sprite is faint, not at zero. The float comparison is needed because 0.01
    // has no exact binary form, while 0 and 1 have.
    EXPECT_FLOAT_EQ(tab->m_Button->Alpha(), 0.01f);

    tab->Selected(true);
    EXPECT_EQ(intro->m_BaseWidget->Alpha(), 1);
    EXPECT_EQ(tab->m_Button->Alpha(), 1);
    const Shared<CardInfo> info = CardInfoManager::Instance().GetInfoByIntKey(1);
    const std::string type =
        GlobalData::GetLocalizeText("POPUP_CardDetail_CardType_" + std::string(EnumName(info->GetMainCardType())));
    const std::string race = GlobalData::GetLocalizeText("COMMON_CardRace_" + std::string(EnumName(info->RaceType)));
    EXPECT_EQ(intro->m_CardType->Label()->Text(), "Role: " + type);
    EXPECT_EQ(intro->m_CardRace->Label()->Text(), "Race: " + race);
    // The expected text comes from the localization lookup, so a wrong result there could match
    // itself. The literal pins the real word.
    EXPECT_EQ(race, "Human");

    // The message goes to the tab's own object, and the tab passes the tap on to the host through
    // the link from Init.
    tab->Object().SendMessage("OnClick");
    EXPECT_EQ(host_->tapped.Count(), 1);
    tab->Selected(false);
    EXPECT_EQ(intro->m_BaseWidget->Alpha(), 0);
    tab->UnInit();
}

TEST_F(CardDetailBodiesTest, TheSkillTabListsTheRowsSkillsAndShowsTheFocusedOne) {
    const auto body = host_->Object().GetComponentInChildren<UIPopupCardDetailSkill>();
    body->Init(Ref<CardDetailPopupLink>(host_));
    const Shared<CardInfo> info = CardInfoManager::Instance().GetInfoByIntKey(1);
    const int skills = info->ActiveSkillIDList.Count() + info->PassiveSkillIDList.Count();
    // Two active skills and one passive. The checks below rely on this sum: places 0 to 2 are
    // filled and place 3 is the first empty one, which must be hidden.
    ASSERT_EQ(skills, 3);
    body->Show();
    EXPECT_EQ(body->m_BaseWidget->Alpha(), 1);
    EXPECT_EQ(body->SkillContents()[3]->m_Widget->Alpha(), 0);
    // The host's focus is still 0 here, which names no skill, so the first one is chosen.
    EXPECT_EQ(body->CurrentSkill(), body->SkillContents()[0]);
    EXPECT_EQ(body->CurrentSkill()->m_Arrow->Alpha(), 1);

    // Set before Refresh, which asks the host for the focus. The choice then moves from place 0 to
    // place 2, and the arrow with it.
    host_->focus = body->SkillContents()[2]->Skill_Info()->IDN;
    body->Refresh();
    EXPECT_EQ(body->CurrentSkill(), body->SkillContents()[2]);
    EXPECT_EQ(body->SkillContents()[0]->m_Arrow->Alpha(), 0);
    EXPECT_EQ(body->m_SkilName->Label()->Text(),
              GlobalData::GetLocalizeText(body->SkillContents()[2]->Skill_Info()->NameKey));

    // A tap on a row changes the choice directly, with no new focus from the host.
    body->SkillContents()[1]->Object().SendMessage("OnClick");
    EXPECT_EQ(body->CurrentSkill(), body->SkillContents()[1]);
    body->UnInit();
}

}  // namespace
}  // namespace zqd
