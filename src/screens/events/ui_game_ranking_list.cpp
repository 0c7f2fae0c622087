/*
 * Draws guild raid rankings by turning each record into a row according to its ranking type. The
 * list's Init fixes which faces (card, emblems) its rows may create and clones the template for
 * the player's own row. SetupRankDataList then stores the records and asks the scroll for rows,
 * whose callback reads the stored list and hands each record to the row's Setup. Rows are reused,
 * so Setup blanks a row before it draws anything.
 */
#include "screens/events/ui_game_ranking_list.h"

#include <algorithm>

#include "base/format.h"
#include "base/guards.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/common.h"
#include "net/packets/guild_battle.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "ui/framework/prefab_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ranking_rows.h"
#include "ui/widgets/row_face.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_guild_emblem.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIGameRankingListItem::DetailBase) {
    ZQD_FIELDS(m_Root, m_DetailTable, m_DetailIcon, m_DetailValue);
}
ZQD_DESCRIBE(UIGameRankingListItem::DetailTwo) {
    ZQD_FIELDS(m_Root, m_DetailTable, m_DetailIcon, m_DetailValue, m_DetailLeftIcon, m_DetailLeftValue,
               m_DetailLeftUIParent);
}
ZQD_DESCRIBE(UIGameRankingListItem) {
    ZQD_FIELDS(m_RankBG, m_DetailBG, m_RankFrame, m_RankNum, m_RankName, m_DetailOne, m_DetailTwo, m_CardSmallParent,
               m_GuildEmblemParent);
}
ZQD_DESCRIBE(UIGameRankingList) {
    ZQD_FIELDS(m_RootPanel, m_LoadingText, m_RankItemTemplate, m_RankScroll);
    ZQD_OPTIONAL_FIELDS(m_MyRankPosition);
}

namespace {

using eCOLOR = UIColor::eCOLOR_PRE_SET;

std::string GuildName(int level, const std::string& name) {
    return GlobalData::GetLocalizeText("COMMON_Ranking_GuildName", level, PlayerText(name));
}

std::string UserName(int level, const std::string& nickname) {
    return GlobalData::GetLocalizeText("COMMON_Ranking_UserName", level, PlayerText(nickname));
}

std::string Damage(int64_t damage) {
    return ToText(damage, "N0");
}

}  // namespace

// A row

void UIGameRankingListItem::Init(eCreateUIFlag flags, bool is_own) {
    // Only the flagged faces are created. The others stay empty, and the drawing code tests each
    // one before use, so a ranking type whose flag was left out shows its row without that face.
    if (HasAnyFlag(flags, eCreateUIFlag::CardSmall)) mCardSmall = MakeRowFace<UI_CardSmall>(m_CardSmallParent);
    if (HasAnyFlag(flags, eCreateUIFlag::GuildEmblem)) {
        mGuildEmblem = MakeRowFace<UI_GuildEmblem>(m_GuildEmblemParent);
    }
    if (HasAnyFlag(flags, eCreateUIFlag::GuildDetailEmblem)) {
        mGuildDetailEmblem = MakeRowFace<UI_GuildEmblem>(m_DetailTwo.m_DetailLeftUIParent);
    }
    m_RankBG->SetActiveIndex(is_own ? 1 : 0);
    m_DetailBG->SetActiveIndex(is_own ? 1 : 0);
    m_DetailOne.m_Root->SetAlpha(0);
    m_DetailTwo.m_Root->SetAlpha(0);
}

void UIGameRankingListItem::UnInit() {
    mCardSmall.Reset();
    mGuildEmblem.Reset();
    mGuildDetailEmblem.Reset();
}

// Setup begins with this, so a null record or an unhandled ranking type leaves a blank row, not
// the previous ranker's data.
void UIGameRankingListItem::SetupEmpty() {
    m_RankFrame->SetActiveIndex(0);
    m_RankNum->SetText("");
    m_RankName->SetText("");
    m_DetailOne.m_Root->SetAlpha(0);
    m_DetailTwo.m_Root->SetAlpha(0);
    m_CardSmallParent->SetAlpha(0);
    m_GuildEmblemParent->SetAlpha(0);
}

