/*
 * Adds up the live buffs handed to it and shows the sum as a percentage or as a changed number.
 * CheckGameBuffTip collects the buffs and calls Setup, which saves the target's text and runs
 * CheckGameBuff; that finds the total, the icon and the earliest end. OnLateUpdate then watches
 * that end and runs CheckGameBuff again when it comes, until no total is left and Hide puts the
 * saved text back. An open tooltip is kept in mTooltipProperty so that it can be refreshed or
 * closed.
 */
#include "ui/widgets/ui_game_buff_tip.h"

#include "base/checked.h"
#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/account.h"
#include "player/player_game_buff_data.h"
#include "system/halv_time.h"
#include "ui/anim/sound_manager.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_DESCRIBE(UIGameBuffTip) {
    ZQD_FIELDS(m_Root, m_Table, m_MainIcon, m_Icon, m_Label);
    ZQD_HANDLERS(Tooltip_Draw);
}

namespace {

// MinValue marks a buff without an end; compared as a date it would count as long over.
bool HasEnd(DateTime end_time) {
    return end_time != DateTime::MinValue();
}

// The value as it is written, so that 10 and 5.5 give 15.5 and not a neighbour of it.
double AsWritten(float value) {
    // Widening the float itself would bring its error along: 0.1f becomes about 0.1000000015.
    return std::strtod(ToText(value).c_str(), nullptr);
}

}  // namespace

void UIGameBuffTip::CheckGameBuffTip(const Ref<SceneObject>& target, int number, bool value_only,
                                     const List<eGameBuffType>& types) {
    if (!target) return;
    std::optional<Records<CS_GameBuffData>> buffs;
    for (const eGameBuffType type : types) {
        const Records<CS_GameBuffData> found = PlayerGameBuffData::Instance().GetBuff(type);
        if (found.IsEmpty()) continue;
        if (!buffs) buffs.emplace();
        buffs->AddRange(found);
    }
    // A hidden tip is inactive, and a search without inactive objects would not find it to show it
    // again.
    const Ref<UIGameBuffTip> tip = target->GetComponentInChildren<UIGameBuffTip>(Inactive::Include);
    if (!tip) return;
    if (!buffs) return tip->UnSet();
    tip->Setup(target, number, value_only, *buffs);
}

void UIGameBuffTip::HideUI(const Ref<SceneObject>& target) {
    if (!target) return;
    if (const Ref<UIGameBuffTip> tip = target->GetComponentInChildren<UIGameBuffTip>(Inactive::Include))
        tip->Object().SetActive(false);
}

void UIGameBuffTip::OnCreated() {
    if (!mIsSetuped) Object().SetActive(false);
}

void UIGameBuffTip::Setup(const Ref<SceneObject>& target, int number, bool value_only,
                          const Records<CS_GameBuffData>& buffs) {
    // Set before the object is switched on: if OnCreated runs only then, it sees the flag and does
    // not hide the tip.
    mIsSetuped = true;
    Object().SetActive(true);
    mTooltipProperty = nullptr;
    mTargetWidget = target;
    mOriginalNumber = number;
    mBuffValueOnly = value_only;
    const Ref<UILabel> label = TargetLabel();
    // The target must hold its plain text here, because CheckGameBuff strikes it through and Hide
    // writes it back.
    mOriginalText = label ? label->Text() : "";
    mBuffDataList = buffs;
    m_Icon->SetAlpha(0);
    m_Label->SetText("");
    CheckGameBuff();
}

void UIGameBuffTip::UnSet() {
    Object().SetActive(false);
    mIsSetuped = false;
}

void UIGameBuffTip::PreSetupBuffOnly(const Records<CS_GameBuffData>& buffs, eGameBuffIconCategory category) {
    mBuffDataList = buffs;
    mIconCategory = category;
}

void UIGameBuffTip::SetupBuffOnly() {
    if (!mBuffDataList) return;
    // Setup assigns to mBuffDataList, so it gets a copy and not a reference into the member that
    // it overwrites.
    Setup(nullptr, 0, true, Records<CS_GameBuffData>(*mBuffDataList));
}

Ref<UILabel> UIGameBuffTip::TargetLabel() const {
    return mTargetWidget ? mTargetWidget->GetComponent<UILabel>() : nullptr;
}

