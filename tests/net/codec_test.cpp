/*
 * Checks the codec's parts against fixed results: the binary writer and reader, the log text, the
 * copying between records, and JSON. Most packets here have a single field named value, so With,
 * Body, Read and ExpectWireForm can put any value through the codec and compare just its body
 * bytes. Marked differs: its fields carry version bounds, copy marks and a key name. Times depend
 * on state outside the packet, so two tests set the time zone or freeze the clock first.
 */
#include <gmock/gmock.h>

#include <bit>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <thread>

#include "net/codec/describe.h"
#include "net/codec/packet_log_formatter.h"
#include "net/codec/packet_read_formatter.h"
#include "net/codec/packet_write_formatter.h"
#include "net/codec/record_json.h"
#include "net/codec/value_copy_formatter.h"
#include "net/packets/login_server.h"
#include "net/packets/packet_ids.h"
#include "net/packets/raid_room.h"
#include "net/packets/web_board.h"

namespace zqd::VRL {
namespace codec_test {

using testing::HasSubstr;
using testing::ThrowsMessage;

// A packet of one field.
#define ONE_FIELD_PACKET(Name, ...) \
    struct Name : Packet {          \
        ZQD_RECORD;                 \
        __VA_ARGS__ value{};        \
    };                              \
    ZQD_DESCRIBE_PACKET(Name, Packet, PacketAttribute(2, PacketLogType::Detail), ZQD_FIELD(value))

ONE_FIELD_PACKET(Flag, bool);
ONE_FIELD_PACKET(Text, std::string);
ONE_FIELD_PACKET(Letter, char16_t);
ONE_FIELD_PACKET(Amount, Decimal);
ONE_FIELD_PACKET(Time, DateTime);
ONE_FIELD_PACKET(Release, Version);
ONE_FIELD_PACKET(Address, IPAddress);
ONE_FIELD_PACKET(Blob, Bytes);
ONE_FIELD_PACKET(Rows, List<SharedList<uint16_t>>);
ONE_FIELD_PACKET(Points, List<Shared<CS_Point>>);
ONE_FIELD_PACKET(Blanks, List<Shared<SC_RGCB_SYNC_BUFF_DATA>>);
ONE_FIELD_PACKET(Scores, OrderedMap<std::string, int8_t>);

struct Marked : Packet {
    ZQD_RECORD;
    uint8_t old = 0;
    uint8_t local = 0;
    SharedList<int32_t> ids;
    Shared<CS_Point> price;
    Shared<CS_Point> bonus;
};
// old travels up to version 40 and local not at all. NonCopy() holds a field back from a copy
// without a tag, NonCopy("Shop") from one made for Shop. KeyName names the single ids in the log,
// and a missing price, not being Nullable, is logged as an error.
ZQD_DESCRIBE_PACKET(Marked, Packet, PacketAttribute(3, PacketLogType::Detail).Versions(10, 50),
                    ZQD_FIELD(old).UpTo(40).NonCopy(), ZQD_FIELD(local).NotOnWire().NonCopy("Shop"),
                    ZQD_FIELD(ids).KeyName("id"), ZQD_FIELD(price), ZQD_FIELD(bonus).Nullable());

constexpr PacketFormatterConfig kTicks{.protocol_version = kAnyProtocolVersion};
constexpr PacketFormatterConfig kAges{.UseConvertDatetime = true};

template <class P>
P With(decltype(P::value) value) {
    P packet;
    packet.value = std::move(value);
    return packet;
}

Bytes Body(const Packet& packet, const PacketFormatterConfig& config = kTicks) {
    const Bytes frame = PacketWriteFormatter::Serialize(packet, config);
    return {frame.begin() + 4, frame.end()};
}

template <class P>
auto Read(const Bytes& body, const PacketFormatterConfig& config = kTicks) {
    WireReader reader(body);
    auto value = PacketReadFormatter::Serialize<P>(reader, config)->value;
    EXPECT_EQ(reader.Remaining(), 0u);
    return value;
}

template <class P>
void ExpectWireForm(const decltype(P::value)& value, const Bytes& body, const PacketFormatterConfig& config = kTicks) {
    EXPECT_EQ(Body(With<P>(value), config), body) << P::kType.name;
    EXPECT_TRUE(Read<P>(body, config) == value) << P::kType.name;
}

// Copies the machine's own byte order, which equals the wire's low-byte-first order on
// little-endian machines.
template <class Number>
Bytes BytesOf(Number number) {
    const auto bytes = std::bit_cast<std::array<uint8_t, sizeof number>>(number);
    return {bytes.begin(), bytes.end()};
}

TEST(Codec, SingleValuesHaveTheirWireForms) {
    ExpectWireForm<Text>("", {0});
    // 200 needs two length bytes: the low seven bits, 0x48, with the continuation bit 0x80 make
    // 0xC8, and the rest is 1. Together with the letters that is 202 bytes.
    Bytes long_text(202, 'x');
    long_text[0] = 0xC8;
    long_text[1] = 0x01;
    ExpectWireForm<Text>(std::string(200, 'x'), long_text);
    ExpectWireForm<Letter>(u'검', {0xEA, 0xB2, 0x80});
    ExpectWireForm<Amount>({1, 2, 3, 0x80020000}, {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0, 0, 2, 0x80});
    ExpectWireForm<Address>({{127, 0, 0, 1}}, {127, 0, 0, 1});
    ExpectWireForm<Blob>({7, 8}, {2, 0, 0, 0, 7, 8});

    // Written and read with separate expectations, since the text 1.2 comes back with its two
    // missing parts set to zero. In the reads below, the byte 2 counts as true and a broken UTF-8
    // byte becomes U+FFFD instead of an error.
    EXPECT_EQ(Body(With<Release>({1, 2})), (Bytes{3, '1', '.', '2'}));
    EXPECT_EQ(Read<Release>({3, '1', '.', '2'}), Version(1, 2, 0, 0));
    EXPECT_TRUE(Read<Flag>({2}));
    EXPECT_EQ(Read<Text>({2, 'a', 0xFF}), "a\uFFFD");
}

TEST(Codec, CollectionsHaveTheirWireForms) {
    // The outer count 2, a row of count 1 holding 258 as the bytes 2 and 1, then the null row as a
    // bare count 0. On reading, a count of -1 (0xFF, 0xFF) gives an empty list.
    EXPECT_EQ(Body(With<Rows>({ShareList<uint16_t>({258}), nullptr})), (Bytes{2, 0, 1, 0, 2, 1, 0, 0}));
    EXPECT_TRUE(Read<Rows>({0xFF, 0xFF}).IsEmpty());
    EXPECT_EQ(Read<Blanks>({3, 0}).Count(), 3);

    // The records of a list read are made together, yet each is a record of its own that outlives the list.
    Shared<CS_Point> kept;
    {
        const List<Shared<CS_Point>> points = Read<Points>(
            Body(With<Points>({MakeShared<CS_Point>(ePOINT_TYPE{}, 5), MakeShared<CS_Point>(ePOINT_TYPE{}, 9)})));
        ASSERT_EQ(points.Count(), 2);
        EXPECT_NE(points[0], points[1]);
        EXPECT_EQ(points[0]->point, 5);
        kept = points[1];
    }
    kept->point += 1;
    EXPECT_EQ(kept->point, 10);

    // b stays ahead of a, because the map keeps the order of insertion and does not sort. The
    // value -1 is the byte 0xFF.
    const Bytes scores = {2, 0, 1, 'b', 0xFF, 1, 'a', 2};
    EXPECT_EQ(Body(With<Scores>({{"b", -1}, {"a", 2}})), scores);
    EXPECT_EQ(Read<Scores>(scores).At("b"), -1);
}

TEST(Codec, ReadRecordsLiveApartFromTheirReading) {
    // Thousands of blank records from two bytes take more memory than a reading asks for at first.
    List<Shared<SC_RGCB_SYNC_BUFF_DATA>> blanks = Read<Blanks>({0xFF, 0x0F});
    ASSERT_EQ(blanks.Count(), 4095);
    EXPECT_NE(blanks.First(), blanks.Last());
    // Each record goes with its own last handle, here on two threads at once.
    List<Shared<SC_RGCB_SYNC_BUFF_DATA>> others = blanks.Range(0, 2000);
    // Without this, both lists would hold the first 2000 records, and just the later of the two
    // clears would free them. Now 2000 go on one thread and 2095 on the other.
    blanks.RemoveRange(0, 2000);
    std::thread other_thread([&others] { others.Clear(); });
    blanks.Clear();
    other_thread.join();

    // A record held by a field outlives its packet.
    Marked marked;
    marked.price = MakeShared<CS_Point>(ePOINT_TYPE{}, 7);
    const Bytes body = Body(marked, {.protocol_version = 30});
    WireReader reader(body);
    Shared<CS_Point> price = PacketReadFormatter::Serialize<Marked>(reader, {.protocol_version = 30})->price;
    price->point += 1;
    EXPECT_EQ(price->point, 8);

    // A reading that fails leaves nothing behind, the records it had made included.
    Bytes points = Body(With<Points>({MakeShared<CS_Point>(ePOINT_TYPE{}, 5), MakeShared<CS_Point>(ePOINT_TYPE{}, 9)}));
    points.pop_back();
    EXPECT_THROW(Read<Points>(points), EndOfStreamError);
}

TEST(Codec, TicksCarryTheirKind) {
    // POSIX counts the offset westward, so KST-9 means nine hours ahead of UTC. tzset makes the
    // change take effect, and it outlasts this test.
    setenv("TZ", "KST-9", 1);
    tzset();
    const DateTime noon(2024, 5, 1, 12);
    const auto ticks = static_cast<uint64_t>(noon.Ticks());
    ExpectWireForm<Time>(noon, BytesOf(ticks));
    ExpectWireForm<Time>(DateTime::MaxValue(), BytesOf(DateTime::kMaxTicks));
    // The top two bits hold the kind: bit 62 for UTC, bit 63 for local. A local time is shifted to
    // UTC first, so 21:00 local is written with the ticks of noon. IgnoreTimeZone leaves out both
    // the shift and the bits.
    ExpectWireForm<Time>(noon.WithKind(DateTimeKind::Utc), BytesOf(ticks | 1ULL << 62));
    ExpectWireForm<Time>(noon.AddHours(9).WithKind(DateTimeKind::Local), BytesOf(ticks | 1ULL << 63));
    ExpectWireForm<Time>(noon.WithKind(DateTimeKind::Local), BytesOf(ticks), {.IgnoreTimeZone = true});
}

TEST(Codec, AgesCountBackFromTheLocalClock) {
    // The codec and the expected values both depend on the current time; on a running clock they
    // would differ by some ticks.
    DateTime::FreezeClock(DateTime(2024, 5, 1, 12));
    // Ages are milliseconds, positive for the past: one minute ago is 60000, and 5000 ticks ahead,
    // at 10000 ticks a millisecond, is -0.5. MinValue has the fixed form 0.
    ExpectWireForm<Time>(DateTime::MinValue(), BytesOf(0.0), kAges);
    ExpectWireForm<Time>(DateTime::Now().AddMinutes(-1), BytesOf(60000.0), kAges);
    ExpectWireForm<Time>(DateTime::Now().AddTicks(5000), BytesOf(-0.5), kAges);
    DateTime::ReleaseClock();
}

TEST(Codec, HostileBodiesFail) {
    EXPECT_THROW(Read<Text>({0xFF, 0xFF, 0xFF, 0xFF, 0x07}), EndOfStreamError);
    EXPECT_THROW(Read<Text>({0x80, 0x80, 0x80, 0x80, 0x80, 0}), Error);
    EXPECT_THROW(Read<Blob>({0xFF, 0xFF, 0xFF, 0xFF}), EndOfStreamError);
    // 32767 records are refused although 4095 of the same kind were read above, so the reader
    // bounds the count even where the records need no bytes.
    EXPECT_THROW(Read<Blanks>({0xFF, 0x7F}), EndOfStreamError);
    EXPECT_THROW(Read<Scores>({2, 0, 0, 1, 0, 2}), Error);
    EXPECT_THROW(Read<Release>({1, 'x'}), Error);
    EXPECT_THROW(Read<Time>(BytesOf(DateTime::kMaxTicks + 1)), Error);
    for (const double age :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e15, -1e15}) {
        EXPECT_THROW(Read<Time>(BytesOf(age), kAges), Error) << age;
    }
}

TEST(Codec, WhatAReaderWouldMisreadIsNotWritten) {
    // An address travels as four bytes without a length, so 16 would run into whatever follows.
    // 32768, below, is one more than a signed two-byte count can hold and would come back
    // negative.
    EXPECT_THROW(Body(With<Address>({Bytes(16)})), Error);
    EXPECT_THROW(Body(With<Rows>(List<SharedList<uint16_t>>::Filled(32768))), Error);
    EXPECT_THROW(Body(With<Points>({nullptr})), Error);
}

TEST(Codec, AttributesBoundVersionsAndDirections) {
    Marked marked;
    marked.old = 7;
    marked.local = 9;
    // Byte by byte: old is 7, the missing ids is the marker 1, the missing price goes out as the
    // five zero bytes of a default record, and the missing bonus is again 1. At version 41 the
    // byte of old falls away.
    EXPECT_EQ(Body(marked, {.protocol_version = 40}), (Bytes{7, 1, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(Body(marked, {.protocol_version = 41}), (Bytes{1, 0, 0, 0, 0, 0, 1}));
    for (const int16_t version : {-1, 10, 50}) EXPECT_TRUE(marked.Attr().IsVersion(version));
    for (const int16_t version : {9, 51}) EXPECT_FALSE(marked.Attr().IsVersion(version));

    EXPECT_EQ(PACKET<C2L_LoginV2>::Attr().GetPacketDirect<PID_C2L>(), PID_C2L::LoginV2);
    EXPECT_THAT([] { PACKET<C2L_LoginV2>::Attr().GetPacketDirect<PID_L2C>(); },
                ThrowsMessage<Error>("Packet Type is not matched : PID_L2C.LoginV2"));
    EXPECT_THAT([] { PACKET<CS_Point>::Attr(); }, ThrowsMessage<Error>("packet type is wrong"));

    List<std::string> names;
    // CheckNames adds the prefixed names to the list, so the second call finds a_old there and
    // takes A_old for the same name: case does not count.
    Marked::kType.CheckNames(names, "a");
    EXPECT_THAT([&] { Marked::kType.CheckNames(names, "A"); }, ThrowsMessage<Error>("Same value name! : A_old"));
}

TEST(PacketLog, RendersEveryShape) {
    Marked marked;
    EXPECT_EQ(PacketLogFormatter::Serialize(marked),
              R"x("Marked":{"old":"0","ids":"null","price":{"price":"null(error)"},"bonus":{"bonus":"null"}})x");
    marked.ids = ShareList<int32_t>({3, -4});
    marked.price = MakeShared<CS_Point>(ePOINT_TYPE::Gem, 5);
    EXPECT_THAT(PacketLogFormatter::Serialize(marked),
                HasSubstr(R"x("ids(2)":["id":"3","id":"-4"],"price":{"point_type":"Gem","point":"5"})x"));

    const auto text = [](const Record& record) { return PacketLogFormatter::SerializeDirect(&record); };
    EXPECT_EQ(text(With<Rows>({ShareList<uint16_t>()})), R"x("Rows":{"value(1)":["value.Value(0)":]})x");
    EXPECT_EQ(text(With<Scores>({{"a", 2}})), R"x("Scores":{"value(1)":{"value.Key":"a","value.Value":"2"}})x");
    EXPECT_EQ(text(With<Blob>({1, 2})), R"("Blob":{"value":"stream_2"})");
    EXPECT_EQ(text(With<Amount>({5, 0, 0, 0x80020000})), R"("Amount":{"value":"-0.05"})");
    EXPECT_EQ(text(With<Flag>(true)), R"("Flag":{"value":"True"})");
    EXPECT_EQ(PacketLogFormatter::SerializeDirect(nullptr), "");
}

TEST(ValueCopy, HonoursMarksAndSharesLists) {
    Marked source;
    source.old = source.local = 1;
    source.ids = ShareList<int32_t>();

    Marked target;
    // With the tag Shop, local is held back; without a tag it is copied and old stays behind. Copy
    // takes no notice of the marks. The list in ids is shared, not duplicated.
    ValueCopyFormatter::Serialize(source, target, "Shop");
    EXPECT_EQ(target.ids, source.ids);
    EXPECT_EQ(target.local, 0);
    ValueCopyFormatter::Serialize(source, target);
    EXPECT_EQ(target.local, 1);
    EXPECT_EQ(target.old, 0);
    ValueCopyFormatter::Copy(source, target);
    EXPECT_EQ(target.old, 1);

    const auto points = With<Points>({nullptr, MakeShared<CS_Point>()});
    Points copy;
    ValueCopyFormatter::Copy(points, copy);
    EXPECT_EQ(copy.value, points.value);
}

TEST(ValueCopy, RefusesFieldsThatDoNotCorrespond) {
    CS_CardPieceData full;
    CS_CardPieceShortData brief;
    full.card_idn = 4;
    EXPECT_THAT(
        [&] { ValueCopyFormatter::Serialize(full, brief); },
        ThrowsMessage<Error>("product_piece_count doesn't exist in CS_CardPieceShortData from CS_CardPieceData"));
    EXPECT_THAT([&] { ValueCopyFormatter::Serialize(brief, full); },
                ThrowsMessage<Error>("product_piece_count doesn't exist in CS_CardPieceShortData"));
    EXPECT_EQ(brief.card_idn, 0);

    Text text;
    // The filter lets just string fields through, so the bool in Flag is refused by name. Without
    // a filter the copy still fails, as a bool does not fit a string.
    const auto only_texts = [](const ValueInfo& field) { return field.valueType->kind == ValueKind::String; };
    EXPECT_THAT([&] { ValueCopyFormatter::Serialize(Flag(), text, only_texts); },
                ThrowsMessage<Error>("value is not copyable in Flag"));
    EXPECT_THROW(ValueCopyFormatter::Serialize(Flag(), text), Error);
}

TEST(RecordJson, FaultsNameTheirPlace) {
    // Each pair holds the input and a part of the message it must cause. The path counts list
    // positions from zero, so [1] is the second record, and 2147483648 is one past the largest
    // signed 32-bit integer.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"update_point_list": [{}, {"pont": 1}]})", "CS_RewardApplyData.update_point_list[1].pont: no such field"},
        {R"({"update_point_list": [{"point_type": "Silver"}]})", "\"Silver\" is no ePOINT_TYPE"},
        {R"({"update_point_list": [null]})", "update_point_list[0]: an object is expected"},
        {R"({"remove_card_list": [2147483648]})", "remove_card_list[0]: 2147483648 is out of range"},
        {R"({"flags": -1})", "flags: -1 is out of range"},
        {R"({"remove_card_list": 3})", "an array is expected"},
    };
    for (const auto& entry : cases) {
        EXPECT_THAT([&] { FromJson<CS_RewardApplyData>(Json::Parse(entry.first)); },
                    ThrowsMessage<Error>(HasSubstr(entry.second)));
    }
}

TEST(RecordJson, SampleTimesFollowTheClockGiven) {
    const auto read = [](const char* text) {
        Json json;
        json.Set("value", text);
        return FromJson<Time>(json, {.now = DateTime(2024, 5, 1, 12)})->value;
    };
    // now keeps the time of day, today starts at midnight: two days on is 3 May 00:00, and an hour
    // less 30 minutes makes 00:30. A number without a unit is refused.
    EXPECT_EQ(read("now-90s"), DateTime(2024, 5, 1, 11, 58, 30));
    EXPECT_EQ(read("today+2d+1h-30m"), DateTime(2024, 5, 3, 0, 30));
    EXPECT_EQ(read("max"), DateTime::MaxValue());
    EXPECT_THROW(read("now+3"), Error);
}

TEST(RecordJson, BoardRecordsKeepTheirExactKeys) {
    CardDiscussion::CD_RecommendDiscussion request;
    // 2 to the 53rd plus 1, the first whole number that a double cannot hold; passing through one
    // would turn the last digit into 2.
    request.account_idx = 9007199254740993;
    request.public_key = "k";
    EXPECT_EQ(
        ToJson(request).ToString(),
        R"({"account_idx":9007199254740993,"comment_idx":0,"public_key":"k","world_idn":0,"set_recommend":false})");

    const Json json = Json::Parse(
        R"({"ErrorCode": 50101, "ErrorMsg": null, "Elapsed": 3, "BestInfo": null, "DisscussionInfo": [{"Score": 4}]})");
    const auto reply = FromJson<CardDiscussion::CD_GetDiscussionAck>(json, {.ignore_unknown_keys = true});
    EXPECT_EQ(reply->ErrorCode, 50101);
    EXPECT_EQ(reply->DisscussionInfo[0]->Score, 4);
}

}  // namespace codec_test
}  // namespace zqd::VRL
