#pragma once

#include <map>
#include <string>

#include "core/singleton.h"

namespace zqd {

// The passwords that the login remembers. Without a keychain they last only as long as the process.
class CredentialStore : public VRL::Singleton<CredentialStore> {
public:
    // Empty when there is none.
    std::string Get(const std::string& key) const {
        const auto found = mPasswords.find(key);
        return found == mPasswords.end() ? std::string() : found->second;
    }
    void Set(const std::string& key, const std::string& password) { mPasswords[key] = password; }
    void Remove(const std::string& key) { mPasswords.erase(key); }

private:
    std::map<std::string, std::string> mPasswords;
};

}  // namespace zqd
