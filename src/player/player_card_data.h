#pragma once

#include <map>
#include <string>
#include <unordered_map>

#include "base/date_time.h"
#include "client/player_data_base.h"
#include "net/packets/card_data_enums.h"
#include "net/packets/card_enums.h"
#include "player/record_lists.h"
#include "tables/card_enums.h"
#include "tables/function_types.h"

namespace zqd {

class CardInfo;
struct CardPairDataInfo;
struct CardPiecePairDataInfo;

// The account's cards, decks and card pieces. A query gives the stored record, which later updates change in place.
class PlayerCardData : public PlayerDataSingleton<PlayerCardData> {
public:
    ZQD_NESTED_ENUM(eDetailStatusType, int32_t, None, MaxHP, Attack, Defense, ActiveTime, Function);

    // A row of a card's detailed stats, with the bounds of its value.
    struct StatusFuncMinMaxData {
        ZQD_NESTED_FLAGS(eFlag, int32_t, None = 0, Min = 1, Max = 2, MinMax = 3);

        float CalcValue(float org_value) const;

        eFUNCTION_TYPE function_type{};
        eFlag flags = eFlag::None;
        float min_value = 0;
        float max_value = 0;
    };

    PlayerCardData();

    void Init() override {}
    void SetupFromLogin(const G2C_AccountLoginAck& loginPacket) override;
    void SetupFromLoginPost(const G2C_AccountLoginPostNotify&) override {}
    void UpdateCardList(Records<CS_CardDeckData> deck_list, Records<CS_CardData> card_list,
                        Records<CS_CardPieceData> piece_list, Records<CS_CardMakedRecordData> maked_list);

    // Cards

    const Records<CS_CardData>& CardList() const { return mCardList; }
    Shared<CS_CardData> GetCard(int card_idn) const;
    // Only a card that has a row.
    Shared<CS_CardData> FindCard(int card_idn, Shared<CardInfo>& info) const;
    bool IsExistCard(int card_idn) const { return GetCard(card_idn) != nullptr; }
    int GetHaveCardCount() const { return mCardList.Count(); }
    Shared<CS_CardData> GetCardToIndex(int index) const { return mCardList.AtOr(index); }
    Shared<CS_CardMakedRecordData> GetMakedRecordData(int card_idn) const;
    // Owned now or at some time.
    bool IsMakedRecordCard(int card_idn) const { return IsExistCard(card_idn) || GetMakedRecordData(card_idn); }
    bool HasNewCard() const { return !mNewCardIdnList.IsEmpty(); }

    void UpdateCard(const Shared<CS_CardData>& card_data);
    void RemoveCard(int card_idn);
    void UpdateCardExp(int card_idn, int exp);
    void UpdateEnchantExp(int card_idn, int update_enchant_exp);
    void UpdateCardAttribute(int card_idn, eCARD_ATTRIBUTE_FLAG attribute);
    void UpdateCardEquipment(int card_idn, int fighting_power, const Shared<CS_EquipmentExpandData>& expand_data);
    // Gives what was taken off.
    Shared<CS_EquipmentExpandData> RemoveCardEquipment(int card_idn, int fighting_power, int expand_idn);

    // Decks, which count from 1, as their positions do

    const Records<CS_CardDeckData>& CardDeckList() const { return mCardDeckList; }
    int CardDeckCount() const { return mCardDeckList.Count(); }
    int GetMaxDeckCount() const { return CardDeckCount(); }
    Shared<CS_CardDeckData> GetCardDeck(int deck_idx) const;
    void UpdateCardDeck(int deck_idx, int position, int card_idn);
    void UpdateCardDeckReset(int deck_idx);
    void UpdateCardDeckName(int deck_idx, std::string deck_name);
    bool IsInDeck(int deck_idx, int card_idn) const;
    bool IsDeckEmpty(int deck_idx) const;
    bool IsExistInDeck(int card_idn) const { return !FindInDecks(card_idn).IsEmpty(); }
    List<uint8_t> FindInDecks(int card_idn) const;
    // The owned ones; absent when there is no such deck.
    SharedRecords<CS_CardData> GetDeckCardList(int deck_idx) const;
    uint8_t FindBestPowerDeck() const;

    // Configuration and limits

