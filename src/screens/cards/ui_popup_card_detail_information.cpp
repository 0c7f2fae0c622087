/*
 * Fills the card detail's information tab and handles its buttons. Refresh copies the current
 * card's values, bars and worn equipment into the widgets and stops running counters, so anything
 * animated has to start after it. A gold level-up takes one snapshot before its popup opens and
 * one after it closes, and OnUpdate counts the labels from the first to the second. The EXP-item
 * list previews a total through SimulationLevelByEXP, which holds until the next Refresh.
 * Equipment clicks go either to the equipment list or to the property popup, depending on whether
 * the slot is filled.
 */
#include "screens/cards/ui_popup_card_detail_information.h"

#include "screens/cards/popup_card_discussion.h"

#include <cmath>

#include "base/checked.h"
#include "base/format.h"
#include "base/log.h"
#include "battle/game_calculator.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/clip_player.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "net/packets/guild_battle.h"
#include "player/player_arena_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_game_item_data.h"
#include "player/player_guild_data.h"
#include "qjlib/qjx_text.h"
#include "screens/cards/popup_card_detail.h"
#include "screens/cards/popup_card_level_up.h"
#include "screens/cards/ui_popup_card_detail_equipment_list.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "tables/card_level_exp_info.h"
#include "tables/card_piece_info.h"
#include "tables/equipment_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/requests/equipment.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_card_large.h"
#include "ui/widgets/ui_equip.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupCardDetailEquipment) {
    ZQD_FIELDS(m_IconParent, m_EquipmentOrderBy);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(UIPopupCardDetailInformation) {
    ZQD_FIELDS(m_EffectPanel, m_CardLevel, m_CardLevelExp, m_CardExpBar, m_CardExpIncreaseBar, m_CardEnchant,
               m_CardPieceEnchant, m_CardPieceCountBar, m_EquipedWeapon, m_EquipedArmor, m_EquipedAccessory,
               m_AniEquipContain, m_CardPower, m_CardHP, m_CardAddedHP, m_CardAttack, m_CardAddedAttack, m_CardDefense,
               m_CardAddedDefense, m_CardActiveTimeString, m_CardActiveTime);
    // Declared apart from the required fields, as a layout may come without this button.
    ZQD_OPTIONAL_FIELDS(m_CardGameItemLevelUpButton);
    ZQD_HANDLERS(OnClickedExpBar, OnCardEnchantExpClicked, OnClickedLevelUp, OnGameItemlevelUpClicked, OnClickedEnchant,
                 OnClickedEquipEquipment, OnClickedShowCardDetail, OnCardDiscussionClicked, OnClickedCardPieceCount);
}

namespace {

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

// An infinite or undefined ratio counts as a full bar, so that no such value reaches a fill amount
// or a percent text.
float NextLevelAmount(const CS_CardData& card) {
    const float amount = card.GetNextLevelExpAmount();
    return std::isfinite(amount) ? amount : 1.0f;
}

// A bonus of 25 becomes a coloured "(+25)"; zero and negative bonuses give an empty text, which
// blanks the label.
std::string AddedText(int added) {
    if (added < 1) return {};
    return UIColor::GetColorizePreSetString(Format("(+{0})", ToText(added)), "GreenGra");
}

}  // namespace

// A worn slot

void UIPopupCardDetailEquipment::Init(Ref<UIPopupCardDetailInformation> body) {
    mUIPopupCardDetailInformation = std::move(body);
    // The icon is taken from the pool just once and is kept until UnInit resets it.
    if (!mEquip) mEquip = PrefabManager::Instance().TakeUI<UI_Equip>(m_IconParent);
    mEquip->AddWidgetsDepth(20, 50);
    // The icon's own click is turned off; clicks on the slot are handled by OnClick below.
    mEquip->ClickEnable(false, {});
}

void UIPopupCardDetailEquipment::UnInit() {
    mEquip.Reset();
    mUIPopupCardDetailInformation = nullptr;
}

