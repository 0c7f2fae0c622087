/*
 * Provides the opening, closing and button storage that the lobby's sliding trays share. The
 * button from the scene is both the first slot and the template for further ones, and added
 * buttons are kept for reuse. Opening gathers the buttons at one point, lets the grid spread them
 * and widens the background with a tween, while closing fades it. Init has to come first, since it
 * fills the list and sets the closed state.
 */
#include "screens/lobby/ui_page_main_sliding_base.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/ui_tweens.h"
#include "screens/lobby/page_main.h"
#include "screens/lobby/ui_main_group_button.h"

namespace zqd {

namespace {

constexpr float kSlideSeconds = 0.2f;
// The background's width with no button on it: its rounded ends.
constexpr int kBackgroundMinWidth = 48;

// Disables a fade or size change still running from an earlier open or close, which would
// otherwise go on writing to the sprite.
void StopTweens(UISprite& sprite) {
    if (const Ref<TweenAlpha> fade = sprite.GetComponent<TweenAlpha>()) fade->SetEnabled(false);
    if (const Ref<TweenSize> size = sprite.GetComponent<TweenSize>()) size->SetEnabled(false);
}

void TweenWidth(UISprite& sprite, int width) {
    TweenSize::Begin(&sprite.Object(), kSlideSeconds,
                     Vector2{static_cast<float>(width), static_cast<float>(sprite.Height())});
}

}  // namespace

ZQD_DESCRIBE(UIPageMainSlidingBase) {
    ZQD_FIELDS(m_IconGrid, m_GroupBtnDefault, m_BackGround, m_ItemBeginPosition);
}

void UIPageMainSlidingBase::Init(const Ref<PAGE_Main>& page, delOpenCloseCallback callback) {
    mPageMain = page;
    mDelOpenCloseCallback = std::move(callback);
    mBtnList.Add(m_GroupBtnDefault);
    // Forced, because the tray is not open yet and a normal close would return early. It hides the
    // background at once and does not call the callback.
    Close(true, false);
}

void UIPageMainSlidingBase::UnInit() {
    // Starts at 1 because slot 0 is the scene's own button, which was not cloned here and must not
    // be destroyed.
    for (int i = 1; i < mBtnList.Count(); ++i) {
        if (mBtnList[i]) mBtnList[i]->Object().Destroy();
    }
    mBtnList.Clear();
}

void UIPageMainSlidingBase::SetEmptyAllButtons() {
    for (const Ref<UIMainGroupButton>& button : mBtnList) button->SetupEmpty();
}

Ref<UIMainGroupButton> UIPageMainSlidingBase::AddButtonObject() {
    const Ref<SceneObject> copy = m_GroupBtnDefault->Object().Clone(&m_IconGrid->Object());
    const Ref<UIMainGroupButton> button = copy->GetComponent<UIMainGroupButton>();
    mBtnList.Add(button);
    return button;
}

Ref<UIMainGroupButton> UIPageMainSlidingBase::ButtonAt(int index) {
    // Appends a single button, so an index may be at most the current count; callers that fill
    // slots in rising order keep to this.
    return index < mBtnList.Count() ? mBtnList[index] : AddButtonObject();
}

// Puts every listed button at the start and gives the width that they need.
int UIPageMainSlidingBase::PlaceButtons() {
    // Each button adds one cell: three buttons with a cell width of 100 need 48 + 300 = 348.
    int width = kBackgroundMinWidth;
    const float start = m_ItemBeginPosition->Position().x;
    for (const Ref<SceneObject>& child : m_IconGrid->GetChildList()) {
        const Vector3 at = child->Position();
        // Only x changes. Reposition has to follow, or the buttons would stay on top of each other
        // at the start.
        child->SetPosition({start, at.y, at.z});
        width += static_cast<int>(m_IconGrid->cell.x);
    }
    return width;
}

bool UIPageMainSlidingBase::Open() {
    // A second call returns false without blocking the page's sub menu or calling the callback
    // again.
    if (mIsShow) return false;
    mIsShow = true;
    if (mPageMain) mPageMain->SubMenuBlocked(true);
    const int width = PlaceButtons();
    m_IconGrid->Reposition();
    StopTweens(*m_BackGround);
    TweenAlpha::Begin(&m_BackGround->Object(), kSlideSeconds, 1.0f);
    TweenWidth(*m_BackGround, width);
    if (mDelOpenCloseCallback) mDelOpenCloseCallback(true);
    return true;
}

bool UIPageMainSlidingBase::Close(bool forced, bool run_callback) {
    if (!forced && !mIsShow) return false;
    mIsShow = false;
    if (mPageMain) mPageMain->SubMenuBlocked(false);
    StopTweens(*m_BackGround);
    if (forced) {
        m_BackGround->SetAlpha(0);
        m_BackGround->SetWidth(0);
    } else {
        // The width goes to zero only when the fade is over; doing it at once would make the
        // background vanish instead of fading.
        TweenAlpha::Begin(&m_BackGround->Object(), kSlideSeconds, 0.0f)->on_finished_once.Set(Bind(this, [this] {
            m_BackGround->SetWidth(0);
        }));
    }
    if (mDelOpenCloseCallback && run_callback) mDelOpenCloseCallback(false);
    return true;
}

// Changes the width but not the alpha, so it suits a tray that is already open.
void UIPageMainSlidingBase::UpdateButtons() {
    const int width = PlaceButtons();
    m_IconGrid->Reposition();
    TweenWidth(*m_BackGround, width);
}

}  // namespace zqd
