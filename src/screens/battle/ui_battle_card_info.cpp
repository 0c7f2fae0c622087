/*
 * Runs the side panel that shows one battle card with its hit points, turn gauge, skills,
 * equipment and buffs. Init must come first, since it prepares the rows and builds the monitors;
 * Setup then binds a card and refills the sections. While the panel is open, OnLateUpdate stores
 * the card's numbers in fields, the monitors count towards them, and their callbacks write the
 * labels and gauges. The next and previous buttons pick a neighbour with FindCard and go back
 * through Setup. Close drops the card, so Setup has to run again before the panel shows live
 * values.
 */
#include "screens/battle/ui_battle_card_info.h"

#include "base/format.h"
#include "battle/active_skill_base.h"
#include "battle/card.h"
#include "engine/math/bounds.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "player/battle_data.h"
#include "player/player_card_data.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_card_detail.h"
#include "screens/battle/ui_battle_card_info_buff.h"
#include "screens/battle/ui_battle_card_info_equip.h"
#include "screens/battle/ui_battle_card_info_skill.h"
#include "screens/battle/ui_battle_deck.h"
#include "screens/battle/ui_battle_ui.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "tables/equipment_set_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/game_tween.h"
#include "ui/anim/game_tween_anim.h"
#include "ui/anim/game_tween_container.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_card_middle.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_UI_TEMPLATE(UI_BattleCardInfo, "UI_BattleCardInfo");
ZQD_DESCRIBE(UI_BattleCardInfo) {
    ZQD_FIELDS(m_MainRoot, m_MainTween, m_OpenPosition, m_ClosePosition, m_BackToGameButton, m_ScrollView,
               m_ScrollCollider, m_Table, m_Detail, m_TitleBG, m_TitleBGColors, m_CardGradeSprite, m_CardName, m_NowHP,
               m_MaxHP, m_NowHPGuage, m_ShieldGauge, m_ShieldGaugeText, m_NowState, m_NowStateValue, m_NowStateMax,
               m_NowStateGuage, m_NowStateBarSprite, m_NowStateBarHighLightSprite, m_NowStateFullGuage,
               m_ActiveTurnTextGradientColors, m_SkillCastingTextGradientColors, m_Attack, m_Defence, m_Skill,
               m_EquipGrid, m_Equips, m_EquipSetRoot, m_EquipSetGrid, m_EquipSetSource, m_Buff, m_TopArrow,
               m_BottomArrow, m_CardParent);
    ZQD_OPTIONAL_FIELDS(m_Background);
    ZQD_HANDLERS(OnClickedNext, OnClickedPrev, OnClickedDetail, OnBackToBtnClicked);
}

namespace {

using enum eFUNCTION_TYPE;

constexpr int kSkillRows = 4;
constexpr int kBuffRows = 6;
constexpr eEQUIP_SOCKET_TYPE kSockets[] = {eEQUIP_SOCKET_TYPE::Weapon, eEQUIP_SOCKET_TYPE::Armor,
                                           eEQUIP_SOCKET_TYPE::Accessary};

bool IsHidden(const UIBattle_Card& card) {
    return card.GetCard() && card.GetCard()->IsContainSecretValue(eCardSecretValueFlag::BattleCardInfoHidden);
}

Color ColorAt(const List<Color>& colors, int index) {
    // Only the upper end is checked, so an index must not be negative; a list too short falls back
    // to white.
    return index < colors.Count() ? colors[index] : Color::White();
}

}  // namespace

