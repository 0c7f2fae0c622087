/*
 * Shows the achievements of one category at a time and lets the player take their rewards. Begin
 * sets up the rows and asks the server for the achievements; the category tabs start only when the
 * answer arrives. Each Refresh copies the selected category's list from PlayerAchieveData, and the
 * scroll view's callback fills its rows from that copy. A touch on a row's button comes back to
 * the body, which checks the record anew before it sends the request, and the answer ends in a
 * refresh, a tutorial event and the release of the input.
 */
#include "screens/events/ui_page_quest_achievement.h"

#include <algorithm>

#include "base/format.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/mission.h"
#include "net/packets/reward.h"
#include "player/player_achieve_data.h"
#include "player/player_data.h"
#include "player/player_dungeon_data.h"
#include "screens/events/page_quest.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/achievement_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/services/tutorial.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_reward_list_item.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIPageQuestAchievementTabButton) {
    ZQD_FIELDS(m_AchievementCategory);
}

ZQD_DESCRIBE(UIPageQuestAchievementContent) {
    ZQD_FIELDS(m_AchievementIcon, m_AchievementName, m_AchievementDescription, m_ProgressBar, m_Progress,
               m_QuestRewardText, m_RewardIcon, m_TakeButton, m_TakeButtonIcon, m_Disable);
    ZQD_HANDLERS(OnTakeButtonClicked);
}

ZQD_DESCRIBE(UIPageQuestAchievement) {
    ZQD_FIELDS(m_Root, m_CategoryTabManager, m_AchievementSrcollView);
}

namespace {

using Group = eACHIEVE_GROUP_TYPE;
using Category = eACHIEVEMENT_CATEGORY_TYPE;

// The offset in the values of the ZuriredirClear group, which ProgressOf takes off for display
// only.
constexpr int kZuriredirBase = 1000;

// The definition of the step that the player is on, for the version that PlayerAchieveData holds.
// Callers must be ready for null.
Shared<AchievementStepInfo> CurrentStep(const AchievementClientData& data) {
    return AchievementInfoManager::Instance().GetStepInfo(data.achievement_idn, data.achieve_step,
                                                          PlayerAchieveData::Instance().Version());
}

}  // namespace

// Tells whether a step asks for a dungeon beyond the highest one in the player's dungeon data.
// With a highest of 1005, a target of 1010 waits and 1005 itself does not. It compares dungeon
// numbers, so it needs the step's raw AchieveValue and not the shortened target from ProgressOf.
// Other groups never wait.
bool UIPageQuestAchievement::IsStepWaitUpdate(eACHIEVE_GROUP_TYPE group, int target) {
    const PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
    if (group == Group::DungeonClear) return target > dungeons.GetMaxDungeonIDN(ePORTAL_CONTENS::WorldDungeon);
    if (group == Group::ZuriredirClear) return target > dungeons.GetMaxDungeonIDN(ePORTAL_CONTENS::Zuriredir);
    return false;
}

// Turns the stored values into the pair that a row shows. An ArenaLeague step is simply 0 of 1 or
// 1 of 1. For ZuriredirClear the offset goes: 1003 of 1010 is shown as 3 of 10.
UIPageQuestAchievement::ShownProgress UIPageQuestAchievement::ProgressOf(const AchievementClientData& data,
                                                                         int target) {
    ShownProgress shown{data.progress_value, target};
    if (data.m_Group == Group::ArenaLeague) {
        shown = {data.is_completed ? 1 : 0, 1};
    } else if (data.m_Group == Group::ZuriredirClear) {
        // Zero means no progress yet and carries no offset, so it is left alone.
        if (shown.progress >= 1) shown.progress -= kZuriredirBase;
        shown.target -= kZuriredirBase;
    }
    // Progress past the target is cut, so 12 of 10 shows as 10 of 10. The inner max keeps the
    // upper bound from falling below 0, since std::clamp requires ordered bounds.
    shown.progress = std::clamp(shown.progress, 0, std::max(shown.target, 0));
    return shown;
}

// A category tab

