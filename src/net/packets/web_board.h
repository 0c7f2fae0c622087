/*
 * Defines plain data records in pairs, a request and its ack, for three web services kept apart by
 * namespace. Requests name their fields in lower case with underscores and carry world_idn and
 * public_key, while the rows and acks of the two boards use capitalised names. Card discussion
 * acks inherit their error pair from CD_ACK_Base; the guild board and support acks hold their own.
 * Numbers and flags start at zero or false, so a sender has to fill in what its request needs. The
 * matching field lists are in web_board.cpp and must change together with these structs.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/date_time.h"
#include "base/enum.h"
#include "base/list.h"
#include "base/shared.h"
#include "net/codec/record.h"
#include "net/packets/fwd.h"

// Records for the card discussion, the guild board and the customer-support form, which travel as JSON over HTTP.
namespace zqd {

namespace CardDiscussion {

// Values without a number continue from the one before: CantRecommendMyComment is 50502 and
// DuplicationRecommend 50503. Inserting a value between them would shift those that follow.
ZQD_ENUM(eCARD_DISCUSSION_ERROR_TYPE, int32_t, None, InvalidApp = 50001, NotExistsBestInfo = 50101,
         NotExistsInfo = 50201, ContinuousThreeRegist = 50301, NotExistsData = 50401, NotExistsComment = 50501,
         CantRecommendMyComment, DuplicationRecommend);
// Counts from 1, so Recommend is 2 and a zeroed byte matches neither order.
ZQD_ENUM(eCARD_DISCUSSION_ORDER_TYPE, uint8_t, New = 1, Recommend);

// One comment row, used alike by the plain, best and detail lists of the acks.
struct CD_CardDiscussion : VRL::Record {
    ZQD_RECORD;
    int64_t AccountIdx = 0;
    int32_t AccountLevel = 0;
    std::string Comment;
    int32_t CommentIdx = 0;
    bool IsRecommend = false;
    std::string Nickname;
    int32_t RecommendCount = 0;
    int32_t RowNum = 0;
    double Score = 0;
};

// ErrorCode is a bare number that starts at 0, the same as None in eCARD_DISCUSSION_ERROR_TYPE.
struct CD_ACK_Base : VRL::Record {
    ZQD_RECORD;
    int32_t ErrorCode = 0;
    std::string ErrorMsg;
};

// Asks for a stretch of rows by a row number and a size, where GB_GetGuildBoardList sends a page
// number and a size.
struct CD_GetDiscussion : VRL::Record {
    ZQD_RECORD;
    int64_t account_idx = 0;
    int32_t card_idn = 0;
    int32_t last_row_num = 0;
    std::string public_key;
    int32_t row_size = 0;
    uint8_t sort_type = 0;
    int32_t world_idn = 0;
};

struct CD_GetDiscussionAck : CD_ACK_Base {
    ZQD_RECORD;
    List<Shared<CD_CardDiscussion>> DisscussionInfo;
    List<Shared<CD_CardDiscussion>> BestInfo;
    double TotalScore = 0;
};

struct CD_GetDiscussionDetail : VRL::Record {
    ZQD_RECORD;
    int64_t account_idx = 0;
    int32_t card_idn = 0;
    std::string public_key;
    int32_t world_idn = 0;
};

struct CD_GetDiscussionDetailAck : CD_ACK_Base {
    ZQD_RECORD;
    List<Shared<CD_CardDiscussion>> DisscussionDetailInfo;
};

// The score and the comment travel in one record. Setting score_only does not clear comment; both
// are sent as they stand.
struct CD_WriteDiscussion : VRL::Record {
    ZQD_RECORD;
    int64_t account_idx = 0;
    int32_t account_level = 0;
    int32_t card_idn = 0;
    std::string comment;
    std::string nickname;
    std::string public_key;
    double score = 0;
    int32_t world_idn = 0;
    bool score_only = false;
};

struct CD_WriteDiscussionAck : CD_ACK_Base {
    ZQD_RECORD;
    int32_t CommentIdx = 0;
};

struct CD_DeleteDiscussion : VRL::Record {
    ZQD_RECORD;
    int64_t account_idx = 0;
    int32_t comment_idx = 0;
    std::string public_key;
    int32_t world_idn = 0;
};

struct CD_DeleteDiscussionAck : CD_ACK_Base {
    ZQD_RECORD;
    int32_t DeleteCommentIdx = 0;
};

// set_recommend carries the wanted state, so the same record can serve for giving a recommendation
// and for taking it back.
struct CD_RecommendDiscussion : VRL::Record {
    ZQD_RECORD;
    int64_t account_idx = 0;
    int32_t comment_idx = 0;
    std::string public_key;
    int32_t world_idn = 0;
    bool set_recommend = false;
};

struct CD_RecommendDiscussionAck : CD_ACK_Base {
    ZQD_RECORD;
    int32_t RecommendCommentIdx = 0;
    int32_t RecommendCount = 0;
    bool IsRecommend = false;
};

}  // namespace CardDiscussion

namespace GuildBoard {

// Guild and account indexes have 64 bits but BoardIdx has 32; the requests below use the same
// widths.
struct GB_GuildBoardData : VRL::Record {
    ZQD_RECORD;
    int64_t GuildIdx = 0;
    int32_t BoardIdx = 0;
    int64_t AccountIdx = 0;
    std::string Nickname;
    std::string Content;
    DateTime UpdateTime;
};

// Has the fields of GB_GetGuildBoardList without row_size and now_page, so notices cannot be asked
// for by page.
struct GB_GetNoticeLGuildBoardist : VRL::Record {
    ZQD_RECORD;
    int32_t world_idn = 0;
    std::string public_key;
    int64_t guild_idx = 0;
};

struct GB_GetGuildBoardNoticeListAck : VRL::Record {
    ZQD_RECORD;
    int32_t ErrorCode = 0;
    std::string ErrorMsg;
    List<Shared<GB_GuildBoardData>> NoticeGuildBoardInfo;
};

struct GB_GetGuildBoardList : VRL::Record {
    ZQD_RECORD;
    int32_t world_idn = 0;
    std::string public_key;
    int64_t guild_idx = 0;
    int32_t row_size = 0;
    int32_t now_page = 0;
};

struct GB_GetGuildBoardListAck : VRL::Record {
    ZQD_RECORD;
    int32_t TotalRowCount = 0;
    int32_t ErrorCode = 0;
    std::string ErrorMsg;
    List<Shared<GB_GuildBoardData>> GuildBoardInfo;
};

// GB_GuildBoardData has no counterpart to board_type, so a row that is read back does not tell
// which type it was written with.
struct GB_WriteGuildBoard : VRL::Record {
    ZQD_RECORD;
    int32_t world_idn = 0;
    std::string public_key;
    int64_t guild_idx = 0;
    int64_t account_idx = 0;
    std::string nickname;
    int32_t board_type = 0;
    std::string content;
};

struct GB_WriteGuildBoardAck : VRL::Record {
    ZQD_RECORD;
    int32_t ErrorCode = 0;
    std::string ErrorMsg;
    int32_t BoardIdx = 0;
};

// Carries neither nickname nor board_type, so a change can replace the content alone.
struct GB_ModifyGuildBoard : VRL::Record {
    ZQD_RECORD;
    int32_t world_idn = 0;
    std::string public_key;
    int64_t guild_idx = 0;
    int64_t account_idx = 0;
    int32_t board_idx = 0;
    std::string content;
};

struct GB_ModifyGuildBoardAck : VRL::Record {
    ZQD_RECORD;
    int32_t ErrorCode = 0;
    std::string ErrorMsg;
    int32_t ModifyBoardIdx = 0;
};

struct GB_DeleteGuildBoard : VRL::Record {
    ZQD_RECORD;
    int32_t world_idn = 0;
    std::string public_key;
    int64_t guild_idx = 0;
    int64_t account_idx = 0;
    int32_t board_idx = 0;
};

// The write, modify and delete acks each name their board index differently, so code that reads
// one cannot be reused for another unchanged.
struct GB_DeleteGuildBoardAck : VRL::Record {
    ZQD_RECORD;
    int32_t ErrorCode = 0;
    std::string ErrorMsg;
    int32_t DeletedBoardIdx = 0;
};

}  // namespace GuildBoard

namespace CustomerSupport {

// An inquiry of the support form.
struct WebAPI_SendCS : VRL::Record {
    ZQD_RECORD;
    int32_t world_idn = 0;
    std::string public_key;
    int64_t account_idx = 0;
    std::string nickname;
    std::string contents;
    std::string email;
    // An eAppStoreType and a LoginPlatform, as numbers.
    int32_t store_type = 0;
    int32_t platform = 0;
    std::string category_key;
};

// 0 accepts the inquiry.
struct WebAPI_AckCS : VRL::Record {
    ZQD_RECORD;
    int32_t error_code = 0;
    std::string error_msg;
    DateTime last_send_time;
};

}  // namespace CustomerSupport

}  // namespace zqd
