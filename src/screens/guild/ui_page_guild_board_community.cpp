/*
 * Shows the guild's posts a page at a time and sends new, changed and deleted posts to the board's
 * web service. Begin asks the game server for the board's info, and the answer starts the first
 * load. OnBoardPageLoad empties the list and fetches the posts, on page 0 after the notices;
 * Refresh then turns mBoardDataList into pooled rows. Each web request locks the input and its
 * handler unlocks it first, so the two must stay paired. Rows pass a post's index back to the tab,
 * which looks the post up and checks the rights again.
 */
#include "screens/guild/ui_page_guild_board_community.h"

#include "base/format.h"
#include "base/guards.h"
#include "base/text.h"
#include "client/http_post_manager.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_input.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/config.h"
#include "net/packets/guild.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "qjlib/qjx_text.h"
#include "shell/game_main.h"
#include "shell/zqd_login.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_input_text.h"
#include "ui/framework/popup_message.h"
#include "ui/typed_text.h"
#include "ui/ui_color.h"
#include "ui/widgets/icon_alarm_manager.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

using namespace GuildBoard;

ZQD_DESCRIBE(UIPageGuildBoardCommunityContent) {
    ZQD_FIELDS(m_Frmae, m_NickNameTable, m_GuildIcon, m_NickName, m_UpdateTime, m_ModifyButton, m_DeleteButton,
               m_Content);
    ZQD_HANDLERS(OnModifyClicked, OnDeleteClicked);
}

ZQD_DESCRIBE(UIPageGuildBoardCommunity) {
    ZQD_FIELDS(m_Root, m_GuildBoardNoticeButton, m_BoardScrollView, m_BoardTable, m_TemplateBoard, m_DataLoadingText,
               m_PageNumberTable, m_PageNumberText, m_InputBoard);
    ZQD_HANDLERS(OnRefreshClicked, OnPrevPageClicked, OnNextPageClicked, OnWriteBoardClicked,
                 OnGuildBoardNoticeClicked);
}

namespace {

// The texts of the input popup.
constexpr const char* kNoticeTitle = "PAGE_Guild_WriteNoticeTitle";
constexpr const char* kModifyTitle = "PAGE_Guild_ModifyGuildBoardTitle";

// Without the board's configuration, the refresh button waits this long.
constexpr int kDefaultRefreshSeconds = 3;

PlayerGuildData& Guild() {
    return PlayerGuildData::Instance();
}

void Sound() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
}

// A text of the board's service or of the transfer: a text key when there is one, else the text as it stands, its
// brackets read as no markup.
void ToastText(const std::string& text) {
    // A lookup result that differs from the input marks the input as a key. Show is then given the
    // key itself, not the translation.
    const bool is_key = GlobalData::GetLocalizeText(text) != text;
    AlarmManager::Instance().Show(is_key ? text : PlayerText(text).ToString());
}

int64_t AccountIdx() {
    return PlayerData::Instance().AccountPlayerIdx();
}

// What every request of the board begins with.
template <class Request>
Request BoardRequest() {
    // Works for any request type with these three fields; the callers add the rest, such as the
    // page or the account and the content. The configuration may not have arrived yet, so it is
    // tested before its key is read.
    Request request;
    request.world_idn = ZQDLogin::Instance().CurrentWorldIDN();
    const auto& config = Guild().GuildBoardConfig();
    request.public_key = config ? config->public_key : std::string();
    request.guild_idx = Guild().CheckedGuildIdx();
    return request;
}

}  // namespace

// A post

void UIPageGuildBoardCommunityContent::Init(const Ref<UIPageGuildBoardCommunity>& tab) {
    // Clicks reach the tab through this reference. While it is unset, a change or a confirmed
    // deletion is dropped without a message.
    mUIPageGuildBoardCommunity = tab;
}

