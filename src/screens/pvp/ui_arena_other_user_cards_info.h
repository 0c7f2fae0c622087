#pragma once

#include "base/list.h"
#include "base/shared.h"
#include "base/vector.h"
#include "engine/math/bounds.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class LocalizeText;
class UIGrid;
class UILabel;
class UIPanel;
class UIScrollView;
class UITable;
class UIWidget;
class UI_CardSmall;

// The panel beside the arena's ranking that shows another player's name, level and deck, level with the row whose
// face was touched.
class UIArena_OtherUserCardsInfo : public Component {
    ZQD_COMPONENT(UIArena_OtherUserCardsInfo, Component);

public:
    void Init(int add_depth, int forced_label_depth);
    void UnInit();
    void Setup(const Shared<CS_ArenaUser>& user);
    // A card of none, or of no card, leaves the face invisible.
    static void SetCard(const Shared<CS_CardBaseShortData>& card, const Ref<UI_CardSmall>& face);
    void SetShow(bool show);
    bool IsShow() const;
    void Close() { SetShow(false); }
    Bounds CalculateBounds(const SceneObject& root) const;
    Vector3 GetFramePosition() const;
    void SetFramePosition(Vector3 position);

    const List<PooledUI<UI_CardSmall>>& Cards() const { return mUICards; }

    Ref<UIPanel> m_Panel;
    Ref<UIWidget> m_OtherUserFrame;
    Ref<UITable> m_NameTable;
    Ref<UILabel> m_UserName;
    Ref<LocalizeText> m_UserLevel;
    Ref<UIScrollView> m_ScrollView;
    Ref<UIGrid> m_UIGrid;

private:
    List<PooledUI<UI_CardSmall>> mUICards;
};

}  // namespace zqd
