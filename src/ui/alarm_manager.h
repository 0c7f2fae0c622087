#pragma once

#include <optional>
#include <string>
#include "base/enum.h"
#include "base/vector.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "system/global_data.h"

namespace zqd {

class Alarm;
class CompleteNotification;
struct CompleteNotificationData;

// The edge of a toast that lies at its position.
ZQD_ENUM(eAlarmAnchor, int32_t, Left, Center, Right);

// Shows toasts, and one after another the banners and popups for completed missions, achievements and collections.
//
//     AlarmManager::Instance().Show("COMMON_LevelLockedContent", level);
class AlarmManager : public Component {
    ZQD_COMPONENT(AlarmManager, Component);

public:
    // Without a manager in the scene both warn; the first then gives none and the second throws.
    static Ref<AlarmManager> Find();
    static AlarmManager& Instance() { return *Find(); }

    // Before it, toasts are dropped and banners wait.
    void Init();

    // A toast replaces the one that is showing. A text that is no key is shown as it is. Without a place of its own a
    // toast stands in the middle of the screen, or where it covers none of what a popup over it or the tutorial's guide
    // shows.
    template <class... Args>
    void Show(const StringKey& key, const Args&... args) {
        ShowText(GlobalData::GetLocalizeText(key, args...));
    }
    template <class... Args>
    void Show(Vector3 world, eAlarmAnchor anchor, const StringKey& key, const Args&... args) {
        ShowText(GlobalData::GetLocalizeText(key, args...), world, anchor);
    }
    // A negative count repeats it until it is closed.
    template <class... Args>
    void ShowRepeat(int count, const StringKey& key, const Args&... args) {
        ShowText(GlobalData::GetLocalizeText(key, args...), std::nullopt, eAlarmAnchor::Center, count);
    }
    template <class... Args>
    void ShowWithTime(float keep, float fadeIn, float fadeOut, const StringKey& key, const Args&... args) {
        ShowWithTime(std::nullopt, eAlarmAnchor::Center, keep, fadeIn, fadeOut, key, args...);
    }
    template <class... Args>
    void ShowWithTime(std::optional<Vector3> world, eAlarmAnchor anchor, float keep, float fadeIn, float fadeOut,
                      const StringKey& key, const Args&... args) {
        ShowTimedText(GlobalData::GetLocalizeText(key, args...), world, anchor, keep, fadeIn, fadeOut);
    }
    void CloseAlarm();
    // How long a plain toast lasts.
    float GetAlarmTime() const;
    // Empty while no toast shows.
    std::string ShownText() const;

    // Switching on starts what is waiting; switching off lets what shows finish.
    bool EnabledCompleteNotification() const { return mEnabledCompleteNotification; }
    void SetEnabledCompleteNotification(bool enabled);
    bool EnabledCollectionNotification() const { return mEnabledCollectionNotificaton; }
    void SetEnabledCollectionNotification(bool enabled);

    void AddCompleteAchievement(int achievementId, int step);
    void AddCompleteMission(const List<Shared<P_MissionCompleteData>>& missions);
    void AddCollectionComplete(List<int> collectionIds, Shared<CS_RewardApplyData> applyData);
    // Without starting the next.
    void ForcedCompleteNotificationClose();
    int UniqueCompleteIdx();

protected:
    void OnCreated() override;

private:
    struct CollectionCompleteNoificationData {
        List<int> collection_complete_list;
        Shared<CS_RewardApplyData> apply_data;
    };

    void ShowText(const std::string& text, std::optional<Vector3> world = std::nullopt,
                  eAlarmAnchor anchor = eAlarmAnchor::Center, int count = 0);
    void ShowTimedText(const std::string& text, std::optional<Vector3> world, eAlarmAnchor anchor, float keep,
                       float fadeIn, float fadeOut);
    void CheckCompleteNotification();
    void OnCompleteNotificationClosed(int index);
    void CheckCollectionNotification();

    Ref<Alarm> mAlarm;
    Ref<CompleteNotification> mCompleteNotification;
    bool mIsInit = false;
    int mUniqueCompleteIdx = 0;
    List<Shared<CompleteNotificationData>> mCompleteQueue;
    List<CollectionCompleteNoificationData> mCollectionCompleteQueue;
    bool mEnabledCompleteNotification = false;
    bool mEnabledCollectionNotificaton = false;
};

}  // namespace zqd
