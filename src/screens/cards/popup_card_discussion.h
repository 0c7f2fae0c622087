/*
 * Declares the board popup of one card, the row component that shows a single comment, and the
 * popup in which the player writes one. The board keeps the comments as data in one list and the
 * rows that show them in another, with a pool beside them for the row components. A row holds the
 * board and a comment index, and the board's recommend and delete handlers take such an index, so
 * a click is expressed as an index and not as a position in the list. Answers come back to private
 * handlers, one for each kind of reply. The writing popup is opened with a reference to the board
 * it belongs to.
 */
#pragma once

#include <string>

#include "engine/toolkit/ui_sprite.h"
#include "net/packets/web_board.h"
#include "qjlib/engine/qjx_component_pool.h"
#include "ui/framework/pooled_ui.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/card.h"
#include "ui/widgets/small_buttons.h"

namespace zqd {

// These types appear below only as references or as arguments of templates such as Ref and
// PooledUI, so a declaration is enough here. UIDragSelectObject is not among them, because its
// nested eDragType is used below and that needs the full class.
struct G2C_CardDiscussionAck;
class GameTweenContainer;
class LocalizeText;
class UIDisable;
class UIInput;
class UILabel;
class UIScrollView;
class UISpriteMulti;
class UITable;
class UIWidget;
class UI_CardSmall;

// One comment on the card's board, with its recommend and delete buttons.
class UIPopupCardDiscussionContent : public Component {
    ZQD_COMPONENT(UIPopupCardDiscussionContent, Component);

public:
    void Init(const Ref<POPUP_CardDiscussion>& board) { mPopupCardDiscussion = board; }
    void Setup(const CardDiscussion::CD_CardDiscussion& discussion, bool is_best);
    void OnRecommendClicked();
    void OnDeleteClicked();

    Ref<UISpriteMulti> m_Frame;
    Ref<UISpriteMulti> m_BestIcon;
    Ref<LocalizeText> m_NickName;
    Ref<UILabel> m_Discussion;
    Ref<UISpriteMulti> m_RecommendIcon;
    Ref<UILabel> m_RecommendCount;
    Ref<UISprite> m_DisableDeleteButton;
    List<Ref<UIWidget>> m_Anchors;

private:
    // The index of the comment, in the same int form that the board's click handlers take.
    int mDiscussionIDX = 0;
    Ref<POPUP_CardDiscussion> mPopupCardDiscussion;
};

// A card's public board: its average score, the best comments and the others page by page in either order, and the
// player's own comment, all on the board's web service.
class POPUP_CardDiscussion : public PopupOf<PopupCardDiscussionProperty> {
    ZQD_COMPONENT(POPUP_CardDiscussion, PopupBase);

public:
    // Pairs a comment with its best flag, so that best and ordinary comments can stand in one list
    // and still be told apart.
    struct DiscussionContainer {
        bool m_IsBest = false;
        Shared<CardDiscussion::CD_CardDiscussion> m_Discussion;
    };

    static void OpenPopup(int card_idn);
    // The toast for a code of the service: its own text for a known code, else the service's message.
    static void ShowErrorMsg(int error_code, const std::string& message);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void PostInit() override;
    void Begin() override;
    void UnInit() override;

    void Reload();
    void OnRecommendClicked(int comment_idx);
    void OnDeleteClicked(int comment_idx);
    void OnGetMoreCommentClicked();
    void OnOderByClicked();
    void OnRegistrationClicked();

    // This and Rows() return references to the live lists, not copies: a caller that keeps one
    // sees later changes, and must not hold on to elements while the list may change.
    const List<DiscussionContainer>& DiscussionList() const { return mDiscussionList; }
    const List<Ref<UIPopupCardDiscussionContent>>& Rows() const { return mUsingDiscussionContentList; }
    CardDiscussion::eCARD_DISCUSSION_ORDER_TYPE OrderBy() const { return mCurrentOderBy; }

