/*
 * Controls when input is accepted, what the back key does and how the program ends. OnKeyClicked
 * offers the key to one layer after another, from the tooltip down to the page, and stops at the
 * first that takes it. On the main and title pages, where there is nothing to go back to, it leads
 * to ApplicationQuit, which ends in OnAppExitConfirmPopup.
 */
#include "client/input_lock.h"
#include "client/network.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/window/input.h"
#include "platform/zqd_native.h"
#include "shell/chatting_manager.h"
#include "shell/game_main.h"
#include "system/app_settings.h"
#include "ui/framework/page_base.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/services/game_menu.h"
#include "ui/services/tutorial.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/ui_combo_box.h"

namespace zqd {

namespace {

bool PlatformHasBackKey() {
    const RuntimePlatform platform = AppSettings::Current().platform;
    return platform == RuntimePlatform::Android || platform == RuntimePlatform::WindowsPlayer ||
           platform == RuntimePlatform::Editor;
}

}  // namespace

void GameMain::LockInput(bool showIndicator, bool checkNetwork) {
    InputLock::Lock(showIndicator, checkNetwork);
}

void GameMain::UnlockInput() {
    InputLock::Unlock();
}

void GameMain::LockInputExcept(Ref<SceneObject> exceptObject, Ref<SceneObject> callbackObject) {
    // The two objects belong together and are replaced as a pair; UnLockInputExcept clears them by
    // passing null for both.
    UICamera::LockInputExceptObject = std::move(exceptObject);
    UICamera::LockInputExceptCallback = std::move(callbackObject);
}

void GameMain::UnLockInputExcept() {
    LockInputExcept(nullptr, nullptr);
}

void GameMain::ShowIndicator(bool show) {
    m_Indicator->SetActive(show);
}

void GameMain::OnKeyClicked(Ref<SceneObject>, KeyCode key) {
    if (key != KeyCode::Escape || !PlatformHasBackKey() || UICamera::LockInputNotify || UICamera::LockOnKey) return;
    const std::string page = CurrentPageName();
    if (!mCurrentPage || page == "PAGE_Splash" || page == "PAGE_Prolog") return;

    // A tooltip is the top thing: the key closes it and nothing behind it.
    TooltipManager& tooltips = TooltipManager::Instance();
    if (tooltips.IsShown()) return tooltips.Close();
    tooltips.Close();
    if (Tutorial::Current().IsShow()) return Tutorial::Current().OnBackKey();
    // An open drop-down closes before what it lies on.
    const auto is_open = [](const Ref<UIComboBox>& box) { return box->IsOpen(); };
    if (const Ref<UIComboBox> box = Scene::FindComponents<UIComboBox>().Find(is_open)) return box->Close();
    // A popup hides the chat and the page from the key even when it has no close button; it then
    // decides for itself what the key does.
    if (const Ref<PopupBase> popup = PopupManager::Instance().CurrentPopup()) {
        return popup->HasCloseButton() ? popup->Close() : popup->HandleBackKeyClicked();
    }
    if (ChattingManager::Instance().IsChattingShow()) return ChattingManager::Instance().Open(false, false, 0);
    // The page may use the key for a step of its own, so it is asked before the game quits or goes
    // back a page.
    if (mCurrentPage->HandleBackKeyClicked()) return;
    if (page == "PAGE_Main" || page == "PAGE_Title") return ApplicationQuit(true);
    GameMenu::Current().OnClickBackPage();
}

void GameMain::ApplicationQuit(bool showConfirm) {
    if (!showConfirm) return OnAppExitConfirmPopup(kYes);
    const auto channel = ZQDNative::Instance().ChannelSDK();
    // When the channel's DoExit returns true, it has taken over the question and calls back to
    // quit. On false, or without a channel, the game asks with its own popup.
    if (channel && channel->DoExit([] { OnAppExitConfirmPopup(kYes); })) return;
    POPUP_Message::OpenNoYesPopup(true, "UI_MENU_ExitConfirm", Delegate<void(int)>(&GameMain::OnAppExitConfirmPopup));
}

// Called from a lambda that captures nothing and bound by plain address, so it has to stay static.
void GameMain::OnAppExitConfirmPopup(int button) {
    if (button != kYes) return;
    // Done before either way of quitting, while the program is still sure to run.
    ZQDNative::Instance().CreateLocalNotification();
    if (const auto channel = ZQDNative::Instance().ChannelSDK()) {
        channel->DoExit(nullptr);
    } else {
        FrameLoop::RequestQuit();
    }
}

}  // namespace zqd
