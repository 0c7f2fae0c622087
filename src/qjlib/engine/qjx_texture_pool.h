#pragma once

#include <deque>

#include "base/shared.h"
#include "engine/render/texture.h"

namespace zqd {

// Idle textures of one size and format, handed out oldest first.
class QJX_TexturePool {
public:
    QJX_TexturePool(int width, int height, int defaultCount, bool autoExpand = false)
        : QJX_TexturePool(width, height, defaultCount, TextureFormat::ARGB32, autoExpand) {}
    QJX_TexturePool(int width, int height, int defaultCount, TextureFormat format, bool autoExpand = false);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    // How many textures it has made.
    int Size() const { return mSize; }
    int UnuseCount() const { return static_cast<int>(mPool.size()); }

    // Empty when none is idle and the pool does not expand.
    Shared<Texture> POP();
    void PUSH(Shared<Texture> texture) { mPool.push_back(std::move(texture)); }
    // Releases the idle textures.
    void Destroy() { mPool.clear(); }

private:
    Shared<Texture> CreateTexture();

    std::deque<Shared<Texture>> mPool;
    int mWidth;
    int mHeight;
    TextureFormat mFormat;
    bool mAutoExpand;
    int mSize = 0;
};

}  // namespace zqd
