/*
 * Tests the gacha screens in two groups. The GachaTest cases build widgets and popups directly
 * from small JSON records and singleton player data, then advance time by hand and read labels,
 * alphas, positions and bounds. The GachaStandinTest cases log in to a server controlled through
 * standin_, so a draw goes from page to request to reply to account, and the server's own request
 * counts can be compared. Player data, the popup manager, the screen size and the detail popup's
 * memory are shared state, so tests set or reset what they depend on before reading a result.
 */
#include <optional>

#include <gmock/gmock.h>

#include "base/format.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/layout_box.h"
#include "engine/templates/template.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/window/screen.h"
#include "net/packets/account_login.h"
#include "net/packets/reward.h"
#include "net/packets/shop.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_gacha_shop_data.h"
#include "player/player_mileage_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/shop/gacha_results.h"
#include "screens/shop/page_gacha_shop.h"
#include "screens/shop/page_shop.h"
#include "screens/shop/popup_gacha_product_detail.h"
#include "screens/shop/popup_gacha_reward_list.h"
#include "screens/shop/popup_gacha_shop_card_result.h"
#include "screens/shop/popup_gacha_shop_card_result_new.h"
#include "screens/shop/popup_gacha_shop_item_result.h"
#include "screens/shop/ui_gacha_sealed_reward.h"
#include "screens/shop/ui_gacha_shop_card_reward.h"
#include "screens/shop/ui_page_gacha_shop_goods_content.h"
#include "screens/shop/ui_page_gacha_shop_mileage_point.h"
#include "screens/shop/ui_page_shop_entries.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "tests/support/game/online_test.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/framework/popup_manager.h"
#include "ui/set_resolution.h"
#include "ui/widgets/list_item.h"
#include "ui/widgets/ui_card_middle.h"
#include "ui/widgets/ui_combo_box.h"
#include "ui/widgets/ui_combo_box_item.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {
namespace {

using testing::ElementsAre;

// The doubled braces come out of Format as single JSON braces and {0} takes the number, so Card(2)
// parses {"reward_type": "CardIDN", "reward_value": 2}.
Shared<CS_GachaProductReward> Card(int card_idn) {
    return RecordOf<CS_GachaProductReward>(Format(R"({{"reward_type": "CardIDN", "reward_value": {0}}})", card_idn));
}

// A plain page with the sample tables; the goods and mileage are set by each test.
class GachaTest : public ShellTest {
protected:
    GachaTest() { LoadPlainPage(); }

    // The argument is pasted between the brackets of goods_list, so it may hold one goods object
    // or several separated by commas, without brackets of its own.
    static void SetGoods(const std::string& goods_json) {
        const auto config = RecordOf<CS_GachaShopConfig>(R"({"is_reset": true, "goods_list": [)" + goods_json + "]}");
        PlayerGachaShopData::Instance().UpdateGachaInfo(false, config);
    }

    // The older reveal of ten cards, two kinds by turns, once their slots have flown in.
    static Ref<POPUP_GachaShopCardResult> OpenTenCards() {
        List<Shared<CS_GachaProductReward>> products;
        // Even places get card 2 and odd places card 5, so the ten products are five of each and
        // every kind repeats within the draw.
        for (int i = 0; i < 10; ++i) products.Add(Card(i % 2 == 0 ? 2 : 5));
        POPUP_GachaShopCardResult::OpenPopup({}, products, MakeShared<CS_RewardApplyData>(), {}, 0,
                                             eGachaShopFlag::None, {});
        Settle();
        StepFor(8);
        // The cast gives an empty reference when the popup on top is of another kind, so callers
        // assert the result before they use it.
        return As<POPUP_GachaShopCardResult>(PopupManager::Instance().CurrentPopup());
    }

    // Creates the named template under the UI root and flushes the layout at once, so that a
    // caller can read sizes such as the mileage gauge's product area without stepping a frame
    // first.
    template <class T>
    Ref<T> Make(const std::string& name) {
        const Ref<T> made = Template::Get(name)->Instantiate<T>(&SetResolution::Instance().m_UIRoot->Object());
        LayoutBox::Flush();
        return made;
    }
};

// One entry is set up four times in a row, so each step also checks that nothing is left over from
// the state before. Goods 1 has three free draws a day, goods 2 has a cool-time with two
// discounts, and goods 3 is only paid for.
TEST_F(GachaTest, AGoodsEntryShowsFreeCountdownOrPriceAndHoldsThePriceBackInItsCoolTime) {
    SetGoods(R"({"gacha_type": 1, "gacha_name": "Daily", "gacha_price": 50, "daily_free_max_count": 3,
                 "point_type": "Gem", "gacha_description": "One card."},
               {"gacha_type": 2, "gacha_name": "Cooling", "gacha_price": 450, "free_cooltime": 600,
                 "point_type": "Gem",
                 "added_list": [{"add_type": "HasDiscount", "value": 5}, {"add_type": "HasDiscount", "value": 10.9},
                                {"add_type": "HasCooltime", "value": 30}]},
               {"gacha_type": 3, "gacha_name": "Paid", "gacha_price": 12345, "point_type": "Gold",
                 "guaranty_text": "A rare card in every ten."})");
    PlayerGachaShopData& gacha = PlayerGachaShopData::Instance();
    const auto entry = Make<UIPageGachaShopGoodsContent>("UIPageGachaShopGoodsContent");
    entry->Init({});

