#pragma once

#include <string>

#include "base/date_time.h"
#include "base/shared.h"
#include "net/packets/fwd.h"
#include "system/save/save_customer_service_data.h"
#include "ui/framework/popup_base.h"

namespace zqd {

namespace CustomerSupport {
struct WebAPI_AckCS;
}
class UIComboBox;
class UIDisable;
class UIInput;
class UILabel;
class UIScrollView;

// Writes an inquiry to customer support, sent to the game server or posted to the support service as the server's
// configuration says, and pages through the inquiries that this account has sent from this device.
class POPUP_CustomerSupport : public PopupBase {
    ZQD_COMPONENT(POPUP_CustomerSupport, PopupBase);

public:
    static void OpenPopup(delegatePopupCallback callback = {});

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;

    void SendContent();
    void OnChange();
    void OnContentInput();
    void OnSavedDataPrevClicked();
    void OnSavedDataNextClicked();

    void G2C_CustomerSupportAckHandler(const G2C_CustomerSupportAck& reply);
    void WebAPI_AckCSHandler(const Shared<CustomerSupport::WebAPI_AckCS>& reply, const std::string& error);

    int CurrentSavedIdx() const { return mCurrentSavedIdx; }
    // Lasts for the rest of the run, across openings.
    static DateTime& LastSendTime() { return s_LastSendTime; }

    Ref<UILabel> m_UserNickName;
    // The labels of the two inputs.
    Ref<UILabel> m_Email;
    Ref<UIInput> m_EmailInputCollider;
    Ref<UIScrollView> m_ContentsScroll;
    Ref<UILabel> m_Content;
    Ref<UILabel> m_StringLength;
    Ref<UIInput> m_Input;
    Ref<UIComboBox> m_CategoryCombo;
    Ref<SceneObject> m_CategoryComboItemSrc;
    Ref<UILabel> m_SavedCountText;
    Ref<UIDisable> m_OKDisable;

private:
    void UpdateContent();
    void SetLength(int length);
    void OnSent(DateTime server_time);
    void Failed(const std::string& code);

    static inline DateTime s_LastSendTime = DateTime::MinValue();
    int mMinLen = 10;
    int mMaxLen = 2000;
    int mSaveMax = 10;
    std::string mFirstMessage;
    int mCurrentSavedIdx = -1;
    SaveCustomerServiceData::SavedContentsData mSubmitData;
};

}  // namespace zqd
