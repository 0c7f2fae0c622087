/*
 * Checks the texts, counts, contents and sizes of the tooltips for cards, card pieces, worn
 * equipment and users. The text tests call the tooltips' static functions directly, with sample
 * records or with cards put into the player's data. The others open a tooltip through the manager,
 * by a link, a pressed card or a property, and then read the frames inside the primary host. Those
 * frames are used again within a test, so a later opening must replace what an earlier one set.
 */
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/battle_card.h"
#include "net/packets/card_data.h"
#include "net/packets/common_enums.h"
#include "net/packets/reward.h"
#include "player/player_card_data.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/framework/prefab_manager.h"
#include "ui/tooltips/tooltip.h"
#include "ui/tooltips/tooltip_card.h"
#include "ui/tooltips/tooltip_equipment.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/tooltips/tooltip_static_icon.h"
#include "ui/tooltips/tooltip_user_info.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_card_middle.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {
namespace {

class CardTooltipsTest : public ShellTest {
protected:
    static Tooltip& Primary() { return *TooltipManager::Find()->PrimaryHost(); }
    static Tooltip_StaticIcon& IconFrame() { return *Primary().FindTooltip<Tooltip_StaticIcon>(); }
    static Tooltip_UserInfo& UserFrame() { return *Primary().FindTooltip<Tooltip_UserInfo>(); }
    static Shared<CardInfo> Row(int idn) { return CardInfoManager::Instance().GetInfoByIntKey(idn); }

    // The doubled braces come out of Format as single ones, so the JSON keeps its braces around
    // the numbered fields. The level stays at 12, since the tests look at just the enchant and the
    // pieces.
    static void Own(int idn, int enchant, int pieces) {
        PlayerCardData::Instance().UpdateCard(RecordOf<CS_CardData>(
            Format(R"({{"card_idn": {0}, "level": 12, "enchant": {1}, "card_piece": {2}}})", idn, enchant, pieces)));
    }

    static void OpenUser(int key_card, int cards, SharedList<eSUPPORTER_TYPE> supporters = nullptr) {
        const auto list = ShareList<Shared<CS_CardBaseShortData>>();
        for (int i = 0; i < cards; ++i) {
            // Ids run from 1 to 5 and start again, so seven cards are 1 2 3 4 5 1 2, each with a
            // power of 1000.
            list->Add(
                RecordOf<CS_CardBaseShortData>(Format(R"({{"card_idn": {0}, "fighting_power": 1000}})", i % 5 + 1)));
        }
        const auto property = TooltipProperty::POP<TooltipUserInfoProperty>();
        property->Setup(24, "[s]Wayfarer", key_card, list, std::move(supporters), nullptr, "[c]Guild");
        TooltipManager::Instance().Open(property);
    }
};

TEST_F(CardTooltipsTest, WhatThePlayerHasOfACard) {
    EXPECT_EQ(Tooltip_Card::GetHaveInfo(3, nullptr), "Not yet recruited");
    // Starting at -1 shows that the call writes the count even when the player has no pieces.
    int count = -1;
    EXPECT_EQ(Tooltip_CardPiece::GetHaveInfo(3, count), "Not yet recruited / Pieces: 0");
    EXPECT_EQ(count, 0);
    EXPECT_THAT(Tooltip_CardPiece::GetHaveInfo(201), testing::StartsWith("Cannot be recruited /"));

    Own(3, 2, 5);
    EXPECT_EQ(Tooltip_Card::GetHaveInfo(3, PlayerCardData::Instance().GetCard(3)), "Enchant +2 / Pieces: 5");
    EXPECT_EQ(Tooltip_CardPiece::GetHaveInfo(3, count), "Enchant +2 / Pieces: 5");
    EXPECT_EQ(count, 5);
}

// An item that a hero wears is owned as much as one in the bag; one that is neither is not.
TEST_F(CardTooltipsTest, WhatThePlayerHasOfAnItemThatAHeroWears) {
    PlayerCardData::Instance().UpdateCard(RecordOf<CS_CardData>(
        R"({"card_idn": 3, "level": 12,
            "equipment_list": [{"expand_idn": -40, "equipment_idn": 104, "socket_type": "Weapon"}]})"));
    int count = -1;
    Tooltip_Equipment::GetHaveInfo(104, -40, count);
    EXPECT_EQ(count, 1);
    // The equipment id is the same but the expand_idn is not: an item is matched by both, so -41
    // finds none.
    Tooltip_Equipment::GetHaveInfo(104, -41, count);
    EXPECT_EQ(count, 0);
}

TEST_F(CardTooltipsTest, WhatThePiecesAreNeededFor) {
    const std::string green = UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::Green);
    EXPECT_EQ(Tooltip_CardPiece::GetDescription(nullptr, nullptr, *Row(7)),
              Format("[{0}]{1}[-] pieces recruit this card.", green, Row(7)->CPMake));
    // A piece record goes before the table: its 60 is shown instead of CPMake, and the 3 pieces
    // already held do not lower it.
    const auto pieces = RecordOf<CS_CardPieceData>(R"({"piece_count": 3, "product_piece_count": 60})");
    EXPECT_EQ(Tooltip_CardPiece::GetDescription(nullptr, pieces, *Row(7)),
              Format("[{0}]60[-] pieces recruit this card.", green));
    // A card that cannot be recruited shows its own text, whatever the player has.
    const auto owned = RecordOf<CS_CardData>(R"({"card_idn": 201, "enchant": 1})");
    EXPECT_EQ(Tooltip_CardPiece::GetDescription(owned, pieces, *Row(201)),
              Row(201)->ParseCPValue(GlobalData::GetLocalizeText(Row(201)->DescriptionKey), green));
    // Without a configuration every owned card is fully enchanted.
    EXPECT_EQ(Tooltip_CardPiece::GetDescription(RecordOf<CS_CardData>(R"({"card_idn": 7})"), nullptr, *Row(7)),
              "This card is fully enchanted.");
    // Ids come from the server: one without a row has no texts.
    EXPECT_EQ(Tooltip_Card::GetName(9999, false), "");
    EXPECT_EQ(Tooltip_CardPiece::GetDescription(9999), "");
}

