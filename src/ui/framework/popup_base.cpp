/*
 * Takes one popup through its life. `Init` stores the request, raises the panels and wires the
 * block, the close button and the clips; `Open` makes it visible and plays it in. `Close` runs
 * once, plays it out and ends in `PopupManager::ClosePopup`, while `UnInit` drops what `Init`
 * gathered. `mClosed` guards the closing calls, and `mLowered` remembers how far `StandClearOf`
 * has moved the contents, so that each new placement starts from the template's own place.
 */
#include "ui/framework/popup_base.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/controls/ui_event_listener.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/clip_player.h"
#include "net/packets/config.h"
#include "player/player_data.h"
#include "system/bundles/skin_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/framework/popup_content.h"
#include "ui/framework/popup_manager.h"

namespace zqd {

namespace {

// Less than this is no move.
constexpr float kLayoutTolerance = 0.01f;

// A widget's own rectangle, without what it holds, in the units of `root`.
Bounds OwnBounds(const SceneObject& root, const UIWidget& widget) {
    const Rect placed = TransformRect(RelativeMatrix(widget.Object(), &root), widget.LocalRect());
    return Bounds::FromCorners({placed.x, placed.y, 0}, {placed.XMax(), placed.YMax(), 0});
}

// Without a config the answer is no, and `m_CloseWhenFrameOutside` keeps the value it had.
bool SingleChoiceClosesOutside() {
    const Shared<CS_GameConfig> config = PlayerData::Instance().GameConfig();
    return config && config->HasFlag(eGameConfigFlag::EnableClosePopupOnlyHasCloseButton);
}

}  // namespace

ZQD_DESCRIBE(PopupBase) {
    ZQD_OPTIONAL_FIELDS(m_PopupBlock, m_PopupRoot, m_ContentsRoot, m_FrameRoot, m_AnimationTarget, m_CloseButton,
                        m_CloseWhenFrameOutside);
    ZQD_HANDLERS(OnCloseClicked);
}

bool PopupBase::TakeRequest(const Shared<PopupProperty>& property) {
    mProperty = property;
    return true;
}

void PopupBase::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    Object().SetActive(true);
    mCachedAtlases = SkinManager::InitBytesImageAtlasLoad(&Object());
    mDefaultPlaySoundWhenClosed = true;
    mHasInteraction = false;
    mClosed = false;
    mCovered = false;
    mProperty = property;

    mAddedPanelDepth = addedPanelDepth;
    mCachedChildPanels = GetComponentsInChildren<UIPanel>(Inactive::Include);
    // `PanelDepth` reads `mAddedPanelDepth`, so that has to be set first. The raise is added to
    // each panel's own depth, which keeps their order: with a raise of 100, panels at 1 and 4 go
    // to 101 and 104.
    ShiftPanels(PanelDepth());

    // Has to come before `SetUpBlock`, which reads the flag. It can only switch closing from
    // outside on, not off.
    if (mHasOnlyCloseButton && SingleChoiceClosesOutside()) m_CloseWhenFrameOutside = true;
    if (m_PopupBlock) SetUpBlock();
    // A button that already has a click handler keeps it alone, so that one tap does not run two.
    if (m_CloseButton && !m_CloseButton->click) m_CloseButton->click += Bind(this, &PopupBase::OnCloseClicked);
    if (m_AnimationTarget && property->m_AnimationType != ePOPUP_ANIMATION_TYPE::None) SetUpAnimation();
}

int PopupBase::PanelDepth() const {
    return PopupManager::BASE_POPUP_DEPTH + mAddedPanelDepth;
}

void PopupBase::ShiftPanels(int depth) {
    for (const Ref<UIPanel>& panel : mCachedChildPanels) {
        if (panel) panel->SetDepth(panel->Depth() + depth);
    }
}

