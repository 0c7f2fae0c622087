/*
 * Shows who cleared a soul tower floor, as a popup with a recycled list of rows, for either tower.
 * Two static openers pack the data into a property, and Init tells the towers apart by whether
 * that property carries pair data. First tower data is turned into rows with ranks beforehand,
 * while second tower entries are shown as they come. The scroll then calls back to prepare, fill
 * and release rows, and each fill must overwrite or hide what the row showed for another player.
 */
#include "screens/soul_tower/popup_soul_tower_floor_rank.h"

#include "base/guards.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/battle_card.h"
#include "net/packets/soul_tower.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "tables/client_string_data.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/tooltips/tooltip_user_info.h"
#include "ui/ui_color.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UISoulTowerFloorRankItem) {
    ZQD_FIELDS(m_Frame, m_FaceParent, m_Nickname, m_RankImage, m_RankNum, m_RankText, m_ClearTime, m_ClearStars);
    ZQD_HANDLERS(OnUserClicked);
}

ZQD_DESCRIBE(POPUP_SoulTowerFloorRank) {
    ZQD_FIELDS(m_Title, m_ScrollView, m_RowTemplate);
}

namespace {

// Only the first clear star fades: the others follow it in the row template.
void SetFirstStarAlpha(const List<Ref<UISpriteMulti>>& stars, float alpha) {
    // A template without stars is allowed: the first entry then comes back empty and nothing
    // fades.
    const Ref<UISpriteMulti> star = stars.AtOr(0);
    if (!star) return;
    if (const Ref<UIWidget> widget = star->Object().GetComponent<UIWidget>()) widget->SetAlpha(alpha);
}

}  // namespace

// A row

void UISoulTowerFloorRankItem::Init() {
    // A row that already has its card keeps it, so calling this twice does no harm.
    if (mCardSmall) return;
    // The popup put a card into the row template, so every row carries its own.
    for (const Ref<SceneObject>& child : m_FaceParent->Object().Children()) {
        // Assigns and tests in one step, stopping at the first child that has a card. If none has,
        // mCardSmall stays null, which ShowCard and both setups allow for.
        if ((mCardSmall = child->GetComponent<UI_CardSmall>())) break;
    }
    if (mCardSmall) mCardSmall->Init();
}

void UISoulTowerFloorRankItem::ShowCard(bool show) {
    if (mCardSmall) mCardSmall->SetActiveUI(show);
}

// The position in the list picks the frame, while the rank text shows row.rank. Two players tied
// at rank 1 therefore both read rank 1, but just the upper one gets the winner's frame.
void UISoulTowerFloorRankItem::Setup_Tower_1(int position, const PairRankData& row) {
    // A recycled row may have shown a second tower player; clearing the entry makes OnUserClicked
    // do nothing for this row.
    mTower2RankData = nullptr;
    SetFirstStarAlpha(m_ClearStars, 0);
    m_Frame->SetActiveIndex(position == 1 ? 0 : 1);
    // The index order is the reverse of the frame's: the winner is 0 in the frame and 1 in the
    // rank image.
    m_RankImage->SetActiveIndex(position == 1 ? 1 : 0);
    m_RankNum->SetText("POPUP_SoulTowerFloorRank_RankNum", {position});

    // A plain pointer is enough, because the row passed in owns the data for the length of this
    // call. Either source can supply the user, and the one that does also decides which rank text
    // is used.
    const P_SoulTowerFloorUserData* user = row.user_data.Get();
    const char* key = "POPUP_SoulTowerFloorRank_Rank";
    if (!user) {
        user = row.rank_user_data.Get();
        key = "POPUP_SoulTowerFloorRank_SeasonRank";
    }
    if (!user) {
        // A row without a user shows no one's card.
        ShowCard(false);
        return;
    }
    m_Nickname->SetText(PlayerText(user->nickname));
    m_RankText->SetText(key, {UIColor::GetColorizePreSetString(ToText(row.rank), UIColor::eCOLOR_PRE_SET::GreenGra)});
    m_ClearTime->SetText(HalvTime::ParserByMinSec(user->clear_time_seconds, true));
    ShowCard(true);
    if (mCardSmall) mCardSmall->Setup(user->key_card_idn, false);
}

