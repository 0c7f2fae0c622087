/*
 * Shows guarantee cards grade by grade in two popups, a plain list and one that renews itself.
 * Regroup sorts the cards held by PlayerCardData into one entry per grade, RefreshLists makes the
 * scroll views fill their rows through callbacks, and each popup's Refresh then writes the
 * description. The current and the highest grade are shared by all these steps, so Regroup has to
 * run before the first Refresh. The automatic popup also runs a countdown, asks the server for a
 * new list when time is up or the player agrees to pay, and rebuilds everything on the reply.
 */
#include "screens/cards/popup_card_piece_extraction_list.h"

#include "base/checked.h"
#include "base/format.h"
#include "base/shared_list.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card.h"
#include "net/packets/reward.h"
#include "net/packets/shop.h"
#include "player/player_card_data.h"
#include "player/player_collection_data.h"
#include "player/player_data.h"
#include "screens/cards/popup_card_book_detail.h"
#include "screens/shop/popup_gacha_product_detail.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "tables/collection_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/framework/prefab_manager.h"
#include "ui/tooltips/tooltip_card.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_card_middle.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupCardPieceExtractionListCardContent) {
    ZQD_FIELDS(m_CardParent, m_CardHighLight, m_Collider, m_CollectionIcon);
    ZQD_HANDLERS(OnClick, OnClickedCollectionIcon);
}

