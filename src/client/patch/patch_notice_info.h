#pragma once

#include <string>

namespace zqd {

// The notice of a patch list: while the server has one, nothing is downloaded.
class PatchNoticeInfo {
public:
    PatchNoticeInfo(std::string message, std::string url) : mMessage(std::move(message)), mUrl(std::move(url)) {}

    const std::string& Message() const { return mMessage; }
    const std::string& Url() const { return mUrl; }
    bool IsValid() const { return !mMessage.empty(); }

private:
    std::string mMessage;
    std::string mUrl;
};

}  // namespace zqd
