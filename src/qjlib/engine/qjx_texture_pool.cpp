/*
 * Fills a queue with equal textures at construction and hands them out from the front; a texture
 * that was taken returns only through `PUSH`.
 */
#include "qjlib/engine/qjx_texture_pool.h"

namespace zqd {

QJX_TexturePool::QJX_TexturePool(int width, int height, int defaultCount, TextureFormat format, bool autoExpand)
    : mWidth(width), mHeight(height), mFormat(format), mAutoExpand(autoExpand) {
    while (mSize < defaultCount) PUSH(CreateTexture());
}

Shared<Texture> QJX_TexturePool::POP() {
    if (mPool.empty()) return mAutoExpand ? CreateTexture() : nullptr;
    Shared<Texture> texture = std::move(mPool.front());
    mPool.pop_front();
    return texture;
}

Shared<Texture> QJX_TexturePool::CreateTexture() {
    Shared<Texture> texture = MakeShared<Texture>(mWidth, mHeight, mFormat);
    // This count ends the constructor's loop, since `PUSH` leaves it alone.
    ++mSize;
    return texture;
}

}  // namespace zqd
