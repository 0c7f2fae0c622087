/*
 * Lets the player lay card pieces into slots, shows how far they reach towards a guaranteed grade,
 * and trades them for a reward. The slots' contents live in mCardPieceMaterialDataList, one record
 * for each slot widget; methods change the records and then call Refresh, which redraws the slots,
 * the gauge and the list on the right. An extraction runs from RunExtraction through the fee check
 * to the request, and its reply starts a routine that plays the effect, empties the slots, gives
 * the rewards and releases the input. PostInit builds the records and loads the effects that the
 * later steps rely on. The list's order and the piece whose popup is open are kept in a memory
 * that outlives the page.
 */
#include "screens/cards/page_card_piece_management.h"

#include <algorithm>

#include "base/format.h"
#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/clip_player.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/card.h"
#include "net/packets/common.h"
#include "net/packets/shop.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_game_buff_data.h"
#include "player/player_mileage_data.h"
#include "player/player_package_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "qjlib/qjx_bytes.h"
#include "screens/cards/held_pieces.h"
#include "screens/cards/popup_card_piece_extraction_list.h"
#include "screens/cards/ui_card_piece_management_lists.h"
#include "screens/cards/ui_card_piece_management_slots.h"
#include "screens/inventory/popup_item_management.h"
#include "screens/inventory/ui_management_package_sell.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "tables/card_pair_data_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/services/tutorial.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/icon_alarm_manager.h"
#include "ui/widgets/ui_change_cover.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(PAGE_CardPieceManagement) {
    ZQD_FIELDS(m_UIChangeCover, m_ExtractionEffectParent, m_ExtractLockImg, m_ExtractBtn, m_EffectPanel,
               m_DragDropEquipArea, m_CardAnimation, m_ExtractSlot, m_CardPieceExtracionButtonsV2,
               m_CardPieceExtracionButtonsV3, m_LeftRefreshTimeV3, m_CardPieceExtracionButtonsV3WithMileage,
               m_LeftRefreshTimeV3WithMileageTable, m_LeftRefreshTimeV3WithMileage, m_MileageTitleTable, m_MileageTitle,
               m_MileageIcon, m_MileageProgress, m_MileageProgressText, m_MileageFullChargeAnim, m_MileageFullAlarm,
               m_MileageFullAlarmTween, m_BackGroundAsset, m_BackGroundLeft, m_ListTitle, m_SummonLocalize,
               m_SummonIcon, m_SummonCount, m_CardExtractionList, m_CardSummonList);
    ZQD_HANDLERS(OnRunExtractionClicked, OnInitExtractionClicked, OnCardListVersion2Clicked, OnCardListVersion3Clicked,
                 OnCardListVersion3TimeClicked, OnTooltipBtnClick, OnMileageButtonClicked, OnManageTypeClicked);
}

namespace {

using Guarantee = CS_CardPieceExtractionGuaranteeInfo;
using ManageType = PAGE_CardPieceManagement::eCardPieceManageType;

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

// Clears both fields, so that a search by card no longer finds the slot and IsEmptyEntry holds for
// it.
void Empty(CS_CardPieceShortData& entry) {
    entry.card_idn = 0;
    entry.piece_count = 0;
}

bool IsEmptyEntry(const CS_CardPieceShortData& entry) {
    // Either field at 0 makes the slot free, so a record with a card but no pieces may be filled
    // again.
    return entry.card_idn == 0 || entry.piece_count == 0;
}

Shared<CS_MileagePointSingleData> Mileage() {
    return PlayerCardData::Instance().CardPieceExtractionMilageData();
}

int MileagePoints(const CS_MileagePointSingleData& mileage) {
    return PlayerMileageData::Instance().GetMileagePoint(mileage.mileage_idn);
}

// The price of the first product; 0 without one.
int FirstProductPrice(const CS_MileagePointSingleData& mileage) {
    const auto first = mileage.product_list.AtOr(0);
    return first ? first->price : 0;
}

}  // namespace

PAGE_CardPieceManagement::CPageCardPieceMemory& PAGE_CardPieceManagement::PageCardPieceMemory() {
    // One static object for the whole run, so what it holds is still there when the page is opened
    // again.
    static CPageCardPieceMemory memory;
    return memory;
}

bool PAGE_CardPieceManagement::IsSummonable(const CardPiecePairDataInfo& pair) {
    // Exactly the needed count is enough: if CPMake is 50, then 50 pieces qualify and 49 do not. A
    // card already made does not count, however many pieces are held.
    return !pair.m_IsMaked && pair.m_CardPieceCount >= pair.m_Info->CPMake &&
           !pair.m_Info->HasCardFilter(eCARD_FILTER_FLAG::CannotSummon);
}

