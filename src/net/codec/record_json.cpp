#include "net/codec/record_json.h"

#include <charconv>

#include "base/error.h"
#include "base/version.h"
#include "net/codec/record_type.h"
#include "net/codec/value_text.h"

namespace zqd::VRL {
namespace {

constexpr const char* kNoJsonForm = "this kind of value has no JSON form";

Json ValueToJson(const ValueType& type, const void* value);

Json RecordToJson(const RecordType& type, const void* record) {
    Json object = Json::Object();
    type.ForEachField([&](const ValueInfo& field) {
        if (field.value_attr.IsSerializable()) object.Set(field.name, ValueToJson(*field.valueType, field.In(record)));
    });
    return object;
}

Json DatetimeToJson(DateTime time) {
    const bool is_whole = time.Ticks() % TimeSpan::kTicksPerSecond == 0;
    return is_whole ? time.ToString() : time.ToString("yyyy-MM-dd HH:mm:ss.fffffff");
}

Json ValueToJson(const ValueType& type, const void* value) {
    if (type.enumeration) return ValueText(type, value);
    switch (type.kind) {
        case ValueKind::Boolean: return ValueAt<bool>(value);
        case ValueKind::UInt64: return ValueAt<uint64_t>(value);
        case ValueKind::Single: return static_cast<double>(ValueAt<float>(value));
        case ValueKind::Double: return ValueAt<double>(value);
        case ValueKind::Datetime: return DatetimeToJson(ValueAt<DateTime>(value));
        case ValueKind::String:
        case ValueKind::Version: return ValueText(type, value);
        case ValueKind::Record: return RecordToJson(*type.record, value);
        case ValueKind::Holder: return type.contents(value) ? ValueToJson(*type.element, type.contents(value)) : Json();
        case ValueKind::List: {
            Json array = Json::Array();
            type.ForEachElement(value, [&](const void* item) { array.Add(ValueToJson(*type.element, item)); });
            return array;
        }
        default:
            if (!type.IsInteger()) throw Error(kNoJsonForm);
            return type.LoadInteger(value);
    }
}

std::optional<DateTime> AddOffsets(DateTime time, std::string_view offsets) {
    while (!offsets.empty()) {
        if (offsets[0] != '+' && offsets[0] != '-') return std::nullopt;
        uint32_t amount = 0;
        const char* end = offsets.data() + offsets.size();
        const auto [unit, failure] = std::from_chars(offsets.data() + 1, end, amount);
        if (failure != std::errc() || unit == end) return std::nullopt;

        const double count = offsets[0] == '-' ? -1.0 * amount : amount;
        switch (*unit) {
            case 'd': time = time.AddDays(count); break;
            case 'h': time = time.AddHours(count); break;
            case 'm': time = time.AddMinutes(count); break;
            case 's': time = time.AddSeconds(count); break;
            default: return std::nullopt;
        }
        offsets = std::string_view(unit + 1, end);
    }
    return time;
}

std::optional<DateTime> ParseSampleTime(std::string_view text, DateTime now) {
    if (text == "min") return DateTime::MinValue();
    if (text == "max") return DateTime::MaxValue();
    if (text.starts_with("now")) return AddOffsets(now, text.substr(3));
    if (text.starts_with("today")) return AddOffsets(now.Date(), text.substr(5));
    return std::nullopt;
}

class JsonReader {
public:
    explicit JsonReader(const JsonReadOptions& options) : options_(options) {}

    // After a failure, where it happened.
    const std::string& Path() const { return path_; }

    void ReadRecord(const Json& json, const RecordType& type, void* record) {
        if (!json.IsObject()) throw Error("an object is expected");
        for (const Json::Member& member : json.Members()) {
            const size_t parent = Enter("." + member.name);
            const ValueInfo* field = type.FindField(member.name);
            if (field && field->value_attr.IsSerializable()) {
                ReadField(member.value, *field->valueType, field->In(record));
            } else if (!options_.ignore_unknown_keys) {
                throw Error(std::string("no such field in ") + type.name);
            }
            path_.resize(parent);
        }
    }

private:
    size_t Enter(const std::string& step) {
        path_ += step;
        return path_.size() - step.size();
    }

    // Null makes a holder absent and a list empty, and leaves a single value as it is.
    void ReadField(const Json& json, const ValueType& type, void* value) {
        if (!json.IsNull()) return ReadValue(json, type, value);
        if (type.refill) type.refill(value, 0);
    }

    void ReadValue(const Json& json, const ValueType& type, void* value) {
        if (type.IsInteger()) return ReadInteger(json, type, value);
        switch (type.kind) {
            case ValueKind::Boolean: ValueAt<bool>(value) = json.AsBool(); return;
            case ValueKind::Single: ValueAt<float>(value) = static_cast<float>(json.AsDouble()); return;
            case ValueKind::Double: ValueAt<double>(value) = json.AsDouble(); return;
            case ValueKind::String: ValueAt<std::string>(value) = json.AsString(); return;
            case ValueKind::Datetime: ValueAt<DateTime>(value) = ReadDatetime(json.AsString()); return;
            case ValueKind::Version: ValueAt<Version>(value) = Version::Parse(json.AsString()); return;
            case ValueKind::Record: return ReadRecord(json, *type.record, value);
            case ValueKind::Holder: return ReadValue(json, *type.element, type.refill(value, 1));
            case ValueKind::List: return ReadList(json, type, value);
            default: throw Error(kNoJsonForm);
        }
    }

    void ReadList(const Json& json, const ValueType& type, void* list) {
        if (!json.IsArray()) throw Error("an array is expected");
        int index = 0;
        type.FillElements(list, json.Count(), [&](void* item) {
            const size_t parent = Enter("[" + std::to_string(index) + "]");
            ReadValue(json[index++], *type.element, item);
            path_.resize(parent);
        });
    }

    static void ReadInteger(const Json& json, const ValueType& type, void* value) {
        if (type.enumeration && json.IsString()) {
            const std::optional<int64_t> member = type.enumeration().Parse(json.AsString(), LetterCase::Exact);
            if (!member) throw Error(json.ToString() + " is no " + type.enumeration().Name());
            return type.StoreInteger(value, *member);
        }
        const int64_t number = type.kind == ValueKind::UInt64 ? static_cast<int64_t>(json.AsUInt64()) : json.AsInt64();
        if (type.LoadInteger(&number) != number) throw Error(json.ToString() + " is out of range");
        type.StoreInteger(value, number);
    }

    DateTime ReadDatetime(const std::string& text) const {
        const std::optional<DateTime> sample = options_.now ? ParseSampleTime(text, *options_.now) : std::nullopt;
        return sample ? *sample : DateTime::Parse(text);
    }

    const JsonReadOptions& options_;
    std::string path_;
};

}  // namespace

Json ToJson(const Record& record) {
    return RecordToJson(record.GetType(), &record);
}

void ReadJson(const Json& json, Record& record, const JsonReadOptions& options) {
    JsonReader reader(options);
    try {
        reader.ReadRecord(json, record.GetType(), &record);
    } catch (const Error& failure) {
        throw Error(record.GetType().name + reader.Path() + ": " + failure.what());
    }
}

}  // namespace zqd::VRL
