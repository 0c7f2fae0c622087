#pragma once

#include <string>

#include "core/singleton.h"
#include "system/save/save_user_data.h"

namespace zqd {

// Holds the local settings of the current account and world.
class SaveData : public VRL::Singleton<SaveData> {
public:
    // A load replaces the object, so do not keep the reference. Before the first it has the defaults and never writes.
    static SaveUserData& Instance() { return MainInstance().UserData(); }
    static SaveData& MainInstance() { return Singleton::Instance(); }

    SaveUserData& UserData() { return *mUserData; }
    // Unless `is_first`, it does nothing when that account and world are held already.
    void LoadUserData(std::string login_id, LoginPlatform platform, int world_idn, bool is_first);

private:
    Shared<SaveUserData> mUserData = MakeShared<SaveUserData>();
};

}  // namespace zqd
