// The desktop's font configuration, read on another core at start-up.
#pragma once

#include <thread>

namespace shell {

// Reading the desktop's font configuration is the longest single step before
// the first window can show a word. It needs nothing from the display, so it
// runs on another core while the application connects to the display; Wait()
// before the first window is built. Where the fonts are not found through
// fontconfig this does nothing.
class TFontConfigLoad {
public:
    TFontConfigLoad();
    ~TFontConfigLoad();
    TFontConfigLoad(const TFontConfigLoad&) = delete;
    TFontConfigLoad& operator=(const TFontConfigLoad&) = delete;
    void Wait();

private:
    std::thread thread_;
};

}  // namespace shell
