#pragma once

#include <string>

#include "tables/info_manager.h"

namespace zqd {

// A loading screen for the way from one page to another.
class LoadingImageInfo : public VRL::InfoBase {
public:
    void Load(const VRL::XmlSelector& row) override;

    std::string ShowPageName;
    // Empty for any page.
    std::string HidePageName;
    // It may also cover the hiding of the page.
    bool AlsoHide = false;
    // Empty for no loading screen.
    std::string ImageName;
    float LoadingTimeout = 0;
    // The key of the hint, or a category of hints, of which those with the prefix are used.
    std::string LoadingTextKey;
    std::string LoadingTextIDPrefix;
    // Empty for any parameter.
    std::string Param;
    bool FromBundle = false;
    bool UseLocalize = false;
};

class LoadingImageInfoManager : public VRL::InfoManager<LoadingImageInfo, LoadingImageInfoManager> {
public:
    std::string DATA_ID() const override { return "TBC_LoadingImage"; }

    // The next of the rows that fit, in a cycle that begins at random and is shared by all pages.
    Shared<LoadingImageInfo> FindLoadingShow(const std::string& page, const std::string& hide_page,
                                             const std::string& param, bool is_hiding) const;

private:
    void ParsingRow(const VRL::XmlSelector& row) override;

    int mUniqueIDN = 0;
};

}  // namespace zqd