// Calendar days are compared, not elapsed hours. A post from 00:10 read at 23:50 the same day
// shows an age of 23 hours 40 minutes, while one from 23:50 read at 00:10 shows its date, though
// it is 20 minutes old.
std::string UIPageGuildBoardCommunityContent::WriteTimeText(DateTime update_time, DateTime now) {
    // A post of today, or one dated ahead of the clock, tells its age.
    if ((now.Date() - update_time.Date()).TotalDays() < 1) {
        return GlobalData::GetLocalizeText("PAGE_Guild_WriteTimeToday", HalvTime::Parser(now - update_time, false));
    }
    return update_time.ToString("yy.MM.dd");
}

// Rows are pooled and may have shown another post, so each visible part is set on every call. The
// two enable flags change just the buttons' alpha here; the rights are enforced by the tab in
// OnModifyBoard and OnDeleteBoard.
void UIPageGuildBoardCommunityContent::Setup(int board_idx, const std::string& nickname, eGuildUserType user_type,
                                             DateTime update_time, const std::string& content, bool is_notice,
                                             bool is_mine, bool enable_modify, bool enable_delete) {
    mBoardIDX = board_idx;
    m_Frmae->SetActiveIndex(is_notice ? 1 : 0);
    m_NickName->SetText(PlayerText(nickname));
    m_NickName->ApplyColorPreset(
        EnumName(is_mine ? UIColor::eCOLOR_PRE_SET::GreenGra : UIColor::eCOLOR_PRE_SET::WhiteGra));
    // The marks go before the filter reads the words.
    m_Content->SetText(PlayerText(PlayerData::Instance().FilteredReplaceMessage(WithoutLiteralMarks(content))));
    // Kept so that OnLateUpdate can work the text out again as the clock moves on.
    mUpdateTime = update_time;
    m_UpdateTime->SetText(WriteTimeText(update_time, HalvTime::REAL_TIME()));
    m_NickNameTable->Reposition();
    // The default takes in Normal and any rank without a case of its own, so a new rank looks like
    // a plain member until it is added here.
    switch (user_type) {
        case eGuildUserType::Master: m_GuildIcon->SetActiveIndex(0); break;
        case eGuildUserType::SubMaster: m_GuildIcon->SetActiveIndex(1); break;
        case eGuildUserType::Manager: m_GuildIcon->SetActiveIndex(2); break;
        default: m_GuildIcon->SetActiveIndex(3); break;
    }
    m_ModifyButton->SetAlpha(enable_modify ? 1 : 0);
    m_DeleteButton->SetAlpha(enable_delete ? 1 : 0);
}

// Recomputes the time text about once a second, in unscaled time so that a paused or slowed game
// does not hold it up. What exceeds the second is dropped, for example 0.02 of 1.02, which does
// not matter because the text comes from the clock and not from the ticks. A post shown across
// midnight changes from its age to its date without a reload.
void UIPageGuildBoardCommunityContent::OnLateUpdate() {
    mSinceTick += Time::UnscaledDelta();
    if (mSinceTick < 1) return;
    mSinceTick = 0;
    m_UpdateTime->SetText(WriteTimeText(mUpdateTime, HalvTime::REAL_TIME()));
}

void UIPageGuildBoardCommunityContent::OnModifyClicked() {
    Sound();
    if (mUIPageGuildBoardCommunity) mUIPageGuildBoardCommunity->OnModifyBoard(mBoardIDX);
}

void UIPageGuildBoardCommunityContent::OnDeleteClicked() {
    Sound();
    // The row may show another post by the time of the answer.
    const int board_idx = mBoardIDX;
    POPUP_Message::OpenNoYesPopup(POPUP_Message::CloseWhenBack(true), "PAGE_Guild_DeleteGuildBoardData",
                                  Bind(this, [this, board_idx](int button) { OnDeleteAnswered(board_idx, button); }));
}

