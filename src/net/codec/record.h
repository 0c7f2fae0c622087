#pragma once

// Goes first in every record and packet. Its other half is its description: see net/codec/describe.h.
#define ZQD_RECORD                                          \
    const ::zqd::VRL::RecordType& GetType() const override; \
    static const ::zqd::VRL::RecordType kType

namespace zqd::VRL {

struct RecordType;

// The base of every struct that has a field description: packets and the records inside them.
struct Record {
    virtual ~Record() = default;
    virtual const RecordType& GetType() const = 0;

protected:
    Record() = default;
    Record(const Record&) = default;
    Record& operator=(const Record&) = default;
};

}  // namespace zqd::VRL
