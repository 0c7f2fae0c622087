/*
 * Decides whether a small alarm badge is lit and switches its visuals to match. The badge's text
 * id picks a condition from a fixed table, or the item shop's own path, and the condition asks the
 * player data singletons at that moment. StateUpdate puts the badge out, evaluates the condition
 * and lights the badge again if it holds. The answer is not stored, so a change in the player data
 * shows only after the next StateUpdate. Some conditions also read the badge's integer, and those
 * stay dark while it is 0.
 */
#include "ui/widgets/ui_simple_icon_alarm.h"

#include <functional>
#include <map>

#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/ui_tweener.h"
#include "net/packets/account_enums.h"
#include "net/packets/account_login_enums.h"
#include "net/packets/config.h"
#include "net/packets/guild.h"
#include "player/player_achieve_data.h"
#include "player/player_card_data.h"
#include "player/player_collection_data.h"
#include "player/player_data.h"
#include "player/player_duel2_data.h"
#include "player/player_event_data.h"
#include "player/player_friend_data.h"
#include "player/player_guild_data.h"
#include "player/player_mission_data.h"
#include "player/player_package_data.h"
#include "player/player_shop_data.h"
#include "player/player_soul_tower_data.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "tables/achievement_info.h"
#include "ui/anim/game_tween.h"
#include "ui/anim/game_tween_anim.h"
#include "ui/anim/game_tween_container.h"
#include "ui/widgets/icon_alarm_manager.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

