/*
 * Fills three panels of a dungeon's details from its record: monsters, rewards and the items that
 * entry costs. UpdateInfo hides a panel that has nothing to show; otherwise it walks the list and
 * gets one entry per element from a shared helper, which reuses earlier copies of the template
 * before cloning more. Entries left over from a longer list are hidden and kept, so the entry
 * lists only shrink in UnInit. Init must come first, because it hides the template that the copies
 * are made from.
 */
#include "screens/event_dungeon/uied_details.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/event_dungeon.h"
#include "player/player_event_dungeon_data.h"
#include "player/player_game_buff_data.h"
#include "system/global_data.h"
#include "ui/anim/sound_manager.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_reward_contents.h"

namespace zqd {

ZQD_DESCRIBE(UIED_MonsterContents) {
    ZQD_FIELDS(m_CardSmallScale);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(UIED_Monsters) {
    ZQD_FIELDS(m_MosterTable, m_Template);
}

ZQD_DESCRIBE(UIED_RewardContents) {
    ZQD_FIELDS(m_EventIcon);
}

ZQD_DESCRIBE(UIED_Rewards) {
    ZQD_FIELDS(m_Template, m_RewardTable);
}

ZQD_DESCRIBE(UIED_PaidGameItem) {
    ZQD_FIELDS(m_Template, m_ItemTable);
}

namespace {

// Entry i of a panel: the one made before, or a new copy of the template beside it.
template <class T>
Ref<T> EntryAt(List<Ref<T>>& entries, int index, const Ref<T>& source, bool& made) {
    // The index may be at most the current count, because a new entry is appended and not placed
    // at the index. The callers keep to this by counting up from 0.
    made = !entries.HasIndex(index);
    if (!made) {
        entries[index]->Object().SetActive(true);
        return entries[index];
    }
    // The source is the hidden template, so its copy has to be switched on before it can be seen.
    const Ref<SceneObject> copy = source->Object().Clone(source->Object().Parent());
    copy->SetActive(true);
    const Ref<T> entry = copy->template GetComponent<T>();
    entries.Add(entry);
    return entry;
}

// Hides the entries from the given index on: with 5 entries and 3 records, a call with 3 hides
// entries 3 and 4. A first index at or past the count does nothing.
template <class T>
void DeactivateFrom(const List<Ref<T>>& entries, int first) {
    for (int i = first; i < entries.Count(); ++i) entries[i]->Object().SetActive(false);
}

// Each entry releases its own things before its object is destroyed. Clearing the list afterwards
// makes the next update clone again from index 0.
template <class T>
void DestroyAll(List<Ref<T>>& entries) {
    for (const auto& entry : entries) {
        if (!entry) continue;
        entry->UnInit();
        entry->Object().Destroy();
    }
    entries.Clear();
}

}  // namespace

// Monsters

void UIED_MonsterContents::Init() {
    UICardSmallListItem::Init();
    // The card may still be absent after the base Init; the scale and tooltip settings are then
    // left out.
    if (!mCardSmall) return;
    mCardSmall->Object().SetLocalScale(m_CardSmallScale);
    mCardSmall->TooltipEnable = true;
    mCardSmall->SetTooltipNameOnlyName(true);
}

void UIED_MonsterContents::Setup(const CS_EventDungeonMonsterData& monster) {
    UICardSmallListItem::Setup(monster.monster_idn, monster.level, monster.enchant);
}

void UIED_MonsterContents::OnClick() {
    if (mCardSmall) mCardSmall->Object().SendMessage("Tooltip_Draw", true);
}

void UIED_Monsters::Init(const Ref<PAGE_EventDungeon>& page) {
    m_Template->Object().SetActive(false);
    UIED_DetailBase::Init(page);
}

void UIED_Monsters::UnInit() {
    for (const auto& entry : mMonsterContents) {
        if (!entry) continue;
        // The qualified name calls the base version directly, without virtual dispatch.
        entry->UICardSmallListItem::UnInit();
        entry->Object().Destroy();
    }
    mMonsterContents.Clear();
    mMonsterList.Clear();
}

void UIED_Monsters::UpdateInfo(const Shared<CS_EventDungeonData>& data) {
    // With no record or no monsters the panel just hides; its old entries stay for the next
    // dungeon.
    if (!data || data->monster_list.IsEmpty()) return SetActive(false);
    SetActive(true);
    mMonsterList = data->monster_list;
    for (int i = 0; i < mMonsterList.Count(); ++i) {
        bool made = false;
        const Ref<UIED_MonsterContents> entry = EntryAt(mMonsterContents, i, m_Template, made);
        // Reused cards are initialised again here too, unlike the reward entries, which get Init
        // once when they are made.
        entry->Init();
        entry->Setup(*mMonsterList[i]);
    }
    DeactivateFrom(mMonsterContents, mMonsterList.Count());
}

// Rewards

void UIED_RewardContents::Setup(const RewardContainer& container) {
    // The first part that is set decides what is drawn: dungeon reward, then event reward, then
    // experience. Each path also resets the event icon and the experience value, because the entry
    // may have shown another kind before.
    if (container.dungeon_reward) {
        m_EventIcon->SetAlpha(0);
        mExp = 0;
        const auto& reward = container.dungeon_reward;
        SetIsRandomCount(reward->is_random_count);
        if (reward->is_random_count) {
            // A random amount is passed on as count 0. The change is made on a copy, since the
            // record is shared with the dungeon's data.
            auto shown = MakeShared<CS_RewardData>(*reward);
            shown->reward_count = 0;
            return UIRewardListItem::Setup(shown);
        }
        PlayerGameBuffData& buffs = PlayerGameBuffData::Instance();
        // While the drop buff runs, the buffed count is shown. It goes into a copy as well;
        // written to the record, it would be raised again on every update.
        if (buffs.HasBuff(eGameBuffType::EventDungeonDrop)) {
            auto shown = MakeShared<CS_RewardData>(*reward);
            shown->reward_count = buffs.CalcBuffValue(eGameBuffType::EventDungeonDrop, reward->reward_count);
            return UIRewardListItem::Setup(shown);
        }
        return UIRewardListItem::Setup(reward);
    }
    if (container.event_reward) {
        mExp = 0;
        m_EventIcon->SetAlpha(1);
        SetIsRandomCount(false);
        return UIRewardListItem::Setup(container.event_reward);
    }
    if (container.reward_exp_value <= 0) return;
    m_EventIcon->SetAlpha(0);
    if (m_RewardFrame) m_RewardFrame->SetAlpha(1);
    mExp = container.reward_exp_value;
    // Experience has no reward record, so the earlier one is dropped and its contents hidden
    // before the icon is set by hand. Otherwise a reused entry would keep showing its old reward.
    mRewardData = nullptr;
    if (mRewardContents) mRewardContents->AllUIHide();
    m_RewardRoot->SetAlpha(1);
    m_RewardIcon->SetAlpha(1);
    m_RewardIcon->Setup("icon_rewardtype_Exp");
    m_RewardValue->SetText("");
}

void UIED_RewardContents::Tooltip_Draw(bool show) {
    if (!m_TooltipEnabled || mExp <= 0) return UIRewardListItem::Tooltip_Draw(show);
    // For experience the text opens on the call with false; the call with true does nothing.
    if (show) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    if (m_TooltipPressingTime > 0) TooltipManager::Instance().Close();
    const std::string body =
        m_TooltipDescriptionKey.empty()
            ? GlobalData::GetLocalizeText("Reward_COLORSET", GlobalData::GetLocalizeText("PAGE_EventDungeon_EXP"))
            : GlobalData::GetLocalizeText(m_TooltipDescriptionKey, std::string());
    OpenTextTooltip(body);
}

void UIED_Rewards::Init(const Ref<PAGE_EventDungeon>& page) {
    UIED_DetailBase::Init(page);
    m_Template->Object().SetActive(false);
}

void UIED_Rewards::UnInit() {
    DestroyAll(mRewardContents);
    mCurrentList.Clear();
}

void UIED_Rewards::UpdateInfo(const Shared<CS_EventDungeonData>& data) {
    if (!data) return SetActive(false);
    SetActive(true);
    const PlayerEventDungeonData& dungeons = PlayerEventDungeonData::Instance();
    SharedRecords<CS_EventDungeonRewardData> rewards = data->reward_list;
    // A linked dungeon, or one without a list of its own, takes the main dungeon's rewards when
    // its record asks for that. If the main record is not at hand, no dungeon rewards are listed.
    if ((data->is_linked_dungeon || !rewards) && data->reward_merge_parent) {
        const auto main = dungeons.GetDungeonData(data->main_dungeon_idn);
        rewards = main ? main->reward_list : nullptr;
    }

    mCurrentList.Clear();
    // Experience comes first, then dungeon rewards, then those of the running event. With
    // experience, two rewards and one event reward, the list has 4 elements, drawn by entries 0 to
    // 3.
    if (data->reward_exp_value > 0) mCurrentList.Add({nullptr, nullptr, data->reward_exp_value});
    for (const auto& reward : OrEmpty(rewards)) mCurrentList.Add({reward, nullptr, 0});
    if (const auto event = PlayerEventDungeonData::CurrentBattleEvent(*data)) {
        for (const auto& reward : OrEmpty(event->event_reward_list)) mCurrentList.Add({nullptr, reward, 0});
    }

    // All entries are hidden first; EntryAt switches those in use back on.
    DeactivateFrom(mRewardContents, 0);
    for (int i = 0; i < mCurrentList.Count(); ++i) {
        bool made = false;
        const Ref<UIED_RewardContents> entry = EntryAt(mRewardContents, i, m_Template, made);
        if (made) entry->Init(nullptr);
        entry->Setup(mCurrentList[i]);
    }
}

// Paid items

void UIED_PaidGameItem::Init(const Ref<PAGE_EventDungeon>& page) {
    UIED_DetailBase::Init(page);
    m_Template->Object().SetActive(false);
}

void UIED_PaidGameItem::UnInit() {
    DestroyAll(mItemContents);
    mCurrentList.Clear();
}

void UIED_PaidGameItem::UpdateInfo(const Shared<CS_EventDungeonData>& data) {
    const auto& items = data && data->entrance_data ? data->entrance_data->paid_gameitem_list : nullptr;
    if (IsNullOrEmpty(items)) return SetActive(false);
    SetActive(true);
    mCurrentList = *items;
    for (int i = 0; i < mCurrentList.Count(); ++i) {
        // Each paid item is wrapped as a game item reward, so that the common reward widget can
        // draw it.
        const auto reward =
            MakeShared<CS_RewardData>(eREWARD_TYPE::GameItem, mCurrentList[i]->item_idn, mCurrentList[i]->item_count);
        bool made = false;
        const Ref<UIRewardListItem> entry = EntryAt(mItemContents, i, m_Template, made);
        // A new entry receives the reward through Init and then draws it; a reused one is past
        // Init and takes it through Setup.
        if (made) {
            entry->Init(reward);
            entry->Setup();
        } else {
            entry->Setup(reward);
        }
    }
    DeactivateFrom(mItemContents, mCurrentList.Count());
}

}  // namespace zqd
