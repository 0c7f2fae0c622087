#pragma once

#include <functional>
#include <string_view>

#include "net/codec/record_type.h"

namespace zqd::VRL {

// Copies fields by name from one record into another. The copy is shallow: what is held by `Shared` is shared
// afterwards. When the accepted fields of the two do not correspond one to one, it throws and copies nothing.
class ValueCopyFormatter {
public:
    using isCopyValue = std::function<bool(const ValueInfo& field)>;

    // The context of the copies that name none.
    static constexpr const char* kCopyValueIdentifier = "VRL.ValueCopyFormatter.CopyValueIdentifier";

    static bool isCopyableTrue(const ValueInfo&) { return true; }

    // Every field of `T`, however it is marked.
    template <class T>
    static void Copy(const T& source, T& target) {
        CopyFields(T::kType, source, T::kType, target, isCopyableTrue);
    }

    // The fields of the objects' own classes that are not marked `NonCopy` for the context.
    static void Serialize(const Record& source, Record& target, std::string_view context = kCopyValueIdentifier);
    static void Serialize(const Record& source, Record& target, const isCopyValue& accepts);

private:
    static void CopyFields(const RecordType& source_type, const Record& source, const RecordType& target_type,
                           Record& target, const isCopyValue& accepts);
};

}  // namespace zqd::VRL
