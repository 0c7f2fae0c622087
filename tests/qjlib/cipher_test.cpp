/*
 * Holds the DES and MD5 helpers against published values, the openssl tool and their own round
 * trips. The cipher chains its blocks and pads the last one, with the key serving as
 * initialisation vector too, so equal input under one key gives equal output. QJX_Bytes works on
 * raw bytes and keeps its message apart, while QJX_Text carries encrypted text as Base64 and
 * reports an error through its output. The random test runs openssl in a shell, so the tool must
 * be installed.
 */
#include <gtest/gtest.h>

#include <random>

#include "base/files.h"
#include "base/format.h"
#include "base/guards.h"
#include "core/md5_string.h"
#include "qjlib/qjx_bytes.h"
#include "qjlib/qjx_file.h"
#include "qjlib/qjx_text.h"
#include "tests/qjlib/shell.h"
#include "tests/support/temp_folder.h"

namespace zqd {
namespace {

constexpr const char* kKey = "Test-Key";

// Puts the highest byte first, the order in which DES vectors are written: 0x0123456789ABCDEF
// begins with the byte 01.
Bytes BigEndian(uint64_t value) {
    Bytes bytes;
    for (int shift = 56; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
    return bytes;
}

// The published known answers for single DES blocks. A key here is ASCII, so the vectors are those
// without a high bit; the first block is XORed with the key, which undoes the initialisation vector.
TEST(Cipher, AgreesWithThePublishedVectors) {
    const struct {
        uint64_t key, plain, cipher;
    } vectors[] = {
        {0x1111111111111111, 0x1111111111111111, 0xF40379AB9E0EC533},
        {0x1111111111111111, 0x0123456789ABCDEF, 0x8A5AE1F81AB8F2DD},
        {0x3000000000000000, 0x1000000000000001, 0x958E6E627A05557B},
    };
    for (const auto& [key, plain, cipher] : vectors) {
        Bytes output;
        ASSERT_TRUE(QJX_Bytes::BytesDESEncrypt(BigEndian(plain ^ key), AsText(BigEndian(key)), output));
        // A full block of 8 bytes is followed by a whole block of padding; the vector covers just
        // the first.
        ASSERT_EQ(output.size(), 16u);
        output.resize(8);
        EXPECT_EQ(output, BigEndian(cipher));
    }
}

TEST(Cipher, CipherAndDigestAgreeWithOpenSslOnRandomInputs) {
    const TempFolder folder;
    const unsigned seed = std::random_device()();
    // Shows the seed with a failure, so that the same inputs can be made again.
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    // Sizes 7, 8 and 9 lie around the block size and pad to 8, 16 and 16 bytes.
    for (const size_t size : {1, 7, 8, 9, 64, 1000, 70001}) {
        std::string text(size, ' ');
        std::string key(8, ' ');
        for (char& c : text) c = static_cast<char>(random() % 128);
        for (char& c : key) c = static_cast<char>('!' + random() % 94);
        Bytes plain(size);
        for (uint8_t& byte : plain) byte = static_cast<uint8_t>(random());
        WriteFileAtomically(folder / "plain", plain);
        WriteFileAtomically(folder / "text", text);
        // OpenSSL keeps single DES in its legacy provider, and naming a provider stops the default
        // one from loading by itself, so both are named.
        RunIn(folder.Path(),
              Format("openssl enc -des-cbc -provider legacy -provider default -K {0} -iv {0} -in plain -out cipher && "
                     "openssl dgst -md5 -binary -out plain.md5 plain && openssl dgst -md5 -binary -out text.md5 text",
                     ToHex(AsBytes(key))));

        Bytes output;
        ASSERT_TRUE(QJX_Bytes::BytesDESEncrypt(plain, key, output));
        EXPECT_EQ(output, ReadFile(folder / "cipher"));
        ASSERT_TRUE(QJX_Bytes::BytesDESDecrypt(ReadFile(folder / "cipher"), key, output));
        EXPECT_EQ(output, plain);
        EXPECT_EQ(QJX_File::MD5Hash(folder / "plain"), ToBase64(ReadFile(folder / "plain.md5")));
        EXPECT_EQ(VRL::MD5String::GetHashString(text), ToUpper(ToHex(ReadFile(folder / "text.md5"))));
    }
}

TEST(Cipher, DigestsAgreeWithRfc1321) {
    std::string digest;
    ASSERT_TRUE(QJX_Text::Md5Sum("", digest));
    EXPECT_EQ(digest, "d41d8cd98f00b204e9800998ecf8427e");
    ASSERT_TRUE(QJX_Text::Md5Sum("message digest", digest));
    EXPECT_EQ(digest, "f96b697d7cb7938d525a2f31aaf161d0");
    // The hash is taken of the decoded bytes, not of the Base64 text, and comes back in Base64 as
    // well.
    ASSERT_TRUE(QJX_Text::MD5HashCryptToBase64(ToBase64(AsBytes("abc")), digest));
    EXPECT_EQ(ToHex(FromBase64(digest).value()), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_FALSE(QJX_Text::MD5HashCryptToBase64("not Base64!", digest));
}

TEST(Cipher, AFailureLeavesTheOutputAndSaysWhy) {
    Bytes good;
    ASSERT_TRUE(QJX_Bytes::BytesDESEncrypt(AsBytes("eight..."), kKey, good));
    // An empty input or a key that is not 8 characters long is refused outright; the other cases
    // get a different message. 12 bytes are not a whole number of blocks, and the first block
    // alone ends in a dot where padding should be.
    const struct {
        Bytes input;
        std::string key;
        bool is_refused_outright;
    } cases[] = {
        {{}, kKey, true},
        {good, "seven..", true},
        {good, "nine.....", true},
        {good, std::string(8, '\x01'), false},  // a weak key
        {Bytes(good.begin(), good.begin() + 12), kKey, false},
        {Bytes(good.begin(), good.begin() + 8), kKey, false},  // the padding block is gone
    };
    for (const auto& [input, key, is_refused_outright] : cases) {
        Bytes output = {42};
        EXPECT_FALSE(QJX_Bytes::BytesDESDecrypt(input, key, output));
        EXPECT_EQ(output, Bytes{42});
        EXPECT_NE(QJX_Bytes::ErrorMessage(), "");
        EXPECT_EQ(QJX_Bytes::ErrorMessage() == "Invalid input or key!", is_refused_outright);
    }
    // Input and output are the same buffer here, and the success clears the message left by the
    // last failure.
    EXPECT_TRUE(QJX_Bytes::BytesDESDecrypt(good, kKey, good));
    EXPECT_EQ(QJX_Bytes::ErrorMessage(), "");
}

TEST(Cipher, TextsTravelAsBase64AndKeysCountCharacters) {
    std::string text;
    for (const std::string plain : {"", "비밀 password"}) {
        // The key has 8 characters but 12 bytes in UTF-8. A character outside ASCII counts as a
        // question mark, so the second key opens what the first one locked.
        ASSERT_TRUE(QJX_Text::DESEncrypt(plain, "열쇠 key-1", text));
        ASSERT_TRUE(QJX_Text::DESDecrypt(text, "?? key-1", text));
        EXPECT_EQ(text, plain);
    }
    EXPECT_FALSE(QJX_Text::DESEncrypt("a", "short", text));
    // Unlike QJX_Bytes, which leaves the output alone, a failure here puts its message there.
    EXPECT_EQ(text, "Key length must be 8 character!");
    EXPECT_FALSE(QJX_Text::DESDecrypt("*", kKey, text));
}

TEST(Cipher, FilesAreReplacedWholeOrNotAtAll) {
    const TempFolder folder;
    const std::string path = folder / "a/b/file";
    ASSERT_TRUE(QJX_Bytes::BytesToFile(path, AsBytes("a long first content")));
    ASSERT_TRUE(QJX_Bytes::BytesToFile(path, AsBytes("short")));
    // The key of the wrong length must fail before the file is touched, so the short content is
    // still there.
    EXPECT_FALSE(QJX_Bytes::BytesToFileDESEncrypt(path, "bad", AsBytes("x")));
    EXPECT_EQ(ReadTextFile(path), "short");
    EXPECT_FALSE(QJX_Bytes::BytesToFile(path + "/below", AsBytes("x")));
    EXPECT_NE(QJX_Bytes::ErrorMessage(), "");
}

}  // namespace
}  // namespace zqd