// An id of 0 marks the slot as empty, and OnClick relies on it to choose between the equipment
// list and the property popup. It therefore has to be cleared whenever nothing is worn, or a click
// would open the item worn by the card shown before.
void UIPopupCardDetailEquipment::Setup(const Shared<CS_CardData>& /*card*/,
                                       const Shared<CS_EquipmentExpandData>& equipment) {
    if (!equipment) {
        mEquipmentIDN = 0;
        mEquip->SetupEmpty();
        return;
    }
    mEquipmentIDN = equipment->equipment_idn;
    const Shared<EquipmentInfo> info = EquipmentInfoManager::Instance().GetInfoByIntKey(mEquipmentIDN);
    if (!info) {
        mEquip->SetupEmpty();
        return;
    }
    mEquip->Setup(mEquipmentIDN, info->IconID, info->Grade, info->JewelSlot, 0, equipment->upgrade_data,
                  equipment->equipment_resource_list);
}

// An empty slot opens the list already narrowed to this slot's kind, while a filled one opens the
// worn item.
void UIPopupCardDetailEquipment::OnClick() {
    Sound(eSoundPreload::UI_Button_B);
    if (!mUIPopupCardDetailInformation) return;
    if (mEquipmentIDN < 1) {
        mUIPopupCardDetailInformation->OnEquipEquipment(m_EquipmentOrderBy);
    } else {
        mUIPopupCardDetailInformation->OnEquipmentClicked(mEquipmentIDN);
    }
}

// The values counted over a level-up

void UIPopupCardDetailInformation::CardStatusInfo::Setup(const CS_CardData& card, int added_hp, int added_atk,
                                                         int added_def, float added_active_time) {
    // Health, attack and defense are stored with their equipment bonus, as the labels show them,
    // so the counters can write their values straight into those labels.
    m_HP = card.max_hp + added_hp;
    m_ATK = card.attack_power + added_atk;
    m_DEF = card.defense_power + added_def;
    m_ActiveTime = card.active_time + added_active_time;
    m_Level = card.level;
    m_Exp = card.GetNextLevelExpAmount();
}

// Life cycle

void UIPopupCardDetailInformation::Init(Ref<CardDetailPopupLink> popup) {
    // The cast has to come before the base call, which moves the popup reference away.
    mPopup = Ref<CardDetailPopupActions>(As<POPUP_CardDetail>(popup));
    UIPopupCardDetailBodyBase::Init(std::move(popup));
    for (const Ref<UIPopupCardDetailEquipment>& slot : {m_EquipedWeapon, m_EquipedArmor, m_EquipedAccessory}) {
        slot->Init(this);
    }
    // Paired with the Unload in UnInit, so each Init needs its UnInit.
    SoundManager::Instance().Load<eSound>();
    // This icon is taken once and reused for each equip animation. It stays transparent until
    // PlayEquipmentEquipAni gives it an item and shows it.
    mAniEquipment = PrefabManager::Instance().TakeUI<UI_Equip>(&m_AniEquipContain->Object());
    mAniEquipment->AddWidgetsDepth(100, 0);
    mAniEquipment->SetAlpha(0);
    mAniEquipment->ClickEnable(false, {});
}

void UIPopupCardDetailInformation::UnInit() {
    for (const Ref<UIPopupCardDetailEquipment>& slot : {m_EquipedWeapon, m_EquipedArmor, m_EquipedAccessory}) {
        slot->UnInit();
    }
    SoundManager::Instance().Unload<eSound>();
    mAniEquipment.Reset();
    // The slot effect is loaded by PlayEquipmentEquipAni under this id. Hide merely stops it,
    // while here it is destroyed along with the tab's other resources.
    FxParticleCamera::Instance().DestroyEffect(EQUIP_SLOT_EFFECT_ID);
}

void UIPopupCardDetailInformation::Hide() {
    UIPopupCardDetailBodyBase::Hide();
    FxParticleCamera::Instance().StopEffect(EQUIP_SLOT_EFFECT_ID);
}

// Without a popup or a card the answer is false, so callers still have to check for the card
// themselves.
bool UIPopupCardDetailInformation::IsGuildSupporter() const {
    const Shared<CS_CardData> card = mPopup ? mPopup->CurrentCardData() : nullptr;
    return card && PlayerGuildData::Instance().IsUsingGuildSupport(card->card_idn);
}

