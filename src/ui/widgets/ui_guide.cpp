#include "ui/widgets/ui_guide.h"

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

void UIGuide::Show(const Shared<DialogueGuideInfo>& info, Vector3 world_position, bool without_button, Vector3 offset) {
    mIsShow = true;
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
    SceneObject& picture = m_GuideImage->Object();
    SceneObject& frame = m_GuideTextFrame->Object();
    if (!mInfo->FocusOnly) KeepOnScreen(picture, {});
    if (applied) {
        // The text box goes with the picture, where the row puts it for the step: above it, or below it when the
        // picture lies below the object, so that it covers neither the object nor what is written beside it.
        const Vector3 beside = picture.LocalPosition();
        const float rise = beside.y < 0 ? -m_GuideTextPosWithImage.y : m_GuideTextPosWithImage.y;
        frame.SetLocalPosition({beside.x + m_GuideTextPosWithImage.x, beside.y + rise, frame.LocalPosition().z});
        KeepOnScreen(frame, beside);
    } else {
        KeepOnScreen(frame, {});
    }
    if (mIsShow) Fade(1, Bind(this, &UIGuide::OnFadedIn));
    m_GuideImage->SetAlpha(mInfo->FocusOnly ? 0 : 1);

    const bool has_finger = !m_GuideBG->GetComponent<ClickArea>()->Enabled();
    m_Finger->SetAlpha(has_finger ? 1 : 0);
    if (has_finger) m_FingerAnim->Play();

    for (const Ref<UISprite>& point : m_Point) point->SetAlpha(0);
    StopRoutines(kPointRoutine);
    StartRoutine(PointRoutine(), kPointRoutine);
}

// The picture and the text stay on the screen, a margin in from its edges, also beside an object at its edge: a part
// that has no room on its side of the object (or of the picture, for the text beside it) goes to the other side, so
// that it does not cover the object.
void UIGuide::KeepOnScreen(SceneObject& part, Vector3 around) {
    constexpr float kMargin = 16;
    const SceneObject& root = GameMain::Instance().GetRoot()->Object();
    const Bounds screen = RelativeWidgetBounds(root, m_MainRoot->Object());
    const Vector3 low = screen.Min() + Vector3(kMargin, kMargin, 0);
    const Vector3 high = screen.Max() - Vector3(kMargin, kMargin, 0);
    const Bounds placed = RelativeWidgetBounds(root, part);
    Vector3 side = part.LocalPosition();
    if (placed.Min().x < low.x || placed.Max().x > high.x) side.x = 2 * around.x - side.x;
    if (placed.Min().y < low.y || placed.Max().y > high.y) side.y = 2 * around.y - side.y;
    part.SetLocalPosition(side);
    const Bounds bounds = RelativeWidgetBounds(root, part);
    Vector3 shift;
    if (bounds.Max().x > high.x) shift.x = high.x - bounds.Max().x;
    if (bounds.Min().x < low.x) shift.x = low.x - bounds.Min().x;
    if (bounds.Max().y > high.y) shift.y = high.y - bounds.Max().y;
    if (bounds.Min().y < low.y) shift.y = low.y - bounds.Min().y;
    part.SetLocalPosition(part.LocalPosition() + shift);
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