// Goes by the rank in the entry and not by the list position, so tied winners all get the winner's
// look. The entry is kept for OnUserClicked, which builds its tooltip from it.
void UISoulTowerFloorRankItem::Setup_Tower_2(const Shared<P_SoulTower2FloorRankData>& entry) {
    mTower2RankData = entry;
    SetFirstStarAlpha(m_ClearStars, 1);
    if (!entry) return;
    const bool first = entry->rank == 1;
    m_Frame->SetActiveIndex(first ? 0 : 1);
    m_RankImage->SetActiveIndex(first ? 1 : 0);
    const std::string rank = UIColor::GetColorizePreSetString(
        ToText(entry->rank), first ? UIColor::eCOLOR_PRE_SET::GoldGraStrong : UIColor::eCOLOR_PRE_SET::BeigeGraStrong);
    m_RankNum->SetText("POPUP_SoulTowerFloorRank_RankNum", {rank});
    m_RankText->SetText("");
    for (int i = 0; i < m_ClearStars.Count(); ++i) {
        // Star i is lit while i is below the count: with three stars and a count of 2 the indices
        // are 1, 1, 0. Unlit stars are set too, since a recycled row may have had them lit.
        if (m_ClearStars[i]) m_ClearStars[i]->SetActiveIndex(i < entry->first_clear_star ? 1 : 0);
    }
    m_Nickname->SetText(
        TableText("POPUP_SoulTowerFloorRank_UserNameWithLevel", int{entry->user_level}, PlayerText(entry->nickname)));
    m_ClearTime->SetText("POPUP_SoulTowerFloorRank_Tower2_ClearRankingTime", {entry->first_clear_time});
    // The first card stands for the player. A missing list, an empty list and an empty first slot
    // all end in null, which hides the card.
    const Shared<P_SoulTower2FloorRankCardData> lead =
        entry->card_list && !entry->card_list->IsEmpty() ? (*entry->card_list)[0] : nullptr;
    // A recycled row would otherwise keep the face of the player shown before.
    ShowCard(lead != nullptr);
    if (lead && mCardSmall) mCardSmall->Setup(lead->card_idn, false);
}

void UISoulTowerFloorRankItem::OnUserClicked() {
    // Rows of the first tower stop here, as Setup_Tower_1 clears the entry, and so do players
    // without cards.
    if (!mTower2RankData || !mTower2RankData->card_list || mTower2RankData->card_list->IsEmpty()) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    const P_SoulTower2FloorRankData& entry = *mTower2RankData;
    const auto cards = ShareList<Shared<CS_CardBaseShortData>>();
    const auto supporters = ShareList<eSUPPORTER_TYPE>();
    for (const Shared<P_SoulTower2FloorRankCardData>& card : *entry.card_list) {
        // Skipping an empty card skips its supporter too, so both lists stay the same length and
        // match by index.
        if (!card) continue;
        // Copies just the base part of the card, which gives the tooltip objects of its own, apart
        // from the ranking data.
        cards->Add(MakeShared<CS_CardBaseShortData>(static_cast<const CS_CardBaseShortData&>(*card)));
        supporters->Add(card->support_type);
    }
    const auto property = TooltipProperty::POP<TooltipUserInfoProperty>();
    property->Setup(entry.user_level, entry.nickname, (*entry.card_list)[0]->card_idn, cards, supporters, m_FaceParent,
                    "");
    TooltipManager::Instance().Open(property);
}

// The popup

void POPUP_SoulTowerFloorRank::OpenPopup(const Shared<FloorUserPairData>& pair_data) {
    // The pair data must not be null, because Init would then take the popup for a second tower
    // one.
    const auto request = MakeShared<PopupSoulTowerFloorRankProperty>();
    request->m_PairData = pair_data;
    request->m_Floor = 0;
    PopupManager::Instance().OpenPopup(request);
}

// Leaves the pair data unset, which is what marks the request as a second tower one.
void POPUP_SoulTowerFloorRank::OpenPopupTower2(int floor, const List<Shared<P_SoulTower2FloorRankData>>& rank_list) {
    const auto request = MakeShared<PopupSoulTowerFloorRankProperty>();
    request->m_Floor = floor;
    request->m_Tower2RankList = rank_list;
    PopupManager::Instance().OpenPopup(request);
}

