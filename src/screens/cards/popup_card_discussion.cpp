/*
 * Shows a card's discussion board and the popup in which the player writes a comment with a star
 * score. The board first asks the game server, then loads pages from the board's web service;
 * replies are merged into mDiscussionList, and Refresh draws that list into pooled rows. Rows pass
 * clicks back to the board by comment id. Web requests go out through Post, which locks input, so
 * a reply handler must unlock it before anything else. The write popup may hold the same
 * discussion object as the board's list, and it reloads the board after a successful write.
 */
#include "screens/cards/popup_card_discussion.h"

#include <algorithm>

#include "base/format.h"
#include "base/guards.h"
#include "base/text.h"
#include "client/http_post_manager.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_input.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/card.h"
#include "net/packets/config.h"
#include "player/player_card_data.h"
#include "player/player_card_discussion.h"
#include "player/player_data.h"
#include "qjlib/qjx_text.h"
#include "shell/game_main.h"
#include "shell/zqd_login.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "ui/alarm_manager.h"
#include "ui/anim/game_tween_container.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/framework/prefab_manager.h"
#include "ui/tooltips/tooltip_card.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/typed_text.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

using namespace CardDiscussion;

ZQD_DESCRIBE(UIPopupCardDiscussionContent) {
    ZQD_FIELDS(m_Frame, m_BestIcon, m_NickName, m_Discussion, m_RecommendIcon, m_RecommendCount, m_DisableDeleteButton,
               m_Anchors);
    ZQD_HANDLERS(OnRecommendClicked, OnDeleteClicked);
}

ZQD_DESCRIBE(POPUP_CardDiscussion) {
    ZQD_FIELDS(m_Title, m_CardName, m_CardParent, m_CardScoreTable, m_CardScoreStar, m_CardScoreValue,
               m_RegistBtnTextTable, m_NotExistDiscussiontLabel, m_DiscussionScrollView, m_ScrollTable,
               m_DiscussionContent, m_GetMoreDiscussionButton, m_GetMoreDiscussionText, m_OrderByText);
    ZQD_HANDLERS(OnGetMoreCommentClicked, OnOderByClicked, OnRegistrationClicked);
}

ZQD_DESCRIBE(POPUP_CardDiscussionRegist) {
    ZQD_FIELDS(m_ScoreStars, m_MaxCharText, m_DiscussionInputAnim, m_DiscussionInput);
    ZQD_HANDLERS(OnOkClicked, OnEditClicked, OnTooltipBtnClick);
}

namespace {

// Ids given to the two buttons of the delete question and compared again in OnDeleteAnswered.
constexpr int kCancelButton = 0;
constexpr int kDeleteButton = 1;

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

void Toast(const char* key) {
    AlarmManager::Instance().Show(key);
}

// A text of the board's service or of the transport, shown as it stands.
void ToastText(const std::string& text) {
    AlarmManager::Instance().Show(PlayerText(text));
}

// The board's requests need a timeout even before the app config is there, so a null config gives
// 1 instead of a failure.
float RequestTimeOut() {
    const Shared<CS_AppConfig> config = PlayerData::Instance().GetAppConfig();
    return config ? static_cast<float>(config->webloading_timeout) : 1.f;
}

// The checks that every board reply passes before its own step. False when the reply is spent.
template <class Reply>
bool Accept(const Shared<Reply>& reply, const std::string& error) {
    // Unlocking comes before the checks, so that a refused reply frees the input as well. The null
    // test must also stay ahead of the ErrorCode test, which reads through the pointer.
    GameMain::UnlockInput();
    if (!error.empty()) {
        ToastText(error);
        return false;
    }
    if (!reply) {
        Toast("POPUP_CardDiscussion_ErrNotExistData");
        return false;
    }
    if (reply->ErrorCode != 0) {
        POPUP_CardDiscussion::ShowErrorMsg(reply->ErrorCode, reply->ErrorMsg);
        return false;
    }
    return true;
}

// Sends a board request with input locked; a refused one leaves the earlier request's handler to unlock it.
template <class Reply, class Request>
void Post(const std::string& url, float timeout, const Request& request,
          const HttpPostManager::DelegateOnReceiveHandler<Reply>& handler) {
    // The lock is taken before sending, and the matching unlock is the first step of the reply
    // handler. A new handler given to Post has to do the same, either itself or through Accept, or
    // input stays locked.
    GameMain::LockInput(true, false);
    HttpPostManager::Instance().Send<Reply>(url, timeout, request, handler);
}

int64_t AccountIdx() {
    return PlayerData::Instance().AccountPlayerIdx();
}

int WorldIdn() {
    return ZQDLogin::Instance().CurrentWorldIDN();
}

}  // namespace

