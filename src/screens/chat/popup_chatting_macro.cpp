/*
 * Shows the saved chat macros as a column of buttons under an anchor widget, with one more button
 * for adding a macro while there is room. Begin places the grid and the gear and then calls
 * Refresh, which matches the buttons to the saved list; after an edit Refresh runs again, so the
 * save data is the only source of what is shown. Buttons come from a pool that clones a template
 * and gives each clone its link to the bar. Tapping a macro closes the bar and sends it, while
 * adding or changing one goes through the message popup and StoreThenRefresh.
 */
#include "screens/chat/popup_chatting_macro.h"

#include "base/format.h"
#include "base/guards.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/social.h"
#include "screens/chat/popup_chatting_macro_editor.h"
#include "screens/chat/popup_chatting_macro_message.h"
#include "shell/chatting_manager.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/services/game_menu.h"

namespace zqd {

ZQD_DESCRIBE(UIPoupChattingMacroContent) {
    ZQD_FIELDS(m_MessageWidget, m_Message, m_DeActiveButton, m_ActiveButton, m_MacroIndex);
    ZQD_HANDLERS(OnClick, OnActiveButtonClicked, OnDeActiveButtonClicked, OnPessing, Tooltip_Draw);
}

ZQD_DESCRIBE(POPUP_ChattingMacro) {
    ZQD_FIELDS(m_ChattingMacroButton, m_ChattingMacroDisable, m_MacroContentTemplate, m_MacroButtonWidget,
               m_MacroButtonGrid, m_GearButton);
    ZQD_OPTIONAL_FIELDS(m_Gears);
    ZQD_HANDLERS(OnGearsClicked, OnChattingMacroButtonClicked);
}

namespace {

SaveUserData& Saved() {
    return SaveData::Instance();
}

// Stores the text of a slot once the input popup accepts it, and redraws the bar.
delegatePopupCallback StoreThenRefresh(const Ref<POPUP_ChattingMacro>& bar) {
    return Bind(bar, [bar](int button, const ValueList& params) {
        // The message popup answers with the slot and then the text. Another button than kYes, or
        // fewer than two values, leaves the saved macro as it was.
        if (button != kYes || params.Count() < 2) return;
        Saved().SetMacroMessage(params[0].Get<int>(), params[1].Get<std::string>());
        bar->Refresh();
    });
}

}  // namespace

// --- A button ---

void UIPoupChattingMacroContent::Setup(int slot, const std::string& text) {
    // Sets again each part that SetupAddButton changes, because Refresh may turn the former add
    // button into a macro button.
    mIsAddbutton = false;
    mMacroIndex = slot;
    mMacroMessage = text;
    m_MessageWidget->Object().SetActive(true);
    m_Message->SetText(PlayerText(text));
    m_DeActiveButton->Object().SetActive(false);
    m_ActiveButton->Object().SetActive(true);
    // The slot is padded to two digits, so slot 3 uses img_buttonNum_03.
    m_MacroIndex->SetSpriteName(Format("img_buttonNum_{0:D2}", slot));
}

void UIPoupChattingMacroContent::SetupAddButton() {
    // The slot and text of an earlier use stay in their fields; OnDeActiveButtonClicked works out
    // its slot from the saved list instead.
    mIsAddbutton = true;
    m_MessageWidget->Object().SetActive(false);
    m_DeActiveButton->Object().SetActive(true);
    m_ActiveButton->Object().SetActive(false);
}

// The bar closes before the macro goes out, so that nothing of it is left when the send answers.
void UIPoupChattingMacroContent::OnActiveButtonClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // Copied before Close, since closing can destroy this button together with its fields.
    const int slot = mMacroIndex;
    if (mPOPUPChattingMacro) mPOPUPChattingMacro->Close();
    ChattingManager::Instance().SendMacroMessage(slot);
}