    // No free draw is recorded yet, so none of the three is used: the price label reads "Free" and
    // the whole count is left.
    entry->Setup(gacha.GetGachaItem(1));
    EXPECT_EQ(entry->m_Price->Text(), "Free");
    EXPECT_THAT(entry->m_Description->Text(), testing::HasSubstr("One card."));
    EXPECT_THAT(entry->m_InfoText->Text(), testing::HasSubstr("3 of 3"));

    // All three daily draws used today: the price, and the count left.
    gacha.UpdateFreeGacha(1, 3, kStart.AddMinutes(-5));
    entry->Setup(gacha.GetGachaItem(1));
    EXPECT_EQ(entry->m_Price->Text(), "50");
    // The two labels are joined because the count may stand in either of them; only its presence
    // on the entry is required.
    EXPECT_THAT(entry->m_Description->Text() + entry->m_InfoText->Text(), testing::HasSubstr("0 of 3"));

    // A free draw five minutes ago: ten minutes' countdown, the last discount's prefix, and the price held back.
    gacha.UpdateFreeGacha(2, 1, kStart.AddMinutes(-5));
    entry->Setup(gacha.GetGachaItem(2));
    EXPECT_TRUE(entry->IsFreeGachaTimer());
    EXPECT_TRUE(entry->HasResetTime());
    // Of the two HasDiscount values, 5 and 10.9, the later one is shown, cut down to 10 and not
    // rounded up to 11. The prefix is only a label: the price after it stays at the full 450.
    EXPECT_EQ(entry->m_Price->Text(), "-10% 450");
    EXPECT_EQ(entry->m_PriceDisable->Alpha(), 1);
    // Without a description the countdown takes its place, and it is that text that counts down.
    EXPECT_THAT(entry->m_Description->Text(), testing::HasSubstr("Free again in"));
    EXPECT_EQ(entry->m_InfoText->Text(), "");

    // Reused for paid goods, it keeps nothing of the cool-time.
    entry->Setup(gacha.GetGachaItem(3));
    // The entry still carries the state of goods 2 here, so Setup has to clear the countdown, the
    // cover over the price and the discount prefix, not just write the new texts.
    EXPECT_FALSE(entry->HasResetTime());
    EXPECT_EQ(entry->m_PriceDisable->Alpha(), 0);
    EXPECT_EQ(entry->m_Price->Text(), "12,345");
    // Goods 3 has a guaranty_text and no description, and the guaranty text then fills the
    // description label.
    EXPECT_EQ(entry->m_Description->Text(), "A rare card in every ten.");
    EXPECT_EQ(entry->m_ShowDetailDisable->Alpha(), 0);
}

// The goods' picture keeps its own pixels, whatever the slot around it.
TEST_F(GachaTest, AGoodsPictureTakesItsOwnSize) {
    SetGoods(R"({"gacha_type": 1, "gacha_name": "Daily", "gacha_icon": "gacha_card_free", "gacha_price": 50,
                 "point_type": "Gem"})");
    const auto entry = Make<UIPageGachaShopGoodsContent>("UIPageGachaShopGoodsContent");
    entry->Init({});
    const Ref<QJUI_ImageLoader>& icon = entry->m_GachaIcon;
    // The size checks at the end rest on this setting of the template's loader. It is checked
    // first so that a changed template fails here and not as a puzzling width.
    EXPECT_TRUE(icon->MakePixelPerfect());
    entry->Setup(PlayerGachaShopData::Instance().GetGachaItem(1));
    // The picture arrives some frames after Setup. The loop steps until the texture is there, at
    // most 100 times 0.05, which is 5 in all, and the assertion after it stops the test if nothing
    // came.
    for (int frame = 0; frame < 100 && !icon->GetTexture(); ++frame) StepFor(0.05f);
    ASSERT_TRUE(icon->GetTexture());
    // The widget's size is read only after pending layout work is done; otherwise it could still
    // be the size from before the texture arrived.
    LayoutBox::Flush();
    const Ref<UIWidget> shown = icon->Object().GetComponent<UIWidget>();
    EXPECT_EQ(shown->Width(), icon->GetTexture()->Width());
    EXPECT_EQ(shown->Height(), icon->GetTexture()->Height());
}

// A seller of a newly open shop pulses its mark by the animation of its template; otherwise the mark rests hidden.
TEST_F(GachaTest, ANewSellersMarkPulsesAndRestsWhenNoLongerNew) {
    const auto seller = Make<UIPageShopSeller>("UIPageShopSeller");
    const Ref<SceneObject> mark = &seller->m_NewIcon->Object();
    seller->SetNew(true);
    EXPECT_EQ(seller->m_NewIcon->Alpha(), 1);
    StepFor(0.4f);
    const float pulsed = mark->LocalScale().x;
    // The range is tied to the moment 0.4 after SetNew, so a change to the animation's length or
    // curve in the template can move the scale out of it.
    EXPECT_LT(pulsed, 0.95f);
    EXPECT_GT(pulsed, 0.8f);
    StepFor(0.8f);
    EXPECT_NE(mark->LocalScale().x, pulsed) << "it goes on";

    seller->SetNew(false);
    EXPECT_EQ(seller->m_NewIcon->Alpha(), 0);
    // The scale is taken after SetNew(false) and compared with itself 0.5 later. The test does not
    // ask for a particular resting scale, only that the mark has stopped moving.
    const float rested = mark->LocalScale().x;
    StepFor(0.5f);
    EXPECT_EQ(mark->LocalScale().x, rested);
}

