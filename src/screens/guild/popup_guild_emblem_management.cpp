/*
 * Builds the guild emblem editor: rows that offer symbols, patterns and colours, two tabs that
 * hold those rows in scrolling lists, and the popup that owns the five current choices. A click
 * travels from row to tab callback to popup, which stores the choice and then refreshes both tabs
 * and the preview, so the marks and the picture follow one state. Choices are kept as sprite names
 * and colours, and become numbers just when the preview is drawn or the emblem text is written.
 * The popup fills its lists before it picks starting choices and sets up the tabs. On OK it checks
 * the input and the player's points, then closes with the result for its opener.
 */
#include "screens/guild/popup_guild_emblem_management.h"

#include "base/format.h"
#include "base/text.h"
#include "core/random.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_input.h"
#include "engine/toolkit/ui_atlas.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/guild.h"
#include "player/player_data.h"
#include "player/player_game_buff_data.h"
#include "player/player_guild_data.h"
#include "qjlib/qjx_text.h"
#include "screens/guild/guild_screens.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/typed_text.h"
#include "ui/widgets/list_item.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_game_buff_tip.h"
#include "ui/widgets/ui_guild_emblem.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupGuildEmblemManagementEmblemContent) {
    ZQD_FIELDS(m_EmblemParent, m_SelectedIMG);
    ZQD_HANDLERS(OnClicked);
}

ZQD_DESCRIBE(UIPopupGuildEmblemManagementPatternContent) {
    ZQD_FIELDS(m_PatternParent, m_SelectedIMG);
    ZQD_HANDLERS(OnClicked);
}

ZQD_DESCRIBE(UIPopupGuildEmblemManagementColorContent) {
    ZQD_FIELDS(m_ColorIMG, m_ClickedIMG);
    ZQD_HANDLERS(OnClicked);
}

// The lists repeat the members' own identifiers, so a renamed member has to be renamed here too,
// including spellings such as m_EmblemScollView.
ZQD_DESCRIBE(UIPopupGuildEmblemManagementEmblemSetting) {
    ZQD_FIELDS(m_EmblemSettingWidget, m_EmblemScollView, m_ColorScrollView);
}

ZQD_DESCRIBE(UIPopupGuildEmblemManagementBackGroundSetting) {
    ZQD_FIELDS(m_BackGroundSettingWidget, m_PatternScollView, m_PatternColorScrollView, m_BackGroundColorScrollView);
}

ZQD_DESCRIBE(POPUP_GuildEmblemManagement) {
    ZQD_FIELDS(m_Title, m_EmblemParent, m_GuildNameWidget, m_GuildNameInput, m_TabManager, m_PriceTable, m_PriceName,
               m_PriceIcon, m_Price, m_TabEmblem, m_TabBackGround);
    ZQD_HANDLERS(OnRandomClicked, OnOkClicked);
}

namespace {

using Items = List<Shared<DP2ListItemBase>>;

void Click() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
}

// The sprites of the layer's atlas whose names hold the prefix, in the atlas's order.
List<std::string> SpritesOf(const UIIcon& layer, const std::string& prefix) {
    // A layer without an atlas gives an empty list. The prefix is searched for anywhere in the
    // name, not just at its start. The resulting order matters, because an entry's place in this
    // list becomes its number in the emblem text.
    List<std::string> names;
    const Shared<UIAtlas> atlas = layer.IconSprite()->Atlas();
    for (const std::string& name : atlas ? atlas->SpriteNames() : List<std::string>())
        if (name.find(prefix) != std::string::npos) names.Add(name);
    return names;
}

template <class T>
T DrawFrom(const List<T>& list) {
    // The empty test comes first because Count() - 1 would otherwise give an upper bound of -1. An
    // empty list yields a default value: an empty name or a default colour.
    return list.IsEmpty() ? T() : list[VRL::Random::Instance().NextRange(0, list.Count() - 1)];
}

// Positions count from 1 in the emblem text; 0 is a choice that no entry holds.
template <class T>
int NumberOf(const List<T>& list, const T& choice) {
    // The third entry has index 2 and is written as 3; an entry that is missing has index -1 and
    // is written as 0. Equal entries share the number of the first of them.
    return list.IndexOf(choice) + 1;
}

Color PaletteAt(const List<Color>& palette, int index) {
    // The reverse of NumberOf for colours: 1 reads entry 0 and 4 reads entry 3. With 0 the index
    // becomes -1, which no entry has, so the first colour is taken, and an empty palette gives
    // white.
    return palette.AtOr(index - 1, palette.AtOr(0, Color(1, 1, 1, 1)));
}

