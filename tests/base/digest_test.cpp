/*
 * Checks the digests against known values and the LZF packer by round trips and by streams it must
 * refuse. Digests are taken both in one go and in pieces, which must agree.
 */
#include "base/digest.h"

#include <gmock/gmock.h>

#include <random>

#include "base/lzf.h"
#include "base/text.h"

namespace zqd {
namespace {

TEST(Digest, AgreesWithThePublishedVectors) {
    EXPECT_EQ(ToHex(Md5({})), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(ToHex(Md5(AsBytes(Repeat("1234567890", 8)))), "57edf4a22be3c955ac49da2e2107b67a");
    // Each call goes on from the checksum passed in, and an empty piece leaves it as it was: the
    // whole is that of "123456789".
    EXPECT_EQ(Crc32(AsBytes("56789"), Crc32({}, Crc32(AsBytes("1234")))), 0xCBF43926);
    // A long run is folded many bytes at a time, short pieces are not: both give the same.
    Bytes noise(100'000);
    std::ranges::generate(noise, std::minstd_rand());
    uint32_t by_pieces = 0;
    for (size_t at = 0; at < noise.size(); at += 7) {
        by_pieces = Crc32(ByteSpan(noise).subspan(at, std::min<size_t>(7, noise.size() - at)), by_pieces);
    }
    EXPECT_EQ(Crc32(noise), by_pieces);

    Digest digest(Digest::Kind::Sha256);
    digest.Update(AsBytes("a"));
    digest.Update(AsBytes("bc"));
    EXPECT_EQ(ToHex(digest.Finish()), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Finish starts the digest afresh, so a second call gives that of no bytes.
    EXPECT_EQ(digest.Finish(), Sha256({}));
}

TEST(Lzf, UnpacksWhatItPacked) {
    Bytes noise(5000);
    std::ranges::generate(noise, std::minstd_rand());
    for (const Bytes& plain : {Bytes(), Bytes{7}, Bytes(100'000, 'a'), noise}) {
        EXPECT_EQ(LzfDecompress(LzfCompress(plain)), plain) << plain.size();
    }
}

TEST(Lzf, RefusesDamagedAndOversizedStreams) {
    // The first byte announces six literal bytes, but one follows.
    EXPECT_FALSE(LzfDecompress(Bytes{5, 'a'}));
    // After one literal, the copy reaches ten bytes back, before the start of the output.
    EXPECT_FALSE(LzfDecompress(Bytes{0, 'a', 0x20, 9}));
    const Bytes packed = LzfCompress(Bytes(1000, 'a'));
    EXPECT_TRUE(LzfDecompress(packed, 1000));
    EXPECT_FALSE(LzfDecompress(packed, 999));
}

}  // namespace
}  // namespace zqd
