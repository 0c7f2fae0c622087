/*
 * Writes the outcome of a boss battle into three labels and turns the rewards into rows, which
 * Reveal plays before it fades the button in. Setup and SetReward don't depend on each other, but
 * the rows have to be made before Reveal runs.
 */
#include "screens/results/ui_battle_result_guild_crack_boss.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/guild_battle.h"
#include "player/player_guild_data.h"
#include "system/global_data.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/framework/prefab_manager.h"

namespace zqd {

namespace {

constexpr float kButtonFadeSeconds = 0.5f;

}  // namespace

ZQD_UI_TEMPLATE(UI_BattleResult_GuildCrackBoss, "UI_BattleResult_GuildCrackBoss");
ZQD_DESCRIBE(UI_BattleResult_GuildCrackBoss) {
    ZQD_FIELDS(m_TextLeft, m_TextRight, m_DamageMeter);
}

void UI_BattleResult_GuildCrackBoss::Setup(int raid_idn, bool is_defeat, int64_t damage) {
    // A raid id without a config blanks both boss labels, so no placeholder text stays on screen.
    // The damage line doesn't need the config and is written either way.
    if (const Shared<CS_GuildCrackBossRaidConfig> config = PlayerGuildData::Instance().FindCrackBossConfig(raid_idn)) {
        m_TextLeft->SetText(config->boss_name);
        m_TextRight->SetText(GlobalData::GetLocalizeText(is_defeat ? "POPUP_BattleResult_GuildCrackBoss_BossDefeat"
                                                                   : "POPUP_BattleResult_GuildCrackBoss_BossLive"));
    } else {
        m_TextLeft->SetText("");
        m_TextRight->SetText("");
    }
    m_DamageMeter->SetText(GlobalData::GetLocalizeText("POPUP_BattleResult_GuildCrackBoss_Damage", damage));
}

void UI_BattleResult_GuildCrackBoss::SetReward(const SharedList<Shared<CS_RewardData>>& rewards) {
    MakeRows(rewards);
}

Routine UI_BattleResult_GuildCrackBoss::Reveal() {
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    // Waiting here holds the button back until the rows have finished.
    co_await RevealRows();
    FadeInForBackKey(m_ButtonWidget, kButtonFadeSeconds);
    WaitEventDelegate::Release(wait);
}

}  // namespace zqd
