#pragma once

#include <cstdint>

#include "base/value.h"
#include "engine/scene/component.h"
#include "net/packets/card_data_enums.h"
#include "net/packets/fwd.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class CardPickerRowRole;
class PAGE_ArenaLab;
class PopupBase;
class UISprite;
class UI_CardMiddle;
class UI_Equip;

// One card slot of an arena-lab deck row: the lent card with its weapon, armor and accessory. An empty slot opens the
// choice of the season's cards under its limits; a filled one opens the card detail or its equipment. Every change goes
// into the player's play data, from which the page draws the slots again.
class UIPageArenaLabCard : public Component {
    ZQD_COMPONENT(UIPageArenaLabCard, Component);

public:
    void Init(const Ref<PAGE_ArenaLab>& page, uint8_t deck_idx, bool enable_modify);
    void UnInit();
    void Setup(const Shared<CS_ArenaLabPlayCardData>& play_card, uint8_t deck_group_idx);
    void Refresh();

    void OnClickedCard();
    void OnClickedWeapon();
    void OnClickedArmor();
    void OnClickedAccessory();

    void OnSelectedMiddleCallback(Ref<PopupBase> popup, CardPickerRowRole& row);
    void OnCheckedMiddleCallback(CardPickerRowRole& row);
    void CardDetailPopupClose(int button, const ValueList& params);
    void CardDetailPopupCloseOnEquipment(int button, const ValueList& params);

    uint8_t DeckGroupIDX() const { return mDeckGroupIDX; }
    uint8_t DeckIDX() const { return mDeckIDX; }
    const Shared<CS_CardData>& CardData() const { return mCardData; }

    Ref<SceneObject> m_ParentCard;
    Ref<SceneObject> m_ParentWeapon;
    Ref<SceneObject> m_ParentArmor;
    Ref<SceneObject> m_ParentAccessory;
    Ref<UISprite> m_AddIcon;
    Ref<UISprite> m_ChangeIconWeapon;
    Ref<UISprite> m_ChangeIconArmor;
    Ref<UISprite> m_ChangeIconAccessory;
    List<Ref<UISprite>> m_Blocks;

private:
    void _OnClickedEquipment(eEQUIP_SOCKET_TYPE socket);
    // Puts the slot's card back, so that what the popup changed reaches the play data.
    void ReplaceCard();
    Ref<UI_Equip> EquipWidget(eEQUIP_SOCKET_TYPE socket) const;

    PooledUI<UI_CardMiddle> mCardUI;
    PooledUI<UI_Equip> mWeaponUI;
    PooledUI<UI_Equip> mArmorUI;
    PooledUI<UI_Equip> mAccessaryUI;
    uint8_t mDeckGroupIDX = 1;
    uint8_t mDeckIDX = 0;
    bool mEnableModify = false;
    Ref<PAGE_ArenaLab> mPageArenaLab;
    Shared<CS_ArenaLabPlayCardData> mPlayCard;
    Shared<CS_CardData> mCardData;
    Ref<PopupBase> mQuickSelectionPopup;
};

}  // namespace zqd