void UI_BattleCardInfo::Init(Ref<UIBattle_UI> hud, float width, float height) {
    mBattleUI = std::move(hud);
    Object().SetLocalPosition({0, 0, 0});

    m_Detail->Init();
    m_Skill->Init(kSkillRows);
    // Equipment slots take their socket by position: 0 weapon, 1 armour, 2 accessory. The bound of
    // 3 is the length of kSockets.
    for (int i = 0; i < m_Equips.Count() && i < 3; ++i) m_Equips[i]->Init(kSockets[i]);
    mEquipSetList.Clear();
    m_EquipSetSource->Init();
    // The source row is itself row 0 of the list; SetupEquipSet clones it when a card needs more
    // rows.
    mEquipSetList.Add(m_EquipSetSource);
    m_Buff->Init(kBuffRows);

    // The panel fills the height below the back button and waits outside the left edge.
    const int back = m_BackToGameButton->Height();
    m_MainRoot->SetHeight(static_cast<int>(height) - back);
    if (m_Background) m_Background->SetWidth(m_MainRoot->Height());
    const float panel_width = static_cast<float>(m_MainRoot->Width());
    // Positions are taken from the middle of the screen and of the panel. With width 1280 and a
    // panel 400 wide, closed is -640 - 200 = -840, its right edge on the screen's left edge, and
    // open is -640 + 200 - 4 = -444, which leaves 4 units of the panel outside.
    const float close_x = -width / 2 - panel_width / 2;
    const float open_x = -width / 2 + panel_width / 2 - 4;
    m_ClosePosition->SetLocalPosition({close_x, static_cast<float>(back) / 2, m_ClosePosition->LocalPosition().z});
    m_OpenPosition->SetLocalPosition({open_x, 0, m_OpenPosition->LocalPosition().z});
    m_MainRoot->Object().SetLocalPosition(m_ClosePosition->LocalPosition());
    for (const auto& [name, target] : {std::pair{"open", m_OpenPosition}, std::pair{"close", m_ClosePosition}}) {
        const Shared<GameTweenAnim> anim = m_MainTween->GetAnim(name);
        if (const Shared<GameTween> move = anim ? anim->GetTweenByCustomID("MoveTo") : nullptr)
            move->TweenArguments()["position"] = target->LocalPosition();
    }

    // The arrows and the back button follow the new height.
    LayoutBox::Flush();
    for (const Ref<UIWidget>& widget : {m_TopArrow, m_BottomArrow, m_BackToGameButton}) widget->UpdateAnchors();
    m_TopArrow->SetAlpha(0);
    m_BottomArrow->SetAlpha(0);
    m_MainRoot->SetAlpha(0);
    mUpdatePause = false;
    mHPWaitShieldMonitor = false;
    mShieldWaitHPMonitor = false;

    const float gap = BattleData::MONITOR_UPDATE_TIME;
    mMonitor.Clear();
    // Each monitor reads a field of this class rather than the card itself, so a number moves only
    // after UpdateMonitorValue has stored it, and the callback receives the value to display.
    mHPMaxMonitor = MakeShared<FrameNumericMonitoringInt>(Bind(this, [this] { return mLastHPMaxMonitorValue; }),
                                                          Bind(this, &UI_BattleCardInfo::UpdateHPMaxMonitor), gap);
    mShieldMonitor = MakeShared<FrameNumericMonitoringInt>(Bind(this, [this] { return mLastShieldMonitorValue; }),
                                                           Bind(this, &UI_BattleCardInfo::UpdateShieldMonitor), gap,
                                                           Bind(this, [this] { return !mShieldWaitHPMonitor; }));
    // The last argument holds the hit points back while mHPWaitShieldMonitor is set, which
    // UpdateShieldMonitor does.
    mHPMonitor = MakeShared<FrameNumericMonitoringInt>(Bind(this, [this] { return mLastHPMonitorValue; }),
                                                       Bind(this, &UI_BattleCardInfo::UpdateHPMonitor), gap,
                                                       Bind(this, [this] { return !mHPWaitShieldMonitor; }));
    mAttackMonitor = MakeShared<FrameNumericMonitoringInt>(Bind(this, [this] { return mAttackMonitorValue; }),
                                                           Bind(this, &UI_BattleCardInfo::UpdateAttackMonitor), gap);
    mDefenseMonitor = MakeShared<FrameNumericMonitoringInt>(Bind(this, [this] { return mDefenseMonitorValue; }),
                                                            Bind(this, &UI_BattleCardInfo::UpdateDefenseMonitor), gap);
    for (const auto& monitor : {mHPMaxMonitor, mShieldMonitor, mHPMonitor, mAttackMonitor, mDefenseMonitor})
        mMonitor.Add(monitor);

    // The scrolling sections have panels of their own, which draw over the panel that holds this one.
    const Ref<SceneObject> parent = Object().Parent();
    if (const Ref<UIPanel> holder = parent ? parent->GetComponent<UIPanel>() : nullptr)
        AddPanelsDepth(holder->Depth(), true);
}

