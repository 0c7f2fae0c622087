/*
 * Drives the waiting panels through the alpha of their widgets, so a hidden panel is transparent
 * rather than inactive. Init records the battle mode and, for a raid, takes one small card per
 * slot from the pool. Setup and SetConnected then fill a row by its slot index, and
 * ShowNetworkStatePopup picks the panel from the recorded mode. Init has to come first, and UnInit
 * gives the cards back.
 */
#include "screens/battle/ui_battle_loading_state.h"

#include "base/guards.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/raid_room.h"
#include "player/player_data.h"
#include "system/localize_text.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_card_small.h"

namespace zqd {
namespace {

// Above the row's own frame and texts.
constexpr int kIconDepthStep = 20;

}  // namespace

ZQD_DESCRIBE(UIBattle_LoadingState) {
    // Entry n of the names, states, blinks and slots belongs to the same player row, so the four
    // lists must keep one order.
    ZQD_FIELDS(m_RaidLoadingPopup, m_ArenaLoadingPopup, m_PlayerNames, m_States, m_Alpha, m_PlayerSlot, m_Table);
}

void UIBattle_LoadingState::Init(eBattleMode mode) {
    mBattleMode = mode;
    // Cards of an earlier Init go back first, so calling it twice does not stack icons in the
    // slots.
    ResetAll(mPlayerIcon);
    for (const Ref<UILabel>& name : m_PlayerNames) name->SetText("");
    if (mode == eBattleMode::Raid) {
        for (const Ref<SceneObject>& slot : m_PlayerSlot) {
            PooledUI<UI_CardSmall> icon = PrefabManager::Instance().TakeUI<UI_CardSmall>(slot);
            icon->AddWidgetsDepth(kIconDepthStep, -1);
            icon->ClickEnable(false, {});
            icon->SetShow(false);
            mPlayerIcon.Add(std::move(icon));
        }
    }
    m_RaidLoadingPopup->SetAlpha(0);
    m_ArenaLoadingPopup->SetAlpha(0);
}

void UIBattle_LoadingState::Setup(int slot, const Shared<CS_RaidPlayer>& player) {
    const Ref<UI_CardSmall> icon = mPlayerIcon.HasIndex(slot) ? mPlayerIcon[slot].Get() : nullptr;
    // Outside a raid the icon list is empty, so this returns before any row is touched.
    if (!icon || !player) return;
    icon->SetShow(true);
    if (const Ref<UIWidget> widget = icon->GetComponent<UIWidget>()) widget->SetAlpha(1);
    icon->Setup(player->card_idn, false);
    if (const Ref<UILabel> name = m_PlayerNames.AtOr(slot)) {
        // A nickname is the player's own text: shown as typed.
        name->SetText(PlayerText(player->user_nickname));
        const bool own = player->user_nickname == PlayerData::Instance().AccountNickName();
        name->ApplyColorPreset(own ? "GreenGra" : "WhiteGra");
    }
    m_Table->Reposition();
}

void UIBattle_LoadingState::SetConnected(int slot, bool connected) {
    const Ref<LocalizeText> state = m_States.AtOr(slot);
    if (!state) return;
    state->SetText(connected ? "Battle_Load_Complete" : "Battle_Loading");
    // Full alpha is set by hand because the blink may have stopped at a fainter value.
    state->SetAlpha(1);
    if (const Ref<TweenAlpha> blink = m_Alpha.AtOr(slot)) blink->SetEnabled(!connected);
}

void UIBattle_LoadingState::ShowNetworkStatePopup(bool show) {
    const float alpha = show ? 1 : 0;
    switch (mBattleMode) {
        case eBattleMode::Arena:
        case eBattleMode::PvPBattle:
        case eBattleMode::ArenaLab: m_ArenaLoadingPopup->SetAlpha(alpha); break;
        case eBattleMode::Raid: m_RaidLoadingPopup->SetAlpha(alpha); break;
        // Other modes have no waiting panel, so the call changes nothing.
        default: break;
    }
}

bool UIBattle_LoadingState::IsShow() const {
    return m_RaidLoadingPopup->Alpha() > 0 || m_ArenaLoadingPopup->Alpha() > 0;
}

void UIBattle_LoadingState::UnInit() {
    ResetAll(mPlayerIcon);
}

}  // namespace zqd