void UIGameRankingListItem::SetRankNum(int place) {
    // The place is itself the state index, and state 0 serves every place beyond the last state.
    // With four states, places 1 to 3 take states 1 to 3, while place 4 and place 50 both take
    // state 0.
    m_RankFrame->SetActiveIndex(place < m_RankFrame->Count() ? place : 0);
    const eCOLOR preset = place == 1   ? eCOLOR::GoldGraWeak
                          : place == 2 ? eCOLOR::WhiteGra
                          : place == 3 ? eCOLOR::GoldGraStrong
                                       : eCOLOR::BeigeGraWeak;
    m_RankNum->SetText(UIColor::GetColorizePreSetString(ToText(place), preset));
}

// Both layouts stay in the scene and only their alpha changes, so showing one must hide the other.
void UIGameRankingListItem::ShowDetail(const DetailBase& detail, const DetailBase& other) {
    detail.m_Root->SetAlpha(1);
    other.m_Root->SetAlpha(0);
}

void UIGameRankingListItem::SetDetailValue(const DetailBase& detail, bool finished, const std::string& text) {
    detail.m_DetailIcon->Sprite()->SetAlpha(1);
    detail.m_DetailIcon->SetActiveIndex(finished ? 1 : 0);
    detail.m_DetailValue->SetText(UIColor::GetColorizePreSetString(text, finished ? eCOLOR::Red : eCOLOR::Green));
    // The new text may differ in width from the old one, so the table is laid out again after the
    // text is set.
    LayoutBox::LayOutUnder(*detail.m_DetailTable);
}

void UIGameRankingListItem::ShowPlayer(int place, int level, const std::string& nickname, int key_card_idn) {
    SetRankNum(place);
    m_RankName->SetText(UserName(level, nickname));
    // Without the card flag the row still gets its place and name.
    if (!mCardSmall) return;
    m_CardSmallParent->SetAlpha(1);
    mCardSmall->Setup(key_card_idn, false);
}

void UIGameRankingListItem::Setup(const Shared<CS_GameRankingDataBase>& record) {
    SetupEmpty();
    if (!record) return;
    switch (record->ranking_type) {
        case eGameRankingType::GuildCrackBossGuild: {
            ShowDetail(m_DetailOne, m_DetailTwo);
            const auto guild = As<CS_RGCB_GuildRankData>(record);
            if (!guild) return;
            SetRankNum(guild->ranking);
            m_RankName->SetText(GuildName(guild->guild_level, guild->guild_name));
            if (mGuildEmblem) {
                m_GuildEmblemParent->SetAlpha(1);
                mGuildEmblem->Setup(guild->guild_emblem);
            }
            // A guild that finished the raid is shown by its clear time, one still fighting by its
            // total damage. The same flag picks the icon state and the colour in SetDetailValue.
            const std::string value =
                guild->is_finished ? GlobalData::GetLocalizeText("PAGE_Guild_RankingClearTime", guild->finished_time)
                                   : Damage(guild->total_damage);
            return SetDetailValue(m_DetailOne, guild->is_finished, value);
        }
        case eGameRankingType::GuildCrackBossGuildUser: {
            ShowDetail(m_DetailOne, m_DetailTwo);
            const auto member = As<CS_RGCB_GuildUserRankData>(record);
            if (!member) return;
            ShowPlayer(member->ranking, member->account_level, member->nickname, member->key_card_idn);
            // Member rows pass false for finished, so they keep the damage icon and the green
            // text.
            return SetDetailValue(m_DetailOne, false, Damage(member->total_damage));
        }
        case eGameRankingType::GuildCrackBossBattleUser: {
            ShowDetail(m_DetailTwo, m_DetailOne);
            const auto fighter = As<CS_RGCB_BattleUserRankData>(record);
            if (!fighter) return;
            ShowPlayer(fighter->ranking, fighter->account_level, fighter->nickname, fighter->key_card_idn);
            // The guild name on the left depends on the same flag as the small emblem: without
            // GuildDetailEmblem neither is set.
            if (mGuildDetailEmblem) {
                m_DetailTwo.m_DetailLeftUIParent->SetAlpha(1);
                mGuildDetailEmblem->Setup(fighter->guild_emblem);
                m_DetailTwo.m_DetailLeftValue->SetText(GuildName(fighter->guild_level, fighter->guild_name));
            }
            // Unlike a guild row, a finished fighter still shows damage; only the icon and colour
            // change.
            return SetDetailValue(m_DetailTwo, fighter->is_finished, Damage(fighter->total_damage));
        }
        default: return;
    }
}

