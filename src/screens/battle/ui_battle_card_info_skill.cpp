/*
 * Draws a card's skills as cells with an icon, a gauge and a time text, and opens a tooltip for a
 * cell. The section owns the pool of cells and the gauge colours; a cell follows one skill and
 * asks its section for the colours on each update. Equipment and set slots are cells of the same
 * type, handed a section for that purpose. Init has to run before Setup, which makes the cells for
 * a card, and UpdateState then reads the live skills again without making new cells.
 */
#include "screens/battle/ui_battle_card_info_skill.h"

#include "battle/active_skill.h"
#include "battle/active_skill_base.h"
#include "battle/card.h"
#include "battle/passive_skill.h"
#include "battle/skill_base.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "tables/skill_addition_link_data.h"
#include "tables/skill_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/tooltips/tooltip_skill.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_DESCRIBE(UIBattleCardInfoSkillContent) {
    ZQD_FIELDS(m_SkillIcon, m_SkillFrame, m_Gauge, m_TimeText);
    // Optional because the tooltip falls back to the UIWidget on the cell's own object.
    ZQD_OPTIONAL_FIELDS(m_Widget);
    ZQD_HANDLERS(Tooltip_Draw);
}

ZQD_DESCRIBE(UIBattleCardInfoSkill) {
    ZQD_FIELDS(m_Grid, m_SkillTemplate);
}

namespace {

Color ColorOrWhite(std::string_view id) {
    return UIColor::GetColorCode(id);
}

}  // namespace

void UIBattleCardInfoSkillContent::Setup(Ref<UIBattleCardInfoSkill> section, Shared<Card> card, Shared<SkillBase> skill,
                                         int index, Shared<SkillAdditionLinkData> addition_link) {
    // Setup switches the cell on itself, which the equipment slots rely on: they are hidden first
    // and appear only if a skill is found for them.
    Object().SetActive(true);
    mCardInfoSkill = std::move(section);
    mBattleCard = std::move(card);
    mSkill = std::move(skill);
    mIndex = index;
    mSkillAdditionLink = std::move(addition_link);
    if (mSkill && mSkill->m_SkillInfo) {
        const SkillInfo& info = *mSkill->m_SkillInfo;
        m_SkillFrame->SetupSkillIcon(info.SkillType, "uiframe");
        m_Gauge->SetupSkillIcon(info.SkillType, "uigauge");
        m_SkillIcon->SetupSkillIcon(info.SkillType, info.IconID);
    }
    // Draws at once, so a reused cell doesn't keep the gauge and time of its previous skill until
    // the next update.
    UpdateState();
}

// Drops the shared hold on the card and skill while the cell is idle. UpdateState returns early
// from then on, and GetSkillType gives None.
void UIBattleCardInfoSkillContent::UnSet() {
    mBattleCard = nullptr;
    mSkill = nullptr;
    mSkillAdditionLink = nullptr;
}

eSKILL_TYPE UIBattleCardInfoSkillContent::GetSkillType() const {
    return mSkill && mSkill->m_SkillInfo ? mSkill->m_SkillInfo->SkillType : eSKILL_TYPE::None;
}

void UIBattleCardInfoSkillContent::ShowGauge(Color color, float fill) {
    if (const Ref<UISprite> sprite = m_Gauge->IconSprite()) {
        sprite->SetTint(color);
        sprite->SetFillAmount(fill);
    }
}

