#pragma once

#include "base/delegate.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"

namespace zqd {

class LocalizeText;
class UILabel;
class UISprite;
class UISpriteMulti;
class UIWidget;
class UI_CardSmall;

// A row of the arena's ranking: the place, the player's first card, name and rating, the player's own row lit. A touch
// on the face shows the player's deck beside the list.
class UIArena_Ranker : public Component {
    ZQD_COMPONENT(UIArena_Ranker, Component);

public:
    using TooltipDraw = Delegate<void(const Shared<CS_ArenaUser>& user, const Ref<UIWidget>& widget, bool show)>;

    void Init(TooltipDraw callback);
    void UnInit();
    void Setup(const Shared<CS_ArenaUser>& user);
    void OnFaceClicked();
    void OnVisitClicked();

    const Shared<CS_ArenaUser>& UserData() const { return mUserData; }

    Ref<UIWidget> m_Widget;
    Ref<UISpriteMulti> m_Frames;
    Ref<UISpriteMulti> m_Flags;
    Ref<UILabel> m_Ranking;
    Ref<SceneObject> m_FaceParent;
    Ref<UILabel> m_UserName;
    Ref<LocalizeText> m_Score;
    Ref<UISprite> m_HighLight;

private:
    Ref<UI_CardSmall> mFace;
    Shared<CS_ArenaUser> mUserData;
    TooltipDraw mTooltipCallBack;
};

}  // namespace zqd
