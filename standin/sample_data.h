#pragma once

#include <map>
#include <string>

#include "base/json.h"
#include "base/shared.h"
#include "net/codec/record.h"
#include "net/local_ports.h"

namespace zqd::standin {

class Clock;

// The JSON files of the data folder. In them "$(http)" and its like stand for the stand-in's ports
// (with their quotes, if the text is nothing else), and a date may be "now+2h" or "today-1d".
class SampleData {
public:
    SampleData(std::string folder, const LocalPorts& ports, const Clock& clock)
        : folder_(std::move(folder)), ports_(ports), clock_(clock) {}

    const std::string& Folder() const { return folder_; }

    // By the path below the folder, without ".json". Null when there is no such file.
    const Json& Find(const std::string& name);
    Json Parse(const std::string& text, const std::string& source = {}) const;
    void Fill(const Json& json, VRL::Record& record) const;

    // A new record from a file, which must exist.
    template <class T>
    Shared<T> Load(const std::string& name) {
        Shared<T> record = MakeShared<T>();
        Load(name, *record);
        return record;
    }
    void Load(const std::string& name, VRL::Record& record);

private:
    std::string folder_;
    const LocalPorts& ports_;
    const Clock& clock_;
    std::map<std::string, Json> files_;
};

}  // namespace zqd::standin
