#pragma once

#include <string>

#include "base/delegate.h"
#include "base/list.h"
#include "base/vector.h"
#include "engine/scene/component.h"
#include "player/player_hall_of_fame_data.h"
#include "ui/framework/pooled_ui.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class LocalizeText;
class UILabel;
class UISprite;
class UIWidget;
class UI_CardSmall;
class UI_GuildEmblem;

using HallOfFameEntries = SharedRecords<CS_HallOfFame_BaseUserInfo>;

// One ranked entry of the hall of fame: the place, the ranker's card or guild emblem, the name, and two values of the
// content with their icons. The player's own entry is drawn by the same class.
class UIHallOfFameUserInfo : public Component {
    ZQD_COMPONENT(UIHallOfFameUserInfo, Component);

public:
    void Init();
    void UnInit();
    void Setup(eHallOfFameContents contents, const std::string& key, const Shared<CS_HallOfFame_BaseUserInfo>& entry);
    void SetShowFace(bool show);
    void SetRankImg();
    void SetCardSmall(int card_id);
    void SetGuildEmblem(const std::string& emblem);
    void SetSmallGuildEmblem(const std::string& emblem);
    void RemoveSmallGuildEemble();
    void OnUserInfoClicked();

    const Shared<CS_HallOfFame_BaseUserInfo>& Info() const { return mInfo; }
    bool IsShowFace() const { return mShowFace; }
    const Ref<UI_CardSmall>& CardSmall() const { return mCardSmall.Get(); }
    const Ref<UI_GuildEmblem>& GuildEmblem() const { return mGuildEmblem.Get(); }
    const Ref<UI_GuildEmblem>& SmallGuildEmblem() const { return mSmallGuildEmblem.Get(); }

    Ref<UIWidget> m_Root;
    Ref<UILabel> m_RankText;
    Ref<UISprite> m_RankBG;
    Ref<LocalizeText> m_Title;
    Ref<UIWidget> m_DetailBar;
    Ref<UISprite> m_Icon1;
    Ref<UIWidget> m_SmallGuildEmblemPos;
    Ref<UISprite> m_Icon2;
    Ref<UILabel> m_Text1;
    Ref<LocalizeText> m_Text2;
    Ref<UIWidget> m_SmallCardPos;
    Ref<UIWidget> m_EmblemPos;
    Ref<UIWidget> m_Frame;
    List<Ref<UIWidget>> m_UpdateAnchors;
    // With faces and without.
    Vector2 m_NameSize = {642, 784};
    Vector2 m_DetailBarSize = {657, 794};

private:
    void ReleaseCardSmall();
    void ReleaseGuildEmblem();
    // A record of another class than its content's draws nothing of the content.
    template <class Info>
    void SetupAs(void (UIHallOfFameUserInfo::*setup)(const Info&)) {
        if (const Shared<Info> entry = As<Info>(mInfo)) (this->*setup)(*entry);
    }
    void SetupArena(const CS_HallOfFame_ArenaUserInfo& entry);
    void SetupDuel(const CS_HallOfFame_DuelUserInfo& entry);
    void SetupSoulTower(const CS_HallOfFame_SoulTowerUserInfo& entry);
    void SetupGuild(const CS_HallOfFame_UserGuildInfo& entry);
    void SetupArenaLab(const CS_HallOfFame_ArenaLabUserInfo& entry);
    void OpenUserTooltip(const SharedRecords<CS_CardBaseShortData>& cards, int key_card_idn,
                         const std::string& guild_name);

    PooledUI<UI_CardSmall> mCardSmall;
    PooledUI<UI_GuildEmblem> mGuildEmblem;
    PooledUI<UI_GuildEmblem> mSmallGuildEmblem;
    Shared<CS_HallOfFame_BaseUserInfo> mInfo;
    eHallOfFameContents mContentsType = eHallOfFameContents::None;
    std::string mSubkey;
    bool mShowFace = true;
};

// The ranking list of the hall of fame, with the player's own entry above it. It tells its owner when the row of its
// last entry is drawn, so that the owner can fetch the next page.
class UIHallOfFameDetail : public Component {
    ZQD_COMPONENT(UIHallOfFameDetail, Component);

public:
    using OnScrollEndDelegate = Action;

    void Init(OnScrollEndDelegate on_scroll_end);
    void UnInit();
    void ClearData();
    void SetShowMyInfo(bool show);
    // Fits the background and the list to the rankings' height again, after the screen took another size.
    void OnScreenResized();
    void SetShowFaceOnContents(bool show);
    void SetupMyInfo(eHallOfFameContents contents, const std::string& key,
                     const Shared<CS_HallOfFame_BaseUserInfo>& own_entry);
    void SetupUserList(eHallOfFameContents contents, const std::string& key, const HallOfFameEntries& entries,
                       bool reset_scroll);

    const HallOfFameEntries& UserList() const { return mUserList; }
    bool IsShowFace() const { return mShowFace; }

    Ref<UIWidget> m_MyInfoRoot;
    Ref<UIWidget> m_myInfoBG;
    Ref<UIHallOfFameUserInfo> m_myInfo;
    Ref<LocalizeText> m_myInfoText;
    Ref<UIWidget> m_BackGround;
    Ref<SceneObject> m_ParentScroll;
    Ref<UIDraggablePanel2> m_scroll;
    // With the own entry and without; fitted to the rankings' height when they are set up.
    Vector2 m_BackGroundHeight = {553, 738};
    Vector2 m_ScrollHeight = {520, 705};

private:
    using Items = UIDraggablePanel2::Items;

    void InitScroll();
    void FitToHeight();
    void ApplyHeights();
    void OnItemsMade(const Items& items);
    void OnItemsRemoved(const Items& items);
    void OnItemsChanged(const Items& items);

    bool mIsIncludeMyInfo = true;
    bool mShowFace = true;
    HallOfFameEntries mUserList;
    eHallOfFameContents mContentsType = eHallOfFameContents::None;
    std::string mSubKey;
    OnScrollEndDelegate mOnScrollEnd;
};

}  // namespace zqd
