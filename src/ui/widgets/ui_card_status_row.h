#pragma once

#include <optional>
#include <string>

#include "base/list.h"
#include "base/ref.h"
#include "base/vector.h"
#include "engine/scene/component.h"
#include "net/packets/battle_enums.h"
#include "player/player_card_data.h"

namespace zqd {

class LocalizeText;
class UIGrid;
class UILabel;
class UIWidget;

// One row of a card's status sheet, in the card detail and in battle: the name of a base value or of a status function,
// which links to the function's tooltip, its value and what is added to the card's own. The sheet fills the values.
class UICardStatusRow : public Component {
    ZQD_COMPONENT(UICardStatusRow, Component);

public:
    using eDetailStatusType = PlayerCardData::eDetailStatusType;

    // The rows of a sheet: the first four below `basic` show the base values, then `source` and a clone of it below
    // `grid` for each further status function show the functions, named so that the grid keeps the list's order. The
    // collider's height covers them all; the clones go to `clones`, for the sheet to destroy.
    template <class Row>
    static List<Ref<Row>> MakeSheet(const List<Ref<SceneObject>>& basic, const Ref<SceneObject>& source, UIGrid& grid,
                                    UIWidget& collider, List<Ref<SceneObject>>& clones) {
        List<Ref<Row>> rows;
        for (const Ref<UICardStatusRow>& row : MakeSheetRows(basic, source, grid, collider, clones)) {
            if (const Ref<Row> own = As<Row>(row)) rows.Add(own);
        }
        return rows;
    }

    // `function` only for a function row.
    void Setup(eDetailStatusType type, const PlayerCardData::StatusFuncMinMaxData* function);
    void UnSet();
    void OnFunctionTextURLClicked(Ref<UILabel> label, const std::string& link, Vector3 world);
    eDetailStatusType StatusType() const { return mStatusType; }
    eFUNCTION_TYPE FunctionType() const;

    Ref<LocalizeText> m_StatName;
    Ref<UILabel> m_StatValue;
    Ref<UILabel> m_AddedValue;

protected:
    // Stun, sleep, silence, exhaustion, freezing and instant death are warded off by the general immunities too.
    static bool CountsImmuneCC(eFUNCTION_TYPE function);

    eDetailStatusType mStatusType = eDetailStatusType::None;
    std::optional<PlayerCardData::StatusFuncMinMaxData> mFunctionMinMaxData;
    bool mIsValuePercent = true;

private:
    static List<Ref<UICardStatusRow>> MakeSheetRows(const List<Ref<SceneObject>>& basic, const Ref<SceneObject>& source,
                                                    UIGrid& grid, UIWidget& collider, List<Ref<SceneObject>>& clones);
};

}  // namespace zqd
