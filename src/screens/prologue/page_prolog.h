#pragma once

#include <optional>
#include <string>

#include "base/routine.h"
#include "qjlib/qjx_srt_reader.h"
#include "ui/framework/page_base.h"

namespace zqd {

struct CS_CardBaseData;
class MoviePlayer;
class UILabel;
class UIWidget;

// A new account's opening: the first film, a battle with fixed decks, the second film, and then the lobby. The battle
// page brings the player back here with the parameter true once the battle is over.
class PAGE_Prolog : public PageBase {
    ZQD_COMPONENT(PAGE_Prolog, PageBase);

public:
    ZQD_NESTED_ENUM(eProcessStep, int32_t, None, Play1stVideo, BattleFinished, Play2ndVideo, PrologFinished);

    static constexpr const char* PROLOG_VIDEO_A = "prolog_video_a";
    static constexpr const char* PROLOG_VIDEO_B = "prolog_video_b";

    Routine PostInit() override;
    void Begin() override;
    void BeginFinished() override;

    // None for an entry that is not six fields of a card in the tables.
    static Shared<CS_CardBaseData> ParseCardData(const std::string& text);
    // Sets up the battle of the opening; false when a deck has no card.
    bool BeginPrologBattle();

    Ref<UIWidget> m_BG;
    Ref<UILabel> m_SubtitleText;
    float m_PrologVideo_A_length = 0;
    float m_PrologVideo_B_length = 0;
    bool m_VideoSkipEnabled = true;

private:
    Routine Process();
    Routine PlayVideo(std::string video_file, float video_length);
    Routine PlayOnVideoView(std::string video_file, float video_length, std::optional<std::string> document);
    Routine PlayOnMoviePlayer(Shared<MoviePlayer> player, std::string video_file, std::optional<std::string> document);
    void OnVideoPrepared(const std::string& name, float seconds);
    void OnVideoFinished(const std::string& name, bool skipped);
    void OnSubtitle(const std::string& text, QJX_SRTReader::SRTHandler::eApplyType apply_type);

    eProcessStep mProcessStep = eProcessStep::None;
    bool mPrologBattleFinished = false;
    // The film in play: whether it is still being prepared, and how long each wait may still last.
    bool mWaitPrepared = false;
    float mPreparedTimeout = 0;
    float mPlayTimeout = 0;
    float mPlayTime = 0;
    // Whether the platform's movie player is done with its movie.
    bool mMovieDone = false;
};

}  // namespace zqd
