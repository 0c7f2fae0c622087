/*
 * Checks the frame scrambler against bytes worked out by hand, then sends frames from one
 * Encryptor to another, which works only while both draw their keys in step.
 */
#include "net/encryptor.h"

#include <gtest/gtest.h>

#include "net/frame.h"
#include "net/packet_exception.h"

namespace zqd::VRL {
namespace {

TEST(Encryptor, ScramblesAsWorkedOutByHand) {
    // The first key is 01 02 .. 08, and the wire length that is added to the body is 7.
    Encryptor scrambler({.multiplier = 1, .addend = 0x0807060504030201}, 0);
    // Each body byte is XORed with the key from its fifth byte on, then 7 is added modulo 256:
    // (0x02 ^ 0x05) + 7 = 0x0E.
    EXPECT_EQ(scrambler.Encrypt(Bytes{0x05, 0x00, 0x02, 0x00, 0xFF}),
              (Bytes{0x00, 0x02, 0x06, 0x04, 0x0E, 0x0D, 0xFF}));
    EXPECT_EQ(scrambler.Encrypt(Bytes{0, 0}), (Bytes{0x00, 0x04, 0x06, 0x08}));
}

TEST(Encryptor, StepWrapsAndNegates) {
    // 3 * 2 - 10 is -4, which comes back as 4.
    EXPECT_EQ(Encryptor::NextValue({.multiplier = 3, .addend = -10}, 2), 4);
    EXPECT_EQ(Encryptor::NextValue({.multiplier = 1, .addend = 1}, INT64_MAX), INT64_MIN);
}

TEST(Encryptor, StaysInStepPastTheWrapOfTheKeyIndex) {
    const ScramblerSettings settings{6364136223846793005, 1442695040888963407};
    Encryptor sender(settings, 7), receiver(settings, 7);
    // Using up 65533 keys first makes the six frames below cross key number 65536.
    for (int i = 0; i < 65533; ++i) sender.NextKey(), receiver.NextKey();

    FrameCutter cutter;
    for (int size : {4, 5, 254, 256, 1001, kMaxScrambledFrameSize}) {
        Bytes plain;
        AppendInt16(plain, static_cast<int16_t>(size));
        plain.resize(size, 0xA5);
        const Bytes wire = sender.Encrypt(plain);
        ByteSpan input = wire;
        EXPECT_EQ(cutter.Cut(input, &receiver), plain) << size;
    }

    sender.NextKey();
    Bytes out_of_step = sender.Encrypt(Bytes{0, 0});
    EXPECT_THROW(receiver.DecryptHeader(out_of_step), PacketException);
}

}  // namespace
}  // namespace zqd::VRL
