#include "screens/battle/ui_battle_ui_raid_mode.h"

#include "base/log.h"
#include "engine/scene/describe.h"
#include "screens/battle/ui_battle_talk.h"
#include "ui/anim/wait_event_delegate.h"

namespace zqd {

ZQD_DESCRIBE(UIBattle_UIRaidMode) {
    ZQD_OPTIONAL_FIELDS(m_BossAnnounce, m_RewardPosition);
}

void UIBattle_UIRaidMode::CheckBossAnnounce(const Shared<WaitEventDelegate>& /*wait*/) {
    NotBuilt("raid boss announcements");
}

void UIBattle_UIRaidMode::ShowAnnounce(const std::string& text, const Shared<WaitEventDelegate>& wait) {
    if (text.empty() || !m_BossAnnounce) return;
    m_BossAnnounce->AddTalk(text, wait ? wait->GetCallback() : Action{});
}

void UIBattle_UIRaidMode::ShowPlayerHistory(const std::string& /*text*/) {
    NotBuilt("raid history ticker");
}

void UIBattle_UIRaidMode::UpdateBattlePlayerCount(int /*count*/) {
    NotBuilt("guild crack boss player count");
}

}  // namespace zqd
