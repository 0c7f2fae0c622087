/*
 * Builds the popup that lists the cards a gacha product can give, with tags, rate-ups, sorting,
 * filters and a description. Open packs the request into a property, and PostInit merges the
 * product's reward, flag and rate-up lists into one set of unique cards. Refresh then derives the
 * displayed list from that set, and the scroll view's callbacks copy it into the rows. Changes of
 * order, direction or filter go through Refresh again, because the rows read only the derived
 * list. The chosen order and filters are restored in PostInit and stored in UnInit, so they carry
 * over between openings.
 */
#include "screens/shop/popup_gacha_product_detail.h"

#include <algorithm>

#include "base/format.h"
#include "base/shared_list.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweener.h"
#include "net/packets/shop.h"
#include "screens/cards/popup_card_book_detail.h"
#include "screens/cards/popup_card_filter.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/card_filter.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_card_middle.h"
#include "ui/widgets/ui_combo_box.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupGachaProductDetailContent) {
    ZQD_FIELDS(EventColor, HotColor, NewColor, BestColor, m_CardParent, m_Tag, m_TagName, m_UpText, m_UpAnimText,
               m_UpSprite, m_UpAnimationWidgets, m_UpAnimations, m_Disable);
    ZQD_HANDLERS(OnCardClicked);
}

ZQD_DESCRIBE(POPUP_GachaProductDetail) {
    ZQD_FIELDS(m_Title, m_CardScrollView, m_ComboBox, m_CardListOrderByIcon, m_FilterOnOff, m_FilterOnOffText,
               m_DescriptionText);
    ZQD_HANDLERS(OnFilterOnOfClicked, OnDescendingClicked);
}

namespace {

// The filter values that mean nothing is filtered out. Refresh skips the test for a filter that
// holds its value, and the on/off label compares against the same three.
constexpr int kAllGrades = 255;
constexpr int kAllRaces = 127;
constexpr int kAllTypes = 31;

using CardData = POPUP_GachaProductDetail::CardProductData;

// Hides through alpha and leaves the object itself active. A widget that is not set is skipped.
void SetShown(const Ref<UIWidget>& widget, bool shown) {
    if (widget) widget->SetAlpha(shown ? 1.0f : 0.0f);
}

}  // namespace

// A card of the list

void UIPopupGachaProductDetailContent::Init() {
    mCard = PrefabManager::Instance().TakeUI<UI_CardMiddle>(m_CardParent);
}

// Dropping the card info also disarms OnCardClicked, which opens nothing without it.
void UIPopupGachaProductDetailContent::UnInit() {
    mCard.Reset();
    mCardInfo = nullptr;
}

// The default covers None and any tag without a colour of its own.
Color UIPopupGachaProductDetailContent::GetColorOutLine(eGachaProductDetailFlagType tag) const {
    switch (tag) {
        case eGachaProductDetailFlagType::EVENT: return EventColor;
        case eGachaProductDetailFlagType::HOT: return HotColor;
        case eGachaProductDetailFlagType::NEW: return NewColor;
        case eGachaProductDetailFlagType::BEST: return BestColor;
        default: return Color::White();
    }
}