// Between two grades that need the same value the way to the next shows 0 rather than dividing by nothing.
float PAGE_CardPieceManagement::GaugeTarget(const Records<CS_CardPieceShortData>& slots) {
    // The whole part is the grade reached and the fraction is the way to the next. If grade 2
    // needs 100, grade 3 needs 200 and the pieces are worth 150, the target is 2 + 50 / 100 = 2.5.
    // Before the first grade the way is measured from 0, so 10 of 40 gives 0.25. At the highest
    // grade there is no fraction.
    const PlayerCardData& cards = PlayerCardData::Instance();
    int value = 0;
    // The call also fills value with the worth of the pieces, which the fraction below needs.
    const Shared<Guarantee> reached = cards.GetCardPieceExtGuaranteeOnExtraction(slots, value);
    const int grade = reached ? reached->grade : 0;
    float target = static_cast<float>(grade);
    if (grade < cards.GetMaxExtractionGrade()) {
        if (const Shared<Guarantee> next = cards.GetCardPieceExtractionGuranteeInfo(grade + 1)) {
            const int from = reached ? reached->need_value : 0;
            const int span = next->need_value - from;
            if (span > 0) target += static_cast<float>(value - from) / static_cast<float>(span);
        }
    }
    return target;
}

// Arriving

Routine PAGE_CardPieceManagement::PostInit() {
    const Ref<PAGE_CardPieceManagement> self(this);
    m_UIChangeCover->Init();
    SoundManager::Instance().Load<eSound>();

    // The left half.
    m_BackGroundLeft->UnSet();
    if (!m_BackGroundAsset.empty()) {
        if (const auto texture = QJX_Bytes::ImageLoad(m_BackGroundAsset, false))
            m_BackGroundLeft->SetupByTexture(texture);
    }
    m_DragDropEquipArea->Init(self);
    m_CardAnimation->Init();
    // Widgets and records are built anew in the order of m_ExtractSlot, so one index means the
    // same slot in all three lists. Each slot gets a record of its own, which later code changes
    // in place and does not replace.
    mSlotWidgets.Clear();
    mCardPieceMaterialDataList.Clear();
    for (int i = 0; i < m_ExtractSlot.Count(); ++i) {
        m_ExtractSlot[i]->Init(self, i);
        mSlotWidgets.Add(m_ExtractSlot[i]->m_SlotWidget);
        mCardPieceMaterialDataList.Add(MakeShared<CS_CardPieceShortData>());
    }
    FxParticleCamera& fx = FxParticleCamera::Instance();
    // Both effects are loaded ahead of their use and destroyed in HidePage.
    fx.LoadEffectImmediate(CARD_PIECE_READY_EFFECT_ID, m_EffectPanel->StartingRenderQueue());
    fx.LoadEffectImmediate(CARD_PIECE_EXTRACTION_EFFECT_ID, m_EffectPanel->StartingRenderQueue());
    // The three button groups start out hidden; Begin shows the one that fits the extraction
    // version and the mileage.
    m_CardPieceExtracionButtonsV2->SetAlpha(0);
    m_CardPieceExtracionButtonsV3->SetAlpha(0);
    m_CardPieceExtracionButtonsV3WithMileage->SetAlpha(0);
    m_LeftRefreshTimeV3->SetText("");
    m_LeftRefreshTimeV3WithMileage->SetText("");
    m_LeftRefreshTimeV3WithMileageTable->Reposition();
    // Keeps OnLateUpdate from counting until Begin has chosen the buttons.
    mCheckRefresh_time = false;

    // The right half.
    const CPageCardPieceMemory& memory = PageCardPieceMemory();
    // The order of the last visit is taken over before the lists are set up; UnInit writes it
    // back.
    mIsDescending = memory.IsDescending;
    mCurrentCardListOrderBy = memory.CardPieceListOrderby;
    m_CardExtractionList->Init(self);
    m_CardSummonList->Init(self);
    SetManagement(ManageType::CardPieceExtraction);

    ExtractBtnEnable(true);
    co_await NextFrame();
}

void PAGE_CardPieceManagement::Begin() {
    PageBase::Begin();
    Tutorial::Current().CheckAllDialogue();
    // Runs before the popup is reopened below, so the slots and the pair list are already up to
    // date behind it.
    Refresh();

    CPageCardPieceMemory& memory = PageCardPieceMemory();
    // Coming from the main page starts afresh, without the popup left open on an earlier visit.
    if (GameMain::Instance().IsFromPageMain()) memory.OpenPopupCardPieceIDN = 0;
    if (memory.OpenPopupCardPieceIDN > 0) OpenPopupCardPieceManagement(memory.OpenPopupCardPieceIDN);

    const PlayerCardData& cards = PlayerCardData::Instance();
    const Shared<CS_MileagePointSingleData> mileage = Mileage();
    // Version 3 has two layouts, with and without mileage, and just one of them is shown. A
    // version other than 2 and 3 shows no buttons.
    switch (cards.CardPieceExtractionUIVersion()) {
        case 3:
            if (mileage) {
                m_CardPieceExtracionButtonsV3WithMileage->SetAlpha(1);
                m_MileageTitle->SetText(mileage->description);
                m_MileageTitleTable->Reposition();
                m_MileageIcon->SetupMileagePoint(mileage->mileage_idn);
            } else {
                m_CardPieceExtracionButtonsV3->SetAlpha(1);
            }
            break;
        case 2: m_CardPieceExtracionButtonsV2->SetAlpha(1); break;
        default: break;
    }
    mCheckRefresh_time = true;
    // Writes the countdown at the next late update instead of leaving it blank for the first
    // second.
    mForceCheckRefreshTime = true;
}

