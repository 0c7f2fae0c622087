#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "base/list.h"
#include "base/shared.h"
#include "base/vector.h"
#include "engine/math/bounds.h"
#include "engine/scene/component.h"
#include "ui/widgets/ui_guide_measures.h"

namespace zqd {

class ClipPlayer;
class DialogueGuideInfo;
class QJUI_ImageLoader;
class Tutorial;
class UILabel;
class UISprite;
class UIWidget;

// The tutorial's pointer: a darkened screen, a text beside a character's picture, and a finger on what to touch next.
class UIGuide : public Component {
    ZQD_COMPONENT(UIGuide, Component);

public:
    void Init(const Ref<Tutorial>& dialogue);
    void UnInit();

    // Without a button there is no finger, and a touch anywhere closes it.
    // It keeps clear of the target, when there is one, and of what is written or touched beside it.
    void Show(const Shared<DialogueGuideInfo>& info, Vector3 world_position, bool without_button, Vector3 offset = {},
              const Ref<SceneObject>& target = nullptr);
    // Reports the row's scene and step to the tutorial.
    void Close(bool smooth);

    // Bring back, and put aside, a guide that stays open.
    void Show();
    void Hide();
    bool IsShow() const { return mIsShow; }
    // The object that the guide points at, when it has one.
    const Ref<SceneObject>& Target() const { return mTarget; }
    // How far the words stand from the rings and the object that they speak of, in the root's units, as the gap
    // between the two, wherever a place there hides nothing, or nothing but the back of the finger's hand.
    static constexpr float kWordsReach = 120;
    // What the last guide of the scene pointed at, with its rings, in the units of the interface's root, while it
    // still stands there: a talk of the scene that follows speaks of it, and so does a talk of any scene that the
    // guided touch starts in the frame the guide closes, as the talk after the touch on the automatic play button.
    std::optional<Bounds> PointedLast(int scene) const;
    // What the guide covers while it shows: its words, its picture and its hand, in the world's units.
    List<Bounds> ShownParts() const;

    // Where the overlay's buttons stand while the guide shows: at the right or the left of its text, placed with it.
    const Ref<SceneObject>& ButtonsPlace() const { return m_ButtonsPlace; }
    void PlaceButtons(SceneObject& buttons);
    void AlignButtons();

    void OnBackgroundClicked() { Close(false); }
    void OnClick() { Close(false); }
    // The back key does nothing in a guide: it shows the player what goes on, as a touch beside the object does.
    void OnBackKey();

private:
    // What the guide keeps clear of, and how much covering it counts.
    struct Obstacle {
        Bounds bounds;
        float weight = 1;
        // A picture, such as a card, a reward or a star, rather than what the player reads or touches.
        bool picture = false;
        // The words that it shows, such as a button's label on its plate.
        std::optional<Bounds> words;
        // Another object that takes a touch, such as a button, a tab, a card or a reward.
        bool touched = false;
    };
    // Hiding the object pointed at weighs as much as hiding a hundred other things whole.
    static constexpr float kObjectWeight = 100;

    // Where the hand points from: its tip on the object, in the root's units, and how far it is turned from hanging
    // below the tip, in degrees; with what it hides there of the object's words, of what lies beside the object and of
    // the object itself, and the room that it takes there, with its tap, in the root's units.
    struct HandPose {
        Vector3 tip;
        float turn = 0;
        // Of the hand's own size: smaller where the whole hand finds no place between the object's neighbours.
        float scale = 1;
        float hides_words = 0;
        float covers = 0;
        float on_object = 0;
        // Whether it hides what it asks the player to touch: more than the tip's share of the region that takes the
        // touch, which the hand leaves in sight wherever it can, before anything else.
        bool hides_object = false;
        // Whether it lies over any words beside the object on the object's own page or popup, which the hand leaves
        // readable wherever it can, before it weighs what else it covers.
        bool hides_text = false;
        // Whether it lies over much of another object that takes a touch, on any screen, which the player could take
        // for the one to touch: the hand leaves it in sight wherever it leaves the words readable.
        bool hides_other = false;
        bool HidesBeside() const { return hides_text || hides_other; }
        std::optional<Bounds> bounds;

        // Whether the hand leads from the object to the words: they lie the way that it hangs from its tip, no more
        // than half a right angle aside, and it leaves them whole.
        bool Links(const Bounds& words) const;
    };

