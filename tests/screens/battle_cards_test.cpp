#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/active_skill.h"
#include "battle/battle.h"
#include "battle/card.h"
#include "engine/render/shader.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_texture.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/clip_player.h"
#include "net/packets/battle_action.h"
#include "net/packets/config.h"
#include "player/battle_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/battle/ui_battle_board.h"
#include "screens/battle/ui_battle_buff.h"
#include "screens/battle/ui_battle_card_large.h"
#include "screens/battle/ui_battle_talk.h"
#include "screens/battle/ui_battle_text_container.h"
#include "screens/battle/ui_battle_top.h"
#include "tests/screens/battle_page_fixture.h"
#include "ui/anim/motion_tweens.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/widgets/ui_card_large.h"
#include "ui/widgets/ui_card_middle.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {
namespace {

class BattleCardViewTest : public LoadedBattlePageTest {
protected:
    BattleCardViewTest() {
        HoldBattle();
        page_->SetActionPause(true);
        page_->SetTimePause(true);
        view_ = CardView(0, 0);
        card_ = view_->GetCard();
    }

    Shared<CardAction> Action(eCardActionType type, int skill_index = 0) const {
        const Shared<CardAction> action = card_->NewAction(type);
        action->skill_index = static_cast<uint8_t>(skill_index);
        return action;
    }
    void Queue(std::initializer_list<Shared<CardAction>> actions) const {
        for (const Shared<CardAction>& action : actions) card_->AddCardAction(action);
    }