// Rebuilds the tab from the current card. The counters are dropped first, because OnUpdate would
// otherwise go on writing old animated values over the labels set here. Without a card the method
// stops after that and leaves the widgets as they are.
void UIPopupCardDetailInformation::Refresh() {
    mAddedHP = mAddedATK = mAddedDEF = 0;
    mAddedActiveTime = 0;
    mNumericHP.reset();
    mNumericATK.reset();
    mNumericDEF.reset();
    mNumericActiveTime.reset();
    mNumericLevel.reset();
    mNumericLevelUpExpGuage.reset();

    const Shared<CS_CardData> card = mPopup ? mPopup->CurrentCardData() : nullptr;
    if (!card) return;
    UpdateExpBar();
    m_CardEnchant->SetText(ToText(card->enchant));
    UpdateEnchantBar();

    m_EquipedWeapon->Setup(card, card->GetEquipmentExpandData(eEQUIP_SOCKET_TYPE::Weapon));
    m_EquipedArmor->Setup(card, card->GetEquipmentExpandData(eEQUIP_SOCKET_TYPE::Armor));
    m_EquipedAccessory->Setup(card, card->GetEquipmentExpandData(eEQUIP_SOCKET_TYPE::Accessary));

    // The calculator returns fractions. The three that are added to whole card values are
    // converted once here, so the sum and the bonus text beside it show the same number; the
    // active-time part stays a fraction.
    float added_hp = 0, added_attack = 0, added_defense = 0, added_active = 0;
    GameCalculator::CalculateAddedPower(*card, added_hp, added_attack, added_defense, added_active);
    mAddedHP = ToInt(added_hp);
    mAddedATK = ToInt(added_attack);
    mAddedDEF = ToInt(added_defense);
    mAddedActiveTime = added_active;

    m_CardPower->SetText("POPUP_CardDetail_Power",
                         {UIColor::GetPresetColorString("WhiteGra"), ToText(card->fighting_power)});
    // The main label holds the sum and the second label the bonus it contains: 500 with a bonus of
    // 25 shows 525 and "(+25)".
    m_CardHP->SetText(ToText(card->max_hp + mAddedHP));
    m_CardAddedHP->SetText(AddedText(mAddedHP));
    m_CardAttack->SetText(ToText(card->attack_power + mAddedATK));
    m_CardAddedAttack->SetText(AddedText(mAddedATK));
    m_CardDefense->SetText(ToText(card->defense_power + mAddedDEF));
    m_CardAddedDefense->SetText(AddedText(mAddedDEF));

    // The bonus works as a rate that divides the time: 10 with a bonus of 0.25 gives 10 / 1.25 =
    // 8. The divisor is held at 0.5 or more, so a large negative bonus can at most double the time
    // and cannot cause a division by zero.
    const float active_time = card->active_time / std::max(mAddedActiveTime + 1.0f, 0.5f);
    m_CardActiveTimeString->SetText(PlayerCardData::ActiveTimeToString(active_time));
    m_CardActiveTime->SetText(
        UIColor::GetColorizePreSetString(Format("({0})", PlayerCardData::ActiveTimeDesc(active_time)), "BeigeStrong"));
    // Ends the preview, after which a click on the EXP bar may switch its text again.
    mSimulationEXP = 0;
}

// Bars

void UIPopupCardDetailInformation::UpdateExpBar() {
    // Shows either the percentage or the experience still missing, as mbViewExpPercent says: with
    // 900 of 1200 the second form shows 300, and it does not go below 0. A card that can take no
    // more experience gets a full bar and the maximum text or 0. The increase bar is emptied and
    // the real level written, which also removes a preview.
    const Shared<CS_CardData> card = mPopup->CurrentCardData();
    if (!card) return;
    const float amount = NextLevelAmount(*card);
    if (PlayerCardData::Instance().IsCardExpAddPossible(card->card_idn, card->exp)) {
        m_CardExpBar->SetFillAmount(amount);
        m_CardLevelExp->SetText(mbViewExpPercent
                                    ? QJX_Text::PercentDetailString(amount, 2)
                                    : GlobalData::GetLocalizeText("POPUP_CardDetail_LeftExp",
                                                                  std::max(card->level_next_exp - card->exp, 0)));
    } else {
        m_CardExpBar->SetFillAmount(1);
        m_CardLevelExp->SetText(mbViewExpPercent ? GlobalData::GetLocalizeText("POPUP_CardDetail_CardLevelMax")
                                                 : GlobalData::GetLocalizeText("POPUP_CardDetail_LeftExp", 0));
    }
    m_CardExpIncreaseBar->SetFillAmount(0);
    m_CardLevel->SetText(ToText(card->level));
}