// A colour list whose rows pick with `pick` and mark what `selected` says.
void SetupColorList(UIDraggablePanel2& list, const Ref<POPUP_GuildEmblemManagement>& popup,
                    void (POPUP_GuildEmblemManagement::*pick)(Color),
                    bool (POPUP_GuildEmblemManagement::*selected)(Color) const) {
    // The two member pointers let one function serve the symbol, pattern and ground colour lists,
    // which share a palette but store their choices apart. The first callback wires the clicks of
    // the rows, the last fills the rows with colours and marks.
    list.Init(0,
              Bind(popup.Get(),
                   [popup, pick](const Items& items) {
                       for (const auto& item : items) {
                           item->ItemComponent<UIPopupGuildEmblemManagementColorContent>()->Init(
                               Bind(popup.Get(), [popup, pick](Color color) {
                                   ((*popup).*pick)(color);
                                   // The pick only stores the colour. Without this refresh the old
                                   // row would keep its mark and the preview its old colour.
                                   popup->Refresh();
                               }));
                       }
                   }),
              Bind(popup.Get(), [](const Items&) {}), Bind(popup.Get(), [popup, selected](const Items& items) {
                  FillRows<UIPopupGuildEmblemManagementColorContent>(
                      items, popup->ColorList(), [&](UIPopupGuildEmblemManagementColorContent& row, const Color color) {
                          // The mark is decided by comparing colours, not positions, so two equal
                          // palette entries would both be marked.
                          row.Setup(color, ((*popup).*selected)(color));
                      });
              }));
}

}  // namespace

// Rows

void UIPopupGuildEmblemManagementEmblemContent::Init(Delegate<void(const std::string&)> clicked) {
    mClickedCallback = std::move(clicked);
    // Setup writes through this reference, so Init has to run before the first Setup, and again
    // after UnInit has cleared it.
    mGuildEmblem = m_EmblemParent->GetComponentInChildren<UI_GuildEmblem>();
    mGuildEmblem->SetEmblemColor(1);
    // The row reuses the full emblem widget, so the pattern and the ground are made transparent to
    // leave the symbol alone.
    mGuildEmblem->SetBackPattern_Alpha(0);
    mGuildEmblem->SetBackGroundColorAlpha(0);
}

void UIPopupGuildEmblemManagementEmblemContent::Setup(const std::string& sprite_name, bool selected) {
    // Kept because the click reports this name: whichever entry the row was last filled with is
    // the one it picks.
    mEmblemSpriteName = sprite_name;
    mGuildEmblem->SetEmblemName(sprite_name);
    GuildScreens::SetAlpha(m_SelectedIMG, selected);
}

void UIPopupGuildEmblemManagementEmblemContent::OnClicked() {
    Click();
    if (mClickedCallback) mClickedCallback(mEmblemSpriteName);
}

void UIPopupGuildEmblemManagementPatternContent::Init(Delegate<void(const std::string&)> clicked) {
    mClickedCallback = std::move(clicked);
    mGuildEmblemPattern = m_PatternParent->GetComponentInChildren<UI_GuildEmblem>();
    // The mirror of the symbol row: here the symbol is made transparent, and so is the ground,
    // which leaves the pattern in colour 1.
    mGuildEmblemPattern->SetEmbelmAlpha(0);
    mGuildEmblemPattern->SetPatternColor(1);
    mGuildEmblemPattern->SetBackGroundColor(1);
    mGuildEmblemPattern->SetBackGroundColorAlpha(0);
}

void UIPopupGuildEmblemManagementPatternContent::Setup(const std::string& sprite_name, bool selected) {
    // Has to be stored together with the drawn pattern, since OnClicked passes on this name and
    // never asks the widget what it shows.
    mPatternName = sprite_name;
    mGuildEmblemPattern->SetPatternName(sprite_name);
    GuildScreens::SetAlpha(m_SelectedIMG, selected);
}

void UIPopupGuildEmblemManagementPatternContent::OnClicked() {
    Click();
    if (mClickedCallback) mClickedCallback(mPatternName);
}

void UIPopupGuildEmblemManagementColorContent::Setup(Color color, bool selected) {
    // The click returns this stored colour rather than reading it back from the sprite, so it
    // compares equal to the palette entry it came from.
    mColor = color;
    m_ColorIMG->SetColor(color);
    GuildScreens::SetAlpha(m_ClickedIMG, selected);
}