void PAGE_CardPieceManagement::Refresh() {
    PageBase::Refresh();
    LeftRefresh();
    // The pairs are rebuilt because pieces may have changed, while the scroll position is kept.
    RightRefresh(true, false);
}

void PAGE_CardPieceManagement::OnReActive(const std::string&, bool) {
    m_CardAnimation->UpdateFee();
    int listed = 0;
    for (const Shared<CardPiecePairDataInfo>& pair : mCardPiecePairList) listed += pair->m_CardPieceCount;
    // Rebuilding the list is worth it only if the number of pieces has changed: if the list adds
    // up to 50 and the player now holds 45, it is built anew; at 50 it is left alone.
    if (PlayerCardData::Instance().GetAllCardPieceCount() != listed) RightRefresh(true, false);
}

// The left half

// The one place that holds the slots to the pieces held.
void PAGE_CardPieceManagement::LeftRefresh() {
    ShowHeldPieces(m_ExtractSlot, mCardPieceMaterialDataList);
    // The gauge follows the records, so they have to be final before this is called. StartAnim is
    // also what decides whether TellGaugeAtRest finds the gauge moving.
    m_CardAnimation->StartAnim(GaugeTarget(mCardPieceMaterialDataList), false);

    const Shared<CS_MileagePointSingleData> mileage = Mileage();
    if (!mileage) return;
    const int points = MileagePoints(*mileage);
    const int max = mileage->max_value;
    // 30 points of 120 fill a quarter of the bar. A maximum of 0 or less would make the division
    // meaningless and shows an empty bar.
    m_MileageProgress->SetValue(max > 0 ? static_cast<float>(points) / static_cast<float>(max) : 0.0f);
    // Both branches set the text, the animation and the alarm, since the mileage can fall below
    // the maximum again after a purchase.
    if (points < max) {
        m_MileageProgressText->SetText(Format("{0} / {1}", points, max));
        m_MileageFullChargeAnim->Stop();
        m_MileageFullAlarm->SetAlpha(0);
        m_MileageFullAlarmTween->SetEnabled(false);
    } else {
        m_MileageProgressText->SetText(GlobalData::GetLocalizeText("PAGE_CardPieceManagement_MileageUseBtn"));
        m_MileageFullChargeAnim->Play();
        m_MileageFullAlarm->SetAlpha(1);
        m_MileageFullAlarmTween->SetEnabled(true);
    }
}

// Returns the first match or -1. One match is enough because PushSlot keeps a piece out of a
// second slot.
int PAGE_CardPieceManagement::FindCardPieceSlotIDX(int card_idn) const {
    for (int i = 0; i < mCardPieceMaterialDataList.Count(); ++i) {
        if (mCardPieceMaterialDataList[i]->card_idn == card_idn) return i;
    }
    return -1;
}

// Returns the lowest free slot, or -1 if all are taken; PushSlot takes that -1 as the sign to ask
// the player.
int PAGE_CardPieceManagement::GetEmptySlot() const {
    for (int i = 0; i < mCardPieceMaterialDataList.Count(); ++i) {
        if (IsEmptyEntry(*mCardPieceMaterialDataList[i])) return i;
    }
    return -1;
}

int PAGE_CardPieceManagement::GetExtractionCount(int card_idn) const {
    const int index = FindCardPieceSlotIDX(card_idn);
    return index < 0 ? 0 : mCardPieceMaterialDataList[index]->piece_count;
}

bool PAGE_CardPieceManagement::IsExistExtraction(int card_idn) const {
    return FindCardPieceSlotIDX(card_idn) >= 0;
}

// Brings the slots in line with a list, or empties them all if there is none. Slots {12: 5 pieces,
// 31: 8 pieces} with a list holding only 12 with 3 become {12: 3, empty}. Cards that are in the
// list but in no slot are not added. Nothing is redrawn, so the caller has to refresh.
void PAGE_CardPieceManagement::InitExtraction(const Records<CS_CardPieceShortData>* list) {
    for (const Shared<CS_CardPieceShortData>& entry : mCardPieceMaterialDataList) {
        const Shared<CS_CardPieceShortData> match =
            list ? list->Find([&](const Shared<CS_CardPieceShortData>& e) { return e->card_idn == entry->card_idn; })
                 : nullptr;
        if (match && entry->card_idn != 0) {
            entry->piece_count = match->piece_count;
        } else {
            Empty(*entry);
        }
    }
}