// The piece table holds running totals, so the previous enchant's total is subtracted from both
// sides. With totals of 30 and 60 and 45 collected, have is 15, need is 30 and the bar is half
// full. A card at the highest enchant gets a full bar and needs no table rows.
void UIPopupCardDetailInformation::UpdateEnchantBar() {
    const Shared<CS_CardData> card = mPopup->CurrentCardData();
    if (!card) return;
    if (card->enchant >= PlayerCardData::Instance().CardMaxEnchant()) {
        m_CardPieceCountBar->SetFillAmount(1);
        m_CardPieceEnchant->SetText(GlobalData::GetLocalizeText("POPUP_CardDetail_CardEnchantMax"));
        return;
    }
    const int grade = CardInfoManager::Instance().GetCardGrade(card->card_idn);
    const CardPieceInfoManager& pieces = CardPieceInfoManager::Instance();
    // Enchant 0 has no row before it and is measured from zero.
    const Shared<CardPiecePerGrade> prev = card->enchant > 0 ? pieces.GetPieceGradeInfo(card->enchant, grade) : nullptr;
    const Shared<CardPiecePerGrade> next = pieces.GetPieceGradeInfo(card->enchant + 1, grade);
    float have = 0;
    float need = 0;
    float fill = 0;
    // In ArenaLab all three numbers stay 0, so the bar is empty and the text reads "0 / 0" or zero
    // percent.
    if (mPopup->DetailBattleMode() != eBattleMode::ArenaLab) {
        const float before = prev ? static_cast<float>(prev->CardPiece) : 0.0f;
        have = static_cast<float>(card->enchant_exp) - before;
        need = (next ? static_cast<float>(next->CardPiece) : 0.0f) - before;
        // Without a row for the next enchant there is nothing to measure against.
        fill = need > 0 ? std::clamp(have / need, 0.0f, 1.0f) : 0.0f;
    }
    m_CardPieceCountBar->SetFillAmount(fill);
    m_CardPieceEnchant->SetText(mIsViewEnchantPercent ? QJX_Text::PercentDetailString(fill, 2)
                                                      : Format("{0} / {1}", ToText(have), ToText(need)));
}

void UIPopupCardDetailInformation::OnClickedExpBar() {
    // UpdateExpBar would replace the previewed numbers with the card's real ones, so the switch is
    // blocked while a preview is shown.
    if (mSimulationEXP > 0) return;
    Sound(eSoundPreload::UI_Button_A);
    mbViewExpPercent = !mbViewExpPercent;
    UpdateExpBar();
}

void UIPopupCardDetailInformation::OnCardEnchantExpClicked() {
    Sound(eSoundPreload::UI_Button_A);
    mIsViewEnchantPercent = !mIsViewEnchantPercent;
    UpdateEnchantBar();
}

// Level-up with gold

void UIPopupCardDetailInformation::OnClickedLevelUp() {
    // Checks the level limit and guild support, then stores what the card looks like now, because
    // the card may have changed by the time the popup closes. The callback returns to
    // OnLevelUpClosed.
    Sound(eSoundPreload::UI_Button_B);
    const Shared<CS_CardData> card = mPopup ? mPopup->CurrentCardData() : nullptr;
    if (!card) return;
    if (card->level >= PlayerData::Instance().MaxEnableCardlevel()) {
        AlarmManager::Instance().Show("POPUP_CardDetail_CannotLevelUp");
        return;
    }
    if (IsGuildSupporter()) {
        AlarmManager::Instance().Show("POPUP_CardDetail_IsGuildSuppotCard");
        return;
    }
    if (mBeforCardData) {
        mBeforCardData->Setup(*card, mAddedHP, mAddedATK, mAddedDEF, mAddedActiveTime);
    } else {
        mBeforCardData.emplace(*card, mAddedHP, mAddedATK, mAddedDEF, mAddedActiveTime);
    }
    // Kept so that OnLevelUpClosed can put the same attribute back on the card after the level-up.
    mTmpAttributeFlag = card->attribute;
    POPUP_CardLevelUp::OpenPopup(card->card_idn,
                                 Bind(this, [this](int button, const ValueList&) { OnLevelUpClosed(button); }));
}