// Acts on the index captured when the question opened, not on mBoardIDX. If the post has left the
// list by then, OnDeleteBoard finds nothing and stops.
void UIPageGuildBoardCommunityContent::OnDeleteAnswered(int board_idx, int button) {
    if (button == kYes && mUIPageGuildBoardCommunity) mUIPageGuildBoardCommunity->OnDeleteBoard(board_idx);
}

// The posts

void UIPageGuildBoardCommunity::Init(const Ref<PAGE_Guild>& page) {
    UIPageGuildTabBody::Init(page);
    mCurrentPage = 0;
    const Shared<CS_AppConfig> config = PlayerData::Instance().GetAppConfig();
    // Without the app configuration the requests still get a timeout, of 1.
    mGuildBoardRuqestTimeOut = config ? static_cast<float>(config->webloading_timeout) : 1.f;
    SetStatus("PAGE_Guild_CommunityDataLoading");
    // The template serves as the source of the clones and must not show as a post itself; Refresh
    // activates each row that it takes from the pool.
    m_TemplateBoard->Object().SetActive(false);
}

void UIPageGuildBoardCommunity::UnInit() {
    // Each pending handler runs now, with "Request cancel", while the tab can still take it.
    HttpPostManager::Instance().AllCancel();
    // The cancelled handlers may call Refresh, which takes rows from the pool again. So the rows
    // go back after the cancelling, and the pool is destroyed last.
    ClearBoardListData();
    mBoardPool.Destroy();
}

// The pool calls this to make a row. The copy gets its tab here, once, so Setup need not pass it
// for each post.
Ref<SceneObject> UIPageGuildBoardCommunity::MakeRow(Ref<SceneObject> source) {
    const Ref<SceneObject> copy = source->Clone(&m_BoardTable->Object());
    copy->GetComponent<UIPageGuildBoardCommunityContent>()->Init(this);
    return copy;
}

// The pool has to exist before Refresh, which takes rows from it. The first page is loaded from
// the answer to the request below, not from here.
void UIPageGuildBoardCommunity::Begin() {
    UIPageGuildTabBody::Begin();
    mBoardPool = QJX_ComponentPool<UIPageGuildBoardCommunityContent>(&m_TemplateBoard->Object(),
                                                                     Bind(this, &UIPageGuildBoardCommunity::MakeRow));
    Refresh();
    C2G_GuildBoardInfoGet request;
    request.force = false;
    Network::Instance().Ask(request, Bind(this, &UIPageGuildBoardCommunity::G2C_GuildBoardInfoGetAckHandler));
}

void UIPageGuildBoardCommunity::G2C_GuildBoardInfoGetAckHandler(const G2C_GuildBoardInfoGetAck&) {
    UpdateInputUserInterfaces();
    // Forced, so that a wait left by an earlier request cannot turn the first load away.
    OnBoardPageLoad(0, true);
}

void UIPageGuildBoardCommunity::Show() {
    ShowTab(m_Root);
    // The configuration or the player's authority may have changed while the tab was hidden.
    UpdateInputUserInterfaces();
}

void UIPageGuildBoardCommunity::Hide() {
    // Cancelling hands the pending handlers an error, and each of them unlocks the input that its
    // request had locked.
    HttpPostManager::Instance().AllCancel();
    HideTab(m_Root);
}

void UIPageGuildBoardCommunity::SetStatus(const std::string& key) {
    m_DataLoadingText->SetText(key.empty() ? std::string() : GlobalData::GetLocalizeText(key));
}

// Without a configuration the field takes a single character and the notice button is hidden;
// CheckWriteContentCallback refuses to send in that state too.
void UIPageGuildBoardCommunity::UpdateInputUserInterfaces() {
    const auto& config = Guild().GuildBoardConfig();
    if (!config) {
        m_InputBoard->limit = 1;
        m_GuildBoardNoticeButton->Object().SetActive(false);
        return;
    }
    m_InputBoard->limit = config->limit_input_character;
    m_InputBoard->SetPlaceholder(
        GlobalData::GetLocalizeText("PAGE_Guild_WriteInputDescription", config->limit_input_character));
    m_GuildBoardNoticeButton->Object().SetActive(Guild().CheckAuthority(eGuildAuthority::BBSManagement));
}