// A piece is never in two slots: pushing it again moves it, and a count of 0 only takes it out.
void PAGE_CardPieceManagement::PushSlot(int card_idn, int count, int slot_index) {
    // The piece's old slot is freed before a free one is looked for, so changing the count of a
    // piece works even when every slot is taken.
    const int held = FindCardPieceSlotIDX(card_idn);
    if (held >= 0) Empty(*mCardPieceMaterialDataList[held]);
    // A slot index of -1 means the first free slot. An index past the last slot puts nothing in,
    // though the piece has already been taken out of its old one.
    if (count >= 1 && slot_index < mCardPieceMaterialDataList.Count()) {
        const int empty = GetEmptySlot();
        // With no slot free, the piece and its count are set aside and the player picks a slot.
        // Nothing is redrawn yet; CardPieceChangeFromDeckChangePanel finishes the job.
        if (slot_index == -1 && empty == -1) {
            mSavedCardPieceIDNToChange = card_idn;
            mSavedCardPieceCountToChange = count;
            m_UIChangeCover->Setup(mSlotWidgets,
                                   Bind(this, &PAGE_CardPieceManagement::CardPieceChangeFromDeckChangePanel));
            // The count's OK may hold input for the gauge, which moves only once a slot is chosen: the choice needs it.
            GameMain::UnlockInput();
            return;
        }
        // A slot named by the caller is used even if it is occupied, and its piece is replaced.
        const int into = slot_index < 0 ? empty : slot_index;
        if (into >= 0) {
            CS_CardPieceShortData& entry = *mCardPieceMaterialDataList[into];
            entry.card_idn = card_idn;
            entry.piece_count = count;
        }
    }
    // The refresh has to come first: it sets the gauge going, and only afterwards can it be told
    // whether the gauge is at rest.
    Refresh();
    if (count >= 1) TellGaugeAtRest();
}

// The card-piece guide holds input from a count's OK until the gauge's animation ends. A count that leaves the gauge
// where it stood, such as fewer pieces than the guide asks for, starts no animation, so its rest is told at once.
void PAGE_CardPieceManagement::TellGaugeAtRest() {
    if (!m_CardAnimation->IsMoving())
        Tutorial::Current().CustomEvent("UICardPieceManagementExtractAnimation_AnimationEnd", m_CardAnimation);
}

void PAGE_CardPieceManagement::ShiftCardPieceSlot(int card_idn, int target_slot_index) {
    // A target outside the slots, or a piece that is in none of them, changes nothing.
    if (target_slot_index < 0 || target_slot_index >= mCardPieceMaterialDataList.Count()) return;
    const int held = FindCardPieceSlotIDX(card_idn);
    if (held < 0) return;
    CS_CardPieceShortData& from = *mCardPieceMaterialDataList[held];
    CS_CardPieceShortData& to = *mCardPieceMaterialDataList[target_slot_index];
    // The contents are exchanged, not the records, so each record stays with its widget. Dropping
    // a piece on a free slot is therefore a plain move: {12, empty} becomes {empty, 12}.
    std::swap(from.card_idn, to.card_idn);
    std::swap(from.piece_count, to.piece_count);
    Refresh();
}

void PAGE_CardPieceManagement::CardPieceChangeFromDeckChangePanel(int position) {
    // Positions count from 1, so 0, for no choice, gives -1 and leaves the slots as they were.
    const int index = position - 1;
    if (index < 0 || index >= mCardPieceMaterialDataList.Count()) return;
    Sound(eSoundPreload::UI_Button_A);
    CS_CardPieceShortData& entry = *mCardPieceMaterialDataList[index];
    // The pieces that were in the chosen slot are replaced by those PushSlot set aside.
    entry.card_idn = mSavedCardPieceIDNToChange;
    entry.piece_count = mSavedCardPieceCountToChange;
    Refresh();
    TellGaugeAtRest();
}

void PAGE_CardPieceManagement::OnInitExtractionClicked() {
    Sound(eSoundPreload::UI_Button_B);
    InitExtraction(nullptr);
    Refresh();
}

void PAGE_CardPieceManagement::ExtractBtnEnable(bool enable) {
    // The button and the lock image are set together, so the lock shows exactly while the button
    // is off.
    m_ExtractBtn->SetIsEnabled(enable);
    m_ExtractLockImg->SetAlpha(enable ? 0.0f : 1.0f);
}

// The item popup of a piece

void PAGE_CardPieceManagement::OpenPopupCardPieceManagement(int card_idn) {
    // Remembered while the popup is open, so that Begin can bring it back if the page is left and
    // entered again.
    PageCardPieceMemory().OpenPopupCardPieceIDN = card_idn;
    POPUP_ItemManagement::OpenPopupOnCardPiece(card_idn, IsExistExtraction(card_idn),
                                               Bind(this, &PAGE_CardPieceManagement::Refresh),
                                               Bind(this, &PAGE_CardPieceManagement::POPUP_ItemManagementClosed));
}

