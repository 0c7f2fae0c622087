/*
 * Holds the settings for a playback and the two callbacks that its events will run. Events are
 * matched by their name alone and not by video, so a new Play replaces the callbacks of the one
 * before, even if they have not run yet.
 */
#pragma once

#include "core/singleton.h"
#include "platform/qjn_native_base.h"

namespace zqd {

// The bridge to the full-screen video player. One video plays at a time.
class QJN_VideoView : public QJN_NativeBase, public VRL::Singleton<QJN_VideoView> {
public:
    // The numbers count from 0 and are sent as they stand, so a value inserted in the middle
    // changes what the module receives for the later ones.
    ZQD_NESTED_ENUM(eSkipButtonPosition, int32_t, None, LeftTop, RightTop, LeftBottom, RightBottom);
    ZQD_NESTED_ENUM(eSubtitleTextTypeFace, int32_t, Normal, Bold, Italic, BoldItalic);
    using VideoFinishHandler = Delegate<void(const std::string& name, bool skipped)>;
    using VideoPrepared = Delegate<void(const std::string& name, float seconds)>;

    struct Options {
        bool touch_skip = false;
        bool skip_button = false;
        eSkipButtonPosition skip_btn_pos{};
        // The short form of Play fills in the screen's height; a caller that builds its own
        // Options has to set it, or 0 is sent.
        int base_screen_height = 0;
        bool has_subtitle = false;
        int subtitle_size = 0;
        eSubtitleTextTypeFace typeface{};
        std::string subtitle_color = "#FFFFFF";
        bool subtitle_bg = false;
        // The eight digits include alpha, which is zero here, so the default is fully transparent.
        std::string subtitle_bgcolor = "#00000000";
        bool subtitle_shadow = false;
        float subtitle_shadowR = 0, subtitle_shadowX = 0, subtitle_shadowY = 0;
        std::string subtitle_shadowColor = "#000000";
    };

    QJN_VideoView() { Init(); }
    static constexpr const char* kAndroidClassName = "com.Halvetro.qjn.videoview.QJN_VideoView";
    std::string GetAndroidClassName() const final { return kAndroidClassName; }
    std::string GetReceiverName() const final { return "QJN_VideoView"; }
    void OnReceivedMessage(bool is_success, const std::string& message) final;

    void Play(const std::string& url, VideoFinishHandler handler, VideoPrepared prepared_callback);
    void Play(const std::string& url, const Options& options, VideoFinishHandler handler,
              VideoPrepared prepared_callback);
    void Subtitle(const std::string& text) { NativeCall("subtitle", {text}); }

private:
    VideoFinishHandler OnVideoFinishHandler;
    VideoPrepared OnVideoPrepared;
};

}  // namespace zqd