void UIPopupGuildEmblemManagementColorContent::OnClicked() {
    Click();
    if (mClickedCallback) mClickedCallback(mColor);
}

// The symbol tab

void UIPopupGuildEmblemManagementEmblemSetting::Init(const Ref<POPUP_GuildEmblemManagement>& popup) {
    // Set before the lists are built, because Refresh takes its row counts from this popup.
    mPopup = popup;
    InitRowListGiving<UIPopupGuildEmblemManagementEmblemContent>(
        *m_EmblemScollView, *this, 0,
        Bind(this,
             [popup](const Items& items) {
                 FillRows<UIPopupGuildEmblemManagementEmblemContent>(
                     items, popup->EmblemNameList(),
                     [&](UIPopupGuildEmblemManagementEmblemContent& row, const std::string& name) {
                         // The mark is worked out again on each fill, so a row that is refilled
                         // with another symbol does not keep the mark of the earlier one.
                         row.Setup(name, popup->IsEmblemIndexSelected(name));
                     });
             }),
        Bind(popup.Get(), [popup](const std::string& name) {
            // Store first, then refresh: the refresh reads the new choice for the marks and the
            // preview.
            popup->PickEmblemName(name);
            popup->Refresh();
        }));
    SetupColorList(*m_ColorScrollView, popup, &POPUP_GuildEmblemManagement::PickEmblemColor,
                   &POPUP_GuildEmblemManagement::IsEmblemColorSelected);
}

void UIPopupGuildEmblemManagementEmblemSetting::UnInit() {
    m_EmblemScollView->ItemDestroy();
    m_ColorScrollView->ItemDestroy();
}

void UIPopupGuildEmblemManagementEmblemSetting::Begin() {
    // The base begins first, then the lists are filled. This needs mPopup, so the popup's Init,
    // which calls this tab's Init, must have run before the tab manager begins.
    UITabButtonBodyBase::Begin();
    Refresh();
}

void UIPopupGuildEmblemManagementEmblemSetting::Show() {
    UITabButtonBodyBase::Show();
    // Showing and hiding work through the widget's alpha and leave the rows in place, so the popup
    // can refresh this tab while the other one is in front.
    GuildScreens::SetAlpha(m_EmblemSettingWidget, true);
}

void UIPopupGuildEmblemManagementEmblemSetting::Hide() {
    UITabButtonBodyBase::Hide();
    GuildScreens::SetAlpha(m_EmblemSettingWidget, false);
}

void UIPopupGuildEmblemManagementEmblemSetting::Refresh() {
    // Just the counts are passed; the contents are fetched from the popup by the fill callbacks
    // set in Init. The counts have to come from the same lists those callbacks read.
    m_EmblemScollView->Refresh(mPopup->EmblemNameList().Count());
    m_ColorScrollView->Refresh(mPopup->ColorList().Count());
}

// The ground tab

void UIPopupGuildEmblemManagementBackGroundSetting::Init(const Ref<POPUP_GuildEmblemManagement>& popup) {
    mPopup = popup;
    // Built like the symbol list, but with pattern rows and the pattern choice. The two colour
    // lists below draw on the same palette and differ in the pick and test methods they are given.
    InitRowListGiving<UIPopupGuildEmblemManagementPatternContent>(
        *m_PatternScollView, *this, 0,
        Bind(this,
             [popup](const Items& items) {
                 FillRows<UIPopupGuildEmblemManagementPatternContent>(
                     items, popup->PatternNameList(),
                     [&](UIPopupGuildEmblemManagementPatternContent& row, const std::string& name) {
                         row.Setup(name, popup->IsPatternSelected(name));
                     });
             }),
        Bind(popup.Get(), [popup](const std::string& name) {
            popup->PickPatternName(name);
            popup->Refresh();
        }));
    SetupColorList(*m_PatternColorScrollView, popup, &POPUP_GuildEmblemManagement::PickPatternColor,
                   &POPUP_GuildEmblemManagement::IsPatternColorSelected);
    SetupColorList(*m_BackGroundColorScrollView, popup, &POPUP_GuildEmblemManagement::PickBackGroundColor,
                   &POPUP_GuildEmblemManagement::IsBackGroundColorSelected);
}

void UIPopupGuildEmblemManagementBackGroundSetting::UnInit() {
    m_PatternScollView->ItemDestroy();
    m_PatternColorScrollView->ItemDestroy();
    m_BackGroundColorScrollView->ItemDestroy();
}

