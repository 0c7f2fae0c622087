/*
 * Shows a full-screen picture with optional lines of text and plays it through as a chain of
 * animation clips. Begin leaves the page invisible, and it appears when one of the three play
 * methods raises the root's alpha to 1. Each clip is paired with a timed routine that starts the
 * next clip or, at the end of a chain, raises a tutorial event carrying this page. A Setup call
 * has to come before Play, since the text phase reads the list stored there.
 */
#include "screens/dungeons/page_world_ending.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/clip_player.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "shell/game_main.h"
#include "system/localize_text.h"
#include "system/url_data.h"
#include "ui/services/tutorial.h"

namespace zqd {

ZQD_DESCRIBE(PAGE_WorldEnding) {
    ZQD_FIELDS(m_RootWidget, m_BGImageLoader, m_Animation, m_LabelList);
}

void PAGE_WorldEnding::Begin() {
    mWebViewCheckIgnore = true;
    mPackagePopupCheckIgnore = true;
    PageBase::Begin();
    m_RootWidget->SetAlpha(0);
    // The page stays only if this check returns true; otherwise it hands over to the main page at
    // once.
    if (Tutorial::Current().CheckAllDialogue()) return;
    GameMain::Instance().LoadPage("PAGE_Main");
}

void PAGE_WorldEnding::UnInit() {
    PageBase::UnInit();
    m_BGImageLoader->UnSet();
    m_RootWidget->SetAlpha(0);
    mTextList.reset();
}

void PAGE_WorldEnding::Setup(const std::string& image_id, List<std::string> text_list) {
    Setup(image_id);
    // The image-only overload leaves mTextList as it was; UnInit is what clears it.
    mTextList = std::move(text_list);
}

void PAGE_WorldEnding::Setup(const std::string& image_id) {
    const URLData::Image image = URLData::GetUIImage(image_id);
    m_BGImageLoader->UnSet();
    m_BGImageLoader->SetMakeScreenPerfect(static_cast<float>(m_RootWidget->Width()),
                                          static_cast<float>(m_RootWidget->Height()));
    m_BGImageLoader->Setup(image.tag, image.url, image.file_path);
}

Routine PAGE_WorldEnding::CheckAniTime(Action onAniEnd, float time) {
    co_await WaitSeconds(time);
    onAniEnd();
}

// Each phase ends by the length of its clip.
void PAGE_WorldEnding::PlayThen(const char* clip, Action after) {
    m_Animation->Play(clip);
    StartRoutine(CheckAniTime(std::move(after), m_Animation->Length(clip)));
}

void PAGE_WorldEnding::RaiseEvent(const char* name) {
    Tutorial::Current().CustomEvent(name, Value(Ref<PAGE_WorldEnding>(this)));
}

void PAGE_WorldEnding::Play() {
    m_RootWidget->SetAlpha(1);
    PlayThen(kStartClip, Bind(this, &PAGE_WorldEnding::PlayTextPhase));
}

void PAGE_WorldEnding::PlayTextPhase() {
    // With no list the chain ends after the start clip and raises no event, whereas an empty list
    // still plays both text clips and the end clip.
    if (!mTextList) return;
    // Stops at the shorter list: with 3 labels and 2 texts, the third label keeps its earlier
    // text.
    for (int i = 0; i < m_LabelList.Count() && i < mTextList->Count(); ++i) m_LabelList[i]->SetText((*mTextList)[i]);
    PlayThen(kTextStartClip, Bind(this, [this] {
                 PlayThen(kTextEndClip, Bind(this, [this] {
                              PlayThen(kEndClip, Bind(this, [this] { RaiseEvent("UIEnding_TextAniFinish"); }));
                          }));
             }));
}

void PAGE_WorldEnding::PlayBackgroundAni() {
    m_RootWidget->SetAlpha(1);
    PlayThen(kBackgroundStartClip, Bind(this, [this] { RaiseEvent("UIEnding_BackgroundAniFinish"); }));
}

void PAGE_WorldEnding::PlayBackgroundEndAni() {
    m_RootWidget->SetAlpha(1);
    PlayThen(kBackgroundEndClip, Bind(this, [this] { RaiseEvent("UIEnding_BackgroundEndAniFinish"); }));
}

}  // namespace zqd
