/*
 * Joins a table, a category and a number into a key, as "Card", "Title" and 7 into "Card_Title_7",
 * and looks up its text on request.
 */
#include "tables/category_text.h"

#include "tables/client_string_data.h"

namespace zqd {

std::string CategoryText(std::string_view table, const FormatArg& category, int idn, bool key_only) {
    const std::string key = Format("{0}_{1}_{2}", table, ToText(category), idn);
    return key_only ? key : TableText(key);
}

}  // namespace zqd