void UI_BattleCardInfo::Uninit() {
    mMonitor.Clear();
    mCardMiddle.Reset();
    m_Skill->UnInit();
    for (const Ref<UIBattleCardInfoEquip>& equip : m_Equips) equip->UnInit();
    for (const Ref<UIBattleCardInfoEquipSet>& set : std::exchange(mEquipSetList, {})) {
        if (set) set->UnInit();
    }
    m_Buff->UnInit();
    m_Detail->UnInit();
    mCard = nullptr;
    mBattleCard = nullptr;
    UIBase::Uninit();
}

void UI_BattleCardInfo::Setup(Ref<UIBattle_Card> card) {
    // The same card is ignored, so Setup cannot serve as a refresh; Close clears mBattleCard,
    // which lets the same card be shown again later.
    if (!card || card == mBattleCard) return;
    mBattleCard = std::move(card);
    mCard = mBattleCard->GetCard();
    // Comes after mBattleCard is replaced, because the focus is decided by comparison with it. The
    // cards of both decks are told, so the card shown before loses its focus in the same pass.
    FocusedCard(false);

    m_TitleBG->SetTint(ColorAt(m_TitleBGColors, mBattleCard->IsEnemy() ? 1 : 0));
    if (m_Background) m_Background->SetTint(ColorAt(m_TitleBGColors, mBattleCard->IsEnemy() ? 1 : 0));
    mCastingSkill = nullptr;
    const int grade = mCard->m_CardInfo->Grade;
    // Grades start at 1 and sprites at 0, so grade 3 picks sprite 2; a grade of 0 also picks
    // sprite 0.
    m_CardGradeSprite->SetActiveIndex(std::max(0, grade - 1));
    m_CardName->SetText(UIColor::GetColorizeCardString(mCard->m_CardInfo->NameKey, grade, false));

    UpdateMonitorValue(true);
    // Forced, because the new card may have the same times as the last one, and the labels would
    // then be left as they were.
    UpdateTurnTime(true);
    // The card's picture is made when the panel first shows a card.
    if (!mCardMiddle) mCardMiddle = PrefabManager::Instance().TakeUI<UI_CardMiddle>(m_CardParent);
    if (mCardMiddle) {
        mCardMiddle->Setup(mCard->m_CardData, false);
        mCardMiddle->UpdateFromSecretFlags(mCard->m_SecretValue);
    }

    m_Skill->Setup(mCard);
    for (const Ref<UIBattleCardInfoEquip>& equip : m_Equips) equip->Setup(mCard);
    SetupEquipSet(mBattleCard);
    m_EquipGrid->Reposition();
    m_Buff->Setup(mBattleCard);
    m_Detail->Setup(mBattleCard);
    // Runs after the sections are filled, as it measures their content. The scroll position is
    // reset only here; a buff change in OnLateUpdate lays the column out again without
    // ResetPosition.
    RelayoutScroll();
    m_ScrollView->ResetPosition();
}

void UI_BattleCardInfo::RelayoutScroll() {
    // The rows just filled lay out their words first: measured before, an effect's row reaches past the column and
    // pushes every section aside.
    LayoutBox::Flush();
    m_Table->Reposition();
    // Brought to 0 before measuring so that the collider's old height cannot count as content: a
    // column shrinking from 900 to 600 could otherwise keep 900.
    m_ScrollCollider->SetHeight(0);
    m_ScrollView->InvalidateBounds();
    m_ScrollCollider->SetHeight(static_cast<int>(m_ScrollView->ContentBounds().size.y));
    m_ScrollView->UpdateScrollbars();
}

// Stores what the card has now; the numbers on screen are the mCurr fields, which follow through
// the monitors. The reset is asked for when the card changes, since counting on from the former
// card's numbers would mean nothing.
void UI_BattleCardInfo::UpdateMonitorValue(bool reset) {
    if (!mCard) return;
    mLastHPMonitorValue = mCard->m_HP();
    mLastShieldMonitorValue = mCard->Shield();
    mLastHPMaxMonitorValue = mCard->HPMax();
    mAttackMonitorValue = mCard->AttackPower();
    mDefenseMonitorValue = mCard->DefensePower();
    if (reset) mMonitor.Reset();
}

