/*
 * Reads and checks the three numbers that name a piece of equipment, and opens a page's help text.
 * FromShortcut checks only that the text holds integers; whether the player has the piece is left
 * to IsOwnedPiece, so text from outside needs both.
 */
#include "screens/equipment/equipment_pages.h"

#include "base/parse.h"
#include "base/text.h"
#include "net/packets/card_data.h"
#include "player/player_card_data.h"
#include "player/player_equip_data.h"
#include "system/global_data.h"
#include "tables/equipment_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_manager.h"

namespace zqd {

ValueList EquipmentPages::FromShortcut(const std::string& text) {
    const List<std::string> parts = Split(text, ';', EmptyPieces::Drop);
    // Empty parts are already gone: "12;;0" has two parts and gives nothing, while "12;-5;0" gives
    // three numbers. Parts beyond the third are converted too, and one that is no integer spoils
    // the whole text.
    if (parts.Count() < 3) return {};
    ValueList params;
    for (const std::string& part : parts) {
        const std::optional<int> number = TryParse<int>(part);
        if (!number) return {};
        params.Add(*number);
    }
    return params;
}

// The pages read the row, the record and the card that the numbers name, so a text from outside that names none of
// them is refused here.
bool EquipmentPages::IsOwnedPiece(const ValueList& params, bool needs_sockets) {
    if (params.Count() < 3) return false;
    for (int i = 0; i < 3; ++i) {
        if (!params[i].Is<int>()) return false;
    }
    const int equipment_idn = params[0].Get<int>();
    const int expand_idn = params[1].Get<int>();
    const int card_idn = params[2].Get<int>();
    const Shared<EquipmentInfo> info = EquipmentInfoManager::Instance().GetInfoByIntKey(equipment_idn);
    if (!info || (needs_sockets && info->JewelSlot < 1)) return false;
    // A worn piece must match the record in the card's socket of that type, in both ids. For
    // example, {12, 0, 7} holds only if card 7 wears piece 12 with expand id 0.
    if (card_idn >= 1) {
        const Shared<CS_CardData> card = PlayerCardData::Instance().GetCard(card_idn);
        const Shared<CS_EquipmentExpandData> worn = card ? card->GetEquipmentExpandData(info->SocketType) : nullptr;
        return worn && worn->equipment_idn == equipment_idn && worn->expand_idn == expand_idn;
    }
    if (card_idn < 0) return false;
    PlayerEquipData& store = PlayerEquipData::Instance();
    // Unworn pieces with a record of their own have negative expand ids, and 0 means the stack. So
    // {12, -5, 0} needs record -5 to be of piece 12, {12, 0, 0} needs at least one piece 12 in
    // possession, and a positive expand id is refused.
    if (expand_idn < 0) {
        const Shared<CS_EquipmentExpandData> owned = store.FindExpandEquipData(expand_idn);
        return owned && owned->equipment_idn == equipment_idn;
    }
    return expand_idn == 0 && store.GetPossessionCount(equipment_idn) >= 1;
}

void EquipmentPages::OpenHelp(const Ref<UIWidget>& button, const std::string& text_key) {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    const auto tooltip = TooltipProperty::POP<TooltipDynamicTextProperty>();
    tooltip->SetCharacterSpacing(0, 17);
    tooltip->SetFontSizes({28});
    tooltip->Setup(button, {GlobalData::GetLocalizeText(text_key)});
    TooltipManager::Instance().Open(tooltip);
}

}  // namespace zqd
