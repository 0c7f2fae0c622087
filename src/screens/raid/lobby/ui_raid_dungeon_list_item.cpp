/*
 * Shows one raid of the lobby list and keeps its remaining time up to date. Setup looks the raid
 * up, fills the boss card, banner and names from one of its stages, then SetupDetail branches on
 * the content type to choose the visible groups and the dark cover. The guild boss and crack boss
 * branches may start a countdown, which OnLateUpdate redraws about once a second. Init has to run
 * before Setup, because it takes the pooled boss card that Setup fills.
 */
#include "screens/raid/lobby/ui_raid_dungeon_list_item.h"

#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/guild_battle.h"
#include "net/packets/raid.h"
#include "net/packets/reward.h"
#include "player/player_data.h"
#include "player/player_game_item_data.h"
#include "player/player_guild_data.h"
#include "player/player_raid_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/raid/lobby/page_raid_lobby.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "system/url_data.h"
#include "tables/card_info.h"
#include "tables/raid_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_card_small.h"

namespace zqd {

ZQD_DESCRIBE(UIRaidDungeonListItem) {
    ZQD_FIELDS(m_DarkCover, m_BGLoader, m_BossNick, m_BossName, m_Description, m_CardParent, m_GaugeRoot, m_Gauge,
               m_GaugeTitle, m_GaugeText, m_TimeRoot, m_TimeText, m_SelectedFrame, m_PaidGameItemBG, m_PaidGameItem,
               m_CrackBossHPGaugeRoot, m_CrackBossHPGauge, m_CrackBossHPPercentText);
    ZQD_HANDLERS(OnSelectedClicked);
}

namespace {

DateTime Now() {
    return HalvTime::REAL_TIME();
}

void Show(const Ref<UIWidget>& widget, bool on) {
    // Hiding goes through alpha alone, so this call leaves the widget's object active.
    widget->SetAlpha(on ? 1 : 0);
}

}  // namespace

void UIRaidDungeonListItem::Init(const Ref<PAGE_RaidLobby>& page) {
    mRaidLobby = page;
    mBossCard = PrefabManager::Instance().TakeUI<UI_CardSmall>(m_CardParent);
    mBossCard->AddWidgetsDepth(10, 50);
    mBossCard->ClickEnable(false, {});
    SetEmpty();
}

void UIRaidDungeonListItem::UnInit() {
    mBossCard.Reset();
    mRaidLobby = nullptr;
    mRaidIDN = 0;
}

// Also the way out of Setup for an unknown raid number. Either the zero mRaidIDN or the cleared
// mExpireTimeCheck is enough to make OnLateUpdate return at once.
void UIRaidDungeonListItem::SetEmpty() {
    mRaidIDN = 0;
    m_BossNick->SetText("");
    m_BossName->SetText("");
    m_Description->SetText("");
    Show(m_GaugeRoot, false);
    Show(m_TimeRoot, false);
    mExpireTimeCheck = false;
    SetSelected(false);
    if (mBossCard) mBossCard->SetShow(false);
}

void UIRaidDungeonListItem::SetSelected(bool selected) {
    Show(m_SelectedFrame, selected);
}

void UIRaidDungeonListItem::Setup(int raid_idn) {
    const auto raid = RaidInfoManager::Instance().GetInfoByIntKey(raid_idn);
    if (!raid) return SetEmpty();
    mRaidIDN = raid_idn;
    mIsCrackBoss = raid->ContentType == eRAID_CONTENT_TYPE::GuildCrackBoss;
    int stage_number = 1;
    // A crack boss is drawn from the stage of its current phase: in phase 3, card, banner and
    // names come from stage 3. Stage 1 is the fallback when the guild has no info on the boss or
    // the raid has no stage for that phase.
    if (mIsCrackBoss) {
        const auto info = PlayerGuildData::Instance().FindCrackBossInfo(raid_idn);
        if (info && raid->GetStage(info->current_phase)) stage_number = info->current_phase;
    }
    const auto stage = raid->GetStage(stage_number);

    const auto boss = stage ? CardInfoManager::Instance().GetInfoByStrKey(stage->BossCardID) : nullptr;
    // The stage or its card info may be missing; the row then hides the card but still shows the
    // names.
    mBossCard->SetShow(boss != nullptr);
    if (boss) {
        mBossCard->Setup(boss);
        mBossCard->HideCardType();
    }
    if (stage) {
        const URLData::Image image = URLData::GetDungeonImageURL(eDUNGEON_IMAGE_TYPE::ISIZE, stage->DungeonListImage);
        // The image is reloaded only when its tag differs, so setting the row up again with the
        // same banner keeps the picture already there.
        if (m_BGLoader->ImageTag() != image.tag) {
            m_BGLoader->UnSet();
            m_BGLoader->Setup(image.tag, image.url, image.file_path);
        }
    }
    m_BossNick->SetText(PlayerRaidData::GetBossNickKey(raid->ID, stage_number));
    m_BossName->SetText(PlayerRaidData::GetBossNameKey(raid->ID, stage_number));
    SetupDetail(raid_idn);
    SetSelected(false);
}

void UIRaidDungeonListItem::SetStageLevelCover(int raid_idn) {
    const auto raid = RaidInfoManager::Instance().GetInfoByIntKey(raid_idn);
    const int level = PlayerData::Instance().AccountLevel();
    bool reachable = false;
    if (raid) {
        // One stage within reach is enough to lift the cover: with stages that ask for levels 20,
        // 40 and 60, an account at 25 sees the raid uncovered. An unknown raid or an empty stage
        // list stays covered.
        for (const auto& stage : raid->RaidStageList()) reachable |= level >= stage->ReqLevel;
    }
    m_DarkCover->SetAlpha(reachable ? 0 : 1);
}

// Stores the moment of the end, not the seconds left, so each redraw works from the clock and
// uneven frames add no drift.
void UIRaidDungeonListItem::StartCountdown(DateTime end) {
    mExpireTimeCheck = true;
    mExpireTime = end;
    // The first redraw comes with the next frame.
    _tmp_one_sec = 1;
}

void UIRaidDungeonListItem::SetupDetail(int raid_idn) {
    // Stops a countdown left over from the raid this row showed before; a branch below starts a
    // new one if it has an end time.
    mExpireTimeCheck = false;
    m_Description->SetText("");
    const auto raid = RaidInfoManager::Instance().GetInfoByIntKey(raid_idn);
    const auto hide_groups = [&] {
        Show(m_GaugeRoot, false);
        Show(m_TimeRoot, false);
        Show(m_PaidGameItemBG, false);
        Show(m_CrackBossHPGaugeRoot, false);
    };
    // The raid is used without a null test because Setup, the only caller, has already returned if
    // the same lookup failed.
    switch (raid->ContentType) {
        case eRAID_CONTENT_TYPE::PrisonBoss: hide_groups(); return SetStageLevelCover(raid_idn);
        case eRAID_CONTENT_TYPE::GuildBoss: return SetupGuildBoss(raid_idn);
        case eRAID_CONTENT_TYPE::PrisonBoss2: {
            hide_groups();
            const auto config = PlayerRaidData::Instance().FindConfig<CS_PrisonBoss2Config>(raid->ContentType);
            const auto times = config ? config->open_time_list : nullptr;
            const auto entry = times ? FirstWith(*times, &CS_RaidOpenTime::raid_idn, raid_idn) : nullptr;
            // Level decides the cover only when no open time is listed for this raid. Once an
            // entry is found, its open times alone decide.
            if (!entry) return SetStageLevelCover(raid_idn);
            m_Description->SetText(entry->description);
            m_DarkCover->SetAlpha(entry->IsAvailableTime(Now()) ? 0 : 1);
            return;
        }
        case eRAID_CONTENT_TYPE::InstanceBoss: return SetupInstanceBoss(raid_idn);
        case eRAID_CONTENT_TYPE::GuildCrackBoss: return SetupCrackBoss(raid_idn);
        default: return SetStageLevelCover(raid_idn);
    }
}

void UIRaidDungeonListItem::SetupGuildBoss(int raid_idn) {
    Show(m_GaugeRoot, true);
    Show(m_PaidGameItemBG, false);
    Show(m_CrackBossHPGaugeRoot, false);
    m_GaugeTitle->SetText("PAGE_RaidLobby_Content_GuildBoss_GuageTitle");
    const PlayerGuildData& guild = PlayerGuildData::Instance();
    const auto config = guild.FindGuildBossRaidConfig(raid_idn);
    const auto value = guild.FindGuildBossRaidValue(raid_idn);
    if (config && value && value->IsOpend(Now(), config->guild_raid_rune)) {
        // The gauge counts down what is left: with 10 runes configured and 4 played, the text
        // reads 6 / 10 and the gauge stands at 0.6. The cast to float keeps the fraction, and a
        // configured 0 gives an empty gauge instead of a division by zero.
        const int left = config->guild_raid_rune - value->played_guild_raid_rune;
        m_GaugeText->SetText(Format("{0} / {1}", left, config->guild_raid_rune));
        m_Gauge->SetValue(config->guild_raid_rune > 0 ? static_cast<float>(left) / config->guild_raid_rune : 0);
        Show(m_TimeRoot, true);
        StartCountdown(value->expire_time);
        return SetStageLevelCover(raid_idn);
    }
    m_GaugeText->SetText("0 / 0");
    m_Gauge->SetValue(0);
    Show(m_TimeRoot, config != nullptr);
    // While the raid is not open the label holds the configured minutes as a fixed text, with no
    // countdown, and the row is covered whatever the account's level.
    if (config) m_TimeText->SetText(HalvTime::ParserMinutes(config->open_time_minutes));
    m_DarkCover->SetAlpha(1);
}

void UIRaidDungeonListItem::SetupInstanceBoss(int raid_idn) {
    Show(m_GaugeRoot, false);
    Show(m_CrackBossHPGaugeRoot, false);
    Show(m_TimeRoot, false);
    Show(m_PaidGameItemBG, false);
    const auto costs = PlayerRaidData::Instance().GetOpenCosts(eRAID_CONTENT_TYPE::InstanceBoss, raid_idn);
    // Only the first cost paid with a game item is shown, and the number is how many the player
    // holds, not the price. A null cost list is replaced by an empty one, so the loop just does
    // not run.
    for (const auto& cost : costs ? *costs : List<Shared<CS_RaidOpenCostData>>()) {
        if (!cost->cost_data || cost->cost_data->reward_type != eREWARD_TYPE::GameItem) continue;
        Show(m_PaidGameItemBG, true);
        m_PaidGameItem->SetText("PAGE_RaidLobby_Content_InstanceBoss_PaidGameItem",
                                {PlayerGameItemData::Instance().GetItemCount(cost->cost_data->reward_value)});
        break;
    }
    SetStageLevelCover(raid_idn);
}

void UIRaidDungeonListItem::SetupCrackBoss(int raid_idn) {
    Show(m_GaugeRoot, false);
    Show(m_PaidGameItemBG, false);
    Show(m_CrackBossHPGaugeRoot, true);
    // Zeroed before any early return, so a row without boss info, or with a maximum below 1, does
    // not keep the numbers of the raid shown before.
    m_CrackBossHPGauge->SetValue(0);
    m_CrackBossHPPercentText->SetText("0%");
    Show(m_TimeRoot, false);
    const PlayerGuildData& guild = PlayerGuildData::Instance();
    const auto info = guild.FindCrackBossInfo(raid_idn);
    if (!info) return SetStageLevelCover(raid_idn);
    if (info->boss_hp_max >= 1) {
        // With 250 of 1000 hit points left the ratio is 0.25, which fills a quarter of the gauge.
        const double ratio = static_cast<double>(info->boss_hp_current) / info->boss_hp_max;
        m_CrackBossHPGauge->SetValue(static_cast<float>(ratio));
        m_CrackBossHPPercentText->SetText(ToText(ratio, "P2"));
    }
    const std::string finished = GlobalData::GetLocalizeText("PAGE_RaidLobby_GuildCrackBoss_BossFinished");
    // A missing configuration counts as finished and covers the row without looking at the level.
    if (!guild.CrackBossConfig()) {
        m_TimeText->SetText(finished);
        m_DarkCover->SetAlpha(1);
        return;
    }
    Show(m_TimeRoot, true);
    bool battle_finished = true;
    const auto battle =
        FirstWith(guild.BattleInfoList(), &CS_GuildBattleData::battle_type, eGuildBattleType::GuildCrackBossRaid);
    // The battle counts as running only while its end time is still ahead; a missing battle or
    // missing boss data is treated like one that is over.
    if (battle && battle->crack_boss_data && battle->crack_boss_data->end_time > Now()) {
        battle_finished = false;
        StartCountdown(battle->crack_boss_data->end_time);
    } else {
        m_TimeText->SetText(finished);
    }
    // MinValue means that no finish time has been set. Any other value covers the row even if the
    // battle's own time is still running, and only a row that passes this test is judged by level.
    if (battle_finished || info->boss_finished_time != DateTime::MinValue()) {
        m_DarkCover->SetAlpha(1);
        return;
    }
    SetStageLevelCover(raid_idn);
}

void UIRaidDungeonListItem::OnLateUpdate() {
    if (mRaidIDN == 0 || !mExpireTimeCheck) return;
    if (_tmp_one_sec >= 1) {
        // Subtracting 1 instead of resetting to 0 carries the rest over: a frame that arrives at
        // 1.02 leaves 0.02 towards the next redraw. The unscaled delta keeps the pace independent
        // of the game's time scale.
        _tmp_one_sec -= 1;
        const DateTime now = Now();
        m_TimeText->SetText(
            GlobalData::GetLocalizeText("PAGE_RaidLobby_Content_ExpireTime", HalvTime::ParserShort(mExpireTime - now)));
        // Has to follow the redraw above, which would otherwise overwrite the finished text.
        // Clearing mExpireTimeCheck makes this the last redraw until a new countdown starts.
        if (now >= mExpireTime && mIsCrackBoss) {
            m_TimeText->SetText(GlobalData::GetLocalizeText("PAGE_RaidLobby_GuildCrackBoss_BossFinished"));
            m_DarkCover->SetAlpha(1);
            mExpireTimeCheck = false;
        }
    }
    _tmp_one_sec += Time::UnscaledDelta();
}

void UIRaidDungeonListItem::OnSelectedClicked() {
    SoundManager::Instance().PlayOneShot(PAGE_RaidLobby::eSound::UI_SelectStage);
    if (mRaidLobby) mRaidLobby->OnDungeonSelected(mRaidIDN, false);
}

}  // namespace zqd
