#pragma once

#include <string>

#include "base/list.h"
#include "client/patch/patch_enums.h"

namespace zqd {

class XmlNode;

// The pictures or pages of a patch list that are shown while its files download.
class PatchWaitingInfo {
public:
    class WaitValueData {
    public:
        WaitValueData(const XmlNode& node, const std::string& base_url);

        const std::string& Value() const { return mValue; }
        float ShowTime() const { return mShowTime; }
        const std::string& URL() const { return mURL; }
        bool IsValid() const { return !mValue.empty() && mShowTime > 0; }
        std::string GetURL() const;

    private:
        std::string mValue;
        float mShowTime = 2;
        std::string mURL;
    };

    // From the "Waiting" element; only its valid items are kept.
    explicit PatchWaitingInfo(const XmlNode& node);

    eZQDPatch_WaitingType WaitType() const { return mWaitType; }
    const std::string& BaseURL() const { return mBaseURL; }
    const List<WaitValueData>& ValueDataList() const { return mValueDataList; }
    bool IsValid() const {
        return mWaitType != eZQDPatch_WaitingType::None && !mBaseURL.empty() && !mValueDataList.IsEmpty();
    }

private:
    eZQDPatch_WaitingType mWaitType = eZQDPatch_WaitingType::None;
    std::string mBaseURL;
    List<WaitValueData> mValueDataList;
};

}  // namespace zqd
