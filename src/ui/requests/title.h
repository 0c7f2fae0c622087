/*
 * Describes the popups met before play begins, for downloads, login, terms and world choice, and
 * the nickname popup. Several of them also serve later settings, so an enum or flag in the request
 * tells the cases apart.
 */
#pragma once

#include "net/packets/account_enums.h"
#include "net/packets/account_login_enums.h"
#include "net/packets/fwd.h"
#include "ui/requests/popup_property.h"

// The popup requests of downloading and logging in.

namespace zqd {

struct PopupDownloadProperty : PopupProperty {
    PopupDownloadProperty() : PopupProperty("POPUP_Download") {}

    bool m_Recovery = false;
    // A second callback of the same type as the inherited m_Callback, which runs after the popup
    // is gone; don't swap the two.
    delegatePopupCallback init_callback;
};

struct PopupLoginProperty : PopupProperty {
    PopupLoginProperty() : PopupProperty("POPUP_Login") {}

    List<LoginPlatform> m_LoginPlatformList;
    bool m_IsFirstLogin = false;
};

struct PopupNicknameProperty : PopupProperty {
    PopupNicknameProperty() : PopupProperty("POPUP_Nickname") {}

    eNICKNAME_CREATE_TYPE m_CreateType{};
    // The cost of a change can be given as points here or as an item id below; unset and 0 mean
    // that none was given.
    Shared<CS_Point> m_ChangeCostPointData;
    int m_ChangeCostGameItemIDN = 0;
};

struct PopupTermsAndConditionsProperty : PopupProperty {
    ZQD_NESTED_ENUM(POPUP_TYPE, int32_t, ACCOUNT_CREATE, SETTING);

    PopupTermsAndConditionsProperty() : PopupProperty("POPUP_TermsAndConditions") {}

    // Unset means ACCOUNT_CREATE, so the settings screen must choose SETTING itself.
    POPUP_TYPE m_PopupType{};
};

struct PopupWorldSelectProperty : PopupProperty {
    ZQD_NESTED_ENUM(eOpenType, int32_t, ShowAllWorld, CurrentConnectedWorldInfo);

    PopupWorldSelectProperty() : PopupProperty("POPUP_WorldSelect") {}

    eOpenType m_OpenType{};
};

}  // namespace zqd