    Ref<UIBattle_Card> view_;
    Shared<Card> card_;
};

TEST_F(BattleCardViewTest, ASpawnedCardShowsItsHitPoints) {
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    view_->Spawn(wait, false);
    view_->Begin(wait);
    Step();
    EXPECT_FLOAT_EQ(view_->HPBarValue(), static_cast<float>(card_->m_HP()) / static_cast<float>(card_->HPMax()));
    EXPECT_EQ(view_->HPText(), std::to_string(card_->m_HP()) + "/" + std::to_string(card_->HPMax()));
    WaitEventDelegate::Release(wait);
}

// A card that enters with its effect brings its bars with it: they do not stand alone on the board before it.
TEST_F(BattleCardViewTest, ACardThatEntersBringsItsBarsWithIt) {
    view_->ReleaseAll();
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    view_->Spawn(wait, true);
    Step();
    EXPECT_EQ(view_->MiddleRoot()->Alpha(), 0);
    EXPECT_EQ(view_->GaugesRoot()->Alpha(), 0) << "the bars stand where the card is still to come";
    StepFor(1.5f);
    EXPECT_FLOAT_EQ(view_->MiddleRoot()->Alpha(), 1);
    EXPECT_FLOAT_EQ(view_->GaugesRoot()->Alpha(), 1);
    WaitEventDelegate::Release(wait);
}

// The batch plays at once what the hit shows, defers buffs that go and deaths, and leaves a resurrection and all
// after it for last, in their order.
TEST_F(BattleCardViewTest, ABatchSplitsItsActionsIntoTheirWavesInOrder) {
    struct Case {
        List<eCardActionType> batch;
        List<eCardActionType> post;
        List<eCardActionType> finish;
    };
    using T = eCardActionType;
    const List<Case> cases{
        {{T::Damage, T::Dead}, {T::Dead}, {}},
        {{T::Heal, T::Resurrection, T::Heal}, {}, {T::Resurrection, T::Heal}},
        {{T::PreResurrection, T::Damage, T::RemoveBuff}, {}, {T::PreResurrection, T::Damage, T::RemoveBuff}},
        {{T::RemoveBuff, T::Heal, T::Dead}, {T::RemoveBuff, T::Dead}, {}},
    };
    for (const Case& c : cases) {
        for (const T type : c.batch) Queue({Action(type)});
        view_->DoCardActions(nullptr);
        EXPECT_TRUE(card_->CardActionList().IsEmpty());
        EXPECT_EQ(view_->PostActionTypes(), c.post);
        EXPECT_EQ(view_->FinishActionTypes(), c.finish);
        view_->ClearDeferredActions();
    }
}

TEST_F(BattleCardViewTest, ATimedSkillsActionsWaitForItsHit) {
    Queue({Action(eCardActionType::Heal, 205), Action(eCardActionType::Heal, 205), Action(eCardActionType::State)});
    view_->DoCardActions(nullptr);
    EXPECT_EQ(view_->HeldSkillActionCount(205), 2);
    float text_delay = 0;
    view_->DoCardActionsBySkill(205, nullptr, text_delay);
    EXPECT_EQ(view_->HeldSkillActionCount(205), 0);
    view_->DoCardActionsBySkill(205, nullptr, text_delay);
    EXPECT_EQ(view_->HeldSkillActionCount(205), 0);
}

// A signed change comes off the shield first.
TEST_F(BattleCardViewTest, DamageTakesTheShieldBeforeTheHitPoints) {
    const std::pair<int, std::pair<int, int>> cases[] = {{-150, {450, 0}}, {-700, {0, 0}}, {-60, {500, 40}}};
    for (const auto& [change, expected] : cases) {
        view_->SetHpMonitor(500, 100, false, 0, false);
        view_->SetHpMonitor(change, 0, true, 0, true);
        EXPECT_EQ(view_->HPTarget(), expected.first) << change;
        EXPECT_EQ(view_->ShieldTarget(), expected.second) << change;
    }
    // A later call takes the place of a delayed one that has not come yet.
    view_->SetHpMonitor(300, 0, false, 0.5f, false);
    view_->SetHpMonitor(200, 0, false, 0, false);
    StepFor(1);
    EXPECT_EQ(view_->HPTarget(), 200);
}

// A pooled view passes nothing on to the card that it shows next: not a boss's percent display, its size or the
// raid panel's listeners.
TEST_F(BattleCardViewTest, InitStartsEveryPerCardStateAnew) {
    int hp_changes = 0;
    view_->SetCardCustomScale(1.6f);
    view_->SetOnHPChangeCallback(Unowned([&](int, int, int, bool) { ++hp_changes; }));
    view_->SetHPMonitorCheck(true);
    view_->AddBuff(7, eCardActionDamageFlag::None, eFUNCTION_TYPE::Stun, eSKILL_BUFF_TYPE::DeBuff, 5, 0, nullptr);
    ASSERT_EQ(view_->UIBuffList().Count(), 1);

    const Ref<UIBattle_Deck> deck = view_->GetDeck();
    const Ref<UIBattle_CardLarge> large = view_->CardLarge();
    view_->UnInit();
    view_->Init(card_, deck, page_, large);
    EXPECT_FLOAT_EQ(view_->CardEffectScale(), 0.38f);
    EXPECT_TRUE(view_->UIBuffList().IsEmpty());
    EXPECT_TRUE(view_->PlayingBuffEffects().IsEmpty());
    EXPECT_FALSE(view_->MarkHPPercent());
    view_->Begin(nullptr);
    EXPECT_EQ(hp_changes, 0);
}

// A hit flashes the bar of the card that shows: the small card's light covers as much of the bar as is full, a card
// in front of the board flashes its large view's light instead, and a delayed change hides both until it lands.
TEST_F(BattleCardViewTest, TheDamageFlashPlaysOnTheCardThatShows) {
    const Ref<UISprite> small = view_->m_HPGaugeLight;
    const Ref<UISprite> large = view_->HPLargeGaugeLight();
    ASSERT_TRUE(small && large);
    EXPECT_EQ(large, view_->CardLarge()->m_HPGaugeLight);
    EXPECT_EQ(large->Alpha(), 0);
    EXPECT_EQ(small->GetType(), UISprite::Type::Filled);

    int flashes = 0;
    view_->SetOnHPEffectCallback(Unowned([&](float duration) {
        EXPECT_FLOAT_EQ(duration, 0.5f);
        ++flashes;
    }));
    view_->m_HPGauge->SetValue(0.5f);
    view_->SetHpMonitor(-10, 0, true, 0, true);
    EXPECT_EQ(small->Alpha(), 1);
    EXPECT_FLOAT_EQ(small->FillAmount(), 0.5f);
    EXPECT_EQ(large->Alpha(), 0);
    StepFor(1);
    EXPECT_EQ(small->Alpha(), 0);

    view_->SetFrontPosition(nullptr, false, true);
    view_->MoveToBattle(nullptr);
    view_->SetHpMonitor(-10, 0, true, 0, true);
    EXPECT_EQ(large->Alpha(), 1);
    EXPECT_EQ(small->Alpha(), 0);
    view_->SetHpMonitor(-10, 0, true, 0.5f, true);
    EXPECT_EQ(large->Alpha(), 0);
    EXPECT_EQ(flashes, 2);
    StepFor(1);
    EXPECT_EQ(flashes, 3);
}

// A shader laid over the view reaches the widgets of its card picture, and nothing once the view has let it go.
TEST_F(BattleCardViewTest, TheViewsShaderWidgetsAreThoseOfItsPicture) {
    ASSERT_TRUE(view_->CardMiddle());
    const List<Ref<UIWidget>> widgets = view_->CollectShaderWidgets();
    EXPECT_FALSE(widgets.IsEmpty());
    EXPECT_EQ(widgets, view_->CardMiddle()->GetFXWidgets(false));
    const Ref<UIBattle_Deck> deck = view_->GetDeck();
    const Ref<UIBattle_CardLarge> large = view_->CardLarge();
    view_->UnInit();
    EXPECT_TRUE(view_->CollectShaderWidgets().IsEmpty());
    view_->Init(card_, deck, page_, large);
}

// The large view stands unseen until its card acts; by the time it comes to the front its picture shows that card,
// also when the pooled view showed another card before.
TEST_F(BattleCardViewTest, TheLargePictureShowsItsCardWhenItComesToTheFront) {
    const Ref<UIBattle_Deck> deck = view_->GetDeck();
    const Ref<UIBattle_CardLarge> large = view_->CardLarge();
    const Shared<Card> other = CardView(0, 1)->GetCard();
    ASSERT_NE(other->m_CardData->card_idn, card_->m_CardData->card_idn);
    for (const Shared<Card>& card : {other, card_}) {
        view_->UnInit();
        view_->Init(card, deck, page_, large);
        view_->SetFrontPosition(nullptr, false, true);
        view_->MoveToBattle(nullptr);
        const Ref<UI_CardLarge> picture = large->GetComponentInChildren<UI_CardLarge>();
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->CardIDN(), card->m_CardData->card_idn);
    }
}

