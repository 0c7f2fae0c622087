/*
 * Holds the steps that battle-end panels share. For rewards, ListRewards orders the rows,
 * AddReward clones an item for one, RevealRewards shows the items in turn and ReleaseRewards
 * destroys them. For experience, ShowAccountBefore draws the state before the battle,
 * AccountExpMove works out the change and PlayExpAni animates it. The functions keep no state of
 * their own: it lives in the widgets passed in and in the player singletons.
 */
#include "screens/results/result_panel_parts.h"

#include <cmath>

#include "base/checked.h"
#include "base/format.h"
#include "base/guards.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/clip_player.h"
#include "net/packets/card_data.h"
#include "net/packets/config.h"
#include "net/packets/lookup.h"
#include "net/packets/reward.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_game_buff_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "qjlib/qjx_text.h"
#include "system/global_data.h"
#include "system/url_data.h"
#include "tables/images_info.h"
#include "ui/anim/frame_numeric.h"
#include "ui/anim/sound_manager.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_game_buff_tip.h"
#include "ui/widgets/ui_reward_list_item.h"
#include "ui/widgets/uipwdr_card_result_group.h"
#include "ui/widgets/uipwdr_reward_result.h"

namespace zqd {

namespace {

constexpr float kLastLevelSeconds = 0.5f;

bool IsCardPiece(eREWARD_TYPE type) {
    return type == eREWARD_TYPE::CardPieceGrade || type == eREWARD_TYPE::CardPieceIDN;
}

bool IsEquipment(eREWARD_TYPE type) {
    return type == eREWARD_TYPE::EquipmentGR || type == eREWARD_TYPE::EquipmentIDN;
}

}  // namespace

// Showing hides the buttons and leaves them so; opened is the caller's hook for what follows the
// clip. It runs at once when Play returns false, so a clip that does not play cannot hold the
// panel up.
void ResultPanelParts::ShowPanel(bool show, const Ref<UIWidget>& root, const Ref<ClipPlayer>& animation,
                                 const Ref<UIWidget>& buttons, const Action& opened) {
    if (!show) {
        root->SetAlpha(0.01f);
        return;
    }
    root->SetAlpha(1);
    buttons->SetAlpha(0);
    if (!animation->Play("Open", opened) && opened) opened();
}

bool ResultPanelParts::HasConfigFlag(eGameConfigFlag flag) {
    const Shared<CS_GameConfig> config = PlayerData::Instance().GameConfig();
    return config && config->HasFlag(flag);
}

// No config gives 0, and the level checks below then take the max-level branch: a level of 1 is
// not below 0.
int ResultPanelParts::AccountLevelMax() {
    const Shared<CS_GameConfig> config = PlayerData::Instance().GameConfig();
    return config ? config->account_level_max : 0;
}

std::string ResultPanelParts::WholePercent(float amount) {
    return Format("{0}%", RoundToInt(amount * 100));
}

// Appends to rows without clearing them: gold, then the rune if there is one, then the rest in
// their given order. Piece, gold, equipment with a rune comes out as gold, rune, piece, equipment.
void ResultPanelParts::ListRewards(const List<Shared<CS_RewardData>>& rewards, const Shared<CS_RewardData>& rune,
                                   const List<Ref<UIGameBuffTip>>& tips, List<Shared<CS_RewardData>>& rows) {
    PlayerGameBuffData& buffs = PlayerGameBuffData::Instance();
    int prepared = 0;
    // Spends a tip only on a category with an active buff, from the front: with gold inactive and
    // equipment active, equipment gets tips[0]. False means that nothing was prepared.
    const auto prepare_tip = [&](eGameBuffIconCategory category) {
        if (prepared >= tips.Count()) return false;
        const SharedRecords<CS_GameBuffData> active = buffs.GetGameBuff(category);
        if (!active || active->IsEmpty()) return false;
        tips[prepared++]->PreSetupBuffOnly(*active, category);
        return true;
    };
    if (const Shared<CS_RewardData> gold = FirstWith(rewards, &CS_RewardData::reward_type, eREWARD_TYPE::Gold)) {
        rows.Add(gold);
        prepare_tip(eGameBuffIconCategory::gamebuff_goldup);
    }
    if (rune) rows.Add(rune);
    bool piece_tip = false;
    bool equipment_tip = false;
    for (const Shared<CS_RewardData>& reward : rewards) {
        if (reward->reward_type == eREWARD_TYPE::Gold) continue;
        rows.Add(reward);
        // Set only when a tip was prepared, so several pieces share one tip.
        if (!piece_tip && IsCardPiece(reward->reward_type))
            piece_tip = prepare_tip(eGameBuffIconCategory::gamebuff_cpdrop);
        if (!equipment_tip && IsEquipment(reward->reward_type))
            equipment_tip = prepare_tip(eGameBuffIconCategory::gamebuff_equipdrop);
    }
}

bool ResultPanelParts::ShowRewardRow(UIScrollView& scroll, const SharedList<Shared<CS_RewardData>>& rewards) {
    const bool any = rewards && !rewards->IsEmpty();
    scroll.Panel()->SetAlpha(any ? 1 : 0);
    return any;
}

// Call it after the last AddReward: the grid is laid out once, from what it holds by then.
void ResultPanelParts::LayOutRewardRow(const Component& source, UIGrid& grid) {
    source.Object().SetActive(false);
    grid.Reposition();
}

template <class Item>
Ref<Item> ResultPanelParts::AddReward(const Item& source, UIGrid& grid, const Shared<CS_RewardData>& reward) {
    const Ref<SceneObject> copy = source.Object().Clone(&grid.Object());
    copy->SetLocalPosition({});
    copy->SetLocalScale({1, 1, 1});
    // The source may already be off, as LayOutRewardRow leaves it, and the copy has to show
    // regardless.
    copy->SetActive(true);
    const Ref<Item> item = copy->template GetComponent<Item>();
    item->Init(reward);
    return item;
}

// UnInit comes before Destroy, while the item still exists to clean up. Entries already gone are
// skipped, and the emptied list makes a second call do nothing.
template <class Item>
void ResultPanelParts::ReleaseRewards(List<Ref<Item>>& items) {
    for (const Ref<Item>& item : items) {
        if (!item) continue;
        item->UnInit();
        item->Object().Destroy();
    }
    items.Clear();
}

// Shifts the grid by half the distance between its first and last cell: three cells of 100 give
// (100 - 300) / 2 = -100. A row exactly as wide as the view is still centred; a wider one is left
// for RevealRewards to scroll.
void ResultPanelParts::CentreRowThatFits(UIScrollView& scroll, UIGrid& grid, int count) {
    const float row = grid.cell.x * static_cast<float>(count);
    if (row > scroll.Panel()->ViewSize().x) return;
    Vector3 at = grid.Object().LocalPosition();
    at.x = (grid.cell.x - row) / 2;
    grid.Object().SetLocalPosition(at);
}

namespace {

// RevealRewards picks an overload by item type, so a new item type needs its own Appear as well as
// the explicit instantiations below.
void Appear(UIPWDR_RewardResult& item) {
    item.PlayActive(0);
}

void Appear(UIRewardListItem& item) {
    item.Setup();
    item.m_RewardRoot->SetAlpha(1);
}

}  // namespace

// The list is taken by value because the routine runs on after the call. Items are used unchecked
// after each wait, so stop the routine before ReleaseRewards destroys them.
template <class Item>
Routine ResultPanelParts::RevealRewards(Ref<UIScrollView> scroll, Ref<UIGrid> grid, List<Ref<Item>> items,
                                        float interval) {
    if (items.IsEmpty()) co_return;
    const float view_width = scroll->Panel()->ViewSize().x;
    const float cell = grid->cell.x;
    CentreRowThatFits(*scroll, *grid, items.Count());
    float running = 0;
    for (const Ref<Item>& item : items) {
        running += cell;
        // With a view of 500 and cells of 100, five items fit; the sixth makes 600 and moves the
        // row by one cell, as does each later one.
        if (running > view_width) scroll->MoveRelative({-cell, 0, 0});
        Appear(*item);
        co_await WaitSeconds(interval);
    }
}

// The template bodies are in this file, so other files can link only against the item types
// instantiated here.
template Ref<UIPWDR_RewardResult> ResultPanelParts::AddReward(const UIPWDR_RewardResult&, UIGrid&,
                                                              const Shared<CS_RewardData>&);
template Ref<UIRewardListItem> ResultPanelParts::AddReward(const UIRewardListItem&, UIGrid&,
                                                           const Shared<CS_RewardData>&);
template void ResultPanelParts::ReleaseRewards(List<Ref<UIPWDR_RewardResult>>&);
template void ResultPanelParts::ReleaseRewards(List<Ref<UIRewardListItem>>&);
template Routine ResultPanelParts::RevealRewards(Ref<UIScrollView>, Ref<UIGrid>, List<Ref<UIPWDR_RewardResult>>, float);
template Routine ResultPanelParts::RevealRewards(Ref<UIScrollView>, Ref<UIGrid>, List<Ref<UIRewardListItem>>, float);

// Passes only the CardIDN rewards on and waits for their processing. The config flag, or a lack of
// such rewards, ends it at once.
Routine ResultPanelParts::PresentCardRewards(List<Shared<CS_RewardData>> rewards,
                                             Shared<CS_RewardApplyData> apply_data) {
    if (HasConfigFlag(eGameConfigFlag::DisableDungeonRewardCardEffect)) co_return;
    const auto cards = ShareList<Shared<CS_RewardData>>();
    for (const Shared<CS_RewardData>& reward : rewards) {
        if (reward->reward_type == eREWARD_TYPE::CardIDN) cards->Add(reward);
    }
    if (cards->IsEmpty()) co_return;
    co_await PlayerData::Instance().RealRewardProcess(cards, apply_data, false, eREWARD_EFFECT_ID::UI_GetItem);
}

// The cards' group sits in row 0, which is read only after Refresh. The list becomes visible even
// when the group or exp_data is missing; only the update is dropped.
void ResultPanelParts::UpdateCardResult(UIDraggablePanel2& list, const Shared<CS_ExpData>& exp_data, float seconds,
                                        const std::string& effect) {
    list.Panel()->SetAlpha(1);
    list.Refresh(1);
    const Shared<DP2ListItemBase> item = list.GetItem(0);
    const Ref<UIPWDR_CardResultGroup> group = item ? item->ItemComponent<UIPWDR_CardResultGroup>() : nullptr;
    if (!group || !exp_data) return;
    PlayerCardData& cards = PlayerCardData::Instance();
    for (const Shared<CS_CardExpData>& entry : OrEmpty(exp_data->card_exp_list)) {
        // A card that has left the collection since has nothing to show.
        const Shared<CS_CardData> card = cards.GetCard(entry->card_idn);
        if (!card) continue;
        group->UpdateExpAndLevel(card->card_idn, card->GetNextLevelExpAmount(), card->level, seconds, effect);
    }
    // These cards carry their own values, so the collection is not asked. They go second, so a
    // card in both lists is updated last from here.
    for (const Shared<CS_CardData>& card : OrEmpty(exp_data->update_card_list))
        group->UpdateExpAndLevel(card->card_idn, card->GetNextLevelExpAmount(), card->level, seconds, effect);
}

void ResultPanelParts::InitCardGroups(const UIDraggablePanel2::Items& items) {
    for (const auto& item : items) {
        if (const auto group = item->ItemComponent<UIPWDR_CardResultGroup>()) group->Init();
    }
}

void ResultPanelParts::UnInitCardGroups(const UIDraggablePanel2::Items& items) {
    EachRow<UIPWDR_CardResultGroup>(items, [](UIPWDR_CardResultGroup& row) { row.UnInit(); });
}

// The callback holds before by value, so the snapshot lives as long as the callback does. The list
// stays transparent until UpdateCardResult shows it.
void ResultPanelParts::InitCardList(UIDraggablePanel2& list, const Trackable* owner,
                                    const Shared<BattleData::PrevBattleInfo>& before) {
    list.Init(1, &InitCardGroups, &UnInitCardGroups, Bind(owner, [before](const UIDraggablePanel2::Items& items) {
                  for (const auto& item : items) {
                      if (!item->NeedRefresh) continue;
                      const auto group = item->ItemComponent<UIPWDR_CardResultGroup>();
                      if (group && before) group->Setup(0, before->m_BattleCardList);
                  }
              }));
    list.Panel()->SetAlpha(0);
}

// Without a snapshot, the current level and an empty bar stand in. A level at the maximum shows a
// full bar, whatever the stored amount.
void ResultPanelParts::ShowAccountBefore(const ExpBar& bar, const Ref<UILabel>& name,
                                         const Shared<BattleData::PrevBattleInfo>& before) {
    PlayerData& player = PlayerData::Instance();
    const int level_before = before ? before->m_AccountLevel : player.AccountLevel();
    name->SetText(PlayerText(player.AccountNickName()));
    bar.level->SetText(GlobalData::GetLocalizeText(bar.level_key, level_before));
    if (level_before < AccountLevelMax()) {
        const float amount = before ? before->m_AccountExpAmount : 0.0f;
        bar.bar->SetValue(amount);
        bar.percent->SetText(WholePercent(amount));
        return;
    }
    bar.bar->SetValue(1);
    bar.percent->SetText(GlobalData::GetLocalizeText(bar.max_level_key));
}

// The account's current level decides, not an animated one, so an account now at the maximum shows
// a full bar for any value passed.
void ResultPanelParts::DrawExp(const ExpBar& bar, float value) {
    if (PlayerData::Instance().AccountLevel() >= AccountLevelMax()) {
        bar.bar->SetValue(1);
        bar.percent->SetText(GlobalData::GetLocalizeText(bar.max_level_key));
        return;
    }
    bar.bar->SetValue(value);
    bar.percent->SetText(QJX_Text::PercentDetailString(value, 2));
}

void ResultPanelParts::DrawExp(const ExpBar& bar, const ExpTiming& timing, float value) {
    if (!timing.whole_percent) {
        DrawExp(bar, value);
        return;
    }
    bar.bar->SetValue(value);
    bar.percent->SetText(WholePercent(value));
}

// Shows the pictures in turn. The stored index is the next one to show and may equal the count:
// with three images, a stored 3 fails the range test and becomes 0, and 1 is stored. Without a row
// or images the widgets are left untouched.
void ResultPanelParts::LoadDefeatTip(const Ref<QJUI_ImageLoader>& loader, const Ref<UILabel>& title,
                                     const Ref<UILabel>& description, const std::string& prefix) {
    const Shared<ImagesInfo> row = ImagesInfoManager::Instance().GetInfoByStrKey("POPUP_BattleDefeat");
    if (!row || row->GetImageCount() == 0) return;
    PlayerData& player = PlayerData::Instance();
    int index = player.LastDefeatImage();
    if (index < 0 || index >= row->GetImageCount()) index = 0;
    const ImageNameInfo& entry = *row->ImageList()[index];
    player.SetLastDefeatImage(index + 1);

    const URLData::Image image = URLData::GetDefeatImage(entry.Image);
    loader->UnSet();
    loader->Setup(image.tag, image.url, image.file_path);
    // The key uses the entry's ID, not its index, so text and picture come from the same entry:
    // prefix X and ID 4 give X_Tip4_Title.
    title->SetText(GlobalData::GetLocalizeText(Format("{0}_Tip{1}_Title", prefix, entry.ID)));
    description->SetText(GlobalData::GetLocalizeText(Format("{0}_Tip{1}_Description", prefix, entry.ID)));
}

// A move from level 12 to 14 gives levels 2. Without level_data the end stays at the player's
// current amount; with it, exp is also needed to place the end within the new level.
ResultPanelParts::ExpMove ResultPanelParts::AccountExpMove(const Shared<BattleData::PrevBattleInfo>& before,
                                                           const Shared<CS_AccountLevelData>& level_data,
                                                           const Shared<CS_ExpData>& exp) {
    const PlayerData& player = PlayerData::Instance();
    ExpMove move;
    move.begin = before ? before->m_AccountExpAmount : 0.0f;
    move.level_before = before ? before->m_AccountLevel : player.AccountLevel();
    move.now = player.GetAccountNextLevelExpAmount();
    move.end = move.now;
    if (level_data) {
        move.levels = level_data->account_level - move.level_before;
        if (exp) move.end = level_data->GetAmount(exp->account_exp);
    }
    return move;
}

// bar and timing are copies because the routine runs on after the call, when references could be
// gone. A gain of two levels from 0.4 to an end of 0.3 fills 0.4 to 1, then 0 to 1 once, then 0 to
// 0.3.
Routine ResultPanelParts::PlayExpAni(ExpBar bar, ExpTiming timing, float begin, float end, int level_before,
                                     int levels) {
    SoundManager::Instance().PlayLoop(eSoundPreload::UI_GaugeUp, timing.loop_id, 1.0f);
    if (levels < 1) {
        FrameNumericFloat counter(begin, end, timing.plain_seconds);
        while (true) {
            const bool ended = counter.Update();
            DrawExp(bar, timing, counter.Value());
            if (ended) co_return;
            co_await NextFrame();
        }
    }
    const int level_after = level_before + levels;
    FrameNumeric level_counter(level_before, level_after, timing.level_count_seconds);
    FrameNumericFloat sweep(begin, 1.0f, timing.fill_seconds);
    sweep.SetLoopCount(levels - 1, 0.0f, 1.0f);
    while (true) {
        const bool ended = sweep.Update();
        level_counter.Update();
        if (timing.count_level) bar.level->SetText(GlobalData::GetLocalizeText(bar.level_key, level_counter.Value()));
        bar.bar->SetValue(sweep.Value());
        bar.percent->SetText(timing.whole_percent ? WholePercent(sweep.Value())
                                                  : QJX_Text::PercentDetailString(sweep.Value(), 2));
        if (ended) break;
        co_await NextFrame();
    }
    // The two counters have durations of their own and the loop ends with the sweep, so the final
    // level is written here in case the level counter was still short of it.
    if (timing.count_level) bar.level->SetText(GlobalData::GetLocalizeText(bar.level_key, level_after));
    FrameNumericFloat remainder(0.0f, end, kLastLevelSeconds);
    DrawExp(bar, timing, 0.0f);
    while (true) {
        co_await NextFrame();
        const bool ended = remainder.Update();
        DrawExp(bar, timing, remainder.Value());
        if (ended) co_return;
    }
}

}  // namespace zqd
