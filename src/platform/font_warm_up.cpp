#include "platform/font_warm_up.h"

#ifdef VANTORIX_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace platform {

FontWarmUp::FontWarmUp()
{
#ifdef VANTORIX_HAS_FONTCONFIG
    // The configuration read here becomes the one Qt's font database uses.
    m_thread = std::thread([] { (void)FcInit(); });
#endif
}

FontWarmUp::~FontWarmUp()
{
    Wait();
}

void FontWarmUp::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace platform
