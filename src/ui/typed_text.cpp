/*
 * Cleans typed text for sending and shows one alarm if cleaning changed it; the comparison can
 * also be called alone by code that has both texts.
 */
#include "ui/typed_text.h"

#include "qjlib/qjx_text.h"
#include "system/global_data.h"
#include "ui/alarm_manager.h"

namespace zqd {
namespace {

constexpr const char* kChanged = "COMMON_TypedTextChanged";

}  // namespace

std::string TypedTextToSend(std::string_view typed) {
    std::string sent = QJX_Text::CleanTypedText(typed);
    TellTypedTextChanged(typed, sent);
    return sent;
}

std::string TypedTextChangedToo(const std::string& key) {
    return GlobalData::GetLocalizeText(key) + " " + GlobalData::GetLocalizeText(kChanged);
}

void TellTypedTextChanged(std::string_view typed, std::string_view sent) {
    // Compares contents, so equal texts in different buffers show nothing.
    if (typed != sent) AlarmManager::Instance().Show(kChanged);
}

}  // namespace zqd
