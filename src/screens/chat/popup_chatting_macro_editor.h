#pragma once

#include "ui/framework/popup_base.h"
#include "ui/requests/chat.h"

namespace zqd {

class DP2ListItemBase;
class LocalizeText;
class POPUP_ChattingMacroEditor;
class UIDraggablePanel2;
class UILabel;
class UISprite;
class UISpriteMulti;

// One slot of the macro editor with its text and its edit button.
class UIPopupChattingMacroEditorContent : public Component {
    ZQD_COMPONENT(UIPopupChattingMacroEditorContent, Component);

public:
    void Init(const Ref<POPUP_ChattingMacroEditor>& editor) { mPopupChattingMacro = editor; }
    void Setup(int slot, const std::string& text);

    Ref<UISprite> m_IndexIcon;
    Ref<UILabel> m_MacroMessage;
    Ref<UISpriteMulti> m_MacroEditButton;
    Ref<LocalizeText> m_MacroEditLabel;

private:
    void OnEditClicked();

    int mMacroIndex = 0;
    Ref<POPUP_ChattingMacroEditor> mPopupChattingMacro;
};

// Every macro slot of the configuration in a scrolling list, each with its edit button.
class POPUP_ChattingMacroEditor : public PopupOf<PopupChattingMacroEditorProperty> {
    ZQD_COMPONENT(POPUP_ChattingMacroEditor, PopupBase);

public:
    static void OpenPopup(delegatePopupCallback closed_callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;
    void Refresh();
    void OnMacroMessageEdit(int slot);

    Ref<UIDraggablePanel2> m_MacroMessageScrollView;

private:
    using Items = List<Shared<DP2ListItemBase>>;
    void OnInitMacroMessageCallback(const Items& items);
    void OnChangeMacroMessageCallback(const Items& items);
};

}  // namespace zqd
