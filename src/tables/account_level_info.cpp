#include "tables/account_level_info.h"

#include "base/shared_list.h"
#include "core/debug.h"
#include "net/packets/account_login.h"
#include "tables/columns.h"

namespace zqd {

void AccountLevelInfo::Load(const VRL::XmlSelector& row) {
    ReadColumn(row, "Level", Level);
    LoadAppend(row);
}

void AccountLevelInfo::LoadAppend(const VRL::XmlSelector& row) {
    if (const int exp = Column<int>(row, "Exp"); exp != 0) Exp = exp;
    if (const int max_sp = Column<int>(row, "MaxSP"); max_sp != 0) MaxSP = max_sp;

    ClientUnlockData unlock;
    ReadColumn(row, "ClientUnlockContent", unlock.ContentName);
    ReadColumn(row, "ShowUnlockPopup", unlock.ShowUnlockPopup);
    if (!unlock.ContentName.empty() && !unlock.ContentName.starts_with('#')) ClientUnlockContentList.Add(unlock);
}

void AccountLevelInfoManager::ParsingRow(const VRL::XmlSelector& row) {
    const int level = Column<int>(row, "Level");
    if (level == 0) return Debug::LogWarningFormat("AccountLevelInfo invalid or already exists Level:{0}", level);
    AddOrAppendRow(row, level);
}

Shared<AccountLevelInfo> AccountLevelInfoManager::GetInfoByExp(int64_t exp) const {
    return Values().Find([&](const auto& level) { return level->Exp > exp; });
}

SharedList<Shared<CS_ClientUnlockContent>> AccountLevelInfoManager::GetUnlockContentList() const {
    SharedList<Shared<CS_ClientUnlockContent>> contents;
    for (const auto& level : Values()) {
        for (const auto& unlock : level->ClientUnlockContentList) {
            const auto content = MakeShared<CS_ClientUnlockContent>();
            content->unlock_content = unlock.ContentName;
            content->unlocked_level = static_cast<uint8_t>(level->Level);
            content->show_unlocked_popup = unlock.ShowUnlockPopup;
            AddToList(contents, content);
        }
    }
    return contents;
}

Shared<AccountLevelInfo> AccountLevelInfoManager::FindUnlocking(const std::string& content) const {
    return Values().Find([&](const auto& level) {
        return level->ClientUnlockContentList.Exists([&](const auto& unlock) { return unlock.ContentName == content; });
    });
}

int AccountLevelInfoManager::GetAllowContentLevel(const std::string& content) const {
    const auto level = FindUnlocking(content);
    return level ? level->Level : -1;
}

bool AccountLevelInfoManager::IsAllowContent(const std::string& content, int account_level) const {
    const auto level = FindUnlocking(content);
    return level && account_level >= level->Level;
}

}  // namespace zqd
