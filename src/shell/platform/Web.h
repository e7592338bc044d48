// What differs for the program in a web page (Qt for WebAssembly), asked
// where it matters.
#pragma once

namespace shell::web {

// True in the page's build.
bool Active();

// A page has no system fonts: the window faces' stand-ins (Liberation Sans
// and Serif, in the styles the windows use) come with the program and are
// made known to Qt here, before the first window is built.
void LoadFonts();

// A page's program cannot end its process: when it ends, its windows go and
// the page says so and offers to start it again.
void Ended();

}  // namespace shell::web
