#include "shell/platform/FontConfigLoad.h"

#ifdef SILA_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace shell {

TFontConfigLoad::TFontConfigLoad() {
#ifdef SILA_HAVE_FONTCONFIG
    // fontconfig keeps the configuration it loads as the current one, which
    // Qt's font database then takes as it is.
    thread_ = std::thread([] { FcInit(); });
#endif
}

TFontConfigLoad::~TFontConfigLoad() { Wait(); }

void TFontConfigLoad::Wait() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace shell
