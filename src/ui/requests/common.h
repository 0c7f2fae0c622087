/*
 * Describes popups whose content comes from the opener: message boxes and their buttons, input
 * forms, a number picker and web pages. The opener fills a request, and the outcome comes back
 * through the inherited result callback or through a callback that the request adds. Fields left
 * alone keep the defaults given here, so an opener sets only what differs.
 */
#pragma once

#include "net/packets/fwd.h"
#include "ui/requests/popup_property.h"

// The popup requests of the message, input and web-view popups.

namespace zqd {

struct PopupMessageButton {
    // Passes an empty icon on to the longer constructor, whose delay stays 0. For example, (1,
    // "OK", true) gives id 1, no image name, the key "OK" and a button that closes. With four
    // arguments the icon comes before the key, so adding an icon moves the key to third place.
    PopupMessageButton(int id, std::string key, bool close) : PopupMessageButton(id, {}, std::move(key), close) {}
    PopupMessageButton(int id, std::string icon, std::string key, bool close, int delay = 0)
        : buttonId(id),
          buttonImgName(std::move(icon)),
          buttonName(std::move(key)),
          closeWhenClicked(close),
          delay_seconds(delay) {}

    int buttonId;
    std::string buttonImgName;
    std::string buttonName;
    bool closeWhenClicked;
    // The button counts these down before it takes clicks.
    int delay_seconds;
};

struct PopupInputTextProperty : PopupProperty {
    // The values are separate bits, so one popup can combine fields: InputField with CheckField is
    // 1 + 8 = 9.
    ZQD_NESTED_FLAGS(ePopupTypeFlag, int32_t, None = 0, InputField = 1, NumField = 2, BoolField = 4, CheckField = 8);
    // False keeps the popup open.
    using delTextSubmitCallback =
        Delegate<bool(const std::string& text, const std::string& default_text, int number, bool choice, bool checked)>;

    PopupInputTextProperty() : PopupProperty("POPUP_InputText") {}

    bool m_DisableInteraction = false;
    std::string m_Title;
    std::string m_Desc;
    std::string m_Text;
    int m_MaxLength = 30;
    delTextSubmitCallback m_SubmitCallback;
    // Starts as None, so the opener must choose the fields, even for plain text input.
    ePopupTypeFlag m_PopupType{};
    std::string m_NumFieldString;
    std::string m_RadioBtnString;
    List<int> m_Radio_num;
    // An unset range runs from 0 to 0; set both bounds together with the default number.
    int m_Min = 0;
    int m_Max = 0;
    int m_DefaultNum = 0;
    std::string m_CheckFieldString;
    bool m_DefaultChecked = false;
    std::string m_CheckHelpTooltip;
    std::string m_BoolFieldString;
    List<std::string> m_BoolField_RaidoBtnString;
    bool m_DefaultBool = false;
};

struct PopupMessageProperty : PopupProperty {
    ZQD_NESTED_ENUM(ePopupType, int32_t, Normal, PointMix, Warning);
    // Asked first when the popup begins and then on every click. It owns the state, and answers whether the box is
    // checked.
    using delCheckBoxClicked = Delegate<bool(bool first, PopupMessageProperty& request)>;

    PopupMessageProperty() : PopupProperty("POPUP_Message") {}

    ePopupType m_PopupType{};
    std::string m_Message;
    List<PopupMessageButton> m_Btns;
    int m_AddedPanelDepth = 0;
    List<Shared<CS_RewardData>> m_RewardList;
    bool m_CloseWhenBackKey = false;
    std::string m_RewardTitleCustomKey;
    std::string m_UseCheckBoxText;
    std::string m_SubBoxText;
    delCheckBoxClicked m_CheckboxHandler;
};

struct PopupNumberInputProperty : PopupProperty {
    using NumberInputChangeCallback = Delegate<void(int)>;

    PopupNumberInputProperty() : PopupProperty("POPUP_NumberInput") {}

    int m_DefaultNum = 0;
    int m_MinNum = 0;
    int m_MaxNum = 0;
    // Receives the number itself, unlike the inherited callback, which reports a button id and a
    // parameter list.
    NumberInputChangeCallback m_ChangeCallback;
};

struct WebviewPopupProperty : PopupProperty {
    WebviewPopupProperty() : PopupProperty("POPUP_Webview") {}

    List<std::string> m_URLList;
    bool m_ShowHideToday = true;
};

}  // namespace zqd