TEST_F(BattleCardViewTest, IconsOfOneEffectShareItAndAMarkerCountMakesBoundedIcons) {
    const auto stun = [&](int id) {
        view_->AddBuff(id, eCardActionDamageFlag::None, eFUNCTION_TYPE::Stun, eSKILL_BUFF_TYPE::DeBuff, 5, 0, nullptr);
    };
    stun(1);
    stun(2);
    view_->PlayBuffEffects();
    ASSERT_TRUE(view_->GetBuffEffect("BF_Stun"));
    EXPECT_EQ(view_->GetBuffEffect("BF_Stun")->RefCount, 1);
    view_->RemoveBuff(1, eBuffRemoveType::None, nullptr);
    EXPECT_EQ(view_->GetBuffEffect("BF_Stun")->RefCount, 0);

    // The model keeps the server's count; the row shows no more than it can hold, the last icon carrying the rest.
    view_->AddBuff(9, eCardActionDamageFlag::None, eFUNCTION_TYPE::MarkerDamage, eSKILL_BUFF_TYPE::DeBuff, 5, 5000,
                   nullptr);
    List<Ref<UIBattle_Buff>> markers =
        view_->UIBuffList().FindAll([](const Ref<UIBattle_Buff>& buff) { return buff->BuffID() == 9; });
    ASSERT_EQ(markers.Count(), 10);
    float total = 0;
    for (const Ref<UIBattle_Buff>& marker : markers) total += marker->ProcessValue();
    EXPECT_FLOAT_EQ(total, 5000);
}

// A freeze that melts plays its finish, and its icon then fades and leaves the card's row.
TEST_F(BattleCardViewTest, AMeltedFreezesIconLeavesTheRowOnceItsFinishHasPlayed) {
    view_->AddBuff(2, eCardActionDamageFlag::None, eFUNCTION_TYPE::Freeze, eSKILL_BUFF_TYPE::DeBuff, 3, 0, nullptr);
    ASSERT_EQ(view_->UIBuffList().Count(), 1);
    const Ref<UIBattle_Buff> icon = view_->UIBuffList()[0];
    const Ref<SceneObject> row = icon->Object().Parent();
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    view_->RemoveBuff(2, eBuffRemoveType::Normal, wait);
    StepFor(4);
    EXPECT_FALSE(wait->IsWaitting());
    EXPECT_NE(icon->Object().Parent(), row) << "the icon stays on the card";
    WaitEventDelegate::Release(wait);
}