// The list

void UIGameRankingList::Init(eGameRankingType rank_type, eCreateUIFlag flags) {
    mUICreateFlags = flags;
    mRankType = rank_type;
    if (m_MyRankPosition) {
        // The template is active only while it is cloned, so that the copy starts active and the
        // template itself stays out of view.
        m_RankItemTemplate->SetActive(true);
        const Ref<SceneObject> copy = m_RankItemTemplate->Clone(m_MyRankPosition);
        m_RankItemTemplate->SetActive(false);
        mMyRankItem = copy->GetComponent<UIGameRankingListItem>();
        mMyRankItem->Init(flags, true);
        mMyRankItem->SetupEmpty();
    }
    InitRowListGiving<UIGameRankingListItem>(
        *m_RankScroll, *this, 0,
        Bind(this,
             [this](const Items& items) {
                 // The scroll may ask for rows before a ranking has been handed over.
                 if (!mRankDataList) return;
                 FillRows<UIGameRankingListItem>(
                     items, *mRankDataList, [](UIGameRankingListItem& row, const auto& record) { row.Setup(record); });
             }),
        mUICreateFlags, false);
    m_RootPanel->SetAlpha(0);
    m_LoadingText->SetAlpha(0);
    mIsShow = false;
}

void UIGameRankingList::UnInit() {
    // The own row is a clone made in Init, outside the scroll, so ItemDestroy does not cover it.
    // Its faces are given back before its object is destroyed.
    if (mMyRankItem) {
        mMyRankItem->UnInit();
        mMyRankItem->Object().Destroy();
        mMyRankItem = nullptr;
    }
    m_RankScroll->ItemDestroy();
}

void UIGameRankingList::SetShow(bool show) {
    if (mIsShow == show) return;
    mIsShow = show;
    m_RootPanel->SetAlpha(show ? 1.0f : 0.0f);
}

void UIGameRankingList::ShowLoading(bool loading) {
    RankingRows::ShowLoading(*m_RankScroll, *m_LoadingText, loading);
    // The own row is blanked as well, so an old place does not stand beside a ranking that is
    // still loading.
    if (loading && mMyRankItem) mMyRankItem->SetupEmpty();
}

void UIGameRankingList::SetupRankDataList(eGameRankingType rank_type,
                                          const SharedList<Shared<CS_GameRankingDataBase>>& list,
                                          const Shared<CS_GameRankingDataBase>& my_rank, int show_row, int64_t, int) {
    ShowLoading(false);
    SetShow(true);
    mRankType = rank_type;
    // The list is stored before the rows are requested, because the scroll's callback reads it
    // from here.
    mRankDataList = list;
    const bool any = list && !list->IsEmpty();
    // The row count is capped by both the list and show_row, and a negative show_row counts as 0.
    // With 30 records, a show_row of 10 gives 10 rows, 100 gives 30 and -1 gives none; a null or
    // empty list gives 0.
    RankingRows::ShowEntries(*m_RankScroll, *m_LoadingText, any,
                             any ? std::min(list->Count(), std::max(show_row, 0)) : 0);
    // A null own record leaves this row blank.
    if (mMyRankItem) mMyRankItem->Setup(my_rank);
}

}  // namespace zqd
