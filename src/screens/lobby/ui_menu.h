/*
 * Declares the menu bar that other code drives through the GameMenu interface, with the scene's
 * widgets held in public Ref members. Currencies are addressed by slot index or by ePOINT_TYPE,
 * and mPointList keeps the UIMenuPoint of the slots, which draw the amounts and follow account
 * changes themselves. Notices are held as shared data in a list, beside a flag for pausing their
 * check. The page names sit in a StackPageNames member that outside code can read but not change
 * through PageStack.
 */
#pragma once

#include <string>

#include "ui/framework/stack_page_names.h"
#include "ui/services/game_menu.h"

namespace zqd {

// Forward declarations are enough because the class holds these types only through Ref; code that
// calls into them has to include their headers.
class QJUI_ImageLoader;
class TweenAlpha;
class UIIcon;
class UILabel;
class UIMenuPoint;
class UIPanel;
class UISprite;
class UIWidget;
class UI_ChattingBtn;
class UI_IconAlarm;

// The bar along the top that stays while pages change: the back or settings button, the currencies, the mailbox and
// chat buttons, the page background of pages without their own, the back stack, and the timed notices of the server.
class UI_Menu : public GameMenu {
    ZQD_COMPONENT(UI_Menu, GameMenu);

public:
    // The shine names repeat the strings that ShineOf in ui_menu_point.cpp returns for the slots,
    // so a renamed effect has to change in both places.
    static constexpr char BP_EFFECT_ID[] = "UI_ShineBP";
    static constexpr char GOLD_GEM_EFFECT_ID[] = "UI_ShineGoldGem";
    static constexpr char SP_EFFECT_ID[] = "UI_ShineStamina";
    static constexpr char AP_EFFECT_ID[] = "UI_ShineAP";
    static constexpr char RP_EFFECT_ID[] = "UI_ShineRP";
    static constexpr char TP_EFFECT_ID[] = "UI_ShineTP";
    static constexpr char Ether_EFFECT_ID[] = "UI_ShineEther";
    static constexpr char Honor_EFFECT_ID[] = "UI_ShineNP";
    static constexpr char SP_PURCHASE_EFFECT_ID[] = "UI_GetStamina";
    static constexpr char GOLD_PURCHASE_EFFECT_ID[] = "UI_GetGold";
    static constexpr int EFFECT_PANEL_ADD_SQR = 100;
    static constexpr int EFFECT_UI_ADJUST_VALUE = 20;
    static constexpr char BACKGROUND_IMG_ID[] = "Lobby_BG_Mini";

    void Init() override;
    void Uninit() override;

    void ProcStack(const Ref<PageBase>& current, const Ref<PageBase>& next) override;
    void SetMenuBar(const std::string& pageNewName, const Shared<WaitEventDelegate>& wait,
                    const Shared<CS_PageMainPointMenuData>& menu_point) override;
    void ShowBackgroundImage(bool show) override;
    void RepositionPoints() override;
    void OnClickBackPage() override;
    Ref<SceneObject> BackButton() const override { return m_BtnBack; }
    Ref<SceneObject> BackButtonGuideAnchor() const override { return m_Gudie_BackBtn; }

    void ShowPoints(const PageAttribute& page_attr, const List<ePOINT_TYPE>& point_order_list) override;
    // For a slot, ePOINT_TYPE::None means empty: UIMenuPoint::SetShow then stops its shine and
    // deactivates its object.
    void SetPointShow(int index, ePOINT_TYPE point_type, bool is_reposition) override;
    ePOINT_TYPE GetCurrentPointType(int index) const override;
    bool HasCurrentPointType(ePOINT_TYPE point_type) const override;
    void CheckPointAlarm() override;
    // The result can be empty, so a caller has to test it before reading the bounds.
    std::optional<Bounds> CountersBounds(const SceneObject& root) const override;
    void CheckUpdate() override;
    void LoadMainEffect(const std::string& effectName, int renderQueue) override;
    void UpdateEffectRenderQueue();

    int AddGlobalNotify(const Shared<GlobalNotifyData>& data, bool id_ignore) override;
    int AddGlobalNotify(eGlobalNotifyType type, DateTime time, const std::string& message, const std::string& icon_id,
                        float show_time, float repeat_time, int repeat_count) override;
    void RemoveGlobalNotify(int identity) override;
    void ClearGlobalNotifyAll() override;
    void SetGlobalNotifyCheckPaused(bool paused) override;
    bool GlobalNotifyCheckPaused() const { return mGlobalNotifyCheckPaused; }
    int GlobalNotifyCount() const { return mGlobalNotifyList.Count(); }

    void OnGameOptionClicked();
    void OnPostClicked();
    // The signature fits UIMenuPoint::delegateAddButtonClickedCallback, which passes the currency
    // that the slot shows at the moment of the touch, so one handler can serve several slots.
    void OnPurchaseClicked(ePOINT_TYPE point_type);
    void OnDialogueTalkFinished(int finished_talk_scene);

    // Returned by reference, so a caller sees later changes to the stack and must not keep it
    // beyond the life of the menu.
    const StackPageNames& PageStack() const { return mStackPageNames; }

    Ref<UIPanel> m_All;
    Ref<SceneObject> m_BtnSetting;
    Ref<SceneObject> m_BtnBack;
    // A row of the slots.
    Ref<SceneObject> m_PointTable;
    Ref<UIPanel> m_panelPageBG;
    Ref<UIWidget> m_RootPageBG;
    Ref<QJUI_ImageLoader> m_PageBG;
    Ref<UI_IconAlarm> m_PostAlarm;
    Ref<UI_ChattingBtn> m_ChattingBtn;
    Ref<UI_IconAlarm> m_RaidRequestAlarm;
    Ref<SceneObject> m_Gudie_BackBtn;
    Ref<UIPanel> m_EffectPanel;
    Ref<UIPanel> m_NotifyPanel;
    Ref<UISprite> m_NotifyFrame;
    Ref<UIIcon> m_NotifyIcon;
    Ref<UILabel> m_NotifyText;

private:
    void OnLateUpdate() override;
    void LoadEffects();
    void DestroyEffects();
    void OnBackConfirmed(int btnId);
    void CheckGlobalNotify();
    void ShowGlobalNotify(const Shared<GlobalNotifyData>& data);
    void OnGlobalNotifyFaded();
    void HideGlobalNotify();
    Routine ChatNotificationPosition();

    StackPageNames mStackPageNames;
    bool mIsBackProcess = false;
    int mLastUpdateEffectRenderQueue = -1;
    // Init subscribes a slot to PlayerData::g_OnUpdatePoint and UnInit takes that back, so a slot
    // dropped from this list without UnInit would stay subscribed.
    List<Ref<UIMenuPoint>> mPointList;
    std::string mMainLobbyEffect;
    // Shared ownership keeps a notice alive while it is listed, even after the caller that added
    // it lets go.
    List<Shared<GlobalNotifyData>> mGlobalNotifyList;
    bool mGlobalNotifyCheckPaused = false;
    int mGlobalNotifyUniqueIdenety = 0;
    Ref<TweenAlpha> mGlobalNotifyTween;
    float tmponesecondcheck = 0;
};

}  // namespace zqd
