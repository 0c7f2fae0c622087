/*
 * Sends a video with its options as one play call and turns the player's two events into
 * callbacks. Play stores both callbacks before it sends, and each event takes its own callback out
 * of the member to run it.
 */
#include "platform/qjn_video_view.h"

#include "engine/window/screen.h"

namespace zqd {

void QJN_VideoView::Play(const std::string& url, VideoFinishHandler handler, VideoPrepared prepared_callback) {
    Play(url, {.base_screen_height = Screen::Height()}, std::move(handler), std::move(prepared_callback));
}

void QJN_VideoView::Play(const std::string& url, const Options& options, VideoFinishHandler handler,
                         VideoPrepared prepared_callback) {
    // A separator in one of these texts would shift the later fields, so nothing is sent, and the
    // new callbacks are neither stored nor called.
    if (!IsOneField("play", url + options.subtitle_color + options.subtitle_bgcolor + options.subtitle_shadowColor))
        return;
    OnVideoFinishHandler = std::move(handler);
    OnVideoPrepared = std::move(prepared_callback);
    // The fields go out in this fixed order even without subtitles, and the enums go as their
    // numbers, so RightTop is sent as 2.
    NativeCall("play", {url, options.touch_skip, options.skip_button, ToNumber(options.skip_btn_pos), 0,
                        options.base_screen_height, options.has_subtitle, options.subtitle_size,
                        ToNumber(options.typeface), options.subtitle_color, options.subtitle_bg,
                        options.subtitle_bgcolor, options.subtitle_shadow, options.subtitle_shadowR,
                        options.subtitle_shadowX, options.subtitle_shadowY, options.subtitle_shadowColor});
}

void QJN_VideoView::OnReceivedMessage(bool /*is_success*/, const std::string& message) {
    const auto name = ParseTo<std::string>(0, message, "");
    if (name == "onVideoPrepared") {
        // The reply gives whole milliseconds: 2500 becomes 2.5 seconds. A value that does not
        // parse gives 0.
        OnVideoPrepared.Take()(ParseTo<std::string>(1, message, ""), static_cast<float>(ParseTo(2, message, 0)) / 1000);
    } else if (name == "onVideoFinished") {
        OnVideoFinishHandler.Take()(ParseTo<std::string>(1, message, ""), ParseTo(2, message, false));
    }
}

}  // namespace zqd
