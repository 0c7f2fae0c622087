#pragma once

#include "ui/framework/popup_base.h"
#include "ui/requests/pvp.h"

namespace zqd {

class LocalizeText;
class UIButton;
class UIGrid;
class UISpriteMulti;
class UITweener;
class UIWidget;

// Tells that a season of the arena or of the soul tower has ended: where the player finished, whether the ranking is
// still being worked out, when the next season starts, and, where the opener has one, the way to the season's rewards.
class POPUP_SeasonFinish : public PopupOf<PopupSeasonFinishProperty> {
    ZQD_COMPONENT(POPUP_SeasonFinish, PopupBase);

public:
    using eSeasonType = PopupSeasonFinishProperty::eSeasonType;

    struct ArenaUI {
        ZQD_SCENE_RECORD(ArenaUI);
        void Setup(const Shared<CS_ArenaSeasonFinishInfo>& info);

        Ref<UIWidget> m_Root;
        Ref<UISpriteMulti> m_Icon;
        Ref<LocalizeText> m_LeagueText;
        Ref<LocalizeText> m_RankText;
        Ref<LocalizeText> m_InfoText;
        Ref<LocalizeText> m_NextSeasonText;
    };
    struct SolutowerUI {
        ZQD_SCENE_RECORD(SolutowerUI);
        void Setup(const Shared<CS_SoultowerSeasonFinishInfo>& info);

        Ref<UIWidget> m_Root;
        Ref<LocalizeText> m_RankText;
        Ref<LocalizeText> m_InfoText;
        Ref<LocalizeText> m_NextSeasonText;
    };

    static void Open(eSeasonType type, Action reward, delegatePopupCallback closed);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void Begin() override;

    void OnClickedShowReward();

    Ref<LocalizeText> m_Title;
    Ref<UIGrid> m_GridButton;
    Ref<UIWidget> m_BtnShowReward;
    List<Ref<UITweener>> m_TweenList;
    ArenaUI m_Arena;
    SolutowerUI m_Soultower;
};

}  // namespace zqd