// Button 1 releases the piece from the slots; button 0 puts the chosen count in.
void PAGE_CardPieceManagement::POPUP_ItemManagementClosed(int button, const ValueList& params) {
    // Cleared for whichever button closed the popup, or the next Begin would open it again.
    PageCardPieceMemory().OpenPopupCardPieceIDN = 0;
    if (button == 1) {
        PushSlot(params.AtOr(0).GetOr<int>(0), 0, -1);
    } else if (button == 0) {
        const int card_idn = params.AtOr(0).GetOr<int>(0);
        // A piece already in a slot keeps it and only gets its new count; for another the search
        // gives -1, which sends it to the first free slot. A missing count becomes 0, which puts
        // nothing in.
        PushSlot(card_idn, params.AtOr(1).GetOr<int>(0), FindCardPieceSlotIDX(card_idn));
    }
}

void PAGE_CardPieceManagement::OnCardPieceClicked(int card_idn) {
    // Only the extraction list reacts to this click; while summoning is shown it is ignored.
    if (mCurrentManageType == ManageType::CardPieceExtraction) m_CardExtractionList->OnCardPieceClicked(card_idn);
}

// The right half

void PAGE_CardPieceManagement::RightRefresh(bool create_pairs, bool reset_scroll) {
    // The shared pair list is replaced before the visible list is refreshed. Callers that only
    // change the order pass false and keep the pairs they have.
    if (create_pairs) mCardPiecePairList = PlayerCardData::Instance().CreateCardPiecePairData();
    // Only the visible list is refreshed. The count of makeable cards belongs to the extraction
    // view, as the summon view hides it.
    if (mCurrentManageType == ManageType::CardSummon) {
        m_CardSummonList->Refresh(create_pairs, reset_scroll);
    } else if (mCurrentManageType == ManageType::CardPieceExtraction) {
        m_CardExtractionList->Refresh(create_pairs, reset_scroll);
        int makeable = 0;
        for (const Shared<CardPiecePairDataInfo>& pair : mCardPiecePairList) makeable += IsSummonable(*pair) ? 1 : 0;
        m_SummonCount->SetText(Format("{0}", makeable));
    }
}

void PAGE_CardPieceManagement::OnChangeOrderByCombo(int key, bool) {
    mCurrentCardListOrderBy = static_cast<eListOrderBy>(key);
    // The pairs stay the same and only their order changes, so they are not rebuilt; the list goes
    // back to its start because the old position means nothing in the new order.
    RightRefresh(false, true);
}

void PAGE_CardPieceManagement::OnChangeDesceding() {
    mIsDescending = !mIsDescending;
    RightRefresh(false, true);
}

void PAGE_CardPieceManagement::SetManagement(eCardPieceManageType type) {
    // Asking for the type already shown does nothing, so neither list is shown or drawn twice.
    if (type == mCurrentManageType) return;
    mCurrentManageType = type;
    if (type == ManageType::CardSummon) {
        m_ListTitle->SetText("PAGE_CardPieceManagement_InformationSummon");
        // The switch button names the view it leads to and not the current one: while summoning is
        // shown it offers the pieces, and the other way round.
        m_SummonLocalize->SetText("PAGE_CardPieceManagement_CardPiece");
        m_SummonCount->SetAlpha(0);
        m_SummonIcon->SetActiveIndex(0);
        m_CardExtractionList->Hide();
        m_CardSummonList->Show();
        // Drawn anew as it comes, which the tutorial hears.
        m_CardSummonList->Refresh(false, true);
    } else if (type == ManageType::CardPieceExtraction) {
        m_ListTitle->SetText("PAGE_CardPieceManagement_Information");
        m_SummonLocalize->SetText("PAGE_CardPieceManagement_Summon");
        m_SummonCount->SetAlpha(1);
        m_SummonIcon->SetActiveIndex(1);
        m_CardExtractionList->Show();
        m_CardSummonList->Hide();
    }
}

void PAGE_CardPieceManagement::OnManageTypeClicked() {
    Sound(eSoundPreload::UI_Button_A);
    SetManagement(mCurrentManageType == ManageType::CardPieceExtraction ? ManageType::CardSummon
                                                                        : ManageType::CardPieceExtraction);
}

