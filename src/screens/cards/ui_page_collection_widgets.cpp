/*
 * Shows card collections: the rows of the list, the cards a collection asks for, and a summary of
 * the buffs in force. Progress bars are worked out from the player's cards on each Setup, while
 * completion, progress count and value ratio come ready in the pair data. The tooltip wraps the
 * condition panel, which sorts the entries, fits its height to them and has its list fill the rows
 * through a callback. The summary adds up the buffs of completed collections and turns the totals
 * into text. Clicks on collections, cards and the tooltip's close areas go to the page.
 */
#include "screens/cards/ui_page_collection_widgets.h"

#include <algorithm>
#include <map>

#include "base/checked.h"
#include "base/format.h"
#include "battle/game_calculator.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_basic_sprite.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card_data.h"
#include "net/packets/reward.h"
#include "player/player_card_data.h"
#include "player/player_collection_data.h"
#include "screens/cards/page_collection.h"
#include "system/global_data.h"
#include "tables/card_info.h"
#include "tables/function_types.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_card_middle.h"
#include "ui/widgets/ui_sprite_multi.h"
#include "ui/widgets/ui_url_click.h"

namespace zqd {

ZQD_DESCRIBE(UIPageCollectionContent) {
    ZQD_FIELDS(m_BackGround, m_CollectionTextGroupTrans, m_CollectionTitle, m_CollectionBuff, m_SelectedFrame,
               m_CollectionProgressWidget, m_CollectionProgressbar);
    ZQD_HANDLERS(OnClickedCollection);
}

ZQD_DESCRIBE(UIPageCollectionConditionContent) {
    ZQD_FIELDS(m_Parent, m_CardPieceProgress, m_CardPieceText, m_TotalProgress, m_GridStars, m_Level);
    ZQD_HANDLERS(OnClickedCondition);
}

ZQD_DESCRIBE(UIPageCollectionCondition) {
    ZQD_FIELDS(m_Frame, m_Title, m_ConditionContentScrollView, m_ScrollBar, m_Description, m_AnchorUpdates);
}

ZQD_DESCRIBE(UIPageCollectionConditionTooltip) {
    ZQD_FIELDS(m_Root, m_Condition);
    ZQD_HANDLERS(OnClickedBackGround, OnClickedCloseButton);
}

ZQD_DESCRIBE(UIPageCollectionSummary) {
    ZQD_FIELDS(m_ScorollSummary, m_EmptyText);
}

ZQD_DESCRIBE(UIPageCollectionSummaryContent) {
    ZQD_FIELDS(m_BuffText);
}

namespace {

using CollectData = CollectionInfo::CollectData;

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

// A part of a requirement, held to 1; a requirement of 0 is met.
float Share(int have, int need) {
    // Tested first, because 0 / 0 would give a NaN, which std::min would pass on.
    if (need == 0) return 1.0f;
    // Level 30 of 40 gives 0.75, and 50 of 40 is cut from 1.25 to 1, so a surplus can't make up
    // for something else that is short.
    return std::min(static_cast<float>(have) / static_cast<float>(need), 1.0f);
}

// The skill words of a label open their tooltips; a touch beside them closes the tooltip.
template <class Owner>
void LinkLabel(const Ref<UILabel>& label, Owner* owner) {
    UIUrlClick::CHECK_URL_CLICK(
        label, false,
        Bind(owner, [](Ref<UILabel> clicked, const std::string& link,
                       Vector3 world) { TooltipManager::Instance().OpenFromText(link, clicked, world, true, false); }),
        Bind(owner, [](Ref<UILabel>) { TooltipManager::Instance().Close(); }), true);
}

}  // namespace

// A collection of the list

void UIPageCollectionContent::Init(Ref<PAGE_Collection> page) {
    mPageCollection = std::move(page);
    SetShowSelectedFrame(false);
    ShowProgressBar(false);
}

// Level and enchant weigh one half each. Level 20 of 40 with enchant 5 of 5 gives 0.25 + 0.5 =
// 0.75.
float UIPageCollectionConditionContent::EntryProgress(const CollectData& entry, int level, int enchant) {
    return 0.5f * Share(level, entry.Level) + 0.5f * Share(enchant, entry.Enchant);
}

// Every entry weighs the same, and a card not owned adds nothing. Of four entries, each worth
// 0.25, two met ones and one at 0.75 give 0.25 + 0.25 + 0.1875 = 0.6875. Entries that are no cards
// count in the division but are skipped in the sum.
float UIPageCollectionContent::ProgressOf(const CollectionInfo& collection) {
    const int count = collection.CollectDataList.Count();
    if (count == 0) return 0;
    const float part = 1.0f / static_cast<float>(count);
    float progress = 0;
    for (const Shared<CollectData>& entry : collection.CollectDataList) {
        if (entry->CollectType != CollectionInfo::eCollectType::Card) continue;
        const Shared<CS_CardData> card = PlayerCardData::Instance().GetCard(entry->IDN);
        if (!card) continue;
        // CheckCard has the last word on whether an entry is met; the computed share is used only
        // when it says no.
        progress += entry->CheckCard(card)
                        ? part
                        : part * UIPageCollectionConditionContent::EntryProgress(*entry, card->level, card->enchant);
    }
    return progress;
}

void UIPageCollectionContent::Setup(const Shared<zqd::CollectionInfoPairData>& pair) {
    mCollectionInfoPairData = pair;
    const Shared<CollectionInfo>& collection = pair->m_CollectionInfo;
    mCollectionIdn = collection->IDN;
    const int count = collection->CollectDataList.Count();
    const int progress = pair->m_Progress;
    const std::string title = GlobalData::GetLocalizeText(collection->TitleKey);
    using Preset = UIColor::eCOLOR_PRE_SET;
    // A completed collection can stand below its full count. With 3 of 5 only the 3 turns RedGra,
    // while 5 of 5 is coloured GreenGra as a whole, brackets included. The buff text follows the
    // pair's value ratio.
    if (pair->m_IsComplete) {
        m_BackGround->SetActiveIndex(1);
        m_CollectionTitle->ApplyColorPreset("WhiteGra");
        m_CollectionBuff->ApplyColorPreset("White");
        const std::string counted =
            progress < count
                ? Format("({0}/{1})", UIColor::GetColorizePreSetString(std::to_string(progress), Preset::RedGra), count)
                : UIColor::GetColorizePreSetString(Format("({0}/{1})", progress, count), Preset::GreenGra);
        m_CollectionTitle->SetText(Format("{0} {1}", title, counted));
        m_CollectionBuff->SetText(
            PlayerCollectionData::GetCollectionCompleteTooltip(collection, pair->m_ValueRatio, false));
    } else {
        m_BackGround->SetActiveIndex(0);
        m_CollectionTitle->ApplyColorPreset("BeigeStrong");
        m_CollectionBuff->ApplyColorPreset("BeigeStrong");
        m_CollectionTitle->SetText(Format(
            "{0} ({1}/{2})", title, UIColor::GetColorizePreSetString(std::to_string(progress), Preset::Red), count));
        // An unfinished collection shows what it would give when complete, hence the fixed ratio
        // of 1.
        m_CollectionBuff->SetText(PlayerCollectionData::GetCollectionCompleteTooltip(collection, 1.0f, true));
    }
    // The bar goes by the value ratio and not by m_IsComplete, so a completed collection whose
    // ratio is below 1 shows it again.
    if (pair->m_ValueRatio >= 1.0f) {
        ShowProgressBar(false);
        return;
    }
    ShowProgressBar(true);
    m_CollectionProgressbar->SetValue(ProgressOf(*collection));
}

void UIPageCollectionContent::OnClickedCollection() {
    Sound(eSoundPreload::UI_Button_A);
    if (mPageCollection) mPageCollection->OnClickedCollectionItem(this);
}

void UIPageCollectionContent::SetShowSelectedFrame(bool show) {
    m_SelectedFrame->SetAlpha(show ? 1.0f : 0.0f);
}

void UIPageCollectionContent::ShowProgressBar(bool show) {
    m_CollectionProgressWidget->SetAlpha(show ? 1.0f : 0.0f);
    // The position is set outright rather than added to, so repeated calls don't make the text
    // drift. It also means that the group's resting place must be the origin of its parent.
    m_CollectionTextGroupTrans->SetLocalPosition(show ? Vector3{0, 5, 0} : Vector3{});
}

// A card of the tooltip

void UIPageCollectionConditionContent::Init(Ref<PAGE_Collection> page) {
    // Gathered anew, so that a second Init doesn't list the stars twice. Children without a sprite
    // are left out, and an index into mStars counts sprites only.
    mStars.Clear();
    for (const Ref<SceneObject>& child : m_GridStars->Children()) {
        if (const Ref<UISprite> star = child->GetComponent<UISprite>()) mStars.Add(star);
    }
    m_TotalProgress->SetValue(1);
    m_Level->SetText("");
    mPageCollection = std::move(page);
}

// Draws the entry's card with the player's level and enchant when it is owned, and otherwise from
// its id alone, disabled and with a piece gauge. The level and enchant found this way then decide
// the stars, the level's colour and the total progress.
void UIPageCollectionConditionContent::Setup(const Shared<CollectData>& entry) {
    mCollectData = entry;
    if (!entry || entry->CollectType != CollectionInfo::eCollectType::Card) {
        // The card widget is cleared but kept, so a later Setup can use it again.
        if (mCardMiddle) mCardMiddle->UnSet();
        return;
    }
    // Taken when a card entry first needs it and held through later Setups until UnInit.
    if (!mCardMiddle) {
        mCardMiddle = PrefabManager::Instance().TakeUI<UI_CardMiddle>(m_Parent);
        mCardMiddle->AddWidgetsDepth(10, 50);
        mCardMiddle->ClickEnable(false, {});
    }
    const PlayerCardData& cards = PlayerCardData::Instance();
    const Shared<CS_CardData> owned = cards.GetCard(entry->IDN);
    // The widget that fades the gauge sits on the progress bar's own object and may be absent, so
    // each use checks it.
    const Ref<UIWidget> gauge = m_CardPieceProgress->Object().GetComponent<UIWidget>();
    // Both stay at 0 for a card not owned, which then counts as level 0 and enchant 0 in all that
    // follows.
    int level = 0;
    int enchant = 0;
    if (owned) {
        mCardMiddle->Setup(owned->card_idn, owned->level, owned->enchant, false);
        mCardMiddle->SetDisable(false);
        if (gauge) gauge->SetAlpha(0);
        level = owned->level;
        enchant = owned->enchant;
    } else {
        mCardMiddle->Setup(entry->IDN, false);
        mCardMiddle->SetDisable(true);
        const Shared<CS_CardPieceData> pieces = cards.GetCardPiece(entry->IDN);
        if (gauge) gauge->SetAlpha(pieces ? 1.0f : 0.0f);
        if (pieces) {
            // A piece record that makes nothing shows an empty gauge rather than dividing by its 0.
            m_CardPieceProgress->SetValue(pieces->product_piece_count > 0
                                              ? static_cast<float>(pieces->piece_count) /
                                                    static_cast<float>(pieces->product_piece_count)
                                              : 0.0f);
            m_CardPieceText->SetText(Format("{0}/{1}", pieces->piece_count, pieces->product_piece_count));
        }
    }
    // As many stars show as the entry asks for, coloured by whether the player's enchant has
    // reached them. With 4 asked and an enchant of 2, stars 0 and 1 count as reached, 2 and 3
    // don't, and those from index 4 on are hidden.
    for (int i = 0; i < mStars.Count(); ++i) {
        if (i < entry->Enchant) {
            mStars[i]->SetAlpha(1);
            mStars[i]->SetColor(UIColor::GetCardStarColor(1, i >= enchant));
        } else {
            mStars[i]->SetAlpha(0);
        }
    }
    using Preset = UIColor::eCOLOR_PRE_SET;
    // The label gives the level asked for, not the player's own, which only picks the colours. At
    // exactly the asked level the card is no longer short.
    const bool short_of_level = level < entry->Level;
    m_Level->SetText(
        Format("[sub]Lv.[/sub]{0}", UIColor::GetColorizePreSetString(std::to_string(entry->Level),
                                                                     short_of_level ? Preset::Red : Preset::WhiteGra)));
    m_Level->ApplyColorPreset(short_of_level ? "BeigeStrong" : "GuildName");
    // A card that passes CheckCard reads exactly 1. One not owned isn't always at 0: an entry
    // asking for level 40 and enchant 0 already has its enchant half met and shows 0.5.
    m_TotalProgress->SetValue(owned && entry->CheckCard(owned) ? 1.0f : EntryProgress(*entry, level, enchant));
}

void UIPageCollectionConditionContent::OnClickedCondition() {
    if (!mCollectData) return;
    Sound(eSoundPreload::UI_Button_A);
    // An entry that is no card still clicks audibly but opens nothing.
    if (mCollectData->CollectType == CollectionInfo::eCollectType::Card && mPageCollection)
        mPageCollection->OnClickedCard(mCollectData->IDN, true);
}

void UIPageCollectionConditionContent::UnInit() {
    mCollectData = nullptr;
    mCardMiddle.Reset();
}

// The condition panel

void UIPageCollectionCondition::Init(Ref<PAGE_Collection> page) {
    mCollectionConditionDataList.Clear();
    // The list is given a copy, since page itself is moved into mPageCollection at the end.
    const Ref<PAGE_Collection> owner = page;
    InitRowListGiving<UIPageCollectionConditionContent>(
        *m_ConditionContentScrollView, *this, 0,
        Bind(this, &UIPageCollectionCondition::ChangeInitConditionContentCallback), owner);
    // The full heights are measured here, and Setup subtracts from these instead of from the
    // current ones, so opening small collections in a row doesn't shrink the panel further. Init
    // must therefore run while the frame still has its full height.
    mInitFrameHeight = m_Frame->Height();
    const Ref<UIPanel> panel = m_ConditionContentScrollView->Object().GetComponent<UIPanel>();
    mInitScrollHeight = panel ? ToInt(panel->BaseClipRegion().w) : 0;
    // A clip region that follows its list's box has no height of its own.
    if (mInitScrollHeight <= 0 && ListBox()) mInitScrollHeight = ListBox()->Height();
    mPageCollection = std::move(page);
}

// The box is the widget on the parent of the scroll view. It can be null when there is no parent
// or no widget on it, so callers test the result.
Ref<UIWidget> UIPageCollectionCondition::ListBox() const {
    const Ref<SceneObject> box = m_ConditionContentScrollView->Object().RawParent();
    return box ? box->GetComponent<UIWidget>() : nullptr;
}

void UIPageCollectionCondition::Setup(const Shared<CollectionInfo>& collection) {
    mCollectionInfo = collection;
    m_Title->SetText(GlobalData::GetLocalizeText(collection->TitleKey));
    // Back to the start, so that a new collection doesn't open at the place where the last one was
    // left.
    m_ConditionContentScrollView->ResetPosition();
    mCollectionConditionDataList.Clear();
    for (const Shared<CollectData>& entry : collection->CollectDataList) {
        // The card's grade becomes the sort key; an entry without a row in the card table sorts as
        // grade 0.
        const Shared<CardInfo> row = CardInfoManager::Instance().GetInfoByIntKey(entry->IDN);
        mCollectionConditionDataList.Add({entry, row ? row->Grade : 0});
    }
    // Highest grade first. The sort is stable, so equal grades keep the collection's order: grades
    // 3, 5, 3 become 5, 3, 3 with the earlier 3 still ahead.
    std::stable_sort(
        mCollectionConditionDataList.begin(), mCollectionConditionDataList.end(),
        [](const CollectDataSortInfo& a, const CollectDataSortInfo& b) { return a.m_SortLevel > b.m_SortLevel; });
    // A single line of cards leaves out one cell's height.
    int frame_height = mInitFrameHeight;
    int scroll_height = mInitScrollHeight;
    // With 5 cards to a line, a cell height of 120 and a full frame of 600, up to 5 entries give a
    // frame of 480 and 6 or more keep 600. Frame and scroll area lose the same amount, so the
    // margin between them stays. An empty collection counts as a single line too.
    if (mCollectionConditionDataList.Count() <= m_ConditionContentScrollView->LineCount) {
        frame_height -= ToInt(m_ConditionContentScrollView->CellHeight);
        scroll_height -= ToInt(m_ConditionContentScrollView->CellHeight);
    }
    // Compared with the frame's current height, so the layout work runs both when the panel
    // shrinks and when it grows back, and is skipped between two collections that need the same
    // height.
    if (frame_height != m_Frame->Height()) {
        m_Frame->SetHeight(frame_height);
        if (ListBox()) ListBox()->SetHeight(scroll_height);
        // The clip region may follow the box, so the box gets its height and the layout is flushed
        // before the list takes its own height and resets its position.
        LayoutBox::Flush();
        m_ConditionContentScrollView->SetHeight(scroll_height);
        m_ConditionContentScrollView->ResetPosition();
        for (const Ref<UIWidget>& widget : m_AnchorUpdates) widget->UpdateAnchors();
        if (m_ScrollBar && m_ScrollBar->foreground) {
            // The bar's foreground returns to its origin and takes the whole height of its track,
            // as its old place and size belonged to the former list height.
            m_ScrollBar->foreground->Object().SetLocalPosition({});
            if (const Ref<UIWidget> back = m_ScrollBar->Object().GetComponent<UIWidget>())
                m_ScrollBar->foreground->SetHeight(back->Height());
        }
    }
    // The rows are filled from mCollectionConditionDataList, so it must be complete and sorted
    // before this call.
    m_ConditionContentScrollView->Refresh(mCollectionConditionDataList.Count());
    // The ratio is fixed at 1, so the panel names the full buff even when the player's own ratio
    // is lower.
    m_Description->SetText(PlayerCollectionData::GetCollectionCompleteTooltip(collection, 1.0f, false));
    LinkLabel(m_Description, this);
}

void UIPageCollectionCondition::UnInit() {
    m_ConditionContentScrollView->ItemDestroy();
    // The counterpart of the LinkLabel call in Setup, with the flag turned to true.
    UIUrlClick::CHECK_URL_CLICK(m_Description, true);
}

void UIPageCollectionCondition::ChangeInitConditionContentCallback(const UIDraggablePanel2::Items& items) {
    // Only the entry reaches the row; the grade stored beside it has done its work in the sort.
    FillFoundRows<UIPageCollectionConditionContent>(
        items, mCollectionConditionDataList,
        [](UIPageCollectionConditionContent& row, const auto& entry) { row.Setup(entry.m_CollectionData); });
}

// The tooltip

void UIPageCollectionConditionTooltip::Init(Ref<PAGE_Collection> page) {
    // Copied here, because the next line moves page into the panel.
    mPageCollection = page;
    m_Condition->Init(std::move(page));
    SetShow(false, nullptr);
}

bool UIPageCollectionConditionTooltip::IsShow() const {
    // The root's alpha is the only record of whether the tooltip is open, so anything that changes
    // the alpha changes this answer.
    return m_Root->Alpha() > 0;
}

// Hiding with a null pair also forgets the collection, and that makes Refresh do nothing until the
// next showing.
void UIPageCollectionConditionTooltip::SetShow(bool show, const Shared<CollectionInfoPairData>& pair) {
    mCollectionInfoPairData = pair;
    m_Root->SetAlpha(show ? 1.0f : 0.0f);
    if (show && pair) m_Condition->Setup(pair->m_CollectionInfo);
}

void UIPageCollectionConditionTooltip::Refresh() {
    if (!mCollectionInfoPairData) return;
    // The pair is fetched again by its id, because the held one may be out of date. If the
    // collection is no longer found, the tooltip closes.
    const Shared<CollectionInfoPairData> now =
        PlayerCollectionData::Instance().GetCollectionInfoPairData(mCollectionInfoPairData->m_CollectionInfo->IDN);
    if (!now) {
        SetShow(false, nullptr);
        return;
    }
    mCollectionInfoPairData = now;
    // Setup runs in full, which reads the player's cards again and also scrolls the list back to
    // its start.
    m_Condition->Setup(now->m_CollectionInfo);
}

void UIPageCollectionConditionTooltip::OnClickedBackGround() {
    Sound(eSoundPreload::UI_Button_C);
    if (mPageCollection) mPageCollection->CloseConditionContent();
}

void UIPageCollectionConditionTooltip::OnClickedCloseButton() {
    Sound(eSoundPreload::UI_Button_C);
    if (mPageCollection) mPageCollection->CloseConditionContent();
}

void UIPageCollectionConditionTooltip::UnInit() {
    m_Condition->UnInit();
}

// The summary

void UIPageCollectionSummary::Init() {
    // Two callbacks serve the rows: the first takes the links off their labels, the second fills
    // them from mBuffDataList. Items without the summary row component are passed over in the
    // first.
    m_ScorollSummary->Init(0, {},
                           Bind(this,
                                [](const UIDraggablePanel2::Items& items) {
                                    for (const Shared<DP2ListItemBase>& item : items) {
                                        if (const auto row = item->ItemComponent<UIPageCollectionSummaryContent>())
                                            row->UnInit();
                                    }
                                }),
                           Bind(this, [this](const UIDraggablePanel2::Items& items) {
                               FillFoundRows<UIPageCollectionSummaryContent>(
                                   items, mBuffDataList,
                                   [](UIPageCollectionSummaryContent& row, const auto& buff) { row.Setup(buff); });
                           }));
}

// Values of collections that no longer hold are cut towards zero, the buffs to two places and the functions by
// their kind of value.
void UIPageCollectionSummary::Refresh() {
    mBuffDataList.Clear();
    List<std::pair<CollectionInfo::eCollectionBuffType, float>> buffs;
    List<std::pair<eFUNCTION_TYPE, float>> functions;
    // Adds to the total of a known kind or appends a new one, so kinds keep the order in which
    // they first appear: A 5, B 3, A 2 become A 7, B 3.
    const auto add = [](auto& totals, auto kind, float value) {
        for (auto& [known, total] : totals) {
            if (known == kind) {
                total += value;
                return;
            }
        }
        totals.Add({kind, value});
    };
    const SharedRecords<CollectionInfoPairData> progress = PlayerCollectionData::Instance().GetCollectionInfoProgress();
    for (const Shared<CollectionInfoPairData>& pair : OrEmpty(progress)) {
        // Both tests are needed: a collection once completed whose progress is down to 0 adds
        // nothing.
        if (!pair->m_IsComplete || pair->m_Progress <= 0) continue;
        const float ratio = pair->m_ValueRatio;
        const CollectionInfo& collection = *pair->m_CollectionInfo;
        for (const auto& buff : OrEmpty(collection.Complete_CollectionBuffList)) {
            // Each value is cut before it is added, not the total afterwards. Two buffs of 2.478
            // at a ratio of 0.5 give 1.23 each and 2.46 together, where cutting the sum would give
            // 2.47. At a full ratio the table value is taken as it is.
            const float value =
                ratio >= 1.0f
                    ? buff->Value
                    : static_cast<float>(GameCalculator::TruncateNumber(static_cast<double>(buff->Value * ratio), 2));
            add(buffs, buff->CollectionBuff, value);
        }
        for (const auto& function : OrEmpty(collection.Complete_SkillFunctionList)) {
            // A function of the plain value kind keeps no decimals, so 25 at a ratio of 0.5 is
            // 12.5 and counts as 12; other kinds keep two places.
            const int places = FunctionTypes::GetValueType(function->Function) == eFUNCTION_VALUE_TYPE::Value ? 0 : 2;
            const float value = ratio >= 1.0f ? function->Value
                                              : static_cast<float>(GameCalculator::TruncateNumber(
                                                    static_cast<double>(function->Value * ratio), places));
            add(functions, function->Function, value);
        }
    }
    for (const auto& [kind, total] : buffs) {
        // The ratio passed is 1 because the totals are already scaled; passing the real one would
        // apply it twice. A kind that yields no text gets no row.
        std::string text = PlayerCollectionData::GetCollectionCompleted_Buff(kind, total, 1.0f, true, false);
        if (!text.empty()) mBuffDataList.Add(std::move(text));
    }
    // Functions come after the buffs, and the rows keep this order.
    for (const auto& [kind, total] : functions) {
        std::string text = PlayerCollectionData::GetCollectionCompleted_Func(kind, total, 1.0f, true, false);
        if (!text.empty()) mBuffDataList.Add(std::move(text));
    }
    // Called once the texts are complete, since the fill callback reads them from mBuffDataList.
    m_ScorollSummary->Refresh(mBuffDataList.Count());
    m_EmptyText->SetAlpha(mBuffDataList.IsEmpty() ? 1 : 0);
}

void UIPageCollectionSummary::UnInit() {
    m_ScorollSummary->ItemDestroy();
}

void UIPageCollectionSummaryContent::Setup(const std::string& activated_text) {
    m_BuffText->SetText(activated_text);
    // The links belong to the text just set, so they are set up on each fill, and UnInit takes
    // them off again.
    LinkLabel(m_BuffText, this);
}

void UIPageCollectionSummaryContent::UnInit() {
    UIUrlClick::CHECK_URL_CLICK(m_BuffText, true);
}

}  // namespace zqd
