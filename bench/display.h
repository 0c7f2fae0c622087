#pragma once

namespace zqd {

// Shows the window once, at the client's size, when there is a display: the benchmarks that find it shown draw every
// frame, as the client does. Answers whether it is shown.
bool ShowWindowOnDisplay();

}  // namespace zqd
