#pragma once

#include <string>
#include "player/player_data_base.h"

namespace zqd {

// The cards of the account.
class PlayerCardData : public PlayerDataSingleton<PlayerCardData> {
public:
    void Init() override;
    void LoadCardPiecePage();
    static std::string GetName(int idn);
    static std::string GetGradeDesc(int grade);
};

}  // namespace zqd
