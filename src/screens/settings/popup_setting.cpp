/*
 * Keeps one tab of the popup open at a time and carries changes out when it closes. Init prepares
 * the tabs, notes the language in force, then opens the Information tab through the same path as a
 * click. Close runs AllSave before the base class closes the popup: the pages write into SaveData,
 * and the push option and language found there are compared with the account's option and the
 * noted language to decide what to send.
 */
#include "screens/settings/popup_setting.h"

#include "client/network.h"
#include "client/network_content.h"
#include "engine/scene/describe.h"
#include "net/packets/account.h"
#include "net/packets/content_server.h"
#include "platform/zqd_native.h"
#include "player/player_data.h"
#include "screens/settings/ui_setting_content.h"
#include "screens/settings/ui_setting_tab.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "ui/framework/popup_manager.h"
#include "ui/requests/popup_property.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_Setting) {
    ZQD_FIELDS(m_Tabs);
}

void POPUP_Setting::OpenPopup(delegatePopupCallback callback) {
    const auto request = MakeShared<PopupProperty>("POPUP_Setting");
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_Setting::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    m_CloseWhenFrameOutside = true;
    SetDefaultPlaySoundWhenClosed(true);
    property->m_PopupBlockAlpha = 0.5f;
    PopupBase::Init(addedPanelDepth, property);
    for (const Ref<UISettingTab>& tab : m_Tabs) tab->Init(this);
    // Cleared first because OnClickedTab ignores a click on the tab already showing; an
    // Information tab left from an earlier opening would otherwise not be turned on.
    mNowShowTab = {};
    mCurrLocalize = SaveData::Instance().Localize();
    OnClickedTab(eUI_SETTING_TAB::Information);
}

void POPUP_Setting::UnInit() {
    PopupBase::UnInit();
    for (const Ref<UISettingTab>& tab : m_Tabs) {
        if (tab) tab->UnInit();
    }
}

void POPUP_Setting::Close() {
    AllSave();
    PopupBase::Close();
}

void POPUP_Setting::OnClickedTab(eUI_SETTING_TAB tab_type) {
    if (mNowShowTab) {
        if (mNowShowTab->m_TabType == tab_type) return;
        mNowShowTab->TabOff();
    }
    for (const Ref<UISettingTab>& tab : m_Tabs) {
        if (tab->m_TabType != tab_type) continue;
        mNowShowTab = tab;
        tab->TabOn();
        return;
    }
}

void POPUP_Setting::AllSave() {
    SaveUserData& settings = SaveData::Instance();
    // The pages' setters run with writing held back; the flag is set again before the one DoSave
    // below.
    settings.DoSaveEnable = false;
    for (const Ref<UISettingTab>& tab : m_Tabs) {
        if (tab && tab->m_Content) tab->m_Content->DoSave();
    }
    settings.DoSaveEnable = true;
    if (settings.IsDirty) settings.DoSave();

    PlayerData& account = PlayerData::Instance();
    const bool push = settings.HasNotificationFlag(eSettingNotificationFlag::ExternalPUSH);
    if (push != account.EnablePushOption()) ZQDNative::Instance().PushSubscription(push);
    const std::string localize = settings.Localize();
    // With no change nothing is sent. A change of push alone sends just the game setting, a change
    // of language sends the localize change too. The assignments below make a repeated call stop
    // here.
    if (push == account.EnablePushOption() && mCurrLocalize == localize) return;

    const bool language_changed = mCurrLocalize != localize;
    account.SetEnablePushOption(push);
    mCurrLocalize = localize;

    C2G_GameSetting request;
    request.enable_push_option = account.EnablePushOption();
    request.enable_profile_picture = account.HasFlag_LoginHasFlag(eLOGIN_HAS_FLAG::PublicProfile);
    request.selected_localize = localize;
    Network::Instance().SendPacket(request);

    if (!language_changed) return;
    C2CS_LocalizeChange change;
    change.changed_localize = localize;
    NetworkContent::Instance().SendPacketAll(change);
}

}  // namespace zqd