ZQD_DESCRIBE(UIPopupCardPieceExtractionListGradeButton) {
    ZQD_FIELDS(m_ButtonFrame, m_Grade);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(UICardPieceExtractionGuaranteePopup) {
    ZQD_FIELDS(m_CardListScrollview, m_CardTemplate, m_Description, m_GradeButtonScrollView);
    ZQD_HANDLERS(OnLeftClicked, OnRightClicked);
}

ZQD_DESCRIBE(POPUP_CardPieceExtractionList) {}

ZQD_DESCRIBE(POPUP_CardPieceExtractionAuto) {
    ZQD_FIELDS(m_RefreshTime);
    ZQD_HANDLERS(OnCardGuaranteeChangeClicked, OnShowListClicked, OnHelpTooltipClicked);
}

namespace {

using Guarantee = CS_CardPieceExtractionGuaranteeInfo;

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

PlayerCardData& Cards() {
    return PlayerCardData::Instance();
}

// Builds the fee part of a description from the localized name of the point type and the amount. A
// fee below 1 gives an empty string, so the sentence around it simply shows no fee.
std::string FeeText(const Guarantee& server, const char* key) {
    if (server.fee < 1) return {};
    return GlobalData::GetLocalizeText(key, GlobalData::GetLocalizeText("COMMON_Point_" + EnumName(server.fee_type)),
                                       server.fee);
}

// The pieces of a card that reach the entry's value, in single precision; a card worth nothing shows 0 rather than
// dividing by it.
int PiecesToReach(const Guarantee& server, const CardInfo& card, bool round_up) {
    if (card.CPValue <= 0) return 0;
    // With need_value 100 and CPValue 30 the quotient is 3.33, which gives 4 when rounding up and
    // 3 when rounding down.
    const float pieces = static_cast<float>(server.need_value) / static_cast<float>(card.CPValue);
    return round_up ? CeilToInt(pieces) : FloorToInt(pieces);
}

}  // namespace

// A card row

void UIPopupCardPieceExtractionListCardContent::Init() {
    // The card widget is looked up among the row's children, because the popup put one under the
    // template before the list was set up. It may be null, so later uses check it first.
    mCardMiddle = m_CardParent->GetComponentInChildren<UI_CardMiddle>();
    if (mCardMiddle) mCardMiddle->Init();
    m_CollectionIcon->SetAlpha(0);
}

void UIPopupCardPieceExtractionListCardContent::SetShow(bool on) {
    if (mCardMiddle) mCardMiddle->SetAlpha(on ? 1.0f : 0.0f);
    m_CardHighLight->SetAlpha(on ? 1.0f : 0.0f);
    m_Collider->SetEnabled(on);
}

// Rows are filled again for other cards as the list changes, so each visible state is set both
// ways here instead of only being switched on.
void UIPopupCardPieceExtractionListCardContent::Setup(int card_idn, bool highlight) {
    mCardIDN = card_idn;
    // Must come before the highlight is set below: SetShow(true) also turns the highlight fully
    // on, and the later SetAlpha corrects it for cards that have none.
    SetShow(true);
    const auto card = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
    if (mCardMiddle && card) {
        mCardMiddle->Setup(card, 0, 0, false);
        // The card looks disabled until the player's record says it has been made at least once.
        mCardMiddle->SetDisable(!Cards().IsMakedRecordCard(card_idn));
    }
    m_CardHighLight->SetAlpha(highlight ? 1.0f : 0.0f);
    if (highlight && card) m_CardHighLight->SetTint(UIColor::GetCardGradeColor(card->Grade));
    SetShowCollectionIcon(
        PlayerCollectionData::Instance().IsNeedToGetForComplete(CollectionInfo::eCollectType::Card, card_idn),
        card_idn);
}

void UIPopupCardPieceExtractionListCardContent::SetShowCollectionIcon(bool show, int) {
    m_CollectionIcon->SetAlpha(show ? 1.0f : 0.0f);
}

void UIPopupCardPieceExtractionListCardContent::OnClick() {
    Sound(eSoundPreload::UI_Button_A);
    POPUP_CardBookDetail::OpenPopup(mCardIDN, false, {}, {});
}

void UIPopupCardPieceExtractionListCardContent::OnClickedCollectionIcon() {
    PlayerCollectionData::ShowTooltipCollectionNamesToColmplete(CollectionInfo::eCollectType::Card, mCardIDN);
}

// A grade button

void UIPopupCardPieceExtractionListGradeButton::Init(DelButtonClickedCallback callback) {
    // The button knows nothing of the popup; it reports its grade through this callback, and a
    // click without one only plays the sound.
    mButtonClickedCallback = std::move(callback);
}

std::string UIPopupCardPieceExtractionListGradeButton::GradeSpriteName(int grade, bool on) {
    if (GlobalData::IsGlobal(eGlobalType::JP)) return Format("icon_class_{0}_{1}_{2}", grade, on ? "on" : "off", "JP");
    return Format("icon_class_{0}_{1}", grade, on ? "on" : "off");
}

void UIPopupCardPieceExtractionListGradeButton::Setup(int grade, bool on) {
    mGrade = grade;
    // Index 1 is the frame of the selected grade and index 0 that of the others; the sprite name
    // follows the same flag, so frame and icon agree.
    m_ButtonFrame->SetActiveIndex(on ? 1 : 0);
    m_Grade->SetSpriteName(GradeSpriteName(grade, on));
}

void UIPopupCardPieceExtractionListGradeButton::OnClick() {
    Sound(eSoundPreload::UI_Button_A);
    if (mButtonClickedCallback) mButtonClickedCallback(mGrade);
}

// Both popups

void UICardPieceExtractionGuaranteePopup::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    // The pooled card is placed inside the row template before the scroll view is initialised, so
    // that rows made from the template carry a card of their own. In the other order
    // UIPopupCardPieceExtractionListCardContent::Init would find no card in them.
    const Ref<SceneObject> anchor =
        m_CardTemplate->GetComponent<UIPopupCardPieceExtractionListCardContent>()->m_CardParent;
    mCardMiddle = PrefabManager::Instance().TakeUI<UI_CardMiddle>(anchor);
    m_CardListScrollview->Init(0, Bind(this, &UICardPieceExtractionGuaranteePopup::InitCardCallback),
                               Bind(this, &UICardPieceExtractionGuaranteePopup::UnInitCardCallback),
                               Bind(this, &UICardPieceExtractionGuaranteePopup::ChangeCardCallback));
    m_GradeButtonScrollView->Init(0, Bind(this, &UICardPieceExtractionGuaranteePopup::InitButtonCallback), {},
                                  Bind(this, &UICardPieceExtractionGuaranteePopup::ChangeButtonCallback));
}

