// The status detail of the card detail popup against the stand-in's veteran, whose card 1 wears the Vanguard blade
// (+4) and armour (+3): two pieces of a set that raises defence by 8 %.

#include "engine/templates/template.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/card_data.h"
#include "player/player_card_data.h"
#include "screens/cards/ui_popup_card_detail_detail.h"
#include "system/localize_text.h"
#include "tests/support/game/online_test.h"

namespace zqd {
namespace {

using enum eFUNCTION_TYPE;
using Type = PlayerCardData::eDetailStatusType;

// Logs in, takes card 1 from the player's data and builds the detail view from its template. Init
// makes the rows but leaves the view hidden; Setup sums the bonuses for a card.
class CardStatusDetailTest : public OnlineTest {
protected:
    CardStatusDetailTest() {
        LogIn();
        card_ = PlayerCardData::Instance().GetCard(1);
        view_ = Template::Get("UIPopupCardDetailDetail")->Instantiate<UIPopupCardDetailDetail>(root_);
        view_->Init();
    }

    // A row is found by both type and function, because all function rows share Type::Function.
    // The four value rows carry None, which is why it is the default here.
    Ref<UIPopupCardDetailDetailStatus> Row(Type type, eFUNCTION_TYPE function = None) const {
        return view_->StatusList().Find([&](const Ref<UIPopupCardDetailDetailStatus>& row) {
            return row->StatusType() == type && row->FunctionType() == function;
        });
    }
    // The row's value and added part after the sums are these.
    std::pair<std::string, std::string> Shown(Type type, eFUNCTION_TYPE function,
                                              std::map<eFUNCTION_TYPE, float> values) const {
        // The sums are handed to the row directly, past Setup, so that a case can use values that
        // the card's real equipment would never give.
        const Ref<UIPopupCardDetailDetailStatus> row = Row(type, function);
        row->UpdateValue(*card_, values);
        return {row->m_StatValue->Text(), row->m_AddedValue->Text()};
    }

    Shared<CS_CardData> card_;
    Ref<UIPopupCardDetailDetail> view_;
};

TEST_F(CardStatusDetailTest, TheRowsAreTheFourValuesAndTheFunctionsInListOrder) {
    const auto& functions = PlayerCardData::StatusFunctionMinMaxList();
    ASSERT_EQ(view_->StatusList().Count(), 4 + functions.Count());
    // The four value rows take indices 0 to 3, so index 4 is the first function row.
    EXPECT_EQ(view_->StatusList()[4]->FunctionType(), RatioActiveTime);
    EXPECT_EQ(view_->StatusList().Last()->FunctionType(), ImmuneMarkerDeBuff);
    EXPECT_EQ(Row(Type::MaxHP)->m_StatName->Label()->Text(), "Hit points");
    EXPECT_FALSE(view_->IsShow());
    EXPECT_EQ(view_->m_Widget->Alpha(), 0);
    view_->UnInit();
    EXPECT_TRUE(view_->StatusList().IsEmpty());
}

TEST_F(CardStatusDetailTest, EquipmentAndItsSetAreSummedAndCollectionsOnlyWhereTheyCount) {
    view_->Setup(card_, false);
    const auto& sums = view_->FunctionValues();
    // An equipment value is its base plus its step times the enhancement level: 60 + 4 * 8 = 92
    // for the blade and 42 + 3 * 5 = 57 for the armour. Rates are held as fractions, so 5.6 % is
    // 0.056.
    EXPECT_FLOAT_EQ(sums.at(AddAttackPower), 60 + 4 * 8);
    EXPECT_FLOAT_EQ(sums.at(CounterRate), (4 + 4 * 0.4f) / 100);
    EXPECT_FLOAT_EQ(sums.at(AddDefensePower), 42 + 3 * 5);
    EXPECT_FLOAT_EQ(sums.at(RatioDefensePower), 0.08f);
    const int defence = card_->defense_power + 57;
    // The flat 57 is added first and the set's 8 % is then taken of the sum and cut to a whole
    // number. With a base of 100 that is 157 + 12 = 169.
    EXPECT_EQ(Row(Type::Defense)->m_StatValue->Text(), ToText(defence + static_cast<int>(defence * 0.08f)));
    EXPECT_EQ(Row(Type::Attack)->m_AddedValue->Text(), "(+92)");

    // This has to be a copy: sums refers to the view's own map, which the next Setup works out
    // again.
    const auto without = sums;
    view_->Setup(card_, true);
    // Collections may add functions or nothing at all, depending on the account, so the check is
    // that none are lost.
    EXPECT_GE(view_->FunctionValues().size(), without.size());
}

TEST_F(CardStatusDetailTest, RowsHoldTheirBoundsAndShowWhatIsAdded) {
    struct Case {
        Type type;
        eFUNCTION_TYPE function;
        std::map<eFUNCTION_TYPE, float> values;
        std::string value, added;
    };
    const int hp = card_->max_hp, attack = card_->attack_power, defence = card_->defense_power;
    // Bounds act on the shown value and not on the added part: an evade rate of 0.9 shows 50 % but
    // still "(+90.00%)". Negative sums leave the added part empty. Stun immunity takes in the
    // general ImmuneCC, 0.1 + 0.2 = 30 %, while ImmuneWeaken does not. Hit points stop at 1, yet
    // defence may fall below zero.
    for (const Case& c : {
             Case{Type::Function, RatioActiveTime, {}, "100.00%", ""},
             Case{Type::Function, RatioActiveTime, {{RatioActiveTime, -0.8f}}, "50.00%", ""},
             Case{Type::Function, EvadeRate, {{EvadeRate, 0.9f}}, "50.00%", "(+90.00%)"},
             Case{Type::Function, HitRate, {{HitRate, -0.2f}}, "0.00%", ""},
             Case{Type::Function, ImmuneStun, {{ImmuneStun, 0.1f}, {ImmuneCC, 0.2f}}, "30.00%", "(+30.00%)"},
             Case{Type::Function, ImmuneWeaken, {{ImmuneCC, 0.2f}}, "0.00%", ""},
             Case{Type::MaxHP, None, {{RatioMaxHP, -5.0f}}, "1", ""},
             Case{Type::Defense, None, {{RatioDefensePower, -2.0f}}, ToText(defence - 2 * defence), ""},
             // A ratio alone shows its part too.
             Case{Type::Attack,
                  None,
                  {{RatioAttackPower, 0.5f}},
                  ToText(attack + attack / 2),
                  "(+" + ToText(attack / 2) + ")"},
             Case{Type::MaxHP, None, {{AddMaxHP, 10}}, ToText(hp + 10), "(+10)"},
         }) {
        EXPECT_EQ(Shown(c.type, c.function, c.values), std::pair(c.value, c.added))
            << EnumName(c.type) << " " << EnumName(c.function);
    }
    // The time is divided by the ratio after its bound: 1 - 0.8 = 0.2 is held at 0.5, so the shown
    // time is at most doubled. Dividing by 0.2 would make it five times as long.
    const std::string slowed = Shown(Type::ActiveTime, None, {{RatioActiveTime, -0.8f}}).first;
    EXPECT_EQ(slowed, PlayerCardData::ActiveTimeToString(card_->active_time / 0.5f));
}

}  // namespace
}  // namespace zqd