// A row

void UIPopupCardDiscussionContent::Setup(const CD_CardDiscussion& discussion, bool is_best) {
    // Rows are reused for different comments, so Setup has to set each visible part again, and the
    // id kept here is what the click handlers send to the board.
    mDiscussionIDX = discussion.CommentIdx;
    m_Frame->SetActiveIndex(is_best ? 1 : 0);
    m_BestIcon->SetActiveIndex(is_best ? 1 : 0);
    // Ownership is decided by the account, and it drives the nickname text, the recommend icon and
    // the delete button below.
    const bool mine = discussion.AccountIdx == AccountIdx();
    m_NickName->SetText(mine ? "POPUP_CardDiscussion_NicknameMine" : "POPUP_CardDiscussion_NicknameOther",
                        {discussion.AccountLevel, PlayerText(discussion.Nickname)});
    // The marks go before the filter reads the words.
    m_Discussion->SetText(
        PlayerText(PlayerData::Instance().FilteredReplaceMessage(WithoutLiteralMarks(discussion.Comment))));
    // The anchors are updated after the label has taken in its new text, since a reused row can go
    // from a short comment to a long one.
    m_Discussion->ProcessText();
    for (const Ref<UIWidget>& widget : m_Anchors) widget->UpdateAnchors();
    // The lit icon marks another player's comment that this account has recommended. On the
    // player's own comment it stays at index 0, whatever IsRecommend says, as the board refuses
    // recommending one's own.
    m_RecommendIcon->SetActiveIndex(!mine && discussion.IsRecommend ? 1 : 0);
    m_RecommendCount->SetText(ToText(discussion.RecommendCount));
    // Active just on the player's own comments; the board's OnDeleteClicked tests the ownership
    // again before it asks.
    m_DisableDeleteButton->Object().SetActive(mine);
}

void UIPopupCardDiscussionContent::OnRecommendClicked() {
    Sound(eSoundPreload::UI_Button_A);
    // The row hands over the id and not the discussion itself; the board looks the entry up in its
    // current list and ignores an id that is no longer there.
    if (mPopupCardDiscussion) mPopupCardDiscussion->OnRecommendClicked(mDiscussionIDX);
}

void UIPopupCardDiscussionContent::OnDeleteClicked() {
    Sound(eSoundPreload::UI_Button_A);
    if (mPopupCardDiscussion) mPopupCardDiscussion->OnDeleteClicked(mDiscussionIDX);
}

// The board

void POPUP_CardDiscussion::OpenPopup(int card_idn) {
    const auto request = MakeShared<PopupCardDiscussionProperty>();
    request->m_CardIDN = card_idn;
    PopupManager::Instance().OpenPopup(request);
}

// A known code is turned into a text key built from its enum name, for example
// CantRecommendMyComment into POPUP_CardDiscussion_ErrCantRecommendMyComment, and the service's
// message is then ignored. An unknown code falls back to that message, and with an empty message
// nothing is shown.
void POPUP_CardDiscussion::ShowErrorMsg(int error_code, const std::string& message) {
    const auto code = static_cast<eCARD_DISCUSSION_ERROR_TYPE>(error_code);
    if (IsDefined(code)) {
        return AlarmManager::Instance().Show(Format("POPUP_CardDiscussion_Err{0}", EnumName(code)));
    }
    if (!message.empty()) ToastText(message);
}

void POPUP_CardDiscussion::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    // The pool makes its rows through MakeRow, by cloning the m_DiscussionContent template.
    mDiscussionContentPool = QJX_ComponentPool<UIPopupCardDiscussionContent>(
        &m_DiscussionContent->Object(), Bind(this, &POPUP_CardDiscussion::MakeRow));
    // The template is a pattern and not a row, so it is hidden; Refresh switches on the rows it
    // takes from the pool.
    m_DiscussionContent->Object().SetActive(false);
    m_Title->SetText("POPUP_CardDiscussion_Title");
    m_CardName->SetText(Tooltip_Card::GetName(mProp->m_CardIDN, false));
    mCardSmall = PrefabManager::Instance().TakeUI<UI_CardSmall>(m_CardParent);
    mCardSmall->AddWidgetsDepth(10, 50);
    mCardSmall->ClickEnable(false, {});
    mCardSmall->Setup(mProp->m_CardIDN, false);
    // The stars start at 0 and get the card's real score with the first successful page.
    mCurrScore = 0;
    UpdateScore();
    m_RegistBtnTextTable->Reposition();
    // Remembers whether the card is among the player's recorded ones. It gates writing in
    // OnRegistrationClicked, while reading, recommending and deleting don't look at it.
    mDiscussionInputEnable = PlayerCardData::Instance().IsMakedRecordCard(mProp->m_CardIDN);
    m_GetMoreDiscussionButton->SetDisable(false);
    // Stands until the first Refresh, which either hides the label or changes it to the text for
    // an empty board.
    m_NotExistDiscussiontLabel->SetText("POPUP_CardDiscussion_Loading");
    mDiscussionRequestTimeOut = RequestTimeOut();
    UpdateGetMoreText();
}