// Starts the wait between requests. It is called when a page load begins and again when a web
// reply other than the notices' arrives, so it counts from the later one: with a wait of 2
// seconds, a load sent at 10:00:00 and answered at 10:00:01 holds back the next unforced one until
// just after 10:00:03.
void UIPageGuildBoardCommunity::UpdateRequestTime() {
    const auto& config = Guild().GuildBoardConfig();
    mEnableRequestTime = HalvTime::REAL_TIME().AddSeconds(config ? config->re_request_seconds : 0);
}

// Gives back the rows but leaves mBoardDataList alone, which lets Refresh rebuild the rows from
// the same posts.
void UIPageGuildBoardCommunity::ClearBoardListData() {
    mBoardPool.ReleaseAll(mBoardUseList);
}

// Pages count from 0 here. An unforced load, from the page arrows, has to respect the wait; a
// forced one skips it. When the board is not enabled nothing changes, not even the status text.
void UIPageGuildBoardCommunity::OnBoardPageLoad(int page, bool is_force) {
    if (!Guild().IsGuildBoardEnable()) return;
    if (!is_force && mEnableRequestTime >= HalvTime::REAL_TIME()) {
        // The posts shown stay, and so does what the status says of them.
        return AlarmManager::Instance().Show("PAGE_Guild_ErrRequestTooFast");
    }
    SetStatus("PAGE_Guild_CommunityDataLoading");
    mBoardDataList.Clear();
    ClearBoardListData();
    UpdateRequestTime();
    // Set before anything is sent, because the notices' handler reads it to ask for the posts.
    mCurrentPage = page;
    if (page != 0) return SendPage(page);
    GameMain::LockInput(true, true);
    HttpPostManager::Instance().Send<GB_GetGuildBoardNoticeListAck>(
        Guild().GetGuildBoardNotice(), mGuildBoardRuqestTimeOut, BoardRequest<GB_GetNoticeLGuildBoardist>(),
        Bind(this, &UIPageGuildBoardCommunity::GB_GetNoticeBoardListAckHandler));
}

void UIPageGuildBoardCommunity::SendPage(int page) {
    GameMain::LockInput(true, true);
    auto request = BoardRequest<GB_GetGuildBoardList>();
    request.row_size = Guild().BoardCountOnPage();
    // The service counts pages from 1, so page 0 goes out as 1.
    request.now_page = page + 1;
    HttpPostManager::Instance().Send<GB_GetGuildBoardListAck>(
        Guild().GetGuildBoardList(), mGuildBoardRuqestTimeOut, request,
        Bind(this, &UIPageGuildBoardCommunity::GB_GetGuildBoardListAckHandler));
}

void UIPageGuildBoardCommunity::GB_GetNoticeBoardListAckHandler(const Shared<GB_GetGuildBoardNoticeListAck>& reply,
                                                                const std::string& error) {
    GameMain::UnlockInput();
    if (!error.empty()) {
        ToastText(error);
        return Refresh();
    }
    // The service's error code of the notices is not read: without notices the first page still comes.
    if (reply) AddRangeBoardData(reply->NoticeGuildBoardInfo, true);
    // The notices are already in mBoardDataList, so the posts are added after them and the notices
    // head the first page.
    SendPage(mCurrentPage);
}

