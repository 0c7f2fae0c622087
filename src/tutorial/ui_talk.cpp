#include "tutorial/ui_talk.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include "base/guards.h"
#include "base/text.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/typewriter_effect.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/clip_player.h"
#include "engine/tween/ui_tweens.h"
#include "player/player_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "system/shell.h"
#include "system/url_data.h"
#include "tables/talk_info.h"
#include "tutorial/dialogue_manager.h"
#include "tutorial/ui_dialogue.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"

namespace zqd {

namespace {

constexpr float kFadeSeconds = 0.2f;
constexpr float kDimAlpha = 0.5f;

// Beside what it speaks of the frame stands as far from the screen's sides as from its foot, and a little apart from
// what it leaves in sight.
constexpr float kFromEdge = 24;
constexpr float kGapBeside = 16;
// The narrowest frame beside what the talk speaks of: its text keeps 660 of its 940 units.
constexpr float kNarrowest = 960;
// The narrowest lower frame, which stands where the room is narrower still, as between the button of automatic play
// and the commands' buttons.
constexpr float kNarrowestLow = 800;
// The speaker's picture and name stand this far above the frame's top edge.
constexpr float kHeadRoom = 48;
// The frame between the foot and the top moves up from the foot by steps of the layout's spacing.
constexpr float kStepUp = 8;
// A frame lower than its whole height, which holds its speaker, keeps the height of two lines of its text below the
// speaker's name, and stands this near the screen's foot or top.
constexpr float kLowest = 160;
constexpr float kLowFromEdge = 8;
// The places in each of the speaker's stands that its picture, its name, the text and the buttons lie in.
constexpr const char* kStandPlaces[] = {"Portrait", "Name", "Text", "Buttons"};

struct TalkSpan {
    float from = 0;
    float to = 0;
    float Length() const { return to - from; }
    float Middle() const { return (from + to) / 2; }
};

// A widget's own rectangle, without what it holds, in the units of `root`.
Rect OwnRect(const SceneObject& root, const SceneObject& object) {
    const Ref<UIWidget> widget = object.GetComponent<UIWidget>();
    return widget ? TransformRect(RelativeMatrix(object, &root), widget->LocalRect()) : Rect{};
}

bool Overlap(const Rect& band, const Bounds& taken) {
    return taken.Min().x <= band.XMax() && taken.Max().x >= band.x && taken.Min().y <= band.YMax() &&
           taken.Max().y >= band.y;
}

// The stretches of `across` in which nothing of `spoken_of` lies within the rows of `band`.
List<TalkSpan> FreeAcross(TalkSpan across, const Rect& band, const List<Bounds>& spoken_of) {
    List<TalkSpan> free;
    free.Add(across);
    for (const Bounds& taken : spoken_of) {
        if (taken.Max().y < band.y || taken.Min().y > band.YMax()) continue;
        const float cut_from = taken.Min().x - kGapBeside;
        const float cut_to = taken.Max().x + kGapBeside;
        List<TalkSpan> rest;
        for (const TalkSpan& room : free) {
            const TalkSpan before{room.from, std::min(room.to, cut_from)};
            const TalkSpan after{std::max(room.from, cut_to), room.to};
            if (before.Length() > 0) rest.Add(before);
            if (after.Length() > 0) rest.Add(after);
        }
        free = std::move(rest);
    }
    return free;
}

int TypingSpeed() {
    const Ref<DialogueManager> controller = DialogueManager::Instance();
    return controller ? controller->TalkTypingSpeed() : 15;
}

}  // namespace

ZQD_DESCRIBE(UITalk) {
    ZQD_FIELDS(m_ScreenBlock, m_ScreenCollider, m_Frame, m_FrameAtFoot, m_FrameAtTop, m_SpeakerAbove, m_SpeakerInside,
               m_ActorNameBG, m_ActorPositionX, m_ActorName, m_ActorImage, m_TalkText, m_TalkScroll, m_TalkTypewriter,
               m_NextTalkArrow, m_SkeletonActorPanel, m_SkipButtonWidget);
    ZQD_HANDLERS(OnTalkClicked, OnSkipClicked);
}

void UITalk::Init(const Ref<UI_Dialogue>& dialogue) {
    mDialogue = dialogue;
    mIsShow = false;
    m_Frame->SetAlpha(0);
    m_ScreenBlock->SetAlpha(0);
    ShowArrow(false);
    m_ScreenCollider->SetEnabled(false);
    m_TalkText->SetText("");
    m_TalkTypewriter->Clear();
    ShowSkipButton(false);
}

void UITalk::UnInit() {
    mIsShow = false;
    m_ActorImage->UnSet();
    mDialogue = nullptr;
    m_TalkText->SetText("");
    m_TalkText->SetAlpha(0);
    m_TalkTypewriter->Clear();
}

void UITalk::Show(const Shared<TalkInfo>& custom_talk_info, bool useBlackBG, bool, bool is_battle_talk,
                  Tutorial::delegateCheckTalkCallback check_talk_callback) {
    Show(custom_talk_info ? custom_talk_info->Scene : 0, useBlackBG, false, is_battle_talk, custom_talk_info,
         std::move(check_talk_callback));
}

void UITalk::Show(int scene_number, bool useBlackBG, bool, bool is_battle_talk,
                  Tutorial::delegateCheckTalkCallback check_talk_callback) {
    Show(scene_number, useBlackBG, false, is_battle_talk, nullptr, std::move(check_talk_callback));
}

void UITalk::Show(int scene_number, bool useBlackBG, bool, bool is_battle_talk,
                  const Shared<TalkInfo>& custom_talk_info, Tutorial::delegateCheckTalkCallback check_talk_callback) {
    mIsShow = true;
    mIsBattleTalk = is_battle_talk;
    mCheckTalkCallback = std::move(check_talk_callback);
    mCurrentSequence = 0;
    mTalkSequence = nullptr;
    mLastTalkActorTag.clear();
    mSceneNumber = scene_number;
    ShowArrow(false);

    mTalkInfo = custom_talk_info ? custom_talk_info : TalkInfoManager::Instance().GetInfoByIntKey(scene_number);
    if (!mTalkInfo) {
        if (mDialogue) mDialogue->OnTalkFinished(scene_number);
        return;
    }
    m_TalkText->SetText("");
    m_TalkText->SetAlpha(1);
    m_ScreenBlock->SetAlpha(useBlackBG ? kDimAlpha : 0);
    m_ScreenCollider->SetEnabled(true);
    m_ActorNameBG->SetAlpha(0);
    m_Frame->SetAlpha(0);
    FadeFrame(1, Bind(this, &UITalk::OnTalkFrameShowFinished));
}

// A talk put aside while its frame came in begins its first line now.
void UITalk::Show() {
    m_Frame->SetAlpha(1);
    m_ScreenBlock->SetAlpha(kDimAlpha);
    m_ScreenCollider->SetEnabled(true);
    mIsShow = true;
    if (mSkeletonObject) mSkeletonObject->SetActive(true);
    if (mTalkInfo && mCurrentSequence == 0) OnTalkFrameShowFinished();
}

// The overlay lies above the popups, so a talk put aside lets the touches through to the question that is asked
// meanwhile; a frame that was coming in stays unseen.
void UITalk::Hide() {
    if (const Ref<TweenAlpha> fade = m_Frame->GetComponent<TweenAlpha>()) fade->SetEnabled(false);
    m_Frame->SetAlpha(0);
    m_ScreenBlock->SetAlpha(0);
    m_ScreenCollider->SetEnabled(false);
    mIsShow = false;
    if (mSkeletonObject) mSkeletonObject->SetActive(false);
}

bool UITalk::PlaceClearOf(const List<Bounds>& spoken_of) {
    const SceneObject& root = Shell::Current().Root()->Object();
    if (mFrameWidth == 0) mFrameWidth = m_Frame->Width();
    if (mFrameHeight == 0) mFrameHeight = m_Frame->Height();
    const float whole = WholeWidth();
    const auto clear = [&](const Rect& band) {
        return std::none_of(spoken_of.begin(), spoken_of.end(), [&](const Bounds& b) { return Overlap(band, b); });
    };
    const auto [from, to] = Across();
    const TalkSpan across{from, to};
    const Ref<SceneObject> places[] = {m_FrameAtFoot, m_FrameAtTop};
    for (const Ref<SceneObject>& place : places) {
        const Rect band = OwnRect(root, *place);
        const float middle = std::clamp(band.Center().x, across.from + whole / 2, across.to - whole / 2);
        if (clear(band)) return PlaceFrame(place, whole, middle), true;
    }
    // Beside what it speaks of: the whole frame where the room beside it takes it, else the widest room that leaves the
    // text a width to be read in.
    std::optional<std::pair<Ref<SceneObject>, TalkSpan>> widest;
    for (const Ref<SceneObject>& place : places) {
        const Rect band = OwnRect(root, *place);
        for (const TalkSpan& room : FreeAcross(across, band, spoken_of)) {
            if (room.Length() >= whole) {
                const float middle = std::clamp(band.Center().x, room.from + whole / 2, room.to - whole / 2);
                return PlaceFrame(place, whole, middle), true;
            }
            if (room.Length() >= kNarrowest && (!widest || room.Length() > widest->second.Length()))
                widest = {{place, room}};
        }
    }
    if (widest) return PlaceFrame(widest->first, widest->second.Length(), widest->second.Middle()), true;
    if (PlaceLow(spoken_of)) return true;
    // Between the foot and the top, with room above it for the speaker's picture and name.
    const Rect foot = OwnRect(root, *m_FrameAtFoot);
    const Rect top = OwnRect(root, *m_FrameAtTop);
    for (float rise = kStepUp; foot.y + rise < top.y; rise += kStepUp) {
        const Rect band{foot.x, foot.y + rise, foot.width, foot.height + kHeadRoom};
        if (clear(band)) return PlaceFrame(m_FrameAtFoot, whole, across.Middle(), rise), true;
    }
    return false;
}

std::pair<float, float> UITalk::Across() const {
    const SceneObject& root = Shell::Current().Root()->Object();
    const Rect screen = OwnRect(root, Object());
    float from = screen.x + kFromEdge;
    float to = screen.XMax() - kFromEdge;
    if (mWithin) {
        const Rect popup = OwnRect(root, *mWithin);
        if (popup.width > 2 * kGapBeside) {
            from = std::max(from, popup.x + kGapBeside);
            to = std::min(to, popup.XMax() - kGapBeside);
        }
    }
    return {from, std::max(from, to)};
}

float UITalk::WholeWidth() const {
    const auto [from, to] = Across();
    return std::min(static_cast<float>(mFrameWidth), to - from);
}

void UITalk::KeepClearOf(const List<Bounds>& spoken_of, const List<Bounds>& also_in_sight,
                         const Ref<SceneObject>& within) {
    mWithin = within;
    List<Bounds> all = spoken_of;
    for (const Bounds& kept : also_in_sight) all.Add(kept);
    if (!also_in_sight.IsEmpty() && PlaceClearOf(all)) return;
    if (PlaceClearOf(spoken_of)) return;
    const SceneObject& root = Shell::Current().Root()->Object();
    const Rect foot = OwnRect(root, *m_FrameAtFoot);
    const bool foot_clear =
        std::none_of(spoken_of.begin(), spoken_of.end(), [&](const Bounds& b) { return Overlap(foot, b); });
    const Ref<SceneObject>& place = foot_clear ? m_FrameAtFoot : m_FrameAtTop;
    const auto [from, to] = Across();
    const float whole = WholeWidth();
    PlaceFrame(place, whole, std::clamp(OwnRect(root, *place).Center().x, from + whole / 2, to - whole / 2));
}

// Lower than its whole height, below all that the talk speaks of at the foot, as below the heroes' names and bars on
// the battle page beside the button of automatic play, or above all of it at the top, as above a result's experience:
// the frame holds its speaker then, and takes the widest room across that leaves the text a width to be read in. It
// tries the tallest first: its whole height, then each that ends just short of what lies in its way.
bool UITalk::PlaceLow(const List<Bounds>& spoken_of) {
    const SceneObject& root = Shell::Current().Root()->Object();
    const Rect screen = OwnRect(root, Object());
    const auto [across_from, across_to] = Across();
    const TalkSpan across{across_from, across_to};
    const float whole = WholeWidth();
    const float tall = static_cast<float>(mFrameHeight);
    const auto place_in = [&](const Ref<SceneObject>& place, float from, float to) {
        const Rect band{screen.x, from, screen.width, to - from};
        std::optional<TalkSpan> widest;
        for (const TalkSpan& room : FreeAcross(across, band, spoken_of)) {
            if (!widest || room.Length() > widest->Length()) widest = room;
        }
        if (!widest || widest->Length() < kNarrowestLow) return false;
        const Rect at = OwnRect(root, *place);
        const float width = std::min(whole, widest->Length());
        const float middle = std::clamp(at.Center().x, widest->from + width / 2, widest->to - width / 2);
        PlaceFrame(place, width, middle, from - at.y, std::floor(to - from));
        return true;
    };
    const float bottom = screen.y + kLowFromEdge;
    List<float> ceilings{bottom + tall};
    for (const Bounds& taken : spoken_of) {
        const float below = taken.Min().y - kStepUp;
        if (below < bottom + tall && below >= bottom + kLowest) ceilings.Add(below);
    }
    std::sort(ceilings.begin(), ceilings.end(), std::greater<>());
    for (const float ceiling : ceilings) {
        if (place_in(m_FrameAtFoot, bottom, ceiling)) return true;
    }
    const float top = screen.YMax() - kLowFromEdge;
    List<float> floors{top - tall};
    for (const Bounds& taken : spoken_of) {
        const float above = taken.Max().y + kStepUp;
        if (above > top - tall && above <= top - kLowest) floors.Add(above);
    }
    std::sort(floors.begin(), floors.end());
    for (const float floor : floors) {
        if (place_in(m_FrameAtTop, floor, top)) return true;
    }
    return false;
}

// The speaker's picture, name, text and buttons move to the places of the stand that the frame asks for: above its
// edge, or inside it.
void UITalk::StandSpeaker(bool inside) {
    const Ref<UIWidget>& to = inside ? m_SpeakerInside : m_SpeakerAbove;
    const Ref<UIWidget>& from = inside ? m_SpeakerAbove : m_SpeakerInside;
    if (to->Object().ActiveSelf()) return;
    for (const char* name : kStandPlaces) {
        const Ref<SceneObject> place = to->Object().FindDescendant(name);
        for (const Ref<SceneObject>& part : from->Object().FindDescendant(name)->Children()) part->SetParent(place);
    }
    to->Object().SetActive(true);
    from->Object().SetActive(false);
}

// The frame stands `rise` above its place's foot, with its middle at `middle` across, in the units of the interface's
// root, and `height` high, holding its speaker, or its whole height, with the speaker's head above it; what it holds
// keeps to its sides.
void UITalk::PlaceFrame(const Ref<SceneObject>& place, float width, float middle, float rise, float height) {
    SceneObject& frame = m_Frame->Object();
    if (frame.RawParent() != place.Get()) frame.SetParent(place);
    StandSpeaker(height > 0);
    m_Frame->SetDimensions(static_cast<int>(std::round(width)),
                           height > 0 ? static_cast<int>(std::round(height)) : mFrameHeight);
    // Laid out first, so that the shift below is one from the place that the layout gives it there.
    LayoutBox::Flush();
    const SceneObject& root = Shell::Current().Root()->Object();
    const Rect at = OwnRect(root, *place);
    const Ref<UIWidget> holder = place->GetComponent<UIWidget>();
    const float units = holder && holder->Width() > 0 ? at.width / static_cast<float>(holder->Width()) : 1;
    // A lower frame keeps its foot where `rise` puts it.
    const float lower = height > 0 ? static_cast<float>(mFrameHeight) - height : 0;
    const Vector3 now = frame.LocalPosition();
    const Vector3 shift = units > 0 ? Vector3{(middle - at.Center().x) / units, rise / units - lower / 2, now.z} : now;
    if (std::abs(shift.x - now.x) > 0.5f || std::abs(shift.y - now.y) > 0.5f) frame.SetLocalPosition(shift);
}

void UITalk::FadeFrame(float alpha, Action finished) {
    TweenAlpha::Begin(&m_Frame->Object(), kFadeSeconds, alpha)->on_finished_once.Set(std::move(finished));
}

void UITalk::OnTalkFrameShowFinished() {
    if (!mIsShow) return;
    if (mDialogue && PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide))
        mDialogue->ShowAccountMigration(true);
    NextSequence();
}