// Closing in any way other than by a level-up changes nothing here. After a level-up the attribute
// is restored, the second snapshot is taken, and the popup goes back to its card view for the
// effect.
void UIPopupCardDetailInformation::OnLevelUpClosed(int button) {
    if (button != static_cast<int>(POPUP_CardLevelUp::eCLOSE_TYPE::Levelup)) return;
    const Shared<CS_CardData> card = mPopup ? mPopup->CurrentCardData() : nullptr;
    if (!card) return;
    PlayerCardData::Instance().UpdateCardAttribute(card->card_idn, mTmpAttributeFlag);
    if (mAfterCardData) {
        mAfterCardData->Setup(*card, mAddedHP, mAddedATK, mAddedDEF, mAddedActiveTime);
    } else {
        mAfterCardData.emplace(*card, mAddedHP, mAddedATK, mAddedDEF, mAddedActiveTime);
    }
    mPopup->UpdateLeftShowType(CardDetailPopupLink::eLEFT_SHOW_TYPE::Card);
    mPopup->StartCardLevelUpEffect();
    // This has to come before the counters are started, since Refresh in this tab throws them
    // away.
    mPopup->Refresh(true, false);
    PlayChangedStateAni();
    mPopup->SendTutorialEvent("POPUP_CardLevelUp_Success");
}

// Needs both snapshots and a higher level in the second. Values that did not change get no
// counter, so their labels stay as they were set.
void UIPopupCardDetailInformation::PlayChangedStateAni() {
    if (!mBeforCardData || !mAfterCardData) return;
    const CardStatusInfo& before = *mBeforCardData;
    const CardStatusInfo& after = *mAfterCardData;
    if (after.m_Level <= before.m_Level) return;
    const int diff = after.m_Level - before.m_Level;
    // The time grows with the levels gained, so a rise from 10 to 13 runs for three times
    // LEVELUP_TIME.
    const float duration = static_cast<float>(diff) * LEVELUP_TIME;
    mNumericLevel = std::make_unique<FrameNumeric>(before.m_Level, after.m_Level, duration);
    // The gauge takes LEVELUP_TIME for each level: it first fills from the old amount to 1, then
    // runs from 0 to 1 for each further level. From 10 to 13 that is one partial run and two full
    // ones.
    mNumericLevelUpExpGuage = std::make_unique<FrameNumericFloat>(before.m_Exp, 1.0f, LEVELUP_TIME);
    mNumericLevelUpExpGuage->SetLoopCount(diff - 1, 0.0f, 1.0f);
    if (before.m_HP != after.m_HP) mNumericHP = std::make_unique<FrameNumeric>(before.m_HP, after.m_HP, duration);
    if (before.m_ATK != after.m_ATK) mNumericATK = std::make_unique<FrameNumeric>(before.m_ATK, after.m_ATK, duration);
    if (before.m_DEF != after.m_DEF) mNumericDEF = std::make_unique<FrameNumeric>(before.m_DEF, after.m_DEF, duration);
    if (before.m_ActiveTime != after.m_ActiveTime) {
        mNumericActiveTime = std::make_unique<FrameNumericFloat>(before.m_ActiveTime, after.m_ActiveTime, duration);
    }
}

void UIPopupCardDetailInformation::OnUpdate() {
    // The value is written before a finished counter is dropped, so the label keeps the last
    // number.
    const auto count = [](std::unique_ptr<FrameNumeric>& counter, const Ref<UILabel>& label) {
        if (!counter) return;
        const bool finished = counter->Update();
        label->SetText(ToText(counter->Value()));
        if (finished) counter.reset();
    };
    count(mNumericHP, m_CardHP);
    count(mNumericATK, m_CardAttack);
    count(mNumericDEF, m_CardDefense);
    if (mNumericActiveTime) {
        const bool finished = mNumericActiveTime->Update();
        // The last frame writes the exact end value instead of the current one.
        m_CardActiveTimeString->SetText(
            ToText(finished ? mNumericActiveTime->ValueEnd() : mNumericActiveTime->Value(), "F1"));
        if (finished) mNumericActiveTime.reset();
    }
    if (mNumericLevel) {
        const bool finished = mNumericLevel->Update();
        m_CardLevel->SetText(ToText(mNumericLevel->Value()));
        // The large card in the popup counts along, so that both level texts agree.
        if (const Ref<UI_CardLarge> card = mPopup ? mPopup->Card() : nullptr) card->UpdateLevel(mNumericLevel->Value());
        if (finished) mNumericLevel.reset();
    }
    if (mNumericLevelUpExpGuage) {
        const bool finished = mNumericLevelUpExpGuage->Update();
        m_CardExpBar->SetFillAmount(mNumericLevelUpExpGuage->Value());
        // The text is a percentage during the animation, whatever form the player chose.
        m_CardLevelExp->SetText(QJX_Text::PercentDetailString(mNumericLevelUpExpGuage->Value(), 2));
        if (finished) {
            mNumericLevelUpExpGuage.reset();
            // The gauge ends at 1, which is not the card's real progress in its new level, so the
            // bar and its text are set from the card again.
            UpdateExpBar();
        }
    }
}

