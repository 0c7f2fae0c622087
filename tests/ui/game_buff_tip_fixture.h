/*
 * Gives a test one cost label with a buff tip as its child, and short calls to hold buffs, run the
 * tip's check on the label and ask whether it shows.
 */
#pragma once

#include "base/date_time.h"
#include "engine/templates/template.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/account.h"
#include "player/player_game_buff_data.h"
#include "ui/widgets/ui_game_buff_tip.h"

namespace zqd {

// A cost label with a tip below it.
template <class Base>
class GameBuffTipFixture : public Base {
protected:
    GameBuffTipFixture() {
        // Base depends on the template argument, so AddLabel is found only through this.
        cost_ = this->AddLabel("30");
        tip_ = Template::Get("UIGameBuffTip")->Instantiate<UIGameBuffTip>(&cost_->Object());
    }

    // Leaving out the end gives DateTime::MinValue(), which the tip takes as a buff that never
    // runs out.
    static Shared<CS_GameBuffData> Buff(eGameBuffType type, float value, DateTime end = DateTime::MinValue()) {
        const auto buff = MakeShared<CS_GameBuffData>();
        buff->from_type = eGameBuffFromType::Event;
        buff->buff_type = type;
        buff->buff_value = value;
        buff->end_time = end;
        return buff;
    }

    void Hold(List<Shared<CS_GameBuffData>> buffs) {
        PlayerGameBuffData::Instance().UpdateBuff(ShareList(std::move(buffs)));
    }
    void Check(bool value_only, List<eGameBuffType> types) {
        UIGameBuffTip::CheckGameBuffTip(&cost_->Object(), 30, value_only, types);
    }
    bool TipShown() const { return tip_->Object().ActiveSelf(); }

    Ref<UILabel> cost_;
    Ref<UIGameBuffTip> tip_;
};

}  // namespace zqd
