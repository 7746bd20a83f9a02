#pragma once
// Files whose names are already gone: the kernel gives their space back when
// their last descriptor goes, which takes as long as writing them did. A
// thread of the program's own lets them go meanwhile, so that deleting a
// large file costs the program only the removal of its name.

namespace klv {

// Closes fd on the program's closing thread (at once here for a file below
// 1 MiB, or when no thread can be had). Every descriptor handed over is
// closed by the time the program ends.
void closeAside(int fd);

}  // namespace klv
