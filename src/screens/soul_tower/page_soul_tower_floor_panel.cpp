// The second tower's floor panel: the selected floor's limits, rewards and defeat buffs, its entry through battle
// preparation, its sweep and its clear ranking.

#include "base/format.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/battle_card.h"
#include "net/packets/currency.h"
#include "net/packets/reward.h"
#include "net/packets/soul_tower.h"
#include "player/player_data.h"
#include "player/player_soul_tower_data.h"
#include "qjlib/qjx_util.h"
#include "screens/soul_tower/page_soul_tower.h"
#include "screens/soul_tower/popup_soul_tower_floor_rank.h"
#include "screens/soul_tower/ui_soul_tower.h"
#include "screens/soul_tower/ui_soul_tower2_defeat_buff_content.h"
#include "screens/soul_tower/ui_soul_tower2_floor_panel.h"
#include "screens/soul_tower/ui_soul_tower2_limit.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "tables/soul_tower2_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/requests/battle.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_reward_list_item.h"

namespace zqd {

// Names the six fields inherited from EnterBtnBase as well as the four declared in SweepEnterCost
// itself.
ZQD_DESCRIBE(PAGE_SoulTower::SweepEnterCost) {
    ZQD_FIELDS(m_Root, m_Table, m_Text, m_CostIcon, m_CostText, m_GuideEnterBtn, m_SweepIcon, m_SweepText,
               m_SweepHaveIcon, m_SweepHaveText);
}

namespace {

PlayerSoulTowerData& Towers() {
    return PlayerSoulTowerData::Instance();
}

// Gives null for a floor that has no row in the table; the callers here test for that before they
// read a field.
Shared<SoulTower2Info> FloorRow(int floor) {
    return SoulTower2InfoManager::Instance().GetInfoByIntKey(floor);
}

// Missing play data and a floor without a record both count as 0 stars, so callers can compare the
// result without a null test.
int ClearStars(int floor) {
    const auto& play = Towers().Play_2_Data();
    const auto record = play ? play->GetFloorData(floor) : nullptr;
    return record ? record->clear_star : 0;
}

// A floor that costs no TP shows no cost at all, rather than the cost of the floor shown before.
void HideCostWhenFree(PAGE_SoulTower::EnterBtnBase& button, const Shared<CS_RewardData>& cost) {
    // Call it after SetupCost. When there is a cost it does nothing and leaves the icon and text
    // as SetupCost made them.
    if (cost) return;
    button.m_CostIcon->Object().SetActive(false);
    button.m_CostText->SetText("");
}

}  // namespace

void PAGE_SoulTower::SweepEnterCost::SetupWithSweep(int sweep_count, const Shared<CS_RewardData>& cost) {
    m_SweepIcon->SetupRewardIcon(eREWARD_TYPE::SweepTicket, 0);
    m_SweepHaveIcon->SetupRewardIcon(eREWARD_TYPE::SweepTicket, 0);
    const int held = PlayerData::Instance().GetPoint(ePOINT_TYPE::SweepTicket);
    m_SweepHaveText->SetText(GlobalData::GetLocalizeText("PAGE_SoulTower_Tower2_SweepTicketHaveCount", held));
    // The minus sign marks the number as a price: a sweep that uses 1 ticket reads "-1".
    std::string text = "-" + ToText(sweep_count, "N0");
    // Red is a hint and blocks nothing; the click handler makes the real check. With 2 tickets
    // held, a price of 3 turns red, while a price of 2 stays plain because holding just enough is
    // enough.
    if (held < sweep_count) text = UIColor::GetColorizePreSetString(text, UIColor::eCOLOR_PRE_SET::Red);
    m_SweepText->SetText(text);
    SetupCost(cost);
}

// Makes the floor the selected one and redraws the whole panel from the table row and the player's
// record. It is also the way to refresh the current floor: call it again with the same number, as
// is done after a sweep.
void PAGE_SoulTower::Tower2_InfoUpdateFloor(int floor) {
    const Shared<SoulTower2Info> info = FloorRow(floor);
    // Leaves before anything is stored, so an unknown floor keeps both the old selection and the
    // old panel.
    if (!info) return;
    UISoulTower2FloorPanel& panel = Tower2Panel();
    mCurrentSelectedFloor = floor;
    // Saved along with the selection, so the choice is remembered outside this page as well.
    SaveData::Instance().SetLastSelectedSoulTower2FLoor(floor);

    const auto& play = Towers().Play_2_Data();
    const Shared<CS_SoulTower2_FloorData> record = play ? play->GetFloorData(floor) : nullptr;
    // Null stands for "free" from here on. A UseTP of 5 gives a TP cost of 5, and a UseTP of 0
    // gives null, which HideCostWhenFree then acts on.
    const Shared<CS_RewardData> cost =
        info->UseTP >= 1 ? MakeShared<CS_RewardData>(eREWARD_TYPE::TP, 0, info->UseTP) : nullptr;
    // A floor without a record has 0 stars. With a threshold of 3, a floor cleared with 2 stars
    // gets the single button and one with 3 gets the sweep layout; a threshold of 0 would give the
    // sweep layout to every floor.
    const bool sweep = (record ? record->clear_star : 0) >= Towers().Tower2_Config()->sweep_enable_clear_star_count;
    // The two roots get opposite alphas, so just one of the layouts can be seen, and only that one
    // is filled below.
    panel.m_Tower2_EnterRoot->SetAlpha(sweep ? 0.0f : 1.0f);
    panel.m_Tower2_EnterWithSweepRoot->SetAlpha(sweep ? 1.0f : 0.0f);
    if (sweep) {
        // The sweep layout has two buttons, plain entry and sweep, and both charge the floor's TP;
        // the sweep adds its tickets on top.
        panel.m_Tower2_SweepEnter.SetupCost(cost);
        HideCostWhenFree(panel.m_Tower2_SweepEnter, cost);
        panel.m_Tower2_SweepEnterSweep.SetupWithSweep(info->UseSweep, cost);
        HideCostWhenFree(panel.m_Tower2_SweepEnterSweep, cost);
        // Comes after the costs are set and hidden, because the tables have to be laid out around
        // the final content.
        panel.m_Tower2_SweepEnter.m_Table->Reposition();
        panel.m_Tower2_SweepEnterSweep.m_Table->Reposition();
    } else {
        panel.m_Tower2_EnterSingle.SetupCost(cost);
        HideCostWhenFree(panel.m_Tower2_EnterSingle, cost);
        panel.m_Tower2_EnterSingle.m_Table->Reposition();
    }

    // Each floor item in the list is given the new number, not just the chosen one, so the item
    // selected before can drop its mark.
    if (mUITower2) {
        for (const auto& item : mUITower2->m_TowerScroll->GetList()) {
            if (const auto entry = item->ItemComponent<UISoulTowerFloorItemBase>()) entry->UpdateSelectedFloor(floor);
        }
    }
    panel.m_Tower2_InfoTitle->SetText("PAGE_SoulTower_Tower2_InfoTitle", {floor});
    Tower2_SetupLimits(*info);

    panel.m_Tower2_FirstReward->Setup(info->FirstClearReward);
    // Set in both directions, since the mark may still be showing from the floor viewed before.
    panel.m_Tower2_FirstCleared->SetAlpha(play && play->ExistClear(floor) ? 1.0f : 0.0f);

    Tower2_SetupDefeatBuffs(floor);

    if (const auto repeat = Towers().FindRepeatReward(mContentType, floor)) {
        panel.m_Tower2_RepeatReward->Setup(repeat);
    } else {
        // Without this branch the slot would keep the repeat reward of the previous floor.
        panel.m_Tower2_RepeatReward->SetupEmpty();
    }
}

void PAGE_SoulTower::Tower2_SetupLimits(const SoulTower2Info& info) {
    UISoulTower2FloorPanel& panel = Tower2Panel();
    List<std::string> tooltips;
    // One call yields two lists: the icons are returned and the tooltip texts are written into the
    // argument. They are matched by index below.
    const SharedList<std::string> icons = info.GetLimitInfo(tooltips);
    // A missing list and an empty one mean the same thing here: the floor has no limits. The icons
    // of an earlier floor can stay as they are, because their root is made invisible.
    if (!icons || icons->IsEmpty()) {
        panel.m_Tower2_UnLimit->SetAlpha(1);
        panel.m_Tower2_LimitRoot->SetAlpha(0);
        return;
    }
    panel.m_Tower2_UnLimit->SetAlpha(0);
    panel.m_Tower2_LimitRoot->SetAlpha(1);
    // Being exactly at the line's maximum still counts as fitting. With a maximum of 4, four
    // limits use the x width and five use the y width.
    const bool half = icons->Count() > panel.m_Tower2_LimitMaxCountLine;
    const float width = half ? panel.m_Tower2_LimitGridCellWidth.y : panel.m_Tower2_LimitGridCellWidth.x;
    // Replaces the width only and keeps the height set in the scene.
    panel.m_Tower2_LimitGrid->cell = {width, panel.m_Tower2_LimitGrid->cell.y};
    // Hides the whole pool first, so icons beyond this floor's count don't stay behind from a
    // floor with more limits.
    for (const auto& limit : mTower2LimitObjects) limit->SetupActive(false);
    for (int i = 0; i < icons->Count(); ++i) {
        // Clones only when the pool runs short: with 3 objects in it and 5 limits to show, the
        // passes for index 3 and 4 each add one.
        if (i >= mTower2LimitObjects.Count()) {
            const Ref<SceneObject> copy =
                panel.m_Tower2_LimitTemplate->Object().Clone(&panel.m_Tower2_LimitGrid->Object());
            mTower2LimitObjects.Add(copy->GetComponent<UISoulTower2Limit>());
        }
        // The tooltip list may be shorter than the icon list; an icon without a text gets an empty
        // string and no read past the end.
        mTower2LimitObjects[i]->Setup(half, (*icons)[i], i < tooltips.Count() ? tooltips[i] : std::string());
    }
    // Has to follow the loop, when the cell width and the set of visible icons are final.
    panel.m_Tower2_LimitGrid->Reposition();
}

void PAGE_SoulTower::Tower2_SetupDefeatBuffs(int floor) {
    UISoulTower2FloorPanel& panel = Tower2Panel();
    // Emptied first, so a floor without buffs ends with a row count of 0 and not with the buffs of
    // the last floor.
    mDefeatBuffList.Clear();
    const auto buffs = Towers().GetSoulTower2DefeatBuffList(floor, false);
    if (buffs) {
        for (const auto& buff : *buffs) mDefeatBuffList.Add(buff);
    }
    panel.m_NoBattleBuff->SetAlpha(buffs ? 0.0f : 1.0f);
    const auto& play = Towers().Play_2_Data();
    const auto record = play ? play->GetFloorData(floor) : nullptr;
    std::string title = GlobalData::GetLocalizeText("PAGE_SoulTower_Tower2_DefeatBuff");
    // The count is added only once there is one: 3 defeats put a second text with the number 3
    // behind the title, while 0 defeats or no record leave the title alone.
    if (record && record->defeat_count > 0)
        title += GlobalData::GetLocalizeText("PAGE_SoulTower_Tower2_DefeatBuff_Count", record->defeat_count);
    panel.m_DefeatBuffTitle->SetText(title);
    // A row can keep its index while the buff behind it changes with the floor, so the rows are
    // marked as outdated by hand before the scroll is refreshed.
    for (const auto& item : panel.m_DefeatBuffScroll->GetList()) item->NeedRefresh = true;
    panel.m_DefeatBuffScroll->Refresh(mDefeatBuffList.Count());
}

// Fills rows from mDefeatBuffList, so it shows whatever Tower2_SetupDefeatBuffs last put there.
void PAGE_SoulTower::OnChangeBattleBuffCallback(const List<Shared<DP2ListItemBase>>& items) {
    FillFoundRows<UISoulTower2DefeatBuffContent>(items, mDefeatBuffList,
                                                 [](UISoulTower2DefeatBuffContent& content, const auto& buff) {
                                                     content.Setup(buff->func_type, buff->func_value);
                                                 });
}

void PAGE_SoulTower::OnUnInitBattleBuffCallback(const List<Shared<DP2ListItemBase>>& items) {
    EachRow<UISoulTower2DefeatBuffContent>(items, [](UISoulTower2DefeatBuffContent& row) { row.UnInit(); });
}

// Entry and sweep

void PAGE_SoulTower::OnTower2_EnterClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    const Shared<SoulTower2Info> info = FloorRow(mCurrentSelectedFloor);
    if (!info) return;
    // Comes before anything is written, so a player short of TP leaves the remembered floor and
    // cards untouched.
    if (!PlayerData::Instance().CheckEnoughPoint(ePOINT_TYPE::TP, info->UseTP, {},
                                                 ePointMixDisableContents::SoultowerEnter))
        return;
    PlayerSoulTowerData& towers = Towers();
    // Kept in the player data and not in the page, because the next step loads another page.
    towers.LAST_SELECTED_TOWER_2_FLOOR = mCurrentSelectedFloor;
    towers.LAST_SELECTED_TOWER_2_CARDIDNS = towers.Tower2_GetFloorCardIdns(mCurrentSelectedFloor, true);
    // A floor without stored cards gets an empty list, so the field is not left null when the next
    // page loads.
    if (!towers.LAST_SELECTED_TOWER_2_CARDIDNS) towers.LAST_SELECTED_TOWER_2_CARDIDNS = ShareList<int>();
    GameMain::Instance().LoadPage("PAGE_Support", {eBattleMode::SoulTower2});
}