    void OnImageApplied(bool applied);
    void FitTextFrame();
    // The width that breaks the words into two lines of about the same length, where they have more than one word.
    std::optional<int> TwoLinesWidth();
    void Place(bool picture_applied);
    bool HasHand() const;
    void SetHand(const HandPose& pose);
    // The finger at rest and where its tap takes it, in the units of `root`; empty without a hand.
    std::optional<Bounds> HandBounds(const SceneObject& root) const;
    // The same by the finger's own turned rectangle.
    std::optional<guide_measures::Quad> HandShape(const SceneObject& root) const;
    // The places that the hand may point from, on the screen, the least covering first; `aslant` adds those from the
    // object's corners half a right angle aside. The hand is drawn at `scale` of its own size.
    List<HandPose> HandPoses(const SceneObject& root, const Bounds& screen, const List<Obstacle>& obstacles,
                             bool aslant = false, float scale = 1);
    List<Bounds> PicturesOfTarget(const SceneObject& root) const;
    std::optional<Bounds> FaceOfTarget(const SceneObject& root) const;
    // The region of the object that takes the player's touch, else its own rectangle, in the units of `root`.
    std::optional<Bounds> TouchedOfTarget(const SceneObject& root) const;
    // What the object shows, without a picture that reaches well past it, in the units of `root`.
    std::optional<Bounds> BoundsOfTarget(const SceneObject& root) const;
    // The words that the guided object shows, such as a button's label, in the units of `root`.
    List<Bounds> WordsOfTarget(const SceneObject& root) const;
    // The frame of a popup, in the root's units, and the popup.
    struct Frame {
        Bounds bounds;
        const SceneObject* popup = nullptr;
    };
    List<Obstacle> Obstacles(const SceneObject& root, const Bounds& screen, const std::optional<Frame>& frame) const;
    // The pictures that the screen on top shows beside the object, frames and gauges among them, in the units of
    // `root`: what the account button keeps off where it stands apart from the words.
    List<Bounds> PicturesBeside(const SceneObject& root, const Bounds& screen) const;
    std::optional<Frame> PopupFrame(const SceneObject& root, Vector3 pointed_at) const;
    // What is pointed at, with the hand at its pose unless `with_hand` is false, and the finger's far end apart.
    std::pair<Bounds, std::optional<Bounds>> Pointed(const SceneObject& root, bool with_hand) const;
    // How near to the object the places around it begin.
    static constexpr float kNearest = 200;
    static List<Vector3> Spots(Vector3 row);
    static float Reach(Vector3 row);
    void OnFadedIn();
    void Finish();
    Routine PointRoutine();
    std::optional<int> RingAroundWords() const;
    // The rings ripple out from around the object's words, so that they never cross them.
    void FitRingsOutsideWords();
    void OnTouchRefused();
    Routine Pulse(Ref<SceneObject> pulsed);
    // Without a button the words carry the talk's arrow: a touch goes on.
    void ShowNextArrow(bool show);
    Routine PlaceAgain();
    // A guide on an object goes with it when the screen changes its size and its page lays itself out anew.
    void OnScreenResized();
    void Fade(float alpha, Action finished);
    // Also ends a fade.
    void SetRootAlpha(float alpha);
    void SetBackground(bool shown, bool takes_touches);

    Ref<UIWidget> m_MainRoot;
    Ref<UIWidget> m_GuideRoot;
    Ref<UISprite> m_GuideBG;
    Ref<QJUI_ImageLoader> m_GuideImage;
    Vector2 m_GuideTextPosWithImage;
    Ref<UISprite> m_GuideTextFrame;
    Ref<UILabel> m_GuideText;
    Ref<UISprite> m_NextArrow;
    Ref<ClipPlayer> m_FingerAnim;
    Ref<UISprite> m_Finger;
    // Holds the finger: placed and turned so that the hand points from where it hides least.
    Ref<SceneObject> m_Hand;
    Ref<SceneObject> m_GuidePosition;
    Ref<SceneObject> m_PointPosition;
    List<Ref<UISprite>> m_Point;
    Ref<SceneObject> m_ButtonsPlace;

    Shared<DialogueGuideInfo> mInfo;
    // The scene of the guide that closed last, what it pointed at and the object, when it had one.
    int mLastScene = 0;
    int64_t mLastFrame = -1;
    Bounds mLastPointed;
    Ref<SceneObject> mLastTarget;
    // What the guide points at, and the object whose place it follows: the same but where a place without a size
    // stands for the button around it.
    Ref<SceneObject> mTarget;
    Ref<SceneObject> mPlace;
    // Of the rings from the object pointed at.
    Vector3 mOffset;
    // Where the finger rests between its taps.
    Vector3 mFingerRest;
    // The rings' own size and picture, to which a ring around words or a frame returns.
    int mRingSize = 0;
    std::string mRingSprite;
    // Whether one ring stands still around the words, where no ripple leaves them readable.
    bool mSteadyRing = false;
    // Whether the rings stay hidden, where each of them would cross the object's own words.
    bool mRingsHidden = false;
    // The words' box for one line, which a box of more lines outgrows.
    int mTextFrameHeight = 0;
    // Whether the words' box of more lines than one stands snug around them, where a roomier one finds no place.
    bool mSnugLines = false;
    bool mPictureApplied = false;
    // Shown without a button: no finger, and a touch anywhere on the shade closes it.
    bool mWithoutButton = false;
    // Which of the buttons' parts stands at their place.
    enum class ButtonsAlign { LeftEdge, RightEdge, Middle };
    ButtonsAlign mButtonsAlign = ButtonsAlign::LeftEdge;
    Ref<Tutorial> mDialogue;
    bool mIsShow = false;
};

}  // namespace zqd