Ref<SceneObject> POPUP_CardDiscussion::MakeRow(Ref<SceneObject> source) {
    const Ref<SceneObject> copy = source->Clone(&m_ScrollTable->Object());
    // The clone needs the board before its first click, because a row without one drops its
    // clicks.
    copy->GetComponent<UIPopupCardDiscussionContent>()->Init(this);
    return copy;
}

void POPUP_CardDiscussion::PostInit() {
    PopupBase::PostInit();
}

void POPUP_CardDiscussion::Begin() {
    PopupBase::Begin();
    UpdateOrderText();
    C2G_CardDiscussion request;
    request.need_carddiscussion_forced = false;
    // No page is requested yet: the first Reload waits for this answer, since the board's address,
    // key and page size are read from PlayerCardDiscussion at that time.
    Network::Instance().Ask(request, Bind(this, &POPUP_CardDiscussion::G2C_CardDiscussionAckHandler));
}

void POPUP_CardDiscussion::G2C_CardDiscussionAckHandler(const G2C_CardDiscussionAck&) {
    // The reply's body isn't used here. The page size is read again from PlayerCardDiscussion, as
    // the text set in Init may show an earlier value.
    UpdateGetMoreText();
    Reload();
}

void POPUP_CardDiscussion::UnInit() {
    // Rows in use are destroyed apart from the pool. The handlers cancelled below can still run
    // after that, because they return on a non-empty error before they touch a row or the list.
    for (const Ref<UIPopupCardDiscussionContent>& row : mUsingDiscussionContentList) row->Object().Destroy();
    mUsingDiscussionContentList.Clear();
    mDiscussionContentPool.Destroy();
    // Each pending handler runs now, with "Request cancel": it unlocks input and shows the text.
    HttpPostManager::Instance().AllCancel();
    mCardSmall.Reset();
    PopupBase::UnInit();
}

void POPUP_CardDiscussion::UpdateScore() {
    // Star i lights when the score reaches i + 1, with no rounding up: a score of 3 lights indices
    // 0 to 2, and index 3 waits for a full 4.
    for (int i = 0; i < m_CardScoreStar.Count(); ++i) m_CardScoreStar[i]->SetActiveIndex(mCurrScore >= i + 1 ? 1 : 0);
    m_CardScoreValue->SetText("POPUP_CardDiscussion_ScoreValueText", {static_cast<float>(mCurrScore)});
    m_CardScoreTable->Reposition();
}

void POPUP_CardDiscussion::UpdateGetMoreText() {
    // The number shown is the same one that GetMoreDiscussion sends as row_size.
    m_GetMoreDiscussionText->SetText("POPUP_CardDiscussion_GetMoreComment",
                                     {PlayerCardDiscussion::Instance().CardDiscussionCountAtTime()});
}

void POPUP_CardDiscussion::UpdateOrderText() {
    m_OrderByText->SetText(Format("POPUP_CardDiscussion_OrderBy{0}", EnumName(mCurrentOderBy)));
}

// Starts again from the first page, after a change of order, a deletion or a write. Rows and
// entries are dropped together because Refresh pairs row i with entry i, and the button is enabled
// again because the end of the list may have disabled it.
void POPUP_CardDiscussion::Reload() {
    m_GetMoreDiscussionButton->SetDisable(false);
    m_DiscussionScrollView->ResetPosition();
    mDiscussionContentPool.ReleaseAll(mUsingDiscussionContentList);
    mDiscussionList.Clear();
    GetMoreDiscussion(true);
}

