/*
 * Adds up what a card gains from its equipment, sets and collections in one map from status
 * function to amount, and lets the status rows work out their texts from that map and the card.
 * Setup rebuilds the map from nothing and pushes it to the rows that exist. SetShow can build the
 * content and make the rows later, and then feeds them the stored card and map, so the two calls
 * may come in either order. Percentages sit in the map as fractions, 15 percent as 0.15, and the
 * row arithmetic relies on that.
 */
#include "screens/cards/ui_popup_card_detail_detail.h"

#include "base/checked.h"
#include "base/format.h"
#include "battle/game_calculator.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card_data.h"
#include "player/player_collection_data.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/collection_info.h"
#include "tables/equipment_info.h"
#include "tables/equipment_set_info.h"
#include "tables/function_types.h"
#include "tables/skill_action_info.h"
#include "tables/skill_addition_link_data.h"
#include "tables/skill_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_content.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_url_click.h"

namespace zqd {

namespace {

using enum eFUNCTION_TYPE;
using eDetailStatusType = PlayerCardData::eDetailStatusType;

float Added(const std::map<eFUNCTION_TYPE, float>& values, eFUNCTION_TYPE function) {
    const auto found = values.find(function);
    return found == values.end() ? 0.0f : found->second;
}

bool Has(const std::map<eFUNCTION_TYPE, float>& values, eFUNCTION_TYPE function) {
    return values.contains(function);
}

std::string AddedText(const std::string& value) {
    return Format("(+{0})", value);
}

}  // namespace

ZQD_DESCRIBE(UIPopupCardDetailDetailStatus) {}

ZQD_DESCRIBE(UIPopupCardDetailDetail) {
    ZQD_FIELDS(m_Scrll, m_Widget, m_ScrollCollider, m_BaseStatusGrid, m_OptionStatusGrid, m_OptionStatusSource);
    ZQD_HANDLERS(OnClickedClose);
}

// A row

void UIPopupCardDetailDetailStatus::UpdateValue(const CS_CardData& card, const FunctionValues& values) {
    // The ratio works on the card's own value plus the flat part, not on the own value alone: 1000
    // own, 200 added and a ratio of 0.25 give 1200 + 300 = 1500.
    const auto base_row = [&](int own, eFUNCTION_TYPE add, eFUNCTION_TYPE ratio) {
        // Table values can be anything: the sums saturate rather than overflow.
        const int base = SaturatingAdd(own, ToInt(Added(values, add)));
        return SaturatingAdd(base, Has(values, ratio) ? ToInt(static_cast<float>(base) * Added(values, ratio)) : 0);
    };
    // A gain below 1 blanks the label, so a reduction shows in the total but not beside it.
    const auto show_added = [&](int gained) { m_AddedValue->SetText(gained >= 1 ? AddedText(ToText(gained)) : ""); };
    switch (mStatusType) {
        case eDetailStatusType::MaxHP: {
            const int value = std::max(1, base_row(card.max_hp, AddMaxHP, RatioMaxHP));
            m_StatValue->SetText(ToText(value));
            return show_added(value - card.max_hp);
        }
        case eDetailStatusType::Attack: {
            // Shown whenever it adds at least 1, as the other rows do, so that a ratio alone shows too.
            const int value = std::max(0, base_row(card.attack_power, AddAttackPower, RatioAttackPower));
            m_StatValue->SetText(ToText(value));
            return show_added(value - card.attack_power);
        }
        case eDetailStatusType::Defense: {
            const int value = base_row(card.defense_power, AddDefensePower, RatioDefensePower);
            m_StatValue->SetText(ToText(value));
            return show_added(value - card.defense_power);
        }
        case eDetailStatusType::ActiveTime: {
            float time = card.active_time;
            // A time of 10 with a ratio of 0.25 becomes 10 / 1.25 = 8. The floor of 0.5 keeps the
            // divisor off zero and negative numbers and limits a slowdown to twice the card's
            // time.
            if (Has(values, RatioActiveTime)) time /= std::max(Added(values, RatioActiveTime) + 1, 0.5f);
            m_StatValue->SetText(PlayerCardData::ActiveTimeToString(time));
            m_AddedValue->SetText(UIColor::GetColorizePreSetString(
                Format("({0})", PlayerCardData::ActiveTimeDesc(time)), UIColor::eCOLOR_PRE_SET::BeigeStrong));
            return;
        }
        case eDetailStatusType::Function: {
            const eFUNCTION_TYPE function = FunctionType();
            float raw = Added(values, function);
            // The general immunity counts on top of the specific one in rows for which
            // CountsImmuneCC holds.
            if (CountsImmuneCC(function) && Has(values, ImmuneCC)) raw += Added(values, ImmuneCC);
            float shown = raw;
            // These two read as a whole rate: a bonus of 0.25 becomes 1.25 before CalcValue, while
            // the label beside it still shows the bare 0.25 in the same format.
            if (function == RatioActiveTime || function == RatioSkillTime) shown += 1;
            if (mFunctionMinMaxData) shown = mFunctionMinMaxData->CalcValue(shown);
            const char* format = mIsValuePercent ? "P2" : "F2";
            m_StatValue->SetText(ToText(shown, format));
            m_AddedValue->SetText(raw > 0 ? AddedText(ToText(raw, format)) : "");
            return;
        }
        default: return;
    }
}

// The view

void UIPopupCardDetailDetail::Init() {
    mIsShow = false;
    if (!Object().IsBuilt()) return;
    MakeRows();
    // Forced, because mIsShow is already false and an unforced call would return before it sets
    // the alpha.
    SetShow(false, true);
}

void UIPopupCardDetailDetail::MakeRows() {
    mStatusList = UICardStatusRow::MakeSheet<UIPopupCardDetailDetailStatus>(m_BaseStatusGrid->Object().Children(),
                                                                            m_OptionStatusSource, *m_OptionStatusGrid,
                                                                            *m_ScrollCollider, mOptionStatusObjList);
}

void UIPopupCardDetailDetail::UnInit() {
    for (const Ref<UIPopupCardDetailDetailStatus>& row : mStatusList) {
        if (row) row->UnSet();
    }
    mStatusList.Clear();
    // Emptying the member before the loop means that a second UnInit finds nothing left to
    // destroy.
    for (const Ref<SceneObject>& object : std::exchange(mOptionStatusObjList, {})) {
        if (object) object->Destroy();
    }
}

// A view that waits for its first show has nothing to hide.
void UIPopupCardDetailDetail::SetShow(bool show, bool force) {
    if (show == mIsShow && !force) return;
    mIsShow = show;
    if (show && !Object().IsBuilt()) {
        BuildPopupContent(Object());
        MakeRows();
        // Setup may have run while mStatusList was still empty, so its results are applied here.
        // With no card yet the rows stay unfilled until the next Setup.
        if (mCardData) {
            for (const Ref<UIPopupCardDetailDetailStatus>& row : mStatusList)
                row->UpdateValue(*mCardData, mFunctionValueDic);
        }
    }
    if (!m_Widget) return;
    m_Widget->SetAlpha(show ? 1.0f : 0.0f);
    // Reached on a real change to shown or a forced one, so repeating an unforced show keeps the
    // scroll position.
    if (show) m_Scrll->ResetPosition();
}

void UIPopupCardDetailDetail::Setup(const Shared<CS_CardData>& card, bool add_collection_buffs) {
    // Cleared before the null check, so that a missing card leaves neither old sums nor an old
    // card for a later first show.
    mFunctionValueDic.clear();
    mCardData = card;
    if (!card) return;
    for (const eEQUIP_SOCKET_TYPE socket : EnumValues<eEQUIP_SOCKET_TYPE>()) {
        if (const Shared<CS_EquipmentExpandData> item = card->GetEquipmentExpandData(socket)) AddEquipment(*item);
    }
    AddSets(*card);
    if (add_collection_buffs) AddCollections();
    for (const Ref<UIPopupCardDetailDetailStatus>& row : mStatusList) row->UpdateValue(*card, mFunctionValueDic);
}

void UIPopupCardDetailDetail::AddEquipment(const CS_EquipmentExpandData& item) {
    const EquipmentInfoManager& equipment = EquipmentInfoManager::Instance();
    const Shared<EquipmentInfo> info = equipment.GetInfoByIntKey(item.equipment_idn);
    // An item without a table row adds nothing, not even its resources and skills.
    if (!info) return;
    const int upgrade = item.upgrade_data ? item.upgrade_data->upgrade_value : 0;
    for (const Shared<EquipmentAbilityInfo>& ability : info->AbilityList) {
        if (ability) AddFunctionValue(ability->Function, ability->GetValue(upgrade), ability->ValueType);
    }
    for (const Shared<CS_EquipmentResourceData>& resource : OrEmpty(item.equipment_resource_list)) {
        const Shared<EquipmentInfo> row = resource ? equipment.GetInfoByIntKey(resource->resource_idn) : nullptr;
        // The socket of the host item picks the ability, so one resource can give different
        // functions in different sockets. Its value is read at level 0 whatever the host's
        // upgrade.
        const Shared<EquipmentAbilityInfo> ability = row ? row->GetAbilityBySocket(item.socket_type) : nullptr;
        if (ability) AddFunctionValue(ability->Function, ability->GetValue(0), ability->ValueType);
    }
    for (const Shared<CS_EquipmentSkillData>& skill : OrEmpty(item.equip_skill_list)) {
        const Shared<SkillInfo> skill_info =
            skill ? SkillInfoManager::Instance().GetInfoByIntKey(skill->skill_idn) : nullptr;
        const Shared<EquipmentSkillInfo> entry =
            skill_info ? equipment.FindEquipSkillInfo(item.equipment_idn, skill->slot_idx) : nullptr;
        // A slot counts from exactly its needed level: with NeedEnchant 5, an upgrade of 4 is
        // skipped and 5 counts. An empty or unknown skill ends here too, since entry is null for
        // it.
        if (!entry || entry->NeedEnchant > upgrade) continue;
        const Shared<SkillAdditionLinkData> link = skill->GetSkillAdditionLink(item.equipment_idn, upgrade);
        for (const Shared<SkillActionInfo>& action : skill_info->SkillActionList) {
            if (!action->ValueRange) {
                AddFunctionValue(action->FunctionType, action->Value, action->ValueType);
                continue;
            }
            // An action with a range takes the value stored under its ActionIndex. Where none is
            // stored it adds nothing; the table's Value does not stand in.
            const auto stored = link && link->top_data ? link->top_data->FindActionValue(action->ActionIndex) : nullptr;
            if (stored) AddFunctionValue(action->FunctionType, stored->value, action->ValueType);
        }
    }
}

void UIPopupCardDetailDetail::AddSets(const CS_CardData& card) {
    const SharedList<Shared<EquipmentSetInfo>> sets =
        EquipmentSetInfoManager::Instance().FindSetAll(card.equipment_list);
    for (const Shared<EquipmentSetInfo>& set : OrEmpty(sets)) {
        const SharedList<Shared<EquipmentSetApplyInfo>> applies = set->GetSetApplyList(card.equipment_list);
        for (const Shared<EquipmentSetApplyInfo>& apply : OrEmpty(applies)) {
            if (apply->ApplyType != eEQUIP_SET_APPLY_TYPE::Function) continue;
            AddFunctionValue(apply->ApplyFunctionType, apply->ApplyValue,
                             FunctionTypes::GetValueType(apply->ApplyFunctionType));
        }
    }
}

// A partly counted collection gives its share, cut to two decimals.
void UIPopupCardDetailDetail::AddCollections() {
    const SharedRecords<CollectionInfoPairData> progress = PlayerCollectionData::Instance().GetCollectionInfoProgress();
    for (const Shared<CollectionInfoPairData>& entry : OrEmpty(progress)) {
        if (!entry->m_IsComplete || entry->m_Progress < 1 || !entry->m_CollectionInfo) continue;
        for (const auto& complete : OrEmpty(entry->m_CollectionInfo->Complete_SkillFunctionList)) {
            float value = complete->Value;
            // Cut before the percent scaling: a value of 1.25 at ratio 0.5 is 0.625, cut to 0.62,
            // and a percentage then enters the map as 0.0062. A full ratio skips the cut.
            if (entry->m_ValueRatio < 1)
                value = static_cast<float>(GameCalculator::TruncateNumber(value * entry->m_ValueRatio, 2));
            AddFunctionValue(complete->Function, value, FunctionTypes::GetValueType(complete->Function));
        }
    }
}

void UIPopupCardDetailDetail::AddFunctionValue(eFUNCTION_TYPE function, float value, eFUNCTION_VALUE_TYPE value_type) {
    // A missing key starts at 0. Parts of one function add up rather than compound: two bonuses of
    // 10 percent become 0.1 + 0.1 = 0.2.
    mFunctionValueDic[function] += value_type == eFUNCTION_VALUE_TYPE::Value ? value : value * 0.01f;
}

void UIPopupCardDetailDetail::OnClickedClose() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
}

}  // namespace zqd
