// The lookup of texts.

#include "base/parse.h"
#include "base/text.h"
#include "system/global_data.h"

namespace zqd {

std::string GlobalData::GetLocalizeText(const StringKey& key, const ValueList& parameters) {
    return GetLocalizeText(key, false, parameters);
}

std::string GlobalData::GetLocalizeText(const StringKey& key, bool withCultureFormat, const ValueList& parameters) {
    if (parameters.IsEmpty()) return GetLocalizeText(key);
    const List<FormatArg> arguments = ToFormatArgs(parameters);
    return VRL::ClientStringData::Instance().GetString(key, withCultureFormat, {arguments.data(), arguments.size()});
}

bool GlobalData::LocalizeTextContain(const StringKey& key) {
    return VRL::ClientStringData::Instance().Contains(key);
}

std::optional<std::string> GlobalData::FindLocalizeText(std::string_view key) {
    return VRL::ClientStringData::Instance().FindString(key);
}

SharedList<std::string> GlobalData::GetStringAllList(const StringKey& key) {
    return VRL::ClientStringData::Instance().GetStringAllList(key);
}

SharedList<Shared<VRL::StringManager::StringData>> GlobalData::GetStringCategoryAll(const FormatArg& category) {
    return VRL::ClientStringData::Instance().GetStringCategoryAll(category);
}

void GlobalData::CheckReplaceSuffix(std::string_view text, std::string& tag, std::string& suffix) {
    const size_t begin = text.find(tag);
    if (begin == std::string_view::npos) return;
    const size_t end = text.find(']', begin + tag.size());
    if (end == std::string_view::npos) return;
    suffix = text.substr(begin + tag.size(), end - begin - tag.size());
    tag = text.substr(begin, end + 1 - begin);
}

std::string GlobalData::ReplaceDesc(std::string_view text, std::string_view key, std::string_view replacement) {
    return Replace(text, key, replacement);
}

}  // namespace zqd
