#pragma once

#include <cstdint>
#include <string>

#include "net/packets/fwd.h"
#include "tables/info_manager.h"

namespace zqd {

// A level of the account. Further rows of a level add to what it unlocks.
class AccountLevelInfo : public VRL::InfoBase {
public:
    struct ClientUnlockData {
        std::string ContentName;
        bool ShowUnlockPopup = true;
    };

    void Load(const VRL::XmlSelector& row) override;
    void LoadAppend(const VRL::XmlSelector& row) override;
    bool IsValid() const override { return Level > 0; }

    int Level = 0;
    // The total at which the level ends.
    int Exp = 0;
    int MaxSP = 0;
    List<ClientUnlockData> ClientUnlockContentList;
};

class AccountLevelInfoManager : public VRL::InfoManager<AccountLevelInfo, AccountLevelInfoManager> {
public:
    std::string DATA_ID() const override { return "TBL_AccountLevel"; }

    // None beyond the end of the last level.
    Shared<AccountLevelInfo> GetInfoByExp(int64_t exp) const;
    // None when no level unlocks anything.
    SharedList<Shared<CS_ClientUnlockContent>> GetUnlockContentList() const;
    // -1 for a content that no level unlocks, which is never allowed.
    int GetAllowContentLevel(const std::string& content) const;
    bool IsAllowContent(const std::string& content, int account_level) const;

private:
    void ParsingRow(const VRL::XmlSelector& row) override;
    Shared<AccountLevelInfo> FindUnlocking(const std::string& content) const;
};

}  // namespace zqd
