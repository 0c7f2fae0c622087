#include "ui/widgets/ui_guide.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <tuple>
#include <vector>

#include "base/checked.h"
#include "engine/math/quaternion.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/clip_player.h"
#include "engine/tween/ui_tweens.h"
#include "player/player_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "system/global_data.h"
#include "system/shell.h"
#include "system/url_data.h"
#include "tables/dialogue_guide_info.h"
#include "ui/framework/popup_base.h"
#include "ui/framework/popup_manager.h"
#include "ui/popup_cover.h"
#include "ui/services/tutorial.h"
#include "ui/widgets/ui_card.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_reward_list_item.h"

namespace zqd {

namespace {

constexpr float kFadeSeconds = 0.2f;
constexpr float kPointSeconds = 0.5f;
constexpr int kTextPadding = 100;
// Above and below the words, two steps of the layout's spacing.
constexpr int kTextPaddingHeight = 32;
// Around words of two lines in a snug box, a step of the layout's spacing.
constexpr int kSnugPaddingHeight = 16;
constexpr std::string_view kPointRoutine = "points";
constexpr std::string_view kPlaceRoutine = "place";
constexpr std::string_view kPulseRoutine = "pulse";

}  // namespace

ZQD_DESCRIBE(UIGuide) {
    ZQD_FIELDS(m_MainRoot, m_GuideRoot, m_GuideBG, m_GuideImage, m_GuideTextPosWithImage, m_GuideTextFrame, m_GuideText,
               m_NextArrow, m_FingerAnim, m_Finger, m_Hand, m_GuidePosition, m_PointPosition, m_Point, m_ButtonsPlace);
    ZQD_HANDLERS(OnBackgroundClicked, OnClick);
}

void UIGuide::Init(const Ref<Tutorial>& dialogue) {
    mDialogue = dialogue;
    mFingerRest = m_Finger->Object().LocalPosition();
    mRingSize = m_Point.IsEmpty() ? 0 : m_Point[0]->Width();
    mRingSprite = m_Point.IsEmpty() ? std::string() : m_Point[0]->SpriteName();
    mTextFrameHeight = m_GuideTextFrame->Height();
    UIRoot::ScreenResized().AddUnique(Bind(this, &UIGuide::OnScreenResized));
    UICamera::RefusedByLock().AddUnique(Bind(this, &UIGuide::OnTouchRefused));
    SetBackground(false, false);
    ShowNextArrow(false);
    Hide();
}

void UIGuide::UnInit() {
    UIRoot::ScreenResized() -= Bind(this, &UIGuide::OnScreenResized);
    UICamera::RefusedByLock() -= Bind(this, &UIGuide::OnTouchRefused);
    mIsShow = false;
    m_GuideImage->UnSet();
    mDialogue = nullptr;
}

void UIGuide::Show() {
    SetRootAlpha(1);
    mIsShow = true;
    if (mInfo) SetBackground(true, mWithoutButton);
}

// Put aside, as while a question is asked over it, the guide leaves the screen to that question: its shade lies above
// the popups, and a guide without a button would close on a touch meant for them.
void UIGuide::Hide() {
    SetRootAlpha(0);
    mIsShow = false;
    if (mInfo) SetBackground(false, false);
}

void UIGuide::Show(const Shared<DialogueGuideInfo>& info, Vector3 world_position, bool without_button, Vector3 offset,
                   const Ref<SceneObject>& guided) {
    mIsShow = true;
    mPlace = guided;
    mTarget = guided;
    // A place without a size of its own, such as where a button's effect plays, stands for the button that takes the
    // touch there: the rings ring it and the hand leaves it in sight.
    if (guided && !guided->IsDestroying()) {
        const SceneObject& root = Shell::Current().Root()->Object();
        const Bounds own = RelativeWidgetBounds(root, *guided);
        const Ref<SceneObject>& touched = UICamera::LockInputExceptObject;
        if (own.size.x * own.size.y <= 0 && touched && touched != guided && guided->IsChildOf(root) &&
            touched->ActiveInHierarchy()) {
            const Bounds button = RelativeWidgetBounds(root, *touched);
            if (button.Contains({own.center.x, own.center.y, button.center.z})) mTarget = touched;
        }
    }
    mOffset = offset;
    mWithoutButton = without_button;
    SetRootAlpha(0);
    SetBackground(true, without_button);
    mInfo = info;

    LayoutBox::Flush();
    const Vector3 target = world_position + offset;
    m_GuidePosition->SetPosition({target.x, target.y, m_GuidePosition->Position().z});
    m_PointPosition->SetLocalPosition(info->PointPosition);
    FitRingsOutsideWords();
    // Placed with the words once they are measured.
    m_Hand->SetLocalPosition({});
    m_Hand->SetLocalRotation(Quaternion::Euler(0, 0, 0));
    m_Hand->SetLocalScale({1, 1, 1});
    m_GuideImage->Object().SetLocalPosition(info->GuidePosition);
    m_GuideTextFrame->Object().SetLocalPosition(info->GuidePosition);

    m_GuideText->SetMaxWidth(0);
    mSnugLines = false;
    m_GuideText->SetText(GlobalData::GetLocalizeText(info->TextKey, info->GuideValue, info->GuideValue2));
    FitTextFrame();

    m_GuideImage->UnSet();
    if (info->FocusOnly) return OnImageApplied(false);
    const URLData::Image image = URLData::GetActorImageURL(eACTOR_IMAGE_TYPE::S, info->GuideImage);
    m_GuideImage->SetCallbackApply(Bind(this, &UIGuide::OnImageApplied));
    m_GuideImage->Setup(image.tag, image.url, image.file_path);
}

// The box grows with the words' lines, from its own height for one.
void UIGuide::FitTextFrame() {
    const int padding = mSnugLines ? kSnugPaddingHeight : kTextPaddingHeight;
    m_GuideTextFrame->SetDimensions(m_GuideText->Width() + kTextPadding,
                                    std::max(mTextFrameHeight, m_GuideText->Height() + padding));
}

// The least width at which the words break into two lines rather than three, so that the two are about as long.
std::optional<int> UIGuide::TwoLinesWidth() {
    const float line = m_GuideText->MeasureText().y;
    const int whole = RoundToInt(m_GuideText->MeasureText().x);
    const auto lines = [&](int width) { return m_GuideText->MeasureText(width).y / line; };
    // Words that do not break short of their whole width, or only into more than two lines, stay on one.
    if (lines(whole - 1) < 1.5f || lines(whole - 1) > 2.5f) return std::nullopt;
    // A line holds its longest word whole, which a narrower one would break within.
    const std::string words = m_GuideText->Text();
    int widest = 0;
    for (size_t begin = 0; begin < words.size();) {
        const size_t end = std::min(words.find(' ', begin), words.size());
        if (end > begin) {
            m_GuideText->SetText(std::string_view(words).substr(begin, end - begin));
            widest = std::max(widest, static_cast<int>(std::ceil(m_GuideText->MeasureText().x)));
        }
        begin = end + 1;
    }
    m_GuideText->SetText(words);
    if (widest >= whole - 1) return std::nullopt;
    int narrow = std::max(whole / 2, widest);
    int wide = whole - 1;
    if (lines(narrow) <= 2.5f) return narrow;
    while (wide - narrow > 1) {
        const int middle = (narrow + wide) / 2;
        (lines(middle) <= 2.5f ? wide : narrow) = middle;
    }
    return wide;
}

void UIGuide::OnImageApplied(bool applied) {
    mPictureApplied = applied;
    Place(applied);
    StopRoutines(kPlaceRoutine);
    StartRoutine(PlaceAgain(), kPlaceRoutine);
    if (mIsShow) Fade(1, Bind(this, &UIGuide::OnFadedIn));
    m_GuideImage->SetAlpha(mInfo->FocusOnly ? 0 : 1);

    const bool has_finger = !mWithoutButton;
    m_Finger->SetAlpha(has_finger ? 1 : 0);
    if (has_finger) m_FingerAnim->Play();
    ShowNextArrow(!has_finger);

    for (const Ref<UISprite>& point : m_Point) point->SetAlpha(0);
    StopRoutines(kPointRoutine);
    StartRoutine(PointRoutine(), kPointRoutine);
}

// The buttons that stand at the place already go with its new alignment.
void UIGuide::AlignButtons() {
    if (m_ButtonsPlace->ChildCount() > 0) PlaceButtons(m_ButtonsPlace->Child(0));
}

// Their near edge, or their middle, at the place, and their middle at its height.
void UIGuide::PlaceButtons(SceneObject& buttons) {
    const Bounds laid = RelativeWidgetBounds(*m_ButtonsPlace, buttons);
    const Vector3 at = buttons.LocalPosition();
    const float edge = mButtonsAlign == ButtonsAlign::RightEdge  ? laid.Max().x
                       : mButtonsAlign == ButtonsAlign::LeftEdge ? laid.Min().x
                                                                 : laid.center.x;
    buttons.SetLocalPosition({at.x - edge, at.y - laid.center.y, at.z});
}

void UIGuide::OnFadedIn() {
    if (mDialogue && PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide)) {
        mDialogue->ShowAccountMigration(true);
    }
}