// A popup is destroyed after `UnInit`, so the panels raised here need not come down again.
void BuildPopupContent(SceneObject& object) {
    if (object.IsBuilt()) return;
    // Panels on the object itself before the build were there for `Init` to raise. Remembering
    // them keeps them from being raised a second time below.
    const List<Ref<UIPanel>> had = object.GetComponents<UIPanel>();
    object.EnsureBuilt();
    const Ref<PopupBase> popup = object.GetComponentInParent<PopupBase>();
    if (!popup) return;
    for (const Ref<UIPanel>& panel : object.GetComponentsInChildren<UIPanel>(Inactive::Include)) {
        if (!had.Contains(panel)) panel->SetDepth(panel->Depth() + popup->PanelDepth());
    }
}

void PopupBase::SetUpBlock() {
    m_PopupBlock->SetAlpha(mProperty->m_PopupBlockAlpha);
    SceneObject& block = m_PopupBlock->Object();
    block.GetOrAddComponent<ClickArea>();
    if (!m_CloseWhenFrameOutside) return;
    // A block that already has a trigger keeps it as it is, without a second handler.
    if (!block.GetComponent<UIEventTrigger>()) {
        block.AddComponent<UIEventTrigger>()->click += Bind(this, &PopupBase::OnCloseClicked);
    }
    // The frame takes its own taps, so that a tap inside it does not reach the block behind it and
    // close the popup.
    if (m_FrameRoot) m_FrameRoot->Object().GetOrAddComponent<ClickArea>();
}

void PopupBase::SetUpAnimation() {
    mPopupAnimation = m_AnimationTarget->Object().GetOrAddComponent<ClipPlayer>();
    // A paused battle must not hold its popups up.
    mPopupAnimation->SetUnscaled(true);
    for (const auto which : EnumValues<PopupManager::ePOPUP_ANIMATION_OPEN_TYPE>()) {
        const Shared<AnimationClip> clip = PopupManager::Instance().GetPopupAnim(mProperty->m_AnimationType, which);
        // The clips go in under the names of the enum values, and `PlayOpenAnimation` and
        // `PlayCloseAnimation` look them up as "Open" and "Close". Renaming a value would leave
        // its clip unplayed.
        if (clip) mPopupAnimation->AddClip(clip->clip, EnumName(which));
    }
}

void PopupBase::SetParent(const Ref<SceneObject>& parent) {
    Object().SetParent(parent);
    Object().SetLocalScale(Vector3::One());
    Object().SetLocalRotation({});
    if (const Ref<UIRect> root = GetComponent<UIRect>()) root->SetAlpha(0);
}

void PopupBase::Open(const Shared<WaitEventDelegate>& wait, const Ref<SceneObject>&) {
    Object().SetLocalPosition({});
    if (const Ref<UIRect> root = GetComponent<UIRect>()) root->SetAlpha(1);
    PlayOpenAnimation(wait, Bind(this, &PopupBase::OnOpenAnimFinished));
}

void PopupBase::PlayOpenAnimation(const Shared<WaitEventDelegate>& wait, Action callback) {
    // Without an "Open" clip neither `wait` nor `callback` is used, so `OnOpenAnimFinished` is not
    // called then.
    if (!mPopupAnimation || !mPopupAnimation->HasClip("Open")) return;
    mPopupAnimation->Play("Open", Bind(this, [release = wait ? wait->GetCallback() : Action(), callback] {
                              release();
                              callback();
                          }));
}

