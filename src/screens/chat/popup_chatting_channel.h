/*
 * Declares the channel list popup and its row: the popup owns the list of channels, a row holds
 * one of them and reports a tap back through OnClickChannel.
 */
#pragma once

#include "ui/framework/popup_base.h"
#include "ui/requests/chat.h"

namespace zqd {

class DP2ListItemBase;
class LocalizeText;
class POPUP_ChattingChannel;
class UIDraggablePanel2;
class UILabel;
class UISprite;
struct CS_ChatCustomChannelData;

// One channel of the channel list.
class UI_ChattingChannelNum : public Component {
    ZQD_COMPONENT(UI_ChattingChannelNum, Component);

public:
    void Init(const Ref<POPUP_ChattingChannel>& popup) { m_PopupChannel = popup; }
    // Only the link to the popup is cut; the channel stays, but OnClick needs both and so does
    // nothing further.
    void UnInit() { m_PopupChannel = nullptr; }
    void Setup(const Shared<CS_ChatCustomChannelData>& channel, bool current);

    Ref<UILabel> m_Num;

private:
    void OnClick();

    // Null until the first Setup, which is why OnClick checks it.
    Shared<CS_ChatCustomChannelData> mChannel;
    Ref<POPUP_ChattingChannel> m_PopupChannel;
};

// The chat channels, numbered and named; a tap on another one moves the chat there.
class POPUP_ChattingChannel : public PopupOf<PopupChattingChannelProperty> {
    ZQD_COMPONENT(POPUP_ChattingChannel, PopupBase);

public:
    static void OpenPopup(delegatePopupCallback closed_callback = {});

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void Begin() override;
    void UnInit() override;
    void OnClickChannel(int channel);
    // Takes the manager's answer to a connection attempt; the channel and is_max are part of the
    // callback's form and are not used.
    void ChattingChnnelAck(int channel, bool is_success, bool is_max, const std::optional<std::string>& error_message);
    const List<Shared<CS_ChatCustomChannelData>>& Channels() const { return mChannelList; }

    Ref<LocalizeText> m_Title;
    Ref<UIDraggablePanel2> m_channelPanel;
    Ref<UISprite> m_RefreshIcon;

private:
    using Items = List<Shared<DP2ListItemBase>>;
    void OnItemInit(const Items& items);
    void OnItemRemove(const Items& items);
    void OnScrollChangeCallback(const Items& items);

    // Built anew in Init and unchanged afterwards, so row indices stay valid while the popup is
    // open. Rows share its entries.
    List<Shared<CS_ChatCustomChannelData>> mChannelList;
};

}  // namespace zqd