void UIGameBuffTip::CheckGameBuff() {
    if (mTooltipProperty) TooltipManager::Instance().Close();
    if (!mBuffDataList) return;

    double total = 0;
    bool any_discount = false;
    eGameBuffIconCategory first_category = eGameBuffIconCategory::none;
    mMinEndTime = DateTime::MaxValue();
    mIconCategory = eGameBuffIconCategory::none;
    const DateTime now = HalvTime::REAL_TIME();
    for (const Shared<CS_GameBuffData>& buff : *mBuffDataList) {
        // An end equal to now counts as over, as in OnLateUpdate, so the check that an end sets
        // off also drops that buff.
        if (HasEnd(buff->end_time) && buff->end_time <= now) continue;
        any_discount |= PlayerGameBuffData::IsDiscountGameBuff(buff->buff_type);
        // The buff that ends first gives the icon: of one without end, one until 18:00 and one
        // until 15:00, the last decides.
        if (HasEnd(buff->end_time) && buff->end_time < mMinEndTime) {
            mMinEndTime = buff->end_time;
            mIconCategory = PlayerGameBuffData::GetBuffCategory(*buff);
        }
        if (mIconCategory == eGameBuffIconCategory::none && first_category == eGameBuffIconCategory::none)
            first_category = PlayerGameBuffData::GetBuffCategory(*buff);
        total += AsWritten(buff->buff_value);
    }
    // Clears the noise of adding doubles: 0.1 + 0.2 is 0.30000000000000004 and becomes 0.3.
    total = RoundHalfEven(total, 9);

    if (!(total > 0)) return Hide();
    // With no end among the live buffs, the category found first serves.
    if (mIconCategory == eGameBuffIconCategory::none) mIconCategory = first_category;
    m_MainIcon->SetupGameBuffIcon(mIconCategory);
    if (mMinEndTime != DateTime::MaxValue()) mCheckTime = true;

    if (mBuffValueOnly) {
        m_Icon->Object().SetActive(false);
        m_Label->Object().SetActive(true);
        m_Label->SetText(Format("+{0}%", total));
    } else {
        const int value = PlayerGameBuffData::_CalcBuffValue(mOriginalNumber, static_cast<float>(total), any_discount);
        // A number brought down to 0 or below is shown as the free icon instead.
        const bool free = value <= 0;
        m_Icon->Object().SetActive(free);
        m_Label->Object().SetActive(!free);
        if (free) {
            m_Icon->SetAlpha(1);
            m_Icon->Setup("icon_gamebuff_free");
        } else {
            m_Label->SetText(ToText(value, "N0"));
        }
    }
    // The row lays icon and label out again before the next frame is drawn.
    if (const Ref<UILabel> label = TargetLabel(); label && !mBuffValueOnly)
        label->SetText(Format("[s]{0}[/s]", label->Text()));
}

void UIGameBuffTip::Hide() {
    mCheckTime = false;
    m_Icon->SetAlpha(0);
    m_Label->SetText("");
    if (const Ref<UILabel> label = TargetLabel()) label->SetText(mOriginalText);
    Object().SetActive(false);
}

void UIGameBuffTip::OnLateUpdate() {
    if (!mCheckTime) return;
    // Counts unscaled time, so a slowed or paused game does not delay the check.
    _tmp_one_seconds -= Time::UnscaledDelta();
    if (_tmp_one_seconds > 0) return;
    _tmp_one_seconds = 1;
    if (mTooltipProperty && mBuffDataList) UpdateTooltipText();
    if (mMinEndTime <= HalvTime::REAL_TIME()) CheckGameBuff();
}

void UIGameBuffTip::UpdateTooltipText() {
    std::string sub;
    std::string main = PlayerGameBuffData::GameBuffTooltip(mIconCategory, *mBuffDataList, sub);
    mTooltipProperty->UpdateText({std::move(main), std::move(sub)});
}

void UIGameBuffTip::Tooltip_Draw(bool show) {
    if (!show || !mBuffDataList) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    std::string sub;
    std::string main = PlayerGameBuffData::GameBuffTooltip(mIconCategory, *mBuffDataList, sub);
    const auto property = TooltipProperty::POP<TooltipDynamicTextProperty>();
    property->SetCharacterSpacing(0, 4);
    property->SetFontSizes({36, 28});
    property->Setup(m_Root, Bind(this, &UIGameBuffTip::OnTooltipClosed), {std::move(main), std::move(sub)});
    mTooltipProperty = property;
    TooltipManager::Instance().Open(property);
}

// Without this, OnLateUpdate would go on refreshing a closed tooltip, and CheckGameBuff could
// close another one that is open by then.
void UIGameBuffTip::OnTooltipClosed() {
    mTooltipProperty = nullptr;
}

}  // namespace zqd
