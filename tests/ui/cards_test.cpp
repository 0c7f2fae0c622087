/*
 * Builds card widgets from their prefabs, feeds them sample cards through the forms of Setup and
 * reads back labels, sprites, alphas and picture tags. The main form of Setup takes id, level,
 * enchant and whether the picture is reversed; the Update methods then change one aspect of a card
 * already set up. What a row of stars counts depends on the edition: the grade in the JP edition,
 * the enchant otherwise. Edition, texts and owned cards live outside the widgets, so a test sets
 * them before the Setup or Update call that reads them.
 */
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/battle_card.h"
#include "net/packets/card_data.h"
#include "player/player_card_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "tests/support/ui/interface_test.h"
#include "ui/framework/prefab_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_card_large.h"
#include "ui/widgets/ui_card_middle.h"
#include "ui/widgets/ui_card_piece.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {
namespace {

// Sample cards: Emberfang is a grade-5 dragon striker, Sylvae a grade-3 fairy, Goblin a grade-1 monster.
constexpr int kEmberfang = 3;
constexpr int kSylvae = 2;
// An id without a row among the cards, for the paths where Setup finds nothing.
constexpr int kUnknownCard = 9999;

class CardsTest : public InterfaceTest {
protected:
    // The edition is global state. Tests that switch to JP do not switch back themselves, so
    // without this reset the next test would start in the wrong edition.
    ~CardsTest() override { GlobalData::SetGlobalType(eGlobalType::NE); }