bool UITalk::IsMirrored(const TalkSequenceInfo& line) const {
    using Reverse = TalkSequenceInfo::eTalkActorReverse;
    return (line.ActorPosition == eTALK_ACTOR_POSITION::Right && line.ActorReverse == Reverse::Auto) ||
           (line.ActorPosition == eTALK_ACTOR_POSITION::Left && line.ActorReverse == Reverse::Left);
}

void UITalk::PlaceName(const TalkSequenceInfo& line) {
    m_ActorNameBG->SetAlpha(line.ActorPosition == eTALK_ACTOR_POSITION::None ? 0 : 1);
    SceneObject& plate = m_ActorNameBG->Object();
    const Vector3 at = plate.LocalPosition();
    if (line.ActorPosition == eTALK_ACTOR_POSITION::Left) plate.SetLocalPosition({m_ActorPositionX.x, at.y, at.z});
    if (line.ActorPosition == eTALK_ACTOR_POSITION::Right) plate.SetLocalPosition({m_ActorPositionX.y, at.y, at.z});
    m_ActorName->SetText(line.ActorNameKey);
}

void UITalk::NextSequence() {
    ++mCurrentSequence;
    ShowArrow(false);
    if (mTalkSequence && !mTalkSequence->SkeletonActor.empty())
        PrefabManager::Instance().ReleaseSkeleton(mTalkSequence->SkeletonActor);
    mSkeletonObject = nullptr;
    mSkeletonRenderer = nullptr;
    SoundManager::Instance().UnloadVoiceAll();

    const List<Shared<TalkSequenceInfo>>& lines = mTalkInfo->SequenceList();
    const Shared<TalkSequenceInfo> line =
        lines.Find([&](const Shared<TalkSequenceInfo>& entry) { return entry->Sequence == mCurrentSequence; });
    if (!line) {
        m_ActorImage->UnSet();
        return EndTalk();
    }

    if (!line->SkeletonActor.empty()) {
        mTalkSequence = line;
        PlaceName(*line);
        mSkeletonObject = PrefabManager::Instance().GetSkeleton(line->SkeletonActor);
        if (mSkeletonObject) {
            mSkeletonObject->SetParent(&m_SkeletonActorPanel->Object());
            mSkeletonObject->SetPosition({});
            mSkeletonObject->SetLocalPosition({});
            mSkeletonObject->SetLocalScale({IsMirrored(*line) ? -1.0f : 1.0f, 1, 1});
            mSkeletonRenderer = mSkeletonObject->GetComponentInChildren<MeshRenderer>();
            if (mSkeletonRenderer && mSkeletonRenderer->SharedMaterial())
                mSkeletonRenderer->SharedMaterial()->SetRenderQueue(m_SkeletonActorPanel->StartingRenderQueue());
        }
        SoundManager::Instance().LoadVoice({line->GetVoiceID()});
        OnActorImageApplyCallback(true);
    } else if (!line->ActorImage.empty()) {
        mTalkSequence = line;
        PlaceName(*line);
        m_ActorImage->SetReverse(IsMirrored(*line));
        m_TalkText->SetText("");
        const URLData::Image image = URLData::GetActorImageURL(eACTOR_IMAGE_TYPE::L, line->ActorImage);
        SoundManager::Instance().LoadVoice({line->GetVoiceID()});
        if (image.tag != mLastTalkActorTag) {
            m_ActorImage->UnSet();
            mLastTalkActorTag = image.tag;
            m_ActorImage->SetMakePixelPerfect(true);
            m_ActorImage->SetCallbackApply(Bind(this, &UITalk::OnActorImageApplyCallback));
            m_ActorImage->Setup(image.tag, image.url, image.file_path);
        } else {
            OnActorImageApplyCallback(true);
        }
    }

    const bool has_next =
        lines.Exists([&](const Shared<TalkSequenceInfo>& entry) { return entry->Sequence == mCurrentSequence + 1; });
    const PlayerData& account = PlayerData::Instance();
    const bool allowed =
        mIsBattleTalk ? account.BattleTalkSkipButton() && !account.NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide)
                      : account.ForceDialogueSkipButton();
    ShowSkipButton(has_next && allowed);
    if (mDialogue) mDialogue->OptionButtonTableRePosition();
}

