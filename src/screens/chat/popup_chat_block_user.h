#pragma once

#include "ui/framework/popup_base.h"
#include "ui/requests/chat.h"

namespace zqd {

class DP2ListItemBase;
class LocalizeText;
class POPUP_ChatBlockUser;
class UIDraggablePanel2;
class UILabel;

// One blocked nickname, with the button that lifts the block.
class UIChatBlockContents : public Component {
    ZQD_COMPONENT(UIChatBlockContents, Component);

public:
    void Init(const Ref<POPUP_ChatBlockUser>& popup);
    void UnInit();
    void Setup(const std::string& nickname);

    Ref<UILabel> m_Nickname;

private:
    void OnUnBlockClicked();

    std::string mNickname;
    Ref<POPUP_ChatBlockUser> mPopup;
};

// The nicknames whose messages the player has blocked; a block is lifted entry by entry.
class POPUP_ChatBlockUser : public PopupOf<PopupChatBlockUserProperty> {
    ZQD_COMPONENT(POPUP_ChatBlockUser, PopupBase);

public:
    static void OpenPopup(delegatePopupCallback closed_callback = {});

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void Begin() override;
    void UnInit() override;
    void OnUnBlockUser(const std::string& nickname);

    Ref<UIDraggablePanel2> m_DragPanel;
    Ref<LocalizeText> m_Description;
    // Shown in the list's place while nobody is blocked.
    Ref<LocalizeText> m_EmptyText;

private:
    using Items = List<Shared<DP2ListItemBase>>;
    void RefreshList();
    void OnItemInit(const Items& items);
    void OnItemRemove(const Items& items);
    void OnScrollChangeCallback(const Items& items);
};

}  // namespace zqd