    template <class T>
    Ref<T> Card(const std::string& name) {
        return PrefabManager::Instance().GetUI<T>(name, root_);
    }
    // Counts stars by alpha because a hidden star stays in the list: a card with enchant 2 has
    // five stars in its row, two of them with an alpha above 0.
    static int Shown(const List<Ref<UISprite>>& stars) {
        int shown = 0;
        for (const Ref<UISprite>& star : stars) shown += star->Alpha() > 0 ? 1 : 0;
        return shown;
    }
    // Puts a card into the player's collection, where UpdateAttributeIcons finds its marks. The
    // level 12 here is the record's own; a widget shows the level that its Setup was given.
    static Shared<CS_CardData> Owned(int card_idn, eCARD_ATTRIBUTE_FLAG attributes) {
        const auto card = MakeShared<CS_CardData>();
        card->card_idn = card_idn;
        card->level = 12;
        card->attribute = attributes;
        PlayerCardData::Instance().UpdateCard(card);
        return card;
    }
};

TEST_F(CardsTest, ALargeCardShowsItsRowOutsideTheJPEdition) {
    const Ref<UI_CardLarge> card = Card<UI_CardLarge>("UI_CardLarge");
    // Enchant 2 and grade 5 differ on purpose: the two visible stars below can come from the
    // enchant alone, while the grade goes into the name of the class icon.
    card->Setup(kEmberfang, 40, 2, false);
    EXPECT_EQ(card->CardIDN(), kEmberfang);
    EXPECT_EQ(card->m_VerKR.m_CardName->GetText(), "Emberfang");
    EXPECT_EQ(card->m_CardLevel->Text(), "40");
    EXPECT_EQ(card->m_VerKR.m_CardGrade->SpriteName(), "icon_class_5");
    EXPECT_EQ(Shown(card->StarList()), 2);
    EXPECT_EQ(card->m_CardTypeIcon->SpriteName(), "frm_LM_cardtype_Dealer");
    EXPECT_EQ(card->m_RaceTypeIcon->SpriteName(), "frm_LM_racetype_Dragon");
    EXPECT_EQ(card->m_FrameTopColor->Sprite()->GetColor(), UIColor::GetCardFrameColor(5));
    EXPECT_EQ(card->m_VerJP.m_Root->Alpha(), 0);
    // The tag joins the size and the picture's name, so one card has a separate picture for each
    // size: LSIZE here, ISIZE for the small card, MSIZE for the middle one.
    EXPECT_EQ(card->CardImageLoader()->ImageTag(), "card_LSIZE_card_emberfang");

    // A small card of the same kind after it takes its own size's icons and picture.
    const Ref<UI_CardSmall> small = Card<UI_CardSmall>("UI_CardSmall");
    small->Setup(kEmberfang, 40, 2, false);
    EXPECT_EQ(small->m_CardTypeIcon->SpriteName(), "frm_I_cardtype_Dealer");
    EXPECT_EQ(small->m_RaceTypeIcon->SpriteName(), "frm_I_racetype_Dragon");
    EXPECT_EQ(small->CardImageLoader()->ImageTag(), "card_ISIZE_card_emberfang");
}

TEST_F(CardsTest, TheJPEditionShowsTheGradeAsStarsAndTheEnchantAsANumber) {
    GlobalData::SetGlobalType(eGlobalType::JP);
    const Ref<UI_CardLarge> card = Card<UI_CardLarge>("UI_CardLarge");
    card->Setup(kSylvae, 10, 12, false);
    // Sylvae's grade is 3 and her enchant 12, so three stars prove that the row counts the grade
    // in this edition.
    EXPECT_EQ(Shown(card->StarList()), 3);
    EXPECT_EQ(card->m_VerKR.m_Root->Alpha(), 0);
    EXPECT_TRUE(card->m_VerJP.m_EnchantTextParent->ActiveSelf());
    // The number is spelled in symbols: num_p first, then one for each digit, so 12 gives num_1
    // and num_2.
    EXPECT_EQ(card->m_VerJP.m_EnchantText->Text(), "num_pnum_1num_2");
    card->UpdateEnchant(0);
    EXPECT_FALSE(card->m_VerJP.m_EnchantTextParent->ActiveSelf());

    const Ref<UI_CardMiddle> middle = Card<UI_CardMiddle>("UI_CardMiddle");
    // With enchant 0 the number is hidden, yet the three stars of the grade remain.
    middle->Setup(kSylvae, 10, 0, false);
    EXPECT_EQ(Shown(middle->StarList()), 3);
    EXPECT_FALSE(middle->m_EnchantTextParent->ActiveSelf());
}

// A middle card makes the row of stars of its own edition only; the other edition's row stays empty, and hidden also
// when something looks into it later.
TEST_F(CardsTest, AMiddleCardMakesOnlyTheStarsOfItsEdition) {
    for (const eGlobalType edition : {eGlobalType::NE, eGlobalType::JP}) {
        const bool jp = edition == eGlobalType::JP;
        SCOPED_TRACE(jp ? "JP edition" : "another edition");
        GlobalData::SetGlobalType(edition);
        const Ref<UI_CardMiddle> card = Card<UI_CardMiddle>("UI_CardMiddle");
        card->Setup(kEmberfang, 5, 2, false);
        const Ref<UIGrid> own = jp ? card->m_GradeGrid : card->m_EnchantGird;
        const Ref<UIGrid> other = jp ? card->m_EnchantGird : card->m_GradeGrid;
        // This has to come before EnsureBuilt below, which makes the other row. Setup alone must
        // leave it unmade.
        EXPECT_FALSE(other->Object().IsBuilt());
        Settle();
        const List<Ref<UISprite>>& stars = card->StarList();
        ASSERT_EQ(stars.Count(), 5);
        EXPECT_TRUE(stars.First()->Object().IsChildOf(own->Object()));
        // The distance between the first and the last of five stars spans four gaps, so 88 means
        // 22 for each when they are evenly spaced.
        EXPECT_EQ(stars.Last()->Object().LocalPosition().x - stars.First()->Object().LocalPosition().x, 88);
        // Emberfang's grade 5 lights the full row in the JP edition; elsewhere enchant 2 lights
        // two of the five.
        EXPECT_EQ(Shown(stars), jp ? 5 : 2);

        // Making the other row late must still give it five stars, and the part of the card that
        // belongs to the other edition must stay at alpha 0.
        other->Object().EnsureBuilt();
        EXPECT_EQ(other->Object().ChildCount(), 5);
        EXPECT_EQ((jp ? card->m_VerKR : card->m_VerJP)->Alpha(), 0);
    }
}

TEST_F(CardsTest, TheSamePictureIsLoadedOnceAndAnotherOneReplacesIt) {
    const Ref<UI_CardMiddle> card = Card<UI_CardMiddle>("UI_CardMiddle");
    card->Setup(kEmberfang, 1, 0, false);
    Settle();
    const Shared<Texture> picture = card->CardImageLoader()->GetTexture();
    // Without this check the comparison below would also pass if neither call had loaded a
    // picture, since two nulls are equal.
    ASSERT_TRUE(picture);
    // Level and direction change but the id does not. The texture must be the very same object,
    // and the reversal is a setting of the loader rather than a second picture.
    card->Setup(kEmberfang, 2, 0, true);
    EXPECT_EQ(card->CardImageLoader()->GetTexture(), picture);
    EXPECT_TRUE(card->CardImageLoader()->Reverse());
    card->Setup(kSylvae, 2, 0, false);
    EXPECT_EQ(card->CardImageLoader()->ImageTag(), "card_MSIZE_card_sylvae");
}

TEST_F(CardsTest, AnUnknownIdHidesOrKeepsTheCardByTheFormOfSetup) {
    const Ref<UI_CardMiddle> card = Card<UI_CardMiddle>("UI_CardMiddle");
    card->Setup(kEmberfang, 5, 0, false);

    const auto record = MakeShared<CS_CardData>();
    record->card_idn = kUnknownCard;
    // The cast picks the form that takes a record. An id without a row is ignored there: the card
    // keeps its former id and stays visible. A null row, passed below, is ignored in the same way.
    card->Setup(Shared<CS_CardBaseData>(record), false);
    EXPECT_EQ(card->CardIDN(), kEmberfang);
    EXPECT_TRUE(card->IsShow());
    card->Setup(Shared<CardInfo>(), 3, 0, false);
    EXPECT_EQ(card->CardIDN(), kEmberfang);

    // The form that takes a plain id hides the card instead. A later Setup with a good id does not
    // undo that, so whoever reuses a widget after a miss has to call SetShow(true).
    card->Setup(kUnknownCard, 1, 0, false);
    EXPECT_FALSE(card->IsShow());
    card->Setup(kSylvae, 1, 0, false);
    EXPECT_FALSE(card->IsShow()) << "only SetShow brings a hidden card back";
    card->SetShow(true);
    EXPECT_TRUE(card->IsShow());
}

TEST_F(CardsTest, TheSizesShowTheirLevels) {
    const Ref<UI_CardLarge> large = Card<UI_CardLarge>("UI_CardLarge");
    const Ref<UI_CardMiddle> middle = Card<UI_CardMiddle>("UI_CardMiddle");
    const Ref<UI_CardSmall> small = Card<UI_CardSmall>("UI_CardSmall");
    // A Setup from the row alone brings no level, which counts as 0. The large card writes that as
    // "0", while the middle card hides the level's background.
    large->Setup(CardInfoManager::Instance().GetInfoByIntKey(kSylvae));
    middle->Setup(CardInfoManager::Instance().GetInfoByIntKey(kSylvae));
    EXPECT_EQ(large->m_CardLevel->Text(), "0");
    EXPECT_EQ(middle->LevelBG->Alpha(), 0);
    EXPECT_FALSE(middle->UpdateLevel(0));

    small->Setup(kSylvae, 12, 0, false);
    EXPECT_EQ(small->m_Level->Text(), "12");
    // The result tells whether a new level is now on display, not whether anything changed: 12
    // over 12 gives false and 13 gives true, but 0 gives false although it hides the label.
    EXPECT_FALSE(small->UpdateLevel(12));
    EXPECT_TRUE(small->UpdateLevel(13));
    EXPECT_FALSE(small->UpdateLevel(0));
    EXPECT_EQ(small->m_Level->Alpha(), 0);

    // The hidden level is a special value that goes through the same method and counts as a level
    // on display, hence true.
    EXPECT_TRUE(large->UpdateLevel(UI_Card::kHiddenLevel));
    EXPECT_EQ(large->m_CardLevel->Text(), "???");

    // A level's text follows the texts when they change after it was shown.
    middle->UpdateLevel(12);
    EXPECT_EQ(middle->m_CardLevel->Text(), "12");
    SetText("COMMON_CardLevel", "Lv. {0}");
    // The number is still 12, so an early return for an unchanged level must not skip the label,
    // or the old format would stay on screen.
    middle->UpdateLevel(12);
    EXPECT_EQ(middle->m_CardLevel->Text(), "Lv. 12");
}

TEST_F(CardsTest, ASmallCardShowsOneStarWithTheEnchant) {
    // The star's colour is itself a text, looked up by the enchant and read as hexadecimal:
    // enchant 2 takes the key that ends in 2.
    SetText("COLORCODE_Card_Star_2", "E26BB0");
    const Ref<UI_CardSmall> card = Card<UI_CardSmall>("UI_CardSmall");
    card->Setup(kSylvae, 1, 0, false);
    EXPECT_EQ(card->m_StarIcon->Alpha(), 0);
    card->UpdateEnchant(2);
    EXPECT_EQ(card->m_StarIcon->GetColor(), Color::Rgb(0xE26BB0));
    EXPECT_EQ(card->m_StartCount->Text(), "2");
    // A reused widget given a card without enchant keeps no number beside the hidden star.
    card->Setup(kSylvae, 1, 0, false);
    EXPECT_EQ(card->m_StarIcon->Alpha(), 0);
    EXPECT_EQ(card->m_StartCount->Text(), "");

    // Unlike a Setup with an unknown record, which keeps the former card, this clears the id to 0
    // and puts dots in place of the level.
    card->SetUnknown();
    EXPECT_EQ(card->m_Level->Text(), ". . .");
    EXPECT_EQ(card->m_RaceTypeIcon->Alpha(), 0);
    EXPECT_EQ(card->CardIDN(), 0);
}

TEST_F(CardsTest, PiecesShowTheirCountFromTwoOn) {
    const Ref<UI_CardPiece> piece = Card<UI_CardPiece>("UI_CardPiece");
    // One widget goes through the counts in turn. A single piece needs no number, so 0 and 1 both
    // leave the text empty.
    for (const auto& [count, text] : {std::pair(0, ""), std::pair(1, ""), std::pair(2, "2"), std::pair(15, "15")}) {
        piece->SetupCardPiece(kEmberfang, count);
        EXPECT_EQ(piece->m_PieceCountText->Text(), text) << count;
    }
    // A random count is shown as a question mark and kept as 0, so PieceCount cannot be used to
    // tell it from no pieces.
    piece->CountRandom();
    EXPECT_EQ(piece->m_PieceCountText->Text(), "?");
    EXPECT_EQ(piece->PieceCount(), 0);
    piece->SetupCardPiece(kUnknownCard, 3);
    EXPECT_EQ(piece->CardIDN(), kEmberfang) << "a card without a row leaves the picture";
    EXPECT_EQ(piece->m_CardFrame->GetColor(), UIColor::GetCardFrameColor(5));
}

TEST_F(CardsTest, SecretsOfABattleCard) {
    const Ref<UI_CardMiddle> middle = Card<UI_CardMiddle>("UI_CardMiddle");
    const Ref<UI_CardLarge> large = Card<UI_CardLarge>("UI_CardLarge");
    // Both sizes share the UI_CardFramed base, so the secrets are checked through it once for
    // each.
    for (const Ref<UI_CardFramed>& card : List<Ref<UI_CardFramed>>{middle, large}) {
        card->Setup(kEmberfang, 30, 3, false);
        card->UpdateFromSecretFlags(
            eCardSecretValueFlag::BattleCardGradeHide | eCardSecretValueFlag::BattleCardLevelHide |
            eCardSecretValueFlag::BattleCardTypeHide | eCardSecretValueFlag::BattleCardEnchantHide);
        // Look 1 of the frame stands for a secret grade and look 0 for a known one. The right side
        // turns white so that its colour does not give the grade away.
        EXPECT_EQ(card->m_FrameTopColor->ActiveIndex(), 1);
        EXPECT_EQ(card->m_FrameRightColor->Sprite()->GetColor(), Color::White());
        EXPECT_EQ(card->m_CardLevel->Text(), "???");
        EXPECT_EQ(Shown(card->StarList()), 0);
        EXPECT_EQ(card->m_CardTypeGroup->Alpha(), 0);

        // Setup clears the secrets of frame and level, but the group with the type icon keeps its
        // alpha of 0. Code that reuses a battle card must not count on Setup to show the type
        // again.
        card->Setup(kEmberfang, 30, 3, false);
        EXPECT_EQ(card->m_FrameTopColor->ActiveIndex(), 0);
        EXPECT_EQ(card->m_CardLevel->Text(), "30");
        EXPECT_EQ(card->m_CardTypeGroup->Alpha(), 0) << "the type stays hidden";
    }
    EXPECT_EQ(large->m_VerKR.m_CardGrade->SpriteName(), "icon_class_5");
    large->UpdateFromSecretFlags(eCardSecretValueFlag::BattleCardGradeHide);
    // Dying and reviving redraws the card. The secret has to survive that: the grade's icon must
    // come back as 999, not as Emberfang's 5.
    large->SetDeadFromBattle(true);
    large->SetDeadFromBattle(false);
    EXPECT_EQ(large->m_VerKR.m_CardGrade->SpriteName(), "icon_class_999");
}

TEST_F(CardsTest, AMiddleCardShowsItsNameUnlessItsIdentityIsSecret) {
    const Ref<UI_CardMiddle> card = Card<UI_CardMiddle>("UI_CardMiddle");
    const Ref<UILabel> name = card->m_CardName->Label();
    card->Setup(kEmberfang, 30, 2, false);
    EXPECT_EQ(name->Text(), "Emberfang");
    EXPECT_EQ(name->Alpha(), 1);

    // What hides grade, level, type and enchant leaves the name.
    card->UpdateFromSecretFlags(eCardSecretValueFlag::BattleCardGradeHide | eCardSecretValueFlag::BattleCardLevelHide |
                                eCardSecretValueFlag::BattleCardTypeHide | eCardSecretValueFlag::BattleCardEnchantHide);
    EXPECT_EQ(name->Alpha(), 1);
    card->UpdateFromSecretFlags(eCardSecretValueFlag::BattleCardInfoHidden);
    EXPECT_EQ(name->Alpha(), 0);
    // The name is in the list even at alpha 0, so an effect that starts while the identity is
    // secret still covers it.
    EXPECT_TRUE(card->GetFXWidgets(false).Contains(Ref<UIWidget>(name))) << "the battle's shaders reach the name";

    // A reused widget shows the next card's name.
    card->Setup(kSylvae, 1, 0, false);
    EXPECT_EQ(name->Text(), "Sylvae");
    EXPECT_EQ(name->Alpha(), 1);

    // A long name keeps to the card's width rather than spilling over the frame: the name is set at the least size
    // of a text already, so it is cut short with an ellipsis rather than shrunk.
    SetText(std::string(CardInfoManager::Instance().GetInfoByIntKey(kEmberfang)->NameKey),
            "Emberfang, the Ember of the Ashen Peaks");
    card->Setup(kEmberfang, 30, 2, false);
    // Lays the text out now, so that the scale, the cut and the printed size below belong to the
    // new name.
    name->ProcessText();
    EXPECT_EQ(name->Scale(), 1);
    EXPECT_TRUE(name->IsTextCut());
    EXPECT_LE(name->PrintedSize().x, card->CardRootWidget()->Width());
    EXPECT_EQ(name->LineCount(), 1);
}

TEST_F(CardsTest, TheMarksOfTheOwnedCard) {
    const Ref<UI_CardMiddle> card = Card<UI_CardMiddle>("UI_CardMiddle");
    Owned(kSylvae, eCARD_ATTRIBUTE_FLAG::Locked);
    card->Setup(kSylvae, 1, 0, false);
    // The marks are a separate step after Setup: this looks up the owned card by the widget's id.
    // Since Setup hides them, a caller has to repeat it after each Setup.
    card->UpdateAttributeIcons();
    EXPECT_TRUE(card->m_LockIcon->Object().ActiveSelf());
    EXPECT_FALSE(card->m_FavoriteIcon->Object().ActiveSelf());
    card->Setup(kEmberfang, 1, 0, false);
    EXPECT_FALSE(card->m_LockIcon->Object().ActiveSelf()) << "every Setup hides them";
    card->UpdateAttributeIcons();
    EXPECT_FALSE(card->m_LockIcon->Object().ActiveSelf());
}

// A locked favourite's marks stand inside the card at each size that shows them, beside its picture, rather than over
// the small card's lower edge below its stars.
TEST_F(CardsTest, TheMarksOfALockedFavouriteStayInsideTheCard) {
    Owned(kSylvae, eCARD_ATTRIBUTE_FLAG::Locked | eCARD_ATTRIBUTE_FLAG::Favorite);
    const auto inside = [](const Ref<UIWidget>& card, const List<Ref<UIWidget>>& marks) {
        // Pending layout is finished first; bounds measured earlier could belong to places the
        // marks are about to leave.
        LayoutBox::Flush();
        const Rect frame = card->LocalRect();  // the card itself, not what stands on it
        for (const Ref<UIWidget>& mark : marks) {
            SCOPED_TRACE(mark->Object().Name());
            // An inactive mark could lie within the bounds and pass unseen. A failure here leaves
            // the lambda, not the whole test.
            ASSERT_TRUE(mark->Object().ActiveInHierarchy());
            const Bounds box = RelativeWidgetBounds(card->Object(), mark->Object());
            EXPECT_GE(box.Min().x, frame.Min().x);
            EXPECT_GE(box.Min().y, frame.Min().y);
            EXPECT_LE(box.Max().y, frame.Max().y);
        }
    };
    const Ref<UI_CardSmall> small = Card<UI_CardSmall>("UI_CardSmall");
    small->Setup(kSylvae, 12, 0, false);
    small->UpdateAttributeIcons();
    inside(small->CardRootWidget(),
           List<Ref<UIWidget>>{Ref<UIWidget>(small->m_LockIcon), Ref<UIWidget>(small->m_FavoriteIcon)});
    const Ref<UI_CardMiddle> middle = Card<UI_CardMiddle>("UI_CardMiddle");
    middle->Setup(kSylvae, 12, 0, false);
    middle->UpdateAttributeIcons();
    inside(middle->CardRootWidget(), List<Ref<UIWidget>>{middle->m_LockIcon, middle->m_FavoriteIcon});
}

TEST_F(CardsTest, ClicksReachTheCallbackOnlyWhileEnabled) {
    const Ref<UI_CardSmall> card = Card<UI_CardSmall>("UI_CardSmall");
    card->Setup(kSylvae, 1, 0, false);
    int clicks = 0;
    // The callback receives the widget itself, so one handler can serve many cards.
    card->ClickEnable(true, Bind(this, [&](Ref<UIBase> widget) {
                          EXPECT_EQ(widget, Ref<UIBase>(card));
                          ++clicks;
                      }));
    card->Object().SendMessage("OnClick");
    card->UnSet();
    EXPECT_FALSE(card->GetComponent<ClickArea>()->Enabled());
    // The message goes to the object directly, without a touch. The count staying at 1 therefore
    // shows that UnSet cuts off the callback and does not merely disable the area.
    card->Object().SendMessage("OnClick");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(card->CardIDN(), 0);
}

TEST_F(CardsTest, CopiesOfATemplatePointAtTheirOwnParts) {
    const Ref<UI_CardLarge> first = Card<UI_CardLarge>("UI_CardLarge");
    const Ref<UI_CardLarge> second = Card<UI_CardLarge>("UI_CardLarge");
    first->Setup(kEmberfang, 40, 0, false);
    // The second card is set up after the first. Had the copies shared their parts, the first
    // one's level would now read 7.
    second->Setup(kSylvae, 7, 0, false);
    EXPECT_EQ(first->m_CardLevel->Text(), "40");
    EXPECT_TRUE(second->m_VerKR.m_CardName->Label()->Object().IsChildOf(second->Object()));
    EXPECT_TRUE(second->StarList().First()->Object().IsChildOf(second->Object()));
    // Equal counts show that a later copy does not also collect the widgets of an earlier one; the
    // loop below shows that those it has are its own.
    EXPECT_EQ(first->FXWidgetCached().Count(), second->FXWidgetCached().Count());
    for (const Ref<UIWidget>& widget : second->FXWidgetCached())
        EXPECT_TRUE(widget->Object().IsChildOf(second->Object()));
}

}  // namespace
}  // namespace zqd