// The states are tested in order of precedence: casting, cooling down, spent, then unable to fire
// or ready. Each of the first three returns, so the code at the end handles what is left.
void UIBattleCardInfoSkillContent::UpdateState() {
    if (!mBattleCard || !mSkill || !mCardInfoSkill) return;
    const Card& card = *mBattleCard;
    const Color white = Color::White();
    const Color cannot_fire = mCardInfoSkill->GaugeColorForCannnotFire();
    // The rate that shown times are divided by. A RatioSkillTime of 0.25 gives 1.25, so a casting
    // time of 5 with half remaining shows 5 / 1.25 * 0.5 = 2. The floor of 0.5 keeps a strong
    // slowdown from more than doubling the time and keeps the divisor above zero.
    const float q = std::max(card.GetFunctionValue(eFUNCTION_TYPE::RatioSkillTime) + 1, 0.5f);
    bool dead = false;
    bool silenced = false;

    if (const auto active = As<ActiveSkillBase>(mSkill)) {
        dead = card.IsDead();
        silenced = card.GetFunctionValue(eFUNCTION_TYPE::Silence) > 0;
        const float casting_percent = active->RemainCastingTimePercent();
        if (active->RemainCastingTime() > 0) {
            const Color color = silenced ? cannot_fire : mCardInfoSkill->GaugeColorForCasting();
            ShowGauge(color, casting_percent);
            m_TimeText->SetText(HalvTime::TimeSubscriptText(active->CastingTime() / q * casting_percent));
            // The text borrows the gauge's colour but with full alpha, so a translucent gauge
            // colour doesn't fade the number.
            m_TimeText->SetColor(color.WithAlpha(1));
            return;
        }
        // The second test keeps the cooldown look even when RemainCoolTime is zero or negative, so
        // it also comes ahead of the spent mark below.
        if (active->RemainCoolTime() > 0 || active->HasCooltimeWithServer()) {
            const Color color = dead || silenced ? cannot_fire : mCardInfoSkill->GaugeColorForCooltime();
            const float cool_percent = active->RemainCoolTimePercent();
            ShowGauge(color, cool_percent);
            const float cool_time = active->m_SkillInfo ? active->m_SkillInfo->CoolTime : 0;
            m_TimeText->SetText(HalvTime::TimeSubscriptText(cool_time / q * cool_percent));
            // Death recolours just the gauge and leaves the number white, while silence recolours
            // both.
            m_TimeText->SetColor(silenced ? color : white);
            return;
        }
        if (active->RemainCoolTime() < 0) {
            // Spent: the skill cannot fire again in this battle.
            ShowGauge(cannot_fire, 1);
            m_TimeText->SetText("X");
            m_TimeText->SetColor(cannot_fire);
            return;
        }
    } else if (GetSkillType() == eSKILL_TYPE::Passive) {
        // Silence is not looked at for passives; they are greyed out by the card's death alone.
        dead = card.IsDead();
    }
    if (dead || silenced) {
        ShowGauge(cannot_fire, 1);
        m_TimeText->SetColor(cannot_fire);
    } else {
        ShowGauge(white, 0);
        m_TimeText->SetColor(white);
    }
    // Clears the last number of a cast or cooldown that has just ended, since the branches that
    // write a time have returned before this point.
    m_TimeText->SetText("");
}

Shared<TooltipDynamicTextProperty> UIBattleCardInfoSkillContent::GetSkillTooltipProperty() const {
    if (!mSkill || !mSkill->m_SkillInfo) return nullptr;
    const Shared<SkillInfo>& info = mSkill->m_SkillInfo;
    std::string cool_time = Tooltip_Skill::GetCoolTimeDescription(info);
    // While the enchant is too low, the requirement takes the place of the cooldown line: 3 of 5
    // shows the requirement, 5 of 5 the cooldown.
    if (mSkillAdditionLink && mSkillAdditionLink->curr_enchant < mSkillAdditionLink->need_enchant)
        cool_time = GlobalData::GetLocalizeText("POPUP_Equipment_SkillCannotActive", mSkillAdditionLink->need_enchant);
    const auto property = TooltipProperty::POP<TooltipDynamicTextProperty>();
    property->Setup(m_Widget ? m_Widget : Ref<UIWidget>(Object().GetComponent<UIWidget>()),
                    {GlobalData::GetLocalizeText("TOOLTIP_SkillName", GlobalData::GetLocalizeText(info->NameKey)),
                     info->GetDescription(true, {}, mSkillAdditionLink), cool_time});
    // Goes with the three texts above: three sizes, and two spaces for the gaps between them. A
    // fourth text would need its entries here too.
    property->SetFontSizes({32, 28, 28});
    property->SetCharacterSpacing(0, 12);
    property->SetSpacePerText({3, 16});
    property->SetMaxDescriptionWidth(560);
    return property;
}

void UIBattleCardInfoSkillContent::Tooltip_Draw(bool show) {
    if (!show) return;
    const Shared<TooltipDynamicTextProperty> property = GetSkillTooltipProperty();
    // Checked before the sound, so a cell without a skill stays silent as well as showing nothing.
    if (!property) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    TooltipManager::Instance().Open(property);
}

