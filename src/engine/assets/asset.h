#pragma once

#include <string>
#include <utility>

#include "base/bytes.h"

namespace zqd {

// The base of everything that is loaded from the resources or from a bundle.
class Asset {
public:
    virtual ~Asset() = default;

    // For a loaded asset, its file's name without folder and ending.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Gives up the content, when the asset's bundle is unloaded together with its objects. The asset has to stay
    // safe to use.
    virtual void DropContent() {}

private:
    std::string name_;
};

// The content of a file as it is. Any file can be loaded as one.
class TextAsset : public Asset {
public:
    explicit TextAsset(Bytes data) : data_(std::move(data)) {}

    const Bytes& Data() const { return data_; }
    // The content as UTF-8, without a byte-order mark.
    std::string Text() const;

    void DropContent() override { data_ = Bytes(); }

private:
    Bytes data_;
};

}  // namespace zqd
