#include "ui/widgets/ui_guide.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "app/game_main.h"
#include "app/global_data.h"
#include "app/url_data.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/clip_player.h"
#include "engine/tween/ui_tweens.h"
#include "player/player_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "tables/dialogue_guide_info.h"
#include "ui/services/tutorial.h"

namespace zqd {

namespace {

constexpr float kFadeSeconds = 0.2f;
constexpr float kPointSeconds = 0.5f;
constexpr int kTextPadding = 100;
constexpr std::string_view kPointRoutine = "points";

}  // namespace

ZQD_DESCRIBE(UIGuide) {
    ZQD_FIELDS(m_MainRoot, m_GuideRoot, m_GuideBG, m_GuideImage, m_GuideTextPosWithImage, m_GuideTextFrame, m_GuideText,
               m_FingerAnim, m_Finger, m_GuidePosition, m_PointPosition, m_Point);
    ZQD_HANDLERS(OnBackgroundClicked, OnClick);
}

void UIGuide::Init(const Ref<Tutorial>& dialogue) {
    mDialogue = dialogue;
    SetBackground(false, false);
    Hide();
}

void UIGuide::UnInit() {
    mIsShow = false;
    m_GuideImage->UnSet();
    mDialogue = nullptr;
}

void UIGuide::Show() {
    SetRootAlpha(1);
    mIsShow = true;
}

void UIGuide::Hide() {
    SetRootAlpha(0);
    mIsShow = false;
}

void UIGuide::Show(const Shared<DialogueGuideInfo>& info, Vector3 world_position, bool without_button, Vector3 offset,
                   const Ref<SceneObject>& guided) {
    mIsShow = true;
    mTarget = guided;
    SetRootAlpha(0);
    SetBackground(true, without_button);
    mInfo = info;

    LayoutBox::Flush();
    const Vector3 target = world_position + offset;
    m_GuidePosition->SetPosition({target.x, target.y, m_GuidePosition->Position().z});
    m_PointPosition->SetLocalPosition(info->PointPosition);
    m_GuideImage->Object().SetLocalPosition(info->GuidePosition);
    m_GuideTextFrame->Object().SetLocalPosition(info->GuidePosition);

    m_GuideText->SetText(GlobalData::GetLocalizeText(info->TextKey, info->GuideValue, info->GuideValue2));
    m_GuideTextFrame->SetWidth(m_GuideText->Width() + kTextPadding);

    m_GuideImage->UnSet();
    if (info->FocusOnly) return OnImageApplied(false);
    const URLData::Image image = URLData::GetActorImageURL(eACTOR_IMAGE_TYPE::S, info->GuideImage);
    m_GuideImage->SetCallbackApply(Bind(this, &UIGuide::OnImageApplied));
    m_GuideImage->Setup(image.tag, image.url, image.file_path);
}

void UIGuide::OnImageApplied(bool applied) {
    Place(applied);
    if (mIsShow) Fade(1, Bind(this, &UIGuide::OnFadedIn));
    m_GuideImage->SetAlpha(mInfo->FocusOnly ? 0 : 1);

    const bool has_finger = !m_GuideBG->GetComponent<ClickArea>()->Enabled();
    m_Finger->SetAlpha(has_finger ? 1 : 0);
    if (has_finger) m_FingerAnim->Play();

    for (const Ref<UISprite>& point : m_Point) point->SetAlpha(0);
    StopRoutines(kPointRoutine);
    StartRoutine(PointRoutine(), kPointRoutine);
}

namespace {

float OverlapArea(const Bounds& a, const Bounds& b) {
    const Vector3 overlap = MinOf(a.Max(), b.Max()) - MaxOf(a.Min(), b.Min());
    return overlap.x > 0 && overlap.y > 0 ? overlap.x * overlap.y : 0;
}

// The page or popup that an object belongs to: its ancestor just below the interface's root.
const SceneObject* ScreenOf(const SceneObject& object, const SceneObject& root) {
    const SceneObject* screen = &object;
    while (screen->RawParent() && screen->RawParent() != &root) screen = screen->RawParent();
    return screen;
}

}  // namespace

// What the player reads or touches beside the guided object: every text and every control that is shown, but the
// guide itself and what fills much of the screen (backgrounds, shades, lists). Those of the guided object's
// own page or popup count in full, those of the others, which it dims or which only frame it, less.
List<UIGuide::Obstacle> UIGuide::Obstacles(const SceneObject& root, const Bounds& screen) const {
    constexpr float kLargest = 1.0f / 6;
    constexpr float kOtherScreen = 0.25f;
    // A step of the layout's spacing kept free around each.
    constexpr float kClearance = 8;
    const SceneObject* target_screen = mTarget ? ScreenOf(*mTarget, root) : nullptr;
    List<Obstacle> obstacles;
    const SceneObject& overlay = Object().RawParent() ? *Object().RawParent() : Object();
    const auto add = [&](const SceneObject& object) {
        if (!object.ActiveInHierarchy() || object.IsChildOf(Object()) || !object.IsChildOf(root)) return;
        if (mTarget && (object.IsChildOf(*mTarget) || mTarget->IsChildOf(object))) return;
        const UIWidget* widget = object.RawComponent<UIWidget>();
        if (widget && !widget->IsVisible()) return;
        // Of the overlay's own parts only the buttons that it shows beside the guide count.
        if (!widget && object.IsChildOf(overlay)) return;
        Bounds bounds = RelativeWidgetBounds(root, object);
        bounds.size += Vector3(2 * kClearance, 2 * kClearance, 0);
        const Bounds shown = Bounds::FromCorners(MaxOf(bounds.Min(), screen.Min()), MinOf(bounds.Max(), screen.Max()));
        const float area = OverlapArea(bounds, screen);
        if (area <= 0 || area > kLargest * screen.size.x * screen.size.y) return;
        obstacles.Add({shown, ScreenOf(object, root) == target_screen ? 1 : kOtherScreen});
    };
    // A control that is locked for now is still read.
    for (const ClickArea* area : ClickArea::All()) add(area->Object());
    for (const Ref<UILabel>& label : root.GetComponentsInChildren<UILabel>()) {
        if (!label->Text().empty()) add(label->Object());
    }
    return obstacles;
}

// The row gives the picture's place beside the object, and the text lies m_GuideTextPosWithImage from the picture on
// its far side from the object (above it, or below it when the picture lies below the object); without a picture the
// text takes the picture's place. Both stay whole inside the main root. Where that covers the object, its finger or
// what is written or touched beside it, the place mirrored across the object is taken, or one further around it, and
// the text may go to the picture's near side: whichever covers least, the row's own first.
void UIGuide::Place(bool picture_applied) {
    SceneObject& picture = m_GuideImage->Object();
    SceneObject& frame = m_GuideTextFrame->Object();
    const bool with_picture = picture_applied && !mInfo->FocusOnly;
    const SceneObject& root = GameMain::Instance().GetRoot()->Object();
    const Bounds screen = RelativeWidgetBounds(root, m_MainRoot->Object());

    Bounds pointed = RelativeWidgetBounds(root, *m_PointPosition, Inactive::Include);
    if (mTarget) pointed.Encapsulate(RelativeWidgetBounds(root, *mTarget));
    const List<Obstacle> obstacles = Obstacles(root, screen);

    const auto put = [&](Vector3 spot, bool near_side) {
        picture.SetLocalPosition({spot.x, spot.y, picture.LocalPosition().z});
        const float rise = (spot.y < 0) != near_side ? -m_GuideTextPosWithImage.y : m_GuideTextPosWithImage.y;
        const Vector3 text = with_picture ? Vector3(spot.x + m_GuideTextPosWithImage.x, spot.y + rise, 0) : spot;
        frame.SetLocalPosition({text.x, text.y, frame.LocalPosition().z});
        // The two move in together where they would leave the screen.
        Bounds both = RelativeWidgetBounds(root, frame);
        if (with_picture) both.Encapsulate(RelativeWidgetBounds(root, picture));
        Vector3 shift;
        if (both.Max().x > screen.Max().x) shift.x = screen.Max().x - both.Max().x;
        if (both.Min().x < screen.Min().x) shift.x = screen.Min().x - both.Min().x;
        if (both.Max().y > screen.Max().y) shift.y = screen.Max().y - both.Max().y;
        if (both.Min().y < screen.Min().y) shift.y = screen.Min().y - both.Min().y;
        const Vector3 local = RelativeMatrix(root, m_GuidePosition.Get()).TransformVector(shift);
        picture.SetLocalPosition(picture.LocalPosition() + local);
        frame.SetLocalPosition(frame.LocalPosition() + local);
    };
    const auto covered = [&]() {
        List<Bounds> parts{RelativeWidgetBounds(root, frame)};
        if (with_picture) parts.Add(RelativeWidgetBounds(root, picture));
        float cover = 0;
        for (const Bounds& part : parts) {
            cover += kObjectWeight * OverlapArea(part, pointed);
            for (const Obstacle& obstacle : obstacles) cover += obstacle.weight * OverlapArea(part, obstacle.bounds);
        }
        return cover;
    };

    const List<Vector3> spots = Spots(mInfo->GuidePosition);
    std::pair<Vector3, bool> best{spots[0], false};
    float least = std::numeric_limits<float>::infinity();
    for (const bool near_side : {false, true}) {
        if (near_side && !with_picture) break;
        for (const Vector3& spot : spots) {
            put(spot, near_side);
            const float cover = covered();
            if (cover < least) {
                least = cover;
                best = {spot, near_side};
            }
            if (cover == 0) break;
        }
        if (least == 0) break;
    }
    put(best.first, best.second);
}

// The row's place, mirrored across the object sideways, upwards and both; then around the object at twelve angles, as
// far as the row's place and farther out in three steps.
List<Vector3> UIGuide::Spots(Vector3 row) {
    constexpr float kNearest = 200;
    constexpr float kFurther = 120;
    constexpr int kAngles = 12;
    constexpr int kRings = 8;
    List<Vector3> spots{row, {-row.x, row.y, 0}, {row.x, -row.y, 0}, {-row.x, -row.y, 0}};
    const float near = std::max(kNearest, std::hypot(row.x, row.y));
    for (int ring = 0; ring < kRings; ++ring) {
        const float radius = near + kFurther * static_cast<float>(ring);
        for (int i = 0; i < kAngles; ++i) {
            const float angle = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / kAngles;
            spots.Add({radius * std::cos(angle), radius * std::sin(angle), 0});
        }
    }
    return spots;
}

void UIGuide::OnFadedIn() {
    if (mDialogue && PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide)) {
        mDialogue->ShowAccountMigration(true);
    }
}

