/*
 * Converts rectangles between the model's y-up coordinates and Qt's y-down ones, around the one
 * screen geometry held in screen_. Top-level frames are shifted by the title bar height and the
 * menu bar height. Child geometry is flipped within its parent's height. constrained works
 * entirely in model coordinates, after it has turned the screen's available area into them.
 */
#include "gui/ScreenMapping.h"

#include "platform/ui/Window.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace gui {
namespace {

int rounded(double value) {
    return static_cast<int>(std::lround(value));
}

int titleBar() {
    return rounded(platform::Window::titleBarHeight);
}

QRect defaultScreen() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->geometry();
    const platform::Rect frame = platform::Screen().frame();
    return QRect(0, 0, rounded(frame.width()), rounded(frame.height()));
}

} // namespace

ScreenMapping::ScreenMapping() : ScreenMapping(defaultScreen()) {}

ScreenMapping::ScreenMapping(const QRect& screenGeometry) : screen_(screenGeometry) {}

platform::Screen ScreenMapping::modelScreen(const QRect& geometry, const QRect& availableGeometry) {
    // The available area is made relative to the screen and then flipped: on a screen 1080 high,
    // an area at y 30 and 1050 high starts at model y 1080 - 30 - 1050 = 0.
    const QRect available = availableGeometry.translated(-geometry.topLeft());
    return platform::Screen(platform::Rect(0, 0, geometry.width(), geometry.height()),
                            platform::Rect(available.x(),
                                           geometry.height() - available.y() - available.height(),
                                           available.width(), available.height()));
}

QRect ScreenMapping::toQt(const platform::Rect& frame, int menuBarHeight) const {
    // With a title bar of height t, a frame from y 100 to 600 on a screen at y 0 that is 1080 high
    // gets its widget top at 480 + t. Its height is 500 - t + menuBarHeight, never below 0.
    const int top = screen_.y() + screen_.height() - rounded(frame.maxY()) + titleBar();
    return QRect(screen_.x() + rounded(frame.minX()), top, rounded(frame.width()),
                 std::max(0, rounded(frame.height()) - titleBar() + menuBarHeight));
}

platform::Rect ScreenMapping::toModel(const QRect& geometry, int menuBarHeight) const {
    // The inverse of toQt: the title bar is added back and the menu bar taken off, with the height
    // clamped at 0 before the frame's bottom is found from its top.
    const double height = std::max(0, geometry.height() - menuBarHeight + titleBar());
    const double maxY = screen_.y() + screen_.height() - geometry.y() + titleBar();
    return platform::Rect(geometry.x() - screen_.x(), maxY - height, geometry.width(), height);
}

bool ScreenMapping::isAbsurd(const platform::Rect& frame) {
    constexpr double largest = 32767;
    const auto outside = [](double value, double lowest) {
        return !std::isfinite(value) || value < lowest || value > largest;
    };
    return outside(frame.minX(), -largest) || outside(frame.minY(), -largest) ||
           outside(frame.width(), 0) || outside(frame.height(), 0);
}

platform::Rect ScreenMapping::constrained(const platform::Rect& frame,
                                          const FrameLimits& limits) const {
    const QRect& available = limits.available;
    // The area in model coordinates, by the same flip that modelScreen uses.
    const platform::Rect area(available.x() - screen_.x(),
                              screen_.y() + screen_.height() - available.y() - available.height(),
                              available.width(), available.height());
    platform::Rect wanted = frame;
    if (isAbsurd(wanted))
        wanted = isAbsurd(limits.defaultFrame) ? area : limits.defaultFrame;
    // The minimum is applied last, so it wins over the area: an area 800 wide with a minimum width
    // of 1000 gives 1000.
    const double width = std::max(std::min(wanted.width(), area.width()), limits.minSize.width);
    // The menu bar takes part of the area's height, so it is not given to the frame.
    const double height = std::max(std::min(wanted.height(), area.height() - limits.menuBarHeight),
                                   limits.minSize.height);
    // The top is lowered to the area's top at most, and raised so that it sits at least a title
    // bar above the area's bottom.
    const double top = std::min(std::max(wanted.maxY(), area.minY() + titleBar()), area.maxY());
    // The right edge is pulled inside the area, but the left edge wins for a frame wider than the
    // area.
    const double left = std::max(std::min(wanted.minX(), area.maxX() - width), area.minX());
    return platform::Rect(left, top - height, width, height);
}

QRect ScreenMapping::childToQt(const platform::Rect& frame, double superviewHeight) {
    // Flips y by the superview's height: a frame from y 10 to 30 in a superview 100 high gets top
    // 70.
    return QRect(rounded(frame.minX()), rounded(superviewHeight - frame.maxY()),
                 rounded(frame.width()), rounded(frame.height()));
}

platform::Rect ScreenMapping::childToModel(const QRect& geometry, int parentHeight) {
    return platform::Rect(geometry.x(), parentHeight - geometry.y() - geometry.height(),
                          geometry.width(), geometry.height());
}

} // namespace gui