void POPUP_CardDiscussion::GetMoreDiscussion(bool is_reload) {
    // Kept for GetDiscussionHandler, which gets no hint from the reply whether an empty page means
    // an empty board or the end of the list.
    tmpIsReload = is_reload;
    const PlayerCardDiscussion& board = PlayerCardDiscussion::Instance();
    // Returns before Post, so input is not locked when there is no board to ask.
    if (!board.IsEnable()) return Toast("POPUP_CardDiscussion_ErrNotConnected");
    CD_GetDiscussion request;
    request.account_idx = AccountIdx();
    request.card_idn = mProp->m_CardIDN;
    // The offset of the next page counts ordinary entries alone, since best ones arrive in a list
    // of their own. With 3 best and 20 ordinary entries loaded, the next request starts from 20,
    // not 23; counting the best ones would skip comments.
    request.last_row_num = is_reload ? 0
                                     : static_cast<int>(std::ranges::count_if(
                                           mDiscussionList, [](const auto& entry) { return !entry.m_IsBest; }));
    request.public_key = board.PublicKey();
    request.row_size = board.CardDiscussionCountAtTime();
    request.sort_type = ToNumber(mCurrentOderBy);
    request.world_idn = WorldIdn();
    Post<CD_GetDiscussionAck>(board.GetDiscussionURL(), mDiscussionRequestTimeOut, request,
                              Bind(this, &POPUP_CardDiscussion::GetDiscussionHandler));
}

void POPUP_CardDiscussion::GetDiscussionHandler(const Shared<CD_GetDiscussionAck>& reply, const std::string& error) {
    // Accept isn't used here because an error code must still disable the button and refresh the
    // board. After a transport error or a null reply the list and the button stay as they were, so
    // the player can press again.
    GameMain::UnlockInput();
    if (!error.empty()) return ToastText(error);
    if (!reply) return Toast("POPUP_CardDiscussion_ErrNotExistData");
    if (reply->ErrorCode != 0) {
        ShowErrorMsg(reply->ErrorCode, reply->ErrorMsg);
        m_GetMoreDiscussionButton->SetDisable(true);
    } else {
        for (const Shared<Discussion>& best : reply->BestInfo) {
            if (!best) continue;
            // An entry with the same id is removed before the new one is added, but only within
            // its own kind. A comment may therefore stand twice, once as best and once as
            // ordinary, and never twice as the same kind. Null entries are skipped, so code that
            // walks the list can read m_Discussion without a test.
            mDiscussionList.RemoveAll([&](const DiscussionContainer& entry) {
                return entry.m_IsBest && entry.m_Discussion->CommentIdx == best->CommentIdx;
            });
            mDiscussionList.Add({true, best});
        }
        for (const Shared<Discussion>& discussion : reply->DisscussionInfo) {
            if (!discussion) continue;
            mDiscussionList.RemoveAll([&](const DiscussionContainer& entry) {
                return !entry.m_IsBest && entry.m_Discussion->CommentIdx == discussion->CommentIdx;
            });
            mDiscussionList.Add({false, discussion});
        }
        // An empty ordinary page marks the end, even if best comments came with it. The button
        // then stays disabled until the next Reload; a page that is merely short does not disable
        // it.
        if (reply->DisscussionInfo.IsEmpty()) {
            if (tmpIsReload) {
                Toast("POPUP_CardDiscussion_NotExistData");
            } else {
                ShowErrorMsg(ToNumber(eCARD_DISCUSSION_ERROR_TYPE::NotExistsInfo), "");
            }
            m_GetMoreDiscussionButton->SetDisable(true);
        }
        mCurrScore = reply->TotalScore;
    }
    // Also reached after an error code, so that the loading text gives way to the empty-board text
    // when nothing is listed.
    Refresh();
}

void POPUP_CardDiscussion::Refresh() {
    if (mDiscussionList.IsEmpty()) {
        m_NotExistDiscussiontLabel->SetText("POPUP_CardDiscussion_NotExistData");
        m_NotExistDiscussiontLabel->Object().SetActive(true);
    } else {
        m_NotExistDiscussiontLabel->Object().SetActive(false);
    }
    for (int i = 0; i < mDiscussionList.Count(); ++i) {
        // Rows are added only when the list has outgrown them, so a refresh after a further page
        // or a recommendation reuses those on screen. This loop takes no row away; that happens in
        // Reload.
        if (mUsingDiscussionContentList.Count() < i + 1) {
            const Ref<UIPopupCardDiscussionContent> row = mDiscussionContentPool.POP();
            row->Object().SetActive(true);
            // The index is padded with zeros so that the names sort as text in list order, with 2
            // before 10.
            row->Object().SetName(Format("{0:0000#}", i));
            mUsingDiscussionContentList.Add(row);
        }
        mUsingDiscussionContentList[i]->Setup(*mDiscussionList[i].m_Discussion, mDiscussionList[i].m_IsBest);
    }
    // The table is laid out one frame later, once the rows have been activated and filled.
    StartRoutine(ScrollTableReposition());
    UpdateScore();
}