void UIPageGuildBoardCommunity::GB_GetGuildBoardListAckHandler(const Shared<GB_GetGuildBoardListAck>& reply,
                                                               const std::string& error) {
    GameMain::UnlockInput();
    UpdateRequestTime();
    // The error is tested before the reply is touched, since a failed transfer may bring none. The
    // rows were already cleared when the load began.
    if (!error.empty()) {
        SetStatus("PAGE_Guild_NotExistBoardData");
        return ToastText(error);
    }
    // When the service refuses, mTotalPageCount keeps its last value, and Refresh below still runs
    // to set the page number and the status.
    if (reply->ErrorCode != 0) {
        ToastText(reply->ErrorMsg);
    } else {
        AddRangeBoardData(reply->GuildBoardInfo, false);
        // The count is rounded up: 41 posts at 20 a page give (41 + 19) / 20 = 3 pages, and 40
        // posts give 59 / 20 = 2.
        const int per_page = Guild().BoardCountOnPage();
        // A page size of 0 gives no pages rather than a division by it.
        mTotalPageCount =
            reply->TotalRowCount >= 1 && per_page > 0 ? (reply->TotalRowCount + per_page - 1) / per_page : 0;
    }
    Refresh();
}

void UIPageGuildBoardCommunity::AddRangeBoardData(const List<Shared<GB_GuildBoardData>>& list, bool is_notice) {
    for (const Shared<GB_GuildBoardData>& post : list) {
        if (!post) continue;
        BoardData board;
        // Assigning through the base copies the service's fields; the flag that BoardData adds is
        // set separately, and CheckModify and CheckDelete depend on it.
        static_cast<GB_GuildBoardData&>(board) = *post;
        board.IsNotice = is_notice;
        mBoardDataList.Add(std::move(board));
    }
}

// Rebuilds the rows from mBoardDataList without asking the web service for posts, so it can also
// run on an empty or half-filled list.
void UIPageGuildBoardCommunity::Refresh() {
    ClearBoardListData();
    if (Guild().HasFlag(eGuildHasFlag::HasBBSUpdated)) {
        C2G_GuildBBSSubmit submit;
        submit.submit_type = eGuildBBSSubmitType::GetTimeUpdate;
        submit.guild_board_write_type = eGUILD_BOARD_TYPE::General;
        Network::Instance().SendPacket(submit);
    }
    // Clears this one bit and keeps the other flags. It comes after the test above, which needs
    // the bit, and before AllUpdate, so that the badges are worked out without it. The next
    // Refresh then sends no second submit unless the flag is set again.
    Guild().SetGuildHasFlag(Guild().GuildHasFlag() & ~eGuildHasFlag::HasBBSUpdated);
    IconAlarmManager::Instance().AllUpdate();

    // The rows are not laid out yet, so the panel stays invisible until ShowListNextFrame has
    // placed them.
    m_BoardScrollView->Panel()->SetAlpha(0);
    for (int i = 0; i < mBoardDataList.Count(); ++i) {
        const BoardData& board = mBoardDataList[i];
        const Ref<UIPageGuildBoardCommunityContent> row = mBoardPool.POP();
        row->Object().SetActive(true);
        // Two digits make the names sort as text in list order: row 2 is "02" and comes before
        // "10".
        row->Object().SetName(Format("{0:0#}", i));
        // A writer who is not among the guild's users, for instance after leaving, is shown as a
        // normal member.
        const auto writer = Guild().FindGuildUser(board.AccountIdx);
        row->Setup(board.BoardIdx, board.Nickname, writer ? writer->guild_user_type : eGuildUserType::Normal,
                   board.UpdateTime, board.Content, board.IsNotice, board.AccountIdx == AccountIdx(),
                   CheckModify(&board), CheckDelete(&board));
        mBoardUseList.Add(row);
    }
    // The index is shown counting from 1, so page 0 of 3 reads "1 / 3". Without pages nothing is
    // added, which gives "0 / 0" and not "1 / 0".
    const int shown_page = mTotalPageCount >= 1 ? mCurrentPage + 1 : mCurrentPage;
    m_PageNumberText->SetText(
        Format("[u]{0} / {1}[/u]", UIColor::GetColorizePreSetString(ToText(shown_page), UIColor::eCOLOR_PRE_SET::Green),
               mTotalPageCount));
    StartRoutine(ShowListNextFrame());
    m_PageNumberTable->Reposition();
    SetStatus(mBoardDataList.IsEmpty() ? "PAGE_Guild_NotExistBoardData" : "");
}