    // Never absent.
    Shared<CS_CardConfig> CardConfig() const { return mCardConfig; }
    int CardMaxEnchant() const;
    bool HasFlags(eCARD_CONFIG_HAS_FLAGS has_flag) const;
    bool HasCardLevelMaxAccountMax() const { return HasFlags(eCARD_CONFIG_HAS_FLAGS::LevelMaxAccountMax); }
    bool IsCardExpAddPossible(int card_idn, int card_exp) const;
    bool IsCardExpAddPossible(int card_idn, int card_exp, int card_grade) const;
    int LeftCardMaxExp(int card_idn, int card_exp) const;
    int LeftCardMaxExp(int card_idn, int card_exp, int card_grade) const;
    static const List<StatusFuncMinMaxData>& StatusFunctionMinMaxList();

    // Texts

    static std::string GetGradeDescKey(int grade);
    static std::string GetGradeDesc(int grade);
    static std::string GetNameKey(int card_idn);
    static std::string GetName(int card_idn);
    static std::string GetRaceNameKey(eCARD_RACE_TYPE race_type);
    static std::string GetRaceName(eCARD_RACE_TYPE race_type);
    static std::string GetCardTypeNameKey(eCARD_TYPE card_type);
    static std::string GetCardTypeName(eCARD_TYPE card_type);
    // The speed in a word, and with its seconds.
    static std::string ActiveTimeToString(float active_time);
    static std::string ActiveTimeDesc(float active_time);

    // Pieces. Those of an owned card are counted in the card; only the others have records.

    const Records<CS_CardPieceData>& CardPieceList() const { return mCardPieceList; }
    Shared<CS_CardPieceData> GetCardPiece(int card_idn) const;
    int GetCardPieceCount(int card_idn) const;
    // Cuts a choice of pieces to those held, and clears a choice of which none are held. Whether any are chosen.
    bool HoldToPiecesHeld(CS_CardPieceShortData& chosen) const;
    int GetAllCardPieceCount() const;
    void UpdateCardPiece(int card_idn, int update_card_piece, int product_cardpiece);
    void UpdateCardPiece(const Shared<CS_CardPieceData>& piece_data);
    void UpdateCardPieceShort(const Shared<CS_CardPieceShortData>& piece_short_data);
    void RemoveCardPieceAll(const List<int>& cardpiece_idn_list);
    const Records<CS_CardPieceConfig>& CardPieceConfigList() const { return mCardPieceConfigList; }
    Shared<CS_CardPieceConfig> GetCardPieceConfig(int card_grade) const;

    // Drawing a card from pieces

    // Never absent.
    Shared<CS_CardPieceExtracionConfig> CardPieceExtractionConfig() const { return mCardPieceExtractionConfig; }
    int CardPieceExtractionUIVersion() const;
    int GetMaxExtractionGrade() const;
    static int GetCardPieceExtractionValue(int card_idn, int card_count);
    const Records<CS_CardPieceExtractionGuaranteeInfo>& CardPieceExtractionGuaranteeList() const {
        return mCardPieceExtractionGuaranteeList;
    }
    // The highest guarantee that the pieces reach.
    Shared<CS_CardPieceExtractionGuaranteeInfo> GetCardPieceExtGuaranteeOnExtraction(
        const Records<CS_CardPieceShortData>& cardpiecelist, int& ref_total_value) const;
    Shared<CS_CardPieceExtractionGuaranteeInfo> GetCardPieceExtractionGuranteeInfo(int grade) const;
    // An absent or empty list keeps the guarantees.
    void UpdateCardExtractionList(DateTime refresh_time, int refresh_count,
                                  const SharedRecords<CS_CardPieceExtractionGuaranteeInfo>& list);
    DateTime CardPieceExtractionRefreshTime() const { return mCardPieceExtractionRefreshTime; }
    TimeSpan GetLeftCardpieceExtractionRefreshTime() const;
    // Whether the guarantees have run out. A call that finds them so moves the clock on by one period.
    bool IsCardpieceExtractionRefreshTime();
    bool WaitingCardPieceExtractionRefresh() const { return mWaitingCardPieceExtractionRefresh; }
    // The server has new guarantees.
    bool HasRefreshCardPieceExtraction() const { return mHasRefreshCardPieceExtraction; }
    void SetHasRefreshCardPieceExtraction(bool value) { mHasRefreshCardPieceExtraction = value; }
    Shared<CS_Point> GetCardPieceExtracionRefreshPoint() const;
    Shared<CS_MileagePointSingleData> CardPieceExtractionMilageData() const { return mCardPieceExtractionMilageData; }
    void SetCardPieceExtractionMilageData(Shared<CS_MileagePointSingleData> value) {
        mCardPieceExtractionMilageData = std::move(value);
    }
    void UpdateCardPieceExtractionProductDetail(int card_grade, bool is_reset,
                                                const Shared<CS_GachaProductDetailData>& detail_data);
    Shared<CS_GachaProductDetailData> GetCardPieceExtractionProductDetail(int card_grade) const;
    // Fetches the guarantees and then opens the page.
    void LoadCardPiecePage();