Routine POPUP_CardDiscussion::ScrollTableReposition() {
    co_await NextFrame();
    m_ScrollTable->Reposition();
}

void POPUP_CardDiscussion::OnGetMoreCommentClicked() {
    Sound(eSoundPreload::UI_Button_A);
    GetMoreDiscussion(false);
}

void POPUP_CardDiscussion::OnOderByClicked() {
    Sound(eSoundPreload::UI_Button_A);
    // A press is ignored while a web request is pending. GetDiscussionHandler merges whatever page
    // arrives, so a late reply in the old order would mix with the new one.
    if (!HttpPostManager::Instance().IsEmptySendingData()) return;
    mCurrentOderBy = mCurrentOderBy == eCARD_DISCUSSION_ORDER_TYPE::Recommend ? eCARD_DISCUSSION_ORDER_TYPE::New
                                                                              : eCARD_DISCUSSION_ORDER_TYPE::Recommend;
    // The order has to be switched before Reload, which sends mCurrentOderBy as the sort type.
    UpdateOrderText();
    Reload();
}

// Gives the first entry with this id, which may be the best or the ordinary copy. The pointer
// leads into mDiscussionList, so it must not be kept past a change of that list.
const POPUP_CardDiscussion::DiscussionContainer* POPUP_CardDiscussion::FindDiscussion(int comment_idx) const {
    for (const DiscussionContainer& entry : mDiscussionList) {
        if (entry.m_Discussion->CommentIdx == comment_idx) return &entry;
    }
    return nullptr;
}

void POPUP_CardDiscussion::OnRecommendClicked(int comment_idx) {
    const DiscussionContainer* entry = FindDiscussion(comment_idx);
    if (!entry) return;
    const Discussion& discussion = *entry->m_Discussion;
    if (discussion.AccountIdx == AccountIdx()) {
        return ShowErrorMsg(ToNumber(eCARD_DISCUSSION_ERROR_TYPE::CantRecommendMyComment), "");
    }
    const PlayerCardDiscussion& board = PlayerCardDiscussion::Instance();
    const Shared<CS_CardDiscussionConfig> config = board.CardDiscussionConfig();
    // With this flag a recommendation can't be taken back, so a second press is refused as a
    // duplicate. Without the flag, or without a config, the press toggles it.
    if (config && config->HasFlag(eCardDiscussionConfigFlag::RecommendToggleDisable) && discussion.IsRecommend) {
        return ShowErrorMsg(ToNumber(eCARD_DISCUSSION_ERROR_TYPE::DuplicationRecommend), "");
    }
    CD_RecommendDiscussion request;
    request.account_idx = AccountIdx();
    request.comment_idx = comment_idx;
    request.public_key = board.PublicKey();
    request.world_idn = WorldIdn();
    // Asks for the opposite of the present state: a comment already recommended sends false.
    request.set_recommend = !discussion.IsRecommend;
    Post<CD_RecommendDiscussionAck>(board.RecommendDiscussionURL(), mDiscussionRequestTimeOut, request,
                                    Bind(this, &POPUP_CardDiscussion::RecommendHandler));
}

void POPUP_CardDiscussion::RecommendHandler(const Shared<CD_RecommendDiscussionAck>& reply, const std::string& error) {
    if (!Accept(reply, error)) return;
    // The loop goes on after a match, because the same comment can be listed both as best and as
    // ordinary and both must show the new count. The entries are changed in place, which keeps the
    // pages already loaded.
    for (DiscussionContainer& entry : mDiscussionList) {
        if (entry.m_Discussion->CommentIdx != reply->RecommendCommentIdx) continue;
        entry.m_Discussion->IsRecommend = reply->IsRecommend;
        entry.m_Discussion->RecommendCount = reply->RecommendCount;
    }
    Refresh();
}

void POPUP_CardDiscussion::OnDeleteClicked(int comment_idx) {
    const DiscussionContainer* entry = FindDiscussion(comment_idx);
    if (!entry || entry->m_Discussion->AccountIdx != AccountIdx()) return;
    POPUP_Message::OpenPopup(
        "POPUP_CardDiscussion_WantDelete",
        {{kCancelButton, "POPUP_Cancel", true}, {kDeleteButton, "POPUP_CardDiscussion_Delete", true}},
        Bind(this, [this, comment_idx](int button) { OnDeleteAnswered(comment_idx, button); }));
}

