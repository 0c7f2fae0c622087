/*
 * Connects the Shell interface to GameMain, so that code which knows only Shell can load pages,
 * follow shortcuts or return to the title. One MainShell is installed during static
 * initialisation; it has no state of its own and forwards each call.
 */
#include "engine/scene/scene.h"
#include "shell/game_main.h"
#include "system/shell.h"
#include "ui/framework/page_base.h"
#include "ui/framework/popup_message.h"
#include "ui/services/game_menu.h"
#include "ui/services/tutorial.h"

namespace zqd {

namespace {

void ReturnToTitle() {
    GameMain::Instance().GoToTitle(VRL::DisconnectErrorCode::ClientDisconnect);
}

// The services below the shell reach the main object as it is at each call.
class MainShell final : public Shell {
public:
    bool Exists() const override { return GameMain::Exists(); }
    Ref<Component> Main() const override { return GameMain::Find(); }
    bool IsBattleTest() const override {
        // Searches the scene instead of calling Instance(), so that without a main object the
        // answer is simply false.
        const Ref<GameMain> main = Scene::FindComponent<GameMain>();
        return main && main->IsBattleTest();
    }
    Ref<SceneObject> CommonRoot() const override { return GameMain::Instance().m_CommonRoot; }
    Ref<UIRoot> Root() const override { return GameMain::Instance().GetRoot(); }
    Ref<Component> Menu() const override { return GameMain::Instance().GetGameMenu(); }

    void LoadPage(const std::string& pageName, ValueList params) override {
        GameMain::Instance().LoadPage(pageName, std::move(params));
    }
    Ref<Component> CurrentPage() const override { return GameMain::Instance().CurrentPage(); }
    std::string CurrentPageName() const override { return GameMain::Instance().CurrentPageName(); }
    bool PageLoadProgress() const override { return GameMain::Instance().PageLoadProgress(); }
    void ShowIndicator(bool show) override { GameMain::Instance().ShowIndicator(show); }

    void UnHandledException(const std::string& text) override { GameMain::Instance().UnHandledException(text); }
    void GoToTitle(VRL::DisconnectErrorCode code) override { GameMain::Instance().GoToTitle(code); }
    // During the tutorial the title comes up at once, with no popup. Otherwise the popup comes
    // first, and its callback ignores the button, so each answer leads to the title.
    void ConfirmAccountSwitch() override {
        if (Tutorial::Current().IsShow()) return ReturnToTitle();
        POPUP_Message::OpenPopup("POPUP_LOGIN_PlatformAccountSwitch",
                                 Delegate<void(int)>([](int) { ReturnToTitle(); }));
    }
    void ShortcutJump(const std::string& name, const std::string& param) override {
        GameMain::Instance().ShortcutJump(name, param);
    }
    bool CheckWebView(eWebViewCondition condition, const std::string& value, bool isLogin) override {
        return GameMain::Instance().CheckWebView(condition, value, isLogin);
    }
    bool CheckIAPRestoreSilent(Action finished, bool showMessage, bool isForced) override {
        return GameMain::Instance().CheckIAPRestoreSilent(std::move(finished), showMessage, isForced);
    }
    void SetRecoveryResourceEnabled(bool enabled) override {
        // Without a main object in the scene the setting is dropped, not kept for one created
        // later.
        if (const Ref<GameMain> game = Scene::FindComponent<GameMain>()) game->SetRecoveryResourceEnabled(enabled);
    }
};

// The comma expression installs the shell and then yields true, so initialising the constant is
// what makes the call. The order of such initialisers across source files is not fixed, so another
// file's must not count on the shell being there.
[[maybe_unused]] const bool kIsInstalled = (Shell::Install(std::make_unique<MainShell>()), true);

}  // namespace

}  // namespace zqd
