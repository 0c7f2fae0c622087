#include "ui/complete_notification.h"
#include <cmath>
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/clip_player.h"
#include "system/localize_text.h"
#include "ui/popup_cover.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

using PopupCover::WorldRect;

ZQD_DESCRIBE(CompleteNotification) {
    ZQD_FIELDS(m_AniContaniner, m_Frame, m_AchieveIcon, m_MissionIcon, m_CompleteText, m_CompleteTitle,
               m_CompleteDescription, m_KeepShowTime, m_DeActivePosition);
}

void CompleteNotification::Init(delClosedHandler closedHandler) {
    mOnClosedHandler = std::move(closedHandler);
    Close(true);
}

void CompleteNotification::Setup(const CompleteNotificationData& data) {
    mNotificationIdx = data.m_Idx;
    const bool is_mission = data.m_Type == eNOTIFICATION_TYPE::Mission;
    m_MissionIcon->Object().SetActive(is_mission);
    m_AchieveIcon->Object().SetActive(!is_mission);
    is_mission ? m_MissionIcon->SetupMissionIcon(data.m_IconName)
               : m_AchieveIcon->SetupAchievementIcon(data.m_IconName);
    m_CompleteText->SetText(is_mission ? "COMMON_MissionCompleteNotify" : "COMMON_AchievementCompleteNotify");
    m_CompleteTitle->SetText(data.m_Title);
    m_CompleteDescription->SetText(data.m_Description);

    LayoutBox::Flush();
    MoveBy(OffThePopup(WorldRect(*m_Frame)));
    m_Frame->SetAlpha(1);
    mState = eNOTIFICATION_STATE::Appear;
    mTime = 0;
    m_AniContaniner->Play("Show", Bind(this, [this] { mState = eNOTIFICATION_STATE::KeepShow; }));
}

// The banner rests at the top of the screen. Over a popup it takes the first of the places along the top and then along
// the bottom, each in the middle, on the left and on the right, as far from the screen's edges as its rest is from the
// top, that covers none of the popup's words and pictures; where each covers some, the one that covers least.
Vector3 CompleteNotification::OffThePopup(const Bounds& rest) const {
    const UIWidget* area = Object().RawComponent<UIWidget>();
    if (!area) return {};
    const Bounds screen = WorldRect(*area);
    const List<Bounds> shown = PopupCover::ShownOnTop(screen).words_and_pictures;
    if (shown.IsEmpty()) return {};

    const bool top_is_up = rest.center.y > screen.center.y;
    const float gap = top_is_up ? screen.Max().y - rest.Max().y : rest.Min().y - screen.Min().y;
    const float to_bottom = top_is_up ? screen.Min().y + gap - rest.Min().y : screen.Max().y - gap - rest.Max().y;
    const float to_left = screen.Min().x + gap - rest.Min().x;
    const float to_right = screen.Max().x - gap - rest.Max().x;
    Vector3 best;
    float least = -1;
    for (const float down : {0.0f, to_bottom}) {
        for (const float across : {0.0f, to_left, to_right}) {
            const Vector3 shift(across, down, 0);
            const float covered = PopupCover::Covered(Bounds(rest.center + shift, rest.size), shown);
            if (least >= 0 && covered >= least) continue;
            best = shift;
            least = covered;
            if (covered == 0) return best;
        }
    }
    return best;
}

void CompleteNotification::MoveBy(Vector3 shift) {
    SceneObject& frame = m_Frame->Object();
    frame.SetPosition(frame.Position() - mShift + shift);
    mShift = shift;
}

void CompleteNotification::OnLateUpdate() {
    if (mState != eNOTIFICATION_STATE::KeepShow) return;
    // A popup that opens or closes while the banner stays may move it.
    const Bounds shown = WorldRect(*m_Frame);
    const Vector3 shift = OffThePopup(Bounds(shown.center - mShift, shown.size));
    if (std::abs(shift.x - mShift.x) + std::abs(shift.y - mShift.y) > 1) MoveBy(shift);
    mTime += Time::UnscaledDelta();
    if (mTime < m_KeepShowTime) return;
    mState = eNOTIFICATION_STATE::Disappear;
    m_AniContaniner->Play("Hide", Bind(this, [this] { Close(false); }));
}

void CompleteNotification::Close(bool noCallback) {
    m_AniContaniner->Stop();
    mState = eNOTIFICATION_STATE::None;
    m_Frame->Object().SetLocalPosition(m_DeActivePosition->LocalPosition());
    mShift = {};
    m_Frame->SetAlpha(0);
    if (!noCallback) mOnClosedHandler(mNotificationIdx);
}

}  // namespace zqd