void PAGE_SoulTower::OnTower2_SweepEnterClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    const Shared<SoulTower2Info> info = FloorRow(mCurrentSelectedFloor);
    if (!info) return;
    PlayerData& player = PlayerData::Instance();
    // The checks run in a fixed order: TP, then clear stars, then tickets. The first that fails
    // ends the click, so the player gets one message at a time and no packet is sent.
    if (!player.CheckEnoughPoint(ePOINT_TYPE::TP, info->UseTP, {}, ePointMixDisableContents::SoultowerEnter)) return;
    const int required = Towers().Tower2_Config()->sweep_enable_clear_star_count;
    // Applies the same threshold as the panel's choice of layout, but reads the record again at
    // the moment of the click. With 2 stars and a threshold of 3 the warning names the 3.
    if (ClearStars(mCurrentSelectedFloor) < required)
        return AlarmManager::Instance().Show("PAGE_SoulTower_Tower2_SweepWarning", required);
    if (!player.CheckEnoughPoint(ePOINT_TYPE::SweepTicket, info->UseSweep, {},
                                 ePointMixDisableContents::SoultowerEnter))
        return;
    C2G_SoulTower_2_BattleSweep packet;
    // One click asks for one sweep, which matches the single UseSweep amount checked above.
    packet.sweep_count = 1;
    packet.floor = mCurrentSelectedFloor;
    Network::Instance().Ask(packet, Bind(this, &PAGE_SoulTower::G2C_SoulTower_2_BattleSweepAckHandler));
}

