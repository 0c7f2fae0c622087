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
    ZQD_FIELDS(m_SideFrame, m_SideAnimations, m_SideAchieveIcon, m_SideMissionIcon, m_SideCompleteText,
               m_SideCompleteTitle, m_SideCompleteDescription);
}

void CompleteNotification::Init(delClosedHandler closedHandler) {
    mOnClosedHandler = std::move(closedHandler);
    Close(true);
}

CompleteNotification::Face CompleteNotification::Wide() const {
    return {m_Frame,        m_AniContaniner, m_AchieveIcon,        m_MissionIcon,
            m_CompleteText, m_CompleteTitle, m_CompleteDescription};
}

CompleteNotification::Face CompleteNotification::Side() const {
    return {m_SideFrame,        m_SideAnimations,    m_SideAchieveIcon,        m_SideMissionIcon,
            m_SideCompleteText, m_SideCompleteTitle, m_SideCompleteDescription};
}

void CompleteNotification::Fill(const Face& face, const CompleteNotificationData& data) const {
    const bool is_mission = data.m_Type == eNOTIFICATION_TYPE::Mission;
    face.mission_icon->Object().SetActive(is_mission);
    face.achieve_icon->Object().SetActive(!is_mission);
    is_mission ? face.mission_icon->SetupMissionIcon(data.m_IconName)
               : face.achieve_icon->SetupAchievementIcon(data.m_IconName);
    face.heading->SetText(is_mission ? "COMMON_MissionCompleteNotify" : "COMMON_AchievementCompleteNotify");
    face.title->SetText(data.m_Title);
    face.description->SetText(data.m_Description);
}

void CompleteNotification::Setup(const CompleteNotificationData& data) {
    mNotificationIdx = data.m_Idx;
    Fill(Wide(), data);
    Fill(Side(), data);

    LayoutBox::Flush();
    StandAt(OffThePopup(WorldRect(*m_Frame)));
    mState = eNOTIFICATION_STATE::Appear;
    mTime = 0;
    Shown().animations->Play("Show", Bind(this, [this] { mState = eNOTIFICATION_STATE::KeepShow; }));
}

// The banner rests at the top of the screen. Over popups it takes the first of the places along the top and then along
// the bottom, each in the middle, on the left and on the right, as far from the screen's edges as its rest is from the
// top, that covers none of the words and pictures of the popups in sight: of the one on top and of those that show
// beneath it, as a result's title does beneath the level-up over it. Where each covers some, as beside a popup that
// reaches from the top of the screen to its foot, it stands upright at the left or else at the right, in the middle of
// the screen's height, where it covers neither those nor the popups' frames; where that has no room either, it takes
// the place along the top or the bottom that covers least.
CompleteNotification::Place CompleteNotification::OffThePopup(const Bounds& rest) const {
    const UIWidget* area = Object().RawComponent<UIWidget>();
    if (!area) return {};
    const Bounds screen = WorldRect(*area);
    const PopupCover::Shown shown = PopupCover::ShownInSight(screen);
    if (shown.words_and_pictures.IsEmpty()) return {};

    const bool top_is_up = rest.center.y > screen.center.y;
    const float gap = top_is_up ? screen.Max().y - rest.Max().y : rest.Min().y - screen.Min().y;
    const float to_bottom = top_is_up ? screen.Min().y + gap - rest.Min().y : screen.Max().y - gap - rest.Max().y;
    const float to_left = screen.Min().x + gap - rest.Min().x;
    const float to_right = screen.Max().x - gap - rest.Max().x;
    Place best;
    float least = -1;
    for (const float down : {0.0f, to_bottom}) {
        for (const float across : {0.0f, to_left, to_right}) {
            const Vector3 shift(across, down, 0);
            const float covered = PopupCover::Covered(Bounds(rest.center + shift, rest.size), shown.words_and_pictures);
            if (least >= 0 && covered >= least) continue;
            best.shift = shift;
            least = covered;
            if (covered == 0) return best;
        }
    }

    // The upright form at the left, as far from the edge as the place that holds it, or mirrored to the right.
    const Bounds side = WorldRect(*m_SideFrame);
    const UIWidget* holder = m_SideFrame->Object().Parent()->RawComponent<UIWidget>();
    const float side_gap = (holder ? WorldRect(*holder) : side).Min().x - screen.Min().x;
    for (const float x : {screen.Min().x + side_gap + side.size.x / 2, screen.Max().x - side_gap - side.size.x / 2}) {
        const Bounds upright(Vector3(x, screen.center.y, 0), side.size);
        if (upright.Min().y < screen.Min().y || upright.Max().y > screen.Max().y) break;
        if (PopupCover::Covered(upright, shown.words_and_pictures) > 0) continue;
        if (PopupCover::Covered(upright, shown.panels) > 0) continue;
        return {true, {}, upright.center};
    }
    return best;
}

void CompleteNotification::MoveBy(Vector3 shift) {
    SceneObject& frame = m_Frame->Object();
    frame.SetPosition(frame.Position() - mShift + shift);
    mShift = shift;
}

void CompleteNotification::StandAt(const Place& place) {
    mAtSide = place.at_side;
    if (place.at_side) {
        MoveBy({});
        m_Frame->SetAlpha(0);
        SceneObject& side = m_SideFrame->Object();
        const Vector3 center = WorldRect(*m_SideFrame).center;
        side.SetPosition(side.Position() + Vector3(place.side_center.x - center.x, place.side_center.y - center.y, 0));
        m_SideFrame->SetAlpha(1);
    } else {
        MoveBy(place.shift);
        m_SideFrame->SetAlpha(0);
        m_Frame->SetAlpha(1);
    }
}

void CompleteNotification::OnLateUpdate() {
    if (mState != eNOTIFICATION_STATE::KeepShow) return;
    // A popup that opens or closes while the banner stays may move it, or change its form.
    const Bounds wide = WorldRect(*m_Frame);
    const Place place = OffThePopup(Bounds(wide.center - mShift, wide.size));
    const Vector3 now = mAtSide ? WorldRect(*m_SideFrame).center : mShift;
    const Vector3 wanted = place.at_side ? place.side_center : place.shift;
    if (place.at_side != mAtSide || std::abs(wanted.x - now.x) + std::abs(wanted.y - now.y) > 1) StandAt(place);
    mTime += Time::UnscaledDelta();
    if (mTime < m_KeepShowTime) return;
    mState = eNOTIFICATION_STATE::Disappear;
    Shown().animations->Play("Hide", Bind(this, [this] { Close(false); }));
}

void CompleteNotification::Close(bool noCallback) {
    m_AniContaniner->Stop();
    m_SideAnimations->Stop();
    mState = eNOTIFICATION_STATE::None;
    m_Frame->Object().SetLocalPosition(m_DeActivePosition->LocalPosition());
    mShift = {};
    mAtSide = false;
    m_Frame->SetAlpha(0);
    m_SideFrame->SetAlpha(0);
    m_SideFrame->Object().SetLocalScale(Vector3(1, 1, 1));
    if (!noCallback) mOnClosedHandler(mNotificationIdx);
}

}  // namespace zqd
