#pragma once

#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "screens/results/panel_widgets.h"

namespace zqd {

// One member of the raid room on the lost raid's panel: picture, name, leader mark and a bubble with the member's
// battle chat.
class UI_BattleDefeat_PlayerSlot : public Component {
    ZQD_COMPONENT(UI_BattleDefeat_PlayerSlot, Component);

public:
    static constexpr float BUBBLE_KEEP_SECONDS = 3.0f;

    void Init(const Shared<CS_RaidPlayer>& player);
    void UnInit();
    void Show(bool show);
    void OnChattingMessageCallback(const Shared<CS_Chatting>& message);
    void SendMessage(const std::string& text);

    const Shared<CS_RaidPlayer>& PlayerData() const { return mPlayerData; }

    Ref<QJUI_ImageLoader> m_ProfileImage;
    Ref<UILabel> m_NickName;
    Ref<UISprite> m_LeaderMark;
    Ref<UIWidget> m_Root;
    Ref<UIWidget> m_BubbleBox;
    Ref<UILabel> m_BubbleText;

private:
    Shared<CS_RaidPlayer> mPlayerData;
    bool mListening = false;
};

}  // namespace zqd
