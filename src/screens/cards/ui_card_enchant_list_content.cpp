/*
 * Fills a row of the piece list and decides which marks lie on it: a dark cover at count 0 and a
 * bonus badge that depends on the page's target card. Setup stores the piece first, since HasBonus
 * and ShowBonus read it back from CardPieceIDN, then has TakeBadges find the marks before touching
 * them. The target is read from the page on each Setup, so a row shows a new target's bonus once
 * it is set up again.
 */
#include "screens/cards/ui_card_enchant_list_content.h"

#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/scene/held_parts.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/clip_player.h"
#include "net/packets/card.h"
#include "player/player_card_data.h"
#include "screens/cards/page_card_enchant.h"
#include "tables/card_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_card_piece.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UICardEnchantListContent) {
    ZQD_FIELDS(m_CardPieceParent);
    ZQD_OPTIONAL_FIELDS(m_Badges, m_Block, m_BonusArrow, m_BonusValue, m_BonusAnim);
    ZQD_HANDLERS(OnClick);
}

namespace {

constexpr float kHoldToDrag = 0.2f;

}  // namespace

void UICardEnchantListContent::Init(Ref<PAGE_CardEnchant> page) {
    mPAGE_CardEnchant = std::move(page);
    // Looked up once and kept over later calls of Init. If the parent has no children it stays
    // null, and Setup then leaves the icon out.
    if (!mCardpiece && !m_CardPieceParent->Children().IsEmpty())
        mCardpiece = m_CardPieceParent->Children().First()->GetComponent<UI_CardPiece>();
    DragCopyAfterHold(kHoldToDrag, false);
}

// A holder whose content waits for its first show (`content="@..."`) takes it when a mark is first shown: the marks are
// found in it by name, as a template's content cannot reach this component. Until then every mark is hidden.
bool UICardEnchantListContent::TakeBadges(bool make) {
    // m_Block doubles as the sign that the marks are ready: the lookup below sets it last, and
    // only when the other three were found, so a partial find is tried again next time.
    if (m_Block) return true;
    const SceneObject* holder = BuiltHolder(m_Badges, make);
    if (!holder) return false;
    m_BonusArrow = NamedPart<UISpriteMulti>(*holder, "m_BonusArrow");
    m_BonusValue = NamedPart<UILabel>(*holder, "Bonus");
    m_BonusAnim = holder->GetComponent<ClipPlayer>();
    if (m_BonusArrow && m_BonusValue && m_BonusAnim) m_Block = NamedPart<UISpriteMulti>(*holder, "m_Block");
    return m_Block != nullptr;
}

void UICardEnchantListContent::Setup(int card_piece_idn, int count) {
    CardPieceIDN = card_piece_idn;
    mCardPieceCount = count;
    if (mCardpiece) mCardpiece->SetupCardPiece(card_piece_idn, count);
    // A row with pieces left and no bonus does not ask for the marks to be made. If they exist
    // from an earlier use, TakeBadges still returns true, and the code below hides the old cover
    // and badge.
    if (!TakeBadges(count < 1 || HasBonus())) return;
    if (count < 1) {
        m_Block->SetActiveIndex(static_cast<int>(eCardPieceBlockType::Dark));
        m_Block->Sprite()->SetAlpha(1);
    } else {
        m_Block->Sprite()->SetAlpha(0);
    }
    ShowBonus();
}

// Whether the row's piece is of the target's own card or race.
bool UICardEnchantListContent::HasBonus() const {
    const Shared<CardInfo> target = mPAGE_CardEnchant ? mPAGE_CardEnchant->TargetCardInfo() : nullptr;
    const Shared<CardInfo> piece = CardInfoManager::Instance().GetInfoByIntKey(CardPieceIDN);
    // Without a target or a known piece there is no bonus.
    return target && piece && (piece->IDN == target->IDN || piece->RaceType == target->RaceType);
}

void UICardEnchantListContent::ShowBonus() {
    const Shared<CardInfo> target = mPAGE_CardEnchant ? mPAGE_CardEnchant->TargetCardInfo() : nullptr;
    const Shared<CardInfo> piece = CardInfoManager::Instance().GetInfoByIntKey(CardPieceIDN);
    const Shared<CS_CardConfig> config = PlayerCardData::Instance().CardConfig();
    std::string color_code;
    int arrow = 0;
    float factor = 0;
    // The same card is tested first because it also shares the race; the other way round it would
    // get the race factor.
    if (target && piece && piece->IDN == target->IDN) {
        color_code = "CardEnchantSame";
        arrow = 0;
        factor = config->card_enchant_mul_equal;
    } else if (target && piece && piece->RaceType == target->RaceType) {
        color_code = "CardEnchantRace";
        arrow = 1;
        factor = config->card_enchant_mul_racetype;
    }
    // Neither case matched, so a badge left by the row's previous piece is taken off.
    if (color_code.empty()) {
        m_BonusAnim->Stop();
        m_BonusArrow->Sprite()->SetAlpha(0);
        m_BonusValue->SetText("");
        return;
    }
    const Color color = UIColor::GetColorCode(color_code);
    m_BonusArrow->SetActiveIndex(arrow);
    m_BonusArrow->Sprite()->SetColor(color);
    m_BonusArrow->Sprite()->SetAlpha(1);
    m_BonusValue->SetText(Format("[b]x{0}[/b]", factor));
    m_BonusValue->SetColor(color);
    m_BonusAnim->Play("FadeAnim");
}

void UICardEnchantListContent::OnClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // The flag true asks for a step to be added; the material slot calls the same page method with
    // false to take one away.
    if (mPAGE_CardEnchant) mPAGE_CardEnchant->OnCardPieceClicked(CardPieceIDN, true);
}

}  // namespace zqd