// The EXP-item preview

void UIPopupCardDetailInformation::SimulationLevelByEXP(int total_exp) {
    // Shows level, bar and missing experience as if the card had total_exp, without changing the
    // card. A table row is looked up by the total, lowered to the level cap where needed, and then
    // used to place the total between the start and end of that level.
    const Shared<CS_CardData> card = mPopup ? mPopup->CurrentCardData() : nullptr;
    if (!card) return;
    mSimulationEXP = total_exp;
    const int grade = CardInfoManager::Instance().GetCardGrade(card->card_idn);
    const CardLevelExpInfoManager& levels = CardLevelExpInfoManager::Instance();
    Shared<CardLevelExpPerGrade> row = levels.GetInfoByExp(total_exp, grade);
    if (!row) return;

    const PlayerCardData& cards = PlayerCardData::Instance();
    const int account_level = PlayerData::Instance().AccountLevel();
    // The cap is either the account level or the configured highest card level. If the total
    // reaches level 42 and the cap is 40, the row for 40 is loaded, because the bar needs that
    // level's limits.
    int capped = row->Level;
    if (cards.HasCardLevelMaxAccountMax()) {
        capped = std::min(row->Level, account_level);
    } else if (const Shared<CS_CardConfig> config = cards.CardConfig()) {
        capped = std::min<int>(config->card_level_max, row->Level);
    }
    if (capped != row->Level) {
        row = levels.GetInfoByLevel(capped, grade);
        if (!row) return;
    }

    m_CardExpIncreaseBar->SetFillAmount(0);
    // The card's own progress is kept under the preview while the level stays the same. For a
    // higher level it is emptied, as that progress belongs to a level already passed.
    m_CardExpBar->SetFillAmount(card->level == row->Level ? NextLevelAmount(*card) : 0.0f);
    if (cards.IsCardExpAddPossible(card->card_idn, total_exp, grade)) {
        // A row's Exp is the total at which its level ends, so the row below gives the start. With
        // a start of 1000, an end of 1500 and a total of 1200, the fill is 200 / 500 = 0.4 and 300
        // is left. Level 1 starts from zero, and a level without any width counts as full.
        const float level_end = static_cast<float>(row->Exp);
        float fill = 0;
        if (row->Level > 1) {
            const Shared<CardLevelExpPerGrade> below = levels.GetInfoByLevel(row->Level - 1, grade);
            if (!below) return;
            const float level_begin = static_cast<float>(below->Exp);
            fill = level_end > level_begin ? (static_cast<float>(total_exp) - level_begin) / (level_end - level_begin)
                                           : 1.0f;
        } else {
            fill = level_end > 0 ? static_cast<float>(total_exp) / level_end : 1.0f;
        }
        m_CardExpIncreaseBar->SetFillAmount(fill);
        m_CardLevelExp->SetText(
            GlobalData::GetLocalizeText("POPUP_CardDetail_LeftExp", total_exp < row->Exp ? row->Exp - total_exp : 0));
    } else {
        m_CardExpIncreaseBar->SetFillAmount(1);
        m_CardLevelExp->SetText(GlobalData::GetLocalizeText("POPUP_CardDetail_LeftExp", 0));
    }
    m_CardLevel->SetText(ToText(row->Level));
}

// Opens or closes the EXP-item list. A player without such items is sent to the gold level-up, or
// gets an alarm where that is disabled. The button sound comes after this branch because
// OnClickedLevelUp plays its own.
void UIPopupCardDetailInformation::OnGameItemlevelUpClicked() {
    using eLEFT_SHOW_TYPE = CardDetailPopupLink::eLEFT_SHOW_TYPE;
    const PlayerCardData& cards = PlayerCardData::Instance();
    if (!PlayerGameItemData::Instance().ExistGameItem(eGameItem_FunctionType::EXP_Card)) {
        if (cards.HasFlags(eCARD_CONFIG_HAS_FLAGS::DisableGoldLevelUP)) {
            AlarmManager::Instance().Show("POPUP_CardDetail_CardExpItemNotExistAlarm");
        } else {
            OnClickedLevelUp();
        }
        return;
    }
    Sound(eSoundPreload::UI_Button_B);
    const Shared<CS_CardData> card = mPopup ? mPopup->CurrentCardData() : nullptr;
    if (!card) return;
    // The level cap and guild support matter just for opening; an open list can be closed in any
    // case.
    if (mPopup->LeftShowType() != eLEFT_SHOW_TYPE::CardEXP) {
        if (!cards.IsCardExpAddPossible(card->card_idn, card->exp)) {
            AlarmManager::Instance().Show("POPUP_CardDetail_CardLevelIsMax");
            return;
        }
        if (IsGuildSupporter()) {
            AlarmManager::Instance().Show("POPUP_CardDetail_IsGuildSuppotCard");
            return;
        }
    }
    mPopup->UpdateLeftShowType(mPopup->LeftShowType() == eLEFT_SHOW_TYPE::CardEXP ? eLEFT_SHOW_TYPE::Card
                                                                                  : eLEFT_SHOW_TYPE::CardEXP);
}

