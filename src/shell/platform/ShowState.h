// The start-up show state: the show command the program was launched with.
#pragma once

namespace shell {

// The start-up show states that change how the main window first appears.
inline constexpr int kShowMaximized = 3;
inline constexpr int kShowMinimizedWithoutActivation = 7;
inline constexpr int kShowDefault = 10;

// The start-up show state this process was launched with.
int StartupShowState();

}  // namespace shell
