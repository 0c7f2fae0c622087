/*
 * Draws one tab button and reports taps and holds to the chat window by the tab's index. Setup
 * gives the button its look, and OnClick passes a tap on at once. Where a game config flag asks
 * for it, OnPress starts a countdown that OnLateUpdate runs, and its end asks the window for the
 * rename panel. Init has to come first, because both reports use its window and index.
 */
#include "screens/chat/ui_chatting_tab.h"

#include "base/format.h"
#include "base/guards.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/config.h"
#include "player/player_data.h"
#include "screens/chat/ui_chatting.h"
#include "shell/chatting_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIChattingTab) {
    ZQD_FIELDS(m_TabIMG, m_TabName);
    ZQD_HANDLERS(OnClick, OnPress);
}

namespace {

bool HoldsToRename() {
    return PlayerData::Instance().GameConfig()->HasFlag(eGameConfigFlag::DisableChatTapDoubleClick);
}

}  // namespace

void UIChattingTab::Init(const Ref<UI_Chatting>& owner, int index) {
    mChatting = owner;
    mTabIndex = index;
}

// Names are the player's own, and the channel's may be the server's: both are shown as written.
void UIChattingTab::Setup(int channel, bool first, bool enabled, bool selected, const std::string& name) {
    Object().SetActive(enabled);
    m_TabIMG->GetComponent<UIWidget>()->SetAlpha(enabled ? 1.0f : 0.0f);
    if (!enabled) return;
    // An empty name on an enabled button marks the one that adds a tab.
    if (name.empty()) {
        m_TabName->SetText("+");
    } else if (first) {
        m_TabName->SetText(PlayerText(Format("{0}[{1}]", name, ChattingManager::Instance().GetChannelName(channel))));
    } else {
        m_TabName->SetText(PlayerText(name));
    }
    m_TabIMG->SetActiveIndex(selected ? 1 : 0);
    m_TabName->SetColor(
        UIColor::GetPresetColor(selected ? UIColor::eCOLOR_PRE_SET::White : UIColor::eCOLOR_PRE_SET::BeigeStrong));
}

void UIChattingTab::OnClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    mChatting->OnTabButtonClick(mTabIndex);
}

void UIChattingTab::OnPress(bool pressed) {
    if (!HoldsToRename()) return;
    mIsOnPress = pressed;
    // Release passes here too and clears mIsOnPress, so a hold shorter than half a second ends
    // without a report.
    mPressLeftTime = TAB_NAME_CHANGE_PUSH_SECONDS;
}

void UIChattingTab::OnLateUpdate() {
    if (!mIsOnPress) return;
    mPressLeftTime -= Time::UnscaledDelta();
    if (mPressLeftTime >= 0) return;
    // Cleared before the report, so one hold opens the panel once however long the finger stays
    // down.
    mIsOnPress = false;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    mChatting->OnTabModify(mTabIndex);
}

}  // namespace zqd