TEST_F(BattleCardViewTest, AFrozenCardsOtherBuffsDoNotRunOut) {
    view_->AddBuff(1, eCardActionDamageFlag::None, eFUNCTION_TYPE::Stun, eSKILL_BUFF_TYPE::DeBuff, 5, 0, nullptr);
    view_->AddBuff(2, eCardActionDamageFlag::None, eFUNCTION_TYPE::Freeze, eSKILL_BUFF_TYPE::DeBuff, 3, 0, nullptr);
    view_->Tick(1);
    EXPECT_FLOAT_EQ(view_->UIBuffList()[0]->RemainDuration(), 5);
    EXPECT_FLOAT_EQ(view_->UIBuffList()[1]->RemainDuration(), 2);
    EXPECT_EQ(view_->UIBuffList()[0]->TimeText(), "5");
    // The large view's icons of the same buffs stand still with them.
    ASSERT_TRUE(view_->CardLarge());
    const List<Ref<UIBattle_Buff>>& large = view_->CardLarge()->Buffs();
    ASSERT_EQ(large.Count(), 2);
    EXPECT_FLOAT_EQ(large[0]->RemainDuration(), 5);
}

// The casting ring turns, the pickable frame and the condition marker pulse and the focus mark circles only while
// they show.
TEST_F(BattleCardViewTest, ACardsMarksMoveOnlyWhileTheyShowAndADimmedCardStillShows) {
    const Shared<ActiveSkill> skill = card_->GetActiveSkill(0);
    ASSERT_TRUE(skill);
    ASSERT_TRUE(view_->m_SkillCastingIconAnim && view_->m_TargetingAnim && view_->m_TargetingAlarmAnim &&
                view_->m_CardInfoFocusedMarkTween);
    view_->ActiveSkillCasting(skill, false, nullptr);
    EXPECT_TRUE(view_->m_SkillCastingIconAnim->Enabled());
    view_->ActiveSkillCasting(nullptr, true, nullptr);
    EXPECT_FALSE(view_->m_SkillCastingIconAnim->Enabled());

    view_->EnableTargetSelection(true, card_.Get(), nullptr);
    EXPECT_TRUE(view_->m_TargetingAnim->IsPlaying());
    EXPECT_FALSE(view_->m_TargetingAlarmAnim->IsPlaying());
    view_->EnableTargetSelection(false, card_.Get(), nullptr);
    EXPECT_FALSE(view_->m_TargetingAnim->IsPlaying());

    view_->CardInfoFocused(true, false);
    EXPECT_TRUE(view_->m_CardInfoFocusedMarkTween->Enabled());
    view_->CardInfoFocused(false, false);
    EXPECT_FALSE(view_->m_CardInfoFocusedMarkTween->Enabled());
    // The other cards are dimmed, not blacked out.
    const float dim = view_->CardMiddle()->m_DisableFrame->Alpha();
    EXPECT_GT(dim, 0.f);
    EXPECT_LT(dim, 1.f);
}

