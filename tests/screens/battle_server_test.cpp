#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "client/network_content.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/content_server.h"
#include "net/packets/battle_action.h"
#include "net/packets/battle_card.h"
#include "net/packets/content_server.h"
#include "net/packets/raid_room.h"
#include "player/battle_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/battle/battle_finish_rules.h"
#include "screens/battle/battle_server_link.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_deck.h"
#include "screens/battle/ui_battle_ui.h"
#include "screens/battle/ui_battle_ui_arena_mode.h"
#include "screens/battle/ui_battle_vs_user.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "tables/client_string_data.h"
#include "tests/screens/battle_page_fixture.h"
#include "ui/anim/tween_shader.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_card_middle.h"

namespace zqd {
namespace {

// The battle server's batches and the connection's loss, on the prologue's loaded page.
class BattleServerTest : public LoadedBattlePageTest {
protected:
    BattleServerTest() { HoldBattle(); }

    Shared<BattleAction> Action(eBattleActionType type) {
        const Shared<BattleAction> action = page_->GetBattle()->POP_BattleAction();
        action->action_type = type;
        return action;
    }

    // A batch of the given actions that sets card 0 of the enemy deck to the hit points.
    CS2C_BattleActionNotify Batch(List<Shared<BattleAction>> actions, int hp) {
        CS2C_BattleActionNotify batch;
        batch.action_list = ShareList(std::move(actions));
        const auto state = MakeShared<CS_CardStateSync>();
        state->battle_deck_idx = Narrow<uint8_t>(page_->GetEnemyDeck()->GetCardDeck()->m_BattleIndex);
        state->card_idx = 0;
        state->hp = hp;
        state->hp_max = 5000;
        batch.card_state_sync_list = ShareList<Shared<CS_CardStateSync>>({state});
        return batch;
    }

    int EnemyHP() const { return CardView(1, 0)->GetCard()->m_HP(); }
};

TEST_F(BattleServerTest, ACommandWindowHoldsTheBatchesBehindItInTheirOrder) {
    page_->CS2C_BattleActionNotifyHandler(Batch({Action(eBattleActionType::S_CardActivated)}, 700));
    EXPECT_TRUE(page_->ServerLink().tmpSBBattleActionNotifyWaiting);
    EXPECT_EQ(EnemyHP(), 700) << "the batch that opens the window is applied";

    page_->CS2C_BattleActionNotifyHandler(Batch({}, 600));
    page_->CS2C_BattleActionNotifyHandler(Batch({}, 500));
    ASSERT_EQ(page_->ServerLink().tmpSBBattleActionNotifyWaitingQueue.Count(), 2);
    EXPECT_EQ(EnemyHP(), 700) << "held batches change nothing yet";
    EXPECT_EQ(page_->ServerLink().tmpSBBattleActionNotifyWaitingQueue[0]->card_state_sync_list->operator[](0)->hp, 600);
}

TEST_F(BattleServerTest, ANextWaveKeepsItsStatesAndMissingCardsAreSkipped) {
    const int before = EnemyHP();
    page_->CS2C_BattleActionNotifyHandler(Batch({Action(eBattleActionType::NextBattle)}, 100));
    EXPECT_EQ(EnemyHP(), before);
    ASSERT_TRUE(page_->ServerLink().tmpSBCardStateSyncForNextBattle);
    EXPECT_EQ(page_->ServerLink().tmpSBCardStateSyncForNextBattle->Count(), 1);

    CS2C_BattleActionNotify stray = Batch({}, 100);
    stray.card_state_sync_list->operator[](0)->card_idx = 40;
    stray.card_state_sync_list->operator[](0)->battle_deck_idx = 9;
    page_->CS2C_BattleActionNotifyHandler(stray);
    EXPECT_EQ(EnemyHP(), before);
}

TEST_F(BattleServerTest, TheTimeSyncTicksAndTakesThePlayTimeEvenWhenPaused) {
    CS2C_BattleTimeSyncNotify sync;
    sync.sync_delta_time = 0.1f;
    sync.sync_playing_time_real = 42.5f;
    sync.time_pause = true;
    page_->ServerLink().CS2C_BattleTimeSyncNotifyHandler(sync);
    EXPECT_TRUE(page_->TimePause());
    EXPECT_FLOAT_EQ(page_->GetBattle()->Time_PlayTotal, 42.5f);
}

// A battle built again on a rejoin has played none of its time until the server says how much it has: its clock
// shows nothing rather than the whole limit until then, and the time left as soon as the server's time comes, also
// when that came before the board began.
TEST_F(BattleServerTest, ARejoinedBattlesClockWaitsForTheTimeTheServerHasPlayed) {
    Battle& battle = *page_->GetBattle();
    battle.SetTimeout(300, 0, 0);
    battle.IsReturnBattle = true;
    const Ref<UIBattle_UI>& hud = page_->BattleUI();
    hud->BattleUIStart(page_->CardDecks()[0], page_->CardDecks()[1]);
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        ASSERT_FALSE(hud->m_TimeFrame->Object().ActiveSelf()) << "frame " << frame;
        ASSERT_NE(hud->m_TimeText->Text(), HalvTime::ParserTimeFormat(300)) << "frame " << frame;
    }