void UIPageQuestAchievementTabButton::Init(Delegate<void(Ref<UITabButton>)> clicked) {
    // The label is optional. Its text key comes from the category, such as
    // "PAGE_Quest_Category_Battle".
    if (m_TabName)
        m_TabName->SetText(GlobalData::GetLocalizeText("PAGE_Quest_Category_" + EnumName(m_AchievementCategory)));
    UITabButton::Init(std::move(clicked));
}

// A row

void UIPageQuestAchievementContent::Init(const Ref<UIPageQuestAchievement>& body) {
    // Kept so that a touch on the row's button can be passed on to the body.
    mUIPageQuestAchievement = body;
    m_RewardIcon->Init(nullptr);
}

void UIPageQuestAchievementContent::UnInit() {
    m_RewardIcon->UnInit();
}

void UIPageQuestAchievementContent::Setup(int achievement_idn, const std::string& icon_name,
                                          const std::string& achievement_name,
                                          const std::string& achievement_description, int progress, int progress_max,
                                          const Shared<CS_RewardData>& reward_data, bool is_enable, bool is_disable,
                                          bool is_closed) {
    mAchievement = achievement_idn;
    mIsEnable = is_enable;
    // Undoes SetupBlank, which may have hidden this recycled row.
    if (const auto widget = GetComponent<UIWidget>()) widget->SetAlpha(1);
    m_AchievementIcon->SetupAchievementIcon(icon_name);
    m_AchievementName->SetText(achievement_name);
    m_AchievementDescription->SetText(achievement_description);
    m_Progress->SetText(Format("{0:N0} / {1:N0}", progress, progress_max));
    // A closed achievement gets a full bar while its text keeps the real numbers, such as "3 /
    // 10". The test also keeps a target of 0 away from the division, since progress from
    // ProgressOf is never negative.
    const bool full = progress >= progress_max || is_closed;
    m_ProgressBar->SetValue(full ? 1.0f : static_cast<float>(progress) / static_cast<float>(progress_max));
    m_QuestRewardText->SetText("PAGE_Quest_QuestReward", {GlobalData::GetRewardText(reward_data, true)});
    m_RewardIcon->Setup(reward_data);
    // is_enable lights the button and its icon, while is_disable covers a finished row. Both are
    // false for a step still in progress.
    m_TakeButton->SetActiveIndex(is_enable ? 1 : 0);
    m_TakeButtonIcon->SetColor(is_enable ? Color::White() : Color::Gray());
    m_Disable->SetAlpha(is_disable ? 1 : 0);
}

// Hides the row through its alpha and clears the achievement, so that a touch on the invisible
// button is ignored.
void UIPageQuestAchievementContent::SetupBlank() {
    mAchievement = 0;
    mIsEnable = false;
    if (const auto widget = GetComponent<UIWidget>()) widget->SetAlpha(0);
}

void UIPageQuestAchievementContent::OnTakeButtonClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    // The touch is passed on even when the button is drawn grey. The body decides from the current
    // record whether there is something to take.
    if (mUIPageQuestAchievement && mAchievement != 0) mUIPageQuestAchievement->OnAchievementRewardTake(mAchievement);
}

// The body

void UIPageQuestAchievement::Init(const Ref<PAGE_Quest>& page) {
    mPage_Quest = page;
    m_CategoryTabManager->Init(Bind(this, &UIPageQuestAchievement::OnTabChangedCallback));
}

void UIPageQuestAchievement::UnInit() {
    m_CategoryTabManager->UnInit();
    m_AchievementSrcollView->ItemDestroy();
}

void UIPageQuestAchievement::Begin() {
    UITabButtonBodyBase::Begin();
    // The rows are set up before the request, as the answer starts the tabs, whose change callback
    // refreshes the scroll view.
    InitRowList<UIPageQuestAchievementContent>(*m_AchievementSrcollView, this,
                                               Bind(this, &UIPageQuestAchievement::OnChangeAchievemenListCallback));
    Network::Instance().Ask(C2G_AchievementGet{}, Bind(this, &UIPageQuestAchievement::G2C_AchievementGetAckHandler));
}

