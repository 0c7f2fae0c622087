/*
 * Reads JSON samples from the folder, puts the ports into their text before parsing, and fills
 * records from them with the clock's time as now.
 */
#include "standin/sample_data.h"

#include "base/files.h"
#include "base/guards.h"
#include "base/text.h"
#include "net/codec/record_json.h"
#include "standin/clock.h"

namespace zqd::standin {

const Json& SampleData::Find(const std::string& name) {
    if (const auto known = files_.find(name); known != files_.end()) return known->second;
    const std::optional<std::string> path = JoinInside(folder_, name + ".json");
    // A missing file is remembered as null too, so one added later is not seen.
    return files_[name] = path && FileExists(*path) ? Parse(ReadTextFile(*path), *path) : Json();
}

Json SampleData::Parse(const std::string& text, const std::string& source) const {
    std::string unquoted = text;
    for (const std::string mark : {"$(login)", "$(game)", "$(content)", "$(http)"}) {
        // Only a mark that fills its whole string loses the quotes: with port 8080, "$(http)"
        // becomes the number 8080, while a mark inside a longer text stays in its string.
        unquoted = Replace(unquoted, '"' + mark + '"', mark);
    }
    return Json::Parse(ports_.Expand(std::move(unquoted)), source);
}

void SampleData::Fill(const Json& json, VRL::Record& record) const {
    VRL::ReadJson(json, record, {.now = clock_.Now()});
}

void SampleData::Load(const std::string& name, VRL::Record& record) {
    const Json& json = Find(name);
    if (json.IsNull()) throw Error("There is no sample file " + name + ".json");
    try {
        Fill(json, record);
    } catch (const Error& failure) {
        throw Error(name + ".json: " + failure.what());
    }
}

}  // namespace zqd::standin