namespace {

using Rule = std::function<bool(UISimpleIconAlarm&)>;

PlayerData& Account() {
    return PlayerData::Instance();
}

bool IsOpen(const std::string& content) {
    return !Account().IsLockedContent(content);
}

// A point type without data counts as not full, so the badges that depend on it stay dark.
bool IsFull(ePOINT_TYPE type) {
    const Shared<PlayerData::PointData> point = Account().GetPointData(type);
    return point && point->IsMax();
}

bool Flag1(eCheckUpdateDataFlag flag) {
    return Account().HasFlag_CheckUpdateData(flag);
}

bool Flag2(eCheckUpdateDataFlag2 flag) {
    return Account().HasFlag_CheckUpdateData2(flag);
}

bool Flag3(eCheckUpdateDataFlag3 flag) {
    return Account().HasFlag_CheckUpdateData3(flag);
}

bool Exclaimed(eMainExclamationFlag flag) {
    return Account().HasMainExclamationFlag(flag);
}

bool MissionDone(List<eMISSION_CYCLE_TYPE> cycles) {
    return PlayerMissionData::Instance().IsExistCompleteMission(cycles);
}

bool AchievementDone(eACHIEVEMENT_CATEGORY_TYPE category) {
    return PlayerAchieveData::Instance().IsExistCompleteAchievements({category});
}

// True when the player may raise the guild's level and the guild has the points for it. Until both
// the guild and its configuration are present the answer is false.
bool GuildCanLevelUp() {
    const PlayerGuildData& guilds = PlayerGuildData::Instance();
    const Shared<CS_GuildData>& guild = guilds.GuildData();
    const Shared<CS_GuildConfig>& config = guilds.GuildConfig();
    // A guild at its highest level is turned away here, however many points it holds.
    if (!guild || !config || guild->guild_level >= config->max_level) return false;
    for (const Shared<CS_GuildLevelConfig>& level : config->level_config) {
        // The cost stands in the row of the current level, not of the next one: a guild at level 3
        // is measured against the row for level 3, and if that asks 400 points, 400 are enough and
        // 399 are not.
        if (!level || level->level != guild->guild_level) continue;
        return guilds.CheckAuthority(eGuildAuthority::LevelUP) && guild->guild_point >= level->point;
    }
    // Reached when the configuration has no row for the guild's level; the badge then stays dark.
    return false;
}

// The link's int_value serves as the lowest account level: with 10 there, level 9 sees nothing and
// level 10 does. Once the saved data records a click, the badge no longer lights.
bool QuestionnaireWaits() {
    const Shared<CS_AppConfig> config = Account().GetAppConfig();
    const Shared<CS_UrlConfig> link = config ? config->GetLinkUrl(eLinkURLType::Questionnaire) : nullptr;
    return link && Account().AccountLevel() >= link->int_value && !SaveData::Instance().QuestionnaireClicked();
}

// In the order in which the ids are matched; an id that is not here never lights.
const std::map<std::string, Rule, std::less<>>& Rules() {
    using Cycle = eMISSION_CYCLE_TYPE;
    using Category = eACHIEVEMENT_CATEGORY_TYPE;
    // Built on the first call and kept for the rest of the run. The lambdas capture nothing and
    // fetch the singletons when they run, so each evaluation sees current data. They take the
    // badge as an argument because one table serves all badges, and a few rules need its integer
    // or its id.
    static const std::map<std::string, Rule, std::less<>> rules{
        {"main_eventgroup",
         [](auto&) {
             // Also covers what lights main_uevent, so the group lights whenever that entry does.
             return PlayerEventData::Instance().HasValueUpdated() ||
                    PlayerEventData::Instance().UEvent_HasNewOrTakeEnabled();
         }},
        {"main_attendancegroup",
         [](auto&) {
             return Account().IsAttendanceEnabled() || PlayerEventData::Instance().ExistRewardTakeTakeEnable();
         }},
        {"main_uevent", [](auto&) { return PlayerEventData::Instance().UEvent_HasNewOrTakeEnabled(); }},
        {"main_notice", [](auto&) { return Account().HasWebNoticeNew(); }},
        {"main_event",
         [](UISimpleIconAlarm& badge) {
             // The integer names the event to ask about. A badge whose integer has not been set
             // holds back instead of asking for event 0.
             return badge.IntValue() != 0 && PlayerEventData::Instance().CheckAlarm(badge.IntValue());
         }},
        {"main_attendance", [](auto&) { return Account().IsAttendanceEnabled(); }},
        {"main_card", [](auto&) { return PlayerCardData::Instance().HasNewCard(); }},
        {"main_mission", [](auto&) { return PlayerMissionData::Instance().IsExistCompleteMission(); }},
        {"main_achievement", [](auto&) { return PlayerAchieveData::Instance().IsExistCompleteAchievement(); }},
        {"main_friend",
         [](auto&) {
             // The first flag is enough by itself, while a waiting request counts only together
             // with the flag for empty slots. The friend_waitaccept rule further down looks at the
             // request alone, so it can be lit while this one is dark.
             return Flag3(eCheckUpdateDataFlag3::ExistBPSending) ||
                    (Flag3(eCheckUpdateDataFlag3::ExistEmptyFriendSlots) &&
                     PlayerFriendData::Instance().IsWaitAcceptAlarm());
         }},
        {"main_package",
         [](UISimpleIconAlarm& badge) {
             return badge.IntValue() != 0 && PlayerPackageData::Instance().CheckAlarm(badge.IntValue());
         }},
        {"main_recommendpackage",
         [](UISimpleIconAlarm& badge) {
             return PlayerPackageData::Instance().CheckAlarmPackgePage(badge.m_AlarmTypeText);
         }},
        {"friend_waitaccept", [](auto&) { return PlayerFriendData::Instance().IsWaitAcceptAlarm(); }},
        {"main_packagegroup", [](auto&) { return PlayerPackageData::Instance().CheckPackageGroupAlarm(); }},
        {"cardpiece_wating_extracion_list",
         [](auto&) { return PlayerCardData::Instance().WaitingCardPieceExtractionRefresh(); }},
        {"main_cardpiece_extraction",
         [](auto&) { return IsOpen("CardPiece") && PlayerCardData::Instance().HasRefreshCardPieceExtraction(); }},
        {"main_quest",
         [](auto&) {
             // The union of main_achievement and main_mission, for a button that leads to both.
             return PlayerAchieveData::Instance().IsExistCompleteAchievement() ||
                    PlayerMissionData::Instance().IsExistCompleteMission();
         }},
        {"quest_achievement", [](auto&) { return PlayerAchieveData::Instance().IsExistCompleteAchievement(); }},
        {"quest_mission_daily", [](auto&) { return MissionDone({Cycle::Daily}); }},
        {"quest_mission_weekly", [](auto&) { return MissionDone({Cycle::Weekly}); }},
        {"quest_mission_monthly", [](auto&) { return MissionDone({Cycle::Monthly}); }},
        {"quest_achievement_General", [](auto&) { return AchievementDone(Category::General); }},
        {"quest_achievement_Battle", [](auto&) { return AchievementDone(Category::Battle); }},
        {"quest_achievement_Adventure", [](auto&) { return AchievementDone(Category::Adventure); }},
        {"main_WorldDungeon",
         [](auto&) { return Exclaimed(eMainExclamationFlag::WorldDungeon) && IsFull(ePOINT_TYPE::SP); }},
        {"main_EventDungeon",
         [](auto&) {
             // All three must hold: the exclamation flag, the unlocked content and the update
             // flag. The content id is "SpecialDungeon", which differs from the badge's own id.
             return Exclaimed(eMainExclamationFlag::EventDungeon) && IsOpen("SpecialDungeon") &&
                    Flag1(eCheckUpdateDataFlag::HasEventDungeonEnable);
         }},
        {"main_Raid",
         [](auto&) {
             // Each raid is tested with its own flag, lock and point type, so a full RP cannot
             // light the badge through the second raid. With Raid locked, only a full RP2 with
             // Raid2 open and its flag set will do.
             return (Exclaimed(eMainExclamationFlag::Raid) && IsOpen("Raid") && IsFull(ePOINT_TYPE::RP)) ||
                    (Exclaimed(eMainExclamationFlag::Raid2) && IsOpen("Raid2") && IsFull(ePOINT_TYPE::RP2));
         }},
        {"main_Duel",
         [](auto&) {
             // Unlike its neighbours this one depends on a challenge reset and not on a full point
             // type.
             return Exclaimed(eMainExclamationFlag::Duel) && IsOpen("PvP_Duel2") &&
                    PlayerDuel2Data::Instance().EnableResetChallenge();
         }},
        {"main_Arena",
         [](auto&) {
             return Exclaimed(eMainExclamationFlag::Arena) && IsOpen("PvP_Arena") && IsFull(ePOINT_TYPE::AP);
         }},
        {"main_SoulTower",
         [](auto&) {
             const PlayerSoulTowerData& towers = PlayerSoulTowerData::Instance();
             // One playable tower of the two is enough, but the flag and the unlocked content are
             // needed in either case.
             return Exclaimed(eMainExclamationFlag::SoulTower) && IsOpen("SoulTower") &&
                    (towers.IsSoulTower_1_PlayAvilable() || towers.IsSoulTower_2_PlayAvilable());
         }},
        {"main_questionnaire", [](auto&) { return QuestionnaireWaits(); }},
        {"main_collection", [](auto&) { return PlayerCollectionData::Instance().NewUpdated(); }},
        {"guild_administrator",
         [](auto&) {
             const PlayerGuildData& guilds = PlayerGuildData::Instance();
             // Waiting join requests count only for a player who has the authority to accept them;
             // others never see the badge for that reason.
             return GuildCanLevelUp() || (guilds.CheckAuthority(eGuildAuthority::JoinAccept) &&
                                          guilds.HasFlag(eGuildHasFlag::HasJoinWaitUsers));
         }},
        {"main_guild",
         [](auto&) {
             const PlayerGuildData& guilds = PlayerGuildData::Instance();
             // A single true condition lights the badge, and evaluation stops at the first one.
             // The level-up test is shared with guild_administrator, so both light for it
             // together.
             return GuildCanLevelUp() || Flag2(eCheckUpdateDataFlag2::HasGuildAlarm) || guilds.HasBattleCount() ||
                    guilds.HasFlag(eGuildHasFlag::HasBattle) || !guilds.GuildEventInfoList().IsEmpty() ||
                    guilds.HasFlag(eGuildHasFlag::HasEvent) || guilds.CheckDonation(false) ||
                    guilds.HasFlag(eGuildHasFlag::HasBBSUpdated);
         }},
        {"uevent_banner",
         [](UISimpleIconAlarm& badge) {
             return badge.IntValue() != 0 && PlayerEventData::Instance().UEvent_HasTakeEnabledAlarm(badge.IntValue());
         }},
        {"main_icon_unlock_GuildCrackBoss", [](auto&) { return Flag2(eCheckUpdateDataFlag2::RaidGuildCrackBossOpen); }},
        {"guild_donation_tab",
         [](auto&) {
             return PlayerGuildData::Instance().HasFlag(eGuildHasFlag::HasDonationEnable) ||
                    PlayerGuildData::Instance().CheckDonation(false);
         }},
        {"guild_bbs_community",
         [](auto&) { return PlayerGuildData::Instance().HasFlag(eGuildHasFlag::HasBBSUpdated); }},
        {"main_icon_unlock_ArenaLab",
         [](auto&) { return Flag3(eCheckUpdateDataFlag3::ArenaLabOpen) && IsOpen("PvP_ArenaLab"); }},
        {"arenalab_mission",
         [](auto&) {
             // All three cycles go into one call, whereas the quest badges above ask for one cycle
             // each.
             return MissionDone({Cycle::ArenaLabDaily, Cycle::ArenaLabRound, Cycle::ArenaLabSeason});
         }},
    };
    return rules;
}

}  // namespace

