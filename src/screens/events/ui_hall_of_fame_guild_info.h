#pragma once

#include <cstdint>
#include <string>

#include "base/list.h"
#include "engine/scene/component.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/fwd.h"

namespace zqd {

class UILabel;
class UIPanel;

// The small box that a guild of the ranking opens beside the touch, from which that guild's page opens.
class UIHallOfFameGuildInfo : public Component {
    ZQD_COMPONENT(UIHallOfFameGuildInfo, Component);

public:
    using Pivot = UIWidget::Pivot;

    // The corner of the box that lies at the touch: the box opens away from the screen's nearer edges.
    static Pivot PivotForTouch(float x, float y);

    void Setup(const std::string& name, int64_t guild_idx, Pivot pivot);
    void Hide();
    bool IsShown() const;
    int64_t GuildIdx() const { return mGuildIdx; }
    void OnInfoClicked();
    void OnCloseClicked();
    void G2C_GuildShortInfoGetAckHandler(const G2C_GuildShortInfoGetAck& packet);

    Ref<UIPanel> m_Panel;
    Ref<UIWidget> m_Frame;
    Ref<UILabel> m_GuildName;
    List<Ref<UIWidget>> m_UpdatePivotList;

private:
    void LoadGuildInformation();

    int64_t mGuildIdx = 0;
};

}  // namespace zqd
