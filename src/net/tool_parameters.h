#pragma once

#include <string>

#include "base/delegate.h"
#include "base/list.h"

namespace zqd::VRL {

// The options of a table export. The running client makes none.
struct ToolParameters {
    List<std::string> TBLVerifyColumn;
    bool UseClient = false;
    bool CheckSameIds = false;
    bool ExportIgnore = false;
    bool LocalizeCategorySort = true;
    bool LocalizeDataSort = true;
    List<std::string> IgnoreTranslateCategorys;
    bool LocalizeOnly = false;
    bool FullSheetExport = false;
    Delegate<void(const std::string&)> ValidCheckHandler;
};

}  // namespace zqd::VRL