// Rows are refilled with other cards as the list changes, so each state set here for one card has
// to be undone for the next. That is why both the tag and the rate-up parts handle their off case
// explicitly.
void UIPopupGachaProductDetailContent::Setup(const Shared<CardInfo>& card, eGachaProductDetailFlagType tag,
                                             float up_value, bool disabled) {
    mCardInfo = card;
    if (mCard && card) mCard->Setup(card);
    const bool tagged = tag != eGachaProductDetailFlagType::None;
    m_Tag->Sprite()->SetAlpha(tagged ? 1.0f : 0.0f);
    if (const auto label = m_TagName->Object().GetComponent<UILabel>()) label->SetAlpha(tagged ? 1.0f : 0.0f);
    if (tagged) {
        // The tag's numeric value picks the sprite, so the order of sprites in the widget has to
        // follow the enum.
        m_Tag->SetActiveIndex(static_cast<int>(tag));
        m_TagName->SetText("POPUP_GachaProductDetail_" + EnumName(tag));
        if (const auto label = m_TagName->Object().GetComponent<UILabel>()) label->SetEffectColor(GetColorOutLine(tag));
    }
    // The value is printed as it stands with a percent sign, without scaling by 100. Zero or less
    // means no rate-up.
    if (up_value > 0) {
        m_UpText->SetText(ToText(up_value) + "%");
        SetShown(m_UpSprite, true);
        for (const auto& animation : m_UpAnimations) {
            // Rewinding first makes a reused row start its animation from the beginning and not
            // from where the previous card left it.
            animation->ResetToBeginning();
            animation->PlayForward();
        }
    } else {
        m_UpText->SetText("");
        SetShown(m_UpSprite, false);
        // Stopping a tween leaves its widgets at whatever alpha they had reached, so they are
        // hidden separately.
        for (const auto& animation : m_UpAnimations) animation->SetEnabled(false);
        for (const auto& widget : m_UpAnimationWidgets) SetShown(widget, false);
    }
    // Copied after both branches, so the animated text is cleared together with the plain one.
    m_UpAnimText->SetText(m_UpText->Text());
    SetShown(m_Disable, disabled);
}

void UIPopupGachaProductDetailContent::OnCardClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    if (mCardInfo) POPUP_CardBookDetail::OpenPopup(mCardInfo->IDN, false, {}, {});
}

// The popup

POPUP_GachaProductDetail::CPopupGachaInformationMemory& POPUP_GachaProductDetail::Memory() {
    static CPopupGachaInformationMemory memory;
    return memory;
}