void POPUP_CardDiscussion::OnDeleteAnswered(int comment_idx, int button) {
    if (button != kDeleteButton) return;
    const PlayerCardDiscussion& board = PlayerCardDiscussion::Instance();
    CD_DeleteDiscussion request;
    request.account_idx = AccountIdx();
    request.comment_idx = comment_idx;
    request.public_key = board.PublicKey();
    request.world_idn = WorldIdn();
    Post<CD_DeleteDiscussionAck>(board.GetDeleteDiscussionURL(), mDiscussionRequestTimeOut, request,
                                 Bind(this, &POPUP_CardDiscussion::DeleteHandler));
}

void POPUP_CardDiscussion::DeleteHandler(const Shared<CD_DeleteDiscussionAck>& reply, const std::string& error) {
    if (!Accept(reply, error)) return;
    // The first page is fetched again instead of removing the entry here, so the score and the
    // best comments are renewed too.
    Reload();
}

void POPUP_CardDiscussion::OnRegistrationClicked() {
    Sound(eSoundPreload::UI_Button_A);
    const PlayerCardDiscussion& board = PlayerCardDiscussion::Instance();
    if (!board.IsEnable()) return Toast("POPUP_CardDiscussion_ErrNotConnected");
    if (!mDiscussionInputEnable) return Toast("POPUP_CardDiscussion_ErrNoGainCardInput");
    // If the player's own comment is already loaded, it is handed over as the shared object and no
    // request is needed. Otherwise it may lie on a page not loaded yet, so the service is asked
    // below.
    for (const DiscussionContainer& entry : mDiscussionList) {
        if (entry.m_Discussion->AccountIdx != AccountIdx()) continue;
        return POPUP_CardDiscussionRegist::OpenPopup(this, mProp->m_CardIDN, entry.m_Discussion);
    }
    CD_GetDiscussionDetail request;
    request.account_idx = AccountIdx();
    request.card_idn = mProp->m_CardIDN;
    request.public_key = board.PublicKey();
    request.world_idn = WorldIdn();
    Post<CD_GetDiscussionDetailAck>(board.DetailDiscussionURL(), mDiscussionRequestTimeOut, request,
                                    Bind(this, &POPUP_CardDiscussion::DetailHandler));
}

void POPUP_CardDiscussion::DetailHandler(const Shared<CD_GetDiscussionDetailAck>& reply, const std::string& error) {
    if (!Accept(reply, error)) return;
    // An empty answer means the player has written nothing for this card; the write popup then
    // gets null and starts a new comment.
    const Shared<Discussion> own =
        reply->DisscussionDetailInfo.IsEmpty() ? nullptr : reply->DisscussionDetailInfo.First();
    POPUP_CardDiscussionRegist::OpenPopup(this, mProp->m_CardIDN, own);
}

// The write popup

void POPUP_CardDiscussionRegist::OpenPopup(const Ref<POPUP_CardDiscussion>& board, int card_idn,
                                           const Shared<CD_CardDiscussion>& discussion) {
    const auto request = MakeShared<PopupCardDiscussionRegistProperty>();
    request->m_ParentPopup = board;
    request->m_CardIDN = card_idn;
    request->m_Discussion = discussion;
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_CardDiscussionRegist::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    const int max_characters = PlayerCardDiscussion::Instance().CardCommentMaxInputCharacter();
    m_MaxCharText->SetText("POPUP_CardDiscussion_RegistCommentMaxChar", {max_characters});
    m_DiscussionInput->limit = max_characters;
    // Without a config the member keeps the value it has, instead of taking the fallback of
    // RequestTimeOut.
    if (PlayerData::Instance().GetAppConfig()) mDiscussionRequestTimeOut = RequestTimeOut();

    const std::string placeholder = GlobalData::GetLocalizeText("POPUP_CardDiscussion_RegistCommentInputDefault");
    const Shared<CD_CardDiscussion>& discussion = mProp->m_Discussion;
    for (int i = 0; i < m_ScoreStars.Count(); ++i) {
        // A new comment starts with all stars selected. An existing one with score 3 selects
        // indices 0 to 2.
        const bool selected = discussion ? discussion->Score >= i + 1 : true;
        m_ScoreStars[i]->Init(i, selected, Bind(this, &POPUP_CardDiscussionRegist::OnScoreStarDragHandler));
    }
    if (discussion && !discussion->Comment.empty()) {
        // The old comment also serves as placeholder, so it stays readable when the player empties
        // the field.
        m_DiscussionInput->SetPlaceholder(discussion->Comment);
        m_DiscussionInput->SetText(discussion->Comment);
    } else {
        m_DiscussionInput->SetText("");
        m_DiscussionInput->SetPlaceholder(placeholder);
    }
}

