/*
 * Checks gui::ScreenMapping against a table of model frames and screens. Each row builds a logical
 * screen and its area for windows from device pixels, a scale factor and a top panel. It
 * constrains the model frame with FrameLimits and compares the Qt geometry of the result. Each
 * kept frame must also come through a second constraint unchanged and map back from the expected
 * Qt rectangle to itself, so constrained, toQt and toModel are checked together as one round trip.
 */
#include "gui/ScreenMapping.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using platform::Rect;
using platform::Size;

namespace {

// A titled window's frame from the model, as the screen shows it: Qt's logical pixels are
// the device's divided by the scale factor, and a panel at the top takes its part of the
// area for windows. The expected geometry is the widget's, below the title bar.
TEST(ScreenMapping, FramesAreKeptWhereTheUserCanReachThem) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Rows whose frame holds NaN, infinity, a negative or an absurd size all expect this frame.
    // Its top is 1000 - 150 - 480 = 370 on the 1000 high screen, and the widget starts 22 lower,
    // giving {200, 392, 640, 458}.
    const Rect defaultFrame{200, 150, 640, 480};
    const struct {
        const char* name;
        QSize device;
        int scale;
        int panel; // device pixels at the top
        QPoint origin;
        Rect frame;
        Size minSize;
        int menuBar;
        QRect expected;
    } cases[] = {
        {"a frame that fits stays",
         {1600, 1000},
         1,
         0,
         {},
         {100, 200, 400, 300},
         {},
         0,
         {100, 522, 400, 278}},
        {"saved on a larger screen",
         {1024, 768},
         1,
         0,
         {},
         {60, 40, 1500, 920},
         {300, 200},
         0,
         {0, 22, 1024, 746}},
        {"the menu bar counts",
         {1024, 768},
         1,
         0,
         {},
         {60, 40, 1500, 920},
         {300, 200},
         20,
         {0, 22, 1024, 746}},
        {"at scale factor 2",
         {1024, 768},
         2,
         0,
         {},
         {60, 40, 1500, 920},
         {300, 200},
         0,
         {0, 22, 512, 362}},
        {"below a panel", {1280, 800}, 1, 30, {}, {100, 600, 400, 300}, {}, 0, {100, 52, 400, 278}},
        {"below a panel at scale factor 2",
         {1280, 800},
         2,
         60,
         {},
         {100, 600, 400, 300},
         {},
         0,
         {100, 52, 400, 278}},
        {"far to the left",
         {1600, 1000},
         1,
         0,
         {},
         {-3000, 300, 800, 500},
         {},
         0,
         {0, 222, 800, 478}},
        {"far to the right",
         {1600, 1000},
         1,
         0,
         {},
         {5000, 300, 800, 500},
         {},
         0,
         {800, 222, 800, 478}},
        {"below the bottom keeps its title bar",
         {1600, 1000},
         1,
         0,
         {},
         {100, -400, 400, 300},
         {},
         0,
         {100, 1000, 400, 278}},
        {"a screen away from the origin",
         {1920, 1080},
         1,
         0,
         {1920, 0},
         {-3000, 300, 800, 500},
         {},
         0,
         {1920, 302, 800, 478}},
        {"the minimum size wins over a small screen",
         {1024, 768},
         2,
         0,
         {},
         {0, 0, 300, 200},
         {600, 400},
         0,
         {0, 206, 600, 378}},
        {"an absurd width",
         {1600, 1000},
         1,
         0,
         {},
         {100, 100, 1e9, 500},
         {},
         0,
         {200, 392, 640, 458}},
        {"a negative height",
         {1600, 1000},
         1,
         0,
         {},
         {100, 100, 500, -1},
         {},
         0,
         {200, 392, 640, 458}},
        {"an origin not a number",
         {1600, 1000},
         1,
         0,
         {},
         {nan, 100, 500, 400},
         {},
         0,
         {200, 392, 640, 458}},
        {"an infinite height",
         {1600, 1000},
         1,
         0,
         {},
         {100, 100, 500, infinity},
         {},
         0,
         {200, 392, 640, 458}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Qt's screen is in logical pixels: a 1024 by 768 device at scale 2 gives a 512 by 384
        // screen.
        const QSize logical = row.device / row.scale;
        const QRect screen(row.origin, logical);
        // The panel is given in device pixels, so it is divided by the scale too: 60 at scale 2
        // takes 30 from the top, and only the top edge of the available area moves.
        const QRect available = screen.adjusted(0, row.panel / row.scale, 0, 0);
        const gui::ScreenMapping mapping(screen);
        const gui::ScreenMapping::FrameLimits limits{available, row.menuBar, defaultFrame,
                                                     row.minSize};
        // In the first row the frame {100, 200, 400, 300} counts its y up from the screen's
        // bottom. Its top lies at 1000 - 200 - 300 = 500 in Qt, and the widget below a 22 high
        // title bar sits at y 522 with height 278.
        const Rect kept = mapping.constrained(row.frame, limits);
        EXPECT_EQ(mapping.toQt(kept, row.menuBar), row.expected);
        EXPECT_EQ(mapping.constrained(kept, limits), kept) << "a kept frame stays as it is";
        // Mapping the expected widget geometry back, with the same menu bar height, must give the
        // kept frame exactly.
        EXPECT_EQ(mapping.toModel(row.expected, row.menuBar), kept);
    }
}

} // namespace
