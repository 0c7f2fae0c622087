#pragma once

#include "ui/framework/popup_base.h"
#include "ui/requests/title.h"

namespace zqd {

class LocalizeText;
class UIGameBuffTip;
class UIIcon;
class UIInput;
class UILabel;
class UIWidget;

// Asks for the account's nickname: a new account's first one, a change paid in a currency or with an item, or the
// change that the server demands. The input is checked here before the server is asked.
class POPUP_Nickname : public PopupOf<PopupNicknameProperty> {
    ZQD_COMPONENT(POPUP_Nickname, PopupBase);

public:
    static void OpenPopupCreate(delegatePopupCallback callback);
    static void OpenPopupChangeByCostPoint(const Shared<CS_Point>& change_cost_point, delegatePopupCallback callback);
    static void OpenPopupChangeByGameItem(int gameitem_idn, delegatePopupCallback callback);
    static void OpenPopupChangeForced(delegatePopupCallback callback);
    static void OpenPopup(eNICKNAME_CREATE_TYPE create_type, const Shared<CS_Point>& change_cost_item, int gameitem_idn,
                          delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void HandleBackKeyClicked() override;

    // Shows the toast of the first rule that the field's text breaks.
    bool CheckValidation() const;
    void UpdateChangeUI();

    void OnNickNameCreateClicked();
    void OnChangeWarningHelpClicked();
    void G2C_NicknameCreateAckHandler(const G2C_NicknameCreateAck& reply);

private:
    bool IsPaidChange() const;
    bool IsChange() const;
    std::string RuleText() const;
    void SetUpPrice();
    void OnConfirmed(int button);
    void DoNicknameCreate(int button);

    Ref<LocalizeText> m_Title;
    Ref<UIInput> m_IDField;
    Ref<UILabel> m_RuleText;
    Ref<UIWidget> m_ChangeWarningRoot;
    Ref<LocalizeText> m_ChangeWarningText;
    Ref<UIWidget> m_CreateBtnRoot;
    Ref<LocalizeText> m_CreateBtnText;
    Ref<UIWidget> m_ChangeBtnRoot;
    Ref<UIWidget> m_ChangeCostTable;
    Ref<UIIcon> m_ChangeCostPointIcon;
    Ref<UIIcon> m_ChangeCostGameItemIcon;
    Ref<UILabel> m_ChangeCostValueText;
    Ref<UIGameBuffTip> m_GameBuffTip;

    int mNickNameLengthMin = 2;
    int mNickNameLengthMax = 8;
    int mNickNameChangeTimeoutDay = 7;
    int mNickNameChangeCountMax = 0;
};

}  // namespace zqd
