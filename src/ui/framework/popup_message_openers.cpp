/*
 * Builds the requests of the general dialog and hands them to the popup manager. The openers
 * either pass through OpenPopupDepth or fill a request of their own, and both ways end in
 * OpenPopupProperty, which sets the callback and queues the request. The CreateProperty methods
 * stop before that, so their caller can fill in more and then open the request. Nothing here waits
 * for the popup: the answer comes through the callback.
 */
#include "net/packets/reward.h"
#include "system/global_data.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"

namespace zqd {

namespace {

// The order is the order on screen places: ShowButtons gives the first entry to the first button
// of the arrangement.
POPUP_Message::Buttons NoYes() {
    return {{kNo, "POPUP_NO", true}, {kYes, "POPUP_YES", true}};
}

// Reports the same ids as NoYes, so one callback can serve both pairs; only the texts differ.
POPUP_Message::Buttons CancelOk() {
    return {{kNo, "POPUP_Cancel", true}, {kYes, "POPUP_OK", true}};
}

// The constructor of Rewards drops a null reward, which leaves an empty list and so no rows.
POPUP_Message::Rewards NoRewards() {
    return Shared<CS_RewardData>();
}

}  // namespace

// Leaves the back key setting at the request's default, unlike the two methods below.
Shared<PopupMessageProperty> POPUP_Message::CreatePropertyOk(std::string message) {
    const auto request = MakeShared<PopupMessageProperty>();
    request->m_Message = std::move(message);
    request->m_Btns = {{0, "ico_ok", "POPUP_OK", true}};
    return request;
}

// The message is left for the caller to set, as OpenPointMixPopup does.
Shared<PopupMessageProperty> POPUP_Message::CreatePropertyCancelOk() {
    const auto request = MakeShared<PopupMessageProperty>();
    request->m_Btns = CancelOk();
    request->m_CloseWhenBackKey = true;
    return request;
}

// The request is not open yet; it has to go through OpenPopupProperty.
Shared<PopupMessageProperty> POPUP_Message::CreatePropertyNoYes(std::string message, Rewards rewards) {
    const auto request = MakeShared<PopupMessageProperty>();
    request->m_Message = std::move(message);
    request->m_RewardList = std::move(rewards.list);
    request->m_Btns = NoYes();
    request->m_CloseWhenBackKey = true;
    return request;
}

// Replaces any callback the request already had. It is set before the request is queued, since the
// manager may begin to load the popup from there. The request must not be null.
void POPUP_Message::OpenPopupProperty(const Shared<PopupMessageProperty>& request, Callback callback) {
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

// The common way for most openers. Init adds addedDepth to the depth that the manager gives, so 0
// leaves the popup at its usual place and 10 lifts it by 10. The returned request is what
// PopupManager::ClosePopupOf takes to remove this popup.
Shared<PopupMessageProperty> POPUP_Message::OpenPopupDepth(CloseWhenBack back, std::string message, Rewards rewards,
                                                           Buttons buttons, Callback callback, int addedDepth,
                                                           ValueList params) {
    const auto request = MakeShared<PopupMessageProperty>();
    request->m_CloseWhenBackKey = back.value;
    request->m_Message = std::move(message);
    request->m_RewardList = std::move(rewards.list);
    request->m_Btns = std::move(buttons);
    request->m_AddedPanelDepth = addedDepth;
    request->m_CallbackParams = std::move(params);
    OpenPopupProperty(request, std::move(callback));
    return request;
}

void POPUP_Message::OpenPopup(std::string message, Callback callback, ValueList params) {
    const auto request = CreatePropertyOk(std::move(message));
    // The parameters must be in the request before it is opened, because OpenPopupProperty sets
    // nothing but the callback.
    request->m_CallbackParams = std::move(params);
    OpenPopupProperty(request, std::move(callback));
}

// Differs from the plain OK dialog in the popup type, and takes no callback parameters.
void POPUP_Message::OpenWarning(std::string message, Callback callback) {
    const auto request = CreatePropertyOk(std::move(message));
    request->m_PopupType = ePopupType::Warning;
    OpenPopupProperty(request, std::move(callback));
}

// The false becomes a CloseWhenBack, so the back key is left to PopupBase::HandleBackKeyClicked.
void POPUP_Message::OpenPopup(std::string message, Buttons buttons, Callback callback, ValueList params) {
    OpenPopupDepth(false, message, NoRewards(), buttons, callback, 0, params);
}

void POPUP_Message::OpenPopup(CloseWhenBack back, std::string message, Buttons buttons, Callback callback,
                              ValueList params) {
    OpenPopupDepth(back, message, NoRewards(), buttons, callback, 0, params);
}

// Rewards converts from one reward, a list or a shared list, so a caller can pass any of these as
// it is.
void POPUP_Message::OpenPopup(std::string message, Rewards rewards, Buttons buttons, Callback callback,
                              ValueList params) {
    OpenPopupDepth(false, message, rewards, buttons, callback, 0, params);
}

void POPUP_Message::OpenPopup(CloseWhenBack back, std::string message, Rewards rewards, Buttons buttons,
                              Callback callback, ValueList params) {
    OpenPopupDepth(back, message, rewards, buttons, callback, 0, params);
}

void POPUP_Message::OpenNoYesPopup(std::string message, Callback callback, ValueList params) {
    OpenPopupDepth(false, message, NoRewards(), NoYes(), callback, 0, params);
}

// When back is true, the back key closes the dialog through HandleBackKeyClicked, which sets no
// button id of its own. A callback should therefore not take it for a press of No.
void POPUP_Message::OpenNoYesPopup(CloseWhenBack back, std::string message, Callback callback, ValueList params) {
    OpenPopupDepth(back, message, NoRewards(), NoYes(), callback, 0, params);
}

void POPUP_Message::OpenNoYesPopup(std::string message, Rewards rewards, Callback callback, ValueList params) {
    OpenPopupDepth(false, message, rewards, NoYes(), callback, 0, params);
}

// Unlike the other No and Yes openers, this one hands on the request, for a caller that may have
// to take the popup away itself.
Shared<PopupMessageProperty> POPUP_Message::OpenNoYesPopup(CloseWhenBack back, std::string message, Rewards rewards,
                                                           Callback callback, ValueList params) {
    return OpenPopupDepth(back, message, rewards, NoYes(), callback, 0, params);
}

void POPUP_Message::OpenCancelOkPopup(std::string message, Callback callback, ValueList params) {
    OpenPopupDepth(false, message, NoRewards(), CancelOk(), callback, 0, params);
}

void POPUP_Message::OpenCancelOkPopup(CloseWhenBack back, std::string message, Callback callback, ValueList params) {
    OpenPopupDepth(back, message, NoRewards(), CancelOk(), callback, 0, params);
}

// Fills its own request because OpenPopupDepth has no place for the check box. With an empty key
// or no handler, ShowSubBox leaves the box out and a plain No and Yes dialog remains.
void POPUP_Message::OpenNoYesCheckBoxPopup(std::string message, std::string checkBoxKey, delCheckBoxClicked handler,
                                           Callback callback, ValueList params) {
    const auto request = MakeShared<PopupMessageProperty>();
    request->m_Message = std::move(message);
    request->m_Btns = NoYes();
    request->m_UseCheckBoxText = std::move(checkBoxKey);
    request->m_CheckboxHandler = std::move(handler);
    request->m_CallbackParams = std::move(params);
    OpenPopupProperty(request, std::move(callback));
}

void POPUP_Message::OpenRewardChargePopup(const Shared<CS_RewardData>& cost, const Shared<CS_RewardData>& charge,
                                          Callback callback) {
    // The text is made here because it needs both names. The cost appears in the text alone, while
    // the charge is also shown as a reward row.
    const std::string message =
        GlobalData::GetLocalizeText("COMMON_NotEnoughChargePossible", GlobalData::GetRewardNameText(cost, true),
                                    GlobalData::GetRewardNameText(charge, true));
    OpenPopupDepth(true, message, charge, CancelOk(), std::move(callback), 0);
}

void POPUP_Message::OpenPointMixPopup(ePOINT_TYPE source, Rewards rewards, bool autoUseAllowed,
                                      delCheckBoxClicked handler, Callback callback) {
    const auto request = CreatePropertyCancelOk();
    const std::string source_name = GlobalData::GetPointNameText(source, true);
    // With exactly two rewards the text can name the second, at index 1, beside the source. Any
    // other count, such as one or three, gets the general text, which names the source alone.
    if (rewards.list.Count() == 2) {
        const std::string other_name = GlobalData::GetRewardNameText(rewards.list[1]->reward_type, true, 0);
        request->m_Message = GlobalData::GetLocalizeText("POPUP_MixTitleOne", source_name, other_name);
        request->m_UseCheckBoxText = GlobalData::GetLocalizeText("POPUP_MixCheckTitleOne", other_name);
    } else {
        request->m_Message = GlobalData::GetLocalizeText("POPUP_MixTitleMulti", source_name);
        // This is a bare key, while the other branch stores finished text; the dialog accepts
        // both.
        request->m_UseCheckBoxText = "POPUP_MixCheckTitleMulti";
    }
    // An empty text is what turns the check box off. The handler is still stored below, but
    // ShowSubBox then does not take it over, so it is not called.
    if (!autoUseAllowed) request->m_UseCheckBoxText.clear();
    request->m_PopupType = ePopupType::PointMix;
    // The list is moved away only here, after its count and second entry have been read.
    request->m_RewardList = std::move(rewards.list);
    request->m_RewardTitleCustomKey = "POPUP_RewardMix";
    request->m_CheckboxHandler = std::move(handler);
    OpenPopupProperty(request, std::move(callback));
}

}  // namespace zqd
