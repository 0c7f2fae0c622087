// Choosing a raid and its difficulty in the raid lobby, and the panel that says what entering or opening it costs.

#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/guild.h"
#include "net/packets/guild_battle.h"
#include "net/packets/raid.h"
#include "net/packets/reward.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "player/player_raid_data.h"
#include "screens/events/ui_game_ranking_list.h"
#include "screens/raid/lobby/page_raid_lobby.h"
#include "screens/raid/lobby/ui_raid_dungeon_diff_list_item.h"
#include "screens/raid/lobby/ui_raid_dungeon_list_item.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "tables/raid_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

// Changes the raid and drops the difficulty chosen for the old one. A raid that is not open leaves
// the present selection untouched.
void PAGE_RaidLobby::OnDungeonSelected(int raid_idn, bool is_force_refresh) {
    if (!is_force_refresh && raid_idn == mSelectedRaidIDN) return;
    if (!PlayerRaidData::Instance().IsOpenRaid(mRaidContentType, raid_idn, HalvTime::REAL_TIME(), true)) return;
    // The cost panel stays hidden until a difficulty is chosen and UpdateRaidRoomEnterDescription
    // shows it again.
    m_InfoRoot->SetAlpha(0);
    mSelectedRaidIDN = raid_idn;
    // 0 means no difficulty chosen, which CheckRaidRequest rejects. Keeping the old number would
    // make OnDifficultySelected ignore the same stage number in the new raid as already selected.
    mSelectedRaidStage = 0;
    RaidRefresh(false, true);
}

void PAGE_RaidLobby::OnDifficultySelected(int stage, bool alarm_ignore, bool is_force_refresh, bool is_resetposition,
                                          bool is_focus) {
    // For the crack boss no stage is selected and no rooms are requested; a tap only switches the
    // ranking, and only when the type differs.
    if (mRaidContentType == eRAID_CONTENT_TYPE::GuildCrackBoss) {
        // The difficulty list holds the rankings here, and the stage is a ranking's type.
        const auto type = static_cast<eGameRankingType>(stage);
        if (mSelectedRankingType != type) RefreshCrackBossRanking(type, mSelectedRaidIDN, false);
        return;
    }
    if (!is_force_refresh && stage == mSelectedRaidStage) return;
    const auto row = RaidInfoManager::Instance().FindRaidStage(mSelectedRaidIDN, stage);
    if (!row) return;
    // Filled in before the level check, so a player below the requirement still sees the cost
    // panel.
    UpdateRaidRoomEnterDescription(*row, stage);
    const auto raid = RaidInfoManager::Instance().GetInfoByIntKey(mSelectedRaidIDN);
    if (!raid) return;

    if (PlayerData::Instance().AccountLevel() < row->ReqLevel) {
        if (!alarm_ignore) AlarmManager::Instance().Show("PAGE_RaidLobby_ReqLevelUnderAlarm", row->ReqLevel);
        // A tap on a stage that is too high keeps an earlier valid choice. With stage 2 selected,
        // tapping stage 5 at too low a level gives at most the alarm, and the rooms of stage 2
        // stay. Only with nothing selected, or on a forced refresh, is the list emptied and the
        // reason put in its place.
        if (mSelectedRaidStage == 0 || is_force_refresh) {
            mSelectedRaidStage = 0;
            mRoomListPage = 0;
            mRoomListData.Clear();
            m_RoomScroll->Refresh(0);
            ListLoading(false);
            const bool closed_guild_boss =
                mRaidContentType == eRAID_CONTENT_TYPE::GuildBoss &&
                !PlayerGuildData::Instance().IsGuildBossRaidOpen(mSelectedRaidIDN, HalvTime::REAL_TIME());
            // A closed guild boss is named as the reason ahead of the level, since reaching the
            // level alone would not open it.
            if (closed_guild_boss) {
                ShowLoadingText("PAGE_RaidLobby_NotOpen_GuildBoss");
            } else {
                ShowLoadingText("PAGE_RaidLobby_ReqLevelUnderAlarm", {row->ReqLevel});
            }
        }
    } else {
        mDesctionObject->SetText(PlayerRaidData::GetRaidDescriptionKey(raid->ID, stage));
        // Must be set before the request, which reads the stage from this field.
        mSelectedRaidStage = stage;
        RequestRaidRoomList(true);
    }
    if (is_resetposition) m_DifficultyScroll->ResetPosition();
    if (is_focus) {
        // The list has one row per stage group, so the index to scroll to is that of the group
        // containing the stage, not the stage number.
        for (int i = 0; i < raid->GetGroupCount(); ++i) {
            if (raid->RaidGroupList[i]->GetStage(stage)) m_DifficultyScroll->AdjustConstrainHeadIndex(i, true);
        }
    }
    // Comes after the selection is settled, because the rows compare themselves with
    // mSelectedRaidStage.
    m_DifficultyScroll->Refresh(raid->GetGroupCount());
}