// The detail may be null: PostInit then leaves the card list empty and shows only the description.
void POPUP_GachaProductDetail::Open(std::string title, std::string description,
                                    const Shared<CS_GachaProductDetailData>& detail, delegatePopupCallback callback) {
    const auto request = MakeShared<PopupGachaProductProperty>();
    request->m_Title = std::move(title);
    request->m_Description = std::move(description);
    request->m_GachaProductDetailData = detail;
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

// Keeps the set unique by card id: a card named by several lists gets one entry, to which the tag
// and the rate-up are both attached. Returns null for an id without card info, so each entry has a
// valid m_CardInfo, which Refresh and the sort dereference unchecked.
Shared<CardData> POPUP_GachaProductDetail::FindOrAdd(int card_idn) {
    if (auto found = mAllCards.Find([&](const auto& card) { return card->m_CardInfo->IDN == card_idn; })) return found;
    const auto info = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
    if (!info) return nullptr;
    const auto card = MakeShared<CardData>();
    card->m_CardInfo = info;
    mAllCards.Add(card);
    return card;
}

// The meaning of values depends on the type: grades to expand into the managed cards of those
// grades, or card ids to add directly. Other reward types add nothing. The filter and the ignore
// list apply only to grades, and an ignored card can still come in through another entry.
void POPUP_GachaProductDetail::AddCards(eREWARD_TYPE type, const List<int32_t>& values, eMANAGE_FILTER_FLAG filter,
                                        const List<int32_t>* ignore) {
    if (type == eREWARD_TYPE::CardGrade) {
        for (const auto& info : CardInfoManager::Instance().GetInfoByManaged(filter)) {
            if (!values.Contains(info->Grade) || (ignore && ignore->Contains(info->IDN))) continue;
            FindOrAdd(info->IDN);
        }
    } else if (type == eREWARD_TYPE::CardIDN) {
        for (const int32_t card_idn : values) FindOrAdd(card_idn);
    }
}

void POPUP_GachaProductDetail::PostInit() {
    PopupBase::PostInit();
    const auto& detail = mProp->m_GachaProductDetailData;
    if (detail) {
        for (const auto& entry : OrEmpty(detail->reward_list))
            AddCards(entry->reward_type, entry->value_list, eMANAGE_FILTER_FLAG::None, nullptr);
        for (const auto& entry : OrEmpty(detail->managed_reward_list)) {
            // A local copy, so that the pointer passed below stays valid for the whole call.
            const List<int32_t> ignore = OrEmpty(entry->ignore_idn_list);
            AddCards(entry->reward_type, {entry->value}, entry->manage_filter,
                     entry->ignore_idn_list ? &ignore : nullptr);
        }
        // Flags and rate-ups go through FindOrAdd too, so a card named only here still joins the
        // list. If a card appears twice, the later entry wins.
        for (const auto& entry : OrEmpty(detail->flag_list)) {
            for (const int32_t card_idn : entry->value_list) {
                if (const auto card = FindOrAdd(card_idn)) card->m_CardTagType = entry->flag;
            }
        }
        for (const auto& entry : OrEmpty(detail->rate_up_list)) {
            if (entry->reward_type != eREWARD_TYPE::CardIDN) continue;
            if (const auto card = FindOrAdd(entry->value)) card->m_UpValue = entry->up_value;
        }
    }
    // Restored before the combo box, order icon and filter label are set up, since those show the
    // restored values.
    const CPopupGachaInformationMemory& memory = Memory();
    mCardListOrderBy = memory.CardListOrderBy;
    mFilterGrade = memory.FilterGrade;
    mFilterRace = memory.FilterRace;
    mFilterType = memory.FilterType;
    mIsDescending = memory.IsDescending;

    m_Title->SetText(mProp->m_Title);
    // Starts with no rows; Begin calls Refresh, which supplies the real count.
    m_CardScrollView->Init(0, Bind(this, &POPUP_GachaProductDetail::OnInitCardCallback),
                           Bind(this, &POPUP_GachaProductDetail::OnUnInitCardCallback),
                           Bind(this, &POPUP_GachaProductDetail::OnChangeCardCallback));
    UIComboBox::Entries entries;
    // OnChangeOrderByCombo casts the key straight to eCardListOrderBy, so keys and titles must
    // stay in step with that enum.
    entries.keys = List<int>{0, 1, 2};
    entries.titles = {GlobalData::GetLocalizeText("POPUP_GachaProductDetail_OrderByGrade"),
                      GlobalData::GetLocalizeText("POPUP_GachaProductDetail_OrderByRaceType"),
                      GlobalData::GetLocalizeText("POPUP_GachaProductDetail_OrderByCardType")};
    m_ComboBox->Init(static_cast<int>(mCardListOrderBy), entries,
                     Bind(this, &POPUP_GachaProductDetail::OnChangeOrderByCombo));
    m_ComboBox->SetSounds(eSoundPreload::UI_Button_A);

    // A description list from the detail takes precedence over the single text, even when it is
    // empty; the text is then cleared.
    if (detail && detail->description_list) {
        mDescriptionList = *detail->description_list;
    } else if (!mProp->m_Description.empty()) {
        mDescriptionList = {mProp->m_Description};
    }
    if (mDescriptionList.IsEmpty()) {
        m_DescriptionText->SetText("");
    } else {
        m_DescriptionText->SetText(mDescriptionList[0]);
        // The loop time is taken only when there is a second text to rotate to.
        if (mDescriptionList.Count() > 1 && detail) mDescriptionLoopTime = detail->description_loop_time;
    }
    UpdateOrderIcon();
    UpdateFilterOnOff();
}

void POPUP_GachaProductDetail::Begin() {
    PopupBase::Begin();
    Refresh();
}

// Filtering never removes cards. Those that fail are sorted separately and appended as disabled:
// with 10 cards of which 3 match, rows 0 to 2 are the matches and rows 3 to 9 the disabled rest.
void POPUP_GachaProductDetail::Refresh() {
    const bool filtered = mFilterGrade != kAllGrades || mFilterType != kAllTypes || mFilterRace != kAllRaces;
    if (!filtered) {
        mCardProductDataList = GetCardSortOrderBy(mAllCards, false);
    } else {
        const List<int> grades = CardFilter::GetGradeListFromFilter(mFilterGrade);
        const List<eCARD_TYPE> types = CardFilter::GetTypeListFromFilter(mFilterType);
        const List<eCARD_RACE_TYPE> races = CardFilter::GetRaceTypeListFromFilter(mFilterRace);
        List<Shared<CardData>> matching;
        List<Shared<CardData>> rest;
        for (const auto& card : mAllCards) {
            const CardInfo& info = *card->m_CardInfo;
            // The three filters combine with "and". One at its "all" value passes every card,
            // whatever its grade, type or race.
            const bool matches = (mFilterGrade == kAllGrades || grades.Contains(info.Grade)) &&
                                 (mFilterType == kAllTypes || types.Contains(info.GetMainCardType())) &&
                                 (mFilterRace == kAllRaces || races.Contains(info.RaceType));
            (matches ? matching : rest).Add(card);
        }
        mCardProductDataList = GetCardSortOrderBy(matching, false);
        for (const auto& card : GetCardSortOrderBy(rest, true)) mCardProductDataList.Add(card);
    }
    // The count stays the same when only the order or filter changes, so the rows are marked
    // explicitly to take their new contents.
    for (const auto& item : m_CardScrollView->GetList()) item->NeedRefresh = true;
    m_CardScrollView->Refresh(mCardProductDataList.Count());
}

// Sorts a copy, leaving mAllCards as it was, but the entries are shared: the disabled mark is
// written to the cards themselves. Each Refresh passes every card through here once, which
// overwrites the marks of the previous filter.
List<Shared<CardData>> POPUP_GachaProductDetail::GetCardSortOrderBy(const List<Shared<CardData>>& cards,
                                                                    bool disabled) const {
    List<Shared<CardData>> sorted = cards;
    const bool descending = mIsDescending;
    const eCardListOrderBy order = mCardListOrderBy;
    // The tag comes first and the card id last, higher first, so the order is total.
    std::stable_sort(sorted.begin(), sorted.end(), [descending, order](const auto& a, const auto& b) {
        // The direction does not affect tags: tagged cards with the higher enum value lead in both
        // directions.
        if (a->m_CardTagType != b->m_CardTagType) return a->m_CardTagType > b->m_CardTagType;
        const CardInfo& x = *a->m_CardInfo;
        const CardInfo& y = *b->m_CardInfo;
        switch (order) {
            case eCardListOrderBy::Grade:
                if (x.Grade != y.Grade) return descending ? x.Grade > y.Grade : x.Grade < y.Grade;
                break;
            case eCardListOrderBy::RaceType:
                if (x.RaceType != y.RaceType) return descending ? x.RaceType > y.RaceType : x.RaceType < y.RaceType;
                // Only the chosen key follows the direction; ties always put the higher grade
                // first. In ascending race order, two cards of one race with grades 3 and 5 come
                // out as 5, then 3.
                if (x.Grade != y.Grade) return x.Grade > y.Grade;
                break;
            case eCardListOrderBy::CardType:
                if (x.CardTypeID != y.CardTypeID)
                    return descending ? x.CardTypeID > y.CardTypeID : x.CardTypeID < y.CardTypeID;
                if (x.Grade != y.Grade) return x.Grade > y.Grade;
                break;
        }
        return x.IDN > y.IDN;
    });
    for (const auto& card : sorted) card->m_IsDisable = disabled;
    return sorted;
}

void POPUP_GachaProductDetail::OnDescendingClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    mIsDescending = !mIsDescending;
    UpdateOrderIcon();
    Refresh();
}

