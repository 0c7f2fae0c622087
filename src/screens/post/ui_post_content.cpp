/*
 * Fills one row of the mailbox from a post and passes its take button on to the popup. Setup
 * reduces the post to a Sender, from which the picture and the name are chosen, then writes the
 * description, the time left and the reward. mPostBaseData remembers the post shown: it lets Setup
 * skip a repeated call and tells the popup which post to take. Between calls to Setup, only the
 * time left is rewritten, about once a second.
 */
#include "screens/post/ui_post_content.h"

#include "engine/toolkit/ui_widget.h"

#include "base/format.h"
#include "base/guards.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/text/markup.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/reward.h"
#include "net/packets/social.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "qjlib/qjx_text.h"
#include "screens/post/popup_post.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_manager.h"
#include "system/localize_text.h"
#include "system/url_data.h"
#include "tables/card_info.h"
#include "ui/widgets/ui_reward_list_item.h"

namespace zqd {

ZQD_DESCRIBE(UIPostContent) {
    ZQD_FIELDS(m_SenderImage, m_SenderFrame, m_SenderName, m_Description, m_ExpireTime, m_Reward);
    ZQD_HANDLERS(OnClickedTake);
}

namespace {

using eSender = ePOST_SENDER_TYPE;

constexpr const char* kSystemPicture = "Images/post_profile_system";
constexpr const char* kPlayerPicture = "Images/user_profile_default";

}  // namespace

// What a sender shows: a post of the mail names its sender, a notice delivered to the mailbox counts as the system's.
struct UIPostContent::Sender {
    eSender type = eSender::System;
    // A localization key, which Setup translates; the nickname is not looked up that way.
    std::string name = "POST_TEXT_SenderGMNoa";
    std::string nickname;
    std::string picture;
    int face_card_idn = 0;
};

namespace {

UIPostContent::Sender SenderOf(const CS_PostBaseData& post) {
    const auto* mail = dynamic_cast<const CS_PostData*>(&post);
    // Both the type and the class must match before the mail's fields are read. Anything else
    // takes the defaults of Sender: the system as sender, with no picture reference of its own.
    if (post.post_type != ePOST_TYPE::Post || !mail) return {};
    // The values follow the order of Sender's members, so a member added or moved there must be
    // matched here.
    return {mail->send_user_type, mail->sender_name, mail->sender_nickname, mail->sender_profile_url,
            mail->sender_face_card_idn};
}

void ShowImage(QJUI_ImageLoader& loader, const URLData::Image& image) {
    loader.Setup(image.tag, image.url, image.file_path);
}

void ShowCard(QJUI_ImageLoader& loader, std::string_view image_id) {
    ShowImage(loader, URLData::GetCardImageURL(eCARD_IMAGE_TYPE::ISIZE, image_id));
}

// The sender's card, or the default picture without one.
void ShowFaceCard(QJUI_ImageLoader& loader, int card_idn) {
    const auto card = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
    // The caller has set the loader's default picture already, and an empty Setup falls back on
    // it.
    if (!card) return loader.Setup();
    ShowCard(loader, card->ImageID);
}

// Korean picks the ending after a text by whether its last syllable closes on a consonant.
bool ClosesOnConsonant(const std::string& text) {
    // The markup goes first, or the last character tested could belong to a closing tag instead of
    // the text.
    return QJX_Text::IsKoreanUnicodeHasFinalConsonant(StripMarkup(text));
}

}  // namespace

void UIPostContent::Init(const Ref<POPUP_Post>& popup) {
    mPopupPost = popup;
    m_Reward->Init(nullptr);
}

void UIPostContent::UnInit() {
    // Forgotten so that a row used again for this same post is filled anew and not skipped by
    // Setup.
    mPostBaseData = nullptr;
    m_SenderImage->UnSet();
    m_Reward->UnInit();
}

void UIPostContent::SetupSenderImage(int sender_type, const std::string& reference, int face_card_idn) {
    QJUI_ImageLoader& loader = *m_SenderImage;
    const auto type = static_cast<eSender>(sender_type);
    // A sender that shows no picture leaves no empty frame either.
    const bool shows_picture = type == eSender::System || type == eSender::InGame || type == eSender::Friend ||
                               type == eSender::PackageManager || type == eSender::SupporterReward;
    // The types listed above must match the cases below: a type missing there would load its
    // picture without a frame.
    m_SenderFrame->SetAlpha(shows_picture ? 1 : 0);
    switch (type) {
        case eSender::System:
        case eSender::InGame:
            // Each branch sets the default path before it calls the loader, since Setup has
            // cleared it for the new post.
            loader.m_DefaultImageResourcePath = kSystemPicture;
            // The prefix chooses the source and is cut off: "UI_mail" asks for the UI image
            // "mail", "CARD_12" for the card image "12". A reference with neither prefix shows the
            // system picture.
            if (reference.starts_with("UI_")) return ShowImage(loader, URLData::GetUIImage(reference.substr(3)));
            if (reference.starts_with("CARD_")) return ShowCard(loader, reference.substr(5));
            return loader.Setup();
        case eSender::Friend:
            loader.m_DefaultImageResourcePath = kPlayerPicture;
            if (reference.empty()) return ShowFaceCard(loader, face_card_idn);
            // A player's picture comes from the web only.
            if (!IsWebAddress(reference)) return loader.Setup();
            return loader.Setup(reference, reference);
        case eSender::PackageManager:
            if (reference.empty()) {
                loader.m_DefaultImageResourcePath = kSystemPicture;
                return loader.Setup();
            }
            // Here the reference is the card's image id as it stands, with no prefix to cut.
            return ShowCard(loader, reference);
        case eSender::SupporterReward:
            loader.m_DefaultImageResourcePath = kPlayerPicture;
            // The reference is ignored: a supporter is shown by their card or by the default
            // player picture.
            return ShowFaceCard(loader, face_card_idn);
        default: return;
    }
}

// A post without a description of its own names its title and then its reward; a supporter's reward its count.
void UIPostContent::SetupDescription(const CS_PostBaseData& post, const Sender& sender) {
    if (!post.description.empty()) return m_Description->SetText(post.description);
    if (sender.type == eSender::SupporterReward)
        return m_Description->SetText("POPUP_Post_Description_Supporter",
                                      {post.reward ? post.reward->reward_count : 0});
    const std::string reward = post.reward ? GlobalData::GetRewardText(post.reward, false) : std::string();
    const std::string title = GlobalData::GetLocalizeText(post.title);
    const bool korean = LocalizeManager::Instance().IsKorean();
    // Other languages use the A texts throughout. In Korean a title ending in 보상 closes on a
    // consonant and takes A, one ending in 카드 does not and takes B. The reward is judged
    // separately, so all four pairings can occur.
    const bool title_a = !korean || ClosesOnConsonant(title);
    const bool reward_a = !korean || ClosesOnConsonant(reward);
    const std::string reward_text =
        GlobalData::GetLocalizeText(reward_a ? "POPUP_Post_RewardDesc_A" : "POPUP_Post_RewardDesc_B", reward);
    m_Description->SetText(title_a ? "POPUP_Post_Description_A" : "POPUP_Post_Description_B", {title, reward_text});
}

void UIPostContent::Setup(const Shared<CS_PostBaseData>& post) {
    // Compares the pointer, not the contents. A refresh that hands the row the same post object
    // leaves its picture loaded; a changed post shows only if it comes as a new object.
    if (post == mPostBaseData) return;
    mPostBaseData = post;
    // A row is used for one post after another, so the old picture and its default are dropped
    // before the new sender is known.
    m_SenderImage->UnSet();
    m_SenderImage->m_DefaultImageResourcePath.clear();

    const Sender sender = SenderOf(*post);
    SetupSenderImage(ToNumber(sender.type), sender.picture, sender.face_card_idn);

    m_SenderName->SetText("");
    const PlayerText nickname(sender.nickname);
    // Four cases: neither name nor nickname gives the standard sender, one of them stands alone,
    // and with both the nickname follows in brackets as smaller text, as in "Friend (Mina)".
    if (sender.name.empty() && sender.nickname.empty()) {
        m_SenderName->SetText(GlobalData::GetLocalizeText("POST_TEXT_SenderGMNoa"));
    } else if (sender.name.empty()) {
        m_SenderName->SetText(nickname);
    } else if (sender.nickname.empty()) {
        m_SenderName->SetText(GlobalData::GetLocalizeText(sender.name));
    } else {
        m_SenderName->SetText(Format("{0}[sub]({1})[/sub]", GlobalData::GetLocalizeText(sender.name), nickname));
    }

    SetupDescription(*post, sender);
    mExpireTime = post->expire_time;
    // The time is written at once and the count starts again, so the row does not show the
    // previous post's time until the next tick.
    tmpCheckSeconds = 0;
    UpdateTime();
    m_Reward->Setup(post->reward);
}

void UIPostContent::UpdateTime() {
    // Only the text changes here; taking an expired post off the list is the popup's work.
    m_ExpireTime->SetText("POPUP_Post_ExpireTime", {HalvTime::Parser(mExpireTime - HalvTime::REAL_TIME(), false)});
}

void UIPostContent::OnLateUpdate() {
    tmpCheckSeconds += Time::UnscaledDelta();
    if (tmpCheckSeconds <= 1) return;
    tmpCheckSeconds = 0;
    UpdateTime();
}

void UIPostContent::OnClickedTake() {
    if (mPopupPost && mPostBaseData) mPopupPost->OnClickedTake(mPostBaseData);
}

}  // namespace zqd
