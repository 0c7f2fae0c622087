// Fills a Protocol Buffers message of the benchmark's schema from a record, field by field as the codec writes it.
#pragma once

#include <google/protobuf/message.h>

#include "net/codec/record_type.h"

namespace zqd {

void FillMessage(const VRL::RecordType& type, const void* record, int16_t version, google::protobuf::Message& message);

}  // namespace zqd
