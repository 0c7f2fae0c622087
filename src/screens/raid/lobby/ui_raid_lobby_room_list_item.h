#pragma once

#include "base/list.h"
#include "base/shared.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "net/packets/raid_enums.h"

namespace zqd {

class LocalizeText;
class PAGE_RaidLobby;
class POPUP_Progress;
class PopupBase;
class QJUI_ImageLoader;
class UIDisable;
class UILabel;
class UISprite;
class UIWidget;

// One open room of the chosen raid in the raid lobby: its leader, title, members, state and limits. Its button enters
// the room on the raid server; a touch on the row shows the members' cards.
class UIRaidLobbyRoomListItem : public Component {
    ZQD_COMPONENT(UIRaidLobbyRoomListItem, Component);

public:
    void Init(const Ref<PAGE_RaidLobby>& page);
    void UnInit();
    void Setup(const Shared<CS_RaidRoomListData>& room);
    void OnEnterClicked();
    void OnClick();
    eRAID_ROOM_STATE_TYPE RoomState() const { return mRoomState; }

    Ref<UIWidget> m_ProfileRoot;
    Ref<QJUI_ImageLoader> m_ProfileImage;
    Ref<UILabel> m_NameText;
    Ref<SceneObject> m_StateTable;
    Ref<UISprite> m_StateAccountLevelLimit;
    Ref<UISprite> m_StateCardLevelLimit;
    Ref<LocalizeText> m_StateText;
    Ref<UILabel> m_PlayerCountText;
    Ref<UIDisable> m_BtnDisabler;
    Ref<SceneObject> m_TooltipPos;
    Ref<LocalizeText> m_SelectStateText;
    List<Color> m_SelectStateColors;

private:
    void UpdateState(bool with_toast);
    void OnConnectionPopupCreated(const Ref<PopupBase>& popup);
    void OnConnectionPopupClosed(int btn_id);
    void OnRoomEntered(bool is_success, int error_code);
    void G2C_RaidRoomEnterAckHandler(const G2C_RaidRoomEnterAck& packet);

    Ref<PAGE_RaidLobby> mPageLobby;
    eRAID_ROOM_STATE_TYPE mRoomState{};
    Shared<CS_RaidRoomListData> mRoomData;
    Ref<POPUP_Progress> mConnectionPopup;
};

}  // namespace zqd