// The view's template holds the arrows, the connection mark, the thumbs and the bubble; the buff row keeps the order
// in which the buffs came, and a card in its deck has its texts on the board.
TEST_F(BattleCardViewTest, TheViewHasItsMarksItsBubbleItsBuffOrderAndItsTextsOnTheBoard) {
    ASSERT_EQ(view_->m_TargetingArrows.Count(), 4);
    ASSERT_TRUE(view_->m_Collider);
    EXPECT_EQ(view_->Object().GetComponents<ClickArea>().Count(), 1) << "one touch area, the button's";
    const Ref<UIBattle_Card> enemy = CardView(1, 0);
    ASSERT_TRUE(enemy);
    view_->EnableTargetSelection(true, enemy->GetCard().Get(), nullptr);
    for (const Ref<UISpriteMulti>& arrow : view_->m_TargetingArrows) {
        EXPECT_EQ(arrow->GetComponent<UIWidget>()->Alpha(), 1);
        EXPECT_EQ(arrow->ActiveIndex(), 1) << "aimed at from the other side";
    }
    view_->EnableTargetSelection(false, nullptr, nullptr);
    EXPECT_EQ(view_->m_TargetingArrows[0]->GetComponent<UIWidget>()->Alpha(), 0);

    ASSERT_TRUE(view_->m_NetworkState && view_->m_PlayerName);
    EXPECT_EQ(view_->m_NetworkState->Alpha(), 0);
    view_->SetNetworkState(false);
    EXPECT_EQ(view_->m_NetworkState->Alpha(), 1);
    EXPECT_EQ(view_->m_NetworkState->SpriteName(), "icon_connect_off");

    ASSERT_TRUE(view_->m_HPGaugeThumb && view_->m_ShieldGaugeThumb && view_->m_ActiveTimeThumb);
    EXPECT_EQ(view_->m_HPGaugeThumb->ActiveIndex(), 0);
    EXPECT_EQ(view_->m_ShieldGaugeThumb->ActiveIndex(), 1);
    view_->ActiveSkillCasting(card_->GetActiveSkill(0), false, nullptr);
    EXPECT_EQ(view_->m_ActiveTimeThumb->ActiveIndex(), 1);
    view_->ActiveSkillCasting(nullptr, true, nullptr);
    EXPECT_EQ(view_->m_ActiveTimeThumb->ActiveIndex(), 0);

    ASSERT_TRUE(view_->m_Talk);
    EXPECT_EQ(view_->m_Talk->BattleCard(), view_);

    for (int id : {3, 1, 2})
        view_->AddBuff(id, eCardActionDamageFlag::None, eFUNCTION_TYPE::Stun, eSKILL_BUFF_TYPE::DeBuff, 5, 0, nullptr);
    Step();
    const UIGrid& grid = *view_->m_BuffGrid;
    EXPECT_EQ(grid.sorting, UIGrid::Sorting::Custom);
    // From the left, as the grid places them.
    std::vector<std::pair<float, int>> placed;
    for (const Ref<SceneObject>& child : grid.Object().Children()) {
        if (const Ref<UIBattle_Buff> buff = child->GetComponent<UIBattle_Buff>())
            placed.emplace_back(child->LocalPosition().x, buff->BuffID());
    }
    std::ranges::sort(placed);
    std::vector<int> order;
    for (const auto& [x, id] : placed) order.push_back(id);
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2}));
    const List<Ref<UIBattle_Buff>>& buffs = view_->UIBuffList();
    ASSERT_EQ(buffs.Count(), 3);
    EXPECT_LT(UIBattle_Card::SortBuff(&buffs[0]->Object(), &buffs[1]->Object()), 0) << "the older first";

    EXPECT_EQ(page_->TextContainerFor(*view_), page_->BattleBoard()->TextContainer());
    EXPECT_NE(page_->BattleBoard()->TextContainer(), page_->BattleTop()->TextContainer());
}

// A raid card shows its owner's name just above it, where the buff row of an enemy card stands: there the row stands
// above the name, clear of it, and a pooled view made for a card without a name has the row back in its place.
TEST_F(BattleCardViewTest, TheBuffRowOfARaidCardCoversNoneOfItsOwnersName) {
    const Vector3 home = view_->m_BuffGrid->Object().LocalPosition();
    for (int id : {1, 2})
        view_->AddBuff(id, eCardActionDamageFlag::None, eFUNCTION_TYPE::Stun, eSKILL_BUFF_TYPE::DeBuff, 5, 0, nullptr);
    card_->m_PlayerName = "Brightmarch";
    view_->ShowPlayerName("BattlePlayerName_Self");
    Step();
    const Bounds name = AbsoluteWidgetBounds(view_->m_PlayerName->Object());
    ASSERT_GT(name.size.y, 0);
    ASSERT_EQ(view_->UIBuffList().Count(), 2);
    for (const Ref<UIBattle_Buff>& buff : view_->UIBuffList()) {
        const Bounds icon = AbsoluteWidgetBounds(buff->Object());
        ASSERT_GT(icon.size.y, 0);
        EXPECT_GE(icon.Min().y, name.Max().y) << "icon " << buff->BuffID() << " over the name";
        EXPECT_LT(icon.Min().y - name.Max().y, icon.size.y / 2) << "icon " << buff->BuffID() << " far from its name";
    }

    const Ref<UIBattle_Deck> deck = view_->GetDeck();
    const Ref<UIBattle_CardLarge> large = view_->CardLarge();
    view_->UnInit();
    card_->m_PlayerName.clear();
    view_->Init(card_, deck, page_, large);
    EXPECT_EQ(view_->m_BuffGrid->Object().LocalPosition().y, home.y);
}

