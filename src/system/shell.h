#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/delegate.h"
#include "base/installed.h"
#include "base/ref.h"
#include "base/value.h"
#include "engine/scene/component.h"
#include "net/disconnect_error_code.h"
#include "net/packets/purchase_enums.h"

namespace zqd {

class SceneObject;
class UIRoot;

// What the services below the shell ask of the game's main object: page loads, the wait indicator, the error report,
// jumps and links. The shell installs its own at start-up, which reaches the main object as it is then; until then
// nothing loads, nothing shows and nothing is there.
class Shell : public Installed<Shell> {
public:
    // The prefixes of a link's text that say where it leads.
    static constexpr std::string_view URL_INGAME_PREFIX = "[game]";
    static constexpr std::string_view URL_ZQDWEB_PREFIX = "[zqdweb]";
    static constexpr std::string_view URL_ZQDWEB_PREFIX_HT = "[zqdwebht]";
    static constexpr std::string_view URL_NCAFE_PREFIX = "[plug]";

    virtual ~Shell() = default;

    // Whether the main object is in the scene.
    virtual bool Exists() const { return false; }
    // The main object, on which the services that are no component run their routines and delayed calls.
    virtual Ref<Component> Main() const { return nullptr; }
    virtual bool IsBattleTest() const { return false; }
    // The parent of what lies over every page.
    virtual Ref<SceneObject> CommonRoot() const { return nullptr; }
    virtual Ref<UIRoot> Root() const { return nullptr; }
    // The menu bar, none before the first main page.
    virtual Ref<Component> Menu() const { return nullptr; }

    virtual void LoadPage(const std::string& /*pageName*/, ValueList /*params*/ = {}) {}
    virtual Ref<Component> CurrentPage() const { return nullptr; }
    virtual std::string CurrentPageName() const { return {}; }
    // From the start of a page load until it unlocks input.
    virtual bool PageLoadProgress() const { return false; }
    virtual void ShowIndicator(bool /*show*/) {}

    // Shows the error report, unless one is up already.
    virtual void UnHandledException(const std::string& /*text*/) {}
    virtual void GoToTitle(VRL::DisconnectErrorCode /*code*/) {}
    // The channel's account has changed: back to the title, once the player has been told, unless a tutorial shows.
    virtual void ConfirmAccountSwitch() {}
    virtual void ShortcutJump(const std::string& /*name*/, const std::string& /*param*/) {}
    // Opens the web notices that are due.
    virtual bool CheckWebView(eWebViewCondition /*condition*/, const std::string& /*value*/, bool /*isLogin*/) {
        return false;
    }
    // False when there is nothing to restore and it is not forced.
    virtual bool CheckIAPRestoreSilent(Action /*finished*/, bool /*showMessage*/, bool /*isForced*/) { return false; }
    virtual void SetRecoveryResourceEnabled(bool /*enabled*/) {}
};

}  // namespace zqd
