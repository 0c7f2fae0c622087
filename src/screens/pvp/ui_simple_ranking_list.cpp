/*
 * Shows an event ranking as a scrolling list, with an optional title line and an optional line for
 * the viewer's own rank. Title, own line and list rows are all the same item type, filled from a
 * list of column texts. UpdateRankData stores the records and refreshes the scroll view, whose
 * callback OnRowIndexChanged turns a record into columns by its index. Init comes first, because
 * it binds that callback; ShowLoading can cover the wait until records arrive.
 */
#include "screens/pvp/ui_simple_ranking_list.h"

#include "base/format.h"
#include "base/guards.h"
#include "battle/game_calculator.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/common.h"
#include "net/packets/event.h"
#include "system/localize_text.h"
#include "ui/ui_color.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ranking_rows.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UISimpleRankingListItem) {
    ZQD_FIELDS(m_Ranking, m_FieldTextList);
    ZQD_OPTIONAL_FIELDS(m_Frame, m_RankerBGIMG);
}

ZQD_DESCRIBE(UISimpleRankingList) {
    ZQD_FIELDS(m_LoadingText, m_RankScroll);
    ZQD_OPTIONAL_FIELDS(m_RootPanel, m_RankTitle, m_MyRank);
}

namespace {

constexpr char kNone[] = "-";

// A record of the kind named by its type, and of the class of that kind; none otherwise.
Shared<CS_UEvent_UserRankData> PlayerRecord(const Shared<CS_GameRankingDataBase>& record) {
    if (!record || record->ranking_type != eGameRankingType::UEventRankingPlayer) return nullptr;
    return As<CS_UEvent_UserRankData>(record);
}

Shared<CS_UEvent_GuildRankData> GuildRecord(const Shared<CS_GameRankingDataBase>& record) {
    if (!record || record->ranking_type != eGameRankingType::UEventRankingGuild) return nullptr;
    return As<CS_UEvent_GuildRankData>(record);
}

}  // namespace

// A line

void UISimpleRankingListItem::Init() {
    for (const Ref<UILabel>& label : m_FieldTextList) label->SetText("");
}

// Dashes stand for values that are not known, unlike the blank texts that Init leaves.
void UISimpleRankingListItem::Clear() {
    for (const Ref<UILabel>& label : m_FieldTextList) label->SetText(kNone);
}

void UISimpleRankingListItem::Setup(const List<std::string>* strings, int index) {
    // Odd rows get the frame, which stripes the list. The title and the own line pass index 1, so
    // theirs is lit.
    if (m_Frame) m_Frame->SetAlpha(index % 2 == 1 ? 1.0f : 0.0f);
    for (int i = 0; i < m_FieldTextList.Count(); ++i) {
        // A null list, or one shorter than the columns, leaves dashes in the rest; texts beyond
        // the last column are dropped.
        m_FieldTextList[i]->SetText(strings && i < strings->Count() ? (*strings)[i] : std::string(kNone));
    }
}

void UISimpleRankingListItem::Setup(const Shared<CS_GameRankingDataBase>& record, int index) {
    // nullptr picks the overload taking a pointer, since that conversion ranks above building a
    // Shared, so this does not call itself.
    if (!record) return Setup(nullptr, index);
    if (m_RankerBGIMG) {
        // The place less 1 is the badge's index, so the range check keeps it valid: with 3 badges,
        // places 1 to 3 get one, while 0 and 4 get none.
        const bool badge = record->ranking >= 1 && record->ranking <= m_RankerBGIMG->Count();
        m_Ranking->SetEffectStyle(badge ? UILabel::Effect::Outline : UILabel::Effect::Shadow);
        m_RankerBGIMG->Sprite()->SetAlpha(badge ? 1.0f : 0.0f);
        if (badge) m_RankerBGIMG->SetActiveIndex(record->ranking - 1);
    }
    // A record of neither kind leaves this list empty, and then every column shows a dash, the
    // place too.
    List<std::string> strings;
    const std::string place = UISimpleRankingList::GetRankingColorText(record->ranking, ToText(record->ranking));
    if (const auto player = PlayerRecord(record)) {
        strings = {place, PlayerText(player->nickname).ToString(), ToText(player->total_value, "N0")};
    } else if (const auto guild = GuildRecord(record)) {
        strings = {place, PlayerText(guild->guild_name).ToString(), ToText(guild->total_value, "N0")};
    }
    Setup(&strings, index);
}

// The list

