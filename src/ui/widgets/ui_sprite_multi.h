#pragma once

#include "engine/scene/component.h"

namespace zqd {

class UISprite;

// Switches the sprite on its object between a list of looks. An index or a name that no look has changes nothing.
class UISpriteMulti : public Component {
    ZQD_COMPONENT(UISpriteMulti, Component);

public:
    struct SpriteMultiData {
        ZQD_SCENE_RECORD(SpriteMultiData);
        std::string m_SpriteName;
        bool m_PixelPerfect = true;
        int m_Width = 0;
        int m_Height = 0;
    };

    int ActiveIndex() const { return mActiveIndex; }
    void SetActiveIndex(int index);
    const std::string& ActiveName() const { return mActiveName; }
    void SetActiveName(std::string name);
    void UpdateSprite(bool useName);
    int Count() const { return m_SpriteDataList.Count(); }
    // Also for its size and alpha.
    Ref<UISprite> Sprite() const;

    // Keeps the sprite's size.
    bool m_UseWidgetDimension = false;
    List<SpriteMultiData> m_SpriteDataList;

private:
    int mActiveIndex = 0;
    std::string mActiveName;
};

}  // namespace zqd
