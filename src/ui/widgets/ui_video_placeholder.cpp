#include "ui/widgets/ui_video_placeholder.h"

#include "base/text.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_label.h"
#include "shell/game_main.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"

namespace zqd {

namespace {

Ref<UIVideoPlaceholder> shown;

}  // namespace

ZQD_UI_TEMPLATE(UIVideoPlaceholder, "UI_VideoPlaceholder");
ZQD_DESCRIBE(UIVideoPlaceholder) {
    ZQD_FIELDS(m_Title, m_Subtitle);
    ZQD_HANDLERS(OnSkipClicked);
}

Ref<UIVideoPlaceholder> UIVideoPlaceholder::Show(const std::string& video, float seconds, Finished finished) {
    if (!GameMain::Exists() || !GameMain::Instance().m_CommonRoot) return nullptr;
    if (shown) shown->Finish(true);
    shown =
        PrefabManager::Instance().GetUI<UIVideoPlaceholder>("UI_VideoPlaceholder", GameMain::Instance().m_CommonRoot);
    if (!shown) return nullptr;
    shown->mFinished = std::move(finished);
    shown->m_Title->SetText("VIDEO_Title_" + video);
    shown->SetSubtitle("");
    shown->StartRoutine(shown->Run(seconds));
    return shown;
}

Ref<UIVideoPlaceholder> UIVideoPlaceholder::Current() {
    return shown;
}

void UIVideoPlaceholder::SetSubtitle(const std::string& text) {
    m_Subtitle->SetText(TrimEnd(text));
}

void UIVideoPlaceholder::OnSkipClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    Finish(true);
}

// A video plays on whatever the game's own clock does, as the phone's player does.
Routine UIVideoPlaceholder::Run(float seconds) {
    for (float left = seconds; left > 0; left -= Time::UnscaledDelta()) co_await NextFrame();
    Finish(false);
}

void UIVideoPlaceholder::Finish(bool skipped) {
    const Finished finished = std::exchange(mFinished, {});
    if (shown == this) shown = nullptr;
    PrefabManager::Instance().ReleaseUI(this);
    if (finished) finished(skipped);
}

}  // namespace zqd