// Waits a frame before laying out the new rows. The table is arranged first because the scroll
// position is reset against its result, and the alpha comes last so that the move is not seen.
Routine UIPageGuildBoardCommunity::ShowListNextFrame() {
    co_await NextFrame();
    m_BoardTable->Reposition();
    m_BoardScrollView->ResetPosition();
    m_BoardScrollView->Panel()->SetAlpha(1);
}

// Returns a pointer into mBoardDataList, so it must not be kept across a load, which clears that
// list. The result is null when the post is no longer there.
const UIPageGuildBoardCommunity::BoardData* UIPageGuildBoardCommunity::FindBoard(int board_idx) const {
    for (const BoardData& board : mBoardDataList) {
        if (board.BoardIdx == board_idx) return &board;
    }
    return nullptr;
}

// Writers may change their own posts. BBSManagement extends this to notices by others, but an
// ordinary post by someone else cannot be changed with any authority. A null post is refused,
// which callers rely on after FindBoard.
bool UIPageGuildBoardCommunity::CheckModify(const BoardData* board) const {
    if (!board) return false;
    if (board->AccountIdx == AccountIdx()) return true;
    return board->IsNotice && Guild().CheckAuthority(eGuildAuthority::BBSManagement);
}

// Wider than CheckModify: an ordinary post by another member can be deleted with authority.
// BBSDelete is considered for those posts alone; a notice asks for BBSManagement.
bool UIPageGuildBoardCommunity::CheckDelete(const BoardData* board) const {
    if (!board) return false;
    if (board->AccountIdx == AccountIdx()) return true;
    if (board->IsNotice) return Guild().CheckAuthority(eGuildAuthority::BBSManagement);
    return Guild().CheckAuthority(eGuildAuthority::BBSManagement | eGuildAuthority::BBSDelete);
}

std::string UIPageGuildBoardCommunity::CleanContent(const std::string& content) {
    return QJX_Text::CleanTypedText(content);
}

// Checks a text before it is sent, for the input field and for both popups; the unnamed parameters
// are there to fit the popup's callback. The configuration is tested first because the length
// limit comes from it, and each refusal shows its own message.
bool UIPageGuildBoardCommunity::CheckWriteContentCallback(const std::string& content, const std::string& def_text, int,
                                                          bool, bool) {
    const auto& config = Guild().GuildBoardConfig();
    if (!config) {
        AlarmManager::Instance().Show("PAGE_Guild_ErrNotGuildBoardInfo");
        return false;
    }
    const std::string text = CleanContent(content);
    if (text.empty()) {
        AlarmManager::Instance().Show("PAGE_Guild_ErrNotExistGuildBoardInput");
        return false;
    }
    // Counts UTF-16 units, not bytes: a Hangul syllable counts 1 and an emoji outside the basic
    // plane counts 2. A text exactly at the limit passes.
    if (Utf16Length(text) > config->limit_input_character) {
        AlarmManager::Instance().Show("PAGE_Guild_ErrGuildBoardInputLength", config->limit_input_character);
        return false;
    }
    if (mEnableRequestTime > HalvTime::REAL_TIME()) {
        AlarmManager::Instance().Show("PAGE_Guild_ErrRequestTooFast");
        return false;
    }
    // A post confirmed without a change skips the word check, so a text that is already on the
    // board is not refused here.
    if (text == def_text) return true;
    return PlayerData::Instance().IsMessageTextAllow(text, "COMMON_InputDisallow", false);
}

void UIPageGuildBoardCommunity::OnWriteBoardClicked() {
    Sound();
    OnWriteBoard();
}

void UIPageGuildBoardCommunity::OnWriteBoard() {
    const std::string typed = m_InputBoard->Text();
    if (!CheckWriteContentCallback(typed, "", 0, false, false)) return;
    WriteBoard(eGUILD_BOARD_TYPE::General, TypedTextToSend(typed));
}