void UI_BattleCardInfo::UpdateHPGauge() {
    // The maximum has its own monitor and can still be 0 when the hit points report first, so the
    // division is guarded.
    const float fraction = mCurrHPMaxMonitorValue > 0
                               ? static_cast<float>(mCurrHPMonitorValue) / static_cast<float>(mCurrHPMaxMonitorValue)
                               : 0.0f;
    m_NowHPGuage->SetValue(fraction);
    if (mBattleCard && mBattleCard->MarkHPPercent()) {
        m_NowHP->SetText(ToText(fraction, "P2"));
        m_MaxHP->SetText("/ 100%");
    } else {
        m_NowHP->SetText(ToText(mCurrHPMonitorValue));
        m_MaxHP->SetText("/ " + ToText(mCurrHPMaxMonitorValue));
    }
    if (mCurrShieldMonitorValue < 1) {
        m_ShieldGaugeText->SetText("");
        m_ShieldGauge->SetValue(0);
        return;
    }
    m_ShieldGaugeText->SetText(ToText(mCurrShieldMonitorValue));
    // The shield has no maximum of its own here; it is drawn against the maximum hit points, so
    // 150 with a maximum of 600 fills a quarter.
    m_ShieldGauge->SetValue(mCurrHPMaxMonitorValue > 0 ? static_cast<float>(mCurrShieldMonitorValue) /
                                                             static_cast<float>(mCurrHPMaxMonitorValue)
                                                       : 0.0f);
}

void UI_BattleCardInfo::UpdateHPMonitor(int value, FrameNumericMonitoringType /*type*/) {
    mCurrHPMonitorValue = value;
    UpdateHPGauge();
}

void UI_BattleCardInfo::UpdateHPMaxMonitor(int value, FrameNumericMonitoringType /*type*/) {
    mCurrHPMaxMonitorValue = value;
    UpdateHPGauge();
}

// A change of the hit points waits while the shield counts, so that the shield is seen to go first.
void UI_BattleCardInfo::UpdateShieldMonitor(int value, FrameNumericMonitoringType type) {
    mCurrShieldMonitorValue = value;
    // Only the Start and Finish reports move the flag; the steps between leave it set, and the
    // condition given to mHPMonitor in Init reads it.
    if (type == FrameNumericMonitoringType::Start) mHPWaitShieldMonitor = true;
    if (type == FrameNumericMonitoringType::Finish) mHPWaitShieldMonitor = false;
    UpdateHPGauge();
}

void UI_BattleCardInfo::UpdateAttackMonitor(int value, FrameNumericMonitoringType /*type*/) {
    m_Attack->SetText(ToText(value));
}

void UI_BattleCardInfo::UpdateDefenseMonitor(int value, FrameNumericMonitoringType /*type*/) {
    m_Defence->SetText(ToText(value));
}

void UI_BattleCardInfo::ShowStateText(const std::string& key, const List<Color>& gradient) {
    m_NowState->SetText(key);
    if (const Ref<UILabel> label = m_NowState->Label()) label->SetGradient(ColorAt(gradient, 0), ColorAt(gradient, 1));
}

void UI_BattleCardInfo::UpdateTurnTime(bool forced) {
    if (!mCard) return;
    const Ref<ActiveSkillBase> casting_skill = mCard->CastingSkill;
    const float ra = mCard->GetFunctionValue(RatioActiveTime);
    const float rs = mCard->GetFunctionValue(RatioSkillTime);
    // The same formula as the active time row of the detail sheet, so both show the same time: 12
    // with a ratio of 0.5 gives 8. The floor of 0.5 limits a slowdown to double the time.
    const float active = mCard->m_ActiveTime() / std::max(ra + 1, 0.5f);
    const float casting = casting_skill ? casting_skill->CastingTime() / std::max(rs + 1, 0.5f) : 0.0f;

    // The fixed texts and sprites are set again only when the skill or a time differs, or when
    // forced. Exact comparison of floats works here because unchanged inputs give the same result.
    if (forced || casting_skill != mCastingSkill || active != mCurrActiveTime || casting != mCurrCastingTime) {
        mCastingSkill = casting_skill;
        if (casting_skill) {
            ShowStateText("UI_BattleCardInfo_SkillCasting", m_SkillCastingTextGradientColors);
            m_NowStateMax->SetText("[sub]/ " + PlayerCardData::ActiveTimeDesc(casting) + "[/sub]");
            m_NowStateBarSprite->SetActiveIndex(1);
            m_NowStateBarHighLightSprite->SetActiveIndex(1);
            m_NowStateFullGuage->SetAlpha(0);
        } else {
            ShowStateText("UI_BattleCardInfo_ActiveTurn", m_ActiveTurnTextGradientColors);
            m_NowStateMax->SetText("[sub]/ " + PlayerCardData::ActiveTimeDesc(active) + "[/sub]");
            m_NowStateBarSprite->SetActiveIndex(0);
            m_NowStateBarHighLightSprite->SetActiveIndex(0);
        }
        mCurrActiveTime = active;
        mCurrCastingTime = casting;
    }

    if (casting_skill) {
        // This is the part that remains, unlike GetActiveTimePercent below, which is the part
        // already filled. With casting 4 and percent 0.25 the text gives 1.0 and the gauge stands
        // at 0.75.
        const float percent = casting_skill->RemainCastingTimePercent();
        m_NowStateValue->SetText("UI_BattleCardInfo_ActiveTimeRemain", {ToText(casting * percent, "F1")});
        m_NowStateGuage->SetValue(1 - percent);
        return;
    }
    const float fill = mCard->GetActiveTimePercent();
    m_NowStateValue->SetText("UI_BattleCardInfo_ActiveTimeRemain", {ToText(active - active * fill, "F1")});
    m_NowStateGuage->SetValue(fill);
    m_NowStateFullGuage->SetAlpha(m_NowStateGuage->GetValue() >= 1 ? 1.0f : 0.0f);
}

