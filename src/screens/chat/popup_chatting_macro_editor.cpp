/*
 * Fills a scrolling list with one row for each macro slot of the chat configuration and lets the
 * player change the text of a slot. A row passes its edit click to the popup, which opens the
 * message popup on that slot's saved text. A confirmed answer is written to the save data, and the
 * rows are then filled again from there.
 */
#include "screens/chat/popup_chatting_macro_editor.h"

#include "base/format.h"
#include "base/guards.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/social.h"
#include "screens/chat/popup_chatting_macro_message.h"
#include "shell/chatting_manager.h"
#include "system/localize_text.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupChattingMacroEditorContent) {
    ZQD_FIELDS(m_IndexIcon, m_MacroMessage, m_MacroEditButton, m_MacroEditLabel);
    ZQD_HANDLERS(OnEditClicked);
}

ZQD_DESCRIBE(POPUP_ChattingMacroEditor) {
    ZQD_FIELDS(m_MacroMessageScrollView);
}

void UIPopupChattingMacroEditorContent::Setup(int slot, const std::string& text) {
    mMacroIndex = slot;
    // Slots count from one and the name takes two digits: slot 3 shows img_macro_03.
    m_IndexIcon->SetSpriteName(Format("img_macro_{0:D2}", slot));
    const bool empty = text.empty();
    // An empty slot takes state 0 and the apply label, a filled one state 1 and the edit label, so
    // sprite and label have to follow the same test.
    m_MacroEditButton->SetActiveIndex(empty ? 0 : 1);
    m_MacroEditLabel->SetText(empty ? "POPUP_ChattingMacroEditor_Apply" : "POPUP_ChattingMacroEditor_Edit");
    m_MacroMessage->SetText(PlayerText(text));
}

void UIPopupChattingMacroEditorContent::OnEditClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mPopupChattingMacro) mPopupChattingMacro->OnMacroMessageEdit(mMacroIndex);
}

void POPUP_ChattingMacroEditor::OpenPopup(delegatePopupCallback closed_callback) {
    const auto request = MakeShared<PopupChattingMacroEditorProperty>();
    request->m_Callback = std::move(closed_callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_ChattingMacroEditor::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    m_MacroMessageScrollView->Init(0, Bind(this, &POPUP_ChattingMacroEditor::OnInitMacroMessageCallback), {},
                                   Bind(this, &POPUP_ChattingMacroEditor::OnChangeMacroMessageCallback));
    Refresh();
}

void POPUP_ChattingMacroEditor::UnInit() {
    m_MacroMessageScrollView->ItemDestroy();
    PopupBase::UnInit();
}

void POPUP_ChattingMacroEditor::Refresh() {
    m_MacroMessageScrollView->Refresh(ChattingManager::Instance().ChattingConfig()->max_chatting_macro_count);
}

void POPUP_ChattingMacroEditor::OnInitMacroMessageCallback(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UIPopupChattingMacroEditorContent>()->Init(this);
}

void POPUP_ChattingMacroEditor::OnChangeMacroMessageCallback(const Items& items) {
    for (const auto& item : items) {
        if (!item->NeedRefresh) continue;
        // The list counts its rows from zero and the macro slots from one: the row at index 0 is
        // slot 1.
        const int slot = item->Index() + 1;
        item->ItemComponent<UIPopupChattingMacroEditorContent>()->Setup(slot,
                                                                        SaveData::Instance().GetMacroMessage(slot));
    }
}

void POPUP_ChattingMacroEditor::OnMacroMessageEdit(int slot) {
    POPUP_ChattingMacroMessage::OpenPopup(
        slot, SaveData::Instance().GetMacroMessage(slot), Bind(this, [this](int button, const ValueList& params) {
            // Without a yes the saved text stays as it is. The count check guards the two reads
            // below, which expect the slot first and the text second.
            if (button != kYes || params.Count() < 2) return;
            SaveData::Instance().SetMacroMessage(params[0].Get<int>(), params[1].Get<std::string>());
            // OnChangeMacroMessageCallback skips rows without this flag, so it is set before
            // Refresh; otherwise the edited row would go on showing its old text.
            for (const auto& item : m_MacroMessageScrollView->GetList()) item->NeedRefresh = true;
            Refresh();
        }));
}

}  // namespace zqd