// What a list shows is built as it is first drawn, after the guide was placed: the guide is placed again over it
// while it is still fading in.
// A frame later the lists beneath have been drawn and moved where they were asked to go: the rings go again to the
// object, which a list that has scrolled to it has carried along, and the words keep off the rows that it shows.
Routine UIGuide::PlaceAgain() {
    co_await NextFrame();
    if (!mIsShow || !mInfo) co_return;
    if (mTarget) {
        LayoutBox::Flush();
        const Vector3 target = (mPlace ? mPlace : mTarget)->Position() + mOffset;
        m_GuidePosition->SetPosition({target.x, target.y, m_GuidePosition->Position().z});
        // A label that the object shows only once it is laid out, such as a swap button's, is ringed around as well.
        const bool steady = mSteadyRing;
        const bool hidden = mRingsHidden;
        FitRingsOutsideWords();
        if (steady != mSteadyRing || hidden != mRingsHidden) {
            for (const Ref<UISprite>& point : m_Point) {
                if (const Ref<ClipPlayer> player = point->GetComponent<ClipPlayer>()) player->Stop();
                point->SetAlpha(0);
                point->Object().SetLocalScale({1, 1, 1});
            }
            StopRoutines(kPointRoutine);
            StartRoutine(PointRoutine(), kPointRoutine);
        }
    }
    Place(mPictureApplied);
}

