/*
 * Keeps one list of asset types, to which a type adds itself when constructed, and searches it by
 * class or by file ending.
 */
#include "engine/assets/asset_type.h"

#include "base/text.h"

namespace zqd {
namespace {

List<const AssetType*>& Registry() {
    // Made on first use, so a type defined as a global in another source file can register
    // whatever the order of initialisation.
    static List<const AssetType*> types;
    return types;
}

}  // namespace

AssetType::AssetType(const std::type_info& type, List<std::string> endings, Loader loader, Content content)
    : type_(type), endings_(std::move(endings)), loader_(std::move(loader)), content_(content) {
    Registry().Add(this);
}

const AssetType& AssetType::Of(const std::type_info& type) {
    const AssetType* found = Registry().Find([&](const AssetType* other) { return other->type_ == type; });
    if (!found) throw Error(TypeName(type) + " is not an asset type");
    return *found;
}

const AssetType& AssetType::OfFile(std::string_view path) {
    const AssetType* found = Registry().Find([&](const AssetType* type) { return type->ClaimsFile(path); });
    // The fallback goes through `Of`, so it throws when no type for text assets is registered.
    return found ? *found : Of(typeid(TextAsset));
}

bool AssetType::ClaimsFile(std::string_view path) const {
    return endings_.Exists([&](const std::string& ending) { return EndsWithIgnoreCase(path, ending); });
}

}  // namespace zqd
