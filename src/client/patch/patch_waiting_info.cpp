/*
 * Reads a waiting element into a list of timed items, each of which takes the list's base address
 * unless it names its own.
 */
#include "client/patch/patch_waiting_info.h"

#include "base/format.h"
#include "base/xml.h"
#include "qjlib/qjx_xml.h"

namespace zqd {

PatchWaitingInfo::WaitValueData::WaitValueData(const XmlNode& node, const std::string& base_url)
    : mValue(QJX_XML::ParseAttribute(node, "Value", "")),
      mShowTime(QJX_XML::ParseAttribute(node, "ShowTime", 2.0f)),
      mURL(QJX_XML::ParseAttribute(node, "URL", base_url)) {}

std::string PatchWaitingInfo::WaitValueData::GetURL() const {
    // With "base" and "a.png" the result is "base/a.png"; the slash is added without a look at how
    // mURL ends.
    return Format("{0}/{1}", mURL, mValue);
}

PatchWaitingInfo::PatchWaitingInfo(const XmlNode& node)
    : mWaitType(QJX_XML::ParseAttribute(node, "WaitType", eZQDPatch_WaitingType::None)),
      mBaseURL(QJX_XML::ParseAttribute(node, "BaseURL", "")) {
    for (const XmlNode& data : node.Children("Data")) {
        WaitValueData item(data, mBaseURL);
        if (item.IsValid()) mValueDataList.Add(std::move(item));
    }
}

}  // namespace zqd