// Rebuilds the per-grade entries from scratch. Only grade, card IDNs and, if asked for, the
// highlight are filled in; value and fee are not copied, which is why the Refresh methods go back
// to PlayerCardData for them. Cards without table data are dropped.
void UICardPieceExtractionGuaranteePopup::Regroup(bool keep_highlight) {
    mCardPieceExtractionGuaranteeList.Clear();
    for (const auto& server : Cards().CardPieceExtractionGuaranteeList()) {
        for (const int card_idn : server->card_piece_idn) {
            const auto card = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
            if (!card) continue;
            // The grade comes from the card and not from the server entry, so one server entry can
            // feed several grades and several can feed one. With cards of grades 3, 4 and 3, the
            // result is an entry for 3 holding two cards and an entry for 4 holding one.
            auto entry = mCardPieceExtractionGuaranteeList.Find([&](const auto& e) { return e->grade == card->Grade; });
            if (!entry) {
                entry = MakeShared<Guarantee>();
                entry->grade = card->Grade;
                // The highlight is taken from the server entry that first brings in a card of this
                // grade; later entries add cards but do not change it.
                if (keep_highlight) entry->highlight = server->highlight;
                mCardPieceExtractionGuaranteeList.Add(entry);
            }
            entry->card_piece_idn.Add(card_idn);
        }
    }
    // Starts from 0 so that an empty list yields 0, the value the popups treat as having no grade
    // to show.
    mConstMaxGrade = 0;
    for (const auto& entry : mCardPieceExtractionGuaranteeList) mConstMaxGrade = std::max(mConstMaxGrade, entry->grade);
    // The row of grades is as wide as its buttons, so that they stand between the arrows in the middle.
    const Ref<SceneObject> view = m_GradeButtonScrollView->Object().Parent();
    // A cell width of 80 and a highest grade of 5 make the row 400 wide. The lower bound of 1
    // keeps the row one button wide when the list is empty.
    if (const Ref<UIWidget> row = view ? view->GetComponent<UIWidget>() : nullptr)
        row->SetWidth(ToInt(m_GradeButtonScrollView->CellWidth * static_cast<float>(std::max(mConstMaxGrade, 1))));
}

// Gives null when no card has the current grade, which covers grade 0 and gaps between grades;
// callers have to check.
Shared<Guarantee> UICardPieceExtractionGuaranteePopup::CurrentGradeGuarantee() const {
    return mCardPieceExtractionGuaranteeList.Find([&](const auto& entry) { return entry->grade == mCurrentGrade; });
}

// Shows an empty card list when the grade has no entry and scrolls back to the start, since the
// old position belonged to another list. The description is cleared so that a Refresh that finds
// nothing to say does not leave the previous grade's text standing.
void UICardPieceExtractionGuaranteePopup::RefreshLists() {
    const auto entry = CurrentGradeGuarantee();
    m_CardListScrollview->Refresh(entry ? entry->card_piece_idn.Count() : 0);
    m_CardListScrollview->ResetPosition();
    m_Description->SetText("");
}

void UICardPieceExtractionGuaranteePopup::OnGradeButtonClicked(int grade) {
    // Choosing the grade already shown does nothing; a refresh would throw the card list back to
    // its start.
    if (grade == mCurrentGrade) return;
    mCurrentGrade = grade;
    Refresh();
}

void UICardPieceExtractionGuaranteePopup::OnLeftClicked() {
    Sound(eSoundPreload::UI_Button_A);
    // The buttons run from the highest grade on the first place downwards, so left means one grade
    // up. With a highest grade of 5, grade 4 goes to 5 and 5 wraps round to 1. Grade 0 stays as it
    // is, because there is nothing to step through.
    if (mCurrentGrade != 0) mCurrentGrade = mCurrentGrade >= mConstMaxGrade ? 1 : mCurrentGrade + 1;
    Refresh();
}

void UICardPieceExtractionGuaranteePopup::OnRightClicked() {
    Sound(eSoundPreload::UI_Button_A);
    // The mirror of the left arrow: with a highest grade of 5, grade 3 goes to 2 and 1 wraps round
    // to 5.
    if (mCurrentGrade != 0) mCurrentGrade = mCurrentGrade <= 1 ? mConstMaxGrade : mCurrentGrade - 1;
    Refresh();
}

void UICardPieceExtractionGuaranteePopup::InitCardCallback(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UIPopupCardPieceExtractionListCardContent>()->Init();
}

