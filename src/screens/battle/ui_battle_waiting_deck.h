#pragma once

#include "base/enum.h"
#include "base/list.h"
#include "base/shared.h"
#include "base/vector.h"
#include "engine/scene/component.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class CardDeck;
class UIGrid;
class UISprite;
class UIWidget;
class UI_CardSmall;
class WaitEventDelegate;

// A panel at the left or right edge with the small cards of a side's next deck in an arena-type battle of several
// decks. It slides in and out in 0.2 s.
class UIBattle_WaitingDeck : public Component {
    ZQD_COMPONENT(UIBattle_WaitingDeck, Component);

public:
    ZQD_NESTED_ENUM(eSidePosition, int32_t, Left, Right);

    void Init();
    void UnInit();
    void SetupDeck(const Shared<CardDeck>& deck);
    void Open(const Shared<WaitEventDelegate>& wait);
    void Close(const Shared<WaitEventDelegate>& wait);
    void OnOpenFinished();

    bool IsOpen() const { return mIsOpen; }
    bool IsAnimating() const { return mAnimating; }
    bool IsValid() const { return mIsValid; }
    const List<PooledUI<UI_CardSmall>>& CardSmallList() const { return mCardSmallList; }

    Ref<UIWidget> m_Target;
    Ref<UIGrid> m_Grid;
    Ref<UISprite> m_Number;
    eSidePosition SidePosition = eSidePosition::Left;

private:
    void MakeCards();
    void Slide(float x, const Shared<WaitEventDelegate>& wait, bool open);

    bool mAnimating = false;
    bool mIsOpen = false;
    List<PooledUI<UI_CardSmall>> mCardSmallList;
    Vector3 mTargetStartPos;
    bool mIsValid = false;
    bool mCardsMade = false;
};

}  // namespace zqd
