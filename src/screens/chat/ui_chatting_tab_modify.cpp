/*
 * Runs the panel that Open places beside a tab button and carries out the choice to rename or
 * delete that tab. Open stores the tab's index for the two buttons, and both of them, like a tap
 * on the background, end in Close. Renaming goes on in an input popup, whose callback saves the
 * name and redraws the tab bar after this panel has closed.
 */
#include "screens/chat/ui_chatting_tab_modify.h"

#include "base/guards.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/social.h"
#include "screens/chat/ui_chatting.h"
#include "shell/chatting_manager.h"
#include "system/global_data.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_input_text.h"

namespace zqd {

ZQD_DESCRIBE(UIChattingTabModify) {
    ZQD_FIELDS(m_Frame, m_Panel, m_BGCollider, m_TabName);
    ZQD_OPTIONAL_FIELDS(m_AddedPosition);
    ZQD_HANDLERS(OnTabNameChangeClicked, OnDeleteClicked, OnBackGroundClicked);
}

void UIChattingTabModify::Init(const Ref<UI_Chatting>& owner) {
    mChatting = owner;
    mIsShow = false;
    m_Panel->SetAlpha(0);
    m_Panel->Object().SetActive(false);
}

void UIChattingTabModify::Open(int tab_index, const std::string& tab_name, Vector3 tab_world_position) {
    // While the panel is up a second Open is ignored, so its index and place stay those of the
    // first tab.
    if (mIsShow) return;
    mIsShow = true;
    m_Panel->Object().SetActive(true);
    m_Panel->SetAlpha(1);
    m_TabName->SetText(PlayerText(tab_name));
    SceneObject& frame = m_Frame->Object();
    frame.SetPosition(tab_world_position);
    const float right = m_AddedPosition.x + static_cast<float>(m_Frame->Width()) * 0.5f;
    const float down = m_AddedPosition.y + static_cast<float>(m_Frame->Height()) * 0.5f;
    // The offset is in local units, like the frame's size, so it is added after the world position
    // is set. With a width of 200 and an added x of 10 the frame moves 110 to the right.
    Vector3 local = frame.LocalPosition();
    local.x += right;
    // A tab at world y 0 or higher gets the panel below it, a lower one above it.
    local.y += tab_world_position.y >= 0 ? -down : down;
    frame.SetLocalPosition(local);
    mTabIndex = tab_index;
}

void UIChattingTabModify::Close() {
    if (!mIsShow) return;
    mIsShow = false;
    m_Panel->SetAlpha(0);
    m_Panel->Object().SetActive(false);
    m_TabName->SetText("");
}

void UIChattingTabModify::OnTabNameChangeClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    const int most = ChattingManager::Instance().ChattingConfig()->max_tab_name_length;
    // Copied for the callback, because the panel closes now and may be opened for another tab
    // before the popup is answered.
    const int index = mTabIndex;
    POPUP_InputText::OpenPopup(GlobalData::GetLocalizeText("UI_Chatting_TabTitle_Change"),
                               GlobalData::GetLocalizeText("UI_Chatting_TabInformation", most),
                               SaveData::Instance().GetChattingFilterName(index), most,
                               Bind(mChatting, &UI_Chatting::CheckTabName),
                               Bind(this, [this, index](int button, const ValueList& params) {
                                   // Any answer but yes with a text leaves the name as it was.
                                   if (button != kYes || params.IsEmpty() || !params[0].Is<std::string>()) return;
                                   SaveData::Instance().ChangeChattingFilterName(index, params[0].Get<std::string>());
                                   mChatting->UpdateTabbutton(SaveData::Instance().LastConnectedChannel());
                               }));
    Close();
}

void UIChattingTabModify::OnDeleteClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    mChatting->DeleteTabButton(mTabIndex);
    Close();
}

void UIChattingTabModify::OnBackGroundClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    Close();
}

}  // namespace zqd
