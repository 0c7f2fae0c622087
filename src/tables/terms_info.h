#pragma once

#include <string>

#include "tables/info_manager.h"

namespace zqd {

// One document of the terms of service, in one language.
class TermsInfo : public VRL::InfoBase {
public:
    void Load(const VRL::XmlSelector& row) override;

    // Its slot in the popup.
    int Order = 0;
    bool IsDefault = false;
    std::string Localize;
    int TextSize = 0;
    std::string FileName;
};

class TermsInfoManager : public VRL::InfoManager<TermsInfo, TermsInfoManager> {
public:
    std::string DATA_ID() const override { return "TBC_Terms"; }

    // The slot's document in that language, or else its default one.
    Shared<TermsInfo> FindTerms(int order, const std::string& language) const;

private:
    void ParsingRow(const VRL::XmlSelector& row) override;

    int mUniqueIDN = 0;
};

}  // namespace zqd
