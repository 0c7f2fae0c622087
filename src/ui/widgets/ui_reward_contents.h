#pragma once

#include "base/list.h"
#include "base/ref.h"
#include "base/shared.h"
#include "net/packets/fwd.h"
#include "net/packets/reward_enums.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class SceneObject;
class UIBase;
class UI_CardMiddle;
class UI_CardPiece;
class UI_CardSmall;
class UI_Equip;
class UI_GameItem;
class UI_UseItem;

// The icon widgets of a reward slot: at most one of each kind, made when first shown and shown one at a time. A reward
// without a widget of its own, or whose kind was left out, gets none, and the slot shows a plain icon instead.
class UIRewardContents {
public:
    explicit UIRewardContents(List<eREWARD_TYPE> ignore_rewards = {}) : mIgnoreRewards(std::move(ignore_rewards)) {}

    // Chooses the widget of every kind, or only that of `only_reward` unless it is `None`. Without a middle-card parent
    // cards are shown small. The widgets take clicks unless `click_disable`.
    void Init(const Ref<SceneObject>& parent, const Ref<SceneObject>& card_middle_parent, int added_widget_depth,
              int forced_label_depth, bool click_disable, eREWARD_TYPE only_reward);
    void InitWithReward(const Ref<SceneObject>& parent, const Ref<SceneObject>& card_middle_parent,
                        const Shared<CS_RewardData>& reward, int added_widget_depth, int forced_label_depth,
                        bool click_disable);
    void SetIgnoreRewards(List<eREWARD_TYPE> types) { mIgnoreRewards = std::move(types); }
    bool IsIgnoreRewards(eREWARD_TYPE type) const;

    // Each returns the widget that now shows the reward, or none.
    Ref<UIBase> Setup(const Shared<CS_RewardData>& reward);
    // The stored reward again; without one all is hidden.
    Ref<UIBase> Setup();
    Ref<UIBase> Setup(eREWARD_TYPE type, int value, int count);
    void AllUIHide();
    // Gives every widget back.
    void UnInit();

    Ref<UIBase> CurrentUI() const { return mCurrentUI; }
    const Shared<CS_RewardData>& CurrentReward() const { return mRewardData; }
    // "?" for a count drawn at random.
    bool IsRandomCount() const { return mIsRandomCount; }
    void SetIsRandomCount(bool random) { mIsRandomCount = random; }
    // No count at all.
    bool IsIconOnly() const { return mIsIconOnly; }
    void SetIsIconOnly(bool icon_only) { mIsIconOnly = icon_only; }

    // The widget of each kind that `Init` chose, made on the first call; none for a kind left out.
    Ref<UI_CardSmall> CardSmall() const;
    Ref<UI_CardMiddle> CardMiddle() const;
    Ref<UI_CardPiece> CardPiece() const;
    Ref<UI_Equip> Equip() const;
    Ref<UI_UseItem> UseItem() const;
    Ref<UI_GameItem> GameItem() const;

private:
    // The widgets made so far.
    List<Ref<UIBase>> Widgets() const;
    template <class T>
    Ref<T> Icon(PooledUI<T>& icon, eREWARD_TYPE type, const Ref<SceneObject>& parent) const;
    // Gives every widget back, in the order of `Widgets`.
    void ResetIcons();

    mutable PooledUI<UI_CardSmall> mUICardSmall;
    mutable PooledUI<UI_CardMiddle> mUICardMiddle;
    mutable PooledUI<UI_CardPiece> mUICardPiece;
    mutable PooledUI<UI_Equip> mUIEquip;
    mutable PooledUI<UI_UseItem> mUIUseItem;
    mutable PooledUI<UI_GameItem> mUIGameItem;
    // The kinds that `Init` chose, and how their widgets are made.
    List<eREWARD_TYPE> mIconKinds;
    int mAddedWidgetDepth = 0;
    int mForcedLabelDepth = -1;
    bool mClickable = false;
    Ref<SceneObject> mUIParent;
    Ref<SceneObject> mCardMiddleParent;
    Shared<CS_RewardData> mRewardData;
    Ref<UIBase> mCurrentUI;
    bool mIsRandomCount = false;
    bool mIsIconOnly = false;
    List<eREWARD_TYPE> mIgnoreRewards;
};

}  // namespace zqd
