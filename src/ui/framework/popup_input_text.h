/*
 * Declares the text entry popup, its two ways of being opened and the handlers behind its buttons.
 * The static `OpenPopup` calls only queue a request; the manager later makes the popup and calls
 * `Init`. Its settings come from `mProp`, which `PopupOf` fills in `TakeRequest`, before `Init`,
 * and a request of another type is turned down there.
 */
#pragma once

#include "ui/framework/popup_base.h"
#include "ui/requests/common.h"

namespace zqd {

class LocalizeText;
class UIInput;
class UILabel;
class UIRadioButtonManager;

// Asks for a line of text and, as the request chooses, a number, a check box and a two-way choice. An accepted entry
// reports `kYes` with the text.
class POPUP_InputText : public PopupOf<PopupInputTextProperty> {
    ZQD_COMPONENT(POPUP_InputText, PopupBase);

public:
    using ePopupTypeFlag = PopupInputTextProperty::ePopupTypeFlag;
    using delTextSubmitCallback = PopupInputTextProperty::delTextSubmitCallback;

    static void OpenPopup(std::string title, std::string description, std::string defaultText, int maxLength,
                          delTextSubmitCallback submit, delegatePopupCallback callback = {});
    static void OpenPopup(const Shared<PopupInputTextProperty>& request);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    // Closes without a result button, where the base would call the request's `m_BackKeyCallback`
    // instead.
    void HandleBackKeyClicked() override { Close(); }

private:
    bool ShowField(const Ref<SceneObject>& field, ePopupTypeFlag flag) const;
    void SetUpChoices(const Ref<UIRadioButtonManager>& group, List<std::string> labels, int selected) const;
    void SetNumber(int number);
    void SetChecked(bool checked);
    int SelectedStep() const;

    void OnOkClicked();
    void AddButtonClick();
    void SubButtonClick();
    void OnNumberClicked();
    void OnCheckedClicked();
    void OnCheckedHelpTooltipClicked();

    Ref<LocalizeText> m_Title;
    Ref<LocalizeText> m_Desc;
    Ref<UIInput> m_Input;
    Ref<SceneObject> m_TextField;
    Ref<SceneObject> m_NumField;
    Ref<LocalizeText> m_NumFieldText;
    Ref<UILabel> m_NumText;
    Ref<UIRadioButtonManager> m_RadioBtnMgr;
    Ref<SceneObject> m_CheckField;
    Ref<LocalizeText> m_CheckTitle;
    Ref<UIWidget> m_Checked;
    Ref<SceneObject> m_CheckHelp;
    Ref<SceneObject> m_BoolField;
    Ref<LocalizeText> m_BoolFieldText;
    Ref<UIRadioButtonManager> m_BoolField_RadioBtnMgr;

    // The number itself, which the submit callback gets; `m_NumText` only shows it. Change it
    // through `SetNumber`, or the two drift apart.
    int mNum = 0;
    bool mChecked = false;
};

}  // namespace zqd
