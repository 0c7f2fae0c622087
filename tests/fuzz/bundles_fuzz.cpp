#include <cstddef>
#include <cstdint>

#include "base/digest.h"
#include "base/log.h"
#include "engine/assets/asset.h"
#include "engine/assets/asset_bundle.h"

// Feeds the bundle reader damaged bundles and reads every asset that it lists. Random bytes would rarely pass the
// header and its CRC, so the first byte can also have the rest put behind a sound header with the right CRC.
namespace zqd {
namespace {

Bytes BehindHeader(ByteSpan body) {
    Bytes bytes = {'V', 'E', 'X', 'P', 'A', 'K', 1, 0};
    const uint32_t crc = Crc32(body);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(crc >> (8 * i)));
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

}  // namespace
}  // namespace zqd

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zqd;
    SetConsoleLogLevel(LogLevel::Exception);
    if (size == 0) return 0;
    const ByteSpan rest(data + 1, size - 1);
    const bool checked = data[0] & 1;
    Bytes bytes = data[0] & 2 ? BehindHeader(rest) : Bytes(rest.begin(), rest.end());
    try {
        const Shared<AssetBundle> bundle = AssetBundle::FromBytes(std::move(bytes), checked ? 0x12345678u : 0u);
        for (const std::string& name : bundle->AssetNames()) bundle->Load<TextAsset>(name);
        bundle->Unload(false);
    } catch (const Error&) {
        // A damaged bundle is refused; nothing else may happen.
    }
    return 0;
}
