/*
 * Declares the panel whose card places are made once by Init and reused by each Setup, until
 * UnInit gives them up and allows a new Init.
 */
#pragma once

#include "base/list.h"
#include "base/ref.h"
#include "base/shared.h"
#include "base/vector.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class LocalizeText;
class UIGrid;
class UILabel;
class UIPanel;
class UITable;
class UIWidget;
class UI_CardSmall;

// The floating panel beside a touched duel opponent that lists every card of the opponent's deck.
class UIDuel_OtherUserCardsInfo : public Component {
    ZQD_COMPONENT(UIDuel_OtherUserCardsInfo, Component);

public:
    // Makes the card places once.
    void Init(int depth_step, int label_depth, int places);
    void UnInit();
    void Setup(const Shared<CS_DuelUser>& user, Vector3 world_position);
    static void SetCard(const Shared<CS_CardBaseData>& card, const Ref<UI_CardSmall>& face);
    void SetShow(bool show);
    // Closing only hides the panel; the faces stay taken for the next Setup.
    void OnCloseClicked() { SetShow(false); }

    bool IsInit() const { return mIsInit; }
    const List<PooledUI<UI_CardSmall>>& Cards() const { return mUICards; }

    Ref<UIPanel> m_Panel;
    Ref<UIWidget> m_Frame;
    Ref<SceneObject> m_UserNameBackground;
    Ref<UITable> m_UserNameTable;
    Ref<LocalizeText> m_UserLevel;
    Ref<UILabel> m_UserName;
    Ref<UIGrid> m_CardSmallGrid;
    // Width added to that of all card places together when Init works out the frame.
    int m_SpaceFrameWidth = 66;
    // The frame is resized only when the computed width exceeds this.
    int m_FrameMinWidth = 528;

private:
    bool mIsInit = false;
    // Holds the pooled faces from Init to UnInit; its count limits how many cards Setup can show.
    List<PooledUI<UI_CardSmall>> mUICards;
};

}  // namespace zqd
