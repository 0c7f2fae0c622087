/*
 * Lists achievements by category in a scroll view and lets the player claim the reward of a
 * completed one. Begin asks the server for the current state, the reply picks a category, and a
 * tab change or a granted reward then goes through Refresh, which reloads mCurrentList and has the
 * scroll view fill its rows from it. Tabs and rows keep a reference to the page and report clicks
 * to it by category or identifier; the page looks the record up again before acting. PostInit has
 * to collect the tabs before a category can be selected. A claim locks the input, and both
 * outcomes of its reply have to end in an unlock.
 */
#include "screens/events/page_achievement.h"

#include "base/format.h"
#include "base/text.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/clip_player.h"
#include "net/packets/mission.h"
#include "net/packets/reward.h"
#include "player/player_achieve_data.h"
#include "player/player_data.h"
#include "screens/events/ui_page_quest_achievement.h"
#include "shell/game_main.h"
#include "system/counted_text.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/achievement_info.h"
#include "tables/dungeon_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/services/tutorial.h"
#include "ui/ui_color.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_reward_list_item.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIAchieveTabAlarm) {
    ZQD_FIELDS(m_Icon, m_NewLabelAnim);
}

ZQD_DESCRIBE(UIAchieveTabButton) {
    ZQD_FIELDS(m_TabName, m_TabSprite, m_Alarm);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(UIAchieveContent) {
    ZQD_FIELDS(m_AchieveIcon, m_AchieveName, m_AchieveDescription, m_AchieveReward, m_Progress, m_TakeBTN, m_TakeText,
               m_Reward, m_Disable);
    ZQD_HANDLERS(OnClickedTake);
}

ZQD_DESCRIBE(PAGE_Achievement) {
    ZQD_FIELDS(m_TabGrid, m_AchieveScrollview);
}

namespace {

using Group = eACHIEVE_GROUP_TYPE;
using Category = eACHIEVEMENT_CATEGORY_TYPE;

// The order matters twice: PostInit gives these to the tabs by position, and Ready returns the
// first one with something to claim. If Battle and Adventure are both ready, the page opens on
// Battle.
constexpr Category kCategories[] = {Category::General, Category::Battle, Category::Adventure};
constexpr float kDimmedTakeText = 0.45f;

// Membership is a range of enum numbers with both ends included, so a group added to the enum
// between the two ends counts as a star group too.
bool IsWorldStarGroup(Group group) {
    return ToNumber(group) >= ToNumber(Group::Dungeon1_ClearStar) &&
           ToNumber(group) <= ToNumber(Group::DungeonMaxClearStar);
}

bool IsZuriredirStarGroup(Group group) {
    return ToNumber(group) >= ToNumber(Group::Zuriredir1_ClearStar) &&
           ToNumber(group) <= ToNumber(Group::ZuriredirMaxClearStar);
}

// A step outside 1 to 3 gives an empty text, which leaves the value's place in the description
// blank.
std::string Difficulty(int step) {
    switch (step) {
        case 1: return GlobalData::GetLocalizeText("PAGE_Achievement_Normal");
        case 2: return GlobalData::GetLocalizeText("PAGE_Achievement_Hard");
        case 3: return GlobalData::GetLocalizeText("PAGE_Achievement_VeryHard");
        default: return {};
    }
}

// What stands for "[#v]" in the row's description on this page.
std::string DescriptionValue(Group group, const AchievementStepInfo& step) {
    // For these two groups the step's value is a dungeon key, not an amount, so the dungeon's name
    // is shown in its place.
    if (group == Group::DungeonClear || group == Group::ZuriredirClear)
        return DungeonInfo::GetDungeonInfo(step.AchieveValue, DungeonInfo::eDungeonInfoCategory::Name);
    // Here the difficulty comes from the step's number and not from its value: step 2 reads as the
    // Hard text.
    if (IsWorldStarGroup(group)) return Difficulty(step.AchieveStep);
    // These groups show the Normal text whatever the step is.
    if (IsZuriredirStarGroup(group)) return Difficulty(1);
    if (group == Group::ArenaLeague) return PlayerAchieveData::ArenaLeagueText(step.AchieveValue);
    return ToText(step.AchieveValue, "N0");
}

// Chooses the category to open with. With nothing to claim it falls back to General, so the caller
// gets a category that OnClickedTab accepts.
Category Ready() {
    const PlayerAchieveData& achievements = PlayerAchieveData::Instance();
    for (const Category category : kCategories) {
        if (achievements.IsExistCompleteAchievements({category})) return category;
    }
    return Category::General;
}

}  // namespace

// The badge

void UIAchieveTabAlarm::StateUpdate() {
    SetShowIcon(PlayerAchieveData::Instance().IsExistCompleteAchievements({mAchievementType}));
}

void UIAchieveTabAlarm::SetShowIcon(bool show) {
    // The icon is hidden by its alpha and its object stays active, so the animation has to be
    // stopped separately.
    m_Icon->SetAlpha(show ? 1 : 0);
    if (show) {
        m_NewLabelAnim->Play("NewIconAnim");
    } else {
        m_NewLabelAnim->Stop();
    }
}

// A tab

void UIAchieveTabButton::Init(const Ref<PAGE_Achievement>& page, eACHIEVEMENT_CATEGORY_TYPE category) {
    mPageAchievement = page;
    mAchieveCategory = category;
    // Read before OnHighLight recolours the caption below; taken after a highlight, it would store
    // the highlighted colour as the plain one.
    mCaptionColor = m_TabName->GetComponent<UILabel>()->GetColor();
    // The text key is built from the enum member's name, so renaming a category also changes the
    // key that is looked up.
    m_TabName->SetText("PAGE_Achievement_Category_" + EnumName(category));
    m_Alarm->Init();
    // The category has to be set before StateUpdate, which asks about exactly that category.
    m_Alarm->SetCategory(category);
    m_Alarm->StateUpdate();
    OnHighLight(false);
}

void UIAchieveTabButton::UnInit() {
    m_Alarm->UnInit();
}

void UIAchieveTabButton::OnHighLight(bool is_show) {
    m_TabSprite->SetActiveIndex(is_show ? 1 : 0);
    UIColor::SetTabLabelColor(m_TabName->GetComponent<UILabel>(), is_show, mCaptionColor);
}

void UIAchieveTabButton::OnClick() {
    if (mPageAchievement) mPageAchievement->OnClickedTab(mAchieveCategory, true);
}

// A row

void UIAchieveContent::Init(const Ref<PAGE_Achievement>& page) {
    mPage_Achievement = page;
    m_Reward->Init(nullptr);
}

void UIAchieveContent::UnInit() {
    // Without the page, a click that still arrives is dropped by the check in OnClickedTake.
    mPage_Achievement = nullptr;
    m_Reward->UnInit();
}

// Combines the player's record with the table's step for the player's version. The row is reused
// for other records while scrolling, so each visible part has to be set again on every call.
void UIAchieveContent::Setup(const Shared<AchievementClientData>& data) {
    mIDN = data->achievement_idn;
    const Shared<AchievementInfo> info = AchievementInfoManager::Instance().GetInfoByIntKey(mIDN);
    const Shared<AchievementStepInfo> step =
        info ? info->GetStepInfo(data->achieve_step, PlayerAchieveData::Instance().Version()) : nullptr;
    const auto widget = GetComponent<UIWidget>();
    // A recycled row must not keep another achievement.
    if (!info || !step) {
        // Zero is the identifier that OnClickedTake ignores, so the hidden row cannot start a
        // claim even if it receives a click.
        mIDN = 0;
        mTakeEnabled = false;
        if (widget) widget->SetAlpha(0);
        return;
    }
    // Undoes the zero alpha that an earlier record without table data may have left on this row.
    if (widget) widget->SetAlpha(1);
    m_AchieveIcon->SetupAchievementIcon(step->IconID);
    m_AchieveDescription->SetText(
        CountedText(info->DescriptionKey, step->AchieveValue, DescriptionValue(info->AchieveGroup, *step)));
    m_AchieveReward->SetText("PAGE_Achievement_RewardDesc",
                             {GlobalData::GetRewardText(step->RewardType, step->RewardValue, step->RewardCount, true)});
    m_Reward->Setup(step->RewardType, step->RewardValue, step->RewardCount);
    // Both numbers come from the helper, so the target shown is the helper's and not necessarily
    // the step's raw value. A progress of 3 towards 10 reads "( 3 / 10 )".
    const auto [progress, target] = UIPageQuestAchievement::ProgressOf(*data, step->AchieveValue);
    m_Progress->SetText(Format("( {0:N0} / {1:N0} )", progress, target));
    const bool waits = UIPageQuestAchievement::IsStepWaitUpdate(info->AchieveGroup, step->AchieveValue);
    const std::string name = GlobalData::GetLocalizeText(info->NameKey);
    // Waiting for an update outranks completion: a completed step that waits shows the update
    // title, and its button stays off.
    if (waits) {
        m_AchieveName->SetText("PAGE_Achievement_SetUpdates", {name});
    } else if (data->is_completed) {
        m_AchieveName->SetText("PAGE_Achievement_Complete", {name});
    } else {
        m_AchieveName->SetText(info->NameKey);
    }
    // A claim needs a completed step that neither waits for an update nor is finished. For a
    // finished achievement the button goes off, its text is dimmed to 0.45 and the cover below is
    // drawn at half alpha.
    mTakeEnabled = data->is_completed && !waits && !data->m_IsFinished;
    m_TakeBTN->SetIsEnabled(mTakeEnabled);
    m_TakeText->SetAlpha(mTakeEnabled ? 1 : kDimmedTakeText);
    m_Disable->SetAlpha(data->m_IsFinished ? 0.5f : 0);
}

void UIAchieveContent::OnClickedTake() {
    if (mPage_Achievement && mIDN != 0) mPage_Achievement->OnClickedTake(mIDN);
}

// The page

Routine PAGE_Achievement::PostInit() {
    // Emptied first, so that running this again does not list the same tabs twice.
    mTabButtons.Clear();
    for (const Ref<SceneObject>& child : m_TabGrid->Object().Children()) {
        if (const auto tab = child->GetComponent<UIAchieveTabButton>()) mTabButtons.Add(tab);
    }
    // Tabs take their category by their order among the grid's children. The limit of 3 is the
    // length of kCategories, so the two have to change together.
    for (int i = 0; i < mTabButtons.Count() && i < 3; ++i) mTabButtons[i]->Init(this, kCategories[i]);
    m_AchieveScrollview->Init(0, Bind(this, &PAGE_Achievement::ScrollInitDelegate),
                              Bind(this, &PAGE_Achievement::ScrollRemoveDelegate),
                              Bind(this, &PAGE_Achievement::ScrollChangeIndexDelegate));
    co_await NextFrame();
}

void PAGE_Achievement::Begin() {
    PageBase::Begin();
    Network::Instance().Ask(C2G_AchievementGet{}, Bind(this, &PAGE_Achievement::G2C_AchievementGetAckHandler));
}

// While a tutorial runs, it selects the tab itself.
void PAGE_Achievement::G2C_AchievementGetAckHandler(const G2C_AchievementGetAck&) {
    // The packet itself is not read: the choice rests on what PlayerAchieveData holds when the
    // reply arrives.
    const Category category = Ready();
    if (!Tutorial::Current().CheckAllDialogue()) OnClickedTab(category, false);
}

void PAGE_Achievement::OnClickedTab(eACHIEVEMENT_CATEGORY_TYPE category, bool is_play_sound) {
    if (category == Category::None) return;
    if (is_play_sound) SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // This comes after the sound, so a tap on the open tab is still heard but leaves the list and
    // its scroll position alone.
    if (mCurrentTab && mCurrentTab->Category() == category) return;
    const Ref<UIAchieveTabButton> tab =
        mTabButtons.Find([&](const auto& button) { return button->Category() == category; });
    // The old tab loses its highlight only once the new one is found, so a category without a
    // button leaves the selection as it was.
    if (!tab) return;
    if (mCurrentTab) mCurrentTab->OnHighLight(false);
    mCurrentTab = tab;
    mCurrentTab->OnHighLight(true);
    Refresh(true);
}

void PAGE_Achievement::Refresh(bool need_reset_position) {
    if (!mCurrentTab) return;
    // The list has to be replaced before the scroll view is refreshed, because
    // ScrollChangeIndexDelegate fills the rows from mCurrentList and the count has to match it.
    mCurrentList = PlayerAchieveData::Instance().GetAchievementList(mCurrentTab->Category());
    m_AchieveScrollview->Refresh(mCurrentList.Count());
    if (need_reset_position) m_AchieveScrollview->ResetPosition();
}

// A closed achievement is not taken on this page.
void PAGE_Achievement::OnClickedTake(int achieve_idn) {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    // The record is looked up again, since the row may have been drawn from an older state. A
    // claim that still awaits its reply blocks a second one.
    const Shared<AchievementClientData> data = PlayerAchieveData::Instance().GetAchievementData(achieve_idn);
    if (!data || !data->is_completed || data->m_IsFinished || PlayerAchieveData::IsRewardTakeAwaited()) return;
    C2G_AchievementTakeReward request;
    request.achievement_idn = achieve_idn;
    // With this lock mode the input stays blocked until UnlockInput is called, so each path
    // through the reply has to reach that call.
    Network::Instance().Ask(request, Bind(this, &PAGE_Achievement::G2C_AchievementTakeRewardAckHandler),
                            eAskLock::UntilHandlerUnlocks);
}

void PAGE_Achievement::G2C_AchievementTakeRewardAckHandler(const G2C_AchievementTakeRewardAck& packet) {
    // The routine takes over the duty to unlock the input, hence the early return.
    if (packet.reward_data) {
        StartRoutine(AppearAchievementReward(packet.achievement_idn, packet.complete_step, packet.real_reward_list,
                                             packet.reward_data),
                     "Reward");
        return;
    }
    // The tutorial gets the same event as after a shown reward, so a step that listens for it also
    // goes on when nothing was granted.
    Tutorial::Current().CustomEvent("PAGE_Achievement_AppearReward", Ref<PAGE_Achievement>(this));
    GameMain::UnlockInput();
}

// The shared pointers are taken by value, so the reward data outlives the packet while the routine
// is suspended.
Routine PAGE_Achievement::AppearAchievementReward(int, int, SharedRecords<CS_RewardData> real_reward_list,
                                                  Shared<CS_RewardApplyData> reward_apply_data) {
    if (real_reward_list) {
        co_await PlayerData::Instance().RealRewardProcess(real_reward_list, reward_apply_data, false,
                                                          eREWARD_EFFECT_ID::UI_GetItem);
    }
    // Runs after the reward has been shown and before the tutorial event, so the tutorial finds
    // the list already rebuilt. The input is released last.
    Refresh(true);
    Tutorial::Current().CustomEvent("PAGE_Achievement_AppearReward", Ref<PAGE_Achievement>(this));
    GameMain::UnlockInput();
}

void PAGE_Achievement::ScrollInitDelegate(const Items& items) {
    EachRow<UIAchieveContent>(items, [this](UIAchieveContent& row) { row.Init(this); });
}

void PAGE_Achievement::ScrollRemoveDelegate(const Items& items) {
    EachRow<UIAchieveContent>(items, [](UIAchieveContent& row) { row.UnInit(); });
}

void PAGE_Achievement::ScrollChangeIndexDelegate(const Items& items) {
    FillFoundRows<UIAchieveContent>(items, mCurrentList,
                                    [](UIAchieveContent& row, const auto& achievement) { row.Setup(achievement); });
}

void PAGE_Achievement::UnInit() {
    // The rows and tabs are taken down while the page is still intact; the base class follows
    // last.
    m_AchieveScrollview->ItemDestroy();
    for (const Ref<UIAchieveTabButton>& tab : mTabButtons) tab->UnInit();
    PageBase::UnInit();
}

}  // namespace zqd
