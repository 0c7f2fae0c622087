/*
 * Shows a page of widgets with fixed sample data. Picking a tab sets the length of the list,
 * picking an order redraws it at the same length, and the number in each row is worked out from
 * both at the time of drawing. The icons, the links in the lore text and the two click handlers
 * lead to tooltips, the latter two by way of the shared TooltipManager. The widgets must be bound
 * to the page before it begins, as the set-up uses them at once.
 */
#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/battle_card.h"
#include "net/packets/common_enums.h"
#include "shell/tooltip_friend.h"
#include "tables/equipment_set_info.h"
#include "tables/skill_enums.h"
#include "tables/skill_info.h"
#include "ui/framework/page_base.h"
#include "ui/framework/prefab_manager.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/tooltips/tooltip_user_info.h"
#include "ui/widgets/ui_card_piece.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_combo_box.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_equip.h"
#include "ui/widgets/ui_equip_set.h"
#include "ui/widgets/ui_game_item.h"
#include "ui/widgets/ui_marquee_label.h"
#include "ui/widgets/ui_skill.h"
#include "ui/widgets/ui_tabs.h"
#include "ui/widgets/ui_url_click.h"
#include "ui/widgets/ui_use_item.h"

namespace zqd::driver {

// A list of numbered recruits, whose length the tabs choose and whose order the combo box, and a row of icons whose
// long presses show each kind of tooltip.
class WidgetSheet : public PageBase {
    ZQD_COMPONENT(WidgetSheet, PageBase);

    // The values serve as the keys of the combo box too, so the key that Draw reads can be
    // compared with them directly.
    enum Order { kOldestFirst, kNewestFirst, kEveryTenth };

    // The order of the calls counts. The list gets its drawing callback and the combo box its keys
    // before the tabs begin, because the tabs' callback refreshes the list, and drawing a row asks
    // the combo box for its key.
    void Begin() override {
        PageBase::Begin();
        m_List->Init(0, {}, {}, Bind(this, &WidgetSheet::Draw));
        // A new order changes the numbers but not the row count, so the list is refreshed without
        // a length.
        m_Order->Init(kOldestFirst,
                      {.keys = List<int>{kOldestFirst, kNewestFirst, kEveryTenth},
                       .titles = {"Oldest first", "Newest first", "Every tenth"},
                       .dynamic = true},
                      Bind(this, [this](int, bool) { m_List->Refresh(); }));
        // The first tab gives a long list of 5000 rows, any other a short one of 3. The count is
        // stored before the refresh, since Draw counts back from it when the newest come first.
        m_Tabs->Init(Bind(this, [this](Ref<UITabButton> tab, bool) {
            count_ = tab == m_Tabs->m_TabButtons.First() ? 5000 : 3;
            m_List->Refresh(count_);
        }));
        m_Tabs->Begin(0);
        m_News->Setup(
            "The north gate is closed until the first thaw. Travellers for the coast should take the river road, "
            "and bring their own lanterns.",
            true);
        AddIcons();
        // The two skill links are made by TooltipManager and put in at {0} and {1}, while the
        // equipment links are written out in the text.
        m_Lore->SetText(
            Format("The smiths of the pass forge the [url=equip@104]Vanguard Blade[/url] from "
                   "[url=equip@404]tempered steel[/url]; its bearer learns {0} and {1}.",
                   TooltipManager::MakeSkillTooltip("Shield Bash", 1),
                   TooltipManager::MakeSkillTagTooltip("fortitude", eFUNCTION_TYPE::AddDefensePower)));
        // The callback gets the text of the touched link and passes it on with its label; what
        // opens is decided from that text alone, so a new kind of link needs no change here.
        UIUrlClick::CHECK_URL_CLICK(m_Lore, false, Bind(this, [](Ref<UILabel> label, const std::string& link, Vector3) {
                                        TooltipManager::Instance().OpenFromText(link, label);
                                    }));
    }

    // Makes an icon from the named prefab under the given row, or under m_Icons where none is
    // given. T must offer both TooltipEnable and ClickEnable; the click gets no handler of its
    // own.
    template <class T>
    Ref<T> Icon(const std::string& name, const Ref<UIWidget>& row = nullptr) {
        const Ref<T> icon = PrefabManager::Instance().GetUI<T>(name, &(row ? row : m_Icons)->Object());
        icon->TooltipEnable = true;
        icon->ClickEnable(true, nullptr);
        return icon;
    }