void UIGuide::OnScreenResized() {
    if (!mIsShow || !mInfo || !mTarget) return;
    StopRoutines(kPlaceRoutine);
    StartRoutine(PlaceAgain(), kPlaceRoutine);
}

// A touch beside the object that the guide locks input to does nothing there; the hand taps at once and the rings
// ripple afresh from the object, so that the player sees where to touch.
void UIGuide::OnTouchRefused() {
    if (!mIsShow || !mInfo || mWithoutButton) return;
    StopRoutines(kPulseRoutine);
    StartRoutine(Pulse(&m_Finger->Object()), kPulseRoutine);
    StopRoutines(kPointRoutine);
    StartRoutine(PointRoutine(), kPointRoutine);
}

// With a button the hand taps as at a touch beside it; without one the arrow that asks for a touch anywhere swells.
void UIGuide::OnBackKey() {
    if (!mIsShow || !mInfo) return;
    if (!mWithoutButton) return OnTouchRefused();
    StopRoutines(kPulseRoutine);
    StartRoutine(Pulse(&m_NextArrow->Object()), kPulseRoutine);
}

void UIGuide::ShowNextArrow(bool show) {
    m_NextArrow->SetAlpha(show ? 1 : 0);
    if (const Ref<ClipPlayer> bob = m_NextArrow->GetComponent<ClipPlayer>()) {
        if (show) {
            bob->Play();
        } else {
            bob->Stop();
        }
    }
}

Routine UIGuide::Pulse(Ref<SceneObject> pulsed) {
    constexpr float kGrow = 0.12f;
    constexpr float kShrink = 0.18f;
    constexpr float kLarger = 1.35f;
    TweenScale::Begin(&*pulsed, kGrow, {kLarger, kLarger, 1});
    co_await WaitSeconds(kGrow);
    if (pulsed) TweenScale::Begin(&*pulsed, kShrink, {1, 1, 1});
}

Routine UIGuide::PointRoutine() {
    if (mRingsHidden) co_return;
    if (mSteadyRing && !m_Point.IsEmpty()) {
        m_Point[0]->Object().SetLocalScale({1, 1, 1});
        m_Point[0]->SetAlpha(1);
        co_return;
    }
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

List<Bounds> UIGuide::ShownParts() const {
    List<Bounds> parts;
    if (!mIsShow || !mInfo) return parts;
    parts.Add(PopupCover::WorldRect(*m_GuideTextFrame));
    if (mPictureApplied && !mInfo->FocusOnly)
        parts.Add(PopupCover::WorldRect(*m_GuideImage->Object().GetComponent<UIWidget>()));
    if (HasHand()) parts.Add(PopupCover::WorldRect(*m_Finger));
    return parts;
}

std::optional<Bounds> UIGuide::PointedLast(int scene) const {
    const bool at_once = Time::FrameCount() == mLastFrame;
    if (scene == 0 || (scene != mLastScene && !at_once)) return std::nullopt;
    if (mLastTarget ? !mLastTarget->ActiveInHierarchy() : false) return std::nullopt;
    return mLastPointed;
}

void UIGuide::Finish() {
    if (mInfo) {
        mLastScene = mInfo->Scene;
        mLastFrame = Time::FrameCount();
        mLastPointed = Pointed(Shell::Current().Root()->Object(), false).first;
        mLastTarget = mTarget;
    }
    const Shared<DialogueGuideInfo> info = std::exchange(mInfo, nullptr);
    SetBackground(false, false);
    mWithoutButton = false;
    StopRoutines(kPointRoutine);
    StopRoutines(kPlaceRoutine);
    StopRoutines(kPulseRoutine);
    for (const Ref<UISprite>& pulsed : {m_Finger, m_NextArrow}) {
        if (const Ref<TweenScale> pulse = pulsed->GetComponent<TweenScale>()) pulse->SetEnabled(false);
        pulsed->Object().SetLocalScale({1, 1, 1});
    }
    ShowNextArrow(false);
    for (const Ref<UISprite>& point : m_Point) {
        if (const Ref<ClipPlayer> player = point->GetComponent<ClipPlayer>()) player->Stop();
        point->SetAlpha(0);
        point->SetSpriteName(mRingSprite);
        point->SetDimensions(mRingSize, mRingSize);
        point->Object().SetLocalPosition({0, 0, point->Object().LocalPosition().z});
    }
    mSteadyRing = false;
    mRingsHidden = false;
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