// Returns a stage number, not a list index: the first stage of the last group whose first stage
// the level allows. With groups starting at levels 10, 30 and 50, an account at 35 gets the second
// group's first stage. An account at 5 still gets the first group's, and 0 comes back when there
// is no raid or no stage. It is the highest allowed only while groups are listed by rising level.
int PAGE_RaidLobby::GetEnableStageMaxIndex(int acc_level) const {
    const auto raid = RaidInfoManager::Instance().GetInfoByIntKey(mSelectedRaidIDN);
    if (!raid) return 0;
    Shared<RaidStageInfo> chosen;
    for (const auto& group : raid->RaidGroupList) {
        if (group->RaidStageList.IsEmpty()) continue;
        const Shared<RaidStageInfo>& first = group->RaidStageList[0];
        if (!chosen || first->ReqLevel <= acc_level) chosen = first;
    }
    return chosen ? chosen->Stage : 0;
}

Ref<SceneObject> PAGE_RaidLobby::GetDungeonScrollItemObject(int idn) const {
    const auto item = GetDungeonScrollItem(idn);
    return item ? item->Target : nullptr;
}

// A linear search over the items the scroll holds; a raid without a row there gives null, which
// GetDungeonScrollItemObject passes on.
Shared<DP2ListItemBase> PAGE_RaidLobby::GetDungeonScrollItem(int idn) const {
    for (const auto& item : m_DungeonScroll->GetList()) {
        const auto row = item->ItemComponent<UIRaidDungeonListItem>();
        if (row && row->RaidIDN() == idn) return item;
    }
    return nullptr;
}

// Rebuilds the panel from nothing: buttons enabled and slots hidden first, so no cost or lock from
// the previous choice remains. Slot 0 is for the entry cost, except while a guild boss is closed,
// when the slots list what opening it costs.
void PAGE_RaidLobby::UpdateRaidRoomEnterDescription(const RaidStageInfo&, int stage) {
    m_RefreshBtnDisabler->SetDisable(false);
    m_CreateBtnDisabler->SetDisable(false);
    // An icon and a text form one slot, so the shorter list sets how many can be used.
    const int slots = std::min(m_InfoIcons.Count(), m_InfoTexts.Count());
    const auto show_slot = [&](int i, bool on) {
        m_InfoIcons[i]->Object().SetActive(on);
        m_InfoTexts[i]->Object().SetActive(on);
    };
    for (int i = 0; i < slots; ++i) show_slot(i, false);

    switch (mRaidContentType) {
        case eRAID_CONTENT_TYPE::PrisonBoss:
        case eRAID_CONTENT_TYPE::PrisonBoss2:
        case eRAID_CONTENT_TYPE::InstanceBoss:
            m_InfoRoot->SetAlpha(1);
            m_InfoTitle->SetText("PAGE_RaidLobby_InfoTitleEnter");
            break;
        case eRAID_CONTENT_TYPE::GuildBoss: {
            const PlayerGuildData& guild = PlayerGuildData::Instance();
            const auto config = guild.FindGuildBossRaidConfig(mSelectedRaidIDN);
            const auto value = guild.FindGuildBossRaidValue(mSelectedRaidIDN);
            if (config && value && guild.IsGuildBossRaidOpen(mSelectedRaidIDN, HalvTime::REAL_TIME())) {
                m_InfoRoot->SetAlpha(1);
                m_InfoTitle->SetText("PAGE_RaidLobby_InfoTitleEnter");
                // Slot 1, because slot 0 is filled with the entry cost after the switch.
                if (slots > 1) {
                    show_slot(1, true);
                    m_InfoIcons[1]->SetupGuildPoint(eGUILD_POINT_TYPE::GuildRaidRune);
                    m_InfoTexts[1]->SetText(GlobalData::GetLocalizeText("PAGE_RaidLobby_Content_GuildBoss_SaveRune",
                                                                        config->GetStageSaveRuneCount(stage)));
                }
            } else if (config) {
                // There are no rooms to list or create before the boss is opened. The fast entry
                // button is left alone, since it is the one that opens the boss.
                m_RefreshBtnDisabler->SetDisable(true);
                m_CreateBtnDisabler->SetDisable(true);
                m_InfoRoot->SetAlpha(1);
                m_InfoTitle->SetText("PAGE_RaidLobby_InfoTitleOpen");
                const auto costs = config->open_cost_list ? *config->open_cost_list : List<Shared<CS_GuildPoint>>();
                // Costs beyond the available slots are not shown: three costs with two slots show
                // the first two.
                for (int j = 0; j < costs.Count() && j < slots; ++j) {
                    show_slot(j, true);
                    m_InfoIcons[j]->SetupGuildPoint(costs[j]->point_type);
                    m_InfoTexts[j]->SetText(
                        guild.GetPointDiffText(costs[j]->point_type, costs[j]->value, false, false));
                }
                // Returns early so that the entry cost below cannot overwrite the opening cost in
                // slot 0, which is why the layout is also done here.
                LayoutBox::LayOutUnder(*m_InfoTable);
                return;
            }
            break;
        }
        default: break;
    }

    const auto cost = PlayerRaidData::Instance().GetEnterCost(mRaidContentType, mSelectedRaidIDN);
    // With no entry cost, slot 0 stays hidden from the reset at the top.
    if (cost && cost->cost_data && slots > 0) {
        const CS_RewardData& data = *cost->cost_data;
        show_slot(0, true);
        m_InfoIcons[0]->SetupRewardIcon(data.reward_type, data.reward_value);
        m_InfoTexts[0]->SetText(PlayerData::Instance().GetRewardCountDiffText(data.reward_type, data.reward_value,
                                                                              data.reward_count, false, false));
    }
    // Laid out last, once it is settled which slots are active.
    LayoutBox::LayOutUnder(*m_InfoTable);
}

