#pragma once

#include <string>
#include <string_view>

#include "base/ref.h"
#include "base/shared.h"

namespace zqd {

class Battle;
class Camera;
struct CardAction;
class GameTweenContainer;
class PAGE_Battle;
class UIBattle_Background;
class UIBattle_BattleFront;
class UIBattle_Board;
class UIBattle_Card;
class UIBattle_CommandContainer;
class UIBattle_TextContainer;
class UIBattle_Top;
class UIBattle_UI;
class UIPanel;
class UISprite;
class UIWidget;
class WaitEventDelegate;
enum class eBattleTextType : uint8_t;

// What stands over and around the board: the HUD and the page's other widgets, set up and torn down in their order,
// the panels by name, the floating texts over the cards, the dark behind a wide skill, and the player's automatic
// play, first skill and speed, which the HUD's buttons change and each mode keeps in the saves.
class BattleHudController : public Trackable {
public:
    // The page's widgets and panels, as its template binds them.
    struct Widgets {
        Ref<UIWidget> main_root;
        Ref<UIBattle_Background> background;
        Ref<UIBattle_Board> board;
        Ref<GameTweenContainer> board_tween;
        Ref<UISprite> deck_back_blackout;
        Ref<UIBattle_BattleFront> front;
        Ref<UIBattle_Top> top;
        Ref<UIBattle_UI> ui;
        Ref<UIBattle_CommandContainer> commands;
        Ref<UIBattle_CommandContainer> item_commands;
        Ref<UIPanel> panel_background, panel_board, panel_battle, panel_enemy_deck, panel_self_deck, panel_board_top,
            panel_battle_front, panel_top, panel_ui, panel_command_front, panel_ui_front;
    };

    void Attach(Widgets widgets) { mWidgets = std::move(widgets); }
    // The widgets taken from the template; empty before the set-up.
    const Widgets& Views() const { return mWidgets; }

    // --- Set-up and tear-down ---
    // The background, board, front, HUD and top, which answer to the page.
    void InitViews(PAGE_Battle& page);
    // The dark behind the decks, sized to the screen and hidden, and both command columns.
    void InitCommands(PAGE_Battle& page);
    // The background stays in front of the battle camera and goes onto the battle layer with the board's tween and
    // top panel, so that the camera's moves move it.
    void MoveBackgroundToBattleCamera(const Ref<Camera>& camera, int layer);
    // The HUD, front, board, background, top and command columns, the background panel back under the root.
    void UnInitViews();
    // The panels by name, for the board's effect layers and the card views' depths; none before the set-up.
    const Ref<UIPanel>& Panel(std::string_view name) const;

    // --- Texts and the dark ---
    // The top layer's texts for a card shown large, the board's for one in its deck.
    Ref<UIBattle_TextContainer> TextContainerFor(const UIBattle_Card& card) const;
    // A card action's floating text; returns when the next text may start.
    float ShowBattleText(Ref<UIBattle_Card> card, const Shared<CardAction>& action, float start_delay,
                         bool& forced_waiting);
    // A word text over a card; returns when the next may start.
    float ShowBattleTextDirect(Ref<UIBattle_Card> card, const std::string& text, eBattleTextType type, float delay);
    void FadeDeckBackBlackout(bool in);
    void CloseCommandContainers(const Shared<WaitEventDelegate>& wait);

    // --- Automatic play, first skill and speed ---
    // Each setter stores and saves for the battle's mode: none is saved without a battle, the first skill only
    // where automatic play is allowed, and the speed needs the battle.
    bool IsCurrentAutoBattle() const { return mIsCurrentAutoBattle; }
    void SetIsCurrentAutoBattle(const Battle* battle, bool value);
    // Stores without saving, as a reconnect does before the HUD switches automatic play back on.
    void SetAutoBattleUnsaved(bool value) { mIsCurrentAutoBattle = value; }
    bool IsCurrentAutoFirstSkillBattle() const { return mIsCurrentAutoFirstSkillBattle; }
    void SetIsCurrentAutoFirstSkillBattle(const Battle* battle, bool value);
    int CurrentBattleSpeedIdx() const { return mCurrentBattleSpeedIdx; }
    void SetCurrentBattleSpeedIdx(const Battle* battle, int value);
    // What the battle begins with: automatic play by the battle's flags and the saves, the saved speed where speed
    // applies, and the saved first skill handed to the own deck. Nothing is saved.
    void ApplyStartSettings(Battle& battle);

private:
    Widgets mWidgets;
    bool mIsCurrentAutoBattle = false;
    bool mIsCurrentAutoFirstSkillBattle = true;
    int mCurrentBattleSpeedIdx = 0;
};

}  // namespace zqd