// Picks the tab to open first: the earliest of General, Battle and Adventure with a completed
// achievement. If both Battle and Adventure have one, Battle opens. The packet is not read; the
// data comes from PlayerAchieveData.
void UIPageQuestAchievement::G2C_AchievementGetAckHandler(const G2C_AchievementGetAck&) {
    Ref<UITabButton> first;
    // When CheckAllDialogue returns true no tab is preferred, and a null first leaves the choice
    // to the tab manager.
    if (!Tutorial::Current().CheckAllDialogue()) {
        const PlayerAchieveData& achievements = PlayerAchieveData::Instance();
        for (const Category category : {Category::General, Category::Battle, Category::Adventure}) {
            if (!achievements.IsExistCompleteAchievements({category})) continue;
            first = m_CategoryTabManager->m_TabButtons.Find([&](const Ref<UITabButton>& button) {
                const auto tab = Cast<UIPageQuestAchievementTabButton>(button);
                return tab && tab->m_AchievementCategory == category;
            });
            break;
        }
    }
    m_CategoryTabManager->Begin(first);
}

void UIPageQuestAchievement::Show() {
    UITabButtonBodyBase::Show();
    m_Root->SetAlpha(1);
    if (!mIsPassThroughBegine) Refresh(true);
}

void UIPageQuestAchievement::Hide() {
    UITabButtonBodyBase::Hide();
    m_Root->SetAlpha(0);
}

// Replaces the list before the view learns the new count, because the row callback reads
// mAchievementDataList. Without a selected category tab it asks for Category::None.
void UIPageQuestAchievement::Refresh(bool reset_position) {
    const auto tab = Cast<UIPageQuestAchievementTabButton>(m_CategoryTabManager->CurrentSelectedButton());
    mAchievementDataList =
        PlayerAchieveData::Instance().GetAchievementList(tab ? tab->m_AchievementCategory : Category::None);
    m_AchievementSrcollView->Refresh(mAchievementDataList.Count());
    if (reset_position) m_AchievementSrcollView->ResetPosition();
}

void UIPageQuestAchievement::OnTabChangedCallback(Ref<UITabButton>, bool) {
    Refresh(true);
}

void UIPageQuestAchievement::OnChangeAchievemenListCallback(const Items& items) {
    FillFoundRows<UIPageQuestAchievementContent>(
        items, mAchievementDataList, [](UIPageQuestAchievementContent& row, const auto& entry) {
            const AchievementClientData& data = *entry;
            const Shared<AchievementInfo> info =
                AchievementInfoManager::Instance().GetInfoByIntKey(data.achievement_idn);
            const Shared<AchievementStepInfo> step = CurrentStep(data);
            // A recycled row must not keep another achievement.
            if (!info || !step) {
                row.SetupBlank();
                return;
            }
            // The step's own reward is the default; only the closed case below replaces it.
            Shared<CS_RewardData> reward =
                MakeShared<CS_RewardData>(step->RewardType, step->RewardValue, step->RewardCount);
            const auto [progress, target] = ProgressOf(data, step->AchieveValue);
            const std::string name = GlobalData::GetLocalizeText(info->NameKey);
            std::string shown_name = name;
            bool takeable = false;
            // The order of the cases matters. A waiting step is not takeable even if its record
            // says completed, which matches the check in OnAchievementRewardTake. A step both
            // completed and closed counts as completed and keeps the step's full reward instead of
            // the closing one.
            if (IsStepWaitUpdate(data.m_Group, step->AchieveValue)) {
                shown_name = GlobalData::GetLocalizeText("PAGE_Quest_SetUpdates", {name});
            } else if (data.is_completed) {
                shown_name = GlobalData::GetLocalizeText("PAGE_Quest_Complete", {name});
                takeable = true;
            } else if (data.m_IsClosed) {
                shown_name = GlobalData::GetLocalizeText("PAGE_Quest_Closed", {name});
                takeable = true;
                reward = data.m_CloseProgressReward;
            }
            row.Setup(data.achievement_idn, step->IconID, shown_name,
                      PlayerAchieveData::Instance().GetDescription(data.achievement_idn, data.achieve_step), progress,
                      target, reward, takeable && !data.m_IsFinished, data.m_IsFinished, data.m_IsClosed);
        });
}