// A boss's mark stands inside its card, under the level and clear of the picture's top, where a crowned boss's
// picture has a crown of its own.
TEST_F(BattleCardViewTest, ABosssMarkStandsUnderItsLevelAndOffThePicture) {
    const Ref<UIBattle_Card> boss = CardView(1, 0);
    ASSERT_TRUE(boss);
    const Shared<Card> card = boss->GetCard();
    card->m_BattleCardType = eBATTLE_CARD_TYPE::MonsterBoss;
    const Ref<UIBattle_Deck> deck = boss->GetDeck();
    const Ref<UIBattle_CardLarge> large = boss->CardLarge();
    boss->UnInit();
    boss->Init(card, deck, page_, large);
    Step();
    EXPECT_EQ(boss->m_BossMonsterIcon->Alpha(), 1);

    ASSERT_TRUE(boss->CardMiddle() && boss->CardMiddle()->LevelBG);
    const Bounds frame = AbsoluteWidgetBounds(boss->CardMiddle()->Object());
    const Bounds mark = AbsoluteWidgetBounds(boss->m_BossMonsterIcon->Object());
    ASSERT_GT(mark.size.x, 0);
    EXPECT_GE(mark.Min().x, frame.Min().x);
    EXPECT_LE(mark.Max().y, frame.Max().y) << "the mark stands out above the card";
    EXPECT_LE(mark.Max().x, frame.Min().x + frame.size.x / 4) << "the mark lies over the picture";
    EXPECT_LE(mark.Max().y, AbsoluteWidgetBounds(boss->CardMiddle()->LevelBG->Object()).Min().y)
        << "the mark covers the level";
}

// With the configuration's text waiting, the playback waits until the batch's last text has had its time, not only
// the time of one text.
TEST_F(BattleCardViewTest, TextWaitingHoldsThePlaybackForAllTheBatchsTexts) {
    const Shared<CS_BattleConfig>& config = BattleData::Instance().BattleConfig();
    ASSERT_TRUE(config);
    const eGlobalBattleConfigFlag before = config->global_battle_flag;
    config->global_battle_flag = before | eGlobalBattleConfigFlag::BattleTextWaiting;
    const Ref<UIBattle_Deck> deck = view_->GetDeck();
    const Ref<UIBattle_CardLarge> large = view_->CardLarge();
    view_->UnInit();
    view_->Init(card_, deck, page_, large);
    config->global_battle_flag = before;
    ASSERT_TRUE(view_->BattleTextWaiting());

    const float step = page_->BattleTop()->TextContainer()->TextDelayTime();
    for (int i = 0; i < 3; ++i) {
        const Shared<CardAction> damage = Action(eCardActionType::Damage);
        damage->intValue = 5;
        Queue({damage});
    }
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    view_->DoCardActions(wait);
    StepFor(step * 2.5f);
    EXPECT_TRUE(wait->IsWaitting());
    StepFor(step);
    EXPECT_FALSE(wait->IsWaitting());
    WaitEventDelegate::Release(wait);
}

// A view that the last wave faded out shows the next wave's card.
TEST_F(BattleCardViewTest, AViewFadedOutAtAWaveChangeShowsItsNextCard) {
    view_->DestroyCard(nullptr, eBattleMode::WorldDungeon);
    StepFor(1);
    const Ref<UIBattle_Deck> deck = view_->GetDeck();
    const Ref<UIBattle_CardLarge> large = view_->CardLarge();
    view_->UnInit();
    view_->Init(card_, deck, page_, large);
    view_->Spawn(nullptr, false);
    StepFor(1);
    EXPECT_FLOAT_EQ(view_->Object().GetComponent<UIWidget>()->Alpha(), 1.f);
}

