#pragma once

namespace zqd::driver {

// Seeds every random source of the client: its own draws, those of its battles that are given no seed, the effects'
// and the interface's motions, and the tweens' ids. Whatever drew before, what follows draws alike on every run.
void SeedRandomSources();

}  // namespace zqd::driver
