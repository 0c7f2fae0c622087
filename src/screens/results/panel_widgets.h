#pragma once

// The widgets that the result and defeat panels bind, declared for the panels' headers.

namespace zqd {

class ClipPlayer;
class LocalizeText;
class QJUI_ImageLoader;
class UIDisable;
class UIGameBuffTip;
class UIGrid;
class UIIcon;
class UILabel;
class UIPanel;
class UIProgressBar;
class UIPWDR_CardResultGroup;
class UIPWDR_RewardResult;
class UIRewardListItem;
class UIScrollView;
class UISprite;
class UISpriteMulti;
class UITable;
class UIWidget;

}  // namespace zqd
