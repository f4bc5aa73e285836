#pragma once

// Every 2D screen is laid out on a virtual 800 x 600 screen with y upwards, whatever
// the window size. This sets the viewport over the whole window, an orthographic
// projection of that virtual screen and an identity modelview.
void SetScreenMode2D(int windowWidth, int windowHeight, double nearZ = -100.0, double farZ = 100.0);
