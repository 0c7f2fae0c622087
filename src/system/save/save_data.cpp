#include "system/save/save_data.h"

namespace zqd {

void SaveData::LoadUserData(std::string login_id, LoginPlatform platform, int world_idn, bool is_first) {
    const bool is_held = mUserData->IsBound() && mUserData->ThisLoginID == login_id &&
                         mUserData->ThisLoginPlatform == platform && mUserData->ThisWorldIDN == world_idn;
    if (is_held && !is_first) return;

    // Held before it loads: a change of language reaches it through `Instance`.
    const auto settings = MakeShared<SaveUserData>();
    mUserData = settings;
    settings->LoadData(login_id, platform, world_idn);
}

}  // namespace zqd
