#pragma once

// Gives the offscreen platform, on which the tests run, one screen of the given size in pixels (at
// 96 dpi) for the whole test program, so a test sees what a teacher sees on a laptop. It must run
// before the application is made: call it from the initialiser of a static. Under another platform
// (a real or virtual display) that display's screen holds. Answers whether the size was set.
bool UseScreenSize(int width, int height);