void UITalk::OnActorImageApplyCallback(bool) {
    if (!mTalkSequence) return;
    const TalkSequenceInfo& line = *mTalkSequence;
    SoundManager::Instance().PlayVoice(line.GetVoiceID());
    // Before the player has chosen a name, the talks address them by a title.
    const std::string& name = PlayerData::Instance().AccountNickName();
    std::string text =
        Replace(GlobalData::GetLocalizeText(line.ActorDialogueKey), "[#p]",
                name.empty() ? GlobalData::GetLocalizeText("DialogueGuide_NoNickname") : PlayerText(name).ToString());
    if (text.empty()) return OnTypingFinished();
    if (mCheckTalkCallback) mCheckTalkCallback(line.Scene, line.Sequence, text);
    m_TalkText->SetText("");
    m_TalkScroll->ResetPosition();
    m_TalkTypewriter->SetCharsPerSecond(TypingSpeed());
    m_TalkTypewriter->FinishedOnce().Set(Bind(this, &UITalk::OnTypingFinished));
    m_TalkTypewriter->Play(text);
}

void UITalk::OnTypingFinished() {
    ShowArrow(true);
}

void UITalk::ShowArrow(bool show) {
    m_NextTalkArrow->SetAlpha(show ? 1 : 0);
    if (const Ref<ClipPlayer> animation = m_NextTalkArrow->GetComponent<ClipPlayer>()) {
        if (show) {
            animation->Play();
        } else {
            animation->Stop();
        }
    }
}