ZQD_DESCRIBE(UISimpleIconAlarm) {
    ZQD_FIELDS(m_Icon, m_AlarmTypeText);
    ZQD_OPTIONAL_FIELDS(m_UseTable, m_UIIcon, m_NewLabelTrans, m_AdditionalFrame, m_AdditionalText, m_UITweeners);
}

// While the badge is disabled the value is only stored; the badge is not evaluated until it is
// enabled.
void UISimpleIconAlarm::SetIntValue(int value) {
    mIntValue = value;
    if (mOnEnabled) StateUpdate();
}

void UISimpleIconAlarm::OnEnabled() {
    // Set before Init, so that a SetIntValue made during Init already refreshes the badge.
    mOnEnabled = true;
    Init();
}

void UISimpleIconAlarm::OnDisabled() {
    // Cleared first, so that a SetIntValue arriving during the teardown cannot light the badge
    // again.
    mOnEnabled = false;
    SetShowIcon(false);
    UnInit();
}

// Hiding first makes a badge that stays lit stop and restart its animations on every update. With
// m_UseTable set, a lit badge also lays the table out twice.
void UISimpleIconAlarm::StateUpdate() {
    SetShowIcon(false);
    if (IsLit()) SetShowIcon(true);
}

bool UISimpleIconAlarm::IsLit() {
    // The item shop is kept out of the table because its test also writes the badge's frame and
    // text; evaluating it is therefore more than a question.
    if (m_AlarmTypeText == "main_itemshop") return ItemShopLit();
    const auto& rules = Rules();
    const auto rule = rules.find(m_AlarmTypeText);
    // An unknown id ends at the first half, before the missing rule could be called.
    return rule != rules.end() && rule->second(*this);
}

