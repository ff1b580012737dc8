#pragma once

// The pictures the window holds in its hidden store: the target frames Image1 to Image18 and
// the shot frames Bax1 to Bax10.
inline constexpr int kTargetFrameCount = 18;
inline constexpr int kShotFrameCount = 10;
