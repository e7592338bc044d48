// What differs for the program on Windows, asked where it matters.
#pragma once

namespace shell::windows {

// True when the program runs on Windows: its program file's path has "\"
// separators, and the designed window faces ("MS Sans Serif", "Times New
// Roman") are the system's own.
bool Active();

}  // namespace shell::windows
