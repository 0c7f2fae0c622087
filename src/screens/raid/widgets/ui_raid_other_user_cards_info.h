#pragma once

#include <string>

#include "base/list.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "net/packets/raid_enums.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class UI_CardSmall;
class UIDisable;
class UILabel;
class UIPanel;
class UIWidget;

// The raid lobby's floating panel over a room's row: the cards and names of the room's members, and whether the room
// asks for a card level.
class UIRaid_OtherUserCardsInfo : public Component {
    ZQD_COMPONENT(UIRaid_OtherUserCardsInfo, Component);

public:
    static constexpr float FRAME_OFFSET = 0.4f;

    void Init(int depth_step, int label_depth);
    void UnInit();
    void SetShow(bool on);
    void OnCloseClicked() { SetShow(false); }
    void Setup(const std::string& title, const List<Shared<CS_RaidPlayerListShort>>* members, float x, float y, float z,
               eRAID_ROOM_OPTION_FLAG room_options);

    const List<PooledUI<UI_CardSmall>>& Cards() const { return mUICards; }

    Ref<UIPanel> m_Panel;
    Ref<UIWidget> m_Frame;
    List<Ref<SceneObject>> m_CardParents;
    List<Ref<UILabel>> m_PlayerNickname;
    Ref<UILabel> m_UserName;
    Ref<UIDisable> m_CardLimitDisable;

private:
    List<PooledUI<UI_CardSmall>> mUICards;
};

}  // namespace zqd