// Mileage 2 has a maximum of 1000 and three products, one of them not shown on the gauge. Mileage
// 3 has a maximum of 0, where a position of price divided by maximum has no value and the gauge
// needs its own answer.
TEST_F(GachaTest, MileageMarksStandAtTheirPriceAndAShopWithoutMaximumKeepsThemAtTheStart) {
    PlayerMileageData& mileage = PlayerMileageData::Instance();
    mileage.SetUseMileageSystem(true);
    mileage.UpdateMiilagePointShopData(
        true,
        ShareList(List<Shared<CS_MileagePointShopData>>{
            RecordOf<CS_MileagePointShopData>(R"({"mileage_idn": 2, "max_value": 1000, "product_list": [
                      {"show_gacha_tooltip": true, "price": 250}, {"show_gacha_tooltip": false, "price": 500},
                      {"show_gacha_tooltip": true, "price": 1000}]})"),
            RecordOf<CS_MileagePointShopData>(
                R"({"mileage_idn": 3, "max_value": 0, "product_list": [{"show_gacha_tooltip": true, "price": 5}]})")}));
    // The points equal the maximum of 1000, so both shown products, at 250 and 1000, are within
    // reach.
    mileage.UpdateMileagePointData(2, 1000);

    const auto gauge = Make<UIPageGachaShopMileagePoint>("UIPageGachaShopMileagePoint");
    gauge->Init(2);
    gauge->Refresh();
    const int width = gauge->m_ProductArea->Width();
    // The product at 500 has show_gacha_tooltip false and is left out, so index 1 below is the
    // product at 1000 and not the second one in the record.
    ASSERT_EQ(gauge->ProductList().Count(), 2) << "only the products shown on the gauge";
    // The multiplication comes before the integer division, so the fraction is dropped only once,
    // at the end: a width of 333 would give 83250 / 1000 = 83. The comparison is exact, so the
    // gauge must drop it in the same way.
    EXPECT_EQ(gauge->ProductList()[0]->Object().LocalPosition().x, static_cast<float>(width * 250 / 1000));
    // A price equal to the maximum puts the mark at the far end of the area, at its full width.
    EXPECT_EQ(gauge->ProductList()[1]->Object().LocalPosition().x, static_cast<float>(width));
    EXPECT_EQ(gauge->ProductList()[0]->m_ActiveButton->ActiveIndex(), 2) << "reached: the mileage's own look";
    EXPECT_EQ(gauge->m_MileagePoint->Text(), "1,000");
    gauge->UnInit();

    const auto empty = Make<UIPageGachaShopMileagePoint>("UIPageGachaShopMileagePoint");
    empty->Init(3);
    empty->Refresh();
    // With a maximum of 0 the mark for price 5 stays at position 0 and the gauge is unfilled,
    // instead of either taking a value from a division by zero.
    EXPECT_EQ(empty->ProductList()[0]->Object().LocalPosition().x, 0);
    EXPECT_EQ(empty->m_MileageGuage->Sprite()->FillAmount(), 0);
}

// The flags follow from the draw's order and the list of newly gained cards. Cards 16 and 22 are
// new; card 2 is not in that list, so it counts as owned before.
TEST_F(GachaTest, ACardShowsAsPiecesWhenOwnedOrWhenItCameEarlierInTheSameDraw) {
    const auto applied = RecordOf<CS_RewardApplyData>(R"({"new_card_list": [{"card_idn": 16}, {"card_idn": 22}]})");
    const List<Shared<CS_GachaProductReward>> products = {
        Card(22), Card(22), Card(2), Card(16), RecordOf<CS_GachaProductReward>(R"({"reward_type": "Gold"})")};
    // Traced in order: the first 22 is new, the second 22 came earlier in this draw, 2 was owned
    // already, 16 is new, and gold is no card. That gives false, true, true, false, false.
    // Changing the order of products changes the result.
    EXPECT_THAT(GachaResults::PiecesFlags(products, applied), ElementsAre(false, true, true, false, false));
    const auto counts = POPUP_GachaShopItemResult::PiecesCounts(products, applied);
    EXPECT_EQ(counts[0], 0);
    // Where the flag is true the count is the card's CPMake from the card table; for the first 22,
    // which is gained as a card, it is 0.
    EXPECT_EQ(counts[1], CardInfoManager::Instance().GetInfoByIntKey(22)->CPMake);
    EXPECT_EQ(counts[4], 0) << "a reward that is no card has no pieces";
}

// The reveal takes product i into slot i: slots without a product are hidden and do not hold the finish back, and
// products without a slot are presented with the bonus.
TEST_F(GachaTest, AMultiDrawOfAnotherSizeFillsWhatSlotsItCanAndShowsTheRestWithTheBonus) {
    // Opens a multi-draw with the given number of products, cards 2 and 5 by turns, and returns
    // the popup on top, or an empty reference if that is of another kind.
    const auto open = [](int count) {
        List<Shared<CS_GachaProductReward>> products;
        for (int i = 0; i < count; ++i) products.Add(Card(i % 2 == 0 ? 2 : 5));
        POPUP_GachaShopItemResult::OpenPopup(products, MakeShared<CS_RewardApplyData>(), {}, 0, eGachaShopFlag::None,
                                             {});
        Settle();
        return As<POPUP_GachaShopItemResult>(PopupManager::Instance().CurrentPopup());
    };
    const Ref<POPUP_GachaShopItemResult> three = open(3);
    ASSERT_TRUE(three);
    EXPECT_EQ(three->ItemRewardList().Count(), 3);
    StepFor(8);
    // The three filled slots are opened directly, without touches, and UpdateSeal then works out
    // anew whether everything is open and the finish buttons may show.
    for (const auto& slot : three->ItemRewardList()) slot->SetSeal(false, true);
    three->UpdateSeal();
    EXPECT_EQ(three->m_FinishButtons->Alpha(), 1) << "the seven empty slots wait for nothing";
    // The first popup has to be gone before the next one opens, since the helper takes whatever
    // popup is current.
    three->Close();
    Settle();

    const Ref<POPUP_GachaShopItemResult> twelve = open(12);
    // Twelve products meet ten slots, so products 0 to 9 get a slot and the last two are left for
    // the bonus.
    EXPECT_EQ(twelve->ItemRewardList().Count(), 10);
    StepFor(8);
    // Asking for all to open twice in a row must not release a slot again while it is still
    // turning. ReleaseCount below stays at 1 for each slot.
    twelve->OnAllOpenClicked();
    twelve->OnAllOpenClicked();
    StepFor(3);
    EXPECT_TRUE(GachaResults::AllOpen(twelve->ItemRewardList()));
    for (const auto& slot : twelve->ItemRewardList()) EXPECT_EQ(slot->ReleaseCount(), 1) << "two passes open once";
    EXPECT_TRUE(twelve->BonusShown()) << "the two products without a slot";
}

