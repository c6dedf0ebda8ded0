// The system's font configuration, read on another thread while the
// application object is made.
#pragma once

#include <thread>

namespace platform {

// Reading the font configuration (fontconfig on Linux) is the largest single
// cost of the first window with text. Started before the QApplication is
// made, it runs beside the connection to the display; Wait() before the
// first font is asked for, since two threads reading it at once would each
// do the whole work. Where there is no fontconfig, it does nothing.
class FontWarmUp
{
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    void Wait();

private:
    std::thread m_thread;
};

} // namespace platform
