#pragma once

#include "ui/framework/popup_base.h"
#include "ui/requests/pvp.h"

namespace zqd {

class UILabel;
class UISprite;

// Announces a move up or down the arena's leagues with the new league's badge.
class POPUP_ArenaLeagueUpdate : public PopupOf<PopupArenaLeagueUpdateProperty> {
    ZQD_COMPONENT(POPUP_ArenaLeagueUpdate, PopupBase);

public:
    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;

    Ref<UILabel> m_TitleText;
    Ref<UISprite> m_gradeIcon;
    Ref<UILabel> m_gradeText;
};

}  // namespace zqd
