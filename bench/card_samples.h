// Many owned cards for the card screens' benchmarks.
#pragma once

namespace zqd {

// The sample card table copied under new ids until it has at least `rows` rows.
void LoadManyCardRows(int rows);
// The first `count` cards of the table, owned at various levels and powers.
void OwnManyCards(int count);

}  // namespace zqd