    // Three of these icons come from the same prefab, so each object is given a name of its own to
    // tell them apart.
    void AddIcons() {
        const Ref<UI_Equip> blade = Icon<UI_Equip>("UI_Equip");
        blade->Setup(105);
        blade->UpdateUpgrade(7, 0);
        blade->Object().SetName("Blade");
        const Ref<UI_Equip> steel = Icon<UI_Equip>("UI_Equip");
        steel->Setup(404, 12);
        steel->Object().SetName("Steel");
        const Ref<UI_Equip> ruby = Icon<UI_Equip>("UI_Equip");
        ruby->Setup(501);
        ruby->Object().SetName("Ruby");
        const Ref<UI_GameItem> luck = Icon<UI_GameItem>("UI_GameItem");
        luck->Setup(1, 3);
        luck->Object().SetName("Luck");
        const Ref<UI_GameItem> token = Icon<UI_GameItem>("UI_GameItem");
        token->Setup(12, 1);
        token->Object().SetName("Token");
        const Ref<UI_UseItem> potion = Icon<UI_UseItem>("UI_UseItem");
        potion->Setup(1, 5);
        potion->Object().SetName("Potion");
        const Ref<UI_Skill> skill = Icon<UI_Skill>("UI_Skill");
        skill->Setup(SkillInfoManager::Instance().GetInfoByIntKey(5), 3, eSKILL_TYPE::Active);
        skill->Object().SetName("Inferno");
        const Ref<UI_EquipSet> set = Icon<UI_EquipSet>("UI_EquipSet");
        set->Setup(EquipmentSetInfoManager::Instance().GetInfoByIntKey(1));
        set->Object().SetName("Set");

        // The cards go into their own row, which OnClickPlayer also hands to its tooltip.
        const Ref<UI_CardSmall> card = Icon<UI_CardSmall>("UI_CardSmall", m_Cards);
        card->Setup(3, 40, 2, false);
        card->Object().SetName("Emberfang");
        const Ref<UI_CardPiece> pieces = Icon<UI_CardPiece>("UI_CardPiece", m_Cards);
        pieces->SetupCardPiece(7, 12);
        pieces->Object().SetName("Pieces");
    }

    // Another player's card, with the party that they lead.
    void OnClickPlayer() {
        // Each pair is a card's idn and its fighting power; the level is 30 for all four. A new
        // card is made in every pass because the list holds shared pointers: one card used again
        // would show the last pair four times.
        const auto cards = ShareList<Shared<CS_CardBaseShortData>>();
        for (const auto& [idn, power] :
             {std::pair(3, 6120), std::pair(1, 4380), std::pair(2, 3950), std::pair(5, 4010)}) {
            const auto card = MakeShared<CS_CardBaseShortData>();
            card->card_idn = idn;
            card->level = 30;
            card->fighting_power = power;
            cards->Add(card);
        }
        const auto property = TooltipProperty::POP<TooltipUserInfoProperty>();
        property->Setup(24, "Wayfarer", 3, cards,
                        ShareList<eSUPPORTER_TYPE>({eSUPPORTER_TYPE::None, eSUPPORTER_TYPE::Friend}), m_Cards,
                        "Lanternbearers");
        TooltipManager::Instance().Open(property);
    }

    // The menu for another player's name, at the finger.
    void OnClickFriend() {
        const auto property = TooltipProperty::POP<TooltipFriendProperty>();
        property->Setup("Wren", TooltipFriendProperty::eButtonManageType::Default);
        // The position is read while the click is being handled, so that it is still the one of
        // this touch.
        property->SetCustomPosition(UICamera::LastWorldPosition(), TooltipProperty::eTooltipPivot::Auto);
        TooltipManager::Instance().Open(property);
    }

    // Rows that need no refresh keep the text they have.
    void Draw(const UIDraggablePanel2::Items& items) {
        const int order = m_Order->NowKey();
        for (const auto& item : items) {
            if (!item->NeedRefresh) continue;
            // Indices start at 0 and numbers at 1. With 5000 rows, the row at index 0 reads 1 with
            // the oldest first, 5000 with the newest first and 10 with every tenth; the last row,
            // at index 4999, reads 5000, 1 and 50000. Every tenth thus stretches the numbers and
            // leaves the row count alone.
            const int number =
                order == kNewestFirst ? count_ - item->Index() : (item->Index() + 1) * (order == kEveryTenth ? 10 : 1);
            item->Target->GetComponentInChildren<UILabel>()->SetText(Format("Recruit no. {0}.", number));
        }
    }

    // Nothing in the class assigns these references; they are filled from outside through the
    // description below, under these names.
    Ref<UIDraggablePanel2> m_List;
    Ref<UIComboBox> m_Order;
    Ref<UITabManager> m_Tabs;
    Ref<UIMarqueeLabel> m_News;
    Ref<UIWidget> m_Icons;
    Ref<UIWidget> m_Cards;
    Ref<UILabel> m_Lore;
    // Length of the list as the tabs last set it, 0 until then.
    int count_ = 0;
};

ZQD_DESCRIBE(WidgetSheet) {
    ZQD_FIELDS(m_List, m_Order, m_Tabs, m_News, m_Icons, m_Cards, m_Lore);
    ZQD_HANDLERS(OnClickPlayer, OnClickFriend);
}

}  // namespace zqd::driver