void UICardPieceExtractionGuaranteePopup::UnInitCardCallback(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UIPopupCardPieceExtractionListCardContent>()->UnInit();
}

// Looks the entry up again at each call, so rows that scroll into view later are filled from the
// grade shown at that moment. All cards of an entry share its highlight.
void UICardPieceExtractionGuaranteePopup::ChangeCardCallback(const Items& items) {
    const auto entry = CurrentGradeGuarantee();
    if (!entry) return;
    FillRows<UIPopupCardPieceExtractionListCardContent>(
        items, entry->card_piece_idn,
        [&](UIPopupCardPieceExtractionListCardContent& row, int card_idn) { row.Setup(card_idn, entry->highlight); });
}

void UICardPieceExtractionGuaranteePopup::InitButtonCallback(const Items& items) {
    for (const auto& item : items) {
        item->ItemComponent<UIPopupCardPieceExtractionListGradeButton>()->Init(
            Bind(this, &UICardPieceExtractionGuaranteePopup::OnGradeButtonClicked));
    }
}

void UICardPieceExtractionGuaranteePopup::ChangeButtonCallback(const Items& items) {
    for (const auto& item : items) {
        // Turns the position into a grade, highest first: with a highest grade of 5, index 0 is
        // grade 5 and index 4 is grade 1. This relies on the view being refreshed with exactly
        // mConstMaxGrade items.
        const int grade = mConstMaxGrade - item->Index();
        item->ItemComponent<UIPopupCardPieceExtractionListGradeButton>()->Setup(grade, grade == mCurrentGrade);
    }
}

void UICardPieceExtractionGuaranteePopup::UnInit() {
    PopupBase::UnInit();
    mCardMiddle.Reset();
    m_CardListScrollview->ItemDestroy();
    m_GradeButtonScrollView->ItemDestroy();
}

// The plain list

void POPUP_CardPieceExtractionList::OpenPopup(delegatePopupCallback callback) {
    PopupManager::Instance().OpenPopup("POPUP_CardPieceExtractionList", std::move(callback));
}

void POPUP_CardPieceExtractionList::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    UICardPieceExtractionGuaranteePopup::Init(addedPanelDepth, property);
    // Regroup sets mConstMaxGrade, so the starting grade can be chosen only after it, and Refresh
    // needs both.
    Regroup(false);
    mCurrentGrade = mConstMaxGrade;
    Refresh();
}

void POPUP_CardPieceExtractionList::Refresh() {
    RefreshLists();
    const auto entry = CurrentGradeGuarantee();
    const int first = entry && !entry->card_piece_idn.IsEmpty() ? entry->card_piece_idn[0] : 0;
    const auto card = first > 0 ? CardInfoManager::Instance().GetInfoByIntKey(first) : nullptr;
    // The highest grade has a text of its own that names the grade below it and needs no server
    // entry. Other grades use their first card to work out how many pieces reach the needed value,
    // rounded down. If the card or the server entry is missing, the description stays blank.
    if (mCurrentGrade > 0 && mCurrentGrade == mConstMaxGrade) {
        m_Description->SetText("POPUP_CardPieceExtractionList_MaxGrade",
                               {Tooltip_Card::GetCardGrade(mConstMaxGrade - 1, false)});
    } else if (mCurrentGrade > 0 && card) {
        if (const auto server = Cards().GetCardPieceExtractionGuranteeInfo(card->Grade)) {
            m_Description->SetText(
                "POPUP_CardPieceExtractionList_GeneralGrade",
                {Tooltip_CardPiece::GetCardPieceGrade(mCurrentGrade, false), PiecesToReach(*server, *card, false),
                 FeeText(*server, "POPUP_CardPieceExtractionList_FeeText")});
        }
    }
    // The buttons are redrawn even though their number is unchanged, because the lit one follows
    // mCurrentGrade.
    m_GradeButtonScrollView->Refresh(mConstMaxGrade);
}

// The automatic list

void POPUP_CardPieceExtractionAuto::OpenPopup(delegatePopupCallback callback) {
    PopupManager::Instance().OpenPopup("POPUP_CardPieceExtractionAuto", std::move(callback));
}

