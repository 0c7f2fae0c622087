/*
 * Runs the popup in which a card is picked, EXP items are counted up for it, the result is
 * previewed and the items are then sent. Refresh is the one place that sets mCurrentSelectedCard,
 * and it empties mChoice, so picking, resetting and a finished request go through it. Count
 * changes write mChoice, work out the over-EXP and start an animation that OnUpdate steps and
 * UpdateEXP draws. CheckApplyItem guards SendUse, whose reply comes back to Refresh and is
 * compared with the EXP and level noted before sending.
 */
#include "screens/cards/popup_card_quick_apply.h"

#include <algorithm>

#include "base/checked.h"
#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "screens/cards/ui_popup_card_quick_apply_contents.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "tables/card_level_exp_info.h"
#include "tables/card_pair_data_info.h"
#include "tables/game_item_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_content.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/framework/prefab_manager.h"
#include "ui/tooltips/tooltip_card.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_card_small.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_CardQuickApply) {
    ZQD_FIELDS(m_CardScrollView, m_CardTemplate, m_ItemScrollView, m_UIEffectPanel, m_NotSelected_Widget,
               m_Selected_Widget, m_Selected_CurrentLevel, m_Selected_NextLevel, m_Selected_LeftEXPText,
               m_Selected_EXPBar, m_Applied_Widget);
    // These stay unset until TakeAppliedPanel finds them, so a method that writes to one must call
    // it first.
    ZQD_OPTIONAL_FIELDS(m_AppliedInformation, m_Applied_CurrentLevel, m_Applied_NextLevel, m_Applied_Original_EXPBar,
                        m_Applied_EXPBar, m_Applied_LeftEXPText);
    ZQD_HANDLERS(OnApplyClicked, OnInitClicekd, OnHelpTipClicked);
}

namespace {

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

// The level that EXP reaches, held to the card configuration's cap, with its row.
Shared<CardLevelExpPerGrade> CappedRow(int64_t exp, int grade) {
    const CardLevelExpInfoManager& levels = CardLevelExpInfoManager::Instance();
    const Shared<CardLevelExpPerGrade> row = levels.GetInfoByExp(Saturate<int>(exp), grade);
    if (!row) return nullptr;
    const PlayerCardData& cards = PlayerCardData::Instance();
    const int account = PlayerData::Instance().AccountLevel();
    // The cap is the account level when HasCardLevelMaxAccountMax holds, otherwise card_level_max.
    // With EXP that reaches level 45 and a cap of 40, level becomes 40 and the row of level 40 is
    // looked up; with a cap of 50 the row already found is returned.
    const int level = cards.HasCardLevelMaxAccountMax() ? std::min(account, row->Level)
                                                        : std::min<int>(cards.CardConfig()->card_level_max, row->Level);
    return level == row->Level ? row : levels.GetInfoByLevel(level, grade);
}

template <class T>
void Find(const SceneObject& panel, std::string_view name, Ref<T>& field) {
    if (const Ref<SceneObject> found = panel.FindDescendant(name)) field = found->GetComponent<T>();
}

// A bar's share; none of an empty span.
float Ratio(float part, float whole) {
    return whole == 0 ? 0.0f : part / whole;
}

}  // namespace