void UIBattleCardInfoSkill::Init(int capacity) {
    m_SkillTemplate->Object().SetActive(false);
    mSkillPool = MakeShared<QJX_ComponentPool<UIBattleCardInfoSkillContent>>(
        &m_SkillTemplate->Object(), Bind(this, &UIBattleCardInfoSkill::CallbackBuffPoolInstantiate), capacity);
    // The colours are looked up once here, and cells in the equipment sections read them too, so
    // this must run before those cells are first drawn.
    mGaugeColorForCasting = ColorOrWhite("BattleGaugeSkillCasting");
    mGaugeColorForCooltime = ColorOrWhite("BattleGaugeSkillCooltime");
    mGaugeColorForCannnotFire = ColorOrWhite("BattleGaugeSkillCannotFire");
    m_Grid->sorting = UIGrid::Sorting::Custom;
    m_Grid->compare = Bind(this, [](Ref<SceneObject> a, Ref<SceneObject> b) { return SortSkillType(a, b); });
}

Ref<SceneObject> UIBattleCardInfoSkill::CallbackBuffPoolInstantiate(Ref<SceneObject> source) {
    const Ref<SceneObject> row = source->Clone(&m_Grid->Object());
    // Sets the template's scale again once the clone hangs under the grid.
    row->SetLocalScale(source->LocalScale());
    return row;
}

int UIBattleCardInfoSkill::SortSkillType(Ref<SceneObject> a, Ref<SceneObject> b) {
    const Ref<UIBattleCardInfoSkillContent> left = a ? a->GetComponent<UIBattleCardInfoSkillContent>() : nullptr;
    const Ref<UIBattleCardInfoSkillContent> right = b ? b->GetComponent<UIBattleCardInfoSkillContent>() : nullptr;
    if (!left || !right) return 0;
    // The type decides first, by its numeric value, because passives and actives are each numbered
    // from 0 in their own list and the index alone would mix them. Within a type the list order
    // holds.
    const int by_type = static_cast<int>(left->GetSkillType()) - static_cast<int>(right->GetSkillType());
    return by_type != 0 ? by_type : left->Index() - right->Index();
}

void UIBattleCardInfoSkill::Clear() {
    for (const Ref<UIBattleCardInfoSkillContent>& row : std::exchange(mSkills, {})) {
        if (!row) continue;
        // Unset before release, so a cell waiting in the pool doesn't keep the card and its skill
        // alive.
        row->UnSet();
        if (mSkillPool) mSkillPool->Release(row);
    }
}

void UIBattleCardInfoSkill::Setup(const Shared<Card>& card) {
    // Comes before the checks, so a null card leaves the section empty instead of showing the
    // previous card.
    Clear();
    if (!card || !mSkillPool) return;
    const auto add = [&](Shared<SkillBase> skill, int index) {
        const Ref<UIBattleCardInfoSkillContent> row = mSkillPool->POP();
        if (!row) return;
        row->Object().SetActive(true);
        row->Setup(this, card, skill, index);
        mSkills.Add(row);
    };
    for (int i = 0; i < card->PassiveSkillList().Count(); ++i) add(card->PassiveSkillList()[i], i);
    for (int i = 0; i < card->ActiveSkillList().Count(); ++i) {
        const Shared<ActiveSkill>& skill = card->ActiveSkillList()[i];
        // Passives get a cell whatever their source, but actives only when they come from the card
        // or an addition; those from an equipment set are shown by UIBattleCardInfoEquipSet. The
        // index stays the place in the full list, so with the middle one of three left out the
        // others keep 0 and 2.
        if (skill->m_SkillFromType == eSkillFromType::Card || skill->m_SkillFromType == eSkillFromType::Addition)
            add(skill, i);
    }
    m_Grid->Reposition();
}

void UIBattleCardInfoSkill::UpdateState() {
    // Refreshes the cells made by the last Setup; a skill the card gains later has no cell until
    // Setup runs again.
    for (const Ref<UIBattleCardInfoSkillContent>& row : mSkills) row->UpdateState();
}

void UIBattleCardInfoSkill::UnInit() {
    // Clear needs the pool to take the cells back, so it runs before the pool is destroyed and
    // dropped.
    Clear();
    if (mSkillPool) mSkillPool->Destroy();
    mSkillPool = nullptr;
}

}  // namespace zqd
