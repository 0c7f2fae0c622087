#pragma once

#include <optional>

#include "net/packets/battle_enums.h"
#include "net/packets/fwd.h"
#include "screens/results/panel_widgets.h"
#include "ui/framework/pooled_ui.h"
#include "ui/framework/popup_base.h"
#include "ui/framework/prefab_manager.h"

namespace zqd {

class TooltipDynamicTextProperty;
class UIBase;
class UI_BattleDamageMeter;
class UIMarqueeLabel;
struct C_BattleDamageMeterDeckData;

// What the result and the defeat popup share around their mode's panel: the open animation that reveals the panel,
// the damage-meter button and the play-time protection notice at the bottom.
class BattleEndPopup : public PopupBase {
    ZQD_COMPONENT(BattleEndPopup, PopupBase);

public:
    void PostInit() override;
    void Begin() override;
    void OnOpenAnimFinished() override;
    void HandleBackKeyClicked() override;
    void UnInit() override;

    void OnClickedDamageMeter();
    void OnBottomIconClicked();

    const Ref<UIBase>& CurrentUI() const { return mCurrentUI; }

    Ref<ClipPlayer> m_OpenAnimation;
    Ref<SceneObject> m_UIRoot;
    Ref<UIWidget> m_Board;
    Ref<UIPanel> m_Panel;
    Ref<SceneObject> m_DamageMeterParent;
    Ref<UIWidget> m_DamageMeterButton;
    Ref<UISpriteMulti> m_DamageMeterIconLeft;
    Ref<UISpriteMulti> m_DamageMeterIconRight;
    Ref<UIWidget> m_BottomMessageFrame;
    Ref<UIIcon> m_BottomIcon;
    Ref<UIMarqueeLabel> m_BottomMessage;

protected:
    // The popup's `Init`: it skips the package and web-view checks and stays open at a touch outside; the mode's
    // panel comes first, then what the request gives the popup itself.
    template <class Request>
    void InitWithPanel(int addedPanelDepth, const Shared<PopupProperty>& property, const Request& request) {
        mPackagePopupCheckIgnore = true;
        mWebViewCheckIgnore = true;
        m_CloseWhenFrameOutside = false;
        PopupBase::Init(addedPanelDepth, property);
        MakeModePanel();
        if (!mCurrentUI) NoModePanel(request.m_BattleMode);
        InitCommon(request.m_RewardApplyData, request.m_UserDamageMeterDeck, request.m_EnemyDamageMeterDeck);
    }
    virtual void MakeModePanel() = 0;
    // The part of `Init` that follows the mode's panel.
    void InitCommon(const Shared<CS_RewardApplyData>& apply_data, const Shared<C_BattleDamageMeterDeckData>& user_meter,
                    const Shared<C_BattleDamageMeterDeckData>& enemy_meter);
    // The mode's panel, taken by its class under the root, with the popup's close as its own. The panel's buttons
    // play their own sounds, so the popup closes quietly. The panel is the popup's frame: the board beneath it fills
    // the screen.
    template <class Panel>
    Ref<Panel> MakePanel() {
        PooledUI<Panel> held = PrefabManager::Instance().TakeUI<Panel>(m_UIRoot);
        const Ref<Panel> panel = held.Get();
        if (const Ref<UIWidget> frame = panel->Object().template GetComponent<UIWidget>()) m_FrameRoot = frame;
        mCurrentUI = std::move(held);
        panel->m_OnCloseHandle = Bind(this, [this] {
            SetDefaultPlaySoundWhenClosed(false);
            Close();
        });
        return panel;
    }
    // Gives `make` the request as its mode's own kind; a request of another kind makes no panel.
    template <class Popup, class Request, class Base>
    void MakeFromRequest(void (Popup::*make)(const Request&), const Shared<Base>& request) {
        if (const auto own = As<Request>(request)) (static_cast<Popup*>(this)->*make)(*own);
    }
    // A mode without a panel has nothing to show or to close: the popup closes once it has opened, so that the
    // opener goes on.
    void NoModePanel(eBattleMode mode);
    // The order of the players' cards in the meter; none for the order of the battle.
    virtual std::optional<List<int64_t>> DamageMeterOrder() const { return std::nullopt; }

    PooledUI<UIBase> mCurrentUI;
    PooledUI<UI_BattleDamageMeter> mUIDamageMeter;
    bool mIsOnDamageMeter = false;
    bool mDamageMeterFirstShow = true;
    bool mHasAddictionTooltipUpdate = false;
    Shared<TooltipDynamicTextProperty> mTooltipProperty;
    float tmpSeconds = 0;

private:
    void OnLateUpdate() override;
    void SetupAddictionNotice();
    void RefreshDamageMeterIcons();

    Shared<CS_RewardApplyData> mApplyData;
    bool mHasUserMeter = false;
    bool mCloseWhenOpened = false;
};

}  // namespace zqd
