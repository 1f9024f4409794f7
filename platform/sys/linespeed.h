#pragma once
// Line speeds that termios has no constant for (14400, 56000, 128000, 256000 ...) go
// through the kernel's termios2 interface, which cannot share a unit with <termios.h>.

namespace sys {

// Sets input and output speed of the open terminal to baud; false with errno set on failure.
bool setArbitraryLineSpeed(int fd, int baud);
// The output speed in bits per second as the kernel holds it; -1 with errno on failure.
int lineSpeed(int fd);

}  // namespace sys
