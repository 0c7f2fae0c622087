/*
 * Defines the one-byte enumerations and flag sets that the shop packets use for kinds, states and
 * outcomes.
 */
#pragma once

#include <cstdint>

#include "base/enum.h"

// Enumerations for the gacha, the item shops and the mileage shops.
namespace zqd {

// Unnumbered names count on from the one before: GuildShop is 7, Resource 12, Event 14 and
// CIncludeGold 52. Inserting a name shifts those after it up to the next explicit number.
ZQD_ENUM(eITEM_SHOP_TYPE, uint8_t, None, TownShop, Peddler, Peddler2, VIPShop, BlackMarket, TownShop2, GuildShop,
         CardPiece = 11, Resource, Honor, Event, CIncludeGacha = 51, CIncludeGold);

ZQD_ENUM(eGachaProductDetailType, uint8_t, GachaShop, CardPieceExtraction);

ZQD_FLAGS(eGachaProductDetailFlagType, uint8_t, None = 0, EVENT = 1, HOT = 2, NEW = 3, BEST = 4);

ZQD_FLAGS(eGachaShopFlag, uint8_t, None = 0, IsFree = 1, HasCooltime = 2, UseBackEffectNew = 4, DisableContinue = 8);

ZQD_FLAGS(eGachaEventValueFlag, uint8_t, None = 0, HasSpecialEvent = 1, WithBackEffect = 2);

ZQD_ENUM(eGachaShopResult, uint8_t, None, NeedRefresh);

// Success is the zero value, so a value-initialised result reads as success.
ZQD_ENUM(eItemShopPurchaseResult, uint8_t, Success, ShopClosed, InvalidShop, InvalidProduct, ProductAlreadySoldout);

// One bit per name, so values combine: ShowDetailCard with IsGachaCard gives 17.
ZQD_FLAGS(eGachaShopGoodsFlag, uint8_t, None = 0, ShowDetailCard = 1, ShowDetailMix = 2, IsGachaCard = 16,
          IsGachaEquip = 32, IsGachaMix = 64);

ZQD_ENUM(eITEM_SHOP_PRODUCT_CUSTOM_TYPE, uint8_t, None, GachaShopConfigIDN);

ZQD_ENUM(eITEM_SHOP_SLOT_TYPE, uint8_t, GoldSlot, GemSlot, BPSlot, HonorSlot, BlueGemSlot, GCPSlot);

ZQD_FLAGS(eItemShopIncludeFlag, uint8_t, None = 0, Gacha = 1, Gold = 2);

}  // namespace zqd