void PopupBase::StandClearOf(const std::optional<Bounds>& counters, const std::optional<Bounds>& beneath,
                             const SceneObject& root) {
    const Ref<UIWidget> screen = GetComponent<UIWidget>();
    if (!m_PopupRoot || !m_FrameRoot || !screen || (mPopupAnimation && mPopupAnimation->IsPlaying())) return;
    Bounds frame = OwnBounds(root, *m_FrameRoot);
    // Takes the current shift back out, so that the result depends on the template's place and not
    // on the last answer. A centre seen at -20 with `mLowered` at 30 counts as 10.
    frame.center.y += mLowered;
    const Bounds area = OwnBounds(root, *screen);
    const auto across = [&](const Bounds& other) {
        return frame.Min().x < other.Max().x && frame.Max().x > other.Min().x;
    };
    // Raised where it is negative.
    float lowered = 0;
    // The counters come first; what lies beneath is looked at only when they are not in the way.
    // With their lower edge at 300, the area's at -360 and a frame from -180 to 320, the room is
    // 660 and the shift 20 + 80 = 100. The frame then spans -280 to 220, with 80 free on both
    // sides.
    if (counters && frame.Max().y > counters->Min().y && across(*counters)) {
        const float room = counters->Min().y - area.Min().y;
        if (frame.size.y <= room)
            lowered = std::max(0.0f, frame.Max().y - counters->Min().y + (room - frame.size.y) / 2);
    } else if (beneath && frame.Min().y < beneath->Max().y && frame.Max().y > beneath->Min().y && across(*beneath)) {
        const float room = (counters ? counters->Min().y : area.Max().y) - beneath->Max().y;
        if (frame.size.y <= room) lowered = -(beneath->Max().y - frame.Min().y + (room - frame.size.y) / 2);
    }
    if (std::abs(lowered - mLowered) < kLayoutTolerance) return;
    SceneObject& contents = m_PopupRoot->Object();
    const SceneObject& holder = contents.RawParent() ? *contents.RawParent() : contents;
    // The step is the change since the last placement, in root units, and is turned into the
    // holder's units because the local position is counted in those.
    const Vector3 down = RelativeMatrix(root, &holder).TransformVector({0, mLowered - lowered, 0});
    contents.SetLocalPosition(contents.LocalPosition() + down);
    mLowered = lowered;
}

void PopupBase::SetCovered(bool covered) {
    if (std::exchange(mCovered, covered) == covered) return;
    if (const Ref<UIRect> root = GetComponent<UIRect>()) root->SetAlpha(covered && !mInSightBeneath ? 0 : 1);
}

void PopupBase::BeginFinished() {
    if (mProperty) mProperty->m_CreatedCallback(this);
}

void PopupBase::HandleBackKeyClicked() {
    if (mProperty) mProperty->m_BackKeyCallback(this);
}

void PopupBase::Close() {
    if (std::exchange(mClosed, true)) return;
    UICamera::LockOnKey = true;
    // What lies beneath takes no touch of the gesture that closes it, however quick the taps that follow.
    UICamera::EndGesture();
    if (mDefaultPlaySoundWhenClosed) SoundManager::Instance().PlayCloseSound(eSoundPreload::UI_Button_C);
    // Without a clip to play, the manager's `ClosePopup` runs before this returns, so an override
    // should not count on the popup after calling it.
    if (!PlayCloseAnimation(Bind(this, &PopupBase::OnCloseAnimFinished))) OnCloseAnimFinished();
}

void PopupBase::CloseDontCallback() {
    if (mProperty) mProperty->m_Callback = nullptr;
    Close();
}

void PopupBase::CloseWith(int button) {
    // Keeps the result of the first close, and keeps off `mProperty`, which is null after
    // `UnInit`.
    if (mClosed) return;
    mProperty->SetCallbackBtnID(button);
    Close();
}

void PopupBase::CloseWith(int button, ValueList params) {
    if (!mClosed) mProperty->SetCallbackParams(std::move(params));
    CloseWith(button);
}

// The result tells `Close` whether `callback` is still to come. An override that returns false
// leaves the finishing to `Close`; one that returns true has to see that the callback runs.
bool PopupBase::PlayCloseAnimation(Action callback) {
    return mPopupAnimation && mPopupAnimation->HasClip("Close") && mPopupAnimation->Play("Close", std::move(callback));
}

void PopupBase::OnCloseAnimFinished() {
    PopupManager::Instance().ClosePopup(this);
}

void PopupBase::UnInit() {
    if (mCachedAtlases) SkinManager::UnInitAtlasBytesImage(std::exchange(mCachedAtlases, nullptr));
    // Must run while `mAddedPanelDepth` still holds the value that `Init` raised the panels by.
    ShiftPanels(-PanelDepth());
    mCachedChildPanels.Clear();
    mAddedPanelDepth = 0;
    mCovered = false;
    mProperty = nullptr;
    // A late callback may still ask a popup that a page switch has taken away to close.
    mClosed = true;
    if (mPopupAnimation) std::exchange(mPopupAnimation, nullptr)->DestroyComponent();
}

}  // namespace zqd
