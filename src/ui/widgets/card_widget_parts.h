#pragma once

#include <string>

#include "base/list.h"
#include "base/ref.h"
#include "engine/math/color.h"

namespace zqd {

class SceneObject;
class UIGrid;
class UISprite;
class UITable;
class UIWidget;
enum class eCARD_RACE_TYPE : int32_t;

// What the card sizes show alike: stars, type and race icons, the owned card's marks and the level text.
class CardWidgetParts {
public:
    // The JP edition shows grades as stars and enchants as numbers; the others the other way round.
    static bool IsJP();
    // Every child of the grid that carries a sprite, tinted with the one-star colour and hidden.
    static List<Ref<UISprite>> GatherStars(const Ref<UIGrid>& grid);
    // Star i shows in that colour while i is below the count.
    static void ShowStars(const List<Ref<UISprite>>& stars, int count, Color color);
    // An unknown main type hides `hidden_when_unknown`, which is the background or the icon itself.
    static void ShowCardType(const std::string& prefix, const std::string& card_type_id,
                             const Ref<UIWidget>& hidden_when_unknown, const Ref<UISprite>& type_icon);
    static void ShowRace(const std::string& prefix, eCARD_RACE_TYPE race, const Ref<UISprite>& race_icon);
    // The lock and favourite marks of the player's own card of that id; both hidden when the player has none.
    static void ShowAttributeIcons(int card_idn, const Ref<UIWidget>& lock, const Ref<UIWidget>& favorite,
                                   const Ref<UITable>& table);
    static void HideAttributeIcons(const Ref<UIWidget>& lock, const Ref<UIWidget>& favorite, const Ref<UITable>& table);
    // "Lv. 12", or "Lv. ???" for the hidden level.
    static std::string LevelText(int level);
    // The enchant as a plus sign and digits of the bitmap font.
    static std::string EnchantDigits(int enchant);
};

}  // namespace zqd
