#pragma once

#include "base/list.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"

namespace zqd {

class PAGE_EventDungeon;
class UIWidget;

// A panel that shows one part of an event dungeon's record, and may tell whether a deck may enter with it.
class UIED_DetailBase : public Component {
    ZQD_COMPONENT(UIED_DetailBase, Component);

public:
    virtual void Init(const Ref<PAGE_EventDungeon>& page);
    virtual void UnInit() {}
    virtual void SetActive(bool active);
    virtual void UpdateInfo(const Shared<CS_EventDungeonData>& data) = 0;
    virtual bool IsAvailable(const List<int>& /*deck_card_idns*/) { return true; }

    Ref<UIWidget> m_TitleTable;

protected:
    Ref<PAGE_EventDungeon> mPage;
};

}  // namespace zqd
