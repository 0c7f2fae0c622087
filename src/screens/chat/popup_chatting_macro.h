#pragma once

#include <optional>

#include "qjlib/engine/qjx_component_pool.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/chat.h"

namespace zqd {

class POPUP_ChattingMacro;
class TweenRotation;
class UIGrid;
class UILabel;
class UISprite;
class UIWidget;

// One button of the macro bar: a saved macro that a tap sends and a hold edits, or the button that adds one.
class UIPoupChattingMacroContent : public Component {
    ZQD_COMPONENT(UIPoupChattingMacroContent, Component);

public:
    void Init(const Ref<POPUP_ChattingMacro>& bar) { mPOPUPChattingMacro = bar; }
    void Setup(int slot, const std::string& text);
    void SetupAddButton();
    bool IsAddButton() const { return mIsAddbutton; }
    int MacroIndex() const { return mMacroIndex; }

    Ref<UIWidget> m_MessageWidget;
    Ref<UILabel> m_Message;
    Ref<UIWidget> m_DeActiveButton;
    Ref<UIWidget> m_ActiveButton;
    Ref<UISprite> m_MacroIndex;

private:
    // A tap sends the macro, or on the add button writes a new one; a press held edits the macro.
    void OnClick() { mIsAddbutton ? OnDeActiveButtonClicked() : OnActiveButtonClicked(); }
    void OnActiveButtonClicked();
    void OnDeActiveButtonClicked();
    void OnPessing();
    void Tooltip_Draw(bool show) {
        if (show && !mIsAddbutton) OnPessing();
    }

    bool mIsAddbutton = false;
    int mMacroIndex = 0;
    std::string mMacroMessage;
    Ref<POPUP_ChattingMacro> mPOPUPChattingMacro;
};

// The column of chat macros beside a chat button: a tap sends one as battle chat, the last button adds one, and the
// gear opens the editor.
class POPUP_ChattingMacro : public PopupOf<PopupChattingMacroProperty> {
    ZQD_COMPONENT(POPUP_ChattingMacro, PopupBase);

public:
    static void OpenPopup(const Ref<UIWidget>& anchor, bool is_battle_mode, float adjust_space,
                          delegatePopupCallback closed_callback = {});

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void PostInit() override;
    void Begin() override;
    void UnInit() override;
    void HandleBackKeyClicked() override;
    void Refresh();
    const List<Ref<UIPoupChattingMacroContent>>& Buttons() const { return mUseContentList; }

    Ref<UIWidget> m_ChattingMacroButton;
    Ref<UIWidget> m_ChattingMacroDisable;
    List<Ref<TweenRotation>> m_Gears;
    Ref<UIWidget> m_MacroContentTemplate;
    Ref<UIWidget> m_MacroButtonWidget;
    Ref<UIGrid> m_MacroButtonGrid;
    // Placed beside the first macro button.
    Ref<SceneObject> m_GearButton;

private:
    void KeepBelowCounters(SceneObject& grid) const;
    void OnGearsClicked();
    void OnChattingMacroButtonClicked();
    Ref<UIPoupChattingMacroContent> TakeButton();

    QJX_ComponentPool<UIPoupChattingMacroContent> mMacroContentPool;
    List<Ref<UIPoupChattingMacroContent>> mUseContentList;
};

}  // namespace zqd
