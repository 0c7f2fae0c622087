#pragma once

#include "base/enum.h"
#include "net/packets/raid_enums.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/social.h"

namespace zqd {

class UIFriendInviteList;
class UIFriendInviteSearch;
class UILabel;
class UISpriteMulti;
class UIWidget;

// Lets the player pick one player online to invite, from the friends, the guild's members or a search by nickname,
// and hands the pick to its opener: kYes with the player's CS_OnlinePlayerCardData and where it was found.
class POPUP_FriendInvite : public PopupOf<PopupFriendInviteProperty> {
    ZQD_COMPONENT(POPUP_FriendInvite, PopupBase);

public:
    ZQD_NESTED_ENUM(eTabType, int32_t, None, List_1, List_2, Search);

    static void OpenPopup(delegatePopupCallback callback);
    static void OpenPopup(const List<int64_t>* ignore_list, eFRIEND_INVITE_MATCH_TYPE match_type,
                          eFRIEND_INVITE_MATCH_TYPE match_type2, int value, int value2, delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;
    void Begin() override;

    void ChangeTab(eTabType tab);
    void OnListClicked();
    void OnList2Clicked();
    void OnSearchClicked();
    void OnInviteSelected(const Shared<CS_OnlinePlayerCardData>& player, eFRIEND_INVITE_FROM_TYPE from);

    const PopupFriendInviteProperty& Request() const { return *mProp; }
    eTabType CurrentTab() const { return mCurrentTab; }

    Ref<UILabel> m_Title;
    Ref<UIWidget> m_2Button;
    Ref<UISpriteMulti> m_ListBtn;
    Ref<UISpriteMulti> m_SearchBtn;
    Ref<UIWidget> m_3Button;
    Ref<UISpriteMulti> m_List_1Btn;
    Ref<UISpriteMulti> m_List_2Btn;
    Ref<UISpriteMulti> m_Search_2Btn;
    Ref<UILabel> m_Button1Text;
    Ref<UILabel> m_Button2Text;
    Ref<UIFriendInviteList> m_List;
    Ref<UIFriendInviteSearch> m_Search;

private:
    bool TwoButtons() const;

    eTabType mCurrentTab = eTabType::None;
};

}  // namespace zqd