// The item shop's badge may carry a line of the shop's own.
bool UISimpleIconAlarm::ItemShopLit() {
    if (!IsOpen("ItemShop")) return false;
    // The text is fetched once and kept, so the frame, the label and the result all follow the
    // same answer; a second call might return another text.
    const std::optional<std::string> text = PlayerShopData::Instance().GetShopAlarmTextRandom();
    if (m_AdditionalFrame) m_AdditionalFrame->SetAlpha(text ? 1 : 0);
    if (text) {
        if (m_AdditionalText) m_AdditionalText->SetText(*text);
        return true;
    }
    // Without a text the badge can still light for a new shop, with the frame hidden by the line
    // above.
    return PlayerShopData::Instance().IsExistNewShop();
}

void UISimpleIconAlarm::SetShowIcon(bool show) {
    // In a table the whole object is switched off, not just made transparent, so that the layout
    // at the end can close the gap. Elsewhere the alpha is enough.
    if (m_UseTable) m_Icon->Object().SetActive(show);
    m_Icon->SetAlpha(show ? 1 : 0);
    // An empty name leaves the sprite as it is.
    if (show && !mUIIconName.empty()) m_Icon->SetSpriteName(mUIIconName);
    if (m_UIIcon) {
        if (m_UseTable) m_UIIcon->Object().SetActive(show);
        m_UIIcon->SetAlpha(show ? 1 : 0);
    }
    if (m_NewLabelTrans && show) {
        // Made when the badge is first lit, so one that has never been lit has no animation to
        // stop.
        if (!mAnimContainer) mAnimContainer = GameTweenContainer::Instance(m_NewLabelTrans);
        // This method runs again on every update, and the check keeps a second pulse from being
        // added under the same name.
        if (!mAnimContainer->GetAnim(ANIM_LABEL_NAME)) {
            const Shared<GameTweenAnim> pulse = GameTweenContainer::CreateAnim(ANIM_LABEL_NAME);
            // The label swings between its own scale and 0.75 of unit scale, 1.5 seconds each way,
            // and loops until it is stopped.
            pulse->AddTween(GameTween::ScaleTo(m_NewLabelTrans, GameTween::Table{
                                                                    {"x", 0.75f},
                                                                    {"y", 0.75f},
                                                                    {"time", 1.5f},
                                                                    {"easetype", GameTween::EaseType::easeOutElastic},
                                                                    {"looptype", GameTween::LoopType::pingPong},
                                                                    {"delay", 0.0f},
                                                                }));
            mAnimContainer->AddAnim(pulse);
        }
        mAnimContainer->SetEnabled(true);
        mAnimContainer->Play(ANIM_LABEL_NAME);
    } else if (mAnimContainer) {
        mAnimContainer->Stop(ANIM_LABEL_NAME);
        mAnimContainer->SetEnabled(false);
    }
    PlayUITweener(show);
    // Must come last, after the objects have been switched on or off, or the table would be
    // arranged for the former state.
    if (m_UseTable) LayoutBox::LayOutUnder(*m_UseTable);
}

// Empty entries in the list are skipped. Stopping only disables a tweener; it is not rewound here,
// so its target is not put back to the start.
void UISimpleIconAlarm::PlayUITweener(bool play) {
    for (const Ref<UITweener>& tweener : m_UITweeners) {
        if (!tweener) continue;
        if (play) {
            tweener->SetEnabled(true);
            tweener->PlayForward();
        } else {
            tweener->SetEnabled(false);
        }
    }
}

}  // namespace zqd
