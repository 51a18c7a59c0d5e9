#pragma once

#include "platform/ui/Window.h"

namespace platform {

// A secondary window: sheets, alerts, the preferences window. Escape, the action
// "cancelOperation:", closes it as its close button does; a sheet is closed by its own
// buttons instead.
class Panel : public Window {
public:
    Panel();
    explicit Panel(const Rect& frame);
};

} // namespace platform
