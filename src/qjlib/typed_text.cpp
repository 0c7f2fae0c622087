/*
 * Builds enum flag sets from names separated by bars, and sends reading failures to the log as
 * warnings.
 */
#include "qjlib/typed_text.h"

#include "core/debug.h"

namespace zqd::typed_text {

int64_t ReadFlags(const EnumInfo& type, std::string_view text) {
    int64_t flags = 0;
    for (const std::string& piece : Split(text, '|', EmptyPieces::Drop)) {
        const std::optional<int64_t> value = type.Parse(piece, LetterCase::Ignore);
        if (!value) Debug::LogWarningFormat("\"{0}\" is not a member of {1}", piece, type.Name());
        // An unknown name adds no bits, so the valid names around it still count.
        flags |= value.value_or(0);
    }
    return flags;
}

void Warn(std::string_view prefix, const Error& failure) {
    Debug::LogWarningFormat("{0}{1}", prefix, failure);
}

}  // namespace zqd::typed_text