// Enchant

void UIPopupCardDetailInformation::OnClickedEnchant() {
    Sound(eSoundPreload::UI_Button_B);
    if (IsGuildSupporter()) {
        AlarmManager::Instance().Show("POPUP_CardDetail_IsGuildSuppotCard");
        return;
    }
    const Shared<CardInfo> info = mPopup ? mPopup->CurrentCardInfo() : nullptr;
    if (!info) return;
    // The enchant level is read from the player's own copy, so a shown card that the player does
    // not own stops here.
    const Shared<CS_CardData> owned = PlayerCardData::Instance().GetCard(info->IDN);
    if (!owned) return;
    if (info->HasCardFilter(eCARD_FILTER_FLAG::CannotCardEnchant)) {
        AlarmManager::Instance().Show("POPUP_CardDetail_CannnotCardEnchant");
    } else if (owned->enchant < PlayerCardData::Instance().CardMaxEnchant()) {
        // Called before the page changes, while this popup is still the one in use.
        mPopup->SendAttributeChanged();
        GameMain::Instance().LoadPage("PAGE_CardEnchant", {info});
    } else {
        AlarmManager::Instance().Show("POPUP_CardDetail_IsMaxEnchant");
    }
}

void UIPopupCardDetailInformation::OnClickedCardPieceCount() {
    Sound(eSoundPreload::UI_Button_B);
    AlarmManager::Instance().Show("COMMON_Develop");
}

void UIPopupCardDetailInformation::OnClickedShowCardDetail() {
    Sound(eSoundPreload::UI_Button_A);
    if (mPopup) mPopup->OnCardDetail();
}

void UIPopupCardDetailInformation::OnCardDiscussionClicked() {
    Sound(eSoundPreload::UI_Button_A);
    const Shared<CS_CardData> card = mPopup ? mPopup->CurrentCardData() : nullptr;
    if (card) POPUP_CardDiscussion::OpenPopup(card->card_idn);
}

// Equipment

void UIPopupCardDetailInformation::OnClickedEquipEquipment() {
    Sound(eSoundPreload::UI_Button_B);
    OnEquipEquipment(static_cast<int>(UIPopupCardDetailEquipmentList::eEquipmentOrderBy::All));
}

// The order is a value of eEquipmentOrderBy in plain int form, either All from the button or the
// kind of the slot clicked. Outside ArenaLab a card lent as guild support is refused; in ArenaLab
// a running battle is what blocks the change.
void UIPopupCardDetailInformation::OnEquipEquipment(int order) {
    const Shared<CS_CardData> card = mPopup ? mPopup->CurrentCardData() : nullptr;
    if (!card) return;
    if (mPopup->DetailBattleMode() != eBattleMode::ArenaLab) {
        if (PlayerGuildData::Instance().IsUsingGuildSupport(card->card_idn)) {
            AlarmManager::Instance().Show("POPUP_CardDetail_IsGuildSuppotCard");
            return;
        }
    } else if (PlayerArenaData::Instance().CheckArenaLabStep() == PlayerArenaData::eArenaLabStep::InBattle) {
        AlarmManager::Instance().Show("PAGE_ArenaLab_IsModifyDisabledAlarm");
        return;
    }
    mPopup->OnEquipmentList(order);
}

