#include "base/digest.h"

#include <libdeflate.h>
#include <nettle/md5.h>
#include <nettle/nettle-meta.h>
#include <nettle/sha2.h>

namespace zqd {
namespace {

Bytes DigestOf(Digest::Kind kind, ByteSpan bytes) {
    Digest digest(kind);
    digest.Update(bytes);
    return digest.Finish();
}

}  // namespace

struct Digest::State {
    const nettle_hash* hash;
    union {
        md5_ctx md5;
        sha256_ctx sha256;
    } context;
};

Bytes Md5(ByteSpan bytes) {
    return DigestOf(Digest::Kind::Md5, bytes);
}

Bytes Sha256(ByteSpan bytes) {
    return DigestOf(Digest::Kind::Sha256, bytes);
}

// The same checksum as zlib's, folded with the processor's carry-less multiplication where it has it.
uint32_t Crc32(ByteSpan bytes, uint32_t previous) {
    return bytes.empty() ? previous : libdeflate_crc32(previous, bytes.data(), bytes.size());
}

Digest::Digest(Kind kind) : state_(std::make_unique<State>()) {
    state_->hash = kind == Kind::Md5 ? &nettle_md5 : &nettle_sha256;
    state_->hash->init(&state_->context);
}

Digest::Digest(Digest&&) noexcept = default;
Digest& Digest::operator=(Digest&&) noexcept = default;
Digest::~Digest() = default;

void Digest::Update(ByteSpan bytes) {
    if (!bytes.empty()) state_->hash->update(&state_->context, bytes.size(), bytes.data());
}

Bytes Digest::Finish() {
    Bytes digest(state_->hash->digest_size);
    state_->hash->digest(&state_->context, digest.size(), digest.data());
    return digest;
}

}  // namespace zqd