    // What breaking a card into pieces returns and costs

    void UpdateCardExtractionDropExpInfo(bool is_reset, DateTime end_time,
                                         const SharedRecords<CS_CardExtractionDropExpInfo>& exp_info_list,
                                         const SharedRecords<CS_CardExtractionDropUnEquipCostInfo>& equip_cost_list);
    void UpdateNeedUpdateCardExtractionInfo(bool is_need) { mNeedUpdateCardExtractionInfo = is_need; }
    bool NeedCardExtractionDropInfoInfoGet() const;
    float FindCardExtractionDropExp(int card_idn, int card_grade) const;
    float FindCardExtractionDropUnEquipCost(int card_idn, int card_grade) const;
    float FindCardExtractionDropUnEquipCost(int card_idn) const;

    // Lists for the screens. A card without a row is left out.

    // `include_piece_data` adds the cards that can be made; `collect_newcard` marks the new ones, this one time.
    Records<CardPairDataInfo> CreatePairData(bool include_piece_data, bool collect_newcard);
    Records<CardPiecePairDataInfo> CreateCardPiecePairData() const;
    // Absent when nothing is on offer.
    static SharedRecords<CardPairDataInfo> CreatePairDataFromOffer(const Shared<CS_CardEquipOfferData>& offer_data);
    // The strongest that is not away as a guild supporter.
    Shared<CS_CardData> GetTopCard(int min_level) const;
    int GetTopCardLevel(bool ignore_guild_supporter) const;
    Records<CS_CardData> GetTopCardList(int get_count, bool is_remove_guild_support) const;

private:
    void ApplyFilterOverrides() const;
    void ResetExtractionInfo();
    void RemoveCardPiece(int card_idn);
    DateTime GuaranteeEndTime() const;
    void G2C_CardPieceExtractionGuaranteeAckHandler(const G2C_CardPieceExtractionGuaranteeAck& packet);
    static Shared<CardPairDataInfo> _CreatePairDataFromInfo(const Shared<CardInfo>& info, int level, int enchant);
    Records<CS_CardData> CardsByPower(bool without_supporters) const;

    Records<CS_CardMakedRecordData> mCardMakedRecordList;
    List<int> mNewCardIdnList;
    Records<CS_CardData> mCardList;
    // The first card of each number in `mCardList`, made again at the first look after the list changed: a page of
    // cells looks up each of its cards among thousands.
    mutable std::unordered_map<int, Shared<CS_CardData>> mCardsByIdn;
    mutable bool mCardsByIdnStale = true;
    Records<CS_CardDeckData> mCardDeckList;
    Shared<CS_CardConfig> mCardConfig;

    Records<CS_CardPieceData> mCardPieceList;
    Records<CS_CardPieceConfig> mCardPieceConfigList;
    Shared<CS_CardPieceExtracionConfig> mCardPieceExtractionConfig;
    Records<CS_CardPieceExtractionGuaranteeInfo> mCardPieceExtractionGuaranteeList;
    DateTime mCardPieceExtractionRefreshTime;
    bool mWaitingCardPieceExtractionRefresh = false;
    bool mHasRefreshCardPieceExtraction = false;
    Shared<CS_MileagePointSingleData> mCardPieceExtractionMilageData;
    int mCardPieceExtractionRefreshCount = 0;
    std::map<int, Shared<CS_GachaProductDetailData>> mCardPieceExtractionProductDetail;

    bool mNeedUpdateCardExtractionInfo = true;
    DateTime mCardExtractionDropExpInfoLastGetTime;
    DateTime mCardExtractionDropExpInfoEndTime = DateTime::MaxValue();
    SharedRecords<CS_CardExtractionDropExpInfo> mCardExtractionDropExpInfoList;
    SharedRecords<CS_CardExtractionDropUnEquipCostInfo> mCardExtractionDropEquipCostInfoList;
};

}  // namespace zqd