void PAGE_SoulTower::G2C_SoulTower_2_BattleSweepAckHandler(const G2C_SoulTower_2_BattleSweepAck& packet) {
    const auto& play = Towers().Play_2_Data();
    // The record is looked up by the floor in the reply, and null is passed on when there is no
    // play data.
    const auto request = MakeShared<Popup_SoulTower2Property>(false, play ? play->GetFloorData(packet.floor) : nullptr);
    request->m_IsSweep = true;
    request->m_RewardList = packet.real_reward_list;
    request->m_RewardApplyData = packet.reward_apply_data;
    // The panel is redrawn when the popup reports back, not when the reply arrives.
    request->m_Callback = Bind(this, &PAGE_SoulTower::OnSweepFinished);
    PopupManager::Instance().OpenPopup(request);
}

void PAGE_SoulTower::OnSweepFinished(int) {
    // The held tickets and the star record are read only while the panel is being drawn, so it has
    // to be drawn again to show what the sweep changed.
    Tower2_InfoUpdateFloor(mCurrentSelectedFloor);
}

// Ranking and help

void PAGE_SoulTower::OnTower2_RankingClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    C2G_SoulTower_2_FloorRankGet packet;
    packet.floor = mCurrentSelectedFloor;
    Network::Instance().Ask(packet, Bind(this, &PAGE_SoulTower::G2C_SoulTower_2_FloorRankGetAckHandler));
}

