/*
 * Shows a reward as one icon of the kind that fits its type. Init records the parents, the depths
 * and the kinds allowed; Setup hides what was shown and asks for the matching widget, which Icon
 * takes from the prefab pool on first use and keeps for later. Init has to come before Setup,
 * because without a parent and an allowed kind no widget is made and nothing shows. UnInit lets
 * the widgets go.
 */
#include "ui/widgets/ui_reward_contents.h"

#include <algorithm>
#include <type_traits>

#include "net/packets/reward.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_card_middle.h"
#include "ui/widgets/ui_card_piece.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_equip.h"
#include "ui/widgets/ui_game_item.h"
#include "ui/widgets/ui_use_item.h"

namespace zqd {

namespace {

struct IconOptions {
    int added_widget_depth = 0;
    int forced_label_depth = -1;
    bool clickable = false;
};

template <class T>
PooledUI<T> MakeIcon(const Ref<SceneObject>& parent, const IconOptions& options) {
    PooledUI<T> icon = PrefabManager::Instance().TakeUI<T>(parent);
    if (!icon) return icon;
    icon->AddWidgetsDepth(options.added_widget_depth, options.forced_label_depth);
    // A new icon starts hidden. Nothing in Setup here calls SetShow(true), so showing it is left
    // to the widget's own set-up.
    icon->SetShow(false);
    icon->TooltipEnable = true;
    icon->ClickEnable(options.clickable, {});
    return icon;
}

// RemoveIcons knows icons by these names alone, so they must match the names of the widgets'
// objects, and a new kind of icon needs its name added.
constexpr const char* kIconNames[] = {"UI_CardSmall", "UI_CardMiddle", "UI_CardPiece",
                                      "UI_Equip",     "UI_UseItem",    "UI_GameItem"};

// A copy of an entry, as a pool makes them, brings the icons of its original along. They belong to no contents, so
// nothing would hide them: they would show and answer touches with the original's looks and none of its values.
void RemoveIcons(const Ref<SceneObject>& parent) {
    if (!parent) return;
    for (const Ref<SceneObject>& child : parent->Children()) {
        if (std::ranges::find(kIconNames, child->Name()) == std::end(kIconNames)) continue;
        // Switched off first, so the icon is out of sight whenever the destruction itself takes
        // effect.
        child->SetActive(false);
        child->Destroy();
    }
}

// An item icon set up with its value and count; the count shows "?" for one drawn at random, or not at all.
template <class T>
Ref<UIBase> ShowItem(const Ref<T>& icon, int value, int count, bool random, bool icon_only) {
    if (!icon) return nullptr;
    if constexpr (std::is_same_v<T, UI_CardPiece>) {
        icon->SetupCardPiece(value, count);
    } else {
        icon->Setup(value, count);
    }
    // The order matters: the set-up writes the count, the random mark then replaces it, and
    // icon-only hides whichever is there.
    if (random) icon->CountRandom();
    if (icon_only) icon->CountHide();
    return icon;
}

}  // namespace

bool UIRewardContents::IsIgnoreRewards(eREWARD_TYPE type) const {
    return mIgnoreRewards.Contains(type);
}

void UIRewardContents::InitWithReward(const Ref<SceneObject>& parent, const Ref<SceneObject>& card_middle_parent,
                                      const Shared<CS_RewardData>& reward, int added_widget_depth,
                                      int forced_label_depth, bool click_disable) {
    mRewardData = reward;
    // A known reward narrows the slot to its own type. A null one passes None, which allows every
    // kind that is not ignored.
    Init(parent, card_middle_parent, added_widget_depth, forced_label_depth, click_disable,
         reward ? reward->reward_type : eREWARD_TYPE::None);
}

void UIRewardContents::Init(const Ref<SceneObject>& parent, const Ref<SceneObject>& card_middle_parent,
                            int added_widget_depth, int forced_label_depth, bool click_disable,
                            eREWARD_TYPE only_reward) {
    mCurrentUI = nullptr;
    mIsRandomCount = false;
    mUIParent = parent;
    mCardMiddleParent = card_middle_parent;
    // The slot's own widgets are let go before RemoveIcons destroys children by name; a handle
    // kept past that could point to a destroyed icon.
    ResetIcons();
    RemoveIcons(parent);
    RemoveIcons(card_middle_parent);
    mAddedWidgetDepth = added_widget_depth;
    mForcedLabelDepth = forced_label_depth;
    mClickable = !click_disable;
    mIconKinds.Clear();
    for (const eREWARD_TYPE type : {eREWARD_TYPE::CardIDN, eREWARD_TYPE::CardPieceIDN, eREWARD_TYPE::EquipmentIDN,
                                    eREWARD_TYPE::UseItem, eREWARD_TYPE::GameItem}) {
        // With None and UseItem ignored, the other four kinds are allowed; with CardIDN given,
        // only that one. The ignored types are read here, so a later change to them counts from
        // the next Init.
        if ((only_reward == eREWARD_TYPE::None || only_reward == type) && !IsIgnoreRewards(type)) mIconKinds.Add(type);
    }
}

// A widget is made when it is first shown or asked for: most slots only ever show one kind.
template <class T>
Ref<T> UIRewardContents::Icon(PooledUI<T>& icon, eREWARD_TYPE type, const Ref<SceneObject>& parent) const {
    // An icon already made is returned as it is. Without a parent, or for a kind not allowed, the
    // handle is empty and the caller gets null.
    if (icon || !parent || !mIconKinds.Contains(type)) return icon.Get();
    icon = MakeIcon<T>(parent, {mAddedWidgetDepth, mForcedLabelDepth, mClickable});
    return icon.Get();
}

Ref<UI_CardSmall> UIRewardContents::CardSmall() const {
    // The parent for middle cards decides the size: with one, cards use the middle widget; without
    // one, CardMiddle has no parent and gives null. So at most one of the two yields a widget.
    return mCardMiddleParent ? nullptr : Icon(mUICardSmall, eREWARD_TYPE::CardIDN, mUIParent);
}

Ref<UI_CardMiddle> UIRewardContents::CardMiddle() const {
    return Icon(mUICardMiddle, eREWARD_TYPE::CardIDN, mCardMiddleParent);
}

Ref<UI_CardPiece> UIRewardContents::CardPiece() const {
    return Icon(mUICardPiece, eREWARD_TYPE::CardPieceIDN, mUIParent);
}

Ref<UI_Equip> UIRewardContents::Equip() const {
    return Icon(mUIEquip, eREWARD_TYPE::EquipmentIDN, mUIParent);
}

Ref<UI_UseItem> UIRewardContents::UseItem() const {
    return Icon(mUIUseItem, eREWARD_TYPE::UseItem, mUIParent);
}

Ref<UI_GameItem> UIRewardContents::GameItem() const {
    return Icon(mUIGameItem, eREWARD_TYPE::GameItem, mUIParent);
}

Ref<UIBase> UIRewardContents::Setup(const Shared<CS_RewardData>& reward) {
    mRewardData = reward;
    if (!reward) return Setup();
    return Setup(reward->reward_type, reward->reward_value, reward->reward_count);
}

Ref<UIBase> UIRewardContents::Setup() {
    // With no reward stored, the slot is cleared, which is also how a null reward passed to the
    // overload above ends.
    if (!mRewardData) {
        AllUIHide();
        return nullptr;
    }
    return Setup(mRewardData->reward_type, mRewardData->reward_value, mRewardData->reward_count);
}

Ref<UIBase> UIRewardContents::Setup(eREWARD_TYPE type, int value, int count) {
    // Bare values are stored as a reward when there is none yet, so that Setup without arguments
    // can show them again.
    if (!mRewardData) mRewardData = MakeShared<CS_RewardData>(type, value, count);
    // The next reward may be of another kind and use another widget, so the one shown before has
    // to be hidden first.
    AllUIHide();
    Ref<UIBase> shown;
    switch (type) {
        case eREWARD_TYPE::EquipmentIDN: shown = ShowItem(Equip(), value, count, mIsRandomCount, mIsIconOnly); break;
        case eREWARD_TYPE::CardPieceIDN:
            shown = ShowItem(CardPiece(), value, count, mIsRandomCount, mIsIconOnly);
            break;
        case eREWARD_TYPE::CardIDN: {
            const Ref<UI_CardSmall> small = CardSmall();
            const Ref<UI_Card> card = small ? Ref<UI_Card>(small) : Ref<UI_Card>(CardMiddle());
            if (card) {
                card->Setup(value, false);
                // For a card the count is passed as its level: 5 gives 5, while 1, or icon-only,
                // gives 0.
                card->UpdateLevel(count == 1 || mIsIconOnly ? 0 : count);
                card->TooltipEnable = true;
                shown = card;
            }
            break;
        }
        case eREWARD_TYPE::UseItem: shown = ShowItem(UseItem(), value, count, mIsRandomCount, mIsIconOnly); break;
        case eREWARD_TYPE::GameItem: shown = ShowItem(GameItem(), value, count, mIsRandomCount, mIsIconOnly); break;
        // Other types have no icon: all widgets stay hidden, and both the result and mCurrentUI
        // are null.
        default: break;
    }
    mCurrentUI = shown;
    return shown;
}

List<Ref<UIBase>> UIRewardContents::Widgets() const {
    // Reads the handles directly and not through the accessors, which would make the missing
    // widgets. Kinds not made yet are null here, so AllUIHide checks each one.
    return {mUICardSmall.Get(), mUICardMiddle.Get(), mUICardPiece.Get(),
            mUIEquip.Get(),     mUIUseItem.Get(),    mUIGameItem.Get()};
}

void UIRewardContents::ResetIcons() {
    mUICardSmall.Reset();
    mUICardMiddle.Reset();
    mUICardPiece.Reset();
    mUIEquip.Reset();
    mUIUseItem.Reset();
    mUIGameItem.Reset();
}

void UIRewardContents::AllUIHide() {
    mCurrentUI = nullptr;
    for (const Ref<UIBase>& widget : Widgets()) {
        if (widget) widget->SetShow(false);
    }
}

void UIRewardContents::UnInit() {
    ResetIcons();
    mRewardData = nullptr;
    mUIParent = nullptr;
    // With no kinds left the accessors make nothing more until Init runs again.
    mIconKinds.Clear();
}

}  // namespace zqd