void UI_BattleCardInfo::SetupEquipSet(const Ref<UIBattle_Card>& card) {
    const Shared<Card>& model = card->GetCard();
    if (!model->IsActivatedSetSkill()) {
        m_EquipSetRoot->SetActive(false);
        return;
    }
    m_EquipSetRoot->SetActive(true);
    int count = 0;
    for (const Shared<EquipmentSetInfo>& set : OrEmpty(model->EquipmentSetList())) {
        // The index counts each set of the list, also one without an active skill, so a row
        // belongs to a place in the list: with the first set off and the second on, row 0 is
        // hidden and row 1 takes the second.
        const int i = count++;
        if (!model->IsExistsSetSkill(set->IDN)) {
            if (i < mEquipSetList.Count()) mEquipSetList[i]->Object().SetActive(false);
            continue;
        }
        while (mEquipSetList.Count() <= i) {
            const Ref<SceneObject> copy = m_EquipSetSource->Object().Clone(&m_EquipSetGrid->Object());
            const Ref<UIBattleCardInfoEquipSet> row = copy->GetComponent<UIBattleCardInfoEquipSet>();
            row->Init();
            mEquipSetList.Add(row);
        }
        mEquipSetList[i]->Setup(model, set);
    }
    for (int i = count; i < mEquipSetList.Count(); ++i) mEquipSetList[i]->Object().SetActive(false);
    m_EquipSetGrid->Reposition();
}

Ref<UIBattle_Card> UI_BattleCardInfo::FindCard(bool forward) const {
    const Ref<UIBattle_Deck>& deck = mBattleCard->GetDeck();
    if (!deck) return nullptr;
    const Ref<UIBattle_Deck>& other = deck->EnemyBattleDeck();
    const bool dev = GlobalData::g_IsDevVersion();
    const auto shown = [dev](const Ref<UIBattle_Card>& card) {
        if (!card) return false;
        if (!IsHidden(*card)) return true;
        if (dev) AlarmManager::Instance().Show("!! DEV VERSION ONLY !!");
        return dev;
    };
    // The first card of the list that may be shown, from `from` on in the direction of the walk.
    const auto first_from = [&](const List<Ref<UIBattle_Card>>& cards, int from) -> Ref<UIBattle_Card> {
        // Both ends are tested, as the walk can go either way; a start outside the list, such as
        // Count() - 1 of an empty one, gives null at once.
        for (int i = from; i >= 0 && i < cards.Count(); i += forward ? 1 : -1) {
            if (shown(cards[i])) return cards[i];
        }
        return nullptr;
    };
    const List<Ref<UIBattle_Card>>& own = deck->GetBattleCards();
    const int index = own.IndexOf(mBattleCard);
    // At the end of its own deck the walk goes over to the other one: with 3 cards and index 2,
    // forward starts at the other deck's card 0, and backward from index 0 starts at its last
    // card.
    const bool at_end = forward ? index == own.Count() - 1 : index == 0;
    if (!at_end) return first_from(own, index + (forward ? 1 : -1));
    if (other) {
        const List<Ref<UIBattle_Card>>& cards = other->GetBattleCards();
        if (const Ref<UIBattle_Card> found = first_from(cards, forward ? 0 : cards.Count() - 1)) return found;
    }
    // Reached when there is no other deck or none of its cards may be shown; the walk wraps round
    // its own deck and may come back to the present card, which Setup ignores.
    return first_from(own, forward ? 0 : own.Count() - 1);
}