void UIPoupChattingMacroContent::OnDeActiveButtonClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // Finds the lowest free slot in one pass, which relies on the list being in ascending order of
    // macro_index. Slots 1, 2 and 4 move the candidate to 2 and then 3, where 4 no longer matches,
    // so 3 is offered; an empty list gives 1.
    int slot = 1;
    for (const SaveUserData::ChattingMacro& macro : Saved().ChattingMacroList()) {
        if (macro.macro_index == slot) ++slot;
    }
    POPUP_ChattingMacroMessage::OpenPopup(slot, "", StoreThenRefresh(mPOPUPChattingMacro));
}

void UIPoupChattingMacroContent::OnPessing() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // Opens the same input popup as the add button, but with this button's own slot and present
    // text, so accepting it overwrites the macro.
    POPUP_ChattingMacroMessage::OpenPopup(mMacroIndex, mMacroMessage, StoreThenRefresh(mPOPUPChattingMacro));
}

// --- The bar ---

void POPUP_ChattingMacro::OpenPopup(const Ref<UIWidget>& anchor, bool is_battle_mode, float adjust_space,
                                    delegatePopupCallback closed_callback) {
    const auto request = MakeShared<PopupChattingMacroProperty>();
    request->m_TargetWidget = anchor;
    request->m_IsBattleMode = is_battle_mode;
    request->m_AdjustMacroButtonSpace = adjust_space;
    request->m_Callback = std::move(closed_callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_ChattingMacro::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    const Ref<SceneObject> grid = &m_MacroButtonGrid->Object();
    const Ref<POPUP_ChattingMacro> self = this;
    // Each clone is put under the grid and given the bar at once, so any button taken from the
    // pool can already close or refresh it.
    mMacroContentPool = QJX_ComponentPool<UIPoupChattingMacroContent>(
        &m_MacroContentTemplate->Object(),
        Bind(this,
             [grid, self](Ref<SceneObject> source) {
                 const Ref<SceneObject> made = source->Clone(grid);
                 made->GetComponent<UIPoupChattingMacroContent>()->Init(self);
                 return made;
             }),
        1);
    m_MacroContentTemplate->Object().SetActive(false);
}

void POPUP_ChattingMacro::PostInit() {
    // Kept invisible until Begin, which shows the buttons and puts them in place.
    m_MacroButtonWidget->SetAlpha(0);
    m_ChattingMacroDisable->Object().SetActive(false);
}

void POPUP_ChattingMacro::Begin() {
    PopupBase::Begin();
    m_MacroButtonWidget->SetAlpha(1);
    // Placed after the popup's own layout, which would move them again.
    LayoutBox::Flush();
    if (const Ref<UIWidget> anchor = mProp->m_TargetWidget) {
        const Vector3 at = anchor->Object().Position();
        m_ChattingMacroButton->Object().SetPosition(at);
        SceneObject& grid = m_MacroButtonGrid->Object();
        // The grid is first put on the anchor in world space and then moved in local space, the
        // space in which the widget heights are measured.
        grid.SetPosition(at);
        Vector3 local = grid.LocalPosition();
        // Half of both heights plus the asked space, from centre to centre: an anchor 80 high, a
        // button 60 high and a space of 10 move the grid down by 40 + 30 + 10 = 80.
        local.y -= static_cast<float>(anchor->Height()) * 0.5f +
                   static_cast<float>(m_MacroContentTemplate->Height()) * 0.5f + mProp->m_AdjustMacroButtonSpace;
        grid.SetLocalPosition(local);
        // Has to come before the gear is placed, because the gear takes its position from the
        // grid.
        if (!mProp->m_IsBattleMode) KeepBelowCounters(grid);
        // The gear stands beside the first macro button.
        SceneObject& gear = *m_GearButton;
        gear.SetPosition(grid.Position());
        Vector3 beside = gear.LocalPosition();
        // Half of both widths plus a gap of 8: a button 100 wide and a gear 40 wide put the gear
        // 78 to the left.
        beside.x -=
            static_cast<float>(m_MacroContentTemplate->Width() + m_GearButton->GetComponent<UIWidget>()->Width()) *
                0.5f +
            8;
        gear.SetLocalPosition(beside);
    }
    if (!mProp->m_IsBattleMode) {
        for (const Ref<TweenRotation>& gear : m_Gears) {
            if (!gear) continue;
            gear->SetEnabled(true);
            gear->ResetToBeginning();
        }
        m_ChattingMacroDisable->Object().SetActive(true);
    }
    mUseContentList.Clear();
    Refresh();
}

// The menu bar's counters reach lower than its chat button, so that the first macro button, hung below the button,
// would stand under the gems and the gold: it comes down to stand the same gap below them.
void POPUP_ChattingMacro::KeepBelowCounters(SceneObject& grid) const {
    const Ref<SceneObject> parent = grid.Parent();
    if (!parent) return;
    const std::optional<Bounds> counters = GameMenu::Current().CountersBounds(*parent);
    if (!counters) return;
    // The bounds are asked for in the parent's space, so they compare directly with the grid's
    // local y. With the counters' lower edge at -100, a button 60 high and a space of 10 the limit
    // is -140: a grid at -120 comes down to it, one at -150 stays.
    const float highest = counters->Min().y - static_cast<float>(m_MacroContentTemplate->Height()) * 0.5f -
                          mProp->m_AdjustMacroButtonSpace;
    Vector3 local = grid.LocalPosition();
    if (local.y <= highest) return;
    local.y = highest;
    grid.SetLocalPosition(local);
}

Ref<UIPoupChattingMacroContent> POPUP_ChattingMacro::TakeButton() {
    const Ref<UIPoupChattingMacroContent> button = mMacroContentPool.POP();
    // Clones are made from a template that is switched off, so a button has to be switched on when
    // it is taken.
    button->Object().SetActive(true);
    return button;
}

void POPUP_ChattingMacro::Refresh() {
    const List<SaveUserData::ChattingMacro>& macros = Saved().ChattingMacroList();
    const int most = ChattingManager::Instance().ChattingConfig()->max_chatting_macro_count;
    // The configured maximum wins over the saved count: 7 saved macros with a maximum of 5 show 5
    // buttons.
    const int shown = std::min(most, macros.Count());
    while (mUseContentList.Count() < shown) mUseContentList.Add(TakeButton());
    while (mUseContentList.Count() > shown) mMacroContentPool.Release(mUseContentList.TakeLast());
    // Buttons from the last call are filled again, the former add button included. After a third
    // macro is stored, the button that was the add button shows it, and a new add button is taken
    // below.
    for (int i = 0; i < shown; ++i) {
        mUseContentList[i]->Setup(macros[i].macro_index, macros[i].macro_message);
        mUseContentList[i]->Object().SetName(Format("{0:D2}", i));
    }
    // The add button appears only while a slot is left. With 2 macros of at most 5 the buttons are
    // named 00 and 01 and the add button 02; two digits keep order by name equal to order by
    // position.
    if (macros.Count() < most) {
        const Ref<UIPoupChattingMacroContent> add = TakeButton();
        add->SetupAddButton();
        add->Object().SetName(Format("{0:D2}", macros.Count()));
        mUseContentList.Add(add);
    }
    // Comes last, once all buttons have been added, released and named.
    m_MacroButtonGrid->Reposition();
}

void POPUP_ChattingMacro::UnInit() {
    // Buttons in use have been taken out of the pool, so they are destroyed here one by one before
    // the pool itself is.
    for (const auto& button : mUseContentList) {
        if (button) button->Object().Destroy();
    }
    mUseContentList.Clear();
    mMacroContentPool.Destroy(Unowned([](Ref<UIPoupChattingMacroContent>) {}));
    PopupBase::UnInit();
}

void POPUP_ChattingMacro::HandleBackKeyClicked() {
    PopupBase::HandleBackKeyClicked();
    Close();
}

void POPUP_ChattingMacro::OnGearsClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // The editor may have changed the saved macros, so the bar is drawn again when it calls back,
    // whatever the answer was.
    POPUP_ChattingMacroEditor::OpenPopup(Bind(this, [this] { Refresh(); }));
}

void POPUP_ChattingMacro::OnChattingMacroButtonClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    Close();
}

}  // namespace zqd
