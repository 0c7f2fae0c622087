/*
 * Plays the story as one coroutine. Begin starts DoPrologType1, which goes through the rows of the
 * page's images, starts each scene's tweens and then sleeps on mWait until their callbacks or a
 * skip let it go on. OnUpdate runs beside it and fades lines by the position of the text column,
 * while OnSkipClicked sets a flag that the coroutine reads between frames. Tweens handed to
 * KeepTween stay in mTweenerList until EndScene completes them, and that list is also what
 * fast-forward works on.
 */
#include "tutorial/page_prolog_zuriredir.h"

#include <algorithm>

#include "base/checked.h"
#include "base/text.h"
#include "engine/assets/asset.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_texture.h"
#include "net/packets/config.h"
#include "player/player_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "qjlib/qjx_bytes.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/url_data.h"
#include "tables/images_info.h"
#include "tables/talk_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/anim/widget_tween_shortcuts.h"

namespace zqd {
namespace {

// The text scroll waits this long after the scene's reveal has begun, and the scene this long after the scroll.
constexpr float kScrollDelay = 0.5f;
constexpr float kAfterScroll = 0.5f;
constexpr float kLineFadeTime = 1;
// The pool of line labels starts with the template and nine copies.
constexpr int kPooledLines = 10;
constexpr char kImageTagPrefix[] = "prologzuriredir";
constexpr char kMusic[] = "Prolog_Zuriredir";

}  // namespace

ZQD_DESCRIBE(PAGE_PrologZuriredir) {
    ZQD_FIELDS(m_Root, m_Image_1, m_Image_2, m_TextPositionRoot, m_TextTable, m_TextSrc, m_LightSrc, m_SkipBtn);
    ZQD_OPTIONAL_FIELDS(m_FastForwardSpeed, mBeginIdx);
    ZQD_HANDLERS(OnFastForwardPressed, OnFastForwardReleased, OnSkipClicked);
}

Routine PAGE_PrologZuriredir::PostInit() {
    mImageInfo = ImagesInfoManager::Instance().GetInfoByStrKey(kPageName);
    // Both holders wait far outside the screen; LoadImage brings the one it fills back to the
    // middle.
    m_Image_1->Object().SetLocalPosition(mHidePosition);
    m_Image_2->Object().SetLocalPosition(mHidePosition);

    m_TextSrc->SetText("");
    m_TextSrc->Object().SetActive(false);
    mTextPool.Clear();
    // The template is itself entry 0 of the pool, so the first line of a text is written into it
    // and the clones take the rest.
    mTextPool.Add(m_TextSrc);
    const Ref<SceneObject> table(&m_TextTable->Object());
    while (mTextPool.Count() < kPooledLines) mTextPool.Add(CloneObjectOf(m_TextSrc, table));

    // Taken before a scene resizes the flash, because the scenes that open with a flash shrink it
    // back to this size.
    mLightSrcBaseSize = m_LightSrc->Size();
    m_LightSrc->SetAlpha(0);
    SoundManager::Instance().Load<eSound_PrologZuriredir>();
    co_await NextFrame();
}

void PAGE_PrologZuriredir::Begin() {
    mPlayMainMusic = false;
    PageBase::Begin();
    SoundManager& sounds = SoundManager::Instance();
    sounds.StopMainMusic();
    sounds.PlayMusic(kMusic, QJ_Audio::AudioFade::Both, 1);
    // Without the page's row there is nothing to play, and the coroutine reads mImageInfo
    // unchecked.
    if (!mImageInfo) return GameMain::Instance().LoadPage("PAGE_Main");
    StartRoutine(DoPrologType1());
}

void PAGE_PrologZuriredir::UnInit() {
    SoundManager& sounds = SoundManager::Instance();
    sounds.StopMusic(kMusic, false, true, 0.5f);
    sounds.Unload<eSound_PrologZuriredir>();
    m_Image_1->UnSet();
    m_Image_2->UnSet();
    // Starts at 1: entry 0 is the page's own template, and only the clones are destroyed here.
    for (int i = 1; i < mTextPool.Count(); ++i) {
        if (mTextPool[i]) mTextPool[i]->Object().Destroy();
    }
    mTextPool.Clear();
    if (mWait) WaitEventDelegate::Release(std::exchange(mWait, nullptr));
    PageBase::UnInit();
}

float PAGE_PrologZuriredir::LoadImage(const Ref<QJUI_ImageLoader>& holder, const std::string& image_id,
                                      const Shared<TextAsset>& asset) {
    holder->UnSet();
    holder->SetMakePixelPerfect(true);
    if (asset) {
        if (Shared<Texture> texture = QJX_Bytes::ImageLoad(asset, false)) holder->SetupByTexture(std::move(texture));
    } else {
        const URLData::Image image = URLData::GetImageFromLoading(image_id, kImageTagPrefix);
        holder->Setup(image.tag, "", "");
    }

    // A picture that did not load leaves the scene to its text, drawn over nothing at the plain scale.
    const Ref<UITexture> widget = holder->GetUITexture();
    const int root_height = m_Root->Height();
    const bool loaded = holder->GetTexture() && widget->Height() > 0;
    // The factor fits the height and the width follows it. With a root 1280 high and a widget 1600
    // wide and 2560 high it is 0.5, and the holder becomes 800 by 1280.
    const float factor = loaded ? static_cast<float>(root_height) / static_cast<float>(widget->Height()) : 1;
    holder->SetDimension(ToInt(factor * static_cast<float>(widget->Width())), root_height);
    holder->SetAlpha(0);
    holder->Object().SetLocalPosition({});
    holder->Object().SetLocalScale({1, 1, 1});
    UIRect::UpdateAnchorsUnder(holder->Object());
    mFittedHeight = root_height;
    // The fit above already uses the present height, so a ratio left by an earlier resize has to
    // go back to 1.
    ScaleScene(1);
    return factor;
}

// A new screen size scales the scene as it stands, so that its motions keep their aim; the next scene fits itself.
void PAGE_PrologZuriredir::OnScreenResized() {
    // Zero until the first picture is fitted; there is no scene to scale before that, and the
    // division below needs a height.
    if (mFittedHeight <= 0) return;
    LayoutBox::Flush();
    // The ratio is always against the height of the fit, not the last size, so repeated resizes do
    // not add up: fitted at 1280 and now 1600 gives 1.25.
    ScaleScene(static_cast<float>(m_Root->Height()) / static_cast<float>(mFittedHeight));
}

void PAGE_PrologZuriredir::ScaleScene(float ratio) {
    // The ratio goes on the parents, since the tweens write the scale and position of the picture
    // and the flash themselves and would overwrite it there.
    for (const Ref<SceneObject>& holder : {m_Image_1->Object().Parent(), m_LightSrc->Object().Parent()}) {
        if (holder) holder->SetLocalScale({ratio, ratio, 1});
    }
}

void PAGE_PrologZuriredir::LoadText(int talk_id) {
    mTextList.Clear();
    // Both counters belong to the text being replaced; OnUpdate would otherwise start in the
    // middle of the new one.
    mHideTextIdx = 0;
    mPrevHideTextHeight = 0;
    if (const Shared<TalkInfo> talk = TalkInfoManager::Instance().GetInfoByIntKey(talk_id)) {
        List<Shared<TalkSequenceInfo>> lines = talk->SequenceList();
        lines.Sort([](const auto& a, const auto& b) { return a->Sequence < b->Sequence; });
        for (const Shared<TalkSequenceInfo>& line : lines) {
            // A line may hold several rows, and an empty row follows each line as a gap: the lines
            // "A\nB" and "C" become A, B, empty, C, empty.
            for (const std::string& piece : Split(GlobalData::GetLocalizeText(line->ActorDialogueKey), '\n')) {
                mTextList.Add(piece);
            }
            mTextList.Add("");
        }
    }

    const Ref<SceneObject> table(&m_TextTable->Object());
    for (int i = 0; i < mTextList.Count(); ++i) {
        // The pool grows when a text needs more labels and does not shrink until UnInit.
        if (i >= mTextPool.Count()) mTextPool.Add(CloneObjectOf(m_TextSrc, table));
        const Ref<UILabel>& label = mTextPool[i];
        label->SetText(mTextList[i]);
        // OnUpdate may have faded this label out in the scene before.
        label->SetAlpha(1);
        label->Object().SetActive(true);
    }
    for (int i = mTextList.Count(); i < mTextPool.Count(); ++i) {
        mTextPool[i]->SetText("");
        mTextPool[i]->Object().SetActive(false);
    }

    m_TextTable->Reposition();
    m_TextPositionRoot->Object().SetLocalPosition({});
    const Shared<CS_GameConfig> config = PlayerData::Instance().GameConfig();
    const bool hidden = config && config->HasFlag(eGameConfigFlag::DisablePrologZuriredirSkip);
    // The scene loop sets the button's alpha to 0 before each scene, and this brings it back
    // unless the config flag keeps it hidden.
    m_SkipBtn->SetAlpha(hidden ? 0 : 1);
}

Routine PAGE_PrologZuriredir::DoPrologType1() {
    mWait = WaitEventDelegate::POP();
    Scene scene;
    m_LightSrc->SetAlpha(0);
    // A skip ends each wait of the scene at the next frame, whatever the waiter still counts.
    const auto waiting = [this] { return !mSkip && mWait->IsWaitting(); };
    for (mSceneIndex = mBeginIdx; mSceneIndex < mImageInfo->GetImageCount(); ++mSceneIndex) {
        mSkip = false;
        m_SkipBtn->SetAlpha(0);
        mWait->Reset();
        scene.entry = mImageInfo->ImageList()[mSceneIndex];
        // The limit follows the scene's own time with 10 to spare: a scene of 30 gets 40.
        mWait->WAITING_TIMEOUT = scene.entry->Value_2 + 10;
        // False for an unknown kind, which has loaded nothing; the loop then goes straight to
        // EndScene and the next row.
        if (StartKind(scene)) {
            while (waiting()) co_await NextFrame();
            if (scene.entry->ID == "5") m_LightSrc->SetAlpha(0);
            if (!mSkip) {
                mWait->AddWaitTime(kAfterScroll);
                while (waiting()) co_await NextFrame();
                // The exit is waited for on its own: the waiter is reset first, then gives the
                // callback that the exit's completion calls.
                mWait->Reset();
                const Action done = mWait->GetCallback();
                StartExit(scene).OnComplete(done);
                while (waiting()) co_await NextFrame();
            }
        }
        EndScene();
    }

    m_Image_1->SetAlpha(0);
    m_Image_2->SetAlpha(0);
    LoadText(0);
    LeavePage();
}

void PAGE_PrologZuriredir::LoadScene(Scene& scene) {
    scene.scale = LoadImage(m_Image_1, scene.entry->Image);
    LoadText(ToInt(scene.entry->Value_1));
    scene.time = scene.entry->Value_2;
}

void PAGE_PrologZuriredir::StartTextScroll(float scene_time) {
    const Action done = mWait->GetCallback();
    const int window = m_TextPositionRoot->Height();
    // Measured from the laid out labels, so LoadText has to run before this.
    const int column = ToInt(RelativeWidgetBounds(m_TextTable->Object()).size.y);
    const Ref<SceneObject> root(&m_TextPositionRoot->Object());
    // The column travels the window's height and its own, so its end passes the top as well. A
    // window of 1000 and a column of 600 make 1600 units in the scene's time, and a longer text
    // therefore rises faster.
    KeepTween(Tween::LocalMoveY(root, static_cast<float>(window + column), std::max(scene_time, 0.f))
                  .SetEase(Ease::Linear)
                  .SetDelay(kScrollDelay)
                  .OnComplete(done));
    // From here OnUpdate fades lines and a skip is accepted, until EndScene.
    mIsPlaying = true;
}

void PAGE_PrologZuriredir::KeepTween(const Tween& tween) {
    mTweenerList.Add(tween);
}

void PAGE_PrologZuriredir::EndScene() {
    mIsPlaying = false;
    mWait->Reset();
    // Each jumps to its end, and a counted one reports to the waiter, which no longer counts it.
    for (const Tween& tween : std::exchange(mTweenerList, {})) tween.Complete();
}

void PAGE_PrologZuriredir::LeavePage() {
    if (PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::ZuriredirOpenGuide)) {
        return GameMain::Instance().LoadPage("PAGE_WorldDungeonMap", {1000});
    }
    GameMain::Instance().LoadPage("PAGE_Main");
}