void UIPopupGuildEmblemManagementBackGroundSetting::Show() {
    UITabButtonBodyBase::Show();
    GuildScreens::SetAlpha(m_BackGroundSettingWidget, true);
}

void UIPopupGuildEmblemManagementBackGroundSetting::Hide() {
    UITabButtonBodyBase::Hide();
    GuildScreens::SetAlpha(m_BackGroundSettingWidget, false);
}

void UIPopupGuildEmblemManagementBackGroundSetting::Refresh() {
    // This tab has no Begin of its own that fills it; its lists are filled when the popup's
    // Refresh runs, first from PostInit. Both colour lists have the same length because they show
    // one palette.
    m_PatternScollView->Refresh(mPopup->PatternNameList().Count());
    m_PatternColorScrollView->Refresh(mPopup->ColorList().Count());
    m_BackGroundColorScrollView->Refresh(mPopup->ColorList().Count());
}

// The popup

void POPUP_GuildEmblemManagement::OpenPopupOnCreation(delegatePopupCallback callback) {
    const auto request = MakeShared<PopupGuildEmblemManagementProperty>();
    request->m_SettingType = eSETTING_TYPE::Create;
    request->m_EmblemData = PlayerGuildData::GetGuilEmblemBaseData();
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_GuildEmblemManagement::OpenPopupOnChange(std::string emblem_text, delegatePopupCallback callback) {
    const auto request = MakeShared<PopupGuildEmblemManagementProperty>();
    request->m_SettingType = eSETTING_TYPE::Change;
    // This text serves twice: Init reads the starting choices from it, and CheckChange compares
    // the outcome with it to turn down an unchanged emblem.
    request->m_EmblemData = std::move(emblem_text);
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_GuildEmblemManagement::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    mEmblemNameList.Clear();
    mPatternNameList.Clear();
    mColorList.Clear();
    // The preview comes first because the name lists are read from the atlases of its symbol and
    // pattern layers.
    mGuildEmblem = GuildScreens::MakeEmblem(m_EmblemParent, 30);
    mEmblemNameList = SpritesOf(*mGuildEmblem->m_EmblemIMG, UIIcon::GetGuildEmblemSpirteName());
    mPatternNameList = SpritesOf(*mGuildEmblem->m_PatternIMG, UIIcon::GetGuildEmblemPatternSpirteName());
    mColorList = PlayerGuildData::GetAllGuildCodeList();

    const bool creating = mProp->m_SettingType == eSETTING_TYPE::Create;
    const auto& config = PlayerGuildData::Instance().GuildConfig();
    // Without a config the limits and prices fall back to 0, here and again in the checks behind
    // OK.
    const int name_min = config ? config->guildname_min : 0;
    const int name_max = config ? config->guildname_max : 0;
    m_Title->SetText(Format("POPUP_GuildEmblemManagement_Title_{0}", mProp->m_SettingType));
    m_GuildNameInput->SetPlaceholder(
        GlobalData::GetLocalizeText("POPUP_GuildEmblemManagement_GuildNameInput", name_min, name_max));
    m_GuildNameInput->limit = name_max;
    m_GuildNameInput->SetText("");
    // The name field belongs to founding a guild; on a change it is made transparent, and
    // CheckChange never reads it.
    GuildScreens::SetAlpha(m_GuildNameWidget, creating);

    ePOINT_TYPE price_type{};
    int price = 0;
    if (creating) {
        // Draws from the three lists filled above, so it cannot be moved ahead of them.
        DrawRandom();
        price_type = config ? config->make_price_type : ePOINT_TYPE{};
        price = config ? config->make_price : 0;
    } else {
        // An index that the lists lack starts from their first entry.
        int emblem = 0, emblem_color = 0, pattern = 0, pattern_color = 0, background_color = 0;
        PlayerGuildData::ParseGuildEmblem(mProp->m_EmblemData, emblem, emblem_color, pattern, pattern_color,
                                          background_color);
        // Reading turns a number into a sprite name, while EmblemText writes the name's place in
        // the list plus one. The two agree as long as the atlas lists these sprites in number
        // order without gaps: the third symbol is written as 3, and 3 must build that symbol's
        // name again.
        const std::string emblem_name = UIIcon::GetGuildEmblemSpirteName(emblem);
        const std::string pattern_name = UIIcon::GetGuildEmblemPatternSpirteName(pattern);
        mCurrentEmblemSelected = mEmblemNameList.Contains(emblem_name) ? emblem_name : mEmblemNameList.AtOr(0);
        mCurrentPatternSelected = mPatternNameList.Contains(pattern_name) ? pattern_name : mPatternNameList.AtOr(0);
        mCurrentEmblemColorSelected = PaletteAt(mColorList, emblem_color);
        mCurrentPatternColorSelected = PaletteAt(mColorList, pattern_color);
        mCurrentBackGroundColorSelected = PaletteAt(mColorList, background_color);
        price_type = config ? config->emblem_change_costtype : ePOINT_TYPE{};
        price = config ? config->emblem_change_cost : 0;
    }

    m_TabManager->Init({});
    // The tabs are given the popup once the lists and the starting choices stand, since their rows
    // and marks are drawn from both.
    m_TabEmblem->Init(this);
    m_TabBackGround->Init(this);

    m_PriceName->SetText(Format("POPUP_GuildEmblemManagement_Ok_{0}", mProp->m_SettingType));
    m_PriceIcon->SetupPointIcon(price_type);
    UIGameBuffTip::HideUI(Ref<SceneObject>(&m_Price->Object()));
    // The label gets the configured price. For a new guild, the price with the discount is worked
    // out separately in CheckCreation.
    m_Price->SetText(ToText(price, "N0"));
    LayoutBox::Flush();
    UIGameBuffTip::CheckGameBuffTip(Ref<SceneObject>(&m_Price->Object()), price, false,
                                    {eGameBuffType::GuildCreateDiscount});
}

void POPUP_GuildEmblemManagement::PostInit() {
    PopupBase::PostInit();
    m_TabManager->Begin(nullptr);
    // Init sets the choices but does not draw them; this is the first time the preview receives
    // them.
    Refresh();
}

void POPUP_GuildEmblemManagement::UnInit() {
    PopupBase::UnInit();
    // The tabs destroy their rows before the tab manager is shut down, and the pooled preview is
    // let go last. Refresh cannot be used after this until Init has made a new preview.
    m_TabEmblem->UnInit();
    m_TabBackGround->UnInit();
    m_TabManager->UnInit();
    mGuildEmblem.Reset();
}

void POPUP_GuildEmblemManagement::DrawRandom() {
    // Five independent draws, so the symbol, the pattern and the ground may end up in the same
    // colour. Nothing is redrawn here: Init leaves that to PostInit, and OnRandomClicked calls
    // Refresh itself.
    mCurrentEmblemSelected = DrawFrom(mEmblemNameList);
    mCurrentEmblemColorSelected = DrawFrom(mColorList);
    mCurrentPatternSelected = DrawFrom(mPatternNameList);
    mCurrentPatternColorSelected = DrawFrom(mColorList);
    mCurrentBackGroundColorSelected = DrawFrom(mColorList);
}

void POPUP_GuildEmblemManagement::PickEmblemName(const std::string& sprite_name) {
    // Like the other Pick methods, this stores the choice without redrawing; the caller has to
    // follow with Refresh.
    mCurrentEmblemSelected = sprite_name;
}

void POPUP_GuildEmblemManagement::PickEmblemColor(Color color) {
    mCurrentEmblemColorSelected = color;
}

void POPUP_GuildEmblemManagement::PickPatternName(const std::string& sprite_name) {
    mCurrentPatternSelected = sprite_name;
}

void POPUP_GuildEmblemManagement::PickPatternColor(Color color) {
    mCurrentPatternColorSelected = color;
}

void POPUP_GuildEmblemManagement::PickBackGroundColor(Color color) {
    mCurrentBackGroundColorSelected = color;
}

void POPUP_GuildEmblemManagement::Refresh() {
    // Both tabs are refreshed whichever is in front, so a tab already has the right marks when the
    // player switches to it, for instance after a random draw.
    m_TabEmblem->Refresh();
    m_TabBackGround->Refresh();
    mGuildEmblem->Setup(
        NumberOf(mEmblemNameList, mCurrentEmblemSelected), NumberOf(mColorList, mCurrentEmblemColorSelected),
        NumberOf(mPatternNameList, mCurrentPatternSelected), NumberOf(mColorList, mCurrentPatternColorSelected),
        NumberOf(mColorList, mCurrentBackGroundColorSelected));
}

std::string POPUP_GuildEmblemManagement::EmblemText() const {
    // The order is symbol, symbol colour, pattern, pattern colour, ground colour, as in
    // ParseGuildEmblem and in the preview's Setup. The third symbol in colour 1 with the second
    // pattern in colour 4 on ground colour 5 passes 3, 1, 2, 4, 5.
    return PlayerGuildData::CreateGuildEmblem2String(
        NumberOf(mEmblemNameList, mCurrentEmblemSelected), NumberOf(mColorList, mCurrentEmblemColorSelected),
        NumberOf(mPatternNameList, mCurrentPatternSelected), NumberOf(mColorList, mCurrentPatternColorSelected),
        NumberOf(mColorList, mCurrentBackGroundColorSelected));
}

void POPUP_GuildEmblemManagement::OnRandomClicked() {
    Click();
    DrawRandom();
    Refresh();
}

void POPUP_GuildEmblemManagement::OnOkClicked() {
    Click();
    // Taken once, before the checks, and copied into the callbacks, so the emblem returned is the
    // one on show when OK was pressed.
    const std::string emblem_text = EmblemText();
    if (mProp->m_SettingType == eSETTING_TYPE::Create) return CheckCreation(emblem_text);
    CheckChange(emblem_text);
}

void POPUP_GuildEmblemManagement::CheckCreation(const std::string& emblem_text) {
    // The tests below run on the cleaned name, so a text that cleaning empties counts as no input.
    // Each failed test returns with the popup still open, and the points are looked at last, once
    // the name has passed.
    const std::string name = QJX_Text::CleanTypedText(m_GuildNameInput->Text());
    if (name.empty()) return AlarmManager::Instance().Show("POPUP_GuildEmblemManagement_ErrNoInput");
    PlayerData& player = PlayerData::Instance();
    if (!player.IsNameTextAllow(name, "POPUP_GuildEmblemManagement_ErrDontUse")) return;
    const auto& config = PlayerGuildData::Instance().GuildConfig();
    const int name_min = config ? config->guildname_min : 0;
    const int name_max = config ? config->guildname_max : 0;
    // Length is counted in UTF-16 units, whereas name.size() would count bytes. A Hangul syllable
    // counts as 1, and a character outside the basic plane, such as most emoji, as 2.
    const int length = Utf16Length(name);
    // Both bounds are allowed: with limits of 2 and 8, lengths 2 and 8 pass while 1 and 9 are
    // refused. Without a config both limits are 0, so any name that got this far is too long and
    // creation stops here.
    if (length < name_min || length > name_max)
        return AlarmManager::Instance().Show("POPUP_GuildEmblemManagement_ErrGuildNameInput", name_min);
    // The discount is applied before the points are checked, so a player who can afford just the
    // reduced price is not turned away.
    const int price = PlayerGameBuffData::Instance().CalcBuffValue(eGameBuffType::GuildCreateDiscount,
                                                                   config ? config->make_price : 0);
    player.CheckEnoughPoint(config ? config->make_price_type : ePOINT_TYPE{}, price,
                            Bind(this,
                                 [this, name, emblem_text](int button) {
                                     // Any other answer leaves the popup open with the name and
                                     // the choices untouched.
                                     if (button != kYes) return;
                                     // Compares what stands in the field with the cleaned name
                                     // that is handed over, and runs before closing, while the
                                     // field can still be read.
                                     TellTypedTextChanged(m_GuildNameInput->Text(), name);
                                     // The opener finds the name first and the emblem text second;
                                     // a change returns the emblem text alone, in first place.
                                     CloseWithResult({name, emblem_text});
                                 }),
                            ePointMixDisableContents::GuildEmblem);
}

void POPUP_GuildEmblemManagement::CheckChange(const std::string& emblem_text) {
    // The texts are compared, not the picks, so choosing something else and going back still
    // counts as unchanged. If the opening text held a number that the lists lack, Init moved that
    // choice to the first entry, and OK passes this test without a pick.
    if (emblem_text == mProp->m_EmblemData)
        return AlarmManager::Instance().Show("POPUP_GuildEmblemManagement_ErrNotDiffrent");
    const auto& config = PlayerGuildData::Instance().GuildConfig();
    PlayerData::Instance().CheckEnoughPoint(config ? config->emblem_change_costtype : ePOINT_TYPE{},
                                            config ? config->emblem_change_cost : 0,
                                            Bind(this,
                                                 [this, emblem_text](int button) {
                                                     if (button == kYes) CloseWithResult({emblem_text});
                                                 }),
                                            ePointMixDisableContents::GuildEmblem);
}

void POPUP_GuildEmblemManagement::CloseWithResult(ValueList result) {
    CloseWith(kYes, std::move(result));
}

}  // namespace zqd
