/*
 * Builds the settings on the first call and hands every caller that same object.
 */
#include "tables/table_settings.h"

namespace zqd {

TableSettings& TableSettings::Current() {
    static TableSettings settings;
    return settings;
}

}  // namespace zqd
