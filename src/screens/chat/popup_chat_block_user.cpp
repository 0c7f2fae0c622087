/*
 * Lists the nicknames the player has blocked and lifts a block when its row's button is tapped.
 * The popup keeps no copy of the names: the count and the rows are read from ChattingManager at
 * each refresh, so a change there shows after RefreshList. The drag panel drives the rows through
 * three callbacks, which link a row to the popup, fill it with a name and clear it again. A tap
 * runs from the row to the popup and on to UserManager, whose reply triggers the next refresh.
 */
#include "screens/chat/popup_chat_block_user.h"

#include "base/guards.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/social.h"
#include "shell/chatting_manager.h"
#include "shell/user_manager.h"
#include "system/localize_text.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

ZQD_DESCRIBE(UIChatBlockContents) {
    ZQD_FIELDS(m_Nickname);
    ZQD_HANDLERS(OnUnBlockClicked);
}

ZQD_DESCRIBE(POPUP_ChatBlockUser) {
    ZQD_FIELDS(m_DragPanel, m_Description, m_EmptyText);
}

namespace {

int BlockedCount() {
    return ChattingManager::Instance().BlockUserList().Count();
}

}  // namespace

void UIChatBlockContents::Init(const Ref<POPUP_ChatBlockUser>& popup) {
    mPopup = popup;
    Setup("");
}

void UIChatBlockContents::UnInit() {
    // With the link dropped, a tap on a removed row plays its sound and does nothing more.
    mPopup = nullptr;
    Setup("");
}

void UIChatBlockContents::Setup(const std::string& nickname) {
    // The name is kept as it stands in the list, apart from the label's display text, because the
    // unblock call needs exactly that name.
    mNickname = nickname;
    m_Nickname->SetText(PlayerText(nickname));
}

void UIChatBlockContents::OnUnBlockClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mPopup) mPopup->OnUnBlockUser(mNickname);
}

void POPUP_ChatBlockUser::OpenPopup(delegatePopupCallback closed_callback) {
    const auto request = MakeShared<PopupChatBlockUserProperty>();
    request->m_Callback = std::move(closed_callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_ChatBlockUser::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    m_DragPanel->Init(BlockedCount(), Bind(this, &POPUP_ChatBlockUser::OnItemInit),
                      Bind(this, &POPUP_ChatBlockUser::OnItemRemove),
                      Bind(this, &POPUP_ChatBlockUser::OnScrollChangeCallback));
    m_Description->SetText("POPUP_ChatBlockUser_Description",
                           {static_cast<int>(ChattingManager::Instance().ChattingConfig()->block_user_max)});
}

void POPUP_ChatBlockUser::Begin() {
    PopupBase::Begin();
    // Init has already given the panel its count, but the empty text gets its visibility only
    // here.
    RefreshList();
}

void POPUP_ChatBlockUser::RefreshList() {
    m_DragPanel->Refresh(BlockedCount());
    m_EmptyText->SetAlpha(BlockedCount() == 0 ? 1 : 0);
}

void POPUP_ChatBlockUser::UnInit() {
    m_DragPanel->ItemDestroy();
    PopupBase::UnInit();
}

void POPUP_ChatBlockUser::OnItemInit(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UIChatBlockContents>()->Init(this);
}

void POPUP_ChatBlockUser::OnItemRemove(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UIChatBlockContents>()->UnInit();
}

void POPUP_ChatBlockUser::OnScrollChangeCallback(const Items& items) {
    const List<std::string>& blocked = ChattingManager::Instance().BlockUserList();
    FillRows<UIChatBlockContents>(items, blocked,
                                  [](UIChatBlockContents& row, const std::string& nickname) { row.Setup(nickname); });
}

// The chat client has taken the reply in before this runs, so the list is counted afresh.
void POPUP_ChatBlockUser::OnUnBlockUser(const std::string& nickname) {
    // The row stays in place until the reply arrives; nothing is taken out of the view ahead of
    // it.
    UserManager::Instance().UnBlockUser(nickname, Bind(this, [this](const VRL::Packet*) { RefreshList(); }));
}

}  // namespace zqd
