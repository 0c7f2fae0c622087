/*
 * Lets the player choose whom to invite, from one or two lists or a search. OpenPopup packs the
 * match types, values and ignored players into a request, and Begin picks the button layout from
 * it. ChangeTab then shows either the list or the search and marks the buttons of that layout. A
 * pick arrives through OnInviteSelected, which closes the popup with the result for the callback.
 */
#include "screens/friends/popup_friend_invite.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/social.h"
#include "screens/friends/ui_friend_invite_list.h"
#include "system/global_data.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_FriendInvite) {
    ZQD_FIELDS(m_Title, m_2Button, m_ListBtn, m_SearchBtn, m_3Button, m_List_1Btn, m_List_2Btn, m_Search_2Btn,
               m_Button1Text, m_Button2Text, m_List, m_Search);
    ZQD_HANDLERS(OnListClicked, OnList2Clicked, OnSearchClicked);
}

namespace {

using eMatch = eFRIEND_INVITE_MATCH_TYPE;

// Tests the flag rather than equality, so a match type that combines OnlyGuild with other flags
// still counts as guild only.
bool OnlyGuild(eMatch match) {
    return HasAnyFlag(match, eMatch::OnlyGuild);
}

std::string ListButtonText(eMatch match) {
    return GlobalData::GetLocalizeText(OnlyGuild(match) ? "POPUP_FriendInvite_BtnGuild"
                                                        : "POPUP_FriendInvite_BtnFriend");
}

// The selected tab's button shows state 0, the others state 1.
void Mark(const Ref<UISpriteMulti>& button, bool selected) {
    button->SetActiveIndex(selected ? 0 : 1);
}

}  // namespace

// With None as the second match type, this short form gets the layout with one list and the
// search.
void POPUP_FriendInvite::OpenPopup(delegatePopupCallback callback) {
    OpenPopup(nullptr, eMatch::None, eMatch::None, 0, 0, std::move(callback));
}

// A null ignore_list leaves the request's own list as it was created. The two values go into the
// request unchanged beside the match types.
void POPUP_FriendInvite::OpenPopup(const List<int64_t>* ignore_list, eMatch match_type, eMatch match_type2, int value,
                                   int value2, delegatePopupCallback callback) {
    const auto request = MakeShared<PopupFriendInviteProperty>();
    if (ignore_list) request->m_IgnoreFriendList = *ignore_list;
    request->m_MatchType = match_type;
    request->m_MatchType2 = match_type2;
    request->m_MatchIntValue = value;
    request->m_MatchIntValue2 = value2;
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_FriendInvite::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    m_List->Init(this);
    m_Search->Init(this);
}

void POPUP_FriendInvite::UnInit() {
    m_List->UnInit();
    m_Search->UnInit();
    PopupBase::UnInit();
}

// The second match type alone decides the layout: None means one list button and the search,
// anything else adds a second list button.
bool POPUP_FriendInvite::TwoButtons() const {
    return mProp->m_MatchType2 == eMatch::None;
}

void POPUP_FriendInvite::Begin() {
    PopupBase::Begin();
    // Exactly one of the two button groups is active. Only the three-button group needs its texts
    // set here, because its two lists can each be for friends or for the guild.
    m_2Button->Object().SetActive(TwoButtons());
    m_3Button->Object().SetActive(!TwoButtons());
    if (!TwoButtons()) {
        m_Button1Text->SetText(ListButtonText(mProp->m_MatchType));
        m_Button2Text->SetText(ListButtonText(mProp->m_MatchType2));
    }
    m_Title->SetText(GlobalData::GetLocalizeText(OnlyGuild(mProp->m_MatchType) ? "POPUP_FriendInvite_Title_Guild"
                                                                               : "POPUP_FriendInvite_Title"));
    // mCurrentTab starts as None, so this first call passes the check for an unchanged tab and
    // really shows the list.
    ChangeTab(eTabType::List_1);
}

// Both list tabs share m_List and differ only in the match type given to it. The marks must go to
// the group that Begin activated: in the three-button layout, opening List_2 sets the buttons to
// states 1, 0 and 1.
void POPUP_FriendInvite::ChangeTab(eTabType tab) {
    if (tab == mCurrentTab) return;
    mCurrentTab = tab;
    switch (tab) {
        case eTabType::List_1:
            m_Search->SetShow(false);
            m_List->SetShow(true, mProp->m_MatchType);
            if (TwoButtons()) {
                Mark(m_ListBtn, true);
                Mark(m_SearchBtn, false);
            } else {
                Mark(m_List_1Btn, true);
                Mark(m_List_2Btn, false);
                Mark(m_Search_2Btn, false);
            }
            return;
        // Needs no check of the layout, since a second list exists only when there are three
        // buttons.
        case eTabType::List_2:
            m_Search->SetShow(false);
            m_List->SetShow(true, mProp->m_MatchType2);
            Mark(m_List_1Btn, false);
            Mark(m_List_2Btn, true);
            Mark(m_Search_2Btn, false);
            return;
        case eTabType::Search:
            // The match type is passed along even though the list is being hidden, as SetShow is
            // given both here.
            m_List->SetShow(false, mProp->m_MatchType);
            m_Search->SetShow(true);
            if (TwoButtons()) {
                Mark(m_ListBtn, false);
                Mark(m_SearchBtn, true);
            } else {
                Mark(m_List_1Btn, false);
                Mark(m_List_2Btn, false);
                Mark(m_Search_2Btn, true);
            }
            return;
        default: return;
    }
}

void POPUP_FriendInvite::OnListClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    ChangeTab(eTabType::List_1);
}

void POPUP_FriendInvite::OnList2Clicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    ChangeTab(eTabType::List_2);
}

void POPUP_FriendInvite::OnSearchClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // The search is refused when the first match type is guild only. The alarm appears and the
    // current tab stays as it is; the second match type is not consulted.
    if (OnlyGuild(mProp->m_MatchType)) return AlarmManager::Instance().Show("POPUP_FriendInvite_SearchNotGuildAlarm");
    ChangeTab(eTabType::Search);
}

void POPUP_FriendInvite::OnInviteSelected(const Shared<CS_OnlinePlayerCardData>& player,
                                          eFRIEND_INVITE_FROM_TYPE from) {
    // Switched off before closing, so that the popup's default closing sound doesn't play for a
    // pick. The result carries both the player and where they were found.
    SetDefaultPlaySoundWhenClosed(false);
    CloseWith(kYes, {player, from});
}

}  // namespace zqd
