#pragma once

#include "engine/scene/component.h"
#include "tables/main_contents_icon_info.h"

namespace zqd {

class LocalizeText;
class MainContentsIconInfo;
class PAGE_Main;
class UISimpleIconAlarm;
class UISprite;

// The entrance of one game mode on the lobby's background: its picture, its caption and its badges.
class UIMainContentsIconItem : public Component {
    ZQD_COMPONENT(UIMainContentsIconItem, Component);

public:
    // The content name by which locks and openings are asked for.
    static std::string ContentName(eMainContentsType type);

    void Setup(const Ref<PAGE_Main>& page, const Shared<MainContentsIconInfo>& info);
    void ShowText(bool show);
    void OnIconClicked();
    void OnTextUpdated();
    eMainContentsType ContentsType() const { return mContentType; }
    const Ref<LocalizeText>& Caption() const { return m_Text; }

    Ref<UISprite> m_IconSprite;
    Ref<UISprite> m_TextFrame;
    Ref<LocalizeText> m_Text;
    int m_TextFrameMargin = 120;
    int m_IconScale = 2;
    Ref<UISimpleIconAlarm> m_SimpleIcon;
    Ref<UISimpleIconAlarm> m_UnlockIcon;

private:
    void OnCreated() override;

    Ref<PAGE_Main> mMainPage;
    eMainContentsType mContentType = eMainContentsType::None;
};

}  // namespace zqd
