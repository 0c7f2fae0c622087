/*
 * Stands in for a full-screen video with a title, subtitles and a skip button. Show takes a pooled
 * placeholder onto the shell's common root, keeps it in a holder component there and starts a
 * routine that counts the seconds down. The end of that count, the skip button and a newer Show
 * all lead to Finish, which gives the placeholder back and reports whether it was cut short.
 */
#include "ui/widgets/ui_video_placeholder.h"

#include "base/text.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_label.h"
#include "platform/local_services.h"
#include "system/localize_text.h"
#include "system/shell.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/pooled_ui.h"
#include "ui/framework/prefab_manager.h"

namespace zqd {

namespace {

// The placeholder that shows, held on the root that it stands under: it goes back when its film ends or another takes
// its place, and at the latest with that root.
class ShownPlaceholder final : public Component {
public:
    PooledUI<UIVideoPlaceholder> placeholder;
};

// Unlike Show this adds no holder, so it is null without a shell, without a root or before the
// first film on that root.
Ref<ShownPlaceholder> HolderOnScreen() {
    const Ref<SceneObject> root = Shell::Current().Exists() ? Shell::Current().CommonRoot() : nullptr;
    return root ? root->GetComponent<ShownPlaceholder>() : nullptr;
}

}  // namespace

ZQD_UI_TEMPLATE(UIVideoPlaceholder, "UI_VideoPlaceholder");
ZQD_DESCRIBE(UIVideoPlaceholder) {
    ZQD_FIELDS(m_Title, m_Subtitle);
    ZQD_HANDLERS(OnSkipClicked);
}

Ref<UIVideoPlaceholder> UIVideoPlaceholder::Show(const std::string& video, float seconds, Finished finished) {
    if (!Shell::Current().Exists() || !Shell::Current().CommonRoot()) return nullptr;
    const Ref<SceneObject> root = Shell::Current().CommonRoot();
    const Ref<ShownPlaceholder> holder = root->GetOrAddComponent<ShownPlaceholder>();
    // The film still running ends as skipped before its slot is overwritten; otherwise its caller
    // would not hear that it is over.
    if (holder->placeholder) holder->placeholder->Finish(true);
    holder->placeholder = PrefabManager::Instance().TakeUI<UIVideoPlaceholder>(root);
    const Ref<UIVideoPlaceholder> shown = holder->placeholder;
    // The callback has not been stored yet and is not called here; the null result is what tells
    // the caller.
    if (!shown) return nullptr;
    shown->mFinished = std::move(finished);
    shown->m_Title->SetText("VIDEO_Title_" + video);
    shown->SetSubtitle("");
    shown->StartRoutine(shown->Run(seconds));
    return shown;
}

Ref<UIVideoPlaceholder> UIVideoPlaceholder::Current() {
    const Ref<ShownPlaceholder> holder = HolderOnScreen();
    return holder ? holder->placeholder.Get() : nullptr;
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
    // A length of 1 at 0.4 a frame leaves 0.6, 0.2 and then -0.2, so it ends after three frames. A
    // length of 0 or less waits for none.
    for (float left = seconds; left > 0; left -= Time::UnscaledDelta()) co_await NextFrame();
    Finish(false);
}

void UIVideoPlaceholder::Finish(bool skipped) {
    // Taking the callback out first makes a second Finish silent and keeps it usable once the
    // placeholder has gone back. It is called last, when the slot is free, so it can start the
    // next film without that Show finishing this one again.
    const Finished finished = std::exchange(mFinished, {});
    if (const Ref<ShownPlaceholder> holder = HolderOnScreen(); holder && holder->placeholder.Get() == this)
        holder->placeholder.Reset();
    if (finished) finished(skipped);
}

namespace {

// The desktop's video module shows its films on this placeholder.
class PlaceholderScreen final : public LocalVideoScreen {
public:
    bool Show(const std::string& video, float seconds, Finished finished) override {
        return static_cast<bool>(UIVideoPlaceholder::Show(video, seconds, std::move(finished)));
    }
    void SetSubtitle(const std::string& text) override {
        // A line that comes while no film shows is dropped.
        if (const Ref<UIVideoPlaceholder> placeholder = UIVideoPlaceholder::Current()) placeholder->SetSubtitle(text);
    }
};

// Initialising this constant is what installs the screen; the comma expression only gives it a
// value.
[[maybe_unused]] const bool kIsInstalled = (LocalVideoScreen::Install(std::make_unique<PlaceholderScreen>()), true);

}  // namespace

}  // namespace zqd
