/*
 * Registers the loader that turns .txt and .bytes files into text assets, and converts their raw
 * bytes to text on request.
 */
#include "engine/assets/asset.h"

#include "base/text.h"
#include "engine/assets/asset_type.h"

namespace zqd {
namespace {

Shared<TextAsset> LoadTextAsset(AssetFile& file) {
    return MakeShared<TextAsset>(std::move(file.content));
}

const AssetType kTextAssetType({".txt", ".bytes"}, LoadTextAsset);

}  // namespace

std::string TextAsset::Text() const {
    // Converted anew at each call; the stored bytes stay as they were.
    return ToValidUtf8(WithoutByteOrderMark(AsText(data_)));
}

}  // namespace zqd