void UISimpleRankingList::Init(const List<std::string>* captions) {
    if (m_RankTitle) {
        m_RankTitle->Init();
        m_RankTitle->Setup(captions, 1);
    }
    if (m_MyRank) {
        m_MyRank->Init();
        m_MyRank->Clear();
    }
    // The list starts with no rows; their number comes with UpdateRankData.
    InitRowListGivingOnly<UISimpleRankingListItem>(*m_RankScroll, *this, 0,
                                                   Bind(this, &UISimpleRankingList::OnRowIndexChanged));
    if (m_RootPanel) m_RootPanel->SetAlpha(1);
    m_LoadingText->SetAlpha(0);
    // Set together with the panel's alpha, because SetShow returns early when this flag already
    // has the wanted value.
    mIsShow = true;
}

void UISimpleRankingList::UnInit() {
    m_RankScroll->ItemDestroy();
}

void UISimpleRankingList::SetShow(bool show) {
    if (mIsShow == show) return;
    mIsShow = show;
    if (m_RootPanel) m_RootPanel->SetAlpha(show ? 1.0f : 0.0f);
}

void UISimpleRankingList::ShowLoading(bool loading) {
    RankingRows::ShowLoading(*m_RankScroll, *m_LoadingText, loading);
    // The own line is cleared as well, so that an old rank does not stand beside the loading text.
    if (loading && m_MyRank) m_MyRank->Clear();
}

void UISimpleRankingList::UpdateTitleField(const List<std::string>* captions) {
    if (m_RankTitle) m_RankTitle->Setup(captions, 1);
}

void UISimpleRankingList::UpdateRankData(const SharedList<Shared<CS_GameRankingDataBase>>& records,
                                         int64_t total_ranker, int in_ranker_value,
                                         const Shared<CS_GameRankingDataBase>& own) {
    ShowLoading(false);
    // Stored before the rows are refreshed, because OnRowIndexChanged reads the records from here.
    mRankDataFieldList = records;
    // Rows keep their index when new records come, so without this mark OnRowIndexChanged would
    // skip them and leave the old texts.
    for (const auto& item : m_RankScroll->GetList()) item->NeedRefresh = true;
    // A null list and an empty one are treated alike, as no entries.
    const bool any = records && !records->IsEmpty();
    RankingRows::ShowEntries(*m_RankScroll, *m_LoadingText, any, any ? records->Count() : 0);
    if (!m_MyRank) return;
    // Without an own record the line shows dashes.
    if (!own) return m_MyRank->Setup(nullptr, 1);
    const List<std::string> columns = OwnColumns(*own, total_ranker, in_ranker_value);
    m_MyRank->Setup(&columns, 1);
}

// Builds two columns, place and value, without the name that list rows carry; Setup puts dashes in
// any column after them.
List<std::string> UISimpleRankingList::OwnColumns(const CS_GameRankingDataBase& own, int64_t total_ranker,
                                                  int in_ranker_value) {
    const float rate = GameCalculator::CalcHighRankerRate(own.ranking, total_ranker, in_ranker_value);
    // A rate of exactly 0 or 1 is left out and the place stands alone. Place 1234 with a rate of
    // 0.05 shows the place followed by 5 percent in brackets.
    std::string rank =
        rate == 0.0f || rate == 1.0f ? ToText(own.ranking, "N0") : Format("{0:N0}({1:P2})", own.ranking, rate);
    // Stays 0 when the type named by the record and its actual class do not agree. The casts are
    // on pointers, so a mismatch gives null and does not throw.
    int64_t value = 0;
    if (own.ranking_type == eGameRankingType::UEventRankingPlayer) {
        if (const auto* player = dynamic_cast<const CS_UEvent_UserRankData*>(&own)) value = player->total_value;
    } else if (own.ranking_type == eGameRankingType::UEventRankingGuild) {
        if (const auto* guild = dynamic_cast<const CS_UEvent_GuildRankData*>(&own)) value = guild->total_value;
    }
    return {std::move(rank), ToText(value, "N0")};
}

void UISimpleRankingList::OnRowIndexChanged(const Items& items) {
    if (!mRankDataFieldList) return;
    for (const auto& item : items) {
        // A row's index can lie outside the records, for example after a shorter list has replaced
        // a longer one, so it is checked before the list is read.
        if (!item->NeedRefresh || item->Index() < 0 || item->Index() >= mRankDataFieldList->Count()) continue;
        if (const auto row = item->ItemComponent<UISimpleRankingListItem>())
            row->Setup((*mRankDataFieldList)[item->Index()], item->Index());
    }
}

std::string UISimpleRankingList::GetRankingColorText(int ranking, const std::string& text) {
    using enum UIColor::eCOLOR_PRE_SET;
    // Places 1 to 3 have their own colours; any other number, 0 included, takes the last one.
    const UIColor::eCOLOR_PRE_SET preset = ranking == 1   ? GoldGraWeak
                                           : ranking == 2 ? WhiteGra
                                           : ranking == 3 ? GoldGraStrong
                                                          : BeigeGraWeak;
    return UIColor::GetColorizePreSetString(text, preset);
}

}  // namespace zqd
