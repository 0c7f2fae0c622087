// The choice of a card's automatic first skill, on the stand-in veteran's card 1 (locked and a favourite), whose row
// has two active skills.

#include "engine/scene/describe.h"
#include "engine/templates/template.h"
#include "net/packets/card_data.h"
#include "player/player_card_data.h"
#include "screens/cards/ui_popup_card_detail_auto_skill.h"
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
    // This is null until the fixture fills the field, which it does before the view's Init and
    // Setup.
    Shared<CS_CardData> CurrentCardData() const override { return card; }
    eBattleMode DetailBattleMode() const override { return eBattleMode::WorldDungeon; }
    void UpdateLeftShowType(eLEFT_SHOW_TYPE type) override { shown.Add(type); }
    void UpdateAutoSkillButton() override { ++buttons; }

    Shared<CS_CardData> card;
    List<eLEFT_SHOW_TYPE> shown;
    int buttons = 0;
};

ZQD_DESCRIBE(DetailHost) {}

class CardAutoSkillTest : public OnlineTest {
protected:
    CardAutoSkillTest() {
        AddTemplate("DetailHostUnderTest",
                    R"(<Column class="DetailHost"><Include template="UIPopupCardDetailAutoSkill"/></Column>)");
        LogIn();
        host_ = Template::Get("DetailHostUnderTest")->Instantiate<DetailHost>(root_);
        // The card comes from PlayerCardData, so LogIn has to run first.
        host_->card = PlayerCardData::Instance().GetCard(1);
        view_ = host_->Object().GetComponentInChildren<UIPopupCardDetailAutoSkill>();
        view_->Init(Ref<CardDetailPopupLink>(host_));
        view_->Setup(host_->card, CardInfoManager::Instance().GetInfoByIntKey(1));
    }

    int Skill(int place) const { return view_->ActiveSkillList()[place]->IDN; }
    // Reads the card again from PlayerCardData, not through host_->card, so a check sees the
    // player's own data.
    Flag Stored() const { return PlayerCardData::Instance().GetCard(1)->attribute; }

    Ref<DetailHost> host_;
    Ref<UIPopupCardDetailAutoSkill> view_;
};

TEST_F(CardAutoSkillTest, AChoiceSetsOneFlagAndTheSameChoiceAgainClearsIt) {
    ASSERT_EQ(view_->ActiveSkillList().Count(), 2);
    const Flag kept = Flag::Locked | Flag::Favorite;
    // Places count from zero and flags from one, so place 1 sets AutoActiveSkill_2.
    view_->SetAutoFirstSkill(Skill(1));
    EXPECT_EQ(Stored(), kept | Flag::AutoActiveSkill_2);
    view_->SetAutoFirstSkill(Skill(1));
    EXPECT_EQ(Stored(), kept);

    // Written straight into the card, since a choice through the view sets one flag. The pair
    // reads as the first entry, so choosing place 0 repeats the choice and clears both.
    host_->card->attribute = kept | Flag::AutoActiveSkill_1 | Flag::AutoActiveSkill_3;
    view_->SetAutoFirstSkill(Skill(0));
    EXPECT_EQ(Stored(), kept) << "16 and 64 together count as the first entry";

    view_->SetAutoFirstSkill(Skill(0));
    view_->SetAutoFirstSkill(4242);
    EXPECT_EQ(Stored(), kept | Flag::AutoActiveSkill_1) << "an unknown skill changes nothing";

    // The host's counts run from the start of the test, so the choices above and this OK together
    // make one button update and one change of the left side.
    view_->OnClickedOk();
    EXPECT_EQ(host_->buttons, 1);
    EXPECT_THAT(host_->shown, testing::ElementsAre(CardDetailPopupLink::eLEFT_SHOW_TYPE::Card));
}

TEST_F(CardAutoSkillTest, AChoiceWhoseSkillIsGoneIsClearedOnTheNextRefresh) {
    // The assignment replaces the whole attribute, the favourite flag included. With two skills in
    // the list, the third flag has no entry, so Refresh drops it and leaves Locked.
    host_->card->attribute = Flag::Locked | Flag::AutoActiveSkill_3;
    view_->Refresh();
    EXPECT_EQ(Stored(), Flag::Locked);
}

}  // namespace
}  // namespace zqd
