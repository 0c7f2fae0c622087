/*
 * Lays out the community tab of the guild board and the row component that shows a single post.
 * The two refer to each other: the tab holds its rows in a list beside the list of post data, and
 * a row keeps a reference to the tab it was given in Init. Clicks on the tab lead to requests, and
 * their replies come back through the private Ack handlers. Posts are named by board_idx across
 * both classes, so a row needs only that number to say which post it means.
 */
#pragma once

#include <string>

#include "base/date_time.h"
#include "base/routine.h"
#include "net/packets/guild_enums.h"
#include "net/packets/web_board.h"
#include "qjlib/engine/qjx_component_pool.h"
#include "screens/guild/page_guild.h"

namespace zqd {

class UIInput;
class UILabel;
// Declared ahead because the row class comes first and takes a reference to the tab.
class UIPageGuildBoardCommunity;
class UIScrollView;
class UISpriteMulti;
class UITable;
class UIWidget;

// One post of the guild board: its frame, the writer's rank and name, when it was written, and the text, with the
// buttons that the player's rights allow.
class UIPageGuildBoardCommunityContent : public Component {
    ZQD_COMPONENT(UIPageGuildBoardCommunityContent, Component);

public:
    void Init(const Ref<UIPageGuildBoardCommunity>& tab);
    // The rights arrive as flags that are already decided, separate from is_mine, so a row needs
    // no knowledge of guild ranks to show its buttons.
    void Setup(int board_idx, const std::string& nickname, eGuildUserType user_type, DateTime update_time,
               const std::string& content, bool is_notice, bool is_mine, bool enable_modify, bool enable_delete);
    void OnModifyClicked();
    void OnDeleteClicked();

    // The post's age today, else its date.
    static std::string WriteTimeText(DateTime update_time, DateTime now);

    Ref<UISpriteMulti> m_Frmae;
    Ref<UITable> m_NickNameTable;
    Ref<UISpriteMulti> m_GuildIcon;
    Ref<UILabel> m_NickName;
    Ref<UILabel> m_UpdateTime;
    Ref<UIWidget> m_ModifyButton;
    Ref<UIWidget> m_DeleteButton;
    Ref<UILabel> m_Content;

private:
    // The index is an argument of its own beside the button, so an answer can stay tied to the
    // post that was asked about even if mBoardIDX has changed since.
    void OnDeleteAnswered(int board_idx, int button);
    // The age grows once a second of real time.
    void OnLateUpdate() override;

    int mBoardIDX = 0;
    // Kept after Setup because the age text depends on the current time as well as on this one and
    // has to be worked out again as time passes.
    DateTime mUpdateTime;
    float mSinceTick = 0;
    Ref<UIPageGuildBoardCommunity> mUIPageGuildBoardCommunity;
};

// The posts of the guild board, which a web service keeps: the notices above the first page's posts, paging, and
// writing, changing and deleting posts as the player's rights allow, each request after the last by some seconds.
class UIPageGuildBoardCommunity : public UIPageGuildTabBody {
    ZQD_COMPONENT(UIPageGuildBoardCommunity, UIPageGuildTabBody);

public:
    // Adds to the service's record the one thing it does not carry here: whether the post is a
    // notice. That lets notices and ordinary posts share mBoardDataList and still be told apart.
    struct BoardData : GuildBoard::GB_GuildBoardData {
        bool IsNotice = false;
    };

    void Init(const Ref<PAGE_Guild>& page) override;
    void UnInit() override;
    void Begin() override;
    void Show() override;
    void Hide() override;
    void Refresh();

    void OnBoardPageLoad(int page, bool is_force);
    void OnRefreshClicked();
    void OnPrevPageClicked();
    void OnNextPageClicked();
    void OnWriteBoardClicked();
    void OnGuildBoardNoticeClicked();
    void OnModifyBoard(int board_idx);
    void OnDeleteBoard(int board_idx);
    bool CheckModify(const BoardData* board) const;
    bool CheckDelete(const BoardData* board) const;
    bool CheckWriteContentCallback(const std::string& content, const std::string& def_text, int, bool, bool);
    void UpdateInputUserInterfaces();
    void UpdateRequestTime();