TEST_F(CardTooltipsTest, ALinkMakesItsOwnCardAndAPressedCardIsCopied) {
    Own(3, 2, 0);
    EXPECT_TRUE(TooltipManager::Instance().OpenFromText("card@3", nullptr));
    Ref<UI_CardSmall> shown = IconFrame().m_IconParents->GetComponentInChildren<UI_CardSmall>();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->CardIDN(), 3);
    EXPECT_EQ(IconFrame().m_Label_3.m_Text_1->Text().find("Legendary card") != std::string::npos, true);
    TooltipManager::Instance().Close();
    // The card is looked for again after a step, by which time the closed tooltip must have let it
    // go.
    Step();
    EXPECT_FALSE(IconFrame().m_IconParents->GetComponentInChildren<UI_CardSmall>()) << "released";

    const Ref<UI_CardSmall> pressed = PrefabManager::Instance().GetUI<UI_CardSmall>("UI_CardSmall", root_);
    pressed->Setup(3, 0, 0, false);
    pressed->TooltipEnable = true;
    pressed->Object().SendMessage("Tooltip_Draw", true);
    shown = IconFrame().m_IconParents->GetComponentInChildren<UI_CardSmall>();
    ASSERT_TRUE(shown);
    // The frame must hold a second widget: moving the pressed one there would take it off its own
    // page.
    EXPECT_NE(shown, pressed);

    // The link counts as handled though card 9999 has no row. The tooltip stays hidden and no
    // error is reported.
    EXPECT_TRUE(TooltipManager::Instance().OpenFromText("cardinal@9999", nullptr)) << "read as a card link";
    EXPECT_FALSE(Primary().IsShown());
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(CardTooltipsTest, AUserCardIsAsWideAsItsCardsAndAtLeastThree) {
    const auto width = [&] { return UserFrame().m_Frame->Width(); };
    const UIWidget& place = *UserFrame().m_CardListContainerList[0].m_PositionWidget;
    // The places are drawn at a scale, so the room that a card takes is the widget's width times
    // that scale, cut to a whole number for the sums below.
    const int card = static_cast<int>(place.Width() * place.Object().LocalScale().x);
    const int before = width();
    OpenUser(0, 0);
    EXPECT_EQ(width(), before);
    // The player's and the guild's names are shown as typed.
    EXPECT_EQ(LabelsShowingAsTyped("[s]Wayfarer"), 1);
    EXPECT_EQ(LabelsShowingAsTyped("[c]Guild"), 1);
    for (const Ref<UILabel>& label : {Ref<UILabel>(UserFrame().m_name->Label()), UserFrame().m_guildName}) {
        // Sixty wide letters are far longer than a usual name, and the label has to keep them
        // inside the frame. The half unit below allows for rounding in the printed size.
        label->SetText(std::string(60, 'W'));
        EXPECT_LE(AbsoluteWidgetBounds(label->Object()).Max().x,
                  AbsoluteWidgetBounds(UserFrame().m_Frame->Object()).Max().x);
        EXPECT_LE(label->PrintedSize().x, static_cast<float>(label->Width()) + 0.5f);
    }
    EXPECT_EQ(UserFrame().m_powerText->Text(), "0");
    EXPECT_EQ(UserFrame().m_smallCardFrame->Alpha(), 1);

    // One card still gets the width of three, 70 + 3 * card. A key card makes the small frame
    // transparent, where key card 0 left it opaque.
    OpenUser(3, 1, ShareList<eSUPPORTER_TYPE>({eSUPPORTER_TYPE::Guild}));
    EXPECT_EQ(width(), 70 + 3 * card);
    EXPECT_EQ(UserFrame().m_smallCardFrame->Alpha(), 0);
    EXPECT_EQ(UserFrame().m_CardListContainerList[0].m_SupportIcon->Sprite()->Alpha(), 1);

    // Seven cards meet five places and a list of one supporter. The width counts all seven, but
    // the power is 5,000 and not 7,000, and the second place, which has no supporter entry, hides
    // its icon.
    OpenUser(3, 7, ShareList<eSUPPORTER_TYPE>({eSUPPORTER_TYPE::None}));
    EXPECT_EQ(width(), 70 + 7 * card) << "cards past the places still count for the width";
    EXPECT_EQ(UserFrame().m_powerText->Text(), "5,000");
    EXPECT_EQ(UserFrame().m_CardListContainerList[1].m_SupportIcon->Sprite()->Alpha(), 0);
    int cards = 0;
    for (const auto& container : UserFrame().m_CardListContainerList) {
        cards += container.m_PositionWidget->GetComponentInChildren<UI_CardMiddle>() ? 1 : 0;
    }
    EXPECT_EQ(cards, 5);
}

}  // namespace
}  // namespace zqd
