#pragma once

#include <string>

#include "base/list.h"
#include "base/shared_list.h"
#include "net/packets/fwd.h"
#include "ui/framework/pooled_ui.h"
#include "ui/tooltips/tooltip_frame_base.h"
#include "ui/tooltips/tooltip_property.h"

namespace zqd {

class LocalizeText;
class UI_CardMiddle;
class UI_CardSmall;
class UISpriteMulti;
class UIWidget;
enum class eSUPPORTER_TYPE : uint8_t;

// Another player's card: level and name, guild, key card, and a row of cards with their total power.
class Tooltip_UserInfo : public TooltipFrameBase {
    ZQD_COMPONENT(Tooltip_UserInfo, TooltipFrameBase);

public:
    // One place of the row of cards.
    struct CardListContainer {
        ZQD_SCENE_RECORD(CardListContainer);
        // Every supporter has the same mark.
        void SetActiveSupport(eSUPPORTER_TYPE type);

        Ref<UIWidget> m_PositionWidget;
        Ref<UISpriteMulti> m_SupportIcon;
    };

    void Clear() override;
    // The host's sizing leaves this layout as it is.
    using TooltipFrameBase::Resizing;
    // As wide as the cards, and at least three of them, plus `space`. Nothing without cards.
    void Resizing(int card_count, int space);

    Ref<LocalizeText> m_name;
    Ref<SceneObject> m_smallCardPosition;
    Ref<UISprite> m_smallCardFrame;
    Ref<UISprite> m_guildIcon;
    Ref<UILabel> m_guildName;
    Ref<UILabel> m_powerText;
    List<CardListContainer> m_CardListContainerList;
    List<Ref<UIWidget>> m_updateAnchorsList;
};

// The content of the player card.
class TooltipUserInfoProperty : public TooltipProperty {
public:
    using Cards = SharedList<Shared<CS_CardBaseShortData>>;

    using TooltipProperty::Setup;
    virtual void Setup(int level, const std::string& name, int key_card_idn, const Cards& cards,
                       const SharedList<eSUPPORTER_TYPE>& supporters, const Ref<UIWidget>& clicked_widget,
                       const std::string& guild_name);
    virtual void Setup(int level, const std::string& name, int key_card_idn, const Cards& cards,
                       const Ref<UIWidget>& clicked_widget, const std::string& guild_name);
    bool CreateTooltip(Tooltip& host) override;
    void Unset() override;

private:
    int mLevel = 0;
    std::string mName;
    std::string mGuild_name;
    int mKey_card_idn = 0;
    Cards mCard_list;
    SharedList<eSUPPORTER_TYPE> mSupportTypeList;
    PooledUI<UI_CardSmall> mKeyCardSmall;
    List<PooledUI<UI_CardMiddle>> mCardMiddleList;
};

}  // namespace zqd
