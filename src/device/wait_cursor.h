#pragma once

namespace k26 {

// Shows the wait cursor while the program waits on the panel, and puts the previous cursor back
// when it goes out of scope, whichever way the wait ends. A wait inside another keeps the one
// cursor. Without a GUI application (the command line) there is no cursor and it does nothing.
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool m_shown = false;
};

} // namespace k26