void POPUP_GachaProductDetail::UpdateOrderIcon() {
    m_CardListOrderByIcon->SetActiveIndex(mIsDescending ? 0 : 1);
}

void POPUP_GachaProductDetail::OnChangeOrderByCombo(int key, bool) {
    mCardListOrderBy = static_cast<eCardListOrderBy>(key);
    m_CardScrollView->ResetPosition();
    Refresh();
}

void POPUP_GachaProductDetail::OnFilterOnOfClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    POPUP_CardFilter::OpenPopup(mFilterGrade, mFilterRace, mFilterType,
                                Bind(this, &POPUP_GachaProductDetail::OnFilterClosed));
}

// Any button other than kYes leaves the filters untouched.
void POPUP_GachaProductDetail::OnFilterClosed(int button, const ValueList& params) {
    if (button != kYes) return;
    bool changed = false;
    // The indexes follow the argument order of the OpenPopup call above: grade, race, type.
    for (const auto& [index, filter] :
         {std::pair{0, &mFilterGrade}, std::pair{1, &mFilterRace}, std::pair{2, &mFilterType}}) {
        // A missing or non-integer parameter keeps the current value of that filter.
        if (!params.HasIndex(index) || !params[index].Is<int>()) continue;
        const int value = params[index].Get<int>();
        if (value != *filter) {
            *filter = value;
            changed = true;
        }
    }
    UpdateFilterOnOff();
    // Confirming the same filters keeps the scroll position; only a real change returns to the
    // start and rebuilds the list.
    if (!changed) return;
    m_CardScrollView->ResetPosition();
    Refresh();
}

