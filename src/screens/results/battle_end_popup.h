#pragma once

#include <optional>

#include "net/packets/fwd.h"
#include "ui/framework/popup_base.h"

namespace zqd {

class ClipPlayer;
class TooltipDynamicTextProperty;
class UIBase;
class UI_BattleDamageMeter;
class UIIcon;
class UIMarqueeLabel;
class UIPanel;
class UISpriteMulti;
class UIWidget;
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
    // The part of `Init` that follows the mode's panel.
    void InitCommon(const Shared<CS_RewardApplyData>& apply_data, const Shared<C_BattleDamageMeterDeckData>& user_meter,
                    const Shared<C_BattleDamageMeterDeckData>& enemy_meter);
    // For a mode whose panel is not part of the game yet: the popup closes once it has opened.
    void PanelNotBuilt(const std::string& what);
    // The order of the players' cards in the meter; none for the order of the battle.
    virtual std::optional<List<int64_t>> DamageMeterOrder() const { return std::nullopt; }

    Ref<UIBase> mCurrentUI;
    Ref<UI_BattleDamageMeter> mUIDamageMeter;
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