// A dying card greys, while a coloured copy of its picture burns away over it; coming back it takes its colours
// again. Neither leaves a shader or a copy behind.
TEST_F(BattleCardViewTest, ADyingCardGreysUnderItsDissolvingCopyAndComesBackInColour) {
    const Ref<UI_CardMiddle> picture = view_->CardMiddle();
    ASSERT_TRUE(picture && picture->m_CardImageForFX);
    const auto shader_of = [](const Ref<UIWidget>& widget) {
        return widget && widget->GetShader() ? std::string(widget->GetShader()->Name()) : std::string();
    };
    const auto copy = [&] { return Ref<UIWidget>(picture->m_CardImageForFX->GetUITexture()); };
    view_->Spawn(nullptr, false);
    view_->Begin(nullptr);
    Step();

    card_->SetHP(0, false);
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    view_->SetDead(wait, eBattleAllDeadType::None);
    StepFor(UIBattle_Card::CARD_DEAD_FX_DURATION * 0.5f);
    EXPECT_TRUE(picture->m_CardImageForFX->IsSetup()) << "the copy is made from the picture";
    EXPECT_EQ(shader_of(copy()), shaders::kDissolve);
    EXPECT_EQ(shader_of(Ref<UIWidget>(picture->CardImageLoader()->GetUITexture())), shaders::kGrayscale);
    StepFor(UIBattle_Card::CARD_DEAD_FX_DURATION);
    EXPECT_FALSE(picture->m_CardImageForFX->IsSetup()) << "the copy is unloaded when it has burnt away";
    EXPECT_EQ(shader_of(Ref<UIWidget>(picture->CardImageLoader()->GetUITexture())), shaders::kGrayscale)
        << "the grey is kept";
    ASSERT_TRUE(view_->GrayScaleFX());
    WaitEventDelegate::Release(wait);

    card_->SetHP(card_->HPMax(), false);
    const Shared<WaitEventDelegate> back = WaitEventDelegate::POP();
    view_->SetResurrection(back);
    StepFor(0.5f);
    EXPECT_EQ(shader_of(copy()), shaders::kBurn);
    EXPECT_TRUE(back->IsWaitting()) << "the waiter holds for the return to colour";
    StepFor(UIBattle_Card::CARD_RESURRECTION_FX_DURATION);
    EXPECT_FALSE(back->IsWaitting());
    EXPECT_NE(shader_of(Ref<UIWidget>(picture->CardImageLoader()->GetUITexture())), shaders::kGrayscale);
    EXPECT_FALSE(picture->m_CardImageForFX->IsSetup());
    WaitEventDelegate::Release(back);
}

// A card that dies quietly while small greys only its large picture, and leaves no coloured copy over either.
TEST_F(BattleCardViewTest, AQuietDeathGreysOnlyTheLargePictureAndLeavesNoCopyBehind) {
    ASSERT_TRUE(view_->CardLarge());
    const Ref<UI_CardLarge> large = view_->CardLarge()->CardLarge();
    ASSERT_TRUE(large);
    card_->SetHP(0, false);
    view_->SetDead(nullptr, eBattleAllDeadType::DieWhenBegin);
    StepFor(UIBattle_Card::CARD_DEAD_FX_DURATION + 0.5f);
    const Shared<Shader>& grey = Ref<UIWidget>(large->CardImageLoader()->GetUITexture())->GetShader();
    EXPECT_TRUE(grey && grey->Name() == shaders::kGrayscale);
    EXPECT_FALSE(large->m_CardImageForFX->IsSetup());
    EXPECT_FALSE(view_->CardMiddle()->m_CardImageForFX->IsSetup());
    EXPECT_FALSE(view_->GrayScaleFX());
}

// A card shown dead from the start is grey at once, and a view given back to its pool keeps no grey.
TEST_F(BattleCardViewTest, ACardDeadFromTheStartIsGreyAtOnceAndItsViewLetsGoOfTheGrey) {
    const Ref<UI_CardMiddle> picture = view_->CardMiddle();
    view_->SetCardDeadFX();
    Step();
    ASSERT_TRUE(Ref<UIWidget>(picture->CardImageLoader()->GetUITexture())->GetShader());
    EXPECT_EQ(std::string(Ref<UIWidget>(picture->CardImageLoader()->GetUITexture())->GetShader()->Name()),
              shaders::kGrayscale);
    EXPECT_FALSE(picture->m_CardImageForFX->IsSetup());
    view_->ReleaseAll();
    const Shared<Shader>& after = Ref<UIWidget>(picture->CardImageLoader()->GetUITexture())->GetShader();
    EXPECT_FALSE(after && std::string(after->Name()) == shaders::kGrayscale);
    EXPECT_FALSE(view_->GrayScaleFX());
}

}  // namespace
}  // namespace zqd
