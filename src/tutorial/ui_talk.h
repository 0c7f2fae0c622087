#pragma once

#include <optional>
#include <string>

#include "base/list.h"
#include "base/vector.h"
#include "engine/math/bounds.h"
#include "engine/scene/component.h"
#include "ui/services/tutorial.h"

namespace zqd {

class ClickArea;
class LocalizeText;
class MeshRenderer;
class QJUI_ImageLoader;
class TalkInfo;
class TypewriterEffect;
class UILabel;
class UIPanel;
class UIScrollView;
class UISprite;
class UIWidget;
class UI_Dialogue;
struct TalkSequenceInfo;

// The talk box of the dialogue overlay: the lines of a talk scene typed out one after another beside the speaker's
// picture and name, with an arrow when a line is done and a button that skips the rest.
class UITalk : public Component {
    ZQD_COMPONENT(UITalk, Component);

public:
    void Init(const Ref<UI_Dialogue>& dialogue);
    void UnInit();
    bool IsShow() const { return mIsShow; }
    // The talk scene on show, or the last one shown.
    int SceneNumber() const { return mSceneNumber; }

    void Show(const Shared<TalkInfo>& custom_talk_info, bool useBlackBG, bool useName, bool is_battle_talk,
              Tutorial::delegateCheckTalkCallback check_talk_callback);
    void Show(int scene_number, bool useBlackBG, bool useName, bool is_battle_talk,
              Tutorial::delegateCheckTalkCallback check_talk_callback);
    void Show(int scene_number, bool useBlackBG, bool useName, bool is_battle_talk,
              const Shared<TalkInfo>& custom_talk_info, Tutorial::delegateCheckTalkCallback check_talk_callback);
    // Brings back a talk that was put aside.
    void Show();
    void Hide();
    void Close(bool smooth);
    void NextSequence();
    void OnTalkClicked();
    void OnSkipClicked();
    void HideSkipButton();
    // The frame stands at the foot of the screen unless it would cover there what the talk speaks of, in the units of
    // the interface's root; then at its top. Where it would cover some of that at both, it stands beside it at the foot
    // or the top, narrower where the room beside it asks for that; else lower, below all of it at the foot or above
    // all of it at the top, where that leaves it the height of two lines, with its speaker inside it; else between
    // the two, where that leaves it all in sight; and where no place is free, at the top. What the page keeps in sight
    // besides, `also_in_sight`, it leaves in sight too where a place does so, and gives way to otherwise. Over a popup,
    // `within`, it keeps within the popup's frame across.
    void KeepClearOf(const List<Bounds>& spoken_of, const List<Bounds>& also_in_sight = {},
                     const Ref<SceneObject>& within = nullptr);

    Ref<UISprite> m_ScreenBlock;
    Ref<ClickArea> m_ScreenCollider;
    Ref<UISprite> m_Frame;
    // Where the frame stands: at the foot of the screen, or at its top.
    Ref<SceneObject> m_FrameAtFoot;
    Ref<SceneObject> m_FrameAtTop;
    // Where the speaker's picture and name, the text and the buttons stand: the picture's head above the frame's edge,
    // or all inside a lower frame.
    Ref<UIWidget> m_SpeakerAbove;
    Ref<UIWidget> m_SpeakerInside;
    Ref<UISprite> m_ActorNameBG;
    Vector2 m_ActorPositionX;
    Ref<LocalizeText> m_ActorName;
    Ref<QJUI_ImageLoader> m_ActorImage;
    Ref<UILabel> m_TalkText;
    Ref<UIScrollView> m_TalkScroll;
    Ref<TypewriterEffect> m_TalkTypewriter;
    Ref<UISprite> m_NextTalkArrow;
    Ref<UIPanel> m_SkeletonActorPanel;
    Ref<UIWidget> m_SkipButtonWidget;

private:
    void OnLateUpdate() override;
    void OnTalkFrameShowFinished();
    void OnTalkFrameHideFinished();
    void OnActorImageApplyCallback(bool bApply);
    void OnTypingFinished();
    void ShowArrow(bool show);
    void ShowSkipButton(bool show);
    void FadeFrame(float alpha, Action finished);
    void EndTalk();
    void PlaceName(const TalkSequenceInfo& line);
    void PlaceFrame(const Ref<SceneObject>& place, float width, float middle, float rise = 0, float height = 0);
    bool PlaceLow(const List<Bounds>& spoken_of);
    void StandSpeaker(bool inside);
    // Says whether a place was free of `spoken_of`.
    bool PlaceClearOf(const List<Bounds>& spoken_of);
    bool IsMirrored(const TalkSequenceInfo& line) const;
    // The stretch across that the frame may take, and its width there.
    std::pair<float, float> Across() const;
    float WholeWidth() const;

    Ref<SceneObject> mSkeletonObject;
    Ref<MeshRenderer> mSkeletonRenderer;
    Shared<TalkInfo> mTalkInfo;
    int mCurrentSequence = 0;
    Shared<TalkSequenceInfo> mTalkSequence;
    Ref<UI_Dialogue> mDialogue;
    std::string mLastTalkActorTag;
    bool mIsShow = false;
    bool mIsBattleTalk = false;
    int mSceneNumber = 0;
    // The frame's width in the template, which it keeps wherever that leaves what the talk speaks of in sight.
    int mFrameWidth = 0;
    int mFrameHeight = 0;
    // The popup's frame that the talk stands over, while it is placed.
    Ref<SceneObject> mWithin;
    Tutorial::delegateCheckTalkCallback mCheckTalkCallback;
};

}  // namespace zqd
