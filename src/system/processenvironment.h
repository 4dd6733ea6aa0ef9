#pragma once

// Settings the program makes in its own environment before Qt reads it. On Windows, threads that
// ran a JIT-compiled regular expression (the MIME types of the modern page's details) leave
// thread-local stacks that hang the mingw-w64 C++ runtime at exit, so the JIT is turned off; Linux
// needs nothing.
void prepareProcessEnvironment();