// A finished step, or one that waits for a dungeon, is not taken, whatever the record says.
void UIPageQuestAchievement::OnAchievementRewardTake(int achievement_idn) {
    const Shared<AchievementClientData> data = PlayerAchieveData::Instance().GetAchievementData(achievement_idn);
    // The record is fetched again by its number, because it may have changed since the row was
    // drawn.
    if (!data || (!data->is_completed && !data->m_IsClosed) || data->m_IsFinished) return;
    const Shared<AchievementStepInfo> step = CurrentStep(*data);
    // The last test stops a second request while the answer to an earlier one is still awaited.
    if (!step || IsStepWaitUpdate(data->m_Group, step->AchieveValue) || PlayerAchieveData::IsRewardTakeAwaited())
        return;
    C2G_AchievementTakeReward request;
    request.achievement_idn = achievement_idn;
    // The input stays locked after the answer arrives, so each path through the handler has to end
    // in GameMain::UnlockInput. A new early return without it would leave the game deaf to
    // touches.
    Network::Instance().Ask(request, Bind(this, &UIPageQuestAchievement::G2C_AchievementTakeRewardAckHandler),
                            eAskLock::UntilHandlerUnlocks);
}

void UIPageQuestAchievement::G2C_AchievementTakeRewardAckHandler(const G2C_AchievementTakeRewardAck& packet) {
    // With a reward the routine takes over the refresh, the event and the unlocking, so the
    // handler must not do them too.
    if (packet.reward_data) {
        StartRoutine(AppearAchievementReward(packet.real_reward_list, packet.reward_data), "Reward");
        return;
    }
    Refresh(true);
    Tutorial::Current().CustomEvent("PAGE_Quest_AppearReward", Ref<UIPageQuestAchievement>(this));
    GameMain::UnlockInput();
}

// The parameters are taken by value on purpose: the coroutine keeps its own copies while it waits,
// after the handler has returned and its packet may be gone. References would dangle after the
// co_await.
Routine UIPageQuestAchievement::AppearAchievementReward(SharedRecords<CS_RewardData> real_reward_list,
                                                        Shared<CS_RewardApplyData> reward_apply_data) {
    if (real_reward_list) {
        co_await PlayerData::Instance().RealRewardProcess(real_reward_list, reward_apply_data, false,
                                                          eREWARD_EFFECT_ID::UI_GetItem);
    }
    // The scroll position is kept here, so the player stays at the row just taken. The refresh
    // comes before the event, so the tutorial finds the updated list, and the input is released
    // last.
    Refresh(false);
    Tutorial::Current().CustomEvent("PAGE_Quest_AppearReward", Ref<UIPageQuestAchievement>(this));
    GameMain::UnlockInput();
}

// Finds the take button of an achievement for the tutorial. It searches only the list of the
// current tab, and gives null if the achievement is not there or its row or button cannot be
// found.
Ref<SceneObject> UIPageQuestAchievement::Dialogue_FindTakeBtn(int achievement_idn) {
    const int index = mAchievementDataList.FindIndex(
        [&](const Shared<AchievementClientData>& data) { return data->achievement_idn == achievement_idn; });
    if (index < 0) return nullptr;
    // The list is moved to the entry first, since a recycling list has rows only for the entries
    // around the visible part.
    m_AchievementSrcollView->UpdateHeadIndexMoveOnTop(index, true);
    const Shared<DP2ListItemBase> item = m_AchievementSrcollView->GetItem(index);
    const auto row = item ? item->ItemComponent<UIPageQuestAchievementContent>() : nullptr;
    // The tutorial points at the button that takes the touch, around the take button's picture.
    const Ref<UIButton> button = row ? row->m_TakeButton->Object().GetComponentInParent<UIButton>() : nullptr;
    return button ? Ref<SceneObject>(&button->Object()) : nullptr;
}

}  // namespace zqd
