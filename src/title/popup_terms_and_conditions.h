#pragma once

#include <string>
#include "ui/framework/popup_base.h"
#include "ui/requests/title.h"

namespace zqd {

class UISpriteMulti;
class UITextList;
class UIWidget;

// The two documents that an account has to accept, each with its agree box. Ticking the second box agrees at once.
// When an account is created it closes only so; from the settings it is for reading again.
class POPUP_TermsAndConditions : public PopupOf<PopupTermsAndConditionsProperty> {
    ZQD_COMPONENT(POPUP_TermsAndConditions, PopupBase);

public:
    using POPUP_TYPE = PopupTermsAndConditionsProperty::POPUP_TYPE;

    static void OpenPopup(POPUP_TYPE popupType, delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void PostInit() override;
    void HandleBackKeyClicked() override;

    // The document's text, or empty. The name and the language code must stay plain file names.
    static std::string FindText(int order, const std::string& language, int agreement);
    static std::string GetTextFromPatch(const std::string& path);
    static std::string GetTextFromResource(const std::string& path);

private:
    void Load(int order);
    void OnLeftTOSClick();
    void OnRightTOSClick();
    void SetChecked(bool checked, UISpriteMulti& box, UIWidget& tick);
    void CheckAllAgree();
    bool IsSettingMode() const { return mProp->m_PopupType == POPUP_TYPE::SETTING; }

    Ref<UISpriteMulti> m_LeftTOSSprite;
    Ref<UISpriteMulti> m_RightTOSSprite;
    Ref<UIWidget> m_LeftCheck;
    Ref<UIWidget> m_RightCheck;
    Ref<UITextList> m_LeftOSTextList;
    Ref<UITextList> m_RightOSTextList;
    Ref<UIWidget> m_bottomAccount;
    Ref<UIWidget> m_bottomSetting;
    bool mCheckLeftTOS = false;
    bool mCheckRightTOS = false;
};

}  // namespace zqd