// The one slot of a single draw opens at once and turns over with the slot effects, which are there for it.
TEST_F(GachaTest, ASingleItemDrawHasTheEffectsOfItsOpeningSlot) {
    POPUP_GachaShopItemResult::OpenPopup({Card(2)}, MakeShared<CS_RewardApplyData>(), {}, 0, eGachaShopFlag::None, {});
    Settle();
    ASSERT_TRUE(As<POPUP_GachaShopItemResult>(PopupManager::Instance().CurrentPopup()));
    // The effects are looked up by id in the shared particle camera. An effect that was not
    // registered comes back empty, and its id is printed with the failure.
    for (const char* effect :
         {POPUP_GachaShopItemResult::SLOT_CLICKED_EFFECT_ID, POPUP_GachaShopItemResult::GOOD_EQUIPMENT_EFFECT_ID})
        EXPECT_TRUE(FxParticleCamera::Instance().GetEffect(effect)) << effect;
    PressBack();
}

// The discount is given as a fraction: 0.1 must read as 10 per cent, and 0 must hide the text
// altogether. The gap of 2 in the label table belongs to the discount text, so it goes to 0 when
// that text is hidden and leaves the caption alone in its place.
TEST_F(GachaTest, TheContinueCaptionShowsItsDiscountInWholePerCentAndStandsApartOnlyWithIt) {
    for (const float discount : {0.1f, 0.0f}) {
        POPUP_GachaShopCardResult::OpenPopup({}, {Card(2)}, MakeShared<CS_RewardApplyData>(), {}, discount,
                                             eGachaShopFlag::None, {});
        Settle();
        const auto popup = As<POPUP_GachaShopCardResult>(PopupManager::Instance().CurrentPopup());
        ASSERT_TRUE(popup);
        const bool shown = discount > 0;
        EXPECT_EQ(popup->m_ContinueDiscountText->Object().ActiveSelf(), shown) << discount;
        if (shown) EXPECT_THAT(popup->m_ContinueDiscountText->GetText(), testing::HasSubstr("10"));
        EXPECT_EQ(popup->m_ContinueLabelTable->Object().GetComponent<LayoutBox>()->Gap(), shown ? 2 : 0) << discount;
        // Closed at the end of each pass so that CurrentPopup in the next pass is the popup opened
        // with the other discount.
        popup->Close();
        Settle();
    }
}

// Of ten cards, the pieces mark under a card of the first row stands clear of the mileage over the card below it.
TEST_F(GachaTest, TheTenCardsMarksStandClearOfTheOtherRow) {
    const Ref<POPUP_GachaShopCardResult> popup = OpenTenCards();
    ASSERT_TRUE(popup);
    // Finds a slot by its object's name and gives an empty reference when there is none, so a
    // renamed slot stops at the assertion below instead of being dereferenced.
    const auto slot = [&](const char* name) {
        const Ref<SceneObject> found = popup->Object().FindDescendant(name);
        return found ? found->GetComponent<UIGachaShopCardReward>() : Ref<UIGachaShopCardReward>();
    };
    ASSERT_TRUE(slot("Slot1") && slot("Slot6"));
    const Bounds pieces = AbsoluteWidgetBounds(slot("Slot1")->m_CardPieceChanged->Object());
    const Bounds mileage = AbsoluteWidgetBounds(slot("Slot6")->m_MileageFrame->Object());
    // The y axis points up, so the lowest edge of the upper row's pieces mark has to lie above the
    // highest edge of the lower row's mileage. Edges that just touch fail as well.
    EXPECT_GT(pieces.Min().y, mileage.Max().y);
}