void PAGE_RaidLobby::OnHelpTooltipClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    const auto tooltip = TooltipProperty::POP<TooltipDynamicTextProperty>();
    tooltip->SetCharacterSpacing(0, 14);
    tooltip->SetFontSizes({28});
    // The text key ends in the content type as Format prints it, so a content type needs its own
    // localized entry.
    tooltip->Setup(nullptr, {GlobalData::GetLocalizeText(Format("PAGE_RaidLobby_HelpTooltip_{0}", mRaidContentType))});
    TooltipManager::Instance().Open(tooltip);
}

// The rows of the two lists

void PAGE_RaidLobby::DungeonScrollInitDelegate(const List<Shared<DP2ListItemBase>>& items) {
    for (const auto& item : items) item->ItemComponent<UIRaidDungeonListItem>()->Init(this);
}

void PAGE_RaidLobby::DungeonScrollRemoveDelegate(const List<Shared<DP2ListItemBase>>& items) {
    for (const auto& item : items) item->ItemComponent<UIRaidDungeonListItem>()->UnInit();
}

// Selection is set on every filled row, true or false, so a reused row does not keep an old
// highlight.
void PAGE_RaidLobby::DungeonScrollChangeIndexDelegate(const List<Shared<DP2ListItemBase>>& items) {
    if (mRaidIDNList.IsEmpty()) return;
    FillRows<UIRaidDungeonListItem>(items, mRaidIDNList, [this](UIRaidDungeonListItem& row, int idn) {
        row.Setup(idn);
        row.SetSelected(idn == mSelectedRaidIDN);
    });
}

void PAGE_RaidLobby::DiffScrollInitDelegate(const List<Shared<DP2ListItemBase>>& items) {
    for (const auto& item : items) item->ItemComponent<UIRaidDungeonDiffListItem>()->Init(this);
}

void PAGE_RaidLobby::DiffScrollRemoveDelegate(const List<Shared<DP2ListItemBase>>& items) {
    for (const auto& item : items) item->ItemComponent<UIRaidDungeonDiffListItem>()->UnInit();
}

// One scroll serves two uses: the three rankings for the crack boss, and the stage groups for
// other content. The raid has to be in the table in both cases.
void PAGE_RaidLobby::DiffScrollChangeIndexDelegate(const List<Shared<DP2ListItemBase>>& items) {
    const auto raid = RaidInfoManager::Instance().GetInfoByIntKey(mSelectedRaidIDN);
    if (!raid) return;
    static const eGameRankingType kRankings[] = {eGameRankingType::GuildCrackBossGuild,
                                                 eGameRankingType::GuildCrackBossGuildUser,
                                                 eGameRankingType::GuildCrackBossBattleUser};
    for (const auto& item : items) {
        // Rows not marked for refresh keep what they show.
        if (!item->NeedRefresh) continue;
        const auto row = item->ItemComponent<UIRaidDungeonDiffListItem>();
        const int index = item->Index();
        if (mRaidContentType == eRAID_CONTENT_TYPE::GuildCrackBoss) {
            // Bounds check for kRankings; a raid with more groups than rankings produces rows past
            // the third, which get no text here.
            if (index < 0 || index > 2) continue;
            row->SetupRankText(kRankings[index]);
            if (m_GuildCrackBossRankingList->RankType() == kRankings[index]) row->SetSelected(true, false);
            continue;
        }
        const auto group = raid->GetGroup(index);
        if (!group || group->RaidStageList.IsEmpty()) continue;
        // A group is represented by its first stage. Setup goes before SetSelected, whose first
        // argument reads the stage back from the row.
        row->Setup(group->StageGroup, *group->RaidStageList[0]);
        // The second argument is true for a group of two or more stages.
        row->SetSelected(row->Stage() == mSelectedRaidStage, group->RaidStageList.Count() >= 2);
    }
}

}  // namespace zqd