    for (const bool waiting_notice : {false, true}) {
        SCOPED_TRACE(waiting_notice ? "a command's waiting notice" : "the clock's notice");
        hud->BattleUIStart(page_->CardDecks()[0], page_->CardDecks()[1]);
        if (waiting_notice) {
            CS2C_BattleWaitingCommandNotify notice;
            notice.active_player_battle_idx = Narrow<uint8_t>(page_->GetEnemyDeck()->GetCardDeck()->m_BattleIndex);
            notice.sync_playing_time_real = 42.5f;
            page_->ServerLink().CS2C_BattleWaitingCommandNotifyHandler(notice);
        } else {
            CS2C_BattleTimeSyncNotify sync;
            sync.sync_playing_time_real = 42.5f;
            sync.time_pause = true;
            page_->ServerLink().CS2C_BattleTimeSyncNotifyHandler(sync);
        }
        EXPECT_TRUE(hud->m_TimeFrame->Object().ActiveSelf());
        EXPECT_EQ(hud->m_TimeText->Text(), HalvTime::ParserTimeFormat(300 - 42.5f));
    }
    hud->BattleUIStart(page_->CardDecks()[0], page_->CardDecks()[1]);
    EXPECT_TRUE(hud->m_TimeFrame->Object().ActiveSelf()) << "the time heard before the board began";
}

// A board that the player rejoins stands as the others see it from the frame in which it begins: a card shows nothing
// of itself before it is spawned, and then its bars and its whole picture, and a fallen one its grey, at once; the HUD
// is there without the fade of a battle's start.
TEST_F(BattleServerTest, ARejoinedBoardStandsWholeFromItsFirstFrame) {
    page_->GetBattle()->IsReturnBattle = true;
    const Ref<UIBattle_Card> view = CardView(1, 0);
    view->Init(view->GetCard(), page_->CardDecks()[1], page_, nullptr);
    EXPECT_EQ(view->m_GaugesRoot->Alpha(), 0);
    ASSERT_TRUE(view->CardMiddle() && view->CardMiddle()->CardImageLoader());
    EXPECT_FALSE(view->CardMiddle()->CardImageLoader()->m_SmoothedApply);

    view->Spawn(nullptr, false);
    EXPECT_EQ(view->m_GaugesRoot->Alpha(), 1);
    view->SetCardDeadFX();
    const Ref<TweenShader> grey = view->CardMiddle()->Object().GetComponent<TweenShader>();
    ASSERT_TRUE(grey);
    EXPECT_FALSE(grey->Enabled()) << "the grey is whole in this frame";

    const Ref<UIBattle_UI>& hud = page_->BattleUI();
    hud->m_AnchorParent->SetAlpha(0);
    hud->BattleUIStart(page_->CardDecks()[0], page_->CardDecks()[1]);
    hud->ShowStartedAtOnce();
    EXPECT_EQ(hud->m_AnchorParent->Alpha(), 1);
}

TEST_F(BattleServerTest, CrackBossNoticesAreIgnoredInOtherModes) {
    CS2C_RaidGuildCrackBossBattleActionNotify notify;
    const auto item = MakeShared<_P_RaidGuildCrackBossBattleActionData>();
    item->action_type = eBattleActionType::SeasonFinished;
    notify.action_list = ShareList<Shared<_P_RaidGuildCrackBossBattleActionData>>({item});
    const int queued = page_->GetBattle()->BattleActionList().Count();
    page_->ServerLink().CS2C_RaidGuildCrackBossBattleActionNotifyHandler(notify);
    EXPECT_EQ(page_->GetBattle()->BattleActionList().Count(), queued);
}

TEST_F(BattleServerTest, ADroppedContentConnectionReactsByItsCode) {
    const Shared<ContentServer> arena = NetworkContent::Instance().GetServer(eContentServerFlags::Arena);
    ASSERT_TRUE(arena);
    struct Case {
        int code;
        bool result;
        bool popup;
    };
    for (const Case& c : {Case{0, true, false}, Case{14, true, false}, Case{-7, false, false}, Case{7, false, true},
                          Case{108, true, true}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(page_->ServerLink().OnServerDisconnected(*arena, c.code, {}), c.result);
        Settle();
        const bool shown = bool(PopupManager::Instance().CurrentPopup());
        EXPECT_EQ(shown, c.popup);
        if (shown) PopupManager::Instance().CurrentPopup()->CloseDontCallback();
        Settle();
    }
    // The chat server's loss is none of the battle's business.
    const Shared<ContentServer> chat = NetworkContent::Instance().GetServer(eContentServerFlags::Chat);
    EXPECT_TRUE(page_->ServerLink().OnServerDisconnected(*chat, 7, {}));
}

// What a lost or forgotten battle tells the player is a text of the game's own, never a key shown raw.
TEST_F(BattleServerTest, EveryModesLostAndForgottenBattleHasItsText) {
    for (const eBattleMode mode : EnumValues<eBattleMode>()) {
        const BattleFinishRules::Rule& rule = BattleFinishRules::Of(mode);
        for (const std::string key : {rule.not_found_message, rule.lost_message}) {
            if (!key.empty()) EXPECT_TRUE(VRL::ClientStringData::Instance().Contains(key)) << key;
        }
    }
}

// A battle that the battle server runs, begun on its page.
class ServerBattleTest : public ShellTest {
protected:
    // The battle page of the battle just set up, once its battle has begun; none when no battle page loads.
    static Ref<PAGE_Battle> BegunBattlePage() {
        GameMain::Instance().LoadPage("PAGE_Battle", {});
        Settle();
        const Ref<PAGE_Battle> page = As<PAGE_Battle>(GameMain::Instance().CurrentPage());
        for (int i = 0; i < 600 && page && !page->BattleBegun(); ++i) Step();
        return page;
    }
};

// A battle against another player, which only the battle server's packets move.
class PvPBattleServerTest : public ServerBattleTest {
protected:
    PvPBattleServerTest() {
        BattlePageTest::MakeBattle();
        const auto user = [](int battle_index, int64_t account, int first) {
            const auto record = SamplePlayer<CS_PvPBattleUser, CS_AttributeCardBaseData>(battle_index, first);
            record->account_idx = account;
            // Each card fills its gauge in its time; only the server's packets move it.
            for (const auto& card : record->card_list) card->active_time = 3;
            return record;
        };
        EXPECT_TRUE(
            BattleData::Instance().SetupBattlePvP("", "", "", 20, 5, eBattleFlags{}, user(1, 11, 0), user(0, 22, 3)));
        page_ = BegunBattlePage();
    }

    CS2C_BattleActionNotify Batch(List<Shared<BattleAction>> actions, int hp) {
        CS2C_BattleActionNotify batch;
        batch.action_list = ShareList(std::move(actions));
        const auto state = MakeShared<CS_CardStateSync>();
        state->battle_deck_idx = 0;
        state->hp = hp;
        state->hp_max = 5000;
        batch.card_state_sync_list = ShareList<Shared<CS_CardStateSync>>({state});
        return batch;
    }
    Shared<BattleAction> Action(eBattleActionType type) {
        const Shared<BattleAction> action = page_->GetBattle()->POP_BattleAction();
        action->action_type = type;
        return action;
    }
    // The server's battle index 0 is the opponent's deck here.
    int EnemyHP() const { return page_->GetBattleDeck(0)->GetCard(0)->GetCard()->m_HP(); }

    Ref<PAGE_Battle> page_;
};

TEST_F(PvPBattleServerTest, HeldBatchesFollowInOrderAndNoNewOneOvertakesThem) {
    ASSERT_TRUE(page_);
    ASSERT_TRUE(page_->GetBattleDeck(0)->IsEnemy()) << "the own deck has battle index 1";
    page_->CS2C_BattleActionNotifyHandler(Batch({Action(eBattleActionType::S_CardActivated)}, 4000));
    page_->CS2C_BattleActionNotifyHandler(Batch({}, 3000));
    page_->CS2C_BattleActionNotifyHandler(Batch({}, 2000));
    page_->GetBattle()->ClearActions();
    // The window's end hands on the held batches: neither brings an action, so both follow at once.
    page_->CheckFinishedActionProcess("test", false);
    EXPECT_EQ(EnemyHP(), 2000);
    EXPECT_TRUE(page_->ServerLink().tmpSBBattleActionNotifyWaitingQueue.IsEmpty());

    // With one batch still held, a new one waits behind it.
    page_->CS2C_BattleActionNotifyHandler(Batch({Action(eBattleActionType::S_CardActivated)}, 1500));
    page_->CS2C_BattleActionNotifyHandler(Batch({Action(eBattleActionType::CastingSkill)}, 1400));
    page_->ServerLink().tmpSBBattleActionNotifyWaiting = false;
    page_->CS2C_BattleActionNotifyHandler(Batch({}, 1300));
    EXPECT_EQ(EnemyHP(), 1500);
    EXPECT_EQ(page_->ServerLink().tmpSBBattleActionNotifyWaitingQueue.Count(), 2);
}

// A reconnect's states name the cards of the step that fights now. While a step change that comes before them is still
// to be played, queued or held back by a command window, they wait for it, so that they land on that step's cards
// rather than on those of the step before.
TEST_F(PvPBattleServerTest, AReconnectWaitsForTheStepChangeBeforeIt) {
    ASSERT_TRUE(page_);
    CS2C_BattleReconnentAck reply;
    reply.is_success = true;
    const auto state = MakeShared<CS_CardBattleSync>();
    state->battle_deck_idx = 0;
    state->hp = 1000;
    state->hp_max = 5000;
    reply.card_state_sync_list = ShareList<Shared<CS_CardBattleSync>>({state});

    for (const bool held_back : {false, true}) {
        SCOPED_TRACE(held_back ? "behind a command window" : "queued for playback");
        page_->CS2C_BattleActionNotifyHandler(Batch({}, 4000));
        if (held_back) page_->CS2C_BattleActionNotifyHandler(Batch({Action(eBattleActionType::S_CardActivated)}, 4000));
        page_->CS2C_BattleActionNotifyHandler(Batch({Action(eBattleActionType::NextBattle)}, 3000));
        ASSERT_EQ(page_->ServerLink().tmpSBBattleActionNotifyWaitingQueue.Count(), held_back ? 1 : 0);
        page_->ServerLink().CS2C_BattleReconnentAckHandler(reply);
        EXPECT_EQ(EnemyHP(), 4000) << "the reply waits";
        page_->ServerLink().OnPlaybackStepped();
        EXPECT_EQ(EnemyHP(), 4000) << "the step change is still to be played";

        // Played: the window's end hands on what it held, and the playback drains.
        page_->GetBattle()->ClearActions();
        page_->CheckFinishedActionProcess("test", false);
        page_->GetBattle()->ClearActions();
        page_->ServerLink().OnPlaybackStepped();
        EXPECT_EQ(EnemyHP(), 1000) << "the reply takes effect once the step change has been played";
        EXPECT_FALSE(page_->ServerLink().tmpSBBattleActionNotifyWaiting);
    }
}

// A reconnect's card stands as the server's does at once, its action gauge too, rather than at the next tick.
TEST_F(PvPBattleServerTest, AReconnectFillsEachGaugeAsTheServerHasFilledIt) {
    ASSERT_TRUE(page_);
    const Ref<UIBattle_Card> view = page_->GetBattleDeck(0)->GetCard(0);
    ASSERT_GT(view->GetCard()->m_ActiveTime(), 0);
    CS2C_BattleReconnentAck reply;
    reply.is_success = true;
    const auto state = MakeShared<CS_CardBattleSync>();
    state->battle_deck_idx = 0;
    state->hp = state->hp_max = 5000;
    state->elapse_active_time = view->GetCard()->m_ActiveTime() * 0.4f;
    reply.card_state_sync_list = ShareList<Shared<CS_CardBattleSync>>({state});
    page_->ServerLink().CS2C_BattleReconnentAckHandler(reply);
    EXPECT_FLOAT_EQ(view->m_ActiveTimeGauge->GetValue(), 0.4f);
}

// The battle server keeps the clock of a battle against a player, so its menu holds nothing and does not say it does.
TEST_F(PvPBattleServerTest, TheMenuOfABattleThatRunsOnDoesNotSayPaused) {
    ASSERT_TRUE(page_);
    const Ref<UIBattle_UI> hud = page_->BattleUI();
    hud->_OnPauseClicked(true);
    ASSERT_TRUE(hud->IsUIPause());
    EXPECT_FALSE(page_->IsPause());
    EXPECT_EQ(hud->m_Menus.m_PauseTitle->GetText(), "The battle goes on");
    hud->OnPauseClose();
    EXPECT_FALSE(hud->IsUIPause());
}

// The arena lab's battle runs on the battle server too: its menu holds nothing and says so, and the page is not
// paused behind it.
class ArenaLabBattleMenuTest : public ServerBattleTest {};

TEST_F(ArenaLabBattleMenuTest, ItsMenuSaysTheBattleGoesOn) {
    BattlePageTest::MakeBattle();
    const auto user = [](int battle_index, int64_t player, int first) {
        const auto record = SamplePlayer<CS_ArenaLabBattleUser, CS_ArenaLabCardBaseData>(battle_index, first);
        record->player_idx = player;
        return record;
    };
    ASSERT_TRUE(BattleData::Instance().SetupBattleArenaLab(7, "", "", "", 20, 5, eBattleFlags{}, user(1, 11, 0),
                                                           user(0, 22, 3), {}, {}, {}, false));
    const Ref<PAGE_Battle> page = BegunBattlePage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->GetBattle()->WithServerSide());
    const Ref<UIBattle_UI> hud = page->BattleUI();
    hud->_OnPauseClicked(true);
    ASSERT_TRUE(hud->IsUIPause());
    EXPECT_FALSE(page->IsPause());
    EXPECT_EQ(hud->m_Menus.m_PauseTitle->GetText(), "The battle goes on");

    // Without the stage's restart it holds three entries, and its frame closes under the last as under four.
    LayoutBox::Flush();
    const SceneObject& frame = hud->m_Menus.m_PauseMenuParent->Object();
    Ref<SceneObject> last;
    int shown = 0;
    for (const Ref<SceneObject>& child : hud->m_Menus.m_PauseMenuGrid->GetChildList()) {
        if (!child->ActiveSelf()) continue;
        ++shown;
        last = child;
    }
    ASSERT_EQ(shown, 3);
    const Bounds outside = RelativeWidgetBounds(frame, frame);
    const Bounds first = RelativeWidgetBounds(frame, *hud->m_Menus.m_PauseMenuGrid->GetChildList().First());
    const Bounds closing = RelativeWidgetBounds(frame, *last);
    EXPECT_NEAR(closing.Min().y - outside.Min().y, 32, 1) << "the frame's own margin, and no empty row";
    EXPECT_LT(first.Max().y, RelativeWidgetBounds(frame, hud->m_Menus.m_PauseTitle->Object()).Min().y);
}

// One batch that brings what a buff did on the tick and the attack after it: once played, every card on the board
// shows the hit points of its model card.
TEST_F(PvPBattleServerTest, ABatchWithATicksDamageAndAnAttackPlaysBothOnTheBoard) {
    ASSERT_TRUE(page_);
    const auto damage = [](int value) {
        const auto action = MakeShared<CardAction>();
        action->action_type = eCardActionType::Damage;
        action->function_type = eFUNCTION_TYPE::Attack;
        action->intValue = value;
        return action;
    };
    const auto entry = [](int deck, int card, List<Shared<CardAction>> actions) {
        const auto record = MakeShared<CS_CardActions>();
        record->battle_deck_idx = Narrow<uint8_t>(deck);
        record->card_idx = Narrow<uint8_t>(card);
        record->action_list = std::move(actions);
        return record;
    };
    const auto state = [](int deck, int card, int lost) {
        const auto record = MakeShared<CS_CardStateSync>();
        record->battle_deck_idx = Narrow<uint8_t>(deck);
        record->card_idx = Narrow<uint8_t>(card);
        record->hp = 5000 - lost;
        record->hp_max = 5000;
        return record;
    };
    // Every card starts whole, on the board as in the model.
    for (int deck = 0; deck < 2; ++deck) {
        for (int card = 0; card < 3; ++card) {
            const Ref<UIBattle_Card> view = page_->GetBattleDeck(deck)->GetCard(card);
            view->GetCard()->Sync_CardState(*state(deck, card, 0));
            view->SetHpMonitor(5000, 0, false, 0, false);
        }
    }
    const Shared<BattleAction> attack = Action(eBattleActionType::FireAttack);
    attack->owner_battle_index = 1;
    attack->owner_card_index = 0;
    attack->target_battle_index = 0;
    attack->target_card_index = 0;
    CS2C_BattleActionNotify batch;
    batch.action_list = ShareList<Shared<BattleAction>>({attack});
    // The tick hurt the attack's target and one of the own cards; the attack then hit the target.
    batch.card_state_sync_list = ShareList<Shared<CS_CardStateSync>>({state(0, 0, 40 + 300), state(1, 1, 25)});
    batch.card_action_list =
        ShareList<Shared<CS_CardActions>>({entry(0, 0, {damage(40), damage(300)}), entry(1, 1, {damage(25)})});
    page_->CS2C_BattleActionNotifyHandler(batch);
    for (int i = 0; i < 1200 && (page_->HasActionProcess() || !page_->GetBattle()->BattleActionList().IsEmpty()); ++i)
        Step();
    ASSERT_FALSE(page_->HasActionProcess());
    StepFor(1);
    for (int deck = 0; deck < 2; ++deck) {
        for (int card = 0; card < 3; ++card) {
            SCOPED_TRACE(testing::Message() << "deck " << deck << " card " << card);
            const Ref<UIBattle_Card> view = page_->GetBattleDeck(deck)->GetCard(card);
            EXPECT_EQ(view->HPTarget(), view->GetCard()->m_HP());
        }
    }
}

// The opponent's plate counts down while it is away, with the wait's popup, and stops once it is back.
TEST_F(PvPBattleServerTest, AnAbsentOpponentShowsItsCountdownUntilItComesBack) {
    ASSERT_TRUE(page_);
    const Ref<UIBattle_UI> hud = page_->BattleUI();
    const Ref<UIBattle_UIArenaMode> arena = Cast<UIBattle_UIArenaMode>(hud->ArenaMode());
    const Ref<UIBattle_VSUser>& rival = arena->m_VSUsers[1];
    BattleData& data = BattleData::Instance();
    data.SetInNetworkPlayerState(11, BattleData::eNetworkBattlePlayerState::Online);
    data.SetInNetworkPlayerState(22, BattleData::eNetworkBattlePlayerState::Offline);

    hud->UpdateNetworkState(30);
    Settle();
    EXPECT_TRUE(rival->IsNetWaiting());
    EXPECT_FALSE(arena->m_VSUsers[0]->IsNetWaiting()) << "only the opponent's plate waits";
    EXPECT_GT(rival->m_NetWaitIcon->Alpha(), 0) << "the icon blinks";
    EXPECT_EQ(TopPopup(), "POPUP_Progress");
    StepFor(2);
    EXPECT_LT(rival->NetWaitTimeout(), 29);
    EXPECT_EQ(rival->m_NetWaitTimeText->Text(), std::to_string(static_cast<int>(rival->NetWaitTimeout())));

    data.SetInNetworkPlayerState(22, BattleData::eNetworkBattlePlayerState::Online);
    hud->UpdateNetworkState(30);
    Settle();
    EXPECT_FALSE(rival->IsNetWaiting());
    EXPECT_EQ(rival->m_NetWaitIcon->Alpha(), 0);
    EXPECT_NE(TopPopup(), "POPUP_Progress");
}

// The own turn panel slides into the lower left corner and pushes the control buttons aside, and they come back
// when it goes.
TEST_F(PvPBattleServerTest, TheControlButtonsMakeRoomForTheOwnTurnPanel) {
    ASSERT_TRUE(page_);
    const Ref<UIBattle_UI> hud = page_->BattleUI();
    const Ref<UIBattle_UIArenaMode> arena = Cast<UIBattle_UIArenaMode>(hud->ArenaMode());
    SceneObject& grid = hud->m_Menus.m_LB_buttons_grid->Object();
    SceneObject& panel = arena->m_TurnInfo[0]->Object();
    const float grid_home = grid.Position().x;

    hud->ShowCommandWaiting(true, 12, 0);
    const float panel_hidden = panel.Position().x;
    StepFor(1);
    const float travel = panel.Position().x - panel_hidden;
    EXPECT_GT(travel, 0);
    EXPECT_NEAR(grid.Position().x - grid_home, travel, 0.01f);

    hud->HideCommandWaiting(true);
    StepFor(1);
    EXPECT_NEAR(grid.Position().x, grid_home, 0.01f);
}

}  // namespace
}  // namespace zqd
