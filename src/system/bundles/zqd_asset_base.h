#pragma once

#include "system/bundles/bundle_enums.h"

namespace zqd {

// The base of the loaders that `ZQDBundleManager` keeps, one for each kind of bundle.
class ZQDAssetBase {
public:
    virtual ~ZQDAssetBase() = default;

    virtual eBUNDLE_ASSET_TYPE BUNDLE_TYPE() const = 0;
    // Drops what the loader holds.
    virtual void Destroy() {}
};

template <eBUNDLE_ASSET_TYPE kKind>
class ZQDAssetOf : public ZQDAssetBase {
public:
    static constexpr eBUNDLE_ASSET_TYPE kType = kKind;

    eBUNDLE_ASSET_TYPE BUNDLE_TYPE() const override { return kType; }
};

}  // namespace zqd