void UITalk::ShowSkipButton(bool show) {
    m_SkipButtonWidget->Object().SetActive(show);
}

void UITalk::HideSkipButton() {
    ShowSkipButton(false);
    if (mDialogue) mDialogue->OptionButtonTableRePosition();
}

// While the frame comes in, before its first line, a touch does nothing: the first line comes as the frame is in, and a
// touch that went on to it then would pass over it unseen.
void UITalk::OnTalkClicked() {
    if (!mIsShow || !mTalkInfo || mCurrentSequence == 0) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (m_TalkTypewriter->IsActive()) return m_TalkTypewriter->Finish();
    NextSequence();
}

void UITalk::OnSkipClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    m_ActorImage->UnSet();
    EndTalk();
}

void UITalk::EndTalk() {
    if (mDialogue) mDialogue->OnTalkFinished(mTalkInfo ? mTalkInfo->Scene : mSceneNumber);
}

void UITalk::Close(bool smooth) {
    if (mDialogue) mDialogue->ShowAccountMigration(false);
    mIsShow = false;
    ShowArrow(false);
    if (smooth) {
        FadeFrame(0, Bind(this, &UITalk::OnTalkFrameHideFinished));
    } else {
        OnTalkFrameHideFinished();
    }
    mCheckTalkCallback = {};
    HideSkipButton();
}

void UITalk::OnTalkFrameHideFinished() {
    if (const Ref<TweenAlpha> fade = m_Frame->GetComponent<TweenAlpha>()) fade->SetEnabled(false);
    m_Frame->SetAlpha(0);
    m_ActorImage->UnSet();
    m_ScreenBlock->SetAlpha(0);
    m_ScreenCollider->SetEnabled(false);
    mSkeletonObject = nullptr;
    mSkeletonRenderer = nullptr;
    PrefabManager::Instance().DestroySkeletonAll();
    SoundManager::Instance().UnloadVoiceAll();
    m_TalkText->SetText("");
}

void UITalk::OnLateUpdate() {
    if (!mSkeletonRenderer || !mSkeletonRenderer->SharedMaterial()) return;
    const int queue = m_SkeletonActorPanel->StartingRenderQueue();
    if (mSkeletonRenderer->SharedMaterial()->RenderQueue() != queue)
        mSkeletonRenderer->SharedMaterial()->SetRenderQueue(queue);
}

}  // namespace zqd
