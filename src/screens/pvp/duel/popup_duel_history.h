#pragma once

#include "base/list.h"
#include "base/ref.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "ui/framework/pooled_ui.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/pvp.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class LocalizeText;
class UILabel;
class UISpriteMulti;
class UI_CardSmall;

// One past duel: won or lost, how long ago, the opponent's name and card, and how far the ranking moved.
class UI_DuelHistory : public Component {
    ZQD_COMPONENT(UI_DuelHistory, Component);

public:
    void Init();
    void UnInit();
    void Setup(const Shared<CS_DuelHistory>& history);

    Ref<UISpriteMulti> m_CoverFlagSprite;
    Ref<LocalizeText> m_CoverFlagText;
    Ref<SceneObject> m_FaceParent;
    Ref<UILabel> m_UserName;
    Ref<LocalizeText> m_DuelTime;
    Ref<UISpriteMulti> m_UpAndDown;
    Ref<UILabel> m_ChangedRanking;

private:
    PooledUI<UI_CardSmall> m_Face;
};

// The player's recent duels, in the server's order.
class POPUP_DuelHistory : public PopupOf<PopupDuelHistoryProperty> {
    ZQD_COMPONENT(POPUP_DuelHistory, PopupBase);

public:
    static void OpenPopup(List<Shared<CS_DuelHistory>> history);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void Begin() override;
    void UnInit() override;

    Ref<UIDraggablePanel2> m_Scroller;

private:
    using Items = UIDraggablePanel2::Items;
    void OnItemsMade(const Items& items);
    void OnItemsRemoved(const Items& items);
    void OnItemsChanged(const Items& items);

    List<Shared<CS_DuelHistory>> mHistorylist;
};

}  // namespace zqd