// A sealed card lies under an opaque seal: it is not drawn until its turn shows it, and then it is.
TEST_F(GachaTest, TenSealedCardsAreDrawnOnlyOnceTheirTurnShowsThem) {
    const Ref<POPUP_GachaShopCardResult> popup = OpenTenCards();
    ASSERT_TRUE(popup);
    // Reads the state of all ten slots afresh at each call, as pairs of card drawn and seal
    // visible. A sealed slot is (false, true) and an opened one (true, false); any other pair
    // means that both or neither can be seen.
    const auto cards = [&] {
        List<std::pair<bool, bool>> shown;  // the card, and the seal over it
        for (const auto& slot : popup->CardRewardList()) {
            const auto card = As<UIGachaShopCardReward>(slot);
            shown.Add(
                {card->CardMiddle()->Object().ActiveInHierarchy(), card->m_SealFrameIcon->IconSprite()->Alpha() > 0});
        }
        return shown;
    };
    ASSERT_EQ(popup->CardRewardList().Count(), 10);
    for (const auto& [card, seal] : cards()) EXPECT_TRUE(!card && seal);

    As<UIGachaShopCardReward>(popup->CardRewardList()[0])->OnSealClicked();
    StepFor(2);
    EXPECT_EQ(cards()[0], std::pair(true, false)) << "the touched card turned over";
    // The neighbour is checked too, so that opening one card is shown not to uncover the rest.
    EXPECT_EQ(cards()[1], std::pair(false, true));
    // The first card is open already when all are asked to open. It has to stay open and not turn
    // back.
    popup->OnAllOpenClicked();
    StepFor(3);
    for (const auto& [card, seal] : cards()) EXPECT_TRUE(card && !seal);
}

// The popup is opened through a property object filled by hand, so that point type, flags and a
// special event card can be set together. Gold is the point type that comes without a character,
// which removes the speech the reveal would otherwise wait for.
TEST_F(GachaTest, TheStagedRevealSkippedBeforeItsCastingShowsTheCardsAndObeysADisabledContinue) {
    const auto request = MakeShared<GachaShopCardResultNewProperty>();
    request->m_GachaProductList = {Card(2), Card(5)};
    request->m_GachaProductList[1]->special_event_value = eGachaEventValueFlag::HasSpecialEvent;
    request->m_RewardApplyData = MakeShared<CS_RewardApplyData>();
    request->m_PointType = ePOINT_TYPE::Gold;
    request->m_GachaFlags = eGachaShopFlag::DisableContinue;
    int result = 0;
    request->m_Callback = Unowned([&result](int button) { result = button; });
    PopupManager::Instance().OpenPopup(request);
    Settle();
    const auto popup = As<POPUP_GachaShopCardResultNew>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->HasCharacter()) << "gold has no wizard";
    EXPECT_FALSE(popup->m_FinishContinueBtn->Object().ActiveSelf());

    // Skipped straight after opening, with no time stepped for the staging, so the skip itself has
    // to bring the cards to their open state.
    popup->OnSkipClicked();
    StepFor(2);
    EXPECT_TRUE(popup->CardOpened());
    EXPECT_EQ(popup->m_PackageGacha->Alpha(), 1) << "no speech is waited for without a wizard";
    // The button is hidden, so the handler is called directly: it has to obey DisableContinue by
    // itself and not rely on the button being out of reach.
    popup->OnContinueClicked();
    Settle();
    EXPECT_EQ(PopupManager::Instance().CurrentPopup(), popup) << "a disabled continue closes nothing";
    PressBack();
    EXPECT_EQ(PopupManager::Instance().CurrentPopup(), popup) << "the back key does nothing here";
}

// Contents that name no card of the table, or none at all, still open, with an empty list.
TEST_F(GachaTest, ContentsWithoutAKnownCardOpenEmpty) {
    for (const char* contents : {R"({"reward_list": [{"reward_type": "CardIDN", "value_list": [99999]}],
                                     "rate_up_list": [{"reward_type": "CardIDN", "value": 99998, "up_value": 2}]})",
                                 R"({})"}) {
        SCOPED_TRACE(contents);
        // The popup remembers its order and direction in static memory. It is cleared so that a
        // choice made in an earlier opening cannot affect this one.
        POPUP_GachaProductDetail::Memory() = {};
        POPUP_GachaProductDetail::Open("Contents", "", RecordOf<CS_GachaProductDetailData>(contents), {});
        Settle();
        const auto popup = As<POPUP_GachaProductDetail>(PopupManager::Instance().CurrentPopup());
        ASSERT_TRUE(popup);
        EXPECT_TRUE(popup->CardProductDataList().IsEmpty());
        PressBack();
    }
}