void POPUP_GachaProductDetail::UpdateFilterOnOff() {
    const bool active = mFilterGrade != kAllGrades || mFilterRace != kAllRaces || mFilterType != kAllTypes;
    m_FilterOnOff->SetActiveIndex(active ? 1 : 0);
    m_FilterOnOffText->SetText(
        active ? GlobalData::GetLocalizeText("POPUP_GachaProductDetail_FilterOn")
               : UIColor::GetColorizePreSetString(GlobalData::GetLocalizeText("POPUP_GachaProductDetail_FilterOff"),
                                                  UIColor::eCOLOR_PRE_SET::BeigeStrong));
}

// Rotates the descriptions. PostInit has already shown text 0, so with three texts the index goes
// 1, 2, then back to 0, as 2 + 1 reaches the count.
void POPUP_GachaProductDetail::OnLateUpdate() {
    if (mDescriptionLoopTime <= 0) return;
    // Unscaled time keeps the rotation going at its normal pace when the game's time scale is
    // changed or zero.
    tmpCheckDescriptionLoopTime += Time::UnscaledDelta();
    if (tmpCheckDescriptionLoopTime < mDescriptionLoopTime) return;
    tmpCheckDescriptionLoopTime = 0;
    mDescriptionIdx = mDescriptionIdx + 1 >= mDescriptionList.Count() ? 0 : mDescriptionIdx + 1;
    if (mDescriptionList.HasIndex(mDescriptionIdx)) m_DescriptionText->SetText(mDescriptionList[mDescriptionIdx]);
}

void POPUP_GachaProductDetail::OnInitCardCallback(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UIPopupGachaProductDetailContent>()->Init();
}

void POPUP_GachaProductDetail::OnUnInitCardCallback(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UIPopupGachaProductDetailContent>()->UnInit();
}

// Reads the list that Refresh built, so that list has to be assigned before the scroll view is
// refreshed.
void POPUP_GachaProductDetail::OnChangeCardCallback(const Items& items) {
    FillRows<UIPopupGachaProductDetailContent>(
        items, mCardProductDataList, [](UIPopupGachaProductDetailContent& row, const auto& card) {
            row.Setup(card->m_CardInfo, card->m_CardTagType, card->m_UpValue, card->m_IsDisable);
        });
}

void POPUP_GachaProductDetail::UnInit() {
    m_ComboBox->UnInit();
    m_CardScrollView->ItemDestroy();
    // Saved on closing and not at each change, so the next opening gets the last state.
    CPopupGachaInformationMemory& memory = Memory();
    memory.CardListOrderBy = mCardListOrderBy;
    memory.FilterGrade = mFilterGrade;
    memory.FilterRace = mFilterRace;
    memory.FilterType = mFilterType;
    memory.IsDescending = mIsDescending;
    PopupBase::UnInit();
}

}  // namespace zqd
