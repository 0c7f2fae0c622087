#pragma once

#include "engine/scene/component.h"
#include "net/packets/common_enums.h"

namespace zqd {

class LocalizeText;
class PAGE_RaidLobby;
class UIIcon;
class UISprite;
class UISpriteMulti;
struct RaidStageInfo;

// One difficulty of the chosen raid in the raid lobby, locked below its level; for the guild's crack boss, one of the
// rankings instead.
class UIRaidDungeonDiffListItem : public Component {
    ZQD_COMPONENT(UIRaidDungeonDiffListItem, Component);

public:
    void Init(const Ref<PAGE_RaidLobby>& page);
    void UnInit();
    void Setup(int group, const RaidStageInfo& first_stage);
    void SetupRankText(eGameRankingType ranking_type);
    void SetSelected(bool select, bool alternative);
    // The stage, or the ranking's type.
    int Stage() const { return mStage; }
    void OnClicked();

    Ref<UISpriteMulti> m_MultiSprite;
    Ref<LocalizeText> m_Title;
    Ref<LocalizeText> m_IconTitle;
    Ref<LocalizeText> m_Text;
    Ref<UIIcon> m_Icon;
    Ref<UISprite> m_LockSprite;

private:
    Ref<PAGE_RaidLobby> mRaidLobby;
    int mStage = 0;
    bool mIsIcon = false;
    int mReqLevel = 0;
};

}  // namespace zqd
