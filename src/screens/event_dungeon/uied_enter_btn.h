#pragma once

#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"

namespace zqd {

class LocalizeText;
class PAGE_EventDungeon;
class UIIcon;
class UILabel;
class UIWidget;

// An entry strip: the point cost of a dungeon and, where it may be swept, the sweep tickets held and how many
// entries a multiple sweep would use.
class UIED_EnterBtn : public Component {
    ZQD_COMPONENT(UIED_EnterBtn, Component);

public:
    struct SweepData {
        ZQD_SCENE_RECORD(SweepData);
        bool m_SweepEnable = false;
        Ref<UIWidget> m_SweepTicketTable;
        Ref<UILabel> m_SweepTicketCountText;
        Ref<LocalizeText> m_MultipleSweepText;
    };

    void SetActive(bool active);
    void Setup(const Ref<PAGE_EventDungeon>& page, const CS_EventDungeonData& data);
    void OnEnterClicked();
    void OnSweepClicked();
    void OnMultipleSweepClicked();

    Ref<UIWidget> m_Root;
    Ref<UIWidget> m_PointArrange;
    Ref<UIIcon> m_PointTypeIcon;
    Ref<UILabel> m_PointText;
    SweepData m_SweepData;

private:
    Ref<PAGE_EventDungeon> mPage;
};

}  // namespace zqd
