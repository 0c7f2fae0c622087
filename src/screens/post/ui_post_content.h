#pragma once

#include "base/date_time.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"

namespace zqd {

class LocalizeText;
class POPUP_Post;
class QJUI_ImageLoader;
class UILabel;
class UIRewardListItem;

// A post of the mailbox: who sent it and their picture, what it says, its reward, how long it keeps and the button
// that takes it.
class UIWidget;

class UIPostContent : public Component {
    ZQD_COMPONENT(UIPostContent, Component);

public:
    void Init(const Ref<POPUP_Post>& popup);
    void UnInit();
    // A row that already shows this very post keeps it as it is.
    void Setup(const Shared<CS_PostBaseData>& post);
    void UpdateTime();
    void OnClickedTake();

    Ref<QJUI_ImageLoader> m_SenderImage;
    // The frame behind the sender's picture, which goes with a sender that shows none.
    Ref<UIWidget> m_SenderFrame;
    Ref<UILabel> m_SenderName;
    Ref<LocalizeText> m_Description;
    Ref<LocalizeText> m_ExpireTime;
    Ref<UIRewardListItem> m_Reward;

    // Who a post is from, as the row shows them.
    struct Sender;

private:
    void SetupDescription(const CS_PostBaseData& post, const Sender& sender);
    void SetupSenderImage(int sender_type, const std::string& reference, int face_card_idn);
    void OnLateUpdate() override;

    DateTime mExpireTime;
    Ref<POPUP_Post> mPopupPost;
    Shared<CS_PostBaseData> mPostBaseData;
    float tmpCheckSeconds = 0;
};

}  // namespace zqd
