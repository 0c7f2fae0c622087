/*
 * Each button opens one popup and hands it the same callback, so every answer ends as text in the
 * one status label. A later answer replaces the earlier one. The handlers keep no state of their
 * own between clicks.
 */
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/config.h"
#include "net/packets/reward.h"
#include "player/player_data.h"
#include "system/global_data.h"
#include "tables/app_property_info.h"
#include "title/login/popup_login.h"
#include "title/login/popup_nickname.h"
#include "title/login/popup_world_select.h"
#include "ui/framework/page_base.h"

namespace zqd {

// A page of the sign-in journey, which opens the login, world and nickname popups as the title page and the lobby
// do, and shows what each reported.
class SignInSamplePage : public PageBase {
    ZQD_COMPONENT(SignInSamplePage, PageBase);

private:
    // Only the first parameter is shown; with an empty list, button 1 reads "Answer 1" and a
    // trailing space.
    void Report(int button, const ValueList& params) {
        m_Status->SetText(Format("Answer {0} {1}", button, params.IsEmpty() ? "" : params[0].ToString()));
    }
    delegatePopupCallback Reporter() { return Bind(this, &SignInSamplePage::Report); }

    void OnClickIDPW() { POPUP_Login::OpenPopupIDPW(Reporter(), true); }
    void OnClickPlatforms() {
        // The flags must be set before the popup opens, and nothing here puts the former value
        // back.
        AppPropertyInfoManager::Instance().CurrentAppInfo()->LoginAllowFlag =
            eLoginAllowFlag::Google | eLoginAllowFlag::Facebook | eLoginAllowFlag::AppleGameCenter |
            eLoginAllowFlag::Line;
        POPUP_Login::OpenPopupPlatform(Reporter(), true);
    }
    void OnClickWorlds() {
        POPUP_WorldSelect::OpenPopup(POPUP_WorldSelect::eOpenType::CurrentConnectedWorldInfo, Reporter());
    }
    void OnClickName() { POPUP_Nickname::OpenPopupCreate(Reporter()); }
    void OnClickRename() {
        // The player data must already hold a game config; only its nickname part may be null, and
        // then the popup gets a null cost.
        const auto config = PlayerData::Instance().GameConfig()->nickname_config;
        POPUP_Nickname::OpenPopupChangeByCostPoint(config ? config->change_cost_point : nullptr, Reporter());
    }

    Ref<UILabel> m_Status;
};

ZQD_DESCRIBE(SignInSamplePage) {
    ZQD_FIELDS(m_Status);
    ZQD_HANDLERS(OnClickIDPW, OnClickPlatforms, OnClickWorlds, OnClickName, OnClickRename);
}

}  // namespace zqd
