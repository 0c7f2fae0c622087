/*
 * Passes toasts straight to an Alarm and keeps two queues, one of banners and one of collection
 * popups, that are worked off one entry at a time. Init() builds the Alarm and the banner from
 * templates; without the Alarm toasts are dropped, and without the banner its entries stay queued.
 * Adding an entry runs the check of its queue, which starts the first entry if the queue's switch
 * is on and nothing of its kind shows. The banner's or popup's callback then runs the same check
 * for the next.
 */
#include "ui/alarm_manager.h"
#include "engine/scene/describe.h"
#include "engine/templates/template.h"
#include "net/packets/mission.h"
#include "player/player_achieve_data.h"
#include "player/player_mission_data.h"
#include "system/scene_instance.h"
#include "system/shell.h"
#include "tables/achievement_info.h"
#include "ui/alarm.h"
#include "ui/complete_notification.h"
#include "ui/framework/popup_manager.h"
#include "ui/requests/card.h"

namespace zqd {

namespace {

using BannerType = CompleteNotification::eNOTIFICATION_TYPE;

Ref<AlarmManager> _instance;

// The component on a new copy of the template; none when either is missing.
template <class T>
Ref<T> MakeFromTemplate(std::string_view name, const Ref<SceneObject>& root) {
    const Shared<Template> source = Template::Find(name);
    if (!source) return {};
    const Ref<SceneObject> copy = source->Instantiate(root);
    return copy ? copy->GetComponent<T>() : Ref<T>();
}

}  // namespace

ZQD_DESCRIBE(AlarmManager) {}

Ref<AlarmManager> AlarmManager::Find() {
    return FindSceneInstance(_instance);
}

void AlarmManager::OnCreated() {
    _instance = this;
}

void AlarmManager::Init() {
    // Only the first call gets past this, so a repeated Init() makes no second toast or banner and
    // does not reset the index.
    if (std::exchange(mIsInit, true)) return;
    const Ref<SceneObject> root = Shell::Current().CommonRoot();
    mAlarm = MakeFromTemplate<Alarm>("Alarm", root);
    if (mAlarm) mAlarm->Init();
    mCompleteNotification = MakeFromTemplate<CompleteNotification>("CompleteNotification", root);
    mUniqueCompleteIdx = 0;
    // Banners are switched on here only if there is one to show them; collection popups stay off
    // until SetEnabledCollectionNotification(true).
    if (!mCompleteNotification) return;
    mCompleteNotification->Init(Bind(this, &AlarmManager::OnCompleteNotificationClosed));
    mEnabledCompleteNotification = true;
}

void AlarmManager::ShowText(const std::string& text, std::optional<Vector3> world, eAlarmAnchor anchor, int count) {
    if (mAlarm) mAlarm->Show(text, world, anchor, count);
}

void AlarmManager::ShowTimedText(const std::string& text, std::optional<Vector3> world, eAlarmAnchor anchor, float keep,
                                 float fadeIn, float fadeOut) {
    // A count of 0 shows the toast once: after the fade-out the Alarm counts down to -1, which is
    // not above 0, and closes. A count of 1 does the same, and 2 shows it twice.
    if (mAlarm) mAlarm->Show(text, keep, fadeIn, fadeOut, world, anchor, 0);
}

void AlarmManager::CloseAlarm() {
    if (mAlarm) mAlarm->Close();
}

float AlarmManager::GetAlarmTime() const {
    return mAlarm ? mAlarm->DefaultTime() : 1;
}

std::string AlarmManager::ShownText() const {
    // Alarm::Close() clears the text, which is why this is empty once a toast has ended.
    return mAlarm ? mAlarm->Text() : std::string();
}

void AlarmManager::SetEnabledCompleteNotification(bool enabled) {
    mEnabledCompleteNotification = enabled;
    // Needed for switching on, to start what has waited; after switching off the check returns at
    // once.
    CheckCompleteNotification();
}

void AlarmManager::SetEnabledCollectionNotification(bool enabled) {
    mEnabledCollectionNotificaton = enabled;
    CheckCollectionNotification();
}

int AlarmManager::UniqueCompleteIdx() {
    // Counts up before returning, so the first index after Init() is 1. From 2147483646 the next
    // step reaches the maximum and wraps to 0, so the counter never overflows.
    if (++mUniqueCompleteIdx == std::numeric_limits<int>::max()) mUniqueCompleteIdx = 0;
    return mUniqueCompleteIdx;
}

void AlarmManager::AddCompleteAchievement(int achievementId, int step) {
    PlayerAchieveData& achievements = PlayerAchieveData::Instance();
    const Shared<AchievementInfo> row = AchievementInfoManager::Instance().GetInfoByIntKey(achievementId);
    // An unknown achievement or step leaves this null, and nothing is queued.
    const Shared<AchievementStepInfo> step_row = row ? row->GetStepInfo(step, achievements.Version()) : nullptr;
    if (!step_row) return;
    mCompleteQueue.Add(MakeShared<CompleteNotificationData>(CompleteNotificationData{
        UniqueCompleteIdx(), BannerType::Achievement, step_row->IconID, GlobalData::GetLocalizeText(row->NameKey),
        achievements.GetDescription(achievementId, step)}));
    CheckCompleteNotification();
}

void AlarmManager::AddCompleteMission(const List<Shared<P_MissionCompleteData>>& missions) {
    if (missions.IsEmpty()) return;
    PlayerMissionData& data = PlayerMissionData::Instance();
    for (const Shared<P_MissionCompleteData>& mission : missions) {
        // Missions other than page quests get no banner.
        if (!mission->IsPageQuest()) continue;
        const int idn = mission->mission_idn;
        mCompleteQueue.Add(MakeShared<CompleteNotificationData>(CompleteNotificationData{
            UniqueCompleteIdx(), BannerType::Mission, data.GetMissionIconName(idn), data.GetMissionTitle(idn),
            data.GetMissionDescription(idn, mission->mission_value)}));
    }
    // Checked once after the loop, when all the banners are in the queue in the order of the list.
    CheckCompleteNotification();
}

void AlarmManager::CheckCompleteNotification() {
    if (!mEnabledCompleteNotification || mCompleteQueue.IsEmpty()) return;
    // The entry leaves the queue as it is handed to the banner. While the banner is still open the
    // queue is left alone, and OnCompleteNotificationClosed() comes back for it.
    if (mCompleteNotification && mCompleteNotification->IsClosed())
        mCompleteNotification->Setup(*mCompleteQueue.TakeFirst());
}

void AlarmManager::OnCompleteNotificationClosed(int index) {
    // The banner's own entry was taken out when it was set up, so this drops only entries still
    // waiting under the same index.
    mCompleteQueue.RemoveAll([&](const Shared<CompleteNotificationData>& data) { return data->m_Idx == index; });
    CheckCompleteNotification();
}

void AlarmManager::ForcedCompleteNotificationClose() {
    if (mCompleteNotification && !mCompleteNotification->IsClosed()) mCompleteNotification->Close(true);
}

void AlarmManager::AddCollectionComplete(List<int> collectionIds, Shared<CS_RewardApplyData> applyData) {
    mCollectionCompleteQueue.Add({std::move(collectionIds), std::move(applyData)});
    CheckCollectionNotification();
}

// One notice at a time: the next waits until the popup of the one before has closed.
void AlarmManager::CheckCollectionNotification() {
    if (!mEnabledCollectionNotificaton || mCollectionCompleteQueue.IsEmpty()) return;
    // The entry stays queued; the open popup's callback looks at the queue again.
    if (PopupManager::Instance().IsAlreadyOpen("POPUP_CollectionComplete")) return;
    CollectionCompleteNoificationData next = mCollectionCompleteQueue.TakeFirst();
    const auto request = MakeShared<PopupCollectionCompleteProperty>();
    request->m_CollectionCompleteList = std::move(next.collection_complete_list);
    request->m_RewardApplyAata = std::move(next.apply_data);
    // Keeps the chain going: each popup's callback takes the next entry, until the queue is empty
    // or switched off.
    request->m_Callback = Bind(this, &AlarmManager::CheckCollectionNotification);
    PopupManager::Instance().OpenPopup(request);
}

}  // namespace zqd
