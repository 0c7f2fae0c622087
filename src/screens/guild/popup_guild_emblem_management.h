/*
 * Declares the emblem editor popup, its two tabs and the three kinds of rows the tabs list. The
 * popup is the one holder of the lists and of the current choices; tabs keep a reference to it and
 * rows keep just the value they show and a callback. Rows and tabs need Init before they are
 * filled, and the popup's Init, PostInit and UnInit drive the tabs through that order. The opener
 * gets the outcome through the popup callback.
 */
#pragma once

#include <string>

#include "engine/math/color.h"
#include "ui/framework/pooled_ui.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/guild.h"
#include "ui/widgets/ui_tabs.h"

namespace zqd {

class DP2ListItemBase;
class LocalizeText;
class POPUP_GuildEmblemManagement;
class UIDraggablePanel2;
class UIIcon;
class UIInput;
class UILabel;
class UISprite;
class UIWidget;
class UI_GuildEmblem;

// A symbol to choose: the symbol alone, in the first colour of the palette.
class UIPopupGuildEmblemManagementEmblemContent : public Component {
    ZQD_COMPONENT(UIPopupGuildEmblemManagementEmblemContent, Component);

public:
    void Init(Delegate<void(const std::string&)> clicked);
    // Drops the reference to the emblem widget; Setup may not be called again until Init has
    // looked it up anew.
    void UnInit() { mGuildEmblem = nullptr; }
    void Setup(const std::string& sprite_name, bool selected);
    void OnClicked();

    Ref<SceneObject> m_EmblemParent;
    Ref<UIWidget> m_SelectedIMG;

private:
    Ref<UI_GuildEmblem> mGuildEmblem;
    // The entry from the latest Setup, and the value that a click hands to the callback.
    std::string mEmblemSpriteName;
    // May be empty, in which case a click plays its sound and picks nothing.
    Delegate<void(const std::string&)> mClickedCallback;
};

// A pattern to choose: the pattern alone, in the first colour of the palette.
class UIPopupGuildEmblemManagementPatternContent : public Component {
    ZQD_COMPONENT(UIPopupGuildEmblemManagementPatternContent, Component);

public:
    void Init(Delegate<void(const std::string&)> clicked);
    void UnInit() { mGuildEmblemPattern = nullptr; }
    void Setup(const std::string& sprite_name, bool selected);
    void OnClicked();

    Ref<SceneObject> m_PatternParent;
    Ref<UIWidget> m_SelectedIMG;

private:
    Ref<UI_GuildEmblem> mGuildEmblemPattern;
    std::string mPatternName;
    Delegate<void(const std::string&)> mClickedCallback;
};

// A colour of the palette to choose.
class UIPopupGuildEmblemManagementColorContent : public Component {
    ZQD_COMPONENT(UIPopupGuildEmblemManagementColorContent, Component);

public:
    // Needs no matching UnInit, since this row draws with a plain sprite and holds no emblem
    // widget.
    void Init(Delegate<void(Color)> clicked) { mClickedCallback = std::move(clicked); }
    void Setup(Color color, bool selected);
    void OnClicked();

    Ref<UISprite> m_ColorIMG;
    Ref<UIWidget> m_ClickedIMG;

private:
    // White until the first Setup gives the row its palette entry.
    Color mColor = Color(1, 1, 1, 1);
    Delegate<void(Color)> mClickedCallback;
};

// The editor's first tab: the symbol and its colour.
class UIPopupGuildEmblemManagementEmblemSetting : public UITabButtonBodyBase {
    ZQD_COMPONENT(UIPopupGuildEmblemManagementEmblemSetting, UITabButtonBodyBase);

public:
    void Init(const Ref<POPUP_GuildEmblemManagement>& popup);
    void UnInit();
    // Fills the lists as soon as the tab begins; the other tab has no such override and waits for
    // the popup's Refresh.
    void Begin() override;
    void Show() override;
    void Hide() override;
    void Refresh();

    Ref<UIWidget> m_EmblemSettingWidget;
    Ref<UIDraggablePanel2> m_EmblemScollView;
    Ref<UIDraggablePanel2> m_ColorScrollView;

private:
    // Set by Init and read by Refresh for the list lengths, so Init has to come first.
    Ref<POPUP_GuildEmblemManagement> mPopup;
};

// The editor's second tab: the pattern, its colour and the colour of the ground.
class UIPopupGuildEmblemManagementBackGroundSetting : public UITabButtonBodyBase {
    ZQD_COMPONENT(UIPopupGuildEmblemManagementBackGroundSetting, UITabButtonBodyBase);

public:
    void Init(const Ref<POPUP_GuildEmblemManagement>& popup);
    void UnInit();
    void Show() override;
    void Hide() override;
    // Also runs while the tab is hidden, because the popup refreshes both tabs after a pick.
    void Refresh();

