#pragma once

#include <string>

#include "screens/settings/ui_setting_added_checker.h"
#include "screens/settings/ui_setting_content.h"

namespace zqd {

class UIProgressBar;
class UIScrollView;
class UISettingAddedChecker;
class UISprite;
class UIWidget;

// The game page of the settings: volumes, mutes, vibration and low quality, which act at once, and the rows of extra
// options (point mixing, challenges, resource recovery, item mixing) below them.
class UISettingGame : public UISettingContent {
    ZQD_COMPONENT(UISettingGame, UISettingContent);

public:
    static constexpr int kLowQualityFrameRate = 30;
    static constexpr int kDefaultFrameRate = 60;

    void Init(const Ref<POPUP_Setting>& popup) override;
    void UnInit() override;
    void Show(bool is_show) override;
    bool DoSave() override;

    void OnClickedBGM_Increase();
    void OnClickedBGM_Decrease();
    void OnClickedEffectSound_Increase();
    void OnClickedEffectSound_Decrease();
    void OnClickedBGMOff();
    void OnClickedEffectSoundOff();
    void OnClickedLowQuality();
    void OnClickedVibration();

    void UpdateMusic(float value);
    void UpdateSound(float value);
    void UpdateBGMOff(bool value);
    void UpdateEffectSoundOff(bool value);
    void UpdateVibration(bool value);
    // On means low quality.
    void UpdateHighQuality(bool value);
    Ref<UISettingAddedChecker> CreateChecker();
    // Shows the rows' texts in the new language.
    void OnLocalizeUpdate();

    float MusicVolume() const { return mMusicVolume; }
    float SoundVolume() const { return mSoundVolume; }
    const List<Ref<UISettingAddedChecker>>& AddedCheckerList() const { return mAddedCheckerList; }

    Ref<UIScrollView> m_Scroll;
    Ref<UIWidget> m_Scrollbar;
    Ref<UIProgressBar> m_BGM_PrograssBar;
    Ref<UIProgressBar> m_EffectSound_PrograssBar;
    Ref<UIWidget> m_CheckBGMOff;
    Ref<UIWidget> m_CheckEffectSoundOff;
    Ref<UIWidget> m_CheckHighQuality;
    Ref<UIWidget> m_CheckVibration;
    Ref<UIWidget> m_AddedTable;
    bool m_AddedBGHighlightBegin = false;
    Ref<UISettingAddedChecker> m_AddedCheckerSource;
    Ref<UIWidget> m_ScrollCollider;

private:
    static void ForgetUnheardMusic();
    void SetUpContent();
    // What a row of the page shows: a text key with an argument, and its button's key.
    struct RowText {
        Ref<UISettingAddedChecker> row;
        std::string key;
        std::string argument;
        std::string button_key;
    };

    Ref<UISettingAddedChecker> AddRow(bool highlight, RowText text, bool is_checked,
                                      UISettingAddedChecker::delToggle toggle, Action button_click = {});
    void OnPvPAutoRejectToggled(const Ref<UISettingAddedChecker>& row);
    void OnPvPTimeoutToggled(const Ref<UISettingAddedChecker>& row);
    void OnRecoveryToggled(const Ref<UISettingAddedChecker>& row);
    void OnItemMixToggled(const Ref<UISettingAddedChecker>& row);
    void OnBlockUserClicked();

    bool mBGMOff = false;
    bool mEffectSoundOff = false;
    bool mVibration = true;
    bool mLowQuality = false;
    float mSoundChangingValue = 0.1f;
    float mMusicVolume = 1.0f;
    float mSoundVolume = 1.0f;
    List<Ref<UISettingAddedChecker>> mAddedCheckerList;
    List<RowText> mRowTexts;
};

}  // namespace zqd
