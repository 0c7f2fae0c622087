#pragma once

namespace zqd {

// Makes every area of the player's state and initialises it. First use registers each of them, and every login then
// tells them in this order.
void InitPlayerAreas();

}  // namespace zqd