// Lines fade out one by one as they rise past the top of the window.
void PAGE_PrologZuriredir::OnUpdate() {
    // At most one line starts to fade per frame, and both bounds keep the index inside the text
    // and the pool.
    if (!mIsPlaying || mHideTextIdx >= mTextList.Count() || mHideTextIdx >= mTextPool.Count()) return;
    const float y = m_TextPositionRoot->Object().LocalPosition().y;
    const Ref<UILabel>& label = mTextPool[mHideTextIdx];
    const int height = label->Height();
    // A line is due once its lower edge has passed the top. With a window of 1000 and lines of 40,
    // the first fades at 1040 and the second, after the 40 already counted, at 1080.
    if (y < static_cast<float>(m_TextPositionRoot->Height() + height + mPrevHideTextHeight)) return;
    mPrevHideTextHeight += height;
    KeepTween(WidgetTweenShortcuts::TweenFadeTo(label, 0, kLineFadeTime).SetEase(Ease::Linear));
    ++mHideTextIdx;
}

// Only what runs now hurries; what starts later, and the pauses between, keep their pace.
void PAGE_PrologZuriredir::_OnFastForwardPressed(bool pressed) {
    const float speed = pressed ? m_FastForwardSpeed : 1;
    if (mSpeed == speed) return;
    mSpeed = speed;
    for (const Tween& tween : mTweenerList) {
        // Finished tweens stay in the list until EndScene, so each is asked whether it still runs.
        if (tween.IsPlaying()) tween.SetTimeScale(speed);
    }
}

void PAGE_PrologZuriredir::OnSkipClicked() {
    // Ignores touches before the scene's scroll has started and a second touch while the first is
    // being handled.
    if (!mIsPlaying || mSkip) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    mSkip = true;
    // The text goes at once, which also leaves OnUpdate no line to fade; the picture goes on until
    // the coroutine wakes and ends the scene.
    LoadText(0);
}

}  // namespace zqd
