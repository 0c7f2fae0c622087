/*
 * Declares the panels that show a dungeon's monsters, its rewards and the items paid on entry,
 * with the entry widgets of the first two. Each panel holds a template, the entries cloned from it
 * and the records last shown. The page reaches them through the base interface: Init, then
 * UpdateInfo for each chosen dungeon, and UnInit at the end.
 */
#pragma once

#include "base/list.h"
#include "base/shared.h"
#include "base/vector.h"
#include "player/record_lists.h"
#include "screens/event_dungeon/uied_detail_base.h"
#include "ui/widgets/ui_card_small_list_item.h"
#include "ui/widgets/ui_reward_list_item.h"

// The detail panels of the information column: monsters, rewards and the paid items of the entrance.
namespace zqd {

class UISprite;

// A monster of the dungeon as a small card, whose touch shows its name.
class UIED_MonsterContents : public UICardSmallListItem {
    ZQD_COMPONENT(UIED_MonsterContents, UICardSmallListItem);

public:
    using UICardSmallListItem::Setup;
    void Init() override;
    // Takes the card, level and enchant from the record; the inherited overloads stay visible
    // through the using line above.
    void Setup(const CS_EventDungeonMonsterData& monster);
    void OnClick();

    Vector3 m_CardSmallScale{0.7f, 0.7f, 1};
};

// Shows one small card per monster and hides itself when there are none.
class UIED_Monsters : public UIED_DetailBase {
    ZQD_COMPONENT(UIED_Monsters, UIED_DetailBase);

public:
    void Init(const Ref<PAGE_EventDungeon>& page) override;
    void UnInit() override;
    void UpdateInfo(const Shared<CS_EventDungeonData>& data) override;

    const List<Ref<UIED_MonsterContents>>& MonsterContents() const { return mMonsterContents; }

    Ref<UIWidget> m_MosterTable;
    Ref<UIED_MonsterContents> m_Template;

private:
    // May be longer than the monster list, since hidden entries of an earlier dungeon remain in
    // it.
    List<Ref<UIED_MonsterContents>> mMonsterContents;
    List<Shared<CS_EventDungeonMonsterData>> mMonsterList;
};

// A reward of the dungeon, of its current battle event, or its experience.
class UIED_RewardContents : public UIRewardListItem {
    ZQD_COMPONENT(UIED_RewardContents, UIRewardListItem);

public:
    // One element of the reward panel. The list builder fills one of the three parts and leaves
    // the others null or 0.
    struct RewardContainer {
        Shared<CS_EventDungeonRewardData> dungeon_reward;
        Shared<CS_RewardData> event_reward;
        float reward_exp_value = 0;
    };

    using UIRewardListItem::Setup;
    void Setup(const RewardContainer& container);
    void Tooltip_Draw(bool show) override;

    float Exp() const { return mExp; }

    Ref<UISprite> m_EventIcon;

private:
    // Above 0 only while the entry shows experience; the tooltip uses this to choose its text.
    float mExp = 0;
};

// Merges experience, dungeon rewards and event rewards into one row of entries.
class UIED_Rewards : public UIED_DetailBase {
    ZQD_COMPONENT(UIED_Rewards, UIED_DetailBase);

public:
    using RewardContainer = UIED_RewardContents::RewardContainer;

    void Init(const Ref<PAGE_EventDungeon>& page) override;
    void UnInit() override;
    void UpdateInfo(const Shared<CS_EventDungeonData>& data) override;

    const List<RewardContainer>& CurrentList() const { return mCurrentList; }
    const List<Ref<UIED_RewardContents>>& RewardContents() const { return mRewardContents; }

    Ref<UIED_RewardContents> m_Template;
    Ref<UIWidget> m_RewardTable;

private:
    // Rebuilt on each update with a record; element i is drawn by entry i of the list below.
    List<RewardContainer> mCurrentList;
    List<Ref<UIED_RewardContents>> mRewardContents;
};

// The game items that the entry takes.
class UIED_PaidGameItem : public UIED_DetailBase {
    ZQD_COMPONENT(UIED_PaidGameItem, UIED_DetailBase);

public:
    void Init(const Ref<PAGE_EventDungeon>& page) override;
    void UnInit() override;
    void UpdateInfo(const Shared<CS_EventDungeonData>& data) override;

    Ref<UIRewardListItem> m_Template;
    Ref<UIWidget> m_ItemTable;

private:
    // A copy of the record's list, whose elements are still shared with the record.
    List<Shared<CS_PaidGameItemData>> mCurrentList;
    List<Ref<UIRewardListItem>> mItemContents;
};

}  // namespace zqd
