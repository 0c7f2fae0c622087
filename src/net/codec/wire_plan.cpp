#include "net/codec/wire_plan.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

namespace zqd::VRL {
namespace {

using Op = WireStep::Op;

// The kinds whose wire form is their bytes in memory.
bool IsRaw(ValueKind kind, bool with_booleans) {
    switch (kind) {
        case ValueKind::Boolean: return with_booleans;
        case ValueKind::SByte:
        case ValueKind::Byte:
        case ValueKind::Int16:
        case ValueKind::UInt16:
        case ValueKind::Int32:
        case ValueKind::UInt32:
        case ValueKind::Single:
        case ValueKind::Int64:
        case ValueKind::UInt64:
        case ValueKind::Double:
        case ValueKind::Decimal: return true;
        default: return false;
    }
}

Op OpOf(ValueKind kind) {
    switch (kind) {
        case ValueKind::Boolean: return Op::Boolean;
        case ValueKind::Char: return Op::Char;
        case ValueKind::String: return Op::String;
        case ValueKind::Datetime: return Op::Datetime;
        case ValueKind::Version: return Op::Version;
        case ValueKind::Ip: return Op::Ip;
        case ValueKind::Stream: return Op::Stream;
        case ValueKind::Record: return Op::Record;
        case ValueKind::Holder: return Op::Holder;
        case ValueKind::List: return Op::List;
        case ValueKind::Dictionary: return Op::Dictionary;
        default: return Op::Bytes;
    }
}

class Plans {
public:
    static Plans& Instance() {
        static Plans plans;
        return plans;
    }

    const WirePlan& Of(const RecordType& type, int16_t version, bool for_writing) {
        const std::lock_guard lock(mutex_);
        return Find(type, version, for_writing);
    }

private:
    // The plan is entered before its steps are worked out, so that a record that holds its own kind finds it.
    const WirePlan& Find(const RecordType& type, int16_t version, bool for_writing) {
        auto [place, is_new] = plans_.try_emplace({&type, version, for_writing});
        if (!is_new) return *place->second;
        place->second = std::make_unique<WirePlan>();
        WirePlan& plan = *place->second;
        type.ForEachField([&](const ValueInfo& field) {
            const PacketValueAttribute& attribute = field.value_attr;
            if (!attribute.IsSerializable() || !attribute.IsVersion(version)) return;
            WireStep step = Step(*field.valueType, version, for_writing);
            step.offset = field.offset;
            if (step.op == Op::Holder) {
                step.is_field = true;
                step.nullable = attribute.IsNullable();
            }
            std::vector<WireStep>& steps = plan.steps;
            if (step.op == Op::Bytes && !steps.empty() && steps.back().op == Op::Bytes &&
                steps.back().offset + steps.back().size == step.offset) {
                steps.back().size += step.size;
            } else {
                steps.push_back(step);
            }
        });
        return plan;
    }

    WireStep Step(const ValueType& type, int16_t version, bool for_writing) {
        WireStep step{.op = OpOf(type.kind), .type = &type};
        if (IsRaw(type.kind, for_writing)) {
            step.op = Op::Bytes;
            step.size = static_cast<uint32_t>(type.size);
        }
        if (type.kind == ValueKind::Record) step.record = &Find(*type.record, version, for_writing);
        if (type.kind == ValueKind::Holder || type.kind == ValueKind::List || type.kind == ValueKind::Dictionary) {
            step.element = &Keep(Step(*type.element, version, for_writing));
            step.record = step.element->record;
        }
        if (type.kind == ValueKind::Holder && type.element->kind == ValueKind::Record) {
            // Made once, and only ever read.
            WirePlan& held = const_cast<WirePlan&>(*step.record);
            if (!held.default_record) held.default_record = type.element->record->Create();
        }
        if (type.kind == ValueKind::Dictionary) step.key = &Keep(Step(*type.key, version, for_writing));
        return step;
    }

    const WireStep& Keep(const WireStep& step) { return steps_.emplace_back(step); }

    std::mutex mutex_;
    std::map<std::tuple<const RecordType*, int16_t, bool>, std::unique_ptr<WirePlan>> plans_;
    // The steps of elements, keys and held values. A deque does not move them.
    std::deque<WireStep> steps_;
};

}  // namespace

const WirePlan& WritePlanOf(const RecordType& type, int16_t protocol_version) {
    return Plans::Instance().Of(type, protocol_version, true);
}

const WirePlan& ReadPlanOf(const RecordType& type, int16_t protocol_version) {
    return Plans::Instance().Of(type, protocol_version, false);
}

}  // namespace zqd::VRL