// The record is built so that each listing rule shows: card 2 is given twice, a CardGrade entry
// names no card, HOT stands before BEST in the data, and card 20 occurs only as a rate-up.
TEST_F(GachaTest, TheContentsListEachCardOnceTagsFirstWithRateUpsAndTheirLinesTakeTurns) {
    const auto detail = RecordOf<CS_GachaProductDetailData>(R"({
        "reward_list": [{"reward_type": "CardIDN", "value_list": [2, 5, 16, 2]},
                        {"reward_type": "CardGrade", "value_list": [5]}],
        "flag_list": [{"reward_type": "CardIDN", "flag": "HOT", "value_list": [2]},
                      {"reward_type": "CardIDN", "flag": "BEST", "value_list": [5]}],
        "rate_up_list": [{"reward_type": "CardIDN", "value": 20, "up_value": 1.5}],
        "description_list": ["First", "Second", "Third"], "description_loop_time": 2})");
    POPUP_GachaProductDetail::Memory() = {};
    POPUP_GachaProductDetail::Open("Contents", "", detail, {});
    Settle();
    const auto popup = As<POPUP_GachaProductDetail>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    const auto ids = [&] {
        List<int> list;
        for (const auto& card : popup->CardProductDataList()) list.Add(card->m_CardInfo->IDN);
        return list;
    };
    // Cards 2, 5 and 16 come from the reward list, with the second 2 dropped, and 20 from the
    // rate-up list. BEST puts 5 first although its flag is given second, HOT puts 2 next, and the
    // untagged 20 and 16 follow by grade.
    EXPECT_THAT(ids(), ElementsAre(5, 2, 20, 16)) << "BEST, HOT, then by grade; a plain grade entry adds nothing";
    EXPECT_EQ(popup->CardProductDataList()[2]->m_UpValue, 1.5f) << "a rate-up adds its card";

    // Lines change every 2, so 2.1 lands just inside the second line. Another 4.1 makes 6.2 in
    // all, which is three changes: Second, Third, and First again. The extra tenths keep the reads
    // clear of the moments of change.
    StepFor(2.1f);
    EXPECT_EQ(popup->m_DescriptionText->Text(), "Second");
    StepFor(4.1f);
    EXPECT_EQ(popup->m_DescriptionText->Text(), "First") << "the lines wrap";

    ASSERT_TRUE(popup->m_ComboBox);
    ASSERT_TRUE(popup->m_ComboBox->m_ItemContainer);
    EXPECT_EQ(popup->m_ComboBox->m_ItemContainer->ItemList().Count(), 3)
        << "an entry for each order: grade, race and type";
    popup->OnChangeOrderByCombo(static_cast<int>(POPUP_GachaProductDetail::eCardListOrderBy::RaceType), false);
    popup->OnDescendingClicked();
    PressBack();
    // Read after the popup has been closed, so the choice must live in the static memory and not
    // in the popup.
    EXPECT_EQ(POPUP_GachaProductDetail::Memory().CardListOrderBy, POPUP_GachaProductDetail::eCardListOrderBy::RaceType);
    EXPECT_FALSE(POPUP_GachaProductDetail::Memory().IsDescending) << "kept for the next opening";
}

}  // namespace
}  // namespace zqd