// The countdown to the next change of the guarantee list, once a second.
void PAGE_CardPieceManagement::OnLateUpdate() {
    if (!mCheckRefresh_time) return;
    // Unscaled time keeps the countdown at real seconds even if the game's time is slowed or
    // stopped.
    mTempLeftCheckSeconds += Time::UnscaledDelta();
    // With frames of 0.4 seconds the sum goes 0.4, 0.8, 1.2, and the third frame does the work;
    // the sum then restarts at 0. The force flag skips the wait once.
    if (!mForceCheckRefreshTime && mTempLeftCheckSeconds < 1.0f) return;
    mForceCheckRefreshTime = false;
    mTempLeftCheckSeconds = 0;
    PlayerCardData& cards = PlayerCardData::Instance();
    if (cards.CardPieceExtractionUIVersion() == 3) {
        const std::string text = HalvTime::Parser(cards.GetLeftCardpieceExtractionRefreshTime());
        if (Mileage()) {
            const float width = m_LeftRefreshTimeV3WithMileage->Width();
            m_LeftRefreshTimeV3WithMileage->SetText(text);
            // The table is laid out again only when the new text has another width, which spares
            // the work in most seconds.
            if (m_LeftRefreshTimeV3WithMileage->Width() != width) m_LeftRefreshTimeV3WithMileageTable->Reposition();
        } else {
            m_LeftRefreshTimeV3->SetText(text);
        }
    }
    const bool refresh = cards.IsCardpieceExtractionRefreshTime();
    // The alarm icons are updated only when the state flips, not each second. This runs for the
    // other versions too, which show no countdown here.
    if (refresh != mOldNeedExtractionRefresh) {
        mOldNeedExtractionRefresh = refresh;
        IconAlarmManager::Instance().AllUpdate();
    }
}

// Extraction

void PAGE_CardPieceManagement::OnRunExtractionClicked() {
    Sound(eSoundPreload::UI_Button_B);
    RunExtraction();
}

void PAGE_CardPieceManagement::RunExtraction() {
    int value = 0;
    const Shared<Guarantee> reached =
        PlayerCardData::Instance().GetCardPieceExtGuaranteeOnExtraction(mCardPieceMaterialDataList, value);
    // Too few pieces for the lowest guarantee: nothing is sent and the slots stay as they are. The
    // tutorial is still told, just as after a finished or refused extraction, so a step waiting
    // for this event goes on.
    if (!reached) {
        Tutorial::Current().CustomEvent("PAGE_CardPieceManagement_Extraction", Ref(this));
        AlarmManager::Instance().Show("PAGE_CardPieceManagement_ErrPieceCount");
        return;
    }
    // An extraction held for the sign-in after a lost connection empties the slots only at its reply: another one
    // from them would spend the same pieces again, which the server refuses.
    if (NetworkHandler::Instance().IsAwaited_G2C<G2C_CardPieceExtractionAck>()) return;
    const int fee =
        PlayerGameBuffData::Instance().CalcBuffValue(eGameBuffType::CardPieceExtractionDiscount, reached->fee);
    const ePOINT_TYPE fee_type = reached->fee_type;
    // The payment is wrapped up because it is started from two places: at once, or after the
    // warning has been answered. The fee is fixed here, with the discount that applies at the
    // click.
    const Action pay = Bind(this, [this, fee_type, fee] {
        PlayerData::Instance().CheckEnoughPoint(fee_type, fee, Bind(this, &PAGE_CardPieceManagement::OnCheckCallback),
                                                ePointMixDisableContents::CardPieceExt);
    });
    const Shared<CS_MileagePointSingleData> mileage = Mileage();
    bool warn = false;
    // A full mileage gives reason to ask first. Without a rule list the question comes for every
    // grade, otherwise only if a card-grade rule names the grade reached: with rules for 3 and 4,
    // reaching 3 asks and reaching 2 goes straight to payment.
    if (mileage && MileagePoints(*mileage) >= mileage->max_value) {
        warn =
            !mileage->add_data_list || mileage->add_data_list->Exists([&](const Shared<CS_MileagePointAddData>& rule) {
                return rule->reward_type == eREWARD_TYPE::CardGrade && rule->reward_value == reached->grade;
            });
    }
    if (!warn) {
        pay();
        return;
    }
    POPUP_Message::OpenCancelOkPopup("PAGE_CardPieceManagement_MileageFullWarning",
                                     Bind(this, [pay](int button, const ValueList&) {
                                         // An answer other than yes ends it here, with nothing
                                         // sent and the slots untouched.
                                         if (button == kYes) pay();
                                     }));
}

void PAGE_CardPieceManagement::OnCheckCallback(int button) {
    if (button != kYes) return;
    C2G_CardPieceExtraction request;
    // Free slots are left out, and the others are copied, so later changes to the slots do not
    // alter the request.
    for (const Shared<CS_CardPieceShortData>& entry : mCardPieceMaterialDataList) {
        if (entry->card_idn >= 1 && entry->piece_count > 0)
            request.piece_extraction.Add(MakeShared<CS_CardPieceShortData>(*entry));
    }
    // With this lock mode the input stays held after the reply arrives, so each path from the
    // handler has to release it: the refusal does so itself, and a success leaves it to the reward
    // routine.
    Network::Instance().Ask(request, Bind(this, &PAGE_CardPieceManagement::G2C_CardPieceExtractionAckHandler),
                            eAskLock::UntilHandlerUnlocks);
}

