#pragma once

#include <string>

#include "base/delegate.h"
#include "net/packets/account_login_enums.h"
#include "tables/edition.h"

namespace zqd {

// All that the tables know of the application around them, which fills it in before the first load.
// As it stands it loads the default edition's built-in tables and touches no file.
struct TableSettings {
    static TableSettings& Current();

    ApplicationIdentifier application = ApplicationIdentifier::zqd_publisher_dev_windows;
    // Ends the name of every table file: empty, "-CN", "-JP" or "-NE".
    std::string region_suffix = "-NE";
    bool is_iphone = false;

    // The root of the patched files; none are looked for while it is empty.
    std::string data_folder;
    // The root of the pushed tables, with a folder for each application version; none are looked for
    // or stored while it or the version is empty.
    std::string server_data_folder;
    std::string version_string;
    // The eight characters that encipher table files.
    std::string data_key;

    // Hears why a pushed table could not be loaded or stored.
    Delegate<void(const std::string&)> add_critical_bug;
    // Hears the store that a development build is to assume.
    Delegate<void(eAppStoreType)> set_store_type;
};

}  // namespace zqd
