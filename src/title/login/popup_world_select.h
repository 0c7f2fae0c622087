#pragma once

#include "base/date_time.h"
#include "client/network_handler.h"
#include "net/server_type.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/title.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class POPUP_WorldSelect;
class UILabel;
class UIWidget;

// The panel of the world the account is on, with the way to the whole list.
class UIPopupWorldSelectCurrentConnectedInfo : public Component {
    ZQD_COMPONENT(UIPopupWorldSelectCurrentConnectedInfo, Component);

public:
    void Init(const Ref<POPUP_WorldSelect>& popup);
    void SetShow(bool shown);
    void Setup(const P_LoginV2Data& world);
    void OnShowAllWorldClick();

    Ref<UIWidget> m_Root;
    Ref<UILabel> m_WorldName;
    Ref<UILabel> m_WorldState;
    Ref<UIWidget> m_HasCharacterIcon;

private:
    Ref<POPUP_WorldSelect> mPopupSelectWorld;
};

// Lets the player choose a world from the login manager's list, which can be fetched anew now and then. It only
// reports the chosen world; connecting is the opener's matter.
class POPUP_WorldSelect : public PopupOf<PopupWorldSelectProperty> {
    ZQD_COMPONENT(POPUP_WorldSelect, PopupBase);

public:
    using eOpenType = PopupWorldSelectProperty::eOpenType;

    static void OpenPopup(eOpenType type, delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void Begin() override;
    void UnInit() override;

    void ShowAllWorld();
    void SetShowConnectedWorld();
    void Refresh();
    void SelectWorld(int world_idn);
    void UpdateRefreshTime();
    int CurrentSelectedWorldIDN() const { return mCurrentSelectedWorldIDN; }

    void OnRefreshClick();
    void OnConnectToWorldClick();
    void OnCancelClick();
    void OnLoginServerConnected(VRL::ServerType type);
    void L2C_GetServerListAckHandler(const L2C_GetServerListAck& reply);

private:
    void OnInitWorldSeletContent(const UIDraggablePanel2::Items& items);
    void OnChangeWorldSeletContent(const UIDraggablePanel2::Items& items);
    Shared<P_LoginV2Data> FindWorld(int world_idn) const;
    // Puts back what the refresh took the place of.
    void RemoveVerifiedCallback();

    Ref<UIDraggablePanel2> m_WorldScroll;
    Ref<UIWidget> m_AllWorldRoot;
    Ref<UIPopupWorldSelectCurrentConnectedInfo> m_CurrentConnectedWorld;

    DateTime mNextRefreshTime;
    int mCurrentSelectedWorldIDN = 0;
    // While a refresh waits for the login server, the handler that it replaced.
    std::optional<NetworkHandler::delegateOnServerVerified> mReplacedVerifiedHandler;
};

}  // namespace zqd
