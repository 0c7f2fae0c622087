#pragma once

#include "base/vector.h"
#include "engine/scene/component.h"

namespace zqd {

class LocalizeText;
class QJUI_ImageLoader;
class UIInGameBuffIcon;
class UILabel;
class UISprite;
class UIWidget;

// The account's block on the lobby: the key card's picture, the nickname, the level and experience, and a row of icons
// for the active game buffs.
class UIProfile : public Component {
    ZQD_COMPONENT(UIProfile, Component);

public:
    void Init();
    void Begin();
    void UnInit();
    void UpdateGameBuffs();
    void UpdateProfileImage();
    void UpdateValue();
    void UpdateEXP();
    void GameBuffRemove(const Ref<UIInGameBuffIcon>& buff_icon);

    void OnClickGuage();
    void OnNicknameChangeClicked();
    void OnNicknameClicked();
    void Tooltip_Draw(bool bShow);
    void OnPress(bool pressed);
    void OnClick();

    Ref<QJUI_ImageLoader> m_ProfileImage;
    Ref<UIWidget> m_ProfileTooltipWidget;
    Ref<UILabel> m_AccountNickname;
    Vector2 m_AccountNicknameWidths;
    Ref<UISprite> m_AccountNicknameChangeBtn;
    Ref<UILabel> m_AccountLevel;
    Ref<UISprite> m_AccountExpGauge;
    Ref<UIWidget> m_Shining;
    Ref<LocalizeText> m_AccountExpText;
    // A row of the buff icons.
    Ref<SceneObject> m_GameBuffGrid;

private:
    void OpenKeyCardTooltip();
    bool mTooltipShownByPress = false;
    bool mbShowLevelOnPercent = true;
    List<Ref<UIInGameBuffIcon>> mGameBuffIconList;
};

}  // namespace zqd
