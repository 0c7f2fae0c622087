#include "ui/ui_color.h"

#include "app/global_data.h"
#include "base/log.h"

namespace zqd {

std::string UIColor::GetPresetColorString(eCOLOR_PRE_SET) {
    NotBuilt("colour presets");
    return "FFFFFF";
}

std::string UIColor::GetColorizeCardString(const std::string& key, int, bool) {
    NotBuilt("grade colours");
    return GlobalData::GetLocalizeText(key);
}

std::string UIColor::GetColorizeEquipString(const std::string& key, int, int, bool) {
    NotBuilt("grade colours");
    return GlobalData::GetLocalizeText(key);
}

std::string UIColor::GetColorizePreSetString(const std::string&, eCOLOR_PRE_SET) {
    NotBuilt("colour presets");
    return {};
}

Color UIColor::GetGuildColor(int, bool&) {
    NotBuilt("colour presets");
    return {};
}

}  // namespace zqd
