/*
 * Turns a request for a tween into a GameTween by way of a table of named arguments. The typed
 * overloads pack their parameters into a table and call the table overload, which hands Create the
 * words for regist, type and method. Create cleans the table, settles the easing and passes it to
 * Launch, which fills in an id and a target and builds the object. ValueTo checks its arguments
 * first and can return null. New ids come from one random generator, which SeedIds can restart.
 */
#include <random>

#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "ui/anim/game_tween.h"

namespace zqd {
namespace {

Shared<GameTween> Create(GameTween::Target target, GameTween::Table& given, const char* regist, std::string type,
                         const char* method) {
    GameTween::Table args = GameTween::CleanArgs(given);
    // A punch overwrites any easing the caller gave, while the four types below take linear only
    // when the caller named none. A move, scale, rotate or shake gets no easing here.
    if (type == "punch") args["easetype"] = GameTween::EaseType::punch;
    if (type == "value" || type == "fade" || type == "color" || type == "audio") {
        args.try_emplace("easetype", GameTween::EaseType::linear);
    }
    // Written after cleaning, so these three replace entries of the same name from the caller.
    args["regist"] = regist;
    args["type"] = type;
    args["method"] = method;
    return GameTween::Launch(target, std::move(args));
}

// Int and double need no case, because ValueTo runs CleanArgs first and both are floats by then.
// The words must match the list in GenerateValueTargets; null means that the type cannot be
// interpolated.
const char* ValueMethod(const GameTween::Argument& from) {
    if (std::holds_alternative<Vector2>(from)) return "vector2";
    if (std::holds_alternative<Vector3>(from)) return "vector3";
    if (std::holds_alternative<Rect>(from)) return "rect";
    if (std::holds_alternative<float>(from)) return "float";
    return std::holds_alternative<Color>(from) ? "color" : nullptr;
}

}  // namespace

// Reads the list as key, value, key, value: {"time", 2, "delay", 1} gives two entries. An odd
// count is logged and gives no table, an empty list gives an empty one, and a repeated key keeps
// its last value.
std::optional<GameTween::Table> GameTween::Hash(const List<Argument>& items) {
    if (items.Count() % 2 != 0) {
        LogError("Tween Error: Hash requires an even number of arguments!");
        return std::nullopt;
    }
    Table table;
    // Each key must hold a std::string, otherwise std::get throws.
    for (int i = 0; i < items.Count(); i += 2) table[std::get<std::string>(items[i])] = items[i + 1];
    return table;
}

// Lowercases keys and turns ints and doubles into floats, so later lookups need one spelling and
// one number type: {"Time", 2} becomes {"time", 2.0f}. Keys that differ only in case merge, and
// the one met last wins. The numbers in `args` itself are converted too.
GameTween::Table GameTween::CleanArgs(Table& args) {
    Table clean;
    for (auto& [key, value] : args) {
        if (const int* number = std::get_if<int>(&value)) value = static_cast<float>(*number);
        if (const double* number = std::get_if<double>(&value)) value = static_cast<float>(*number);
        clean[ToLower(key)] = value;
    }
    return clean;
}

GameTween::Table& GameTween::AddArgument(Table& args, const std::string& key, Argument value) {
    args[key] = std::move(value);
    return args;
}

Shared<GameTween> GameTween::Launch(Target target, Table args) {
    // Tested first instead of using try_emplace, whose argument would be computed anyway and draw
    // from the generator even when an id was given.
    if (!args.contains("id")) args["id"] = GenerateID();
    // A caller's own "target" entry stays in the table, though the constructor still receives the
    // `target` parameter.
    args.try_emplace("target", target);
    return MakeShared<GameTween>(target, std::move(args));
}

namespace {

std::mt19937_64& IdSource() {
    static std::mt19937_64 source(std::random_device{}());
    return source;
}

}  // namespace

// From here on, the same seed gives the same run of ids.
void GameTween::SeedIds(uint64_t seed) {
    IdSource().seed(seed);
}

// Fills each x with a random hex digit and keeps the dashes, the 4 and the a, which gives the
// shape of a version 4 UUID. Sixteen divides the generator's range evenly, so no digit is
// favoured.
std::string GameTween::GenerateID() {
    std::mt19937_64& source = IdSource();
    std::string id = "xxxxxxxx-xxxx-4xxx-axxx-xxxxxxxxxxxx";
    for (char& digit : id) {
        if (digit == 'x') digit = "0123456789abcdef"[source() % 16];
    }
    return id;
}

Shared<GameTween> GameTween::ValueTo(Target target, Table args) {
    // Cleaned before the checks, which look for lowercase keys and floats. Create cleans again,
    // which changes nothing more.
    args = CleanArgs(args);
    if (!args.contains("from") || !args.contains("to")) {
        LogError("GameTween Error: ValueTo() requires a 'from' and 'to' property");
        return nullptr;
    }
    // The type of "from" alone picks the method; "to" is not compared with it.
    if (const char* method = ValueMethod(args["from"])) return Create(target, args, "ValueTo", "value", method);
    LogError(
        "GameTween Error: ValueTo() only works with interpolating Vector3s, Vector2s, floats, ints, Rects and Colors!");
    return nullptr;
}

Shared<GameTween> GameTween::AudioTo(Target target, Table args) {
    return Create(target, args, "AudioTo", "audio", "to");
}

Shared<GameTween> GameTween::AudioTo(Target target, float volume, float pitch, float time) {
    return AudioTo(target, {{"volume", volume}, {"pitch", pitch}, {"time", time}});
}

Shared<GameTween> GameTween::MoveTo(Target target, Vector3 position, float time, EaseType ease, bool is_local) {
    return MoveTo(target, {{"position", position}, {"time", time}, {"easetype", ease}, {"islocal", is_local}});
}

Shared<GameTween> GameTween::MoveTo(Target target, Table args) {
    return Create(target, args, "MoveTo", "move", "to");
}

Shared<GameTween> GameTween::MoveTo(Target target, Vector3 position, float time) {
    return MoveTo(target, {{"position", position}, {"time", time}});
}

Shared<GameTween> GameTween::ScaleTo(Target target, Table args) {
    return Create(target, args, "ScaleTo", "scale", "to");
}

Shared<GameTween> GameTween::ScaleTo(Target target, Vector3 scale, float time) {
    return ScaleTo(target, {{"scale", scale}, {"time", time}});
}

Shared<GameTween> GameTween::RotateTo(Target target, Table args) {
    return Create(target, args, "RotateTo", "rotate", "to");
}

Shared<GameTween> GameTween::RotateTo(Target target, Vector3 rotation, float time) {
    return RotateTo(target, {{"rotation", rotation}, {"time", time}});
}

// For shakes and punches the method names what moves, where the other tweens say "to".
Shared<GameTween> GameTween::ShakePosition(Target target, Table args) {
    return Create(target, args, "ShakePosition", "shake", "position");
}

Shared<GameTween> GameTween::ShakePosition(Target target, Vector3 amount, float time) {
    return ShakePosition(target, {{"amount", amount}, {"time", time}});
}

Shared<GameTween> GameTween::ShakeScale(Target target, Table args) {
    return Create(target, args, "ShakeScale", "shake", "scale");
}

Shared<GameTween> GameTween::ShakeScale(Target target, Vector3 amount, float time) {
    return ShakeScale(target, {{"amount", amount}, {"time", time}});
}

Shared<GameTween> GameTween::ShakeRotation(Target target, Table args) {
    return Create(target, args, "ShakeRotation", "shake", "rotation");
}

Shared<GameTween> GameTween::ShakeRotation(Target target, Vector3 amount, float time) {
    return ShakeRotation(target, {{"amount", amount}, {"time", time}});
}

Shared<GameTween> GameTween::PunchPosition(Target target, Table args) {
    return Create(target, args, "PunchPosition", "punch", "position");
}

Shared<GameTween> GameTween::PunchPosition(Target target, Vector3 amount, float time) {
    return PunchPosition(target, {{"amount", amount}, {"time", time}});
}

Shared<GameTween> GameTween::PunchRotation(Target target, Table args) {
    return Create(target, args, "PunchRotation", "punch", "rotation");
}

Shared<GameTween> GameTween::PunchRotation(Target target, Vector3 amount, float time) {
    return PunchRotation(target, {{"amount", amount}, {"time", time}});
}

Shared<GameTween> GameTween::PunchScale(Target target, Table args) {
    return Create(target, args, "PunchScale", "punch", "scale");
}

Shared<GameTween> GameTween::PunchScale(Target target, Vector3 amount, float time) {
    return PunchScale(target, {{"amount", amount}, {"time", time}});
}

Shared<GameTween> GameTween::FadeTo(Target target, Table args) {
    return Create(target, args, "FadeTo", "fade", "to");
}

Shared<GameTween> GameTween::FadeTo(Target target, float alpha, float time) {
    return FadeTo(target, {{"alpha", alpha}, {"time", time}});
}

Shared<GameTween> GameTween::ColorTo(Target target, Table args) {
    return Create(target, args, "ColorTo", "color", "to");
}

Shared<GameTween> GameTween::ColorTo(Target target, Color color, float time) {
    return ColorTo(target, {{"color", color}, {"time", time}});
}

}  // namespace zqd
