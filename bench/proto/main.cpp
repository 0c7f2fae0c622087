// Prints the Protocol Buffers schema of the login reply, from the packets' own field descriptions, for the benchmark
// that measures the codec beside Protocol Buffers. Every single field is optional, so that a message that sets them
// all carries them all, as the codec's frame does.
#include <iostream>
#include <set>
#include <string>

#include "bench/proto/wire_fields.h"
#include "net/packets/account_login.h"
#include "net/packets/packet_ids.h"

namespace zqd::proto_schema {
namespace {

class Schema {
public:
    explicit Schema(int16_t version) : version_(version) {}

    void AddRecord(const VRL::RecordType& type) {
        if (!written_.insert(type.name).second) return;
        std::string body;
        int number = 0;
        for (const VRL::ValueInfo* field : WireFields(type, version_)) {
            body += "  " + Field(*field->valueType, field->name, ++number, std::string(type.name) + "_" + field->name);
        }
        text_ += "message " + std::string(type.name) + " {\n" + body + "}\n\n";
    }

    const std::string& Text() const { return text_; }

private:
    // One field line. `place` names the messages that the field needs of its own.
    std::string Field(const VRL::ValueType& held, const std::string& name, int number, const std::string& place) {
        const VRL::ValueType& type = Unheld(held);
        const std::string tail = " " + name + " = " + std::to_string(number) + ";\n";
        if (type.kind == VRL::ValueKind::List) return "repeated " + ElementName(*type.element, place + "_Item") + tail;
        if (type.kind == VRL::ValueKind::Dictionary) {
            const std::string entry = place + "_Entry";
            text_ += "message " + entry + " {\n  " + Field(*type.key, "key", 1, entry + "_key") + "  " +
                     Field(*type.element, "value", 2, entry + "_value") + "}\n\n";
            return "repeated " + entry + tail;
        }
        return "optional " + ElementName(type, place) + tail;
    }

    // The name of a single value's type, or of the message that holds a list or a dictionary.
    std::string ElementName(const VRL::ValueType& held, const std::string& place) {
        const VRL::ValueType& type = Unheld(held);
        if (type.kind == VRL::ValueKind::Record) {
            AddRecord(*type.record);
            return type.record->name;
        }
        if (type.kind != VRL::ValueKind::List && type.kind != VRL::ValueKind::Dictionary) return ScalarName(type);
        text_ += "message " + place + " {\n  " + Field(type, "value", 1, place + "_value") + "}\n\n";
        return place;
    }

    const int16_t version_;
    std::set<std::string> written_;
    std::string text_;
};

}  // namespace
}  // namespace zqd::proto_schema

int main() {
    zqd::proto_schema::Schema schema(zqd::PacketVersion::Version);
    schema.AddRecord(zqd::G2C_AccountLoginAck::kType);
    std::cout << "// Written by zqd-proto-schema from the packets' field descriptions.\nsyntax = \"proto2\";\n"
                 "package zqd_proto;\noption optimize_for = SPEED;\n\n"
              << schema.Text();
}