namespace zqd {
namespace {

// Cases that need a login and a server that answers. They add nothing to the fixture and use its
// connection helpers, its list of disconnects and standin_, whose "count" command tells how often
// a request has arrived.
class GachaStandinTest : public OnlineTest {};

// What a draw reveals is what the account gained: a card it lacked is its own, one it had arrives as pieces, and the
// price and the mileage are the server's.
TEST_F(GachaStandinTest, ADrawGivesWhatItShowsAndChargesOnce) {
    LogIn();
    PlayerCardData& cards = PlayerCardData::Instance();
    PlayerData& account = PlayerData::Instance();
    // The expectations below need an account without card 22. If it were owned, the first 22 of
    // the draw would already arrive as pieces.
    ASSERT_FALSE(cards.IsExistCard(22));
    // Points and pieces are noted before the draw, so the checks compare differences and do not
    // depend on what the account starts with.
    const int gems = account.GetPoint(ePOINT_TYPE::Gem);
    const int pieces_of_2 = cards.GetCardPieceCount(2);
    Ask<G2C_GachaShopInfoGetAck>(C2G_GachaShopInfoGet());

    C2G_GachaShop draw;
    draw.gacha_type = 2;
    const auto reply = Ask<G2C_GachaShopAck>(draw);
    ASSERT_TRUE(reply.gacha_product_list);
    ASSERT_EQ(reply.gacha_product_list->Count(), 10);
    EXPECT_EQ(account.GetPoint(ePOINT_TYPE::Gem), gems - 450);
    EXPECT_TRUE(cards.IsExistCard(22));
    // The same function that the item result uses is applied to the server's reply, which ties
    // what would be shown to what the account has really gained.
    const List<bool> pieces = GachaResults::PiecesFlags(*reply.gacha_product_list, reply.reward_apply_data);
    EXPECT_FALSE(pieces[0]) << "the new card";
    EXPECT_TRUE(pieces[1]) << "the same card again";
    const auto card_2 = CardInfoManager::Instance().GetInfoByIntKey(2);
    // The difference is exactly one CPMake, so this also expects card 2 to come only once among
    // the ten.
    EXPECT_EQ(cards.GetCardPieceCount(2), pieces_of_2 + card_2->CPMake) << "an owned card as its pieces";
    EXPECT_EQ(reply.continue_count, 10);
    // A continue costs 405, a tenth less than the 450 of the first draw.
    EXPECT_EQ(reply.continue_gacha_price, 405);

    // Sending back the count of 10 makes the next draw a continue. The request is given no price,
    // so the 405 has to be charged by the server, for 855 in all.
    draw.continue_count = reply.continue_count;
    Ask<G2C_GachaShopAck>(draw);
    EXPECT_EQ(account.GetPoint(ePOINT_TYPE::Gem), gems - 450 - 405) << "a continue at the server's price";
}

// A draw made while the game connection is down waits for the login that follows, and until its result the goods show
// the price as it was. Drawn again, it would be charged a second time for a draw the player did not see, or refused
// when the price is not held: it is drawn once.
TEST_F(GachaStandinTest, ADrawMadeTwiceWhileTheConnectionComesBackIsMadeOnce) {
    LogIn();
    GameMain::Instance().LoadPage("PAGE_PageRelay", {"PAGE_GachaShop"});
    Ref<PAGE_GachaShop> page;
    // The page is looked up anew on each round, because the current page may still be the relay,
    // for which the cast is empty. Waiting for the goods list as well makes sure that there is
    // something to draw from.
    PumpUntil([&] {
        page = As<PAGE_GachaShop>(GameMain::Instance().CurrentPage());
        return page && !page->m_GoodsScrollView->GetList().IsEmpty();
    });
    Settle();
    const int gems = PlayerData::Instance().GetPoint(ePOINT_TYPE::Gem);
    // The connection goes down before the touches, so neither draw can be answered until
    // FastLogIn, and the second touch falls into the time of waiting.
    DropGameConnection();
    TouchTwice([&] { page->GachaPurchase(2, 0, 0); }, "Draw");
    FastLogIn();
    Settle();
    Exchange();
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    // The count is the server's own, so it also shows a second request that was refused and would
    // leave the gems unchanged.
    EXPECT_EQ(standin_.Command("count C2G_GachaShop"), "1");
    EXPECT_EQ(PlayerData::Instance().GetPoint(ePOINT_TYPE::Gem), gems - 450);

    // The same from the shop's summoner.
    PopupManager::Instance().CloseAll();
    GameMain::Instance().LoadPage("PAGE_Shop");
    PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_Shop"; });
    Settle();
    Exchange();
    const Ref<PAGE_Shop> shop = As<PAGE_Shop>(GameMain::Instance().CurrentPage());
    const Shared<CS_GachaShopGoods> goods = PlayerGachaShopData::Instance().GetGachaItem(2);
    ASSERT_TRUE(shop && goods);
    DropGameConnection();
    TouchTwice([&] { shop->OnGachaPurchase(goods); }, "Draw");
    FastLogIn();
    Settle();
    Exchange();
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    // The count runs on from the first half of the test: one draw there and one here make 2. A
    // doubled draw from this page would make it 3.
    EXPECT_EQ(standin_.Command("count C2G_GachaShop"), "2");
}

// The sample's six goods all fit on a wide screen and stand in the middle of their list; on a narrower one they scroll
// from the first.
TEST_F(GachaStandinTest, GoodsThatAllFitStandInTheMiddleAndMoreStartAtTheFirst) {
    LogIn();
    Ref<PAGE_GachaShop> page;
    // With the height kept at 960, only the width decides: at 2133 all the goods fit, at 1440 they
    // do not and the list has to scroll.
    for (const auto& [width, fits] : {std::pair{2133, true}, {1440, false}}) {
        SCOPED_TRACE(width);
        Screen::SetSize(width, 960);
        // The page again, anew at this size.
        GameMain::Instance().LoadPage("PAGE_PageRelay", {"PAGE_GachaShop"});
        // Keeps the page of the previous size, so the wait ends only at a different one. Without
        // the comparison the old page, still current, would end it at once and be measured at the
        // wrong size.
        const Ref<PAGE_GachaShop> before = page;
        PumpUntil([&] {
            page = As<PAGE_GachaShop>(GameMain::Instance().CurrentPage());
            return page && page != before;
        });
        PumpUntil([&] { return !page->m_GoodsScrollView->GetList().IsEmpty(); });
        Settle();
        // The view and each cell are measured relative to the scroll view's parent, which puts
        // their bounds in the same coordinates.
        const SceneObject& frame = *page->m_GoodsScrollView->Object().Parent();
        const Bounds view = RelativeWidgetBounds(frame);
        std::optional<Bounds> goods;
        for (const auto& item : page->m_GoodsScrollView->GetList()) {
            const Bounds cell = RelativeWidgetBounds(frame, *item->Target);
            // The first cell starts the bounds and each later one widens them. The cast to void is
            // needed because both branches of the conditional must have the same type, and
            // Encapsulate is used here as void.
            goods ? goods->Encapsulate(cell) : void(goods = cell);
        }
        ASSERT_TRUE(goods);
        if (fits) {
            EXPECT_NEAR(goods->center.x, view.center.x, 1);
        } else {
            // The first goods may stand up to 16 from the edge, which allows for some margin,
            // while the centred case above allows only 1.
            EXPECT_NEAR(goods->Min().x, view.Min().x, 16) << "the first goods at the start";
        }
    }
    // The screen size is static and would otherwise carry over into later tests.
    Screen::SetSize(1440, 960);
}

// On a higher screen, or in portrait, the goods' panel keeps to the height of their cards, with the page in the
// screen's middle, rather than growing into an empty box below them.
TEST_F(GachaStandinTest, TheGoodsPanelKeepsToItsCardsOnAHigherScreen) {
    LogIn();
    Ref<PAGE_GachaShop> page;
    // Set by the first size, 1440x960, and then used as the measure for the other two, so no panel
    // height is written into the test.
    std::optional<float> drawn_for;
    for (const auto& [width, height] : {std::pair{1440, 960}, {1280, 960}, {720, 1000}}) {
        SCOPED_TRACE(Format("{0}x{1}", width, height));
        Screen::SetSize(width, height);
        GameMain::Instance().LoadPage("PAGE_PageRelay", {"PAGE_GachaShop"});
        const Ref<PAGE_GachaShop> before = page;
        PumpUntil([&] {
            page = As<PAGE_GachaShop>(GameMain::Instance().CurrentPage());
            return page && page != before;
        });
        Settle();
        LayoutBox::Flush();
        const Ref<SceneObject> goods = page->Object().Find("Body/Goods");
        const Ref<SceneObject> top = page->Object().Find("Body/Top");
        ASSERT_TRUE(goods && top);
        const Bounds panel = RelativeWidgetBounds(page->Object(), *goods);
        if (!drawn_for) drawn_for = panel.size.y;
        EXPECT_NEAR(panel.size.y, *drawn_for, 1);
        // The lower edge of the top part minus the upper edge of the goods is the gap between
        // them, which is to stay 16 at each size.
        EXPECT_NEAR(RelativeWidgetBounds(page->Object(), *top).Min().y - panel.Max().y, 16, 1)
            << "the banners and the mileage stay just above the goods";
        // The upper edge of the pair plus its lower edge is twice its middle, so a pair centred on
        // the page's origin would give 0. The expected -88 puts the middle 44 below it: for
        // example, edges at 300 and -388.
        EXPECT_NEAR(RelativeWidgetBounds(page->Object(), *top).Max().y + panel.Min().y, -(104 - 16), 1)
            << "the two in the middle of the room below the menu bar";
    }
    Screen::SetSize(1440, 960);
}

// While the gacha tutorial stands at its first step, the page draws the tutorial's own gacha whatever was chosen.
TEST_F(GachaStandinTest, TheTutorialsFirstDrawIsTheTutorialsGacha) {
    // The server gives the tutorial's draw only while its own record of the tutorial waits for it.
    standin_.Command("tutorial done");
    // Both commands go out before the login, so the account arrives with the tutorial already at
    // step 1; the assertion after LogIn checks that the client sees it.
    standin_.Command("tutorial step GachaGuide 1");
    LogIn();
    ASSERT_EQ(PlayerData::Instance().GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE::GachaGuide), 1);
    GameMain::Instance().LoadPage("PAGE_GachaShop");
    PumpUntil([] { return static_cast<bool>(As<PAGE_GachaShop>(GameMain::Instance().CurrentPage())); });
    const auto page = As<PAGE_GachaShop>(GameMain::Instance().CurrentPage());
    PumpUntil([&] { return !page->DotsList().IsEmpty(); });
    // Goods 2 may have no free-draw record yet, which counts as 0 used. The same reading at the
    // end must give the same number, as the tutorial's draw must not use up a free draw of the
    // goods chosen here.
    const int used = PlayerGachaShopData::Instance().GetFreeGachaData(2)
                         ? PlayerGachaShopData::Instance().GetFreeGachaData(2)->daily_free_count
                         : 0;
    // True means that the purchase was accepted and its question opened; the draw itself follows
    // when Draw is pressed.
    ASSERT_TRUE(page->GachaPurchase(2, 0, 0));
    Settle();
    Press("Draw");
    PumpUntil([] {
        return PopupManager::Instance().CurrentPopup() &&
               PopupManager::Instance().CurrentPopup()->PopupName() == "POPUP_GachaShopCardResult";
    });
    const auto popup = As<POPUP_GachaShopCardResult>(PopupManager::Instance().CurrentPopup());
    EXPECT_TRUE(popup->IsSingleGacha()) << "the tutorial's one card, not the ten chosen";
    EXPECT_TRUE(page->IsButtonLock()) << "no other draw while the result is open";
    // The same call that was accepted above is refused while the buttons are locked.
    EXPECT_FALSE(page->GachaPurchase(2, 0, 0));
    EXPECT_EQ(PlayerGachaShopData::Instance().GetFreeGachaData(2)
                  ? PlayerGachaShopData::Instance().GetFreeGachaData(2)->daily_free_count
                  : 0,
              used);
}

// What a source can give is asked once and kept: a second opening asks nothing, a kept list that is empty counts as
// none, and an item that the player opens or chooses from says so above its list.
TEST_F(GachaStandinTest, TheRewardListIsAskedOnceAndSaysWhatKindOfSourceItIs) {
    LogIn();
    // The server's count only grows, so the cases compare it with a reading taken just before and
    // not with fixed numbers.
    const auto asked = [&] { return std::stoi(standin_.Command("count C2G_ServerRewardListGet")); };
    // Opens the list and waits in three steps: the popup settles and asks, the exchange carries
    // the question and its answer, and the second Settle lets the rows appear.
    const auto open = [&](eREWARD_TYPE type, int value) {
        POPUP_GachaRewardList::OpenPopup(type, value, "Contents", {});
        Settle();
        Exchange();
        Settle();
        return As<POPUP_GachaRewardList>(PopupManager::Instance().CurrentPopup());
    };
    const auto close = [] {
        PopupManager::Instance().CloseAll();
        Settle();
    };
    const struct {
        const char* source;
        eREWARD_TYPE type;
        int value;
        const char* description;
        int rows;
    } cases[] = {
        {"a mix gacha", eREWARD_TYPE::GachaIDN, 5, "POPUP_GachaRewardList_Description", 5},
        {"an openable item", eREWARD_TYPE::GameItem, 9, "POPUP_GachaRewardList_DescriptionOpenable", 0},
        {"a gift to choose from", eREWARD_TYPE::GameItem, 10, "POPUP_GachaRewardList_DescriptionGiftSelect", 0},
        {"an item without a row", eREWARD_TYPE::GameItem, 999, "POPUP_GachaRewardList_Description", 0}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.source);
        const int before = asked();
        const Ref<POPUP_GachaRewardList> popup = open(test.type, test.value);
        ASSERT_TRUE(popup);
        EXPECT_EQ(asked(), before + 1);
        EXPECT_EQ(popup->m_Description->GetText(), GlobalData::GetLocalizeText(test.description));
        int rows = 0;
        // Only active rows are counted, since the scroll view's list can also hold items that are
        // not shown.
        for (const auto& item : popup->m_GachaRewardListScrollView->GetList())
            rows += item->Target->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(rows, test.rows);
        close();
        // Opened again: a list kept asks nothing; an empty one is asked for again.
        open(test.type, test.value);
        // For the mix gacha with 5 rows, a reading of 0 becomes 1 at the first opening and stays 1
        // at the second. For an item without rows it becomes 1 and then 2.
        EXPECT_EQ(asked(), before + (test.rows > 0 ? 1 : 2));
        close();
    }
}

}  // namespace
}  // namespace zqd
