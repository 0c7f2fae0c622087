#pragma once

#include <string>

#include "base/enum.h"
#include "base/list.h"
#include "base/shared.h"
#include "base/vector.h"
#include "engine/scene/component.h"

namespace zqd {

class PAGE_Battle;
class QJUI_ImageLoader;
class SceneObject;
class UIBattle_TextContainer;
class UISprite;
class UIWidget;
class WaitEventDelegate;

// The board on which both decks stand, with its screen effect; it can switch to another picture with a movement.
class UIBattle_Board : public Component {
    ZQD_COMPONENT(UIBattle_Board, Component);

public:
    ZQD_NESTED_ENUM(eBoardSwitchType, int32_t, None, Top2Bottom, Bottom2Top, Left2Right, Right2Left, Fade);

    void Init(Ref<PAGE_Battle> page);
    // Shows another board and effect; a waiter, when given, waits until the switch has finished.
    void BoardSwitch(eBoardSwitchType switch_type, const std::string& board_image_name,
                     const std::string& board_effect_name, const Shared<WaitEventDelegate>& wait, float duration);
    void Begin();
    void UnInit();

    void Reposition(eBoardSwitchType switch_type, float width, float height);
    void OnBoardLoaded(bool complete);
    void OnBoardApply(bool apply);
    void OnBoardSwitchFinished();
    // The floating texts of the cards in the decks.
    const Ref<UIBattle_TextContainer>& TextContainer() const { return m_TextContainer; }

    Vector2 m_BoardBaseSize{1380, 720};
    Ref<UIWidget> m_MainRoot;
    Ref<SceneObject> m_BoardImageTransform;
    List<Ref<QJUI_ImageLoader>> m_BoardLoader;
    Ref<UISprite> m_BoardTopSmooth;
    Ref<UISprite> m_BoardBottomSmooth;
    Ref<UISprite> m_BoardLeftSmooth;
    Ref<UISprite> m_BoardRightSmooth;
    Vector2 m_BoardSmoothFromVertical{84, 84};
    Vector2 m_BoardSmoothFromHorizontal{84, 84};
    Ref<UIBattle_TextContainer> m_TextContainer;

private:
    std::string mBoardImage;
    std::string mBoardEffect;
    std::string mBoardEffectUnloadReserve;
    int mCurrBoardIdx = 0;
    eBoardSwitchType mBoardSwitchType = eBoardSwitchType::None;
    float mSwitchBoardTime = 0.5f;
    Shared<WaitEventDelegate> mBoardSwitchWait;
    Ref<PAGE_Battle> mPageBattle;
};

}  // namespace zqd
