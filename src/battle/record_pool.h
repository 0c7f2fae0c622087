/*
 * Queues returned records and hands them out from the front, making a new one when the queue is
 * empty.
 */
#pragma once

#include <deque>

#include "base/shared.h"

namespace zqd {

// Hands out cleared records, the longest unused first.
template <class Record>
class RecordPool {
public:
    Shared<Record> Pop() {
        if (records_.empty()) records_.push_back(MakeShared<Record>());
        const Shared<Record> record = std::move(records_.front());
        records_.pop_front();
        record->Clear();
        return record;
    }

    void Push(Shared<Record> record, bool keep) {
        record->Clear();
        // Without `keep` the record is still cleared, which other holders of it will see.
        if (keep) records_.push_back(std::move(record));
    }

private:
    std::deque<Shared<Record>> records_;
};

}  // namespace zqd
