#pragma once

#include <string>
#include "base/delegate.h"
#include "base/enum.h"
#include "base/shared.h"
#include "base/value.h"
#include "player/flow_answer.h"

namespace zqd {

class PopupBase;

using delegatePopupCreatedCallback = Delegate<void(Ref<PopupBase>)>;
using delegatePopupBackKeyCallback = Delegate<void(Ref<PopupBase>)>;

ZQD_ENUM(ePOPUP_ANIMATION_TYPE, int32_t, None, Default, Soft);

// The request to open a popup, which goes to `PopupManager::OpenPopup`. A popup with arguments has a request of its own
// that derives from this one and knows the popup's name.
struct PopupProperty {
    explicit PopupProperty(std::string popup_name = {}) : m_PopupName(std::move(popup_name)) {}
    virtual ~PopupProperty() = default;

    int CallbackBtnID() const { return mCallbackBtnID; }
    void SetCallbackBtnID(int id) { mCallbackBtnID = id; }
    void SetCallbackParams(ValueList params) { m_CallbackParams = std::move(params); }
    // Reports the id and the parameters, and then forgets the id.
    virtual void ExecuteCallback();

    ePOPUP_ANIMATION_TYPE m_AnimationType = ePOPUP_ANIMATION_TYPE::None;
    float m_PopupBlockAlpha = 0.6f;
    std::string m_PopupName;
    // After the popup is gone, and also when it cannot be opened.
    delegatePopupCallback m_Callback;
    // In place of `m_Callback`, when a page switch removes the popup or the waiting request.
    Action m_DiscardCallback;
    // Right after the popup's `Begin`.
    delegatePopupCreatedCallback m_CreatedCallback;
    // When the back key reaches a popup without a close button.
    delegatePopupBackKeyCallback m_BackKeyCallback;
    ValueList m_CallbackParams;
    // The parameter text of a shortcut.
    std::string m_CustomParams;

private:
    int mCallbackBtnID = kNoChoice;
};

}  // namespace zqd