    // The text as it is sent: without control characters, quotes and backslashes.
    static std::string CleanContent(const std::string& content);

    // These two return references to the tab's own lists, not copies, so a caller that needs the
    // contents across a reload must copy them.
    const List<BoardData>& BoardDataList() const { return mBoardDataList; }
    const List<Ref<UIPageGuildBoardCommunityContent>>& Rows() const { return mBoardUseList; }
    int CurrentPage() const { return mCurrentPage; }
    int TotalPageCount() const { return mTotalPageCount; }

    Ref<UIWidget> m_Root;
    Ref<UIWidget> m_GuildBoardNoticeButton;
    Ref<UIScrollView> m_BoardScrollView;
    Ref<UITable> m_BoardTable;
    Ref<UIPageGuildBoardCommunityContent> m_TemplateBoard;
    Ref<UILabel> m_DataLoadingText;
    Ref<UITable> m_PageNumberTable;
    Ref<UILabel> m_PageNumberText;
    Ref<UIInput> m_InputBoard;

private:
    void OnWriteBoard();
    void OnNoticeWritten(int button, const ValueList& params);
    // Has the shape of OnNoticeWritten with the board_idx put in front, because a changed text
    // must go back to an existing post while a new notice has no index yet.
    void OnModifyWritten(int board_idx, int button, const ValueList& params);
    void WriteBoard(eGUILD_BOARD_TYPE type, const std::string& content);
    void SendPage(int page);
    // One is_notice value covers the whole list, which fits the replies: notices and posts arrive
    // through separate handlers.
    void AddRangeBoardData(const List<Shared<GuildBoard::GB_GuildBoardData>>& list, bool is_notice);
    void ClearBoardListData();
    // The result is a plain pointer that owns nothing. Use it at once and do not hold it across a
    // change of the post list.
    const BoardData* FindBoard(int board_idx) const;
    void SetStatus(const std::string& key);
    Ref<SceneObject> MakeRow(Ref<SceneObject> source);
    Routine ShowListNextFrame();

    void G2C_GuildBoardInfoGetAckHandler(const G2C_GuildBoardInfoGetAck& packet);
    // Replies of the web service come as a shared object with an error text beside it, unlike the
    // game server's packet in the handler above.
    void GB_GetNoticeBoardListAckHandler(const Shared<GuildBoard::GB_GetGuildBoardNoticeListAck>& reply,
                                         const std::string& error);
    void GB_GetGuildBoardListAckHandler(const Shared<GuildBoard::GB_GetGuildBoardListAck>& reply,
                                        const std::string& error);
    void GB_WriteGuildBoardAckHandler(const Shared<GuildBoard::GB_WriteGuildBoardAck>& reply, const std::string& error);
    void GB_ModifyBoardAckHandler(const Shared<GuildBoard::GB_ModifyGuildBoardAck>& reply, const std::string& error);
    void _GB_DeleteGuildBoardAckHandler(const Shared<GuildBoard::GB_DeleteGuildBoardAck>& reply,
                                        const std::string& error);

    QJX_ComponentPool<UIPageGuildBoardCommunityContent> mBoardPool;
    List<Ref<UIPageGuildBoardCommunityContent>> mBoardUseList;
    List<BoardData> mBoardDataList;
    int mTotalPageCount = 0;
    int mCurrentPage = 0;
    // Starts at the earliest possible time, which has already passed on any clock. The refresh
    // time below is a separate gate with the same start.
    DateTime mEnableRequestTime = DateTime::MinValue();
    eGUILD_BOARD_TYPE mLastWriteBoardType = eGUILD_BOARD_TYPE::General;
    DateTime mEnableRefreshTime = DateTime::MinValue();
    float mGuildBoardRuqestTimeOut = 1;
    bool mPoolMade = false;
};

}  // namespace zqd