void UIPopupCardDetailInformation::OnEquipmentClicked(int equipment_idn) {
    const Shared<CS_CardData> card = mPopup ? mPopup->CurrentCardData() : nullptr;
    if (!card) return;
    if (mPopup->DetailBattleMode() != eBattleMode::ArenaLab && IsGuildSupporter()) {
        AlarmManager::Instance().Show("POPUP_CardDetail_IsGuildSuppotCard");
        return;
    }
    const Shared<EquipmentInfo> info = EquipmentInfoManager::Instance().GetInfoByIntKey(equipment_idn);
    if (!info) return;
    // Remembers which socket's popup is open; OnEquipedPopupClosed sets it back to None.
    POPUP_CardDetail::PopupCardDetailMemory().OpenPopupEquipmentEquipedSocketType = info->SocketType;
    const auto request = MakeShared<PopupEquipmentProperty>();
    request->m_ManageMode = PopupEquipmentProperty::eMANAGE_MODE::Equiped;
    request->m_CardIDN = card->card_idn;
    // In ArenaLab the popup gets the shown card itself, in other modes just its id.
    if (mPopup->DetailBattleMode() == eBattleMode::ArenaLab) request->m_CardData = card;
    request->m_SocketType = info->SocketType;
    request->m_BattleMode = mPopup->DetailBattleMode();
    request->m_Callback = Bind(this, &UIPopupCardDetailInformation::OnEquipedPopupClosed);
    PopupManager::Instance().OpenPopup(request);
}

void UIPopupCardDetailInformation::OnEquipedPopupClosed(int button) {
    // Cleared before the check for the popup, so the remembered socket does not outlast the
    // property popup even when the card detail is gone.
    POPUP_CardDetail::PopupCardDetailMemory().OpenPopupEquipmentEquipedSocketType = eEQUIP_SOCKET_TYPE::None;
    if (!mPopup) return;
    mPopup->UpdateFightingPower();
    using eCLOSE = PopupEquipmentProperty::eCLOSE_TYPE;
    const auto result = static_cast<eCLOSE>(button);
    // Taking the item off or promoting it changes what the slot shows, so the popup is refreshed;
    // in ArenaLab a refresh follows whichever button closed it.
    if (result == eCLOSE::UnEquiped || result == eCLOSE::EquipmentPromotion) mPopup->Refresh(true, true);
    if (mPopup->DetailBattleMode() == eBattleMode::ArenaLab) mPopup->Refresh(true, false);
}

// Runs over several frames: the icon is placed over the matching slot, the clip plays, then sound
// and effect mark the hit and the icon is hidden again. The finished callback may be empty and is
// called last. An unknown item falls back to the weapon slot.
Routine UIPopupCardDetailInformation::PlayEquipmentEquipAni(int equipment_idn, Action finished) {
    const Shared<EquipmentInfo> info = EquipmentInfoManager::Instance().GetInfoByIntKey(equipment_idn);
    if (info) mAniEquipment->Setup(info, 0);
    mAniEquipment->SetAlpha(1);
    SceneObject& container = m_AniEquipContain->Object();
    const eEQUIP_SOCKET_TYPE socket = info ? info->SocketType : eEQUIP_SOCKET_TYPE::Weapon;
    const Ref<UIPopupCardDetailEquipment> slot = socket == eEQUIP_SOCKET_TYPE::Accessary ? m_EquipedAccessory
                                                 : socket == eEQUIP_SOCKET_TYPE::Armor   ? m_EquipedArmor
                                                                                         : m_EquipedWeapon;
    FxParticleCamera::Instance().LoadEffectImmediate(EQUIP_SLOT_EFFECT_ID,
                                                     m_EffectPanel->Panel()->StartingRenderQueue() + 5);
    const Vector3 target = slot->Object().Position();
    // Takes x and y from the slot but keeps the container's own z, so its depth does not change.
    container.SetPosition({target.x, target.y, container.Position().z});
    co_await NextFrame();

    // The flag is shared with the clip's callback, so it stays valid for whichever of the two
    // lives longer. The routine goes on just after the callback has cleared it.
    const auto waiting = MakeShared<bool>(true);
    m_AniEquipContain->Play("Smash", Bind(this, [waiting] { *waiting = false; }));
    while (*waiting) co_await NextFrame();

    SoundManager::Instance().PlayOneShot(EnumName(eSound::UI_SetEquip));
    FxParticleCamera::Instance().PlayEffectEmitterStaticName(EQUIP_SLOT_EFFECT_ID, "Act", "Act", 1.5f, false,
                                                             &slot->Object(), false);
    mAniEquipment->SetAlpha(0);
    if (finished) finished();
}

}  // namespace zqd