    Ref<UIWidget> m_BackGroundSettingWidget;
    Ref<UIDraggablePanel2> m_PatternScollView;
    Ref<UIDraggablePanel2> m_PatternColorScrollView;
    Ref<UIDraggablePanel2> m_BackGroundColorScrollView;

private:
    Ref<POPUP_GuildEmblemManagement> mPopup;
};

// The guild emblem editor. On founding a guild it also takes the name and the price; on a change, the price of the
// change. It composes the emblem text and hands it to its opener, which sends the request.
class POPUP_GuildEmblemManagement : public PopupOf<PopupGuildEmblemManagementProperty> {
    ZQD_COMPONENT(POPUP_GuildEmblemManagement, PopupBase);

public:
    using eSETTING_TYPE = PopupGuildEmblemManagementProperty::eSETTING_TYPE;

    // On kYes the callback's values are the guild name and then the emblem text.
    static void OpenPopupOnCreation(delegatePopupCallback callback);
    // `emblem_text` is the emblem to start from. On kYes the callback gets the new text as its one
    // value.
    static void OpenPopupOnChange(std::string emblem_text, delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void PostInit() override;
    void UnInit() override;

    // An entry's place in these lists, counted from 1, is its number in the emblem text, so
    // sorting or filtering them would change what the texts mean.
    const List<std::string>& EmblemNameList() const { return mEmblemNameList; }
    const List<std::string>& PatternNameList() const { return mPatternNameList; }
    const List<Color>& ColorList() const { return mColorList; }

    // The Pick methods just store; call Refresh afterwards to update the marks and the preview.
    void PickEmblemName(const std::string& sprite_name);
    void PickEmblemColor(Color color);
    void PickPatternName(const std::string& sprite_name);
    void PickPatternColor(Color color);
    void PickBackGroundColor(Color color);
    // Compares sprite names, not indices, despite its name.
    bool IsEmblemIndexSelected(const std::string& sprite_name) const { return sprite_name == mCurrentEmblemSelected; }
    bool IsEmblemColorSelected(Color color) const { return color == mCurrentEmblemColorSelected; }
    bool IsPatternSelected(const std::string& sprite_name) const { return sprite_name == mCurrentPatternSelected; }
    bool IsPatternColorSelected(Color color) const { return color == mCurrentPatternColorSelected; }
    bool IsBackGroundColorSelected(Color color) const { return color == mCurrentBackGroundColorSelected; }
    // Needs the preview, so it is valid between Init and UnInit.
    void Refresh();
    // What the choices write.
    std::string EmblemText() const;

    void OnRandomClicked();
    void OnOkClicked();

    Ref<LocalizeText> m_Title;
    Ref<SceneObject> m_EmblemParent;
    Ref<UIWidget> m_GuildNameWidget;
    Ref<UIInput> m_GuildNameInput;
    Ref<UITabManager> m_TabManager;
    Ref<SceneObject> m_PriceTable;
    Ref<LocalizeText> m_PriceName;
    Ref<UIIcon> m_PriceIcon;
    Ref<UILabel> m_Price;
    Ref<UIPopupGuildEmblemManagementEmblemSetting> m_TabEmblem;
    Ref<UIPopupGuildEmblemManagementBackGroundSetting> m_TabBackGround;

private:
    void DrawRandom();
    void CheckCreation(const std::string& emblem_text);
    void CheckChange(const std::string& emblem_text);
    // Closes with kYes; the order of the values is what the opener relies on.
    void CloseWithResult(ValueList result);

    // Made by Init, whose sprite lists come from its layers, and released by UnInit.
    PooledUI<UI_GuildEmblem> mGuildEmblem;
    List<std::string> mEmblemNameList;
    List<std::string> mPatternNameList;
    // One palette for the symbol, the pattern and the ground.
    List<Color> mColorList;
    // The choices are held as names and colours and numbered on demand. A choice missing from its
    // list is numbered 0.
    std::string mCurrentEmblemSelected;
    std::string mCurrentPatternSelected;
    Color mCurrentEmblemColorSelected = Color(1, 1, 1, 1);
    Color mCurrentPatternColorSelected = Color(1, 1, 1, 1);
    Color mCurrentBackGroundColorSelected = Color(1, 1, 1, 1);
};

}  // namespace zqd
