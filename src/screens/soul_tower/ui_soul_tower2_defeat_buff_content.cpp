/*
 * Fills one row with a buff's icon, name and value, and opens a tooltip when the link in the name
 * is tapped. Setup attaches the tap handler, and UnInit makes the matching call when the row is
 * let go.
 */
#include "screens/soul_tower/ui_soul_tower2_defeat_buff_content.h"

#include <cmath>

#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/battle_enums.h"
#include "tables/function_types.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_url_click.h"

namespace zqd {

ZQD_DESCRIBE(UISoulTower2DefeatBuffContent) {
    ZQD_FIELDS(m_FunctionIcon, m_FunctionName, m_Value);
}

std::string UISoulTower2DefeatBuffContent::ValueText(eFUNCTION_TYPE function, float value) {
    // NaN needs its own test, because every comparison with it is false and it would slip past the
    // second one.
    if (std::isnan(value) || value <= 0) return "-";
    std::string number;
    // 12.5 becomes "+12.50" as a value and "+12.50%" as a percentage. The number is not scaled, so
    // 0.5 reads "+0.50%" and not "+50.00%".
    switch (FunctionTypes::GetValueType(function)) {
        case eFUNCTION_VALUE_TYPE::Value: number = ToText(value, "F2"); break;
        case eFUNCTION_VALUE_TYPE::Percent: number = ToText(value, "F2") + "%"; break;
        case eFUNCTION_VALUE_TYPE::None: number = ToText(value); break;
    }
    return Format("+{0}", number);
}

void UISoulTower2DefeatBuffContent::Setup(eFUNCTION_TYPE function, float value) {
    m_FunctionIcon->SetupFunctionType(function);
    const std::string name = TooltipManager::MakeFunctionTooltip(function);
    m_FunctionName->SetText(name);
    // A handler is attached only if the tooltip text really carries a link.
    if (name.find("[url=") != std::string::npos) {
        UIUrlClick::CHECK_URL_CLICK(m_FunctionName, false,
                                    Bind(this, &UISoulTower2DefeatBuffContent::OnSimpleLabelTooltipClicked));
    }
    m_Value->SetText(ValueText(function, value));
}

void UISoulTower2DefeatBuffContent::UnInit() {
    UIUrlClick::CHECK_URL_CLICK(m_FunctionName, true);
}

void UISoulTower2DefeatBuffContent::OnSimpleLabelTooltipClicked(Ref<UILabel> label, const std::string& link,
                                                                Vector3 world) {
    TooltipManager::Instance().OpenFromText(link, label, world, true, false);
}

}  // namespace zqd
