#pragma once

#include <string>

#include "base/date_time.h"
#include "base/list.h"
#include "core/singleton.h"

namespace zqd {

// The questions that the current account has sent to customer support, and its address for the answers.
class SaveCustomerServiceData : public VRL::Singleton<SaveCustomerServiceData> {
public:
    struct SavedContentsData {
        int category_idn = 0;
        std::string contents;
        std::string email;
        DateTime submit_local_time;
        DateTime submit_server_time;
    };

    // Reads the file, unless that of the current account and world is read already. All the others do so first.
    void Load();
    void Save();
    // Beyond `max_count` the oldest question goes.
    void AddData(SavedContentsData data, int max_count);

    const std::string& LastSavedEmail();
    // Oldest first.
    const List<SavedContentsData>& SavedList();

private:
    std::string mLastSavedEmail;
    List<SavedContentsData> mSavedList;
    // Empty until the first load.
    std::string mLoadedPath;
};

}  // namespace zqd
