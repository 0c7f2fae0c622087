/*
 * Checks the two formats that patches use: LZ4 frames, and deltas that rebuild a newer file from
 * an older one. Repeatable noise is packed, sometimes damaged, and then unpacked both from file to
 * file and in memory. Success must restore the exact bytes, while a failure must leave no output
 * file and give no bytes.
 */
#include <gmock/gmock.h>

#include "base/files.h"
#include "base/guards.h"
#include "qjlib/delta_file.h"
#include "qjlib/lz4_file.h"
#include "tests/support/temp_folder.h"

namespace zqd {
namespace {

// Fills a buffer with pseudo-random bytes that depend only on the seed, so a failure can be
// repeated and two seeds give unrelated contents. The unsigned state wraps at 32 bits by design.
// With seed 1 the first state is 1103527590, and its third byte, 198, is the first one stored.
Bytes Sample(size_t size, uint8_t seed) {
    Bytes bytes(size);
    uint32_t state = seed;
    for (uint8_t& byte : bytes) {
        state = state * 1103515245 + 12345;
        // The low bits of such a generator repeat after short periods, so the byte is taken from
        // bits 16 to 23.
        byte = static_cast<uint8_t>(state >> 16);
    }
    return bytes;
}

TEST(LZ4Files, AFrameStatesItsSizeAndDecompressesToAFile) {
    TempFolder folder;
    const Bytes content = Sample(300 * 1024, 1);
    WriteFileAtomically(folder / "a.lz4", LZ4File::Compress(content));
    EXPECT_EQ(LZ4File::DeclaredSize(folder / "a.lz4"), static_cast<int64_t>(content.size()));

    std::atomic<int64_t> progress = 0;
    EXPECT_EQ(LZ4File::DecompressFile(folder / "a.lz4", folder / "a", &progress), LZ4File::kSuccess);
    EXPECT_EQ(ReadFile(folder / "a"), content);
    // Progress counts unpacked bytes and ends at the content's full 307200.
    EXPECT_EQ(progress.load(), static_cast<int64_t>(content.size()));
}

TEST(LZ4Files, ADamagedOrCutFrameLeavesNoFile) {
    TempFolder folder;
    const Bytes frame = LZ4File::Compress(Sample(200 * 1024, 2));
    Bytes flipped = frame;
    flipped[flipped.size() / 2] ^= 0x40;
    Bytes longer = frame;
    longer.push_back(0);
    const struct {
        const char* what;
        Bytes bytes;
        int result;
    } kCases[] = {
        {"cut", Bytes(frame.begin(), frame.begin() + static_cast<long>(frame.size() / 2)), LZ4File::kDamaged},
        {"flipped", flipped, LZ4File::kDamaged},
        {"trailing", longer, LZ4File::kDamaged},
        {"no frame", ToBytes("plain text"), LZ4File::kDamaged},
    };
    for (const auto& test : kCases) {
        WriteFileAtomically(folder / "in", test.bytes);
        EXPECT_EQ(LZ4File::DecompressFile(folder / "in", folder / "out", nullptr), test.result) << test.what;
        EXPECT_FALSE(FileExists(folder / "out")) << test.what;
        // The limit of 1 MiB is well above the 200 KiB of content, so the refusal comes from the
        // damage and not from the size.
        EXPECT_EQ(LZ4File::Decompress(test.bytes, 1 << 20), std::nullopt) << test.what;
    }
    EXPECT_EQ(LZ4File::DecompressFile(folder / "missing", folder / "out", nullptr), LZ4File::kUnreadable);
    // A frame larger than the caller allows is refused before it is read.
    EXPECT_EQ(LZ4File::Decompress(frame, 1024), std::nullopt);
}

TEST(DeltaFiles, ADeltaTurnsTheOlderFileIntoTheNewer) {
    TempFolder folder;
    const Bytes older = Sample(500 * 1024, 3);
    Bytes newer = older;
    // The older 512000 bytes grow to 516000 and are then cut to 496000. Everything behind the
    // insertion has moved by 4000 bytes, so a delta below 20000 bytes is possible only if moved
    // content is still recognised as old.
    newer.insert(newer.begin() + 1000, 4000, 7);
    newer.resize(newer.size() - 20000);
    const Bytes delta = DeltaFile::Make(older, newer);
    EXPECT_LT(delta.size(), 20000u);
    EXPECT_EQ(DeltaFile::ReadHeader(delta)->result_size, static_cast<int64_t>(newer.size()));

    WriteFileAtomically(folder / "older", older);
    WriteFileAtomically(folder / "delta", delta);
    float last_apply = 0;
    int64_t last_hash = 0;
    DeltaFile::Apply(
        folder / "older", folder / "delta", folder / "newer",
        [&](int64_t position, int64_t total) { last_apply = static_cast<float>(position) / static_cast<float>(total); },
        [&](int64_t position, int64_t) { last_hash = position; });
    EXPECT_EQ(ReadFile(folder / "newer"), newer);
    EXPECT_FLOAT_EQ(last_apply, 1);
    EXPECT_EQ(last_hash, static_cast<int64_t>(newer.size()));
    EXPECT_EQ(DeltaFile::ApplyBytes(older, delta, 1 << 20), newer);
}

TEST(DeltaFiles, AWrongBasisOrADamagedDeltaGivesNoResult) {
    TempFolder folder;
    const Bytes older = Sample(100 * 1024, 4);
    Bytes newer = older;
    newer[5000] ^= 1;
    const Bytes delta = DeltaFile::Make(older, newer);
    Bytes damaged_body = delta;
    damaged_body.back() ^= 0xFF;
    Bytes wrong_size = delta;
    wrong_size[12] ^= 1;
    const struct {
        const char* what;
        Bytes basis;
        Bytes delta;
    } kCases[] = {
        {"other basis", Sample(100 * 1024, 5), delta},
        {"short basis", Bytes(older.begin(), older.begin() + 1000), delta},
        {"damaged body", older, damaged_body},
        {"stated size", older, wrong_size},
        {"cut", older, Bytes(delta.begin(), delta.begin() + static_cast<long>(delta.size() - 3))},
        {"header only", older, Bytes(delta.begin(), delta.begin() + DeltaFile::kHeaderSize)},
        {"no header", older, ToBytes("rs")},
    };
    for (const auto& test : kCases) {
        WriteFileAtomically(folder / "basis", test.basis);
        WriteFileAtomically(folder / "delta", test.delta);
        EXPECT_THROW(DeltaFile::Apply(folder / "basis", folder / "delta", folder / "out", {}, {}), Error) << test.what;
        EXPECT_FALSE(FileExists(folder / "out")) << test.what;
        EXPECT_EQ(DeltaFile::ApplyBytes(test.basis, test.delta, 1 << 20), std::nullopt) << test.what;
    }
    // The delta and basis are both good here; the refusal comes from the limit of 1000 bytes
    // against a result of 102400.
    EXPECT_EQ(DeltaFile::ApplyBytes(older, delta, 1000), std::nullopt);
}

}  // namespace
}  // namespace zqd
