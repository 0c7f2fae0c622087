#pragma once

#include <array>
#include <memory>
#include <string>

#include "base/list.h"
#include "ui/framework/pooled_ui.h"
#include "ui/widgets/ui_base.h"

namespace zqd {

class AssetBundle;
class DebugGui;
class QJUI_ImageLoader;
class UI_CardLarge;
class UI_CardMiddle;
class UIGrid;
class UIPanel;
class UIWidget;

// A mock battle board of card widgets, four a side and three large ones, on which battle effects can be tried.
class EffectTest : public UIBase {
    ZQD_COMPONENT(EffectTest, UIBase);

public:
    struct EffectInfoData {
        std::string effect_id;
        Shared<AssetBundle> loaded_bundle;
    };

    EffectTest();
    ~EffectTest() override;

    void Init() override;
    void Uninit() override;
    // Every card widget shows no card, and stays.
    void UnSetCards();
    // Shows sample cards on the board: heroes on the own side, monsters mirrored on the enemy's.
    void SetCards();
    // A 200 x 30 button of the debug panel.
    bool DrawButton(const std::string& text);

    const List<PooledUI<UI_CardMiddle>>& EnemyMiddles() const { return mEnemyMiddles; }
    const List<PooledUI<UI_CardMiddle>>& SelfMiddles() const { return mSelfMiddles; }
    const List<PooledUI<UI_CardLarge>>& CardLargeList() const { return mCardLargeList; }

    bool IsGUIEnabled = false;

    Ref<UIGrid> m_EnemyGrid;
    Ref<UIGrid> m_SelfGrid;
    Ref<UIPanel> m_Panel_Board;
    Ref<UIPanel> m_Panel_EnemyDeck;
    Ref<UIPanel> m_Panel_SelfDeck;
    Ref<UIPanel> m_Panel_BoardTop;
    Ref<UIPanel> m_Panel_Top;
    Ref<SceneObject> m_SingleCard;
    Ref<SceneObject> m_DualLeft;
    Ref<SceneObject> m_DualRight;
    Ref<UIWidget> m_Root;
    Ref<QJUI_ImageLoader> m_Background;
    Ref<QJUI_ImageLoader> m_Board;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnLateUpdate() override;
    void OnGUI();
    void ShowLargeCards();

    List<PooledUI<UI_CardMiddle>> mEnemyMiddles;
    List<PooledUI<UI_CardMiddle>> mSelfMiddles;
    List<PooledUI<UI_CardLarge>> mCardLargeList;
    bool mActOwnerSelf = true;
    std::array<bool, 3> mTargetSelect{true, false, false};
    int mBigTargetIndex = 0;
    bool mIsBigCard = false;
    bool mIsDual = false;
    std::unique_ptr<DebugGui> mGui;
};

}  // namespace zqd
