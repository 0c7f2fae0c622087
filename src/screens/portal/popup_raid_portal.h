#pragma once

#include "net/packets/common_enums.h"
#include "player/record_lists.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/dungeon.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class LocalizeText;
class POPUP_RaidPortal;
class QJUI_ImageLoader;
class UIDisable;
class UISprite;
class UILabel;

// One content of a portal: its banner, name and description, an attention dot, a tag, and the cover that tells why
// it cannot be entered.
class UIPopupRaidPortalContent : public Component {
    ZQD_COMPONENT(UIPopupRaidPortalContent, Component);

public:
    void Init(const Ref<POPUP_RaidPortal>& popup_raidportal);
    void UnInit();
    void Setup(const CS_PortalData& data, bool isLocked, int locked_value, bool is_alarm);
    void OnEnterClicked();

    ePORTAL_CONTENS ContentType() const { return mContentType; }

    Ref<LocalizeText> m_PortalName;
    Ref<UISprite> m_Alarm;
    Ref<QJUI_ImageLoader> m_PortalImage;
    Ref<UISprite> m_TagFlag;
    Ref<UILabel> m_TagFlagText;
    Ref<UISprite> m_DisablePortal;
    Ref<LocalizeText> m_DisableText;
    Ref<UISprite> m_DescriptionBackGround;
    Ref<LocalizeText> m_Description;
    Ref<UIDisable> m_EnterButtonDisable;
    Ref<SceneObject> m_EnterButton;

private:
    Ref<POPUP_RaidPortal> mParent;
    ePORTAL_CONTENS mContentType = ePORTAL_CONTENS::None;
};

// The contents of one family behind a menu entry: the raids, the soul towers, the dungeons or the arenas. A row's
// enter button hands the choice to the family's player state, which opens the content.
class POPUP_RaidPortal : public PopupOf<PopupPortalProperty> {
    ZQD_COMPONENT(POPUP_RaidPortal, PopupBase);

public:
    static void OpenPopup(ePORTAL_TYPE portal_type, delegatePopupCallback callback = {});

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void Begin() override;
    void UnInit() override;
    void HandleBackKeyClicked() override;

    ePORTAL_TYPE PortalType() const { return mPortalType; }
    const Records<CS_PortalData>& PortalList() const { return mPortalList; }
    // The lock and the attention dot of a content, as its row shows them.
    static bool IsLocked(ePORTAL_CONTENS content, int& locked_value);
    static bool HasAlarm(ePORTAL_CONTENS content);

    Ref<LocalizeText> m_Title;
    Ref<UIDraggablePanel2> m_RaidPortalScrollView;

private:
    using Items = UIDraggablePanel2::Items;
    void InitPortalCallback(const Items& items);
    void ChangePortalCallback(const Items& items);
    void UnInitPortalCallback(const Items& items);

    Records<CS_PortalData> mPortalList;
    ePORTAL_TYPE mPortalType = ePORTAL_TYPE::None;
};

}  // namespace zqd
