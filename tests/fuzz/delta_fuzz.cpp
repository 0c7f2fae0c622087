#include <cstddef>
#include <cstdint>

#include "base/digest.h"
#include "qjlib/delta_file.h"
#include "qjlib/lz4_file.h"

// Feeds the LZ4 reader and the delta applier damaged files. The first byte chooses: a raw LZ4 frame, a raw delta, or
// a delta body behind a sound header, so that the copy and literal commands are read and bounded too.
namespace zqd {
namespace {

constexpr int64_t kLimit = 1 << 20;

const Bytes& Basis() {
    static const Bytes basis = [] {
        Bytes bytes(64 * 1024);
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 256);
        return bytes;
    }();
    return basis;
}

Bytes WithHeader(ByteSpan body) {
    Bytes delta = DeltaFile::Make(Basis(), Basis());
    delta.resize(DeltaFile::kHeaderSize);
    delta.insert(delta.end(), body.begin(), body.end());
    return delta;
}

}  // namespace
}  // namespace zqd

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zqd;
    if (size == 0) return 0;
    const ByteSpan input(data + 1, size - 1);
    switch (data[0] % 3) {
        case 0: LZ4File::Decompress(input, kLimit); break;
        case 1: DeltaFile::ApplyBytes(Basis(), input, kLimit); break;
        default: DeltaFile::ApplyBytes(Basis(), WithHeader(input), kLimit); break;
    }
    return 0;
}
