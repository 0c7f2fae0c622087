/*
 * Builds and fills the stat rows of a card's sheet. MakeSheetRows sets up four fixed rows and then
 * one row per entry of the function list, using the source row for the first and clones for the
 * rest. Each goes through Setup, which writes the name and empties the values; function names
 * become links that open a tooltip, and UnSet is the counterpart for that link.
 */
#include "ui/widgets/ui_card_status_row.h"

#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/function_types.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/ui_url_click.h"

namespace zqd {

ZQD_DESCRIBE(UICardStatusRow) {
    ZQD_FIELDS(m_StatName, m_StatValue, m_AddedValue);
}

namespace {

using enum eFUNCTION_TYPE;
using eDetailStatusType = PlayerCardData::eDetailStatusType;

}  // namespace

List<Ref<UICardStatusRow>> UICardStatusRow::MakeSheetRows(const List<Ref<SceneObject>>& basic,
                                                          const Ref<SceneObject>& source, UIGrid& grid,
                                                          UIWidget& collider, List<Ref<SceneObject>>& clones) {
    List<Ref<UICardStatusRow>> rows;
    const auto add = [&](const Ref<SceneObject>& object, eDetailStatusType type,
                         const PlayerCardData::StatusFuncMinMaxData* function) {
        const Ref<UICardStatusRow> row = object ? object->GetComponent<UICardStatusRow>() : nullptr;
        // A missing object or one without this component is skipped, so the result may hold fewer
        // rows than were asked for.
        if (!row) return;
        row->Setup(type, function);
        rows.Add(row);
    };
    static constexpr eDetailStatusType kBasic[] = {eDetailStatusType::MaxHP, eDetailStatusType::Attack,
                                                   eDetailStatusType::Defense, eDetailStatusType::ActiveTime};
    // Position decides the stat: `basic` has to list its objects in the order of kBasic.
    for (int i = 0; i < 4; ++i) add(basic.AtOr(i), kBasic[i], nullptr);

    // Read before the loop, as the source itself is renamed: a source called "Row" becomes
    // "000.Row" and the first clone "001.Row".
    const std::string source_name = source->Name();
    const List<PlayerCardData::StatusFuncMinMaxData>& functions = PlayerCardData::StatusFunctionMinMaxList();
    for (int i = 0; i < functions.Count(); ++i) {
        Ref<SceneObject> object = source;
        if (i > 0) {
            object = source->Clone(&grid.Object());
            clones.Add(object);
        }
        object->SetName(Format("{0:000}.{1}", i, source_name));
        add(object, eDetailStatusType::Function, &functions[i]);
    }
    grid.Reposition();
    const int count = grid.Object().Children().Count();
    // Counts the grid's children, not the rows added: 10 children with a cell height of 30 give
    // 300.
    collider.SetHeight(static_cast<int>(grid.cell.y * static_cast<float>(count)));
    return rows;
}

void UICardStatusRow::Setup(eDetailStatusType type, const PlayerCardData::StatusFuncMinMaxData* function) {
    mStatusType = type;
    // A copy is kept, so the row does not depend on the list entry afterwards.
    mFunctionMinMaxData = function ? std::optional(*function) : std::nullopt;
    mIsValuePercent = true;
    m_AddedValue->SetText("");
    m_StatValue->SetText("");
    if (type != eDetailStatusType::Function) {
        m_StatName->SetText(type == eDetailStatusType::None ? std::string()
                                                            : "COMMON_CardStatusFunc_" + std::string(EnumName(type)));
        return;
    }
    if (!function) return;
    mIsValuePercent = FunctionTypes::GetValueType(function->function_type) == eFUNCTION_VALUE_TYPE::Percent;
    const std::string name(EnumName(function->function_type));
    // Already localized and wrapped in a link, so it goes in as finished text, whereas SetText
    // above is given a key.
    m_StatName->UpdateText(
        Format("[url=skilltag@{0}]{1}[/url]", name, GlobalData::GetLocalizeText("COMMON_CardStatusFunc_" + name)));
    UIUrlClick::CHECK_URL_CLICK(m_StatName->Label(), false, Bind(this, &UICardStatusRow::OnFunctionTextURLClicked));
}

void UICardStatusRow::UnSet() {
    if (m_StatName) UIUrlClick::CHECK_URL_CLICK(m_StatName->Label(), true);
}

void UICardStatusRow::OnFunctionTextURLClicked(Ref<UILabel> label, const std::string& link, Vector3 world) {
    TooltipManager::Instance().OpenFromText(link, label, world, true, false);
}

eFUNCTION_TYPE UICardStatusRow::FunctionType() const {
    // Rows of basic stats hold no function data and give None.
    return mFunctionMinMaxData ? mFunctionMinMaxData->function_type : None;
}

bool UICardStatusRow::CountsImmuneCC(eFUNCTION_TYPE function) {
    switch (function) {
        case ImmuneStun:
        case ImmuneSleep:
        case ImmuneSilence:
        case ImmuneExhaust:
        case ImmuneFreeze:
        case ImmuneInstantKill: return true;
        // Other function types do not count, so a new immunity has to be listed above to be
        // included.
        default: return false;
    }
}

}  // namespace zqd
