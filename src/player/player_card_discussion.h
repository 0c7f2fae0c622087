/*
 * Answers questions about the discussion board from one config record, which is absent until
 * SetCardDiscussionConfig receives one. IsEnable tells whether it is there, and the getters for
 * limits, key and addresses test it first and fall back to fixed values. The address getters
 * differ only in the member pointer that they hand to Address. A login resets the time of the last
 * input but leaves the config alone.
 */
#pragma once

#include <string>

#include "client/player_data_base.h"
#include "net/packets/card.h"

namespace zqd {

// The addresses and limits of the web board on which players discuss cards. They are empty until the server sends them.
class PlayerCardDiscussion : public PlayerDataSingleton<PlayerCardDiscussion> {
public:
    void Init() override {}
    void SetupFromLogin(const G2C_AccountLoginAck&) override { mLastDiscussionInputTime = DateTime::MinValue(); }
    void SetupFromLoginPost(const G2C_AccountLoginPostNotify&) override {}

    bool IsEnable() const { return mCardDiscussionConfig != nullptr; }
    Shared<CS_CardDiscussionConfig> CardDiscussionConfig() const { return mCardDiscussionConfig; }
    void SetCardDiscussionConfig(const Shared<CS_CardDiscussionConfig>& config) {
        // Null is ignored, so a config once received can be replaced but not taken away, and
        // IsEnable stays true.
        if (config) mCardDiscussionConfig = config;
    }
    DateTime LastDiscussionInputTime() const { return mLastDiscussionInputTime; }
    void SetLastDiscussionInputTime(DateTime value) { mLastDiscussionInputTime = value; }

    int CardDiscussionCountAtTime() const {
        return IsEnable() ? mCardDiscussionConfig->get_discussion_count_at_time : 0;
    }
    int CardCommentMaxInputCharacter() const { return IsEnable() ? mCardDiscussionConfig->max_input_character : 0; }
    int CardCommentInputDelayTimeSecond() const {
        // Without a config the delay is 3 seconds, while the other limits fall back to 0.
        return IsEnable() ? mCardDiscussionConfig->input_delay_time_secound : 3;
    }
    std::string PublicKey() const { return IsEnable() ? mCardDiscussionConfig->public_key : ""; }

    std::string GetBestDiscussionURL() const { return Address(&CS_CardDiscussionConfig::get_best_discussion_list); }
    std::string GetDiscussionURL() const { return Address(&CS_CardDiscussionConfig::get_discussion_list); }
    std::string GetWriteDiscussionURL() const { return Address(&CS_CardDiscussionConfig::write_discussion); }
    std::string GetDeleteDiscussionURL() const { return Address(&CS_CardDiscussionConfig::delete_discussion); }
    std::string RecommendDiscussionURL() const { return Address(&CS_CardDiscussionConfig::recommend_discussion); }
    std::string DetailDiscussionURL() const { return Address(&CS_CardDiscussionConfig::detail_discussion); }

private:
    // Joins base and path with nothing between them, so the slash must come from one of the two:
    // "base/" and "list" give "base/list". Without a config the result is empty rather than a bare
    // path.
    std::string Address(std::string CS_CardDiscussionConfig::*path) const {
        return IsEnable() ? mCardDiscussionConfig->discussion_url + (*mCardDiscussionConfig).*path : "";
    }

    Shared<CS_CardDiscussionConfig> mCardDiscussionConfig;
    DateTime mLastDiscussionInputTime;
};

}  // namespace zqd
