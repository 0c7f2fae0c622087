/*
 * Declares the interface and state of a page with two modes, card piece extraction and card
 * summoning, with SetManagement taking the mode. The pieces in the slots are kept as one record
 * list, the same kind of list that GaugeTarget takes, while the cards and their pieces are kept as
 * a list of pairs beside a sort order and a direction. Extraction, its guarantee and the mileage
 * purchase each have a handler for the reply. Order, direction and a popup's card id also have a
 * place outside the page object, in CPageCardPieceMemory.
 */
#pragma once

#include <map>
#include <string>

#include "base/enum.h"
#include "base/routine.h"
#include "net/packets/fwd.h"
#include "player/record_lists.h"
#include "ui/framework/page_base.h"

namespace zqd {

// Names are enough here, because the widgets are held through Ref and the records through shared
// handles, references or record lists. Code that looks inside one of these types has to include
// its header.
class LocalizeText;
class QJUI_ImageLoader;
class UIButton;
class UIChangeCover;
class UICardPieceManagementDragDropEquipArea;
class UICardPieceManagementEquipedSlot;
class UICardPieceManagementExtractAnimation;
class UICardPieceManagementExtractionList;
class UICardPieceManagementSummonList;
class UIIcon;
class UILabel;
class UIPanel;
class UIProgressBar;
class UISprite;
class UISpriteMulti;
class UITable;
class UIWidget;
class ClipPlayer;
class TweenAlpha;
struct CardPiecePairDataInfo;
struct CS_CardPieceExtractionGuaranteeInfo;
struct CS_CardPieceShortData;
struct CS_DailyCountCheckData;

// Turns card pieces into rewards and cards. Pieces placed into the extraction slots add up to a value that guarantees
// a card grade, shown by the gauge with its fee; extraction spends them for the rewards. The other mode lists the
// cards that the pieces held can make. Mileage from extractions is spent on its product when full.
class PAGE_CardPieceManagement : public PageBase {
    ZQD_COMPONENT(PAGE_CardPieceManagement, PageBase);

public:
    ZQD_NESTED_ENUM(eSound, int32_t, UI_MakeCard = 0);
    // None is what a new page starts with, so neither mode is current until one has been set.
    ZQD_NESTED_ENUM(eCardPieceManageType, int32_t, None = 0, CardPieceExtraction = 1, CardSummon = 2);
    // The numbers double as the keys of mOrderByList, and OnChangeOrderByCombo receives such a key
    // as a plain int. A new order therefore needs a value here and an entry with the same number
    // there.
    ZQD_NESTED_ENUM(eListOrderBy, int32_t, Grade = 0, RaceType = 1, CardType = 2);

    static constexpr const char* CARD_PIECE_READY_EFFECT_ID = "UI_CPReady";
    static constexpr const char* CARD_PIECE_EXTRACTION_EFFECT_ID = "UI_CPGetCard";

    // Lives as long as the application.
    struct CPageCardPieceMemory {
        int OpenPopupCardPieceIDN = 0;
        // This default and the one for the direction equal those of mCurrentCardListOrderBy and
        // mIsDescending, so a fresh memory and a fresh page agree: by grade, descending. Change
        // them in pairs.
        eListOrderBy CardPieceListOrderby = eListOrderBy::Grade;
        bool IsDescending = true;
    };
    // Hands out a reference that can be written through, so a change made by one caller is seen by
    // the next.
    static CPageCardPieceMemory& PageCardPieceMemory();

    // Not owned as a card, enough pieces to make it, and allowed to be made.
    static bool IsSummonable(const CardPiecePairDataInfo& pair);
    // Where the gauge goes for these slots: the guaranteed grade, plus the way to the next as the fraction.
    static float GaugeTarget(const Records<CS_CardPieceShortData>& slots);

    Routine PostInit() override;
    void Begin() override;
    void Refresh() override;
    void OnReActive(const std::string& prevPopupName, bool hasInteraction) override;
    void HidePage(const Shared<WaitEventDelegate>& wait) override;
    void UnInit() override;

    // What the widgets and the tutorial call.
    void PushSlot(int card_idn, int count, int slot_index);
    void ShiftCardPieceSlot(int card_idn, int target_slot_index);
    int FindCardPieceSlotIDX(int card_idn) const;
    int GetEmptySlot() const;
    int GetExtractionCount(int card_idn) const;
    bool IsExistExtraction(int card_idn) const;
    void InitExtraction(const Records<CS_CardPieceShortData>* list);
    void OpenPopupCardPieceManagement(int card_idn);
    void OnCardPieceClicked(int card_idn);
    void OnChangeOrderByCombo(int key, bool forced);
    void OnChangeDesceding();
    // Returns the page's own list and not a copy, so what a caller sees through the reference
    // changes when the page changes the list.
    const Records<CardPiecePairDataInfo>& CardPiecePairList() const { return mCardPiecePairList; }
    eListOrderBy CurrentCardListOrderBy() const { return mCurrentCardListOrderBy; }
    bool IsDescending() const { return mIsDescending; }
    const std::map<int, std::string>& OrderByList() const { return mOrderByList; }
    const List<Ref<UIWidget>>& GetSlotWidgets() const { return mSlotWidgets; }
    void ExtractBtnEnable(bool enable);
    void CardPieceChangeFromDeckChangePanel(int position);
    void RightRefresh(bool create_pairs, bool reset_scroll);
    void SetManagement(eCardPieceManageType type);