void POPUP_CardPieceExtractionAuto::Begin() {
    PopupBase::Begin();
    mCheckRefresh_time = true;
    // Makes the next late update write the remaining time at once instead of leaving the label
    // untouched for the first second.
    mTimeForceRefresh = true;
    RearrangeCardList();
    Refresh();
}

void POPUP_CardPieceExtractionAuto::RearrangeCardList() {
    Regroup(true);
    // Only the first build picks the highest grade. When a new list arrives later, the grade the
    // player was looking at is kept.
    if (mCurrentGrade == 0) mCurrentGrade = mConstMaxGrade;
    m_GradeButtonScrollView->Refresh(mConstMaxGrade);
    m_GradeButtonScrollView->ResetPosition();
}

// Unlike the plain list, the choice of text depends on the server entry and not on being at the
// highest grade: a non-zero create_from_critical_grade selects the text that names that grade.
// Otherwise the pieces needed are shown rounded up, together with the fee if there is one.
void POPUP_CardPieceExtractionAuto::Refresh() {
    RefreshLists();
    const auto entry = CurrentGradeGuarantee();
    const int first = entry && !entry->card_piece_idn.IsEmpty() ? entry->card_piece_idn[0] : 0;
    const auto card = first > 0 && mCurrentGrade > 0 ? CardInfoManager::Instance().GetInfoByIntKey(first) : nullptr;
    if (card) {
        if (const auto server = Cards().GetCardPieceExtractionGuranteeInfo(card->Grade)) {
            if (server->create_from_critical_grade != 0) {
                m_Description->SetText("POPUP_CardPieceExtractionAuto_MaxGrade",
                                       {Tooltip_Card::GetCardGrade(server->create_from_critical_grade, false)});
            } else {
                m_Description->SetText(
                    "POPUP_CardPieceExtractionAuto_GeneralGrade",
                    {Tooltip_CardPiece::GetCardPieceGrade(mCurrentGrade, false), PiecesToReach(*server, *card, true),
                     FeeText(*server, "POPUP_CardPieceExtractionAuto_FeeText")});
            }
        }
    }
    m_GradeButtonScrollView->Refresh(mConstMaxGrade);
}

void POPUP_CardPieceExtractionAuto::OnLateUpdate() {
    if (!mCheckRefresh_time) return;
    // Unscaled time keeps the countdown running at real speed whatever the game's time scale is.
    // The label is rewritten about once a second: with frames of 0.4 s the sum passes 1 on the
    // third frame, at 1.2, and then restarts from 0.
    tmpCheckSeconds += Time::UnscaledDelta();
    if (!mTimeForceRefresh && tmpCheckSeconds < 1) return;
    mTimeForceRefresh = false;
    tmpCheckSeconds = 0;
    m_RefreshTime->SetText("POPUP_CardPieceExtractionAuto_RefreshTime",
                           {HalvTime::Parser(Cards().GetLeftCardpieceExtractionRefreshTime(), false)});
    if (!Cards().IsCardpieceExtractionRefreshTime()) return;
    // Stops the countdown before asking, otherwise the request would be repeated every second
    // until the reply came. OnListArrived starts it again.
    mCheckRefresh_time = false;
    Network::Instance().Ask(C2G_CardPieceExtractionGuarantee(),
                            Bind(this, &POPUP_CardPieceExtractionAuto::G2C_CardPieceExtractionGuaranteeAckHandler));
}

// First step of a paid change: the price is shown in a confirmation. Only a yes leads on to the
// check of the player's points, and only a yes from that check sends the request.
void POPUP_CardPieceExtractionAuto::OnCardGuaranteeChangeClicked() {
    Sound(eSoundPreload::UI_Button_A);
    const auto price = Cards().GetCardPieceExtracionRefreshPoint();
    POPUP_Message::OpenNoYesPopup(POPUP_Message::CloseWhenBack(true), "POPUP_CardPieceExtractionAuto_ChangeCardList",
                                  POPUP_Message::Rewards(price->ToReward()),
                                  Bind(this, &POPUP_CardPieceExtractionAuto::OnChangeConfirmed));
}

