#pragma once

namespace zqd {

// Shows the window once, at the client's size, when there is a display: the benchmarks that find it shown draw every
// frame, as the client does. Answers whether it is shown.
bool ShowWindowOnDisplay();

// The processor time of the graphics driver's drawing threads so far, in seconds: the software rasteriser's, which
// name themselves after it.
double RasteriserSeconds();

}  // namespace zqd
