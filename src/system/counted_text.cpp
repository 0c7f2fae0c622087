#include "system/counted_text.h"

#include "base/text.h"
#include "system/global_data.h"

namespace zqd {

std::string CountedText(std::string_view key, int64_t count, std::string_view shown) {
    std::optional<std::string> text;
    if (count == 1) text = GlobalData::FindLocalizeText(std::string(key) + "_One");
    if (!text) text = GlobalData::GetLocalizeText(std::string(key));
    return Replace(*text, "[#v]", shown);
}

}  // namespace zqd
