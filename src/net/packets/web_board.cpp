/*
 * Describes to the codec the fields of the records in web_board.h, with one ZQD_DESCRIBE_RECORD
 * per struct that names the struct and its base ahead of the fields. Each list holds all the
 * struct's own fields in the order of their declaration, so a field added to a struct needs an
 * entry here as well. Inherited fields are left to the description of the base. Each request marks
 * its public_key as Secret, and no other field has that mark.
 */
#include "net/packets/web_board.h"

#include "net/codec/describe.h"

namespace zqd {

namespace CardDiscussion {

ZQD_DESCRIBE_RECORD(CD_CardDiscussion, Record, ZQD_FIELD(AccountIdx), ZQD_FIELD(AccountLevel), ZQD_FIELD(Comment),
                    ZQD_FIELD(CommentIdx), ZQD_FIELD(IsRecommend), ZQD_FIELD(Nickname), ZQD_FIELD(RecommendCount),
                    ZQD_FIELD(RowNum), ZQD_FIELD(Score));
// Describes the error pair once for the card discussion acks, which name this record as their base
// and so list just their own results.
ZQD_DESCRIBE_RECORD(CD_ACK_Base, Record, ZQD_FIELD(ErrorCode), ZQD_FIELD(ErrorMsg));
ZQD_DESCRIBE_RECORD(CD_GetDiscussion, Record, ZQD_FIELD(account_idx), ZQD_FIELD(card_idn), ZQD_FIELD(last_row_num),
                    ZQD_FIELD(public_key).Secret(), ZQD_FIELD(row_size), ZQD_FIELD(sort_type), ZQD_FIELD(world_idn));
// Naming CD_ACK_Base here must agree with the struct's real base, as ErrorCode and ErrorMsg are
// not repeated in the list.
ZQD_DESCRIBE_RECORD(CD_GetDiscussionAck, CD_ACK_Base, ZQD_FIELD(DisscussionInfo), ZQD_FIELD(BestInfo),
                    ZQD_FIELD(TotalScore));
ZQD_DESCRIBE_RECORD(CD_GetDiscussionDetail, Record, ZQD_FIELD(account_idx), ZQD_FIELD(card_idn),
                    ZQD_FIELD(public_key).Secret(), ZQD_FIELD(world_idn));
ZQD_DESCRIBE_RECORD(CD_GetDiscussionDetailAck, CD_ACK_Base, ZQD_FIELD(DisscussionDetailInfo));
// score_only stands last, after world_idn, because the list follows the struct and not the
// alphabetical order of the fields before it.
ZQD_DESCRIBE_RECORD(CD_WriteDiscussion, Record, ZQD_FIELD(account_idx), ZQD_FIELD(account_level), ZQD_FIELD(card_idn),
                    ZQD_FIELD(comment), ZQD_FIELD(nickname), ZQD_FIELD(public_key).Secret(), ZQD_FIELD(score),
                    ZQD_FIELD(world_idn), ZQD_FIELD(score_only));
ZQD_DESCRIBE_RECORD(CD_WriteDiscussionAck, CD_ACK_Base, ZQD_FIELD(CommentIdx));
ZQD_DESCRIBE_RECORD(CD_DeleteDiscussion, Record, ZQD_FIELD(account_idx), ZQD_FIELD(comment_idx),
                    ZQD_FIELD(public_key).Secret(), ZQD_FIELD(world_idn));
ZQD_DESCRIBE_RECORD(CD_DeleteDiscussionAck, CD_ACK_Base, ZQD_FIELD(DeleteCommentIdx));
ZQD_DESCRIBE_RECORD(CD_RecommendDiscussion, Record, ZQD_FIELD(account_idx), ZQD_FIELD(comment_idx),
                    ZQD_FIELD(public_key).Secret(), ZQD_FIELD(world_idn), ZQD_FIELD(set_recommend));
ZQD_DESCRIBE_RECORD(CD_RecommendDiscussionAck, CD_ACK_Base, ZQD_FIELD(RecommendCommentIdx), ZQD_FIELD(RecommendCount),
                    ZQD_FIELD(IsRecommend));

}  // namespace CardDiscussion

namespace GuildBoard {

ZQD_DESCRIBE_RECORD(GB_GuildBoardData, Record, ZQD_FIELD(GuildIdx), ZQD_FIELD(BoardIdx), ZQD_FIELD(AccountIdx),
                    ZQD_FIELD(Nickname), ZQD_FIELD(Content), ZQD_FIELD(UpdateTime));
ZQD_DESCRIBE_RECORD(GB_GetNoticeLGuildBoardist, Record, ZQD_FIELD(world_idn), ZQD_FIELD(public_key).Secret(),
                    ZQD_FIELD(guild_idx));
// The guild board acks have Record as their base, so ErrorCode and ErrorMsg are listed in each of
// the five; a change to that pair has to be made in all of them.
ZQD_DESCRIBE_RECORD(GB_GetGuildBoardNoticeListAck, Record, ZQD_FIELD(ErrorCode), ZQD_FIELD(ErrorMsg),
                    ZQD_FIELD(NoticeGuildBoardInfo));
ZQD_DESCRIBE_RECORD(GB_GetGuildBoardList, Record, ZQD_FIELD(world_idn), ZQD_FIELD(public_key).Secret(),
                    ZQD_FIELD(guild_idx), ZQD_FIELD(row_size), ZQD_FIELD(now_page));
// TotalRowCount comes ahead of the error pair here, as in the struct, while the other guild board
// acks begin with the pair.
ZQD_DESCRIBE_RECORD(GB_GetGuildBoardListAck, Record, ZQD_FIELD(TotalRowCount), ZQD_FIELD(ErrorCode),
                    ZQD_FIELD(ErrorMsg), ZQD_FIELD(GuildBoardInfo));
ZQD_DESCRIBE_RECORD(GB_WriteGuildBoard, Record, ZQD_FIELD(world_idn), ZQD_FIELD(public_key).Secret(),
                    ZQD_FIELD(guild_idx), ZQD_FIELD(account_idx), ZQD_FIELD(nickname), ZQD_FIELD(board_type),
                    ZQD_FIELD(content));
ZQD_DESCRIBE_RECORD(GB_WriteGuildBoardAck, Record, ZQD_FIELD(ErrorCode), ZQD_FIELD(ErrorMsg), ZQD_FIELD(BoardIdx));
ZQD_DESCRIBE_RECORD(GB_ModifyGuildBoard, Record, ZQD_FIELD(world_idn), ZQD_FIELD(public_key).Secret(),
                    ZQD_FIELD(guild_idx), ZQD_FIELD(account_idx), ZQD_FIELD(board_idx), ZQD_FIELD(content));
ZQD_DESCRIBE_RECORD(GB_ModifyGuildBoardAck, Record, ZQD_FIELD(ErrorCode), ZQD_FIELD(ErrorMsg),
                    ZQD_FIELD(ModifyBoardIdx));
ZQD_DESCRIBE_RECORD(GB_DeleteGuildBoard, Record, ZQD_FIELD(world_idn), ZQD_FIELD(public_key).Secret(),
                    ZQD_FIELD(guild_idx), ZQD_FIELD(account_idx), ZQD_FIELD(board_idx));
ZQD_DESCRIBE_RECORD(GB_DeleteGuildBoardAck, Record, ZQD_FIELD(ErrorCode), ZQD_FIELD(ErrorMsg),
                    ZQD_FIELD(DeletedBoardIdx));

}  // namespace GuildBoard

namespace CustomerSupport {

ZQD_DESCRIBE_RECORD(WebAPI_SendCS, Record, ZQD_FIELD(world_idn), ZQD_FIELD(public_key).Secret(), ZQD_FIELD(account_idx),
                    ZQD_FIELD(nickname), ZQD_FIELD(contents), ZQD_FIELD(email), ZQD_FIELD(store_type),
                    ZQD_FIELD(platform), ZQD_FIELD(category_key));
// Spells its error pair error_code and error_msg, unlike the ErrorCode and ErrorMsg of the board
// acks, so it could not take over CD_ACK_Base without changing its field names.
ZQD_DESCRIBE_RECORD(WebAPI_AckCS, Record, ZQD_FIELD(error_code), ZQD_FIELD(error_msg), ZQD_FIELD(last_send_time));

}  // namespace CustomerSupport

}  // namespace zqd