void POPUP_CardQuickApply::Open(int card_idn, delegatePopupCallback close_callback) {
    const auto request = MakeShared<PopupQuickApplyProperty>();
    request->m_CardIDN = card_idn;
    request->m_Callback = std::move(close_callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_CardQuickApply::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    mCardSmall = PrefabManager::Instance().TakeUI<UI_CardSmall>(m_CardTemplate->m_CardParent);
    InitRowList<UIPopupCardQuickApplyCardContent>(*m_CardScrollView, this,
                                                  Bind(this, &POPUP_CardQuickApply::OnCardRowsChanged));
    InitRowList<UIPopupCardQuickApplyItemContent>(*m_ItemScrollView, this,
                                                  Bind(this, &POPUP_CardQuickApply::OnItemRowsChanged));
    ShowPanels(false, false, false);
    FxParticleCamera::Instance().LoadEffectImmediate(CARD_LEVEUP_EFFECT_ID, m_UIEffectPanel->StartingRenderQueue());
}

void POPUP_CardQuickApply::Begin() {
    PopupBase::Begin();
    // The lists must be loaded before a card can be chosen, since IndexOfCard searches mCardList.
    // The first Refresh therefore runs with id 0 and reload on, and the requested card is then
    // picked as if it had been tapped; with no items applied yet this asks no question.
    Refresh(0, true, false);
    if (mProp->m_CardIDN != 0) OnCardClicked(mProp->m_CardIDN);
}

void POPUP_CardQuickApply::UnInit() {
    FxParticleCamera::Instance().DestroyEffect(CARD_LEVEUP_EFFECT_ID);
    m_CardScrollView->ItemDestroy();
    m_ItemScrollView->ItemDestroy();
    mCardSmall.Reset();
    PopupBase::UnInit();
}

Shared<CS_CardData> POPUP_CardQuickApply::SelectedCardData() const {
    return mCurrentSelectedCard ? mCurrentSelectedCard->m_Card : nullptr;
}

void POPUP_CardQuickApply::ShowPanels(bool not_selected, bool selected, bool applied) {
    // Panels are switched by alpha, so their objects stay active and can still be written to while
    // hidden. Callers pass at most one true.
    m_NotSelected_Widget->SetAlpha(not_selected ? 1.0f : 0.0f);
    m_Selected_Widget->SetAlpha(selected ? 1.0f : 0.0f);
    m_Applied_Widget->SetAlpha(applied ? 1.0f : 0.0f);
}

// The panel of what the items make of the card, whose content waits for the first items applied (`content="@..."`),
// takes it then: its labels and bars are found in it by name, as a template's content cannot reach the popup.
void POPUP_CardQuickApply::TakeAppliedPanel() {
    SceneObject& panel = m_Applied_Widget->Object();
    if (panel.IsBuilt()) return;
    BuildPopupContent(panel);
    Find(panel, "AppliedInformation", m_AppliedInformation);
    Find(panel, "AppliedNow", m_Applied_CurrentLevel);
    Find(panel, "AppliedNext", m_Applied_NextLevel);
    Find(panel, "AppliedBar", m_Applied_EXPBar);
    Find(panel, "AppliedOriginalBar", m_Applied_Original_EXPBar);
    Find(panel, "AppliedLeft", m_Applied_LeftEXPText);
}

int POPUP_CardQuickApply::IndexOfCard(int card_idn) const {
    for (int i = 0; i < mCardList.Count(); ++i) {
        if (mCardList[i]->m_Card && mCardList[i]->m_Card->card_idn == card_idn) return i;
    }
    return -1;
}

// Refresh

void POPUP_CardQuickApply::Refresh(int card_idn, bool reload, bool focus) {
    const int index = IndexOfCard(card_idn);
    mCurrentSelectedCard = index >= 0 ? mCardList[index] : nullptr;
    // A card lent to the guild is refused, and the refresh goes on with no card chosen.
    if (mCurrentSelectedCard && PlayerGuildData::Instance().IsUsingGuildSupport(card_idn)) {
        mCurrentSelectedCard = nullptr;
        AlarmManager::Instance().Show("POPUP_CardQuickApply_IsGuildSuppotCard");
    }
    if (reload) {
        mCardList = PlayerCardData::Instance().CreatePairData(false, false);
        // Higher grade comes first, then higher level: a grade 5 card at level 10 stands before a
        // grade 4 card at level 60. Equal cards keep the order CreatePairData gave them.
        std::stable_sort(mCardList.begin(), mCardList.end(),
                         [](const Shared<CardPairDataInfo>& a, const Shared<CardPairDataInfo>& b) {
                             if (a->m_Info->Grade != b->m_Info->Grade) return a->m_Info->Grade > b->m_Info->Grade;
                             return a->m_Card->level > b->m_Card->level;
                         });
        mHaveGameItem = CardExpItemChoice::OwnedItems();
    }
    // The row callbacks read mCurrentSelectedCard and mChoice, so both must be settled before the
    // two scroll views refresh, or rows would show the old selection and counts.
    mChoice.Clear();
    m_CardScrollView->Refresh(mCardList.Count());
    m_ItemScrollView->Refresh(mHaveGameItem.Count());
    if (focus && mCurrentSelectedCard) {
        // The index is looked up again because a reload may have replaced and reordered the list
        // since the first lookup.
        const int at = IndexOfCard(mCurrentSelectedCard->m_Card->card_idn);
        if (at >= 0) m_CardScrollView->AdjustConstrainHeadIndex(at, true);
    }
    // Dropping the running animation and the last shown EXP makes the next preview start from the
    // card's own EXP and not from a value that belonged to another choice.
    mANIM_NumericEXP.reset();
    mLastAddedEXP = 0;
    mCurrentOverEXP = 0;

    const Shared<CS_CardData> card = SelectedCardData();
    if (card) {
        ShowPanels(false, true, false);
        m_Selected_CurrentLevel->SetText(std::to_string(card->level));
        m_Selected_NextLevel->SetText(std::to_string(card->level));
        if (PlayerCardData::Instance().IsCardExpAddPossible(card->card_idn, card->exp)) {
            m_Selected_EXPBar->SetFillAmount(card->GetNextLevelExpAmount());
            m_Selected_LeftEXPText->SetText("POPUP_CardQuickApply_LeftExp", {card->GetLeftLevelExp()});
        } else {
            m_Selected_EXPBar->SetFillAmount(1);
            m_Selected_LeftEXPText->SetText("POPUP_CardQuickApply_CardLevelMax");
        }
    } else {
        ShowPanels(true, false, false);
    }
}

void POPUP_CardQuickApply::OnCardRowsChanged(const UIDraggablePanel2::Items& items) {
    const Shared<CS_CardData> selected = SelectedCardData();
    FillFoundRows<UIPopupCardQuickApplyCardContent>(
        items, mCardList, [&](UIPopupCardQuickApplyCardContent& row, const Shared<CardPairDataInfo>& entry) {
            if (!entry->m_Card) return;
            const CS_CardData& card = *entry->m_Card;
            row.Setup(entry->m_Card, PlayerCardData::Instance().IsCardExpAddPossible(card.card_idn, card.exp),
                      selected && selected->card_idn == card.card_idn);
        });
}

void POPUP_CardQuickApply::OnItemRowsChanged(const UIDraggablePanel2::Items& items) {
    FillFoundRows<UIPopupCardQuickApplyItemContent>(
        items, mHaveGameItem, [this](UIPopupCardQuickApplyItemContent& row, const Shared<CS_GameItemData>& held) {
            row.Setup(held->item_idn, held->item_count, mChoice.AppliedCount(held->item_idn));
        });
}

// Choosing

void POPUP_CardQuickApply::OnCardClicked(int card_idn) {
    const Shared<CS_CardData> selected = SelectedCardData();
    // Tapping the chosen card again must not reach Refresh, which would throw away the counts
    // already set.
    if (selected && selected->card_idn == card_idn) return;
    if (!mChoice.HasAny()) {
        Refresh(card_idn, false, false);
        return;
    }
    // Switching cards empties the choice, so the player is asked first; any answer but yes leaves
    // card and counts as they are.
    POPUP_Message::OpenNoYesPopup(false, GlobalData::GetLocalizeText("POPUP_CardQuickApply_AlreadyAppliedItems"),
                                  Bind(this, [this, card_idn](int button, const ValueList&) {
                                      if (button == kYes) Refresh(card_idn, false, false);
                                  }));
}

bool POPUP_CardQuickApply::ComputeOverEXP(int& over) const {
    // Callers check for a selected card first, since it is dereferenced here. The total tested is
    // the card's EXP plus that of the whole choice, and over is written only on success.
    const Shared<CS_CardData> card = SelectedCardData();
    const std::optional<int> result = CardExpItemChoice::OverExp(*card, card->exp + GetAddedEXP());
    if (!result) return false;
    over = *result;
    return true;
}

void POPUP_CardQuickApply::ApplyAddItemCount(int item_idn, int step) {
    mChoice.Applied(item_idn, true)->used_count += step;
}

void POPUP_CardQuickApply::ApplyChangeItemCount(int item_idn, int count) {
    mChoice.Applied(item_idn, true)->used_count = count;
}

// After a decrease the over-EXP is worked out again, so that items still past the cap keep their warning.
bool POPUP_CardQuickApply::OnAddItemCount(int item_idn, int step) {
    const Shared<CS_CardData> card = SelectedCardData();
    if (!card) {
        AlarmManager::Instance().Show("POPUP_CardQuickApply_ErrSelectCard");
        return false;
    }
    // The EXP before this item counts, so the item that crosses the cap is still taken.
    if (step >= 1 && !PlayerCardData::Instance().IsCardExpAddPossible(card->card_idn, card->exp + GetAddedEXP())) {
        AlarmManager::Instance().Show("POPUP_CardQuickApply_ErrMaxLevel");
        return false;
    }
    ApplyAddItemCount(item_idn, step);
    int over = 0;
    if (!ComputeOverEXP(over)) return false;
    mCurrentOverEXP = std::max(over, 0);
    // Adding an item that leaves an excess of 30 keeps the item but returns false; taking one away
    // returns true even if an excess of 10 remains, with mCurrentOverEXP still 10.
    const bool result = step < 1 || over <= 0;
    StartEXPAnimation();
    m_ItemScrollView->Refresh();
    return result;
}

// Sets the count outright, with no test of the cap beforehand: a count that goes past it is still
// stored and previewed, and the false result tells the caller.
bool POPUP_CardQuickApply::OnChangeItemCount(int item_idn, int count) {
    if (!SelectedCardData()) {
        AlarmManager::Instance().Show("POPUP_CardQuickApply_ErrSelectCard");
        return false;
    }
    ApplyChangeItemCount(item_idn, count);
    int over = 0;
    if (!ComputeOverEXP(over)) return false;
    mCurrentOverEXP = over;
    StartEXPAnimation();
    m_ItemScrollView->Refresh();
    return over <= 0;
}

void POPUP_CardQuickApply::OnInitClicekd() {
    Sound(eSoundPreload::UI_Button_A);
    // Refresh is called directly because OnCardClicked ignores the card already chosen. It empties
    // the choice and returns the preview to the card's own values.
    if (const Shared<CS_CardData> card = SelectedCardData()) Refresh(card->card_idn, false, false);
}

void POPUP_CardQuickApply::OnHelpTipClicked() {
    Sound(eSoundPreload::UI_ToolTip);
    TooltipManager::Instance().ShowHelpTooltip(GlobalData::GetLocalizeText("POPUP_CardQuickApply_HelpTooltip"), nullptr,
                                               TooltipProperty::eTooltipPivot::Auto);
}

// The preview

void POPUP_CardQuickApply::StartEXPAnimation() {
    const Shared<CS_CardData> card = SelectedCardData();
    if (!card) {
        UpdateEXP(0);
        return;
    }
    // For a card at 500 EXP, a first choice of 120 runs from 500 to 620. A further 80 then runs
    // from 620 to 700, or from the value reached so far if the first run is still going.
    int64_t start = card->exp;
    if (mANIM_NumericEXP) {
        start = mANIM_NumericEXP->Value();
    } else if (mLastAddedEXP != 0) {
        start = mLastAddedEXP;
    }
    const int added = GetAddedEXP();
    TakeAppliedPanel();
    m_AppliedInformation->SetText("POPUP_CardQuickApply_AppliedExp",
                                  {added, Tooltip_Card::GetName(mCurrentSelectedCard->m_Info, true)});
    mANIM_NumericEXP = std::make_unique<FrameNumericLong>(start, int64_t{card->exp} + added, APPLIED_ANIMATION_TIME);
}

void POPUP_CardQuickApply::OnUpdate() {
    if (!mANIM_NumericEXP) return;
    if (!mANIM_NumericEXP->Update()) {
        UpdateEXP(mANIM_NumericEXP->Value());
        return;
    }
    // The end value is read before the animation is released. It is a total, the card's EXP plus
    // the choice, and StartEXPAnimation uses it as the next start.
    const int64_t end = mANIM_NumericEXP->ValueEnd();
    mANIM_NumericEXP.reset();
    UpdateEXP(end);
    mLastAddedEXP = end;
}

void POPUP_CardQuickApply::UpdateEXP(int64_t shown_exp) {
    ShowPanels(false, false, false);
    const Shared<CS_CardData> card = SelectedCardData();
    if (!card) {
        ShowPanels(true, false, false);
        return;
    }
    // Also reached when the counts go back to zero: the run then ends at the card's own EXP and
    // the plain card panel returns.
    if (shown_exp == card->exp) {
        ShowPanels(false, true, false);
        return;
    }
    TakeAppliedPanel();
    ShowPanels(false, false, true);
    const int grade = mCurrentSelectedCard->m_Info->Grade;
    const Shared<CardLevelExpPerGrade> row = CappedRow(shown_exp, grade);
    if (!row) return;
    // The original bar shows the card's progress inside its present level, which has a meaning
    // only while the preview is still in that level; after a level gain it is emptied.
    m_Applied_Original_EXPBar->SetFillAmount(card->level == row->Level ? card->GetNextLevelExpAmount() : 0.0f);
    m_Applied_CurrentLevel->SetText(std::to_string(card->level));
    m_Applied_NextLevel->SetText(std::to_string(row->Level));
    const int shown = Saturate<int>(shown_exp);
    if (!PlayerCardData::Instance().IsCardExpAddPossible(card->card_idn, shown, grade)) {
        m_Applied_EXPBar->SetFillAmount(1);
        m_Applied_LeftEXPText->SetText("POPUP_CardQuickApply_CardLevelMax");
        return;
    }
    float amount = 0;
    // Exp in the rows is a running total, so a level's bar spans from the previous row's Exp to
    // its own. With 100 and 300 and a shown EXP of 150, the bar is 50 / 200 = 0.25. Level 1 has no
    // previous row and starts from 0.
    if (row->Level >= 2) {
        const Shared<CardLevelExpPerGrade> prev =
            CardLevelExpInfoManager::Instance().GetInfoByLevel(row->Level - 1, grade);
        const int low = prev ? prev->Exp : 0;
        amount = Ratio(static_cast<float>(shown - low), static_cast<float>(row->Exp - low));
    } else {
        amount = Ratio(static_cast<float>(shown), static_cast<float>(row->Exp));
    }
    m_Applied_EXPBar->SetFillAmount(amount);
    // The remainder does not go below 0; in the same example it is 150.
    m_Applied_LeftEXPText->SetText("POPUP_CardQuickApply_LeftEXP", {shown < row->Exp ? row->Exp - shown : 0});
}

// Applying

void POPUP_CardQuickApply::OnApplyClicked() {
    Sound(eSoundPreload::UI_Button_B);
    CheckApplyItem(Bind(this, &POPUP_CardQuickApply::SendUse));
}

void POPUP_CardQuickApply::CheckApplyItem(Action success) {
    if (!SelectedCardData()) {
        AlarmManager::Instance().Show("POPUP_CardQuickApply_ErrSelectCard");
        return;
    }
    if (!mChoice.HasAny()) {
        AlarmManager::Instance().Show("POPUP_CardQuickApply_ErrSelectItem");
        return;
    }
    if (mCurrentOverEXP <= 0) {
        success();
        return;
    }
    POPUP_Message::OpenNoYesPopup(false,
                                  GlobalData::GetLocalizeText("POPUP_CardQuickApply_CheckOverEXP", mCurrentOverEXP),
                                  Bind(this, [success](int button, const ValueList&) {
                                      if (button == kYes) success();
                                  }));
}

void POPUP_CardQuickApply::SendUse() {
    const Shared<CS_CardData> card = SelectedCardData();
    // The yes may come some time after the question opened, so the selection is looked up again.
    if (!card) return;
    // Noted before the request because the reply handler needs the old values to tell a level gain
    // from plain EXP.
    mtempOldIncreaseEXP = card->exp;
    mtempOldPrevLevel = card->level;
    mChoice.SendUse(card->card_idn, Bind(this, &POPUP_CardQuickApply::G2C_CardExpGameItemUseAckHandler));
}

void POPUP_CardQuickApply::G2C_CardExpGameItemUseAckHandler(const G2C_CardExpGameItemUseAck&) {
    const Shared<CS_CardData> card = SelectedCardData();
    if (!card) return;
    // Emptying the choice comes first, so that the items just used are no longer counted for the
    // next request; focus brings the card's row back into view. The local card pointer stays valid
    // through it.
    Refresh(card->card_idn, false, true);
    // From level 12 to 12 with EXP going from 900 to 950, the message reports 50 and no effect
    // plays. From 12 to 14 the message reports level 14 and the effect follows.
    if (card->level <= mtempOldPrevLevel) {
        AlarmManager::Instance().Show("POPUP_CardQuickApply_CardEXPUp", card->exp - mtempOldIncreaseEXP);
        return;
    }
    AlarmManager::Instance().Show("POPUP_CardQuickApply_CardLevelUp", static_cast<int16_t>(card->level));
    const Shared<DP2ListItemBase> item = m_CardScrollView->GetItem(IndexOfCard(card->card_idn));
    const auto row = item ? item->ItemComponent<UIPopupCardQuickApplyCardContent>() : nullptr;
    if (!row) return;
    // The render queue was passed at load time in Init; it is set anew from the panel just before
    // playing, so the effect draws in the panel's current order.
    FxParticleCamera::UpdateRenderQueue(CARD_LEVEUP_EFFECT_ID, m_UIEffectPanel->StartingRenderQueue());
    FxParticleCamera::Instance().PlayEffectEmitterStaticName(CARD_LEVEUP_EFFECT_ID, "Act", "Act", 0.3f, false,
                                                             row->m_CardParent, false, {0, 0.07f, 0});
}

}  // namespace zqd