void UIPageGuildBoardCommunity::WriteBoard(eGUILD_BOARD_TYPE type, const std::string& content) {
    GameMain::LockInput(true, true);
    auto request = BoardRequest<GB_WriteGuildBoard>();
    request.account_idx = AccountIdx();
    request.nickname = PlayerData::Instance().AccountNickName();
    request.board_type = ToNumber(type);
    request.content = content;
    // The reply's handler needs the type for its submit to the game server. One field is enough
    // because the input stays locked until the reply.
    mLastWriteBoardType = type;
    HttpPostManager::Instance().Send<GB_WriteGuildBoardAck>(
        Guild().WriteGuildBoard(), mGuildBoardRuqestTimeOut, request,
        Bind(this, &UIPageGuildBoardCommunity::GB_WriteGuildBoardAckHandler));
}

void UIPageGuildBoardCommunity::OnGuildBoardNoticeClicked() {
    Sound();
    const auto& config = Guild().GuildBoardConfig();
    GameMain::LockInput(true, true);
    POPUP_InputText::OpenPopup(kNoticeTitle, "PAGE_Guild_WriteNoticeTitleDescription", "",
                               config ? config->limit_input_character : 1,
                               Bind(this, &UIPageGuildBoardCommunity::CheckWriteContentCallback),
                               Bind(this, &UIPageGuildBoardCommunity::OnNoticeWritten));
}

void UIPageGuildBoardCommunity::OnNoticeWritten(int button, const ValueList& params) {
    // A cancelled popup, or one that hands back no string, sends nothing; the test also comes
    // before params[0] is read.
    if (button != kYes || !params.AtOr(0).Is<std::string>()) return;
    WriteBoard(eGUILD_BOARD_TYPE::Notice, params[0].Get<std::string>());
}

void UIPageGuildBoardCommunity::OnModifyBoard(int board_idx) {
    const BoardData* board = FindBoard(board_idx);
    // Also stops when the post was not found, so board can be read below. The callback takes the
    // index and not this pointer, because a load while the popup is open would empty the list
    // behind it.
    if (!CheckModify(board)) return;
    const auto& config = Guild().GuildBoardConfig();
    POPUP_InputText::OpenPopup(
        kModifyTitle, "PAGE_Guild_ModifyGuildBoardDescription", board->Content,
        config ? config->limit_input_character : 1, Bind(this, &UIPageGuildBoardCommunity::CheckWriteContentCallback),
        Bind(this,
             [this, board_idx](int button, const ValueList& params) { OnModifyWritten(board_idx, button, params); }));
}

// The copy in mBoardDataList is not edited. The new text appears when the reply is accepted and
// the page is loaded again.
void UIPageGuildBoardCommunity::OnModifyWritten(int board_idx, int button, const ValueList& params) {
    if (button != kYes || !params.AtOr(0).Is<std::string>()) return;
    GameMain::LockInput(true, true);
    auto request = BoardRequest<GB_ModifyGuildBoard>();
    request.account_idx = AccountIdx();
    request.board_idx = board_idx;
    request.content = params[0].Get<std::string>();
    HttpPostManager::Instance().Send<GB_ModifyGuildBoardAck>(
        Guild().ModifyGuildBoard(), mGuildBoardRuqestTimeOut, request,
        Bind(this, &UIPageGuildBoardCommunity::GB_ModifyBoardAckHandler));
}

void UIPageGuildBoardCommunity::OnDeleteBoard(int board_idx) {
    const BoardData* board = FindBoard(board_idx);
    if (!CheckDelete(board)) return;
    GameMain::LockInput(true, true);
    auto request = BoardRequest<GB_DeleteGuildBoard>();
    // This is the player who deletes, not the writer; the two differ when a manager removes
    // someone else's post.
    request.account_idx = AccountIdx();
    request.board_idx = board_idx;
    HttpPostManager::Instance().Send<GB_DeleteGuildBoardAck>(
        Guild().DeleteGuildBoard(), mGuildBoardRuqestTimeOut, request,
        Bind(this, &UIPageGuildBoardCommunity::_GB_DeleteGuildBoardAckHandler));
}

