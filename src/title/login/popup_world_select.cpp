/*
 * Shows the worlds held by the login manager and closes with the number of the one chosen. Two
 * views share the frame, the whole list and the panel of the current world, and the open type
 * decides which comes first and where cancelling leads. The rows and the buttons meet in
 * mCurrentSelectedWorldIDN, which SelectWorld changes and the connect button reads. A refresh
 * borrows the network handler's verified callback, connects to the login server, asks for the list
 * and disconnects once it has come. UnInit must undo whatever of this is still in place.
 */
#include "title/login/popup_world_select.h"

#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/login_server.h"
#include "shell/game_main.h"
#include "shell/zqd_login.h"
#include "system/halv_time.h"
#include "title/login/ui_world_select_contents.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/list_rows.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupWorldSelectCurrentConnectedInfo) {
    ZQD_FIELDS(m_Root, m_WorldName, m_WorldState, m_HasCharacterIcon);
    ZQD_HANDLERS(OnShowAllWorldClick);
}

ZQD_DESCRIBE(POPUP_WorldSelect) {
    ZQD_FIELDS(m_WorldScroll, m_AllWorldRoot, m_CurrentConnectedWorld);
    ZQD_HANDLERS(OnRefreshClick, OnConnectToWorldClick, OnCancelClick);
}

namespace {

// Used when the login manager's timeout is below 1, so that refreshing is never without a wait.
constexpr int kDefaultRefreshSeconds = 10;

// A reference to the login manager's own list, not a copy, so each redraw shows what the list
// holds at that moment.
const List<Shared<P_LoginV2Data>>& Worlds() {
    return ZQDLogin::Instance().LoginV2DataList();
}

// A hidden view would still take its room in the frame.
void ShowView(const Ref<UIWidget>& view, bool shown) {
    view->SetAlpha(shown ? 1 : 0);
    view->Object().SetActive(shown);
}

}  // namespace

void UIPopupWorldSelectCurrentConnectedInfo::Init(const Ref<POPUP_WorldSelect>& popup) {
    mPopupSelectWorld = popup;
    SetShow(false);
}

void UIPopupWorldSelectCurrentConnectedInfo::SetShow(bool shown) {
    ShowView(m_Root, shown);
}

void UIPopupWorldSelectCurrentConnectedInfo::Setup(const P_LoginV2Data& world) {
    m_WorldName->SetText(world.name);
    m_WorldState->SetText(world.state_text);
    m_HasCharacterIcon->SetAlpha(1);
}

void UIPopupWorldSelectCurrentConnectedInfo::OnShowAllWorldClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mPopupSelectWorld) mPopupSelectWorld->ShowAllWorld();
}

void POPUP_WorldSelect::OpenPopup(eOpenType type, delegatePopupCallback callback) {
    const auto request = MakeShared<PopupWorldSelectProperty>();
    request->m_OpenType = type;
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_WorldSelect::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    m_CloseWhenFrameOutside = true;
    mDefaultPlaySoundWhenClosed = true;
    PopupBase::Init(addedPanelDepth, property);
    // Stays registered for as long as the popup lives; UnInit removes it with an equal Bind, so
    // the two must name the same method.
    NetworkHandler::Instance().Add_L2C_Handler(Bind(this, &POPUP_WorldSelect::L2C_GetServerListAckHandler));
    ShowView(m_AllWorldRoot, false);
    m_WorldScroll->Init(0, Bind(this, &POPUP_WorldSelect::OnInitWorldSeletContent), {},
                        Bind(this, &POPUP_WorldSelect::OnChangeWorldSeletContent));
    m_CurrentConnectedWorld->Init(this);
}

void POPUP_WorldSelect::Begin() {
    // The wait starts with the opening, so a refresh clicked right away is turned down.
    UpdateRefreshTime();
    mCurrentSelectedWorldIDN = ZQDLogin::Instance().CurrentWorldIDN();
    if (mProp->m_OpenType == eOpenType::CurrentConnectedWorldInfo) return SetShowConnectedWorld();
    ShowAllWorld();
}

void POPUP_WorldSelect::UpdateRefreshTime() {
    const int timeout = ZQDLogin::Instance().LoginV2RefreshTimeout();
    mNextRefreshTime = HalvTime::REAL_TIME() + TimeSpan::FromSeconds(timeout < 1 ? kDefaultRefreshSeconds : timeout);
}

void POPUP_WorldSelect::ShowAllWorld() {
    ShowView(m_AllWorldRoot, true);
    m_CurrentConnectedWorld->SetShow(false);
    Refresh();
}

void POPUP_WorldSelect::SetShowConnectedWorld() {
    const Shared<P_LoginV2Data> world = FindWorld(mCurrentSelectedWorldIDN);
    if (!world) return;
    ShowView(m_AllWorldRoot, false);
    m_CurrentConnectedWorld->SetShow(true);
    m_CurrentConnectedWorld->Setup(*world);
}

void POPUP_WorldSelect::Refresh() {
    m_WorldScroll->Refresh(Worlds().Count());
}

// Redraws the whole list, because the mark has to leave the old row as well as appear on the new
// one.
void POPUP_WorldSelect::SelectWorld(int world_idn) {
    mCurrentSelectedWorldIDN = world_idn;
    Refresh();
}

// Gives null when no entry has the number, for example when a refreshed list no longer holds the
// selected world. Empty entries are skipped.
Shared<P_LoginV2Data> POPUP_WorldSelect::FindWorld(int world_idn) const {
    for (const Shared<P_LoginV2Data>& world : Worlds()) {
        if (world && world->world_idn == world_idn) return world;
    }
    return nullptr;
}