    Ref<LocalizeText> m_Title;
    Ref<UILabel> m_CardName;
    Ref<SceneObject> m_CardParent;
    Ref<UITable> m_CardScoreTable;
    List<Ref<UISpriteMulti>> m_CardScoreStar;
    Ref<LocalizeText> m_CardScoreValue;
    Ref<UITable> m_RegistBtnTextTable;
    Ref<LocalizeText> m_NotExistDiscussiontLabel;
    Ref<UIScrollView> m_DiscussionScrollView;
    Ref<UITable> m_ScrollTable;
    Ref<UIPopupCardDiscussionContent> m_DiscussionContent;
    Ref<UIDisable> m_GetMoreDiscussionButton;
    Ref<LocalizeText> m_GetMoreDiscussionText;
    Ref<LocalizeText> m_OrderByText;

private:
    using Discussion = CardDiscussion::CD_CardDiscussion;

    void G2C_CardDiscussionAckHandler(const G2C_CardDiscussionAck& reply);
    void GetMoreDiscussion(bool is_reload);
    void Refresh();
    Routine ScrollTableReposition();
    void UpdateScore();
    void UpdateGetMoreText();
    void UpdateOrderText();
    const DiscussionContainer* FindDiscussion(int comment_idx) const;
    Ref<SceneObject> MakeRow(Ref<SceneObject> source);
    void OnDeleteAnswered(int comment_idx, int button);

    // These four handlers get a reply and an error text but no comment index, order or reload
    // flag. Whatever else an answer needs has to come from the reply or from the popup's own
    // members.
    void GetDiscussionHandler(const Shared<CardDiscussion::CD_GetDiscussionAck>& reply, const std::string& error);
    void RecommendHandler(const Shared<CardDiscussion::CD_RecommendDiscussionAck>& reply, const std::string& error);
    void DeleteHandler(const Shared<CardDiscussion::CD_DeleteDiscussionAck>& reply, const std::string& error);
    void DetailHandler(const Shared<CardDiscussion::CD_GetDiscussionDetailAck>& reply, const std::string& error);

    // A freshly built popup starts with the New order.
    CardDiscussion::eCARD_DISCUSSION_ORDER_TYPE mCurrentOderBy = CardDiscussion::eCARD_DISCUSSION_ORDER_TYPE::New;
    QJX_ComponentPool<UIPopupCardDiscussionContent> mDiscussionContentPool;
    List<Ref<UIPopupCardDiscussionContent>> mUsingDiscussionContentList;
    List<DiscussionContainer> mDiscussionList;
    bool mDiscussionInputEnable = false;
    PooledUI<UI_CardSmall> mCardSmall;
    double mCurrScore = 0;
    float mDiscussionRequestTimeOut = 1;
    bool tmpIsReload = false;
};

// Rates the card with stars and writes, changes or keeps the player's one comment on its board.
class POPUP_CardDiscussionRegist : public PopupOf<PopupCardDiscussionRegistProperty> {
    ZQD_COMPONENT(POPUP_CardDiscussionRegist, PopupBase);

public:
    // The comment comes as a shared pointer and not as a reference, so this signature also allows
    // a call without one.
    static void OpenPopup(const Ref<POPUP_CardDiscussion>& board, int card_idn,
                          const Shared<CardDiscussion::CD_CardDiscussion>& discussion);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;

    void OnOkClicked();
    void OnEditClicked();
    void OnTooltipBtnClick();
    void OnScoreStarDragHandler(Ref<UIDragSelectObject> star, UIDragSelectObject::eDragType type);

    // The cleaned comment, or nothing when it may not be sent.
    std::optional<std::string> CheckComment();
    int SelectedScore() const;

    List<Ref<UIDragSelectObject>> m_ScoreStars;
    Ref<LocalizeText> m_MaxCharText;
    Ref<GameTweenContainer> m_DiscussionInputAnim;
    Ref<UIInput> m_DiscussionInput;

private:
    void CheckAndApply(double score, bool score_only, const std::string& comment);
    // Gets neither the score nor the text that was sent; CheckAndApply has both as arguments, and
    // mApplyScore and mApplyComment have matching types.
    void WriteDiscussionHandler(const Shared<CardDiscussion::CD_WriteDiscussionAck>& reply, const std::string& error);
    void PlayRefusal();

    float mDiscussionRequestTimeOut = 1;
    // An int and not a bool: the starting value -1 differs from both 0 and 1.
    int tmp_first_select_is_select = -1;
    std::string mApplyComment;
    double mApplyScore = 0;
};

}  // namespace zqd