// The score is the number of selected stars, not the position of the last one, since dragging can
// leave gaps: indices 0, 1 and 3 give 3.
int POPUP_CardDiscussionRegist::SelectedScore() const {
    return static_cast<int>(
        std::ranges::count_if(m_ScoreStars, [](const Ref<UIDragSelectObject>& star) { return star->IsSelected(); }));
}

void POPUP_CardDiscussionRegist::OnScoreStarDragHandler(Ref<UIDragSelectObject> star,
                                                        UIDragSelectObject::eDragType type) {
    using eDragType = UIDragSelectObject::eDragType;
    const Shared<CS_CardDiscussionConfig> config = PlayerCardDiscussion::Instance().CardDiscussionConfig();
    const int index = star->Index();
    // With this flag the stars toggle and can be dragged, which allows a score of 0. Without it
    // only clicks count.
    if (config && config->HasFlag(eCardDiscussionConfigFlag::ScoreMinZero)) {
        if (type == eDragType::Start || type == eDragType::Clicked) {
            Sound(eSoundPreload::UI_Button_A);
            star->UpdateToggle();
            // Holds what a drag does to the stars it passes: 1 selects, 0 clears, and -1 means no
            // drag is under way.
            tmp_first_select_is_select = star->IsSelected() ? 1 : 0;
            for (int i = 0; i < m_ScoreStars.Count(); ++i) {
                // Selecting a star fills those below it, clearing one empties those above. With
                // all five selected, a click on index 2 clears 2, 3 and 4 and leaves a score of 2;
                // a click on a selected index 0 leaves 0.
                if (star->IsSelected() && i < index) m_ScoreStars[i]->SetSelect(true);
                if (!star->IsSelected() && i > index) m_ScoreStars[i]->SetSelect(false);
            }
        } else if (type == eDragType::Over) {
            if (tmp_first_select_is_select >= 0) star->SetSelect(tmp_first_select_is_select == 1);
        } else if (type == eDragType::End) {
            tmp_first_select_is_select = -1;
        }
        return;
    }
    if (type != eDragType::Clicked) return;
    Sound(eSoundPreload::UI_Button_A);
    // The clicked star and those below are selected, so the score is index + 1 and can't fall
    // under 1.
    for (int i = 0; i < m_ScoreStars.Count(); ++i) m_ScoreStars[i]->SetSelect(i <= index);
}

void POPUP_CardDiscussionRegist::OnOkClicked() {
    Sound(eSoundPreload::UI_Button_B);
    if (!PlayerCardDiscussion::Instance().IsEnable()) return Toast("POPUP_CardDiscussion_ErrNotConnected");
    const double score = SelectedScore();
    const Shared<CD_CardDiscussion>& discussion = mProp->m_Discussion;
    const std::string previous_comment = discussion ? discussion->Comment : "";
    // Without an earlier discussion the comparison is against an empty comment and 0, so an empty
    // field with 5 stars counts as a change of score, while an empty field with no stars counts as
    // no change.
    const double previous_score = discussion ? discussion->Score : 0;
    const std::string input = m_DiscussionInput->Text();
    if (input == previous_comment && score == previous_score) return Toast("POPUP_CardDiscussion_NoChangeAlarm");
    // A change of stars alone skips CheckComment, and with it the typing delay and the word
    // filter.
    if (input == previous_comment) return CheckAndApply(score, true, "");

    const std::optional<std::string> comment = CheckComment();
    if (!comment) return PlayRefusal();
    // A first comment replaces nothing, so it is sent without the question that follows for an
    // existing one.
    if (previous_comment.empty()) {
        TellTypedTextChanged(input, *comment);
        return CheckAndApply(score, false, *comment);
    }
    POPUP_Message::OpenCancelOkPopup("POPUP_CardDiscussion_RegistCommentRecommendConfirm",
                                     Bind(this, [this, score, input, cleaned = *comment, previous_comment](int button) {
                                         if (button == kYes) {
                                             TellTypedTextChanged(input, cleaned);
                                             return CheckAndApply(score, false, cleaned);
                                         }
                                         // Any answer but yes puts the old comment back into the
                                         // field; the chosen stars stay, so the next OK can still
                                         // send the score alone.
                                         m_DiscussionInput->SetText(previous_comment);
                                     }));
}

void POPUP_CardDiscussionRegist::PlayRefusal() {
    if (!m_DiscussionInputAnim) return;
    if (const Shared<GameTweenAnim> anim = m_DiscussionInputAnim->GetAnim("No")) m_DiscussionInputAnim->PlayAnim(anim);
}