// The reply's own fields are not read; the ranking comes from the player data.
void PAGE_SoulTower::G2C_SoulTower_2_FloorRankGetAckHandler(const G2C_SoulTower_2_FloorRankGetAck&) {
    const auto list = Towers().Tower2_GetFloorRank(mCurrentSelectedFloor);
    if (!list) return AlarmManager::Instance().Show("PAGE_SoulTower_Tower2_RankEmpty");
    POPUP_SoulTowerFloorRank::OpenPopupTower2(mCurrentSelectedFloor, *list);
}

void PAGE_SoulTower::OnTower2_HelpTooltipClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    List<std::string> items;
    const Shared<SoulTower2Info> info = FloorRow(mCurrentSelectedFloor);
    if (info && info->UseTP > 0) {
        // The TP line needs the recharge settings, so it is left out when there are none, just as
        // for a floor that costs no TP.
        if (const auto charge = PlayerData::Instance().GetPointChargetConfig(ePOINT_TYPE::TP)) {
            items.Add(GlobalData::GetLocalizeText("PAGE_SoulTower_Tower2_HelpTooltip_TP", 1,
                                                  QJX_Util::Seconds2Minutes(charge->auto_charge_time),
                                                  static_cast<int>(charge->auto_charge_count)));
        }
    }
    // Numbers itself by the lines already present: 2 after the TP line, 1 without it. The sweep
    // line below counts in the same way, so the numbering has no gap.
    items.Add(GlobalData::GetLocalizeText("PAGE_SoulTower_Tower2_HelpTooltip", items.Count() + 1));
    // A threshold of 0 asks for no stars, so there is no condition to explain and the line is
    // dropped.
    if (const int stars = Towers().Tower2_Config()->sweep_enable_clear_star_count; stars != 0)
        items.Add(GlobalData::GetLocalizeText("PAGE_SoulTower_Tower2_HelpTooltip_Sweep", items.Count() + 1, stars));
    std::string text;
    // The line break goes in front of each item but the first, so the text doesn't end with an
    // empty line.
    for (const auto& item : items) text += (text.empty() ? "" : "\n") + item;
    TooltipManager::Instance().ShowHelpTooltip(text);
}

void PAGE_SoulTower::OnTower2_HelpTooltipBonusFunctionClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    std::string text = GlobalData::GetLocalizeText("PAGE_SoulTower_Tower2_HelpTooltip_DefeatBuff");
    // A maximum of 0 or less adds no line about a stacking limit.
    if (const int most = Towers().Tower2_Config()->max_defeat_buff_count; most > 0)
        text +=
            "\n" + GlobalData::GetLocalizeText("PAGE_SoulTower_Tower2_HelpTooltip_DefeatBuffLimitStackCount", 2, most);
    TooltipManager::Instance().ShowHelpTooltip(text);
}

}  // namespace zqd
