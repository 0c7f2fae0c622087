#pragma once

#include "base/vector.h"
#include "shell/zqd_login.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/title.h"

namespace zqd {

class LocalizeText;
class UIComboBox;
class UIDisable;
class UIInput;
class UILabel;
class UI_LoginBtn;
class UIWidget;

// The login popup. Its ID-and-password face signs in, or registers a new ID, and closes when the login is complete.
// Its platform face offers a button for each platform that the edition allows: one that reports the choice, or one
// that links the platform to the logged-in account.
class POPUP_Login : public PopupOf<PopupLoginProperty> {
    ZQD_COMPONENT(POPUP_Login, PopupBase);

public:
    ZQD_NESTED_ENUM(eLoginIDPWContentType, int32_t, LOGIN_ID, LOGIN_ID_PW, REGIST);

    static void OpenPopupIDPW(delegatePopupCallback callback, bool is_first_login);
    // Opens nothing, and never calls back, when the edition allows no platform.
    static void OpenPopupPlatform(delegatePopupCallback callback, bool is_first_login);
    // What the edition allows, in the order of the buttons.
    static List<LoginPlatform> AllowedPlatforms();

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void Begin() override;
    void UnInit() override;

    void OnLeftBtnClicked();
    void OnRightBtnClicked();
    void OnIDFieldChanged();
    void OnPlatformLoginClicked(LoginPlatform platform);
    void OnLoginHandler(bool success, eLoginProgress progress, VRL::DisconnectErrorCode error,
                        const std::string& message);
    bool CheckValidation() const;
    void ChangeIDPWContents(eLoginIDPWContentType type, bool animated);
    void UpdateLocalComboBox();
    void OnChangeLocalHostCombo(int key, bool forced);
    void OnDeleteLocalHostCombo(int key);
    void OnSmoothFinished() { mClickEnabled = true; }

    eLoginIDPWContentType ContentType() const { return mCurrentContentsIDPWType; }
    bool ClickEnabled() const { return mClickEnabled; }
    const List<Ref<UI_LoginBtn>>& PlatformButtons() const { return mPlatformLoginBtnList; }

    // Heights of the frame and of the rows, for each content type.
    Vector2 ID_HEIGHT;
    Vector2 ID_PW_HEIGHT;
    Vector2 ID_PW_PWC_HEIGHT;
    float m_SmoothTime = 0.5f;

private:
    void InitPlatform();
    void SetupLoginBtn(const Ref<UI_LoginBtn>& button, LoginPlatform platform);
    void SetInfo(const std::string& text);
    void FillLastLogin();
    void SetLoginHost();
    void OnCustomHostEntered(int button, const ValueList& params);

    Ref<UIWidget> m_Frame;
    Ref<LocalizeText> m_TitleText;
    Ref<UILabel> m_BottomWarningText;
    Ref<UIWidget> m_IDPW;
    Ref<UIWidget> m_ContentsFrame;
    Ref<UIWidget> m_PW;
    Ref<UIWidget> m_PWCheck;
    Ref<UIInput> m_IDField;
    Ref<UIInput> m_PWField;
    Ref<UIInput> m_PWCheckField;
    Ref<UIDisable> m_LeftBtnDisabler;
    Ref<LocalizeText> m_LeftBtnText;
    Ref<LocalizeText> m_RightBtnText;
    Ref<UILabel> m_InfoText;
    Ref<UIWidget> m_Platform;
    Ref<UIWidget> m_PlatformGrid;
    Ref<UI_LoginBtn> m_PlatformLoginBtnSrc;
    List<Ref<UI_LoginBtn>> mPlatformLoginBtnList;
    Ref<UIWidget> m_LocalComboPanel;
    Ref<UIComboBox> m_LocalComboBox;
    Ref<SceneObject> m_LocalComboItemSource;

    eLoginIDPWContentType mCurrentContentsIDPWType = eLoginIDPWContentType::LOGIN_ID_PW;
    bool mClickEnabled = false;
};

}  // namespace zqd