void POPUP_WorldSelect::OnInitWorldSeletContent(const UIDraggablePanel2::Items& items) {
    for (const auto& item : items) item->ItemComponent<UIWorldSelectContents>()->Init(this);
}

void POPUP_WorldSelect::OnChangeWorldSeletContent(const UIDraggablePanel2::Items& items) {
    const List<Shared<P_LoginV2Data>>& worlds = Worlds();
    FillRows<UIWorldSelectContents>(items, worlds,
                                    [this](UIWorldSelectContents& row, const Shared<P_LoginV2Data>& world, int index) {
                                        // The last argument alternates from row to row: true for
                                        // index 0, false for 1, true for 2.
                                        row.Setup(world, world->world_idn == mCurrentSelectedWorldIDN, index % 2 == 0);
                                    });
}

// The login manager's own callback is set aside until the list has come, so that the refresh sends nothing but its
// one request, even in the middle of a login.
void POPUP_WorldSelect::OnRefreshClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (HalvTime::REAL_TIME() < mNextRefreshTime) {
        AlarmManager::Instance().Show("COMMON_RefreshTimeTooFast");
        return;
    }
    // Set at the click and again when the list arrives, so the wait runs from the later of the
    // two. With a timeout of 10, a click at second 0 answered at second 3 allows the next refresh
    // at second 13.
    UpdateRefreshTime();
    GameMain::LockInput(false, true);
    NetworkHandler& handler = NetworkHandler::Instance();
    // Saved only if nothing is saved yet. A second refresh before the server is verified would
    // otherwise store this popup's own callback as the replaced one, and the original would be
    // lost.
    if (!mReplacedVerifiedHandler) mReplacedVerifiedHandler = handler.OnServerVerifiedHandler;
    handler.OnServerVerifiedHandler = Bind(this, &POPUP_WorldSelect::OnLoginServerConnected);
    Network::Instance().ConnectToLoginServer();
}

// The borrowed callback is given back before anything else, whichever server was verified, so
// later verifications reach the login manager's handler again.
void POPUP_WorldSelect::OnLoginServerConnected(VRL::ServerType type) {
    RemoveVerifiedCallback();
    if (type == VRL::ServerType::LoginServer) Network::Instance().SendLoginPacket(C2L_GetServerList());
}

// Does nothing unless a refresh is waiting, so UnInit can call it at any time. The old handler
// goes back only if this popup's is still installed; if other code has set its own since then,
// that one stays. The saved handler is dropped in both cases.
void POPUP_WorldSelect::RemoveVerifiedCallback() {
    if (!mReplacedVerifiedHandler) return;
    NetworkHandler& handler = NetworkHandler::Instance();
    if (handler.OnServerVerifiedHandler == Bind(this, &POPUP_WorldSelect::OnLoginServerConnected))
        handler.OnServerVerifiedHandler = *mReplacedVerifiedHandler;
    mReplacedVerifiedHandler.reset();
}

// Ends what OnRefreshClick began: input is unlocked and the connection made for this one request
// is closed. The reply itself is not read; the rows are drawn from the login manager's list.
void POPUP_WorldSelect::L2C_GetServerListAckHandler(const L2C_GetServerListAck&) {
    UpdateRefreshTime();
    GameMain::UnlockInput();
    Network::Instance().DisconnectServer(VRL::ServerType::LoginServer, VRL::DisconnectErrorCode::Normal, "");
    Refresh();
}

void POPUP_WorldSelect::OnConnectToWorldClick() {
    const Shared<P_LoginV2Data> world = FindWorld(mCurrentSelectedWorldIDN);
    if (!world) return;
    if (world->is_maintenance) {
        AlarmManager::Instance().Show("POPUP_WorldSelect_Maintenance", world->name);
        return;
    }
    // Choosing the world that the game is already connected to changes nothing, so the popup goes
    // back to the panel instead of reporting a choice.
    if (mProp->m_OpenType == eOpenType::CurrentConnectedWorldInfo && Network::Instance().IsGameConnected() &&
        mCurrentSelectedWorldIDN == ZQDLogin::Instance().CurrentWorldIDN()) {
        return SetShowConnectedWorld();
    }
    CloseWith(kYes, {mCurrentSelectedWorldIDN});
}

// Cancelling has three outcomes. Opened for the whole list, the popup closes with kNo. Opened for
// the current world but without a game connection, it closes with kYes and the login manager's
// current world, not the row last selected. With a connection it stays open, drops the selection
// and returns to the panel.
void POPUP_WorldSelect::OnCancelClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_D);
    // The button has played the sound of the closing.
    SetDefaultPlaySoundWhenClosed(false);
    if (mProp->m_OpenType == eOpenType::ShowAllWorld) return CloseWith(kNo);
    if (!Network::Instance().IsGameConnected()) return CloseWith(kYes, {ZQDLogin::Instance().CurrentWorldIDN()});
    mCurrentSelectedWorldIDN = ZQDLogin::Instance().CurrentWorldIDN();
    SetShowConnectedWorld();
}

void POPUP_WorldSelect::UnInit() {
    m_WorldScroll->ItemDestroy();
    NetworkHandler::Instance().Remove_L2C_Handler(Bind(this, &POPUP_WorldSelect::L2C_GetServerListAckHandler));
    // A popup closed in the middle of a refresh would otherwise leave its own callback in the
    // network handler.
    RemoveVerifiedCallback();
    PopupBase::UnInit();
}

}  // namespace zqd