// A user list wins over a rank list if both are present, and with neither the result is empty. The
// two kinds fill different fields of the row, which Setup_Tower_1 later uses to pick the text.
List<POPUP_SoulTowerFloorRank::PairRankData> POPUP_SoulTowerFloorRank::MakeTower1Rows(
    const FloorUserPairData& pair_data) {
    List<PairRankData> rows;
    if (pair_data.m_UserList) {
        // Equal times share a rank, and the next time takes the next number.
        int64_t rank = 0;
        std::optional<float> previous;
        for (const Shared<P_SoulTowerFloorUserData>& user : *pair_data.m_UserList) {
            if (!user) continue;
            // Compares with the previous user only, so equal times must already stand next to each
            // other. Times of 60, 60 and 75 give the ranks 1, 1 and 2. Empty entries are skipped
            // above and use up no rank.
            if (!previous || *previous != user->clear_time_seconds) ++rank;
            previous = user->clear_time_seconds;
            rows.Add({.rank = rank, .user_data = user});
        }
    } else if (pair_data.m_RankList) {
        for (const Shared<P_SoulTowerFloorUserRankData>& entry : *pair_data.m_RankList) {
            // The ranking is taken over as delivered, not counted here.
            if (entry) rows.Add({.rank = entry->ranking, .rank_user_data = entry});
        }
    }
    return rows;
}

void POPUP_SoulTowerFloorRank::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    mIsTower1 = mProp->m_PairData != nullptr;
    int count = 0;
    if (mIsTower1) {
        const FloorUserPairData& pair = *mProp->m_PairData;
        m_Title->SetText("POPUP_SoulTowerFloorRank_Title", {pair.m_Floor});
        mTower_1_List = MakeTower1Rows(pair);
        count = mTower_1_List.Count();
    } else {
        mFloor = mProp->m_Floor;
        mTower_2_RankList = mProp->m_Tower2RankList;
        m_Title->SetText("POPUP_SoulTowerFloorRank_Tower2_ClearRankingTitle", {mFloor});
        count = mTower_2_RankList.Count();
    }
    // Must happen before the scroll is set up, because rows get their card from the template. The
    // test keeps a repeated Init from adding a second card.
    if (!mRankerFace) {
        mRankerFace = PrefabManager::Instance().TakeUI<UI_CardSmall>(&m_RowTemplate->m_FaceParent->Object());
        mRankerFace->AddWidgetsDepth(20, 50);
    }
    m_ScrollView->Init(count, Bind(this, &POPUP_SoulTowerFloorRank::ScrollInitDelegate),
                       Bind(this, &POPUP_SoulTowerFloorRank::ScrollRemoveDelegate),
                       Bind(this, &POPUP_SoulTowerFloorRank::ScrollChangeIndexDelegate));
}

void POPUP_SoulTowerFloorRank::Begin() {
    m_ScrollView->Refresh();
}

void POPUP_SoulTowerFloorRank::UnInit() {
    // The rows go first, then the card in the template, and the base class last.
    m_ScrollView->ItemDestroy();
    mRankerFace.Reset();
    PopupBase::UnInit();
}

void POPUP_SoulTowerFloorRank::ScrollInitDelegate(const Items& items) {
    for (const Shared<DP2ListItemBase>& item : items) {
        if (const auto row = item->ItemComponent<UISoulTowerFloorRankItem>()) row->Init();
    }
}

void POPUP_SoulTowerFloorRank::ScrollChangeIndexDelegate(const Items& items) {
    for (const Shared<DP2ListItemBase>& item : items) {
        // Rows whose content is still right are passed over, which saves filling them again.
        if (!item->NeedRefresh) continue;
        const auto row = item->ItemComponent<UISoulTowerFloorRankItem>();
        if (!row) continue;
        const int index = item->Index();
        if (mIsTower1 && index >= 0 && index < mTower_1_List.Count()) {
            // List indices start at 0 and shown positions at 1, so index 0 becomes position 1 and
            // gets the winner's frame.
            row->Setup_Tower_1(index + 1, mTower_1_List[index]);
        } else if (!mIsTower1 && index >= 0 && index < mTower_2_RankList.Count()) {
            row->Setup_Tower_2(mTower_2_RankList[index]);
        } else {
            // An index outside the list skips the line below, so the row stays marked and gets
            // another chance at the next call.
            continue;
        }
        item->NeedRefresh = false;
    }
}

void POPUP_SoulTowerFloorRank::ScrollRemoveDelegate(const Items& items) {
    EachRow<UISoulTowerFloorRankItem>(items, [](UISoulTowerFloorRankItem& row) { row.UnInit(); });
}

}  // namespace zqd
