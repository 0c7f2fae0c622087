/*
 * Fills the result panel of a tower climb and plays its reveal. SetClearInfo and SetReward supply
 * the texts, rows and buff tips, and they have to run before Reveal, which shows the rows,
 * presents card rewards and fades in the button. The back key opens when no popup takes over: at
 * the end of the fade, or once the second tower's notice closes with no unlock popup to follow.
 * Closing an unlock popup closes this panel too.
 */
#include "screens/results/ui_battle_result_soul_tower.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/reward.h"
#include "player/battle_data.h"
#include "player/player_data.h"
#include "player/player_game_buff_data.h"
#include "player/player_soul_tower_data.h"
#include "screens/results/result_panel_parts.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/requests/reward.h"
#include "ui/services/tutorial.h"
#include "ui/widgets/ui_game_buff_tip.h"

namespace zqd {

namespace {

constexpr float kButtonFadeSeconds = 0.5f;

// Stops at the first match, so duplicates make no difference, and an empty list gives false.
bool HasReward(const List<Shared<CS_RewardData>>& rewards, eREWARD_TYPE type) {
    return static_cast<bool>(FirstWith(rewards, &CS_RewardData::reward_type, type));
}

}  // namespace

ZQD_UI_TEMPLATE(UI_BattleResult_SoulTower, "UI_BattleResult_SoulTower");
ZQD_DESCRIBE(UI_BattleResult_SoulTower) {
    ZQD_FIELDS(m_Floor, m_Time);
}

void UI_BattleResult_SoulTower::SetClearInfo(int floor, float time) {
    m_Floor->SetText(GlobalData::GetLocalizeText("POPUP_BattleResult_SoulTower_Floor", floor));
    m_Time->SetText(Format("( {0} )", HalvTime::ParserByMinSec(time, true)));
}

void UI_BattleResult_SoulTower::SetReward(const SharedList<Shared<CS_RewardData>>& rewards,
                                          const Shared<CS_RewardApplyData>& apply_data) {
    // When no rows are made, the apply data and the tips stay untouched.
    if (!MakeRows(rewards)) return;
    mRewardApplyData = apply_data;
    // The tips fill from the first slot: gold's, then the two of the sweep tickets.
    const PlayerGameBuffData& buffs = PlayerGameBuffData::Instance();
    int slot = 0;
    const auto prepare = [&](eGameBuffType type) {
        const Records<CS_GameBuffData> active = buffs.GetBuff(type);
        // A buff that is not active uses up no slot, so later ones move up: with no gold buff but
        // both ticket buffs active, the tickets take slots 0 and 1. The count check drops tips
        // beyond what the layout offers.
        if (active.IsEmpty() || slot >= m_GameBuffTips.Count()) return;
        m_GameBuffTips[slot++]->PreSetupBuffOnly(active, eGameBuffIconCategory::gamebuff_event);
    };
    if (HasReward(mRealRewardList, eREWARD_TYPE::Gold)) prepare(eGameBuffType::SoulTowerGoldUp);
    if (HasReward(mRealRewardList, eREWARD_TYPE::SweepTicket)) {
        prepare(eGameBuffType::SoulTowerSweepTicketCountUp);
        prepare(eGameBuffType::SoulTowerSweepTicketDrop);
    }
}

Routine UI_BattleResult_SoulTower::Reveal() {
    // Held across both awaits and released before the button fades in.
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    co_await RevealRows();
    co_await ResultPanelParts::PresentCardRewards(mRealRewardList, mRewardApplyData);
    WaitEventDelegate::Release(wait);
    const auto fade = TweenAlpha::Begin(&m_ButtonWidget->Object(), kButtonFadeSeconds, 1.0f);
    PlayerSoulTowerData& towers = PlayerSoulTowerData::Instance();
    if (towers.TempTower2Unlokced) {
        // Cleared before the notice opens, so the news is told once.
        towers.TempTower2Unlokced = false;
        const auto request = MakeShared<POPUPUnlockContentsProperty>();
        request->m_CustomIcon = "SoulTower2";
        request->m_CustomText = "POPUP_BattleResult_SoulTower_Tower2Unlocked";
        request->m_Callback = Bind(this, &UI_BattleResult_SoulTower::OnCheckTower2Unlock);
        PopupManager::Instance().OpenPopup(request);
        // The check for other unlocks is not lost by leaving here: the notice's callback,
        // OnCheckTower2Unlock, makes it.
        co_return;
    }
    const bool opened =
        Tutorial::Current().CheckAllUnlockedPopup(Bind(this, &UI_BattleResult_SoulTower::OnCloseUnlockPopup));
    // With an unlock popup open the back key stays shut, since closing that popup closes the panel
    // anyway.
    if (!opened) fade->on_finished_once.Set(Bind(this, [this] { mBackKeyPossible = true; }));
}

void UI_BattleResult_SoulTower::OnCheckTower2Unlock(int /*button*/, const ValueList& /*params*/) {
    // The key opens at once here rather than at a fade's end, because the fade was started before
    // the notice appeared.
    if (!Tutorial::Current().CheckAllUnlockedPopup(Bind(this, &UI_BattleResult_SoulTower::OnCloseUnlockPopup)))
        mBackKeyPossible = true;
}

void UI_BattleResult_SoulTower::OnCloseUnlockPopup(int /*button*/, const ValueList& /*params*/) {
    // Cleared before the close, so whatever runs on closing finds no page remembered.
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE.clear();
    InvokeClose();
}

}  // namespace zqd
