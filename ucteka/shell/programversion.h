#pragma once
// The program's version: its text on the status bar and in the about window, and the data
// version it writes (a firm whose data are newer cannot be opened by this program).

namespace shell {

inline constexpr const char* ProgramVersionText = "26.12";
inline constexpr double ProgramDataVersion = 26.12;

}  // namespace shell
