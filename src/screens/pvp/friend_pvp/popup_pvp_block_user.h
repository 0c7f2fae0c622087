#pragma once

#include "base/list.h"
#include "base/ref.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "player/record_lists.h"
#include "ui/framework/popup_base.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class LocalizeText;
class POPUP_PvPBlockUser;
class UILabel;
class UISprite;
class UITable;

// The players who may not challenge this one to a friendly battle, page by page from the newest block, with the
// unblocking of one, of the ticked or of all.
class POPUP_PvPBlockUser : public PopupBase {
    ZQD_COMPONENT(POPUP_PvPBlockUser, PopupBase);

public:
    struct BlockUserData {
        Shared<CS_PvPBlockUser> cs_blockuser;
        bool is_checked = false;
    };

    POPUP_PvPBlockUser();

    static void OpenPopup(delegatePopupCallback closed_callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;
    void Begin() override;

    void DoGetBlockUserList(bool is_refresh);
    void RefreshList(const SharedRecords<CS_PvPBlockUser>& users);
    void OnPrevPageClicked();
    void OnNextPageClicked();
    void UnBlokcUser(int64_t account_idx);
    void OnChecked(int64_t account_idx, bool checked);
    void OnSelectedUnblockClicked();
    void OnAllUnblockClicked();
    void DoUnBlock(bool is_all, const List<int64_t>& account_idx_list);

    int CurrentPage() const { return mCurrentPage; }
    const List<Shared<BlockUserData>>& Rows() const { return mBlockUserDataList; }

    Ref<UIDraggablePanel2> m_DragPanel;
    Ref<UILabel> m_PageText;
    Ref<UITable> m_PageTable;
    // Shown in the list's place while nobody is blocked.
    Ref<UILabel> m_EmptyText;

private:
    using Items = UIDraggablePanel2::Items;
    void OnItemsMade(const Items& items);
    void OnItemsRemoved(const Items& items);
    void OnItemsChanged(const Items& items);
    void G2C_PvPBlockUserGetAckHandler(const G2C_PvPBlockUserGetAck& packet);
    void G2C_PvPBlockUserUnblockAckHandler(const G2C_PvPBlockUserUnblockAck& packet);

    int mCurrentPage = 0;
    List<Shared<BlockUserData>> mBlockUserDataList;
};

// One blocked player: the name, when the block was made, the tick and the unblock button.
class UIPopupPvPBlockUserContent : public Component {
    ZQD_COMPONENT(UIPopupPvPBlockUserContent, Component);

public:
    void Init(const Ref<POPUP_PvPBlockUser>& popup);
    void UnInit();
    void Setup(const Shared<POPUP_PvPBlockUser::BlockUserData>& user);
    void OnUnBlockClicked();
    void OnFrameClicked();

    Ref<UILabel> m_Nickname;
    Ref<LocalizeText> m_BlockedTimeText;
    Ref<UISprite> m_CheckedIcon;

private:
    Ref<POPUP_PvPBlockUser> mPopup;
    Shared<POPUP_PvPBlockUser::BlockUserData> mBlockUser;
};

}  // namespace zqd
