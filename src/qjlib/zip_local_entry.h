#pragma once

#include "base/bytes.h"

// ZIP data without a central directory: one local header, followed by the entry's content.
namespace zqd::zip_local_entry {

// Deflates `content` into an entry with an empty name.
Bytes Write(ByteSpan content);

// The content of the entry that `data` begins with, so a whole archive reads too. Throws for
// anything that is not sound ZIP data.
Bytes Read(ByteSpan data);

}  // namespace zqd::zip_local_entry
