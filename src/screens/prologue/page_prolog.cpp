/*
 * Plays the game's opening as a chain of steps: first film, prologue battle, second film, main
 * page. PostInit picks the starting step from the page's parameter, and BeginFinished starts the
 * Process routine that walks the steps. The battle is a separate page, so Process ends there and a
 * new run of this page picks up after it. Decks come from text entries that ParseCardData turns
 * into cards, and a deck without usable cards skips the battle. PlayVideo sends each film to one
 * of two players; their callbacks only write member fields, which the waiting routines read frame
 * by frame.
 */
#include "screens/prologue/page_prolog.h"

#include <algorithm>
#include <optional>

#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card_data.h"
#include "platform/device_services.h"
#include "platform/qjn_video_view.h"
#include "platform/zqd_native.h"
#include "player/battle_data.h"
#include "shell/game_main.h"
#include "system/app_settings.h"
#include "system/global_data.h"
#include "system/localize_manager.h"
#include "system/url_data.h"
#include "tables/card_info.h"
#include "tables/dungeon_info.h"
#include "ui/anim/sound_manager.h"

namespace zqd {

namespace {

// An entry reads card id, level, hit points, attack, defence and action gauge time, as in
// "101,5,300,40,20,1.5". ParseCardData refuses any other number of parts.
constexpr int kCardFields = 6;

// Takes at most one leading sign and then digits alone: "-12" passes, while "1.5", "-" and an
// empty text do not. CardField uses it to tell a number that is too large for its type from a text
// that is no number.
bool IsWholeNumber(std::string_view text) {
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// A field of a card entry: 0 for a text that is no number; none, with a line in the log, for a number that the field
// cannot hold, which leaves the card out.
template <class T>
std::optional<T> CardField(const std::string& entry, std::string_view name, std::string_view field) {
    // A level of "70000" does not fit int16_t but is made of digits, so it yields none and the
    // card is dropped. A level of "abc" is no number, so it yields 0 and the card is kept.
    const std::string_view text = TrimmedView(field);
    if (const std::optional<T> value = TryParse<T>(text)) return value;
    if (IsWholeNumber(text)) {
        LogWarning(Format("The prologue card \"{0}\" is left out: its {1} {2} is out of range.", entry, name, text));
        return std::nullopt;
    }
    LogWarning(Format("The prologue card \"{0}\": its {1} \"{2}\" is no number and counts as 0.", entry, name, text));
    return T{};
}

constexpr float kSubtitleAboveBottom = 50;
constexpr int kVideoScreenHeight = 960;
// The two players get their own subtitle sizes: this one goes to the video view together with the
// base screen height of 960, the next one to the platform's movie player.
constexpr int kSubtitleSize = 38;
constexpr int kMovieSubtitleSize = 24;
constexpr float kSubtitleShadow = 5;

// Reads one deck from the text entries under the key. Entries that ParseCardData refuses are
// dropped, so the list holds no null card but may be shorter than the entries, and a missing key
// gives an empty deck.
List<Shared<CS_CardBaseData>> DeckOf(const StringKey& key) {
    List<Shared<CS_CardBaseData>> cards;
    const SharedList<std::string> entries = GlobalData::GetStringAllList(key);
    if (!entries) return cards;
    for (const std::string& entry : *entries) {
        if (Shared<CS_CardBaseData> card = PAGE_Prolog::ParseCardData(entry)) cards.Add(std::move(card));
    }
    return cards;
}

}  // namespace

ZQD_DESCRIBE(PAGE_Prolog) {
    ZQD_FIELDS(m_BG, m_SubtitleText);
    ZQD_OPTIONAL_FIELDS(m_PrologVideo_A_length, m_PrologVideo_B_length, m_VideoSkipEnabled);
}

Routine PAGE_Prolog::PostInit() {
    mWebViewCheckIgnore = true;
    mPackagePopupCheckIgnore = true;
    // The battle page passes true when it returns. Without a parameter, or with one that is not a
    // bool, the opening starts from the first film.
    mPrologBattleFinished = !Params().IsEmpty() && Params()[0].GetOr<bool>(false);
    mProcessStep = mPrologBattleFinished ? eProcessStep::BattleFinished : eProcessStep::Play1stVideo;
    co_await NextFrame();

    const Ref<UIWidget> subtitle_widget = m_SubtitleText->Object().GetComponent<UIWidget>();
    if (subtitle_widget) subtitle_widget->SetWidth(m_BG->Width());
    const Vector3 at = m_SubtitleText->Object().LocalPosition();
    // The label is placed from the middle of the background, so half the height down is its lower
    // edge. With a height of 960 the label sits at -480 + 50 = -430.
    m_SubtitleText->Object().SetLocalPosition({at.x, m_BG->Height() * -0.5f + kSubtitleAboveBottom, at.z});
    m_SubtitleText->SetText("");
    co_await NextFrame();
}

void PAGE_Prolog::Begin() {
    // Set before the base's Begin so that the flag is already down while that runs. StopMainMusic
    // afterwards ends music that is still playing from an earlier page.
    mPlayMainMusic = false;
    PageBase::Begin();
    SoundManager::Instance().StopMainMusic();
}

void PAGE_Prolog::BeginFinished() {
    PageBase::BeginFinished();
    StartRoutine(Process());
}

// Runs one step per pass until a page load ends it. Each case that stays on this page waits at
// least one frame before the next pass. The two co_return exits follow a LoadPage, so no step runs
// on after another page has been asked for.
Routine PAGE_Prolog::Process() {
    Network& network = Network::Instance();
    while (true) {
        switch (mProcessStep) {
            case eProcessStep::Play1stVideo:
                network.SetPingCheckEnable(false, m_PrologVideo_A_length);
                co_await PlayVideo(PROLOG_VIDEO_A, m_PrologVideo_A_length);
                // The check is still passed as false here because the battle or the second film
                // comes next. Only the end of the second film passes true.
                network.SetPingCheckEnable(false, 0);
                if (BeginPrologBattle()) {
                    GameMain::Instance().LoadPage("PAGE_Battle");
                    co_return;
                }
                // With no battle to play, the opening carries on as if it had been fought, so the
                // player still sees the second film and reaches the main page.
                mProcessStep = eProcessStep::BattleFinished;
                co_await NextFrame();
                break;
            case eProcessStep::BattleFinished:
                co_await NextFrame();
                mProcessStep = eProcessStep::Play2ndVideo;
                co_await NextFrame();
                break;
            case eProcessStep::Play2ndVideo:
                network.SetPingCheckEnable(false, m_PrologVideo_B_length);
                co_await PlayVideo(PROLOG_VIDEO_B, m_PrologVideo_B_length);
                network.SetPingCheckEnable(true, 0);
                mProcessStep = eProcessStep::PrologFinished;
                co_await NextFrame();
                break;
            case eProcessStep::PrologFinished: GameMain::Instance().LoadPage("PAGE_Main"); co_return;
            // A step without a case of its own, such as None, must still give up the frame;
            // otherwise the loop would spin without end inside a single frame.
            default: co_await NextFrame(); break;
        }
    }
}

// Both decks are read in full before anything is handed to BattleData, so a false result leaves no
// half-built battle. Only the page to return to has been written by then.
bool PAGE_Prolog::BeginPrologBattle() {
    BattleData& data = BattleData::Instance();
    data.LAST_PAGE_ENTER_BATTLE = "PAGE_Prolog";
    const List<Shared<CS_CardBaseData>> self_cards = DeckOf("PROLOGCODE_SelfDeck");
    const List<Shared<CS_CardBaseData>> enemy_cards = DeckOf("PROLOGCODE_EnemyDeck");
    if (self_cards.IsEmpty() || enemy_cards.IsEmpty()) return false;

    using Category = DungeonInfo::eDungeonInfoCategory;
    // A dungeon text that does not parse as a number falls back to dungeon 1, so a bad entry does
    // not stop the opening.
    const int dungeon = TryParse<int>(GlobalData::GetLocalizeText("PROLOGCODE_Dungeon")).value_or(1);
    data.SetupBattleProlog(DungeonInfo::GetDungeonInfo(dungeon, Category::BackGroundImage),
                           DungeonInfo::GetDungeonInfo(dungeon, Category::BackGroundBoard),
                           DungeonInfo::GetDungeonInfo(dungeon, Category::ScreenEffect), self_cards, enemy_cards);
    return true;
}

// Returns a new card, or null for an empty text, a wrong number of fields, a number out of range
// or an id that the card table does not know. Callers have to check for null, as DeckOf does.
Shared<CS_CardBaseData> PAGE_Prolog::ParseCardData(const std::string& text) {
    if (text.empty()) return nullptr;
    const List<std::string> parts = Split(text, ',');
    if (parts.Count() != kCardFields) return nullptr;
    // All six fields are read before any is judged, so an entry with two bad fields logs both at
    // once instead of one per run.
    const std::optional<int> card_idn = CardField<int>(text, "card id", parts[0]);
    const std::optional<int16_t> level = CardField<int16_t>(text, "level", parts[1]);
    const std::optional<int> max_hp = CardField<int>(text, "hit points", parts[2]);
    const std::optional<int> attack = CardField<int>(text, "attack", parts[3]);
    const std::optional<int> defense = CardField<int>(text, "defence", parts[4]);
    const std::optional<float> active_time = CardField<float>(text, "action gauge time", parts[5]);
    if (!card_idn || !level || !max_hp || !attack || !defense || !active_time) return nullptr;
    if (!CardInfoManager::Instance().GetInfoByIntKey(*card_idn)) return nullptr;
    auto card = MakeShared<CS_CardBaseData>();
    card->card_idn = *card_idn;
    card->level = *level;
    card->max_hp = *max_hp;
    card->attack_power = *attack;
    card->defense_power = *defense;
    card->active_time = *active_time;
    return card;
}

// A phone plays its films through the video bridge, any other platform through its movie player. A device that has
// no movie player, as the desktop, plays them through the bridge too.
Routine PAGE_Prolog::PlayVideo(std::string video_file, float video_length) {
    // The subtitles are looked up by film name and current language. None means the film plays
    // without them, and both players allow for that.
    std::optional<std::string> document =
        URLData::GetSubtitleText(video_file, LocalizeManager::Instance().GetLocalize());
    const Shared<MoviePlayer> movie_player = DeviceServices::Instance().movie_player;
    if (AppSettings::Current().platform != RuntimePlatform::Android && movie_player) {
        co_await PlayOnMoviePlayer(movie_player, std::move(video_file), std::move(document));
    } else {
        co_await PlayOnVideoView(std::move(video_file), video_length, std::move(document));
    }
}

// The movie player covers the game until the movie is done, and cancels at a touch only where the page allows it.
Routine PAGE_Prolog::PlayOnMoviePlayer(Shared<MoviePlayer> player, std::string video_file,
                                       std::optional<std::string> document) {
    ZQDNative& native = ZQDNative::Instance();
    // The subtitles are handed over before Play, separately from the movie's own settings.
    if (document && !document->empty()) native.FullScreenVideoPlayer_SetSubtitle(*document, kMovieSubtitleSize);
    MoviePlayer::Movie movie;
    movie.file = Format("{0}.mp4", video_file);
    movie.background = "#000000";
    movie.scaling = MoviePlayer::Scaling::FillKeepingAspect;
    movie.controls = MoviePlayer::Controls::Hidden;
    if (m_VideoSkipEnabled) {
        native.FullScreenVideoPlayer_SetCancelAlert(true, GlobalData::GetLocalizeText("COMMON_IOS_VideoCancelTitle"),
                                                    GlobalData::GetLocalizeText("COMMON_IOS_VideoCancelMessage"));
        movie.controls = MoviePlayer::Controls::CancelOnTouch;
    }
    // Cleared before Play, because clearing it afterwards could wipe out a reply that had already
    // come and leave the loop below waiting for good. This wait has no time limit: only the
    // player's callback ends it.
    mMovieDone = false;
    player->Play(movie, Bind(this, [this] { mMovieDone = true; }));
    while (!mMovieDone) co_await NextFrame();
    co_await NextFrame();
}

// The phone's player, which sends its prepared and finished replies: the film counts as over when it says so, when
// its length has passed, or when it never gets ready within the allowance.
Routine PAGE_Prolog::PlayOnVideoView(std::string video_file, float video_length, std::optional<std::string> document) {
    // The handler calls OnSubtitle when CheckSubtitle is given the play time. Without a document
    // it stays null, which also turns off the subtitle option below.
    const Shared<QJX_SRTReader::SRTHandler> subtitles =
        document ? QJX_SRTReader::Load(*document, Bind(this, &PAGE_Prolog::OnSubtitle)) : nullptr;
    // The four fields are set before Play because its callbacks write to them. Both limits start
    // at the film's given length until the player reports the real one.
    mWaitPrepared = true;
    mPreparedTimeout = video_length;
    mPlayTimeout = video_length;
    mPlayTime = 0;

    QJN_VideoView::Options options;
    options.touch_skip = false;
    // The phone's player always offers its skip button; `m_VideoSkipEnabled` rules the platform's movie player alone.
    options.skip_button = true;
    options.skip_btn_pos = QJN_VideoView::eSkipButtonPosition::RightTop;
    options.base_screen_height = kVideoScreenHeight;
    options.has_subtitle = subtitles != nullptr;
    options.subtitle_size = kSubtitleSize;
    options.typeface = QJN_VideoView::eSubtitleTextTypeFace::Bold;
    options.subtitle_color = "#FFFFFF";
    options.subtitle_bg = false;
    options.subtitle_bgcolor = "#00000000";
    options.subtitle_shadow = true;
    options.subtitle_shadowR = kSubtitleShadow;
    options.subtitle_shadowX = kSubtitleShadow;
    options.subtitle_shadowY = kSubtitleShadow;
    options.subtitle_shadowColor = "#000000";
    QJN_VideoView::Instance().Play(video_file + ".mp4", options, Bind(this, &PAGE_Prolog::OnVideoFinished),
                                   Bind(this, &PAGE_Prolog::OnVideoPrepared));

    // Waits in real time, untouched by the game's time scale. A given length of 30 allows 30
    // seconds to get ready, so the length has to be above 0 for the player to get any time at all.
    while (mWaitPrepared) {
        mPreparedTimeout -= Time::UnscaledDelta();
        if (mPreparedTimeout <= 0) break;
        co_await NextFrame();
    }
    // After a time-out the flag is still true, so the play loop is skipped and the opening moves
    // on.
    if (!mWaitPrepared) {
        while (mPlayTimeout > 0) {
            mPlayTimeout -= Time::UnscaledDelta();
            mPlayTime += Time::UnscaledDelta();
            // The play time counts from the prepared reply, so loading time does not shift the
            // subtitles against the picture.
            if (subtitles) subtitles->CheckSubtitle(mPlayTime);
            co_await NextFrame();
        }
    }
    co_await NextFrame();
}

// Ends the first wait and replaces the given length with the one the player reports. If the page
// gave 60 and the player reports 62.5, the play loop may last 62.5 seconds.
void PAGE_Prolog::OnVideoPrepared(const std::string&, float seconds) {
    mWaitPrepared = false;
    mPlayTime = 0;
    mPlayTimeout = seconds;
}

void PAGE_Prolog::OnVideoFinished(const std::string&, bool) {
    // Zero makes the play loop's next test fail, so PlayOnVideoView ends without a flag of its
    // own. A skipped film and one seen to its end are treated alike.
    mPlayTimeout = 0;
}

// Passes a line on to the video view when it begins. Any other apply type sends an empty text in
// its place.
void PAGE_Prolog::OnSubtitle(const std::string& text, QJX_SRTReader::SRTHandler::eApplyType apply_type) {
    using Apply = QJX_SRTReader::SRTHandler::eApplyType;
    QJN_VideoView::Instance().Subtitle(apply_type == Apply::Begin ? text + "\n" : "");
}

}  // namespace zqd