    // For tests.
    const Records<CS_CardPieceShortData>& CardPieceMaterialDataList() const { return mCardPieceMaterialDataList; }

    // Template handlers.
    void OnRunExtractionClicked();
    void OnInitExtractionClicked();
    void OnCardListVersion2Clicked();
    void OnCardListVersion3Clicked();
    void OnCardListVersion3TimeClicked();
    void OnTooltipBtnClick();
    void OnMileageButtonClicked();
    void OnManageTypeClicked();

    Ref<UIChangeCover> m_UIChangeCover;
    Ref<SceneObject> m_ExtractionEffectParent;
    Ref<UISprite> m_ExtractLockImg;
    Ref<UIButton> m_ExtractBtn;
    Ref<UIPanel> m_EffectPanel;
    Ref<UICardPieceManagementDragDropEquipArea> m_DragDropEquipArea;
    Ref<UICardPieceManagementExtractAnimation> m_CardAnimation;
    List<Ref<UICardPieceManagementEquipedSlot>> m_ExtractSlot;
    Ref<UIWidget> m_CardPieceExtracionButtonsV2;
    // The plain V3 group and the V3 group with mileage each have a time label of their own, so a
    // change to how the remaining time is shown concerns both labels.
    Ref<UIWidget> m_CardPieceExtracionButtonsV3;
    Ref<UILabel> m_LeftRefreshTimeV3;
    Ref<UIWidget> m_CardPieceExtracionButtonsV3WithMileage;
    Ref<UITable> m_LeftRefreshTimeV3WithMileageTable;
    Ref<UILabel> m_LeftRefreshTimeV3WithMileage;
    Ref<UITable> m_MileageTitleTable;
    Ref<UILabel> m_MileageTitle;
    Ref<UIIcon> m_MileageIcon;
    Ref<UIProgressBar> m_MileageProgress;
    Ref<UILabel> m_MileageProgressText;
    Ref<ClipPlayer> m_MileageFullChargeAnim;
    Ref<UISprite> m_MileageFullAlarm;
    Ref<TweenAlpha> m_MileageFullAlarmTween;
    std::string m_BackGroundAsset;
    Ref<QJUI_ImageLoader> m_BackGroundLeft;
    Ref<LocalizeText> m_ListTitle;
    Ref<LocalizeText> m_SummonLocalize;
    Ref<UISpriteMulti> m_SummonIcon;
    Ref<UILabel> m_SummonCount;
    Ref<UICardPieceManagementExtractionList> m_CardExtractionList;
    Ref<UICardPieceManagementSummonList> m_CardSummonList;

private:
    void OnLateUpdate() override;
    void LeftRefresh();
    void RunExtraction();
    void OnCheckCallback(int button);
    void G2C_CardPieceExtractionAckHandler(const G2C_CardPieceExtractionAck& reply);
    // The arguments are taken by value on purpose: a coroutine copies them into its frame, so the
    // shared handles keep the reward data alive across suspensions. A reference could dangle once
    // the reply handler that started it has returned.
    Routine AppearCardPieceExtractionReward(SharedRecords<CS_RewardData> rewards, Shared<CS_RewardApplyData> applied,
                                            Shared<CS_DailyCountCheckData> daily);
    void G2C_CardPieceExtractionGuaranteeAckHandler(const G2C_CardPieceExtractionGuaranteeAck& reply);
    void OnMileageUseConfirmed(int button);
    void G2C_MileageProductPurchaseAckHandler(const G2C_MileageProductPurchaseAck& reply);
    void POPUP_ItemManagementClosed(int button, const ValueList& params);
    void TellGaugeAtRest();
    void OpenTooltip(const std::string& text);

    // The card id and the count describe one pending change together, so set and clear both at
    // once.
    int mSavedCardPieceIDNToChange = 0;
    int mSavedCardPieceCountToChange = 0;
    Records<CS_CardPieceShortData> mCardPieceMaterialDataList;
    bool mCheckRefresh_time = false;
    bool mForceCheckRefreshTime = false;
    List<Ref<UIWidget>> mSlotWidgets;
    bool mOldNeedExtractionRefresh = false;
    float mTempLeftCheckSeconds = 0;
    Records<CardPiecePairDataInfo> mCardPiecePairList;
    // A std::map iterates in key order, so a loop over it meets grade, race type, then card type.
    // Key 1, for example, is eListOrderBy::RaceType.
    std::map<int, std::string> mOrderByList = {{0, "PAGE_CardPieceManagement_OrderByGrade"},
                                               {1, "PAGE_CardPieceManagement_OrderByRaceType"},
                                               {2, "PAGE_CardPieceManagement_OrderByCardType"}};
    eListOrderBy mCurrentCardListOrderBy = eListOrderBy::Grade;
    bool mIsDescending = true;
    eCardPieceManageType mCurrentManageType = eCardPieceManageType::None;
};

}  // namespace zqd