void UI_BattleCardInfo::OnClickedNext() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (!mBattleCard) return;
    if (const Ref<UIBattle_Card> card = FindCard(true)) Setup(card);
}

void UI_BattleCardInfo::OnClickedPrev() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (!mBattleCard) return;
    if (const Ref<UIBattle_Card> card = FindCard(false)) Setup(card);
}

void UI_BattleCardInfo::OnClickedDetail() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    m_Detail->SetShow(!m_Detail->IsShow(), false);
}

void UI_BattleCardInfo::OnBackToBtnClicked() {
    Close();
}

void UI_BattleCardInfo::Open() {
    if (mIsOpen) return;
    mIsOpen = true;
    // Off during the move; the callback turns it on once the panel has arrived.
    m_ScrollCollider->SetEnabled(false);
    m_MainTween->StopAll();
    m_MainTween->Play("open", Bind(this, [this] { m_ScrollCollider->SetEnabled(true); }));
}

void UI_BattleCardInfo::Close() {
    if (!mIsOpen) return;
    // Must come before mBattleCard is cleared, as FocusedCard returns at once without it.
    FocusedCard(true);
    mIsOpen = false;
    mBattleCard = nullptr;
    mCard = nullptr;
    // Hidden at once, without its own slide, so that the sheet is shut when the panel opens again.
    m_Detail->SetShow(false, true);
    m_ScrollCollider->SetEnabled(false);
    m_MainTween->StopAll();
    m_MainTween->Play("close");
}

void UI_BattleCardInfo::CloseIfThis(Ref<UIBattle_Card> card) {
    if (mIsOpen && card == mBattleCard) Close();
}

// While the panel is open the shown card carries the focus and every other card on the board is greyed.
void UI_BattleCardInfo::FocusedCard(bool closing) {
    if (!mBattleCard) return;
    const Ref<UIBattle_Deck>& deck = mBattleCard->GetDeck();
    if (!deck) return;
    for (const Ref<UIBattle_Card>& card : deck->GetBattleCards()) {
        if (card) card->CardInfoFocused(card == mBattleCard, closing);
    }
    if (const Ref<UIBattle_Deck>& other = deck->EnemyBattleDeck()) {
        for (const Ref<UIBattle_Card>& card : other->GetBattleCards()) {
            if (card) card->CardInfoFocused(false, closing);
        }
    }
}

void UI_BattleCardInfo::OnLateUpdate() {
    if (!mBattleCard || !mCard || !mIsOpen || mUpdatePause) return;
    UpdateMonitorValue(false);
    mMonitor.Update();
    UpdateTurnTime(false);
    m_Skill->UpdateState();
    for (const Ref<UIBattleCardInfoEquip>& equip : m_Equips) equip->UpdateState();
    if (mCard->EquipmentSetList()) {
        for (const Ref<UIBattleCardInfoEquipSet>& set : mEquipSetList) {
            // Hidden rows may still hold a set of an earlier card and are left out.
            if (set->Object().ActiveSelf()) set->UpdateState();
        }
    }
    // Laying out again measures the whole column, so it is done only when the buff section reports
    // a change.
    if (m_Buff->UpdateState(false)) RelayoutScroll();
    m_Detail->UpdateState();

    const Ref<UIPanel> panel = m_ScrollView->Panel();
    if (!panel) return;
    const Bounds& content = m_ScrollView->ContentBounds();
    const Vector4 view = panel->FinalClipRegion();
    // The region is given as centre and size, so y 0 with a height of 600 reaches from 300 to
    // -300.
    const float view_top = view.y + view.w / 2;
    const float view_bottom = view.y - view.w / 2;
    // The margin of 1 keeps small rounding differences from raising an arrow: content up to 300.5
    // against a top of 300 shows none, while 302 shows it.
    m_TopArrow->SetAlpha(content.Max().y > view_top + 1 ? 1.0f : 0.0f);
    m_BottomArrow->SetAlpha(content.Min().y < view_bottom - 1 ? 1.0f : 0.0f);
}

}  // namespace zqd
