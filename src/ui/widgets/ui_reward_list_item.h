#pragma once

#include <string>

#include "base/delegate.h"
#include "base/list.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "net/packets/reward_enums.h"
#include "ui/tooltips/tooltip_property.h"

namespace zqd {

class UIBase;
class UIIcon;
class UILabel;
class UIRewardContents;
class UISprite;
class UIWidget;

// One reward slot: the card, piece or item widget of the reward, or a plain icon with a count or a name for currencies,
// boxes, summons, points and runes. A long press opens the widget's own tooltip or a text tooltip of the reward.
class UIRewardListItem : public Component {
    ZQD_COMPONENT(UIRewardListItem, Component);

public:
    // Gets the slot's root and the reward, in place of the default tooltip.
    using delTooltipCallback = Delegate<void(Ref<UIWidget>, Shared<CS_RewardData>)>;

    // Icon widgets that take no clicks.
    virtual void Init(const Shared<CS_RewardData>& reward);
    // With a reward only the widget of its kind is made; without one, every kind that is not ignored.
    virtual void Init(const Shared<CS_RewardData>& reward, const List<eREWARD_TYPE>& ignore_rewards,
                      bool click_disable);
    virtual void UnInit();
    // None hides the whole slot.
    virtual void Setup(const Shared<CS_RewardData>& reward);
    virtual void Tooltip_Draw(bool show);
    virtual void DrawTooltip(bool show);

    // The stored reward again.
    void Setup();
    void Setup(eREWARD_TYPE type, int value, int count);
    // Hides the slot and keeps the reward.
    void SetupEmpty();
    void HideRewardValue(bool hide);
    // Only "x" and the count, and nothing below 2.
    void SetRewardCountOnly();

    bool IsRandomCount() const { return mIsRandomCount; }
    // These take effect at the next Setup and last until the next Init.
    void SetIsRandomCount(bool random);
    bool IsIconOnly() const { return mIsIconOnly; }
    void SetIsIconOnly(bool icon_only);
    // Cleared by every Setup.
    void SetTooltipCallback(delTooltipCallback callback) { mTooltipCallback = std::move(callback); }
    const Shared<UIRewardContents>& RewardContents() const { return mRewardContents; }
    const Shared<CS_RewardData>& RewardData() const { return mRewardData; }

    Ref<UIWidget> m_RewardRoot;
    Ref<SceneObject> m_RewardParent;
    // Without it cards are shown small.
    Ref<SceneObject> m_CardMiddleParent;
    Ref<UISprite> m_RewardFrame;
    Ref<UIIcon> m_RewardIcon;
    Ref<UILabel> m_RewardValue;
    bool m_IgnoreRewardValueAlign = false;
    // The label shows the reward's name and count, not a bare count.
    bool m_ValueWithName = false;
    int m_AddWidgetDepth = 0;
    int m_ForcedLabelDepth = -1;
    bool m_TooltipEnabled = true;
    // Hands the long press to the icon widget's own tooltip.
    bool m_TooltipForward = true;
    // Above 0 it is the delay of the long press, and the tooltip closes when the finger lifts.
    float m_TooltipPressingTime = 0;
    std::string m_TooltipTitle;
    // Its text takes the reward's as {0}.
    std::string m_TooltipDescriptionKey;
    Ref<SceneObject> m_TooltipPosition;
    // Which point of the tooltip lies at that position.
    TooltipProperty::eTooltipPivot m_TooltipPivot = TooltipProperty::eTooltipPivot::None;

protected:
    void Tooltip_PreDraw();
    // At the slot's root, with the title above when there is one.
    void OpenTextTooltip(const std::string& body);

    delTooltipCallback mTooltipCallback;
    Shared<UIRewardContents> mRewardContents;
    Shared<CS_RewardData> mRewardData;
    bool mIsRandomCount = false;
    bool mIsIconOnly = false;

private:
    enum class ValueAlign { Right, Center };

    void SetLabel(const std::string& text, ValueAlign align);
    // The label of a box or a summon: its name, with "x" and the count.
    std::string NamedCountText(const std::string& name) const;
    // The label of a point or a rune: "x" and the count.
    std::string CountOnlyText() const;
    // An owned item shows its upgrade and sockets.
    void ShowOwnedEquipment();
    void FitToSlot(UIBase& icon) const;
};

}  // namespace zqd