// Returns the cleaned text, or nothing when it may not be sent; the caller then plays the refusal
// animation. The length is measured after cleaning and in UTF-16 units, so a character outside the
// basic plane, such as many emoji, counts as two.
std::optional<std::string> POPUP_CardDiscussionRegist::CheckComment() {
    const PlayerCardDiscussion& board = PlayerCardDiscussion::Instance();
    const std::string text = QJX_Text::CleanTypedText(m_DiscussionInput->Text());
    if (text.empty()) return std::nullopt;
    if (Utf16Length(text) > board.CardCommentMaxInputCharacter()) return std::nullopt;
    // The comparison is strict: with a delay of 30 seconds, a text is refused 29 seconds after the
    // last write and passes at exactly 30.
    if (board.LastDiscussionInputTime().AddSeconds(board.CardCommentInputDelayTimeSecond()) > HalvTime::REAL_TIME()) {
        Toast("POPUP_CardDiscussion_ErrFastInput");
        return std::nullopt;
    }
    if (!PlayerData::Instance().IsMessageTextAllow(text, "COMMON_InputDisallow", false)) return std::nullopt;
    return text;
}

void POPUP_CardDiscussionRegist::CheckAndApply(double score, bool score_only, const std::string& comment) {
    // What is sent is also kept in the members, because the handler takes just the comment id from
    // a successful reply and copies score and text from here.
    mApplyScore = score;
    mApplyComment = score_only ? "" : comment;
    const PlayerCardDiscussion& board = PlayerCardDiscussion::Instance();
    const PlayerData& player = PlayerData::Instance();
    CD_WriteDiscussion request;
    request.account_idx = player.AccountPlayerIdx();
    request.account_level = player.AccountLevel();
    request.card_idn = mProp->m_CardIDN;
    request.comment = mApplyComment;
    request.nickname = player.AccountNickName();
    request.public_key = board.PublicKey();
    request.score = mApplyScore;
    request.world_idn = WorldIdn();
    request.score_only = score_only;
    Post<CD_WriteDiscussionAck>(board.GetWriteDiscussionURL(), mDiscussionRequestTimeOut, request,
                                Bind(this, &POPUP_CardDiscussionRegist::WriteDiscussionHandler));
}

void POPUP_CardDiscussionRegist::WriteDiscussionHandler(const Shared<CD_WriteDiscussionAck>& reply,
                                                        const std::string& error) {
    GameMain::UnlockInput();
    if (!error.empty()) return ToastText(error);
    // The time is set before the reply is judged, so a write that the service refuses, or one with
    // stars alone, also starts the delay. A transport error does not.
    PlayerCardDiscussion::Instance().SetLastDiscussionInputTime(HalvTime::REAL_TIME());
    if (!reply) return Toast("POPUP_CardDiscussion_ErrNotExistData");
    if (reply->ErrorCode != 0) return POPUP_CardDiscussion::ShowErrorMsg(reply->ErrorCode, reply->ErrorMsg);
    // A first write has no discussion to fill, so one is created for this account. Otherwise the
    // object may be the one in the board's list, and the changes below show there as well.
    if (!mProp->m_Discussion) {
        mProp->m_Discussion = MakeShared<CD_CardDiscussion>();
        mProp->m_Discussion->AccountIdx = AccountIdx();
    }
    mProp->m_Discussion->CommentIdx = reply->CommentIdx;
    // An empty text means that the stars alone were sent, so the earlier comment is kept.
    if (!mApplyComment.empty()) mProp->m_Discussion->Comment = mApplyComment;
    mProp->m_Discussion->Score = mApplyScore;
    // Reload locks input again for its own request, which is why this handler's unlock has to come
    // earlier.
    if (mProp->m_ParentPopup) mProp->m_ParentPopup->Reload();
    Close();
}

void POPUP_CardDiscussionRegist::OnEditClicked() {
    m_DiscussionInput->SetSelected(true);
}

void POPUP_CardDiscussionRegist::OnTooltipBtnClick() {
    Sound(eSoundPreload::UI_ToolTip);
    const auto tooltip = TooltipProperty::POP<TooltipDynamicTextProperty>();
    tooltip->SetCharacterSpacing(0, 17);
    tooltip->SetFontSizes({28});
    tooltip->Setup(nullptr, {}, {GlobalData::GetLocalizeText("POPUP_CardDiscussion_RegistHelpTooltip")});
    TooltipManager::Instance().Open(tooltip);
}

}  // namespace zqd
