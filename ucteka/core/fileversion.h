#pragma once
// Version numbers of program files, packed as major, minor, release and build in 16 bits
// each (major highest). Linux executables carry no version resource, so our builds embed the
// text "UCTEKA-FILEVERSION:" followed by "major.minor.release.build"; files without it give 0.

#include <QString>

namespace core {

quint64 FileVersionNumber(const QString& fileName);
quint64 MakeVersionNumber(quint16 major, quint16 minor, quint16 release, quint16 build);
// 1 when a is greater, -1 when smaller, 0 when equal; compared as signed 64-bit numbers.
int CompareVersionNumbers(quint64 a, quint64 b);

}  // namespace core