void POPUP_CardPieceExtractionAuto::OnChangeConfirmed(int button) {
    if (button != kYes) return;
    // The price is read again here and not carried over from the dialog, so the check uses the
    // value held at this moment.
    PlayerData::Instance().CheckEnoughPoint(Cards().GetCardPieceExtracionRefreshPoint(),
                                            Bind(this, &POPUP_CardPieceExtractionAuto::OnEnoughCheckCallback),
                                            ePointMixDisableContents::CardPieceExt);
}

void POPUP_CardPieceExtractionAuto::OnEnoughCheckCallback(int button) {
    if (button != kYes) return;
    Network::Instance().Ask(C2G_CardPieceExtractionRefresh(),
                            Bind(this, &POPUP_CardPieceExtractionAuto::G2C_CardPieceExtractionRefreshAckHandler));
    // Pauses the countdown while the paid change is under way, so that running out of time
    // meanwhile does not send a second request for a list.
    mCheckRefresh_time = false;
}

void POPUP_CardPieceExtractionAuto::G2C_CardPieceExtractionGuaranteeAckHandler(
    const G2C_CardPieceExtractionGuaranteeAck&) {
    OnListArrived();
}

void POPUP_CardPieceExtractionAuto::G2C_CardPieceExtractionRefreshAckHandler(const G2C_CardPieceExtractionRefreshAck&) {
    OnListArrived();
}

// Common end of the timed and the paid change. The new cards are read from PlayerCardData and not
// from the packet. RearrangeCardList only regroups and redraws the buttons, so Refresh has to
// follow to show the cards and the description.
void POPUP_CardPieceExtractionAuto::OnListArrived() {
    Sound(eSoundPreload::UI_GoldGet);
    mCheckRefresh_time = true;
    mTimeForceRefresh = true;
    RearrangeCardList();
    Refresh();
}

void POPUP_CardPieceExtractionAuto::OnShowListClicked() {
    Sound(eSoundPreload::UI_Button_B);
    // Grade 0 means the list is empty, so there is no grade whose details could be requested.
    if (mCurrentGrade < 1) return;
    C2G_GachaProductDetailGet request;
    request.detail_type = eGachaProductDetailType::CardPieceExtraction;
    // The grade travels in the gacha type field, and the reply handler reads it back from the same
    // field as a grade.
    request.gacha_type = mCurrentGrade;
    request.is_forced = false;
    Network::Instance().Ask(request, Bind(this, &POPUP_CardPieceExtractionAuto::G2C_GachaProductDetailGetAckHandler));
}

void POPUP_CardPieceExtractionAuto::G2C_GachaProductDetailGetAckHandler(const G2C_GachaProductDetailGetAck& packet) {
    // Lookup, title and colour all use the grade in the reply and not mCurrentGrade, so they agree
    // with each other even if the player has switched grades while waiting. Without details for
    // that grade an alarm is shown and no popup opens.
    const auto detail = Cards().GetCardPieceExtractionProductDetail(packet.gacha_type);
    if (!detail) {
        AlarmManager::Instance().Show("POPUP_CardPieceExtractionAuto_CannotShowDetail");
        return;
    }
    const std::string title = GlobalData::GetLocalizeText("POPUP_CardPieceExtractionAuto_ShowDetailTitle",
                                                          PlayerCardData::GetGradeDesc(packet.gacha_type));
    POPUP_GachaProductDetail::Open(UIColor::GetColorizeCardString(title, packet.gacha_type, true),
                                   GlobalData::GetLocalizeText("POPUP_CardPieceExtractionAuto_ShowDetailDescription"),
                                   detail, {});
}

void POPUP_CardPieceExtractionAuto::OnHelpTooltipClicked() {
    Sound(eSoundPreload::UI_ToolTip);
    const auto tooltip = TooltipProperty::POP<TooltipDynamicTextProperty>();
    tooltip->SetCharacterSpacing(0, 17);
    tooltip->SetFontSizes({28});
    // Both texts are joined by a line break into one string, so the tooltip receives a single
    // entry and not two.
    tooltip->Setup(nullptr,
                   List<std::string>{GlobalData::GetLocalizeText("POPUP_CardPieceExtractionAuto_HelpTooltip") + "\n" +
                                     GlobalData::GetLocalizeText("POPUP_CardPieceExtractionAuto_HelpTooltip_1")});
    TooltipManager::Instance().Open(tooltip);
}

}  // namespace zqd