void PAGE_CardPieceManagement::G2C_CardPieceExtractionAckHandler(const G2C_CardPieceExtractionAck& reply) {
    m_CardExtractionList->PackageSell()->Close();
    // A refusal keeps the pieces in their slots, so the player can change them and try again.
    if (!reply.is_success) {
        Tutorial::Current().CustomEvent("PAGE_CardPieceManagement_Extraction", Ref(this));
        GameMain::UnlockInput();
        AlarmManager::Instance().Show("PAGE_CardPieceManagement_ErrPieceCount");
        return;
    }
    SoundManager::Instance().PlayOneShot(EnumName(eSound::UI_MakeCard));
    // Shows the result over several frames and takes over the duty to release the input.
    StartRoutine(
        AppearCardPieceExtractionReward(reply.real_reward_list, reply.reward_apply_data, reply.daily_count_check_data));
}

// Ends with the page, which also ends its lock.
Routine PAGE_CardPieceManagement::AppearCardPieceExtractionReward(SharedRecords<CS_RewardData> rewards,
                                                                  Shared<CS_RewardApplyData> applied,
                                                                  Shared<CS_DailyCountCheckData> daily) {
    const float length = FxParticleCamera::Instance().PlayEffectEmitterStaticName(
        CARD_PIECE_EXTRACTION_EFFECT_ID, "Act", "Act", 1, false, m_ExtractionEffectParent, false);
    // The effect reports its own length, and the rewards wait until it has played out.
    co_await WaitSeconds(length);
    if (rewards) {
        // The pieces have been spent, so the slots are emptied and redrawn before the rewards
        // appear over them. A reply without a reward list leaves them filled.
        InitExtraction(nullptr);
        Refresh();
        co_await PlayerData::Instance().RealRewardProcess(std::move(rewards), std::move(applied), false,
                                                          eREWARD_EFFECT_ID::None);
    }
    // The tutorial is told only after the rewards have been shown, while the input is still held.
    Tutorial::Current().CustomEvent("PAGE_CardPieceManagement_Extraction", Ref(this));
    GameMain::UnlockInput();
    // A package offer comes last, once the player has control again. The daily count is set back
    // to 0 only if the offer's condition was met; without daily data or a grade above 0 nothing is
    // checked.
    if (daily && daily->ToCardGrade() > 0) {
        if (PlayerPackageData::Instance().CheckPackagePopupShowCondition(eIAPPackagePopupCondition::CardPieceExtGrade,
                                                                         daily->ToCardGrade(), daily->count, {}))
            daily->count = 0;
    }
}

// The guarantee lists

void PAGE_CardPieceManagement::OnCardListVersion2Clicked() {
    Sound(eSoundPreload::UI_Button_A);
    POPUP_CardPieceExtractionList::OpenPopup({});
}

void PAGE_CardPieceManagement::OnCardListVersion3Clicked() {
    Sound(eSoundPreload::UI_Button_A);
    // The countdown rests from this click until the popup that follows the reply is closed.
    mCheckRefresh_time = false;
    Network::Instance().Ask(C2G_CardPieceExtractionGuarantee(),
                            Bind(this, &PAGE_CardPieceManagement::G2C_CardPieceExtractionGuaranteeAckHandler));
}

void PAGE_CardPieceManagement::G2C_CardPieceExtractionGuaranteeAckHandler(const G2C_CardPieceExtractionGuaranteeAck&) {
    POPUP_CardPieceExtractionAuto::OpenPopup(Bind(this, [this](int, const ValueList&) {
        // Whichever button closed the popup, the countdown goes on and is rewritten at once, as
        // the time shown is out of date by then.
        mCheckRefresh_time = true;
        mForceCheckRefreshTime = true;
    }));
}

void PAGE_CardPieceManagement::OnCardListVersion3TimeClicked() {
    Sound(eSoundPreload::UI_Button_A);
    AlarmManager::Instance().Show("PAGE_CardPieceManagement_RefreshTimeAlarm",
                                  HalvTime::Parser(PlayerCardData::Instance().GetLeftCardpieceExtractionRefreshTime()));
}

// Mileage

// Mileage without a product has nothing to spend on.
void PAGE_CardPieceManagement::OnMileageButtonClicked() {
    const Shared<CS_MileagePointSingleData> mileage = Mileage();
    if (!mileage) return;
    const bool has_product = !mileage->product_list.IsEmpty();
    // Only a full mileage with something to buy leads to a purchase. In the other cases the click
    // explains the mileage, with the first product's price and the maximum as its figures.
    if (MileagePoints(*mileage) >= mileage->max_value && has_product) {
        Sound(eSoundPreload::UI_Button_A);
        POPUP_Message::OpenCancelOkPopup("PAGE_CardPieceManagement_MileageUseConfirm",
                                         Bind(this, &PAGE_CardPieceManagement::OnMileageUseConfirmed));
        return;
    }
    Sound(eSoundPreload::UI_ToolTip);
    OpenTooltip(GlobalData::GetLocalizeText("PAGE_CardPieceManagement_MileageTooltip1", 1) + "\n" +
                GlobalData::GetLocalizeText("PAGE_CardPieceManagement_MileageTooltip2", 2, FirstProductPrice(*mileage),
                                            mileage->max_value) +
                "\n" + GlobalData::GetLocalizeText("PAGE_CardPieceManagement_MileageTooltip3", 3));
}

