/*
 * Exercises the battle loading panel on its own: the fixture instantiates its template under the
 * UI root, with no battle page around it. Each test picks a mode with Init, fills rows with Setup,
 * and then switches the panel on and off. Results are read back from the view's icon list and from
 * labels and tweens found by object name among its children, so a renamed object in the template
 * breaks these tests.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/templates/template.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_root.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/raid_room.h"
#include "player/player_data.h"
#include "screens/battle/ui_battle_loading_state.h"
#include "system/localize_text.h"
#include "tests/support/game/shell_test.h"
#include "ui/set_resolution.h"
#include "ui/widgets/ui_card_small.h"

namespace zqd {
namespace {

class BattleLoadingStateTest : public ShellTest {
protected:
    BattleLoadingStateTest() {
        const Ref<SceneObject> root = &SetResolution::Instance().m_UIRoot->Object();
        state_ = Template::Get("UIBattle_LoadingState")->Instantiate<UIBattle_LoadingState>(root);
        // The raid test gives row 1 this same name, so the colour of the player's own name can be
        // compared with that of another player.
        PlayerData::Instance().SetAccountNickName("Mirelle");
    }

    static Shared<CS_RaidPlayer> Player(std::string name, int card) {
        const Shared<CS_RaidPlayer> player = MakeShared<CS_RaidPlayer>();
        player->user_nickname = std::move(name);
        player->card_idn = card;
        return player;
    }

    // Returns the labels in the order in which the child search meets them, and the tests use the
    // position as the row number. Inactive children are included because the names are read before
    // the panel is shown.
    List<Ref<UILabel>> Names() const {
        List<Ref<UILabel>> names;
        for (const Ref<UILabel>& label : state_->GetComponentsInChildren<UILabel>(Inactive::Include)) {
            if (label->Object().Name() == "m_PlayerNames") names.Add(label);
        }
        return names;
    }

    Ref<UIBattle_LoadingState> state_;
};

TEST_F(BattleLoadingStateTest, ARaidShowsEachPlayersCardNameAndState) {
    state_->Init(eBattleMode::Raid);
    // Init alone makes all three raid rows, and each icon stays hidden until Setup is called for
    // its row.
    ASSERT_EQ(state_->PlayerIcons().Count(), 3);
    for (const Ref<UI_CardSmall>& icon : state_->PlayerIcons()) EXPECT_FALSE(icon->IsShow());

    state_->Setup(1, Player("Mirelle", 3));
    // The name is 3 + 5 + 4 = 12 characters as typed; if the brackets were read as markup, only
    // the 5 of the bare name would count.
    state_->Setup(2, Player("[b]Orvak[/b]", 16));
    // The first argument of Setup is the row itself, not the next free one: rows 1 and 2 are
    // filled and row 0 stays hidden.
    EXPECT_FALSE(state_->PlayerIcons()[0]->IsShow());
    EXPECT_TRUE(state_->PlayerIcons()[1]->IsShow());
    const List<Ref<UILabel>> names = Names();
    ASSERT_EQ(names.Count(), 3);
    EXPECT_EQ(names[1]->CharacterCount(), 7);
    // Another player's name is shown as typed, in the other colour.
    EXPECT_EQ(names[2]->CharacterCount(), 12);
    EXPECT_NE(names[1]->GradientTop(), names[2]->GradientTop());
    // Index 5 lies beyond the three rows, so this call has to pass without touching any of them.
    state_->Setup(5, Player("Nobody", 3));

    state_->SetConnected(1, false);
    state_->SetConnected(2, true);
    const List<Ref<LocalizeText>> states =
        state_->GetComponentsInChildren<LocalizeText>(Inactive::Include).FindAll([](const Ref<LocalizeText>& text) {
            return text->Object().Name() == "m_States";
        });
    ASSERT_EQ(states.Count(), 3);
    EXPECT_EQ(states[1]->GetText(), "Connecting…");
    EXPECT_EQ(states[2]->GetText(), "Ready");
    // The alpha tween runs only on the row that is still connecting; a ready row stands still.
    EXPECT_TRUE(states[1]->GetComponent<TweenAlpha>()->Enabled());
    EXPECT_FALSE(states[2]->GetComponent<TweenAlpha>()->Enabled());

    // Filling rows and setting their connection does not open the panel; that takes the explicit
    // call below.
    EXPECT_FALSE(state_->IsShow());
    state_->ShowNetworkStatePopup(true);
    EXPECT_TRUE(state_->IsShow());
    state_->UnInit();
    EXPECT_TRUE(state_->PlayerIcons().IsEmpty());
}

TEST_F(BattleLoadingStateTest, EachModeShowsItsOwnPanelOrNone) {
    // One view goes through all the cases in turn, so Init must also undo the mode before it. The
    // modes without a panel come last, where a panel left over from ArenaLab would show up as a
    // failure.
    const struct {
        eBattleMode mode;
        bool shown;
    } cases[] = {{eBattleMode::Arena, true},
                 {eBattleMode::PvPBattle, true},
                 {eBattleMode::ArenaLab, true},
                 {eBattleMode::WorldDungeon, false},
                 {eBattleMode::Duel, false}};
    for (const auto& c : cases) {
        state_->Init(c.mode);
        EXPECT_TRUE(state_->PlayerIcons().IsEmpty());
        // Without rows a player's set-up does nothing.
        state_->Setup(0, Player("Orvak", 3));
        // The label is found even in modes without a panel, since inactive children are searched
        // too; its empty text shows that the name was dropped.
        EXPECT_EQ(Names()[0]->Text(), "");
        state_->ShowNetworkStatePopup(true);
        EXPECT_EQ(state_->IsShow(), c.shown) << EnumName(c.mode);
        state_->ShowNetworkStatePopup(false);
        EXPECT_FALSE(state_->IsShow());
    }
}

}  // namespace
}  // namespace zqd
