// The login reply encoded and decoded by the codec, and the same fields by Protocol Buffers in a schema that the
// packets' descriptions write, every field present. Each runs with a second thread in the process, as the client
// always has one, so that the counts and the heap take the paths that they take there.
#include <benchmark/benchmark.h>
#include <google/protobuf/arena.h>

#include <chrono>
#include <thread>

#include "bench/allocations.h"
#include "bench/proto_message.h"
#include "login.pb.h"

#include "net/codec/packet_read_formatter.h"
#include "net/codec/packet_write_formatter.h"
#include "net/packets/account_login.h"
#include "net/packets/card.h"
#include "net/packets/packet_ids.h"

namespace zqd {
namespace {

constexpr VRL::PacketFormatterConfig kConfig{.protocol_version = PacketVersion::Version};

// A thread that waits for the rest of the process's life. Once it has begun, the process no longer counts as one of a
// single thread, whatever ends later.
void KeepSecondThread() {
    static const bool begun = [] {
        std::thread([] {
            for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
        }).detach();
        return true;
    }();
    (void)begun;
}

Shared<CS_CardData> MakeCard(int idn) {
    const auto card = MakeShared<CS_CardData>();
    card->card_idn = idn;
    card->level = 40;
    card->maked_card_time = DateTime(2024, 5, 1);
    if (idn % 4 != 0) return card;

    const auto weapon = MakeShared<CS_EquipmentExpandData>();
    weapon->upgrade_data = MakeShared<CS_EquipmentUpgradeData>();
    weapon->equip_skill_list = ShareList<Shared<CS_EquipmentSkillData>>({MakeShared<CS_EquipmentSkillData>()});
    card->equipment_list = ShareList<Shared<CS_EquipmentExpandData>>({weapon});
    return card;
}

// Nearly fills a frame. Every fourth card is armed.
G2C_AccountLoginAck MakeLoginReply() {
    G2C_AccountLoginAck reply;
    reply.nick_name = "Aldric";
    for (int idn = 1; idn <= 340; ++idn) {
        reply.card_data_list.Add(MakeCard(idn));
        reply.card_piece_list.Add(MakeShared<CS_CardPieceData>());
        reply.card_maked_list.Add(MakeShared<CS_CardMakedRecordData>());
    }
    return reply;
}

// Allocations through operator new for each turn, counted from `before`.
void ReportAllocations(benchmark::State& state, int64_t before) {
    state.counters["allocations"] = {static_cast<double>(AllocationCount() - before),
                                     benchmark::Counter::kAvgIterations};
}

void Report(benchmark::State& state, const Bytes& frame) {
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(frame.size()));
    state.counters["frame_bytes"] = static_cast<double>(frame.size());
}

void EncodeLogin(benchmark::State& state) {
    KeepSecondThread();
    const G2C_AccountLoginAck reply = MakeLoginReply();
    const int64_t before = AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(VRL::PacketWriteFormatter::Serialize(reply, kConfig));
    ReportAllocations(state, before);
    Report(state, VRL::PacketWriteFormatter::Serialize(reply, kConfig));
}
BENCHMARK(EncodeLogin)->Name("net/encode_login");

void DecodeLogin(benchmark::State& state) {
    KeepSecondThread();
    const Bytes frame = VRL::PacketWriteFormatter::Serialize(MakeLoginReply(), kConfig);
    const int64_t before = AllocationCount();
    for (auto _ : state) {
        VRL::WireReader body(ByteSpan(frame).subspan(4));
        benchmark::DoNotOptimize(VRL::PacketReadFormatter::Serialize<G2C_AccountLoginAck>(body, kConfig));
    }
    ReportAllocations(state, before);
    Report(state, frame);
}
BENCHMARK(DecodeLogin)->Name("net/decode_login");

zqd_proto::G2C_AccountLoginAck MakeLoginMessage() {
    const G2C_AccountLoginAck reply = MakeLoginReply();
    zqd_proto::G2C_AccountLoginAck message;
    FillMessage(G2C_AccountLoginAck::kType, &reply, kConfig.protocol_version, message);
    return message;
}

void ReportMessage(benchmark::State& state, const std::string& encoded) {
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(encoded.size()));
    state.counters["message_bytes"] = static_cast<double>(encoded.size());
}

void ProtoEncodeLogin(benchmark::State& state) {
    KeepSecondThread();
    const zqd_proto::G2C_AccountLoginAck message = MakeLoginMessage();
    const int64_t before = AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(message.SerializeAsString());
    ReportAllocations(state, before);
    ReportMessage(state, message.SerializeAsString());
}
BENCHMARK(ProtoEncodeLogin)->Name("net/proto_encode_login");

void ProtoDecodeLogin(benchmark::State& state) {
    KeepSecondThread();
    const std::string encoded = MakeLoginMessage().SerializeAsString();
    const int64_t before = AllocationCount();
    for (auto _ : state) {
        zqd_proto::G2C_AccountLoginAck message;
        if (!message.ParseFromString(encoded)) state.SkipWithError("The message does not parse");
        benchmark::DoNotOptimize(message);
    }
    ReportAllocations(state, before);
    ReportMessage(state, encoded);
}
BENCHMARK(ProtoDecodeLogin)->Name("net/proto_decode_login");

// Into a fresh arena, which lays the message's records in its blocks as the codec lays a list's records in one: the
// peer of the codec's decoding. The arena's freeing is timed, as the message's is above.
void ProtoDecodeLoginArena(benchmark::State& state) {
    KeepSecondThread();
    const std::string encoded = MakeLoginMessage().SerializeAsString();
    const int64_t before = AllocationCount();
    for (auto _ : state) {
        google::protobuf::Arena arena;
        auto* message = google::protobuf::Arena::CreateMessage<zqd_proto::G2C_AccountLoginAck>(&arena);
        if (!message->ParseFromString(encoded)) state.SkipWithError("The message does not parse");
        benchmark::DoNotOptimize(message);
    }
    ReportAllocations(state, before);
    ReportMessage(state, encoded);
}
BENCHMARK(ProtoDecodeLoginArena)->Name("net/proto_decode_login_arena");

}  // namespace
}  // namespace zqd
