#pragma once

namespace app {

// The process's own start, as near to exec as the program can read a clock: main marks it first
// thing. Unmarked (a test's own process), it is when the program was loaded.
void MarkProcessStart();
// Seconds since the mark.
double SecondsSinceProcessStart();

}  // namespace app