Routine UIGuide::PointRoutine() {
    for (int i = 0; i < m_Point.Count(); ++i) {
        if (const Ref<ClipPlayer> player = m_Point[i]->GetComponent<ClipPlayer>()) player->Play();
        co_await WaitSeconds(kPointSeconds * static_cast<float>(i + 1));
    }
}

void UIGuide::Close(bool smooth) {
    if (mDialogue) mDialogue->ShowAccountMigration(false);
    mIsShow = false;
    if (smooth) return Fade(0, Bind(this, &UIGuide::Finish));
    SetRootAlpha(0);
    Finish();
}

void UIGuide::Finish() {
    const Shared<DialogueGuideInfo> info = std::exchange(mInfo, nullptr);
    SetBackground(false, false);
    StopRoutines(kPointRoutine);
    for (const Ref<UISprite>& point : m_Point) {
        if (const Ref<ClipPlayer> player = point->GetComponent<ClipPlayer>()) player->Stop();
        point->SetAlpha(0);
    }
    m_FingerAnim->Stop();
    m_GuideImage->UnSet();
    m_GuideText->SetText("");
    if (mDialogue) mDialogue->OnGuidePointerFinished(info ? info->Scene : 0, info ? info->Step : 0);
}

void UIGuide::Fade(float alpha, Action finished) {
    TweenAlpha::Begin(&m_GuideRoot->Object(), kFadeSeconds, alpha)->on_finished_once.Set(std::move(finished));
}

void UIGuide::SetRootAlpha(float alpha) {
    if (const Ref<TweenAlpha> fade = m_GuideRoot->GetComponent<TweenAlpha>()) fade->SetEnabled(false);
    m_GuideRoot->SetAlpha(alpha);
}

void UIGuide::SetBackground(bool shown, bool takes_touches) {
    m_GuideBG->SetAlpha(shown ? 1 : 0);
    m_GuideBG->GetComponent<ClickArea>()->SetEnabled(takes_touches);
}

}  // namespace zqd
