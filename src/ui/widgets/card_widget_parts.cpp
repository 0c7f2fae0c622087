/*
 * Shared pieces for card widgets: rows of stars, type and race icons, lock and favourite marks,
 * and the texts for level and enchant. The widgets to change come in as arguments, and the state
 * kept between calls is text: sprite names for good, level texts until the string tables change.
 * GatherStars hides a grid's stars and returns them as the list that ShowStars later colours and
 * centres.
 */
#include "ui/widgets/card_widget_parts.h"

#include <algorithm>
#include <map>
#include <utility>

#include "base/format.h"
#include "engine/scene/scene_object.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/card_data.h"
#include "player/player_card_data.h"
#include "qjlib/engine/bitmap_text.h"
#include "system/global_data.h"
#include "tables/card_enums.h"
#include "tables/card_type_info.h"
#include "tables/edition.h"
#include "tables/string_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_card.h"

namespace zqd {
namespace {

// The icon of a card's type or race, named once for each prefix and member: every card shows one of a few.
template <class E>
const std::string& KindSprite(const std::string& prefix, std::string_view kind, E member) {
    // Each enum type has its own map, because the function is a template. A card type and a race
    // with the same number therefore do not collide, though `kind` is not in the key.
    static auto& names = *new std::map<std::pair<std::string, int>, std::string>;
    const auto [entry, is_new] = names.try_emplace({prefix, static_cast<int>(member)});
    if (is_new) entry->second = Format("{0}{1}_{2}", prefix, kind, member);
    return entry->second;
}

}  // namespace

bool CardWidgetParts::IsJP() {
    return GlobalData::IsGlobal(eGlobalType::JP);
}

List<Ref<UISprite>> CardWidgetParts::GatherStars(const Ref<UIGrid>& grid) {
    List<Ref<UISprite>> stars;
    stars.Reserve(grid->Object().ChildCount());
    const Color one_star = UIColor::GetCardStarColor(1, false);
    for (const Ref<SceneObject>& child : grid->Object().Children()) {
        const Ref<UISprite> star = child->GetComponent<UISprite>();
        // Children without a sprite are left out, so an index in the list need not be the child's
        // index in the grid.
        if (!star) continue;
        star->SetColor(one_star.WithAlpha(0));
        stars.Add(star);
    }
    return stars;
}

void CardWidgetParts::ShowStars(const List<Ref<UISprite>>& stars, int count, Color color) {
    for (int i = 0; i < stars.Count(); ++i) stars[i]->SetColor(color.WithAlpha(i < count ? 1.0f : 0.0f));
    // Reading the first star below needs at least one.
    if (stars.IsEmpty()) return;
    // The hidden stars keep their cells, so the grid moves to centre the ones that show.
    const Ref<SceneObject> line = stars.First()->Object().Parent();
    const Ref<UIGrid> grid = line ? line->GetComponent<UIGrid>() : nullptr;
    // The shift suits a centred horizontal row; other layouts stay where they are.
    if (!grid || grid->origin != UIWidget::Pivot::Center || grid->arrangement != UIGrid::Arrangement::Horizontal)
        return;
    // A count below zero or above the number of stars would otherwise move the row too far.
    const int shown = std::clamp(count, 0, stars.Count());
    const Vector3 place = line->LocalPosition();
    // The shown stars come first, so the row moves right by half the width of the hidden cells:
    // six stars with cells 20 wide and four shown give 20 * 2 / 2 = 20. The x is set and not added
    // to, so repeated calls do not drift.
    line->SetLocalPosition({grid->cell.x * static_cast<float>(stars.Count() - shown) / 2, place.y, place.z});
}

void CardWidgetParts::ShowCardType(const std::string& prefix, const std::string& card_type_id,
                                   const Ref<UIWidget>& hidden_when_unknown, const Ref<UISprite>& type_icon) {
    const eCARD_TYPE type = CardTypeInfoManager::Instance().GetMainTypeByStringID(card_type_id);
    if (type == eCARD_TYPE::Unknown) {
        hidden_when_unknown->SetAlpha(0);
        // The icon keeps its former sprite name, which is set anew when a known type comes.
        return;
    }
    hidden_when_unknown->SetAlpha(1);
    type_icon->SetSpriteName(KindSprite(prefix, "cardtype", type));
}

void CardWidgetParts::ShowRace(const std::string& prefix, eCARD_RACE_TYPE race, const Ref<UISprite>& race_icon) {
    if (race == eCARD_RACE_TYPE::Unknown) {
        race_icon->SetAlpha(0);
        return;
    }
    race_icon->SetAlpha(1);
    race_icon->SetSpriteName(KindSprite(prefix, "racetype", race));
}

void CardWidgetParts::ShowAttributeIcons(int card_idn, const Ref<UIWidget>& lock, const Ref<UIWidget>& favorite,
                                         const Ref<UITable>& table) {
    const Shared<CS_CardData> card = PlayerCardData::Instance().GetCard(card_idn);
    // Without card data for this id, both marks are switched off.
    lock->Object().SetActive(card && card->HasAttribute(eCARD_ATTRIBUTE_FLAG::Locked));
    favorite->Object().SetActive(card && card->HasAttribute(eCARD_ATTRIBUTE_FLAG::Favorite));
    // Follows both switches, so the table lays out the marks in their final state. The table is
    // optional.
    if (table) table->Reposition();
}

void CardWidgetParts::HideAttributeIcons(const Ref<UIWidget>& lock, const Ref<UIWidget>& favorite,
                                         const Ref<UITable>& table) {
    lock->Object().SetActive(false);
    favorite->Object().SetActive(false);
    if (table) table->Reposition();
}

std::string CardWidgetParts::LevelText(int level) {
    // Tested before the range, so that this special value is not shown as a number.
    if (level == UI_Card::kHiddenLevel) return GlobalData::GetLocalizeText("COMMON_CardLevel", "???");
    // Each level's text is kept until the texts change: every card shown asks for its own.
    constexpr int kMostKeptLevel = 1000;
    // Levels outside the range get their text without being kept, so the map holds at most 1001
    // entries.
    if (level < 0 || level > kMostKeptLevel) return GlobalData::GetLocalizeText("COMMON_CardLevel", level);
    struct Kept {
        uint64_t changes = 0;
        std::map<int, std::string> by_level;
    };
    static auto& kept = *new Kept;
    // The texts are localized, so a change in the tables makes each kept one out of date.
    if (const uint64_t changes = VRL::StringManager::Changes(); kept.changes != changes) {
        kept.by_level.clear();
        kept.changes = changes;
    }
    const auto [entry, is_new] = kept.by_level.try_emplace(level);
    if (is_new) entry->second = GlobalData::GetLocalizeText("COMMON_CardLevel", level);
    return entry->second;
}

std::string CardWidgetParts::EnchantDigits(int enchant) {
    return Num2BitmapText("num_", "p", enchant);
}

}  // namespace zqd
