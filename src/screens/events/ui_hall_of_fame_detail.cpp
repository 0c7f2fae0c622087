/*
 * Shows one hall of fame ranking: the player's own entry, or a text in its place, above a
 * scrolling list of entries. The detail keeps the contents, key and entries, and the scroll's
 * callbacks pass them to reusable rows, which draw themselves by contents type and answer clicks
 * with a popup or tooltip. Heights are held as pairs, one for the layout with the own entry's
 * block and one without. The scroll must be destroyed and set up again whenever its height
 * changes, and drawing the last entry tells the owner that the end was reached.
 */
#include "screens/events/ui_hall_of_fame_detail.h"

#include "base/checked.h"
#include "base/format.h"
#include "base/guards.h"
#include "base/text.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/battle_card.h"
#include "net/packets/card_data.h"
#include "net/packets/mission.h"
#include "qjlib/qjx_text.h"
#include "screens/events/page_hall_of_fame.h"
#include "screens/events/ui_hall_of_fame_menu.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/tooltips/tooltip_user_info.h"
#include "ui/ui_color.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/row_face.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_guild_emblem.h"

namespace zqd {

ZQD_DESCRIBE(UIHallOfFameUserInfo) {
    ZQD_FIELDS(m_Root, m_RankText, m_RankBG, m_Title, m_DetailBar, m_Icon1, m_SmallGuildEmblemPos, m_Icon2, m_Text1,
               m_Text2, m_SmallCardPos, m_EmblemPos, m_Frame, m_UpdateAnchors, m_NameSize, m_DetailBarSize);
    ZQD_HANDLERS(OnUserInfoClicked);
}
ZQD_DESCRIBE(UIHallOfFameDetail) {
    ZQD_FIELDS(m_MyInfoRoot, m_myInfoBG, m_myInfo, m_myInfoText, m_BackGround, m_ParentScroll, m_scroll,
               m_BackGroundHeight, m_ScrollHeight);
}

namespace {

using eCOLOR = UIColor::eCOLOR_PRE_SET;

constexpr int kRankSize = 80;
constexpr int kRankTextWidth = 112;
// A season's name at its size, "Season 12", a step clear of its badge's sides.
constexpr int kSeasonRankWidth = 232;
// 232 - 16 = 216, which leaves 8 on each side of a centred text.
constexpr int kSeasonRankTextWidth = kSeasonRankWidth - 16;
// Above the rankings' background, below the own entry's block or in its place; and from the background to its list.
constexpr float kBlockGap = 8;
constexpr float kListInset = 33;

int Width(float value) {
    return RoundToInt(value);
}

void ShowIcon(const Ref<UISprite>& icon, const std::string& sprite) {
    icon->SetSpriteName(sprite);
    icon->SetAlpha(1);
}

// The small emblem's place in the detail bar takes room only while it holds an emblem, so that the first icon stands
// by its text.
void KeepPlaceForSmallEmblem(const Ref<UIWidget>& place, bool keep) {
    // The place's parent is switched off, not just made transparent, since an invisible object
    // could still take up room. A missing place or parent is passed over.
    if (SceneObject* holder = place ? place->Object().RawParent() : nullptr) holder->SetActive(keep);
}

}  // namespace

// An entry

void UIHallOfFameUserInfo::Init() {
    mInfo = nullptr;
}

// Besides the end of a row's life, this serves to empty the own entry's row, which may be set up
// again later. Every face is created on demand, so a later Setup works after it.
void UIHallOfFameUserInfo::UnInit() {
    ReleaseGuildEmblem();
    RemoveSmallGuildEemble();
    ReleaseCardSmall();
    mInfo = nullptr;
}

void UIHallOfFameUserInfo::ReleaseCardSmall() {
    mCardSmall.Reset();
}

void UIHallOfFameUserInfo::ReleaseGuildEmblem() {
    mGuildEmblem.Reset();
}

void UIHallOfFameUserInfo::RemoveSmallGuildEemble() {
    mSmallGuildEmblem.Reset();
    KeepPlaceForSmallEmblem(m_SmallGuildEmblemPos, false);
}

// A row shows either a card or a guild emblem, so setting one releases the other. An existing card
// is kept and only given its new id; an id of 0 or less removes it.
void UIHallOfFameUserInfo::SetCardSmall(int card_id) {
    ReleaseGuildEmblem();
    if (card_id <= 0) return ReleaseCardSmall();
    if (!mCardSmall) mCardSmall = MakeRowFace<UI_CardSmall>(m_SmallCardPos);
    mCardSmall->Setup(card_id, false);
}

void UIHallOfFameUserInfo::SetGuildEmblem(const std::string& emblem) {
    ReleaseCardSmall();
    // An empty emblem string leaves the row with neither face, as the card was released just
    // before.
    if (emblem.empty()) return ReleaseGuildEmblem();
    if (!mGuildEmblem) mGuildEmblem = MakeRowFace<UI_GuildEmblem>(m_EmblemPos);
    mGuildEmblem->Setup(emblem);
}

void UIHallOfFameUserInfo::SetSmallGuildEmblem(const std::string& emblem) {
    if (emblem.empty()) return RemoveSmallGuildEemble();
    KeepPlaceForSmallEmblem(m_SmallGuildEmblemPos, true);
    if (!mSmallGuildEmblem) mSmallGuildEmblem = MakeRowFace<UI_GuildEmblem>(m_SmallGuildEmblemPos);
    mSmallGuildEmblem->Setup(emblem);
}

void UIHallOfFameUserInfo::SetShowFace(bool show) {
    if (mShowFace == show) return;
    mShowFace = show;
    m_EmblemPos->SetAlpha(show ? 1 : 0);
    m_SmallCardPos->SetAlpha(show ? 1 : 0);
    // In both size pairs x is the width beside a face and y the width when no face is shown.
    if (const Ref<UILabel> name = m_Title->Object().GetComponent<UILabel>())
        name->SetWidth(Width(show ? m_NameSize.x : m_NameSize.y));
    m_DetailBar->SetWidth(Width(show ? m_DetailBarSize.x : m_DetailBarSize.y));
    // These widgets are anchored again last, after the name and the detail bar have their new
    // widths.
    for (const Ref<UIWidget>& widget : m_UpdateAnchors) {
        if (widget) widget->UpdateAnchors();
    }
}

void UIHallOfFameUserInfo::SetRankImg() {
    // Font size and text width are set back here because SetupArenaLab changes both, and the same
    // row may be reused for another content.
    m_RankText->SetFontSize(36);
    m_RankText->SetWidth(kRankTextWidth);
    const int place = mInfo->ranking;
    // Places 1 to 3 have a badge and colour of their own; every other number shares the fourth
    // pair.
    const auto [sprite, preset] = place == 1   ? std::pair("img_rank_01", eCOLOR::GoldGraWeak)
                                  : place == 2 ? std::pair("img_rank_02", eCOLOR::WhiteGra)
                                  : place == 3 ? std::pair("img_rank_03", eCOLOR::GoldGraStrong)
                                               : std::pair("img_rank_04", eCOLOR::BeigeGraWeak);
    m_RankBG->SetSpriteName(sprite);
    m_RankBG->SetDimensions(kRankSize, kRankSize);
    m_RankText->SetText(UIColor::GetColorizePreSetString(ToText(place), preset));
}

void UIHallOfFameUserInfo::Setup(eHallOfFameContents contents, const std::string& key,
                                 const Shared<CS_HallOfFame_BaseUserInfo>& entry) {
    mInfo = entry;
    mSubkey = key;
    mContentsType = contents;
    // The null entry has already been stored, so a click on the row does nothing. The widgets are
    // left as they were, and hiding the row is up to the caller.
    if (!entry) return;
    m_Title->SetText("PAGE_HallOfFame_UserName", {entry->level, PlayerText(entry->name)});
    // The frame is switched off for all contents first, and SetupGuild alone turns it on again.
    m_Frame->SetAlpha(0);
    // Only the key that OwnKey gives for these contents leads to the full drawing below. With
    // another key the row gets its name line and no more.
    if (key != UIHallOfFameMenu::OwnKey(contents)) return;
    switch (contents) {
        case eHallOfFameContents::Arena: return SetupAs<CS_HallOfFame_ArenaUserInfo>(&UIHallOfFameUserInfo::SetupArena);
        case eHallOfFameContents::Duel: return SetupAs<CS_HallOfFame_DuelUserInfo>(&UIHallOfFameUserInfo::SetupDuel);
        case eHallOfFameContents::SoulTower:
            return SetupAs<CS_HallOfFame_SoulTowerUserInfo>(&UIHallOfFameUserInfo::SetupSoulTower);
        case eHallOfFameContents::Guild: return SetupAs<CS_HallOfFame_UserGuildInfo>(&UIHallOfFameUserInfo::SetupGuild);
        case eHallOfFameContents::ArenaLab:
            return SetupAs<CS_HallOfFame_ArenaLabUserInfo>(&UIHallOfFameUserInfo::SetupArenaLab);
        default: return;
    }
}

void UIHallOfFameUserInfo::SetupArena(const CS_HallOfFame_ArenaUserInfo& entry) {
    SetRankImg();
    RemoveSmallGuildEemble();
    SetCardSmall(entry.key_card_idn);
    const std::string tier = EnumName(entry.tier);
    // Sprite and text key are both built from the enum value's name, so renaming a tier breaks
    // them. A tier named Gold would give the sprite "icon_tier_gold" and the key
    // "PAGE_HallOfFame_Gold", whose case is kept.
    ShowIcon(m_Icon1, ToLower("icon_tier_" + tier));
    m_Text1->SetText(Format("{0} {1}", GlobalData::GetLocalizeText("PAGE_HallOfFame_" + tier),
                            QJX_Text::IntToRoman(entry.division)));
    ShowIcon(m_Icon2, "icon_score_rating");
    m_Text2->SetText("PAGE_HallOfFame_Rating", {entry.rating_point});
}

void UIHallOfFameUserInfo::SetupDuel(const CS_HallOfFame_DuelUserInfo& entry) {
    SetRankImg();
    RemoveSmallGuildEemble();
    SetCardSmall(entry.key_card_idn);
    // A duel entry has no first value, so whatever another content left in this icon and text is
    // cleared.
    m_Icon1->SetAlpha(0);
    m_Text1->SetText("");
    // The power shown is the sum over the entry's cards, in 64 bits. Null cards are skipped, and a
    // missing list gives 0.
    int64_t power = 0;
    for (const Shared<CS_CardBaseData>& card : OrEmpty(entry.card_list)) {
        if (card) power += card->fighting_power;
    }
    ShowIcon(m_Icon2, "icon_score_power");
    m_Text2->SetText("PAGE_HallOfFame_Power", {power});
}

void UIHallOfFameUserInfo::SetupSoulTower(const CS_HallOfFame_SoulTowerUserInfo& entry) {
    SetRankImg();
    RemoveSmallGuildEemble();
    SetCardSmall(entry.key_card_idn);
    ShowIcon(m_Icon1, "icon_floor");
    m_Text1->SetText(GlobalData::GetLocalizeText("PAGE_HallOfFame_Floor", entry.last_floor));
    ShowIcon(m_Icon2, "icon_score_time");
    m_Text2->UpdateText(HalvTime::ParserByMinSec(entry.clear_sconds, true));
}

void UIHallOfFameUserInfo::SetupGuild(const CS_HallOfFame_UserGuildInfo& entry) {
    SetRankImg();
    RemoveSmallGuildEemble();
    SetGuildEmblem(entry.emblem);
    m_Frame->SetAlpha(1);
    ShowIcon(m_Icon1, "icon_guildPoint");
    m_Text1->SetText(ToText(entry.guild_point, "N0"));
    ShowIcon(m_Icon2, "icon_score_member");
    m_Text2->SetText("PAGE_HallOfFame_UserCount", {entry.user_count, entry.max_user});
}

// Here the badge names a season instead of a place, so SetRankImg is not used and the badge's
// font, sprite and widths are all set here. A missing season index is shown as 0.
void UIHallOfFameUserInfo::SetupArenaLab(const CS_HallOfFame_ArenaLabUserInfo& entry) {
    m_RankText->SetFontSize(45);
    m_RankText->SetText(UIColor::GetColorizePreSetString(
        GlobalData::GetLocalizeText("PAGE_HallOfFame_ArenaLabRanking", entry.season_idx.value_or(0)),
        eCOLOR::GoldGraWeak));
    m_RankBG->SetSpriteName("img_rank_ArenaLab");
    // The season's name is wider than a place's number.
    m_RankBG->SetDimensions(kSeasonRankWidth, kRankSize);
    m_RankText->SetWidth(kSeasonRankTextWidth);
    // The guild's name decides for both parts: without one, the small emblem is removed and the
    // text beside it is emptied.
    if (entry.guild_name.empty()) {
        RemoveSmallGuildEemble();
    } else {
        SetSmallGuildEmblem(entry.guild_emblem);
    }
    m_Icon1->SetAlpha(0);
    m_Text1->SetText(entry.guild_name.empty() ? std::string() : PlayerText(entry.guild_name).ToString());
    ShowIcon(m_Icon2, "icon_score_win");
    m_Text2->SetText("PAGE_HallOfFame_WinCount", {entry.win_count});
}

// Needs a non-null mInfo, which OnUserInfoClicked checks before it calls this.
void UIHallOfFameUserInfo::OpenUserTooltip(const SharedRecords<CS_CardBaseShortData>& cards, int key_card_idn,
                                           const std::string& guild_name) {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    const auto property = TooltipProperty::POP<TooltipUserInfoProperty>();
    property->Setup(mInfo->level, mInfo->name, key_card_idn, cards, m_Root, guild_name);
    TooltipManager::Instance().Open(property);
}

// What a click opens depends on contents and key together: the guild popup for Guild under
// "Point", the user tooltip for Duel and Arena under "Rank". Other combinations do nothing.
void UIHallOfFameUserInfo::OnUserInfoClicked() {
    if (!mInfo) return;
    if (mContentsType == eHallOfFameContents::Guild && mSubkey == "Point") {
        SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
        const auto guild = As<CS_HallOfFame_UserGuildInfo>(mInfo);
        const Ref<PAGE_HallOfFame> page = As<PAGE_HallOfFame>(GameMain::Instance().CurrentPage());
        // The popup belongs to the page, so it opens only while the hall of fame is the current
        // page.
        if (guild && page) page->ShowGuildInfoPopup(guild->name, guild->guild_idx);
        return;
    }
    if (mSubkey != "Rank") return;
    if (const auto duel = As<CS_HallOfFame_DuelUserInfo>(mInfo); duel && mContentsType == eHallOfFameContents::Duel) {
        // Duel entries carry full card data while the tooltip takes the short form, so four fields
        // of each card are copied over. Arena entries already hold the short form and pass their
        // list directly.
        const auto cards = ShareList<Shared<CS_CardBaseShortData>>();
        for (const Shared<CS_CardBaseData>& card : OrEmpty(duel->card_list)) {
            if (!card) continue;
            const auto brief = MakeShared<CS_CardBaseShortData>();
            brief->card_idn = card->card_idn;
            brief->enchant = card->enchant;
            brief->level = card->level;
            brief->fighting_power = card->fighting_power;
            cards->Add(brief);
        }
        return OpenUserTooltip(cards, duel->key_card_idn, duel->guild_name);
    }
    if (const auto arena = As<CS_HallOfFame_ArenaUserInfo>(mInfo); arena && mContentsType == eHallOfFameContents::Arena)
        OpenUserTooltip(arena->card_list, arena->key_card_idn, arena->guild_name);
}

// The list

void UIHallOfFameDetail::Init(OnScrollEndDelegate on_scroll_end) {
    m_myInfoText->SetAlpha(0);
    m_myInfoBG->SetAlpha(0);
    m_myInfo->Init();
    // The order matters: heights are computed, then applied, and only then is the scroll set up,
    // since it measures its view at that moment.
    FitToHeight();
    ApplyHeights();
    InitScroll();
    // Also serves as the mark that set-up is done: OnScreenResized returns early while it is
    // empty.
    mOnScrollEnd = on_scroll_end;
}

void UIHallOfFameDetail::InitScroll() {
    m_scroll->Init(0, Bind(this, &UIHallOfFameDetail::OnItemsMade), Bind(this, &UIHallOfFameDetail::OnItemsRemoved),
                   Bind(this, &UIHallOfFameDetail::OnItemsChanged));
}

void UIHallOfFameDetail::UnInit() {
    m_myInfo->UnInit();
    m_scroll->ItemDestroy();
    ClearData();
    mOnScrollEnd = {};
}

void UIHallOfFameDetail::ClearData() {
    mUserList = nullptr;
    mContentsType = eHallOfFameContents::None;
    mSubKey.clear();
}

// No Refresh follows the new set-up here, unlike in OnScreenResized, so the rows come back with
// the next SetupUserList.
void UIHallOfFameDetail::SetShowMyInfo(bool show) {
    if (mIsIncludeMyInfo == show) return;
    mIsIncludeMyInfo = show;
    m_MyInfoRoot->SetAlpha(show ? 1 : 0);
    // The list measures its view when it is set up, so it is set up again at the box's new size, from its top.
    m_scroll->ResetPosition();
    m_scroll->ItemDestroy();
    ApplyHeights();
    InitScroll();
}

// The background and the list take the height that the page leaves the rankings, below the own entry's block or in
// its place, with the gap and the list's inset that the template draws around them.
void UIHallOfFameDetail::FitToHeight() {
    LayoutBox::Flush();
    const Ref<UIWidget> detail = GetComponent<UIWidget>();
    // Without a usable height of its own, the detail keeps the height pairs it already has.
    if (!detail || detail->Height() <= 0) return;
    const float height = static_cast<float>(detail->Height());
    // x is the height with the own entry's block, y without it. For a detail of 700 and a block of
    // 120, the background gets 700 - 120 - 8 = 572 or 700 - 8 = 692, and the list 33 less: 539 or
    // 659.
    m_BackGroundHeight = {height - static_cast<float>(m_MyInfoRoot->Height()) - kBlockGap, height - kBlockGap};
    m_ScrollHeight = {m_BackGroundHeight.x - kListInset, m_BackGroundHeight.y - kListInset};
}

void UIHallOfFameDetail::ApplyHeights() {
    const float background = mIsIncludeMyInfo ? m_BackGroundHeight.x : m_BackGroundHeight.y;
    m_BackGround->SetHeight(Width(background));
    const int height = Width(mIsIncludeMyInfo ? m_ScrollHeight.x : m_ScrollHeight.y);
    if (const Ref<UIWidget> box = m_ParentScroll->GetComponent<UIWidget>()) box->SetHeight(height);
    // The box sits at half the background's height: 286 for a background of 572.
    m_ParentScroll->SetLocalPosition({0, background * 0.5f, 0});
    // The box is laid out at its new height before the list inside takes the same one.
    LayoutBox::Flush();
    m_scroll->SetHeight(height);
}

void UIHallOfFameDetail::OnScreenResized() {
    if (!mOnScrollEnd) return;  // not set up yet: its set-up fits it
    const Vector2 before = m_BackGroundHeight;
    FitToHeight();
    // An unchanged height keeps the rows and the scroll position; otherwise the list starts again
    // from its top.
    if (m_BackGroundHeight == before) return;
    m_scroll->ResetPosition();
    m_scroll->ItemDestroy();
    ApplyHeights();
    InitScroll();
    // The scroll was set up afresh, so the entries kept from the last SetupUserList are asked for
    // again.
    m_scroll->Refresh(mUserList ? mUserList->Count() : 0);
}

void UIHallOfFameDetail::SetShowFaceOnContents(bool show) {
    // Only stored here: rows take it over when they are next drawn, so it should be set before
    // SetupUserList. The own entry's row is not affected.
    mShowFace = show;
}

void UIHallOfFameDetail::SetupMyInfo(eHallOfFameContents contents, const std::string& key,
                                     const Shared<CS_HallOfFame_BaseUserInfo>& own_entry) {
    // The row cleared keeps the words of the last content shown in it: the no-data text stands in its place instead.
    if (const Ref<UIWidget> row = m_myInfo->GetComponent<UIWidget>()) row->SetAlpha(own_entry ? 1 : 0);
    if (own_entry) {
        m_myInfoBG->SetAlpha(1);
        m_myInfoText->SetAlpha(0);
        m_myInfo->Setup(contents, key, own_entry);
        return;
    }
    // Gives back the row's faces and clears its entry, so a click on the hidden row opens nothing.
    m_myInfo->UnInit();
    // The key ends in the content's enum name, as in "PAGE_HallOfFame_NoData_Duel" for Duel.
    m_myInfoText->SetText("PAGE_HallOfFame_NoData_" + EnumName(contents));
    m_myInfoText->SetAlpha(1);
    m_myInfoBG->SetAlpha(0);
}

// Contents, key and entries are all stored before Refresh, because OnItemsChanged draws the rows
// from them. Passing false for reset_scroll skips the jump to the top, which suits a list that has
// only grown. Null entries empty the list.
void UIHallOfFameDetail::SetupUserList(eHallOfFameContents contents, const std::string& key,
                                       const HallOfFameEntries& entries, bool reset_scroll) {
    mContentsType = contents;
    mSubKey = key;
    if (reset_scroll) m_scroll->ResetPosition();
    mUserList = entries;
    m_scroll->Refresh(entries ? entries->Count() : 0);
}

void UIHallOfFameDetail::OnItemsMade(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UIHallOfFameUserInfo>()->Init();
}

void UIHallOfFameDetail::OnItemsRemoved(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UIHallOfFameUserInfo>()->UnInit();
}

// A row redrawn from an entry of the list; the row of the last entry asks the owner for more.
void UIHallOfFameDetail::OnItemsChanged(const Items& items) {
    if (!mUserList) return;
    const int count = mUserList->Count();
    bool reached_end = false;
    FillRows<UIHallOfFameUserInfo>(items, *mUserList, [&](UIHallOfFameUserInfo& row, const auto& user, int index) {
        row.SetShowFace(mShowFace);
        row.Setup(mContentsType, mSubKey, user);
        // With 20 entries, index 19 sets this. It happens each time that row is drawn, even on the
        // first fill of a short list, so the owner must expect repeated calls.
        reached_end |= index == count - 1;
    });
    // The owner may send from here, which is why the rows are all drawn first.
    if (reached_end && mOnScrollEnd) mOnScrollEnd();
}

}  // namespace zqd
