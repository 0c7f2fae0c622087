#pragma once

#include <string>

#include "base/vector.h"
#include "tables/info_manager.h"

namespace zqd {

// A picture, with numbers whose meaning is up to the screen that shows it.
struct ImageNameInfo {
    explicit ImageNameInfo(const VRL::XmlSelector& row);

    std::string ID;
    std::string Image;
    // The table holds whole numbers only.
    float Value_1;
    float Value_2;
    Vector2 VecValue_1;
    Vector2 VecValue_2;
    Vector2 VecValue_3;
    Vector2 VecValue_4;
    Vector2 VecValue_5;
};

// The named set of pictures of one screen. A picture that is not found has the empty name.
class ImagesInfo : public VRL::InfoBase {
public:
    void Load(const VRL::XmlSelector& row) override;
    void LoadAppend(const VRL::XmlSelector& row) override { mImageList.Add(MakeShared<ImageNameInfo>(row)); }

    const List<Shared<ImageNameInfo>>& ImageList() const { return mImageList; }
    int GetImageCount() const { return mImageList.Count(); }
    // The first.
    std::string GetImage() const;
    std::string GetImage(const std::string& id) const;
    Shared<ImageNameInfo> GetImageInfo(const std::string& id) const;

    std::string UIName;

private:
    List<Shared<ImageNameInfo>> mImageList;
};

class ImagesInfoManager : public VRL::InfoManager<ImagesInfo, ImagesInfoManager> {
public:
    std::string DATA_ID() const override { return "TBC_Images"; }

    std::string GetImage(const std::string& ui_name) const;
    std::string GetImage(const std::string& ui_name, const std::string& id) const;

private:
    void ParsingRow(const VRL::XmlSelector& row) override;

    int mUniqueId = 0;
};

}  // namespace zqd
