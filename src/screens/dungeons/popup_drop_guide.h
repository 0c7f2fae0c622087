#pragma once

#include "net/packets/dungeon_enums.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/dungeon.h"

namespace zqd {

class DP2ListItemBase;
struct G2C_WorldDungeonStageClearCheckAck;
class LocalizeText;
class POPUP_DropGuide;
class QJUI_ImageLoader;
class UIDraggablePanel2;
class UIHaveItemInfo;
class UIWidget;

// One place of the drop guide: a dungeon and difficulty with the dungeon's picture, dimmed while it cannot be played.
class UI_DropListItem : public Component {
    ZQD_COMPONENT(UI_DropListItem, Component);

public:
    void Init(const Ref<POPUP_DropGuide>& popup);
    void UnInit();
    void Setup(const DungeonDropItemInfo& entry);
    void OnClickItem();

    int DungeonIDN() const { return mDungeonIDN; }
    eDUNGEON_DIFFICULTY DungeonDifficulty() const { return mDungeonDifficulty; }
    bool PlayEnable() const { return mPlayEnable; }

    Ref<LocalizeText> m_DungeonNo;
    Ref<LocalizeText> m_DungeonName;
    Ref<LocalizeText> m_DungeonDifficulty;
    Ref<QJUI_ImageLoader> m_BackImage;
    Ref<UIWidget> m_IMGDisable;
    Ref<UIWidget> m_RadillRoot;
    Ref<LocalizeText> m_RadillDungeonNo;
    Ref<UIWidget> m_ZuriredirRoot;
    Ref<LocalizeText> m_ZuriredirDungeonNo;

private:
    Ref<POPUP_DropGuide> mPopup;
    int mDungeonIDN = 0;
    eDUNGEON_DIFFICULTY mDungeonDifficulty = eDUNGEON_DIFFICULTY::None;
    bool mPlayEnable = false;
};

// Where an equipment item or the pieces of a card can be found: every dungeon and difficulty of the opened dungeons
// of both worlds that yields it, playable ones first. A chosen first-world dungeon opens its stage popup over the
// guide with those stages marked; a second-world one goes to the map.
class POPUP_DropGuide : public PopupOf<PopupDropGuideProperty> {
    ZQD_COMPONENT(POPUP_DropGuide, PopupBase);

public:
    using Entries = List<Shared<DungeonDropItemInfo>>;

    // Without any place to find the item, only a toast shows.
    static void OpenPopup_Equip(int equipment_idn, int expand_idn, std::string return_page,
                                delegatePopupCallback callback);
    static void OpenPopup_CardPiece(int card_idn, std::string return_page, delegatePopupCallback callback);
    // The places themselves, in table order, within the dungeons that the player has opened.
    static Entries EquipDropEntries(int equipment_idn);
    static Entries CardPieceDropEntries(int card_idn);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void Begin() override;
    void UnInit() override;

    void OpenDungeonPopup(int dungeon_idn, eDUNGEON_DIFFICULTY difficulty);
    const Entries& DungeonListItemList() const { return mDungeonListItemList; }

    Ref<UIHaveItemInfo> m_HaveItemInfo;
    Ref<UIDraggablePanel2> m_DragPanel;

private:
    using Items = List<Shared<DP2ListItemBase>>;
    void OnItemInit(const Items& items);
    void OnItemRemove(const Items& items);
    void OnItemChanged(const Items& items);
    void G2C_WorldDungeonStageClearCheckAckHandler(const G2C_WorldDungeonStageClearCheckAck& packet);
    void RefreshStage();
    void OnStagePopupClosed();

    Entries mDungeonListItemList;
};

}  // namespace zqd