namespace {

// What the write, change and delete replies share: false when the reply is spent.
template <class Reply>
bool Accepted(const Shared<Reply>& reply, const std::string& error) {
    // The order matters: a failed transfer may leave no reply to read, so ErrorCode is looked at
    // only when there is no error text.
    if (!error.empty()) {
        ToastText(error);
        return false;
    }
    if (reply->ErrorCode != 0) {
        ToastText(reply->ErrorMsg);
        return false;
    }
    return true;
}

}  // namespace

void UIPageGuildBoardCommunity::GB_WriteGuildBoardAckHandler(const Shared<GB_WriteGuildBoardAck>& reply,
                                                             const std::string& error) {
    GameMain::UnlockInput();
    UpdateRequestTime();
    if (!Accepted(reply, error)) return;
    // The field is emptied only once the write is accepted, so a refused post can be sent again
    // without typing it anew.
    m_InputBoard->SetText("");
    // Has to be forced: UpdateRequestTime above has just started a new wait, which would turn an
    // unforced load away.
    OnBoardPageLoad(mCurrentPage, true);
    C2G_GuildBBSSubmit submit;
    // The game server hears of the post only after the web service has accepted it.
    submit.submit_type = eGuildBBSSubmitType::Submit;
    submit.guild_board_write_type = mLastWriteBoardType;
    Network::Instance().SendPacket(submit);
}

void UIPageGuildBoardCommunity::GB_ModifyBoardAckHandler(const Shared<GB_ModifyGuildBoardAck>& reply,
                                                         const std::string& error) {
    GameMain::UnlockInput();
    // Runs before the reply is judged, so a refused change starts the wait as well.
    UpdateRequestTime();
    if (Accepted(reply, error)) OnBoardPageLoad(mCurrentPage, true);
}

void UIPageGuildBoardCommunity::_GB_DeleteGuildBoardAckHandler(const Shared<GB_DeleteGuildBoardAck>& reply,
                                                               const std::string& error) {
    GameMain::UnlockInput();
    UpdateRequestTime();
    // Later posts may move up into the gap and the total changes, so the page is fetched again and
    // not just one row removed.
    if (Accepted(reply, error)) OnBoardPageLoad(mCurrentPage, true);
}

void UIPageGuildBoardCommunity::OnPrevPageClicked() {
    Sound();
    // Not forced, so quick clicks run into the request wait. On page 0 the click does nothing but
    // sound.
    if (mCurrentPage > 0) OnBoardPageLoad(mCurrentPage - 1, false);
}

void UIPageGuildBoardCommunity::OnNextPageClicked() {
    Sound();
    // The last index is one below the count: with 3 pages the button works on pages 0 and 1 and
    // stops at 2.
    if (mCurrentPage < mTotalPageCount - 1) OnBoardPageLoad(mCurrentPage + 1, false);
}

// Goes back to the first page and has a wait of its own, apart from the one between requests,
// which the forced load skips. With the default of 3 seconds, a click at 10:00:00 blocks one at
// 10:00:02 and lets one at 10:00:03 through.
void UIPageGuildBoardCommunity::OnRefreshClicked() {
    Sound();
    const DateTime now = HalvTime::REAL_TIME();
    if (mEnableRefreshTime > now) return AlarmManager::Instance().Show("PAGE_Guild_BBSRefreshTimeTooFast");
    const auto& config = Guild().GuildBoardConfig();
    mEnableRefreshTime = now.AddSeconds(config ? config->bbs_refresh_timeout : kDefaultRefreshSeconds);
    OnBoardPageLoad(0, true);
}

}  // namespace zqd
