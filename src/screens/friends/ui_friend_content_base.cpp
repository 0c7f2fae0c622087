/*
 * Fills the part of a row that the friend lists share and gives derived rows a slow tick.
 * SetupUser takes over the player's state, draws the name, card and connection line, then calls
 * the virtual UpdateTime. OnLateUpdate gathers frame time and calls UpdateTime again about once a
 * second.
 */
#include "screens/friends/ui_friend_content_base.h"

#include "base/guards.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/social.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "system/url_data.h"
#include "tables/card_info.h"

namespace zqd {

ZQD_DESCRIBE(UIFriendContentBase) {
    ZQD_FIELDS(m_UserName, m_UserCard, m_LastConnect);
}

void UIFriendContentBase::SetupUser(const Shared<CS_FriendBase>& player) {
    mFriendBaseData = player;
    tmpCheckSeconds = 0;
    mLastConnectedTime = player->last_connected_time;
    mIsOnline = player->is_online;
    m_UserName->SetText("COMMON_UserName", {player->account_level, PlayerText(player->nickname)});
    // A row that scrolls back to the same face keeps the picture it has.
    if (const auto card = CardInfoManager::Instance().GetInfoByIntKey(player->key_card_idn)) {
        const URLData::Image image = URLData::GetCardImageURL(eCARD_IMAGE_TYPE::ISIZE, card->ImageID);
        if (image.tag != m_UserCard->ImageTag()) {
            m_UserCard->UnSet();
            m_UserCard->Setup(image.tag, image.url, image.file_path);
        }
    } else {
        m_UserCard->UnSet();
    }
    UpdateLastConnect();
    // An override runs here before the derived Setup has stored its own fields, so it must cope
    // with defaults or the previous player's values.
    UpdateTime();
}

void UIFriendContentBase::UpdateLastConnect() {
    if (mIsOnline) {
        m_LastConnect->SetText("COMMON_UserOnline");
        m_LastConnect->Label()->ApplyColorPreset("Green");
        return;
    }
    m_LastConnect->SetText("COMMON_LastConnectTime", {HalvTime::ParserAgo(mLastConnectedTime)});
    m_LastConnect->Label()->ApplyColorPreset("BeigeWeak");
}

void UIFriendContentBase::UnInit() {
    m_UserCard->UnSet();
}

void UIFriendContentBase::OnLateUpdate() {
    tmpCheckSeconds += Time::UnscaledDelta();
    if (tmpCheckSeconds < 1) return;
    // The remainder is dropped: 0.9 plus 0.3 gives 1.2, which makes one tick, and the count starts
    // again from 0.
    tmpCheckSeconds = 0;
    UpdateTime();
}

}  // namespace zqd
