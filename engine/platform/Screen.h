#pragma once
// Screen: the size in pixels of what the game draws to. With a window open it is the window's
// drawable size (updated on resize); without one (tests, headless runs) it is the headless
// size, 1280 x 720 unless set, so UI layout and camera projections work the same in both.

namespace engine {

class Window;

class Screen {
public:
    static int width();
    static int height();
    /// Width / height (1 for a degenerate size).
    static float aspect();
    /// The size reported while no window is open (pixels, each at least 1).
    static void SetHeadlessSize(int width, int height);
    /// A size that wins over the window's and the headless one while set (a second world
    /// replaying a run recorded on another screen size); 0 x 0 clears it.
    static void SetOverrideSize(int width, int height);
    /// The override in force (0 x 0: none).
    static int overrideWidth();
    static int overrideHeight();
    /// Drawing-buffer pixels per CSS pixel at most, where the platform sizes the buffer itself
    /// (the browser); 0 (the default) draws at the device's own ratio. Desktops ignore it.
    static void SetMaxPixelRatio(float ratio);
    static float maxPixelRatio();

private:
    friend class Window;
    /// Called by the window when it opens or resizes; 0 x 0 when it closes.
    static void SetWindowSize(int width, int height);
};

}  // namespace engine