void PAGE_CardPieceManagement::OnMileageUseConfirmed(int button) {
    const Shared<CS_MileagePointSingleData> mileage = Mileage();
    // Checked again, since the mileage data may have changed while the question was open, and
    // First below needs a list that is not empty.
    if (button != kYes || !mileage || mileage->product_list.IsEmpty()) return;
    // The mileage shows full until the reply of a purchase that spends it.
    if (NetworkHandler::Instance().IsAwaited_G2C<G2C_MileageProductPurchaseAck>()) return;
    C2G_MileageProductPurchase request;
    request.mileage_idn = mileage->mileage_idn;
    // The first product is bought, the same one whose price the tooltips give.
    request.product_idx = mileage->product_list.First()->idx;
    Network::Instance().Ask(request, Bind(this, &PAGE_CardPieceManagement::G2C_MileageProductPurchaseAckHandler));
}

void PAGE_CardPieceManagement::G2C_MileageProductPurchaseAckHandler(const G2C_MileageProductPurchaseAck& reply) {
    // The rewards run on their own, and the mileage bar is redrawn without waiting for them. The
    // card lists on the right are not refreshed here.
    StartRoutine(PlayerData::Instance().RealRewardProcess(reply.real_reward_list, reply.reward_apply_data, false,
                                                          eREWARD_EFFECT_ID::UI_GetItem));
    LeftRefresh();
}

// Help

void PAGE_CardPieceManagement::OnTooltipBtnClick() {
    Sound(eSoundPreload::UI_ToolTip);
    // The text spans the grades from the lowest to the highest that can be reached: a maximum of 6
    // looks up COMMON_CardGrade_6. The mileage lines are added only where there is mileage.
    std::string text = GlobalData::GetLocalizeText(
        "PAGE_CardPieceManagement_HelpTooltip", GlobalData::GetLocalizeText("COMMON_CardGrade_1"),
        GlobalData::GetLocalizeText(
            Format("COMMON_CardGrade_{0}", PlayerCardData::Instance().GetMaxExtractionGrade())));
    if (const Shared<CS_MileagePointSingleData> mileage = Mileage()) {
        text += "\n" + GlobalData::GetLocalizeText("PAGE_CardPieceManagement_MileageTooltip1", 6);
        text += "\n" + GlobalData::GetLocalizeText("PAGE_CardPieceManagement_MileageTooltip2", 7,
                                                   FirstProductPrice(*mileage), mileage->max_value);
        text += "\n" + GlobalData::GetLocalizeText("PAGE_CardPieceManagement_MileageTooltip3", 8);
    }
    OpenTooltip(text);
}

void PAGE_CardPieceManagement::OpenTooltip(const std::string& text) {
    const auto tooltip = TooltipProperty::POP<TooltipDynamicTextProperty>();
    tooltip->SetCharacterSpacing(0, 17);
    tooltip->SetFontSizes({28});
    tooltip->Setup(nullptr, {text});
    TooltipManager::Instance().Open(tooltip);
}

// Leaving

void PAGE_CardPieceManagement::HidePage(const Shared<WaitEventDelegate>& wait) {
    FxParticleCamera& fx = FxParticleCamera::Instance();
    // Undoes the loading in PostInit, before the base class hides the page.
    fx.DestroyEffect(CARD_PIECE_READY_EFFECT_ID);
    fx.DestroyEffect(CARD_PIECE_EXTRACTION_EFFECT_ID);
    PageBase::HidePage(wait);
}

void PAGE_CardPieceManagement::UnInit() {
    m_UIChangeCover->UnInit();
    SoundManager::Instance().Unload<eSound>();
    m_BackGroundLeft->UnSet();
    for (const Ref<UICardPieceManagementEquipedSlot>& slot : m_ExtractSlot) slot->UnInit();
    m_CardAnimation->UnInit();
    // Stops the countdown, so OnLateUpdate does nothing after this point.
    mCheckRefresh_time = false;
    m_CardExtractionList->UnInit();
    m_CardSummonList->UnInit();
    CPageCardPieceMemory& memory = PageCardPieceMemory();
    // Only the order is stored for the next visit. The piece whose popup was open is left as it
    // stands, so that Begin can find it.
    memory.CardPieceListOrderby = mCurrentCardListOrderBy;
    memory.IsDescending = mIsDescending;
    PageBase::UnInit();
}

}  // namespace zqd
