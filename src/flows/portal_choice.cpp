/*
 * Fills a portal popup request with the portal type, the caller's callback and a block alpha of
 * 0.8, then opens it.
 */
#include "flows/portal_choice.h"

#include "ui/framework/popup_manager.h"
#include "ui/requests/dungeon.h"

namespace zqd {

void OpenPortalPopup(ePORTAL_TYPE type, delegatePopupCallback callback) {
    const auto request = MakeShared<PopupPortalProperty>();
    request->m_Callback = std::move(callback);
    request->m_PortalType = type;
    request->m_PopupBlockAlpha = 0.8f;
    PopupManager::Instance().OpenPopup(request);
}

}  // namespace zqd
