// StackLimits.h - how far the calling thread's stack may still grow, so that code which recurses on
// input (a script calling itself) can refuse to go deeper before the system ends the process.
#pragma once

// The lowest address the calling thread's stack can reach: the end of its reservation (stacks grow down
// on every platform the program is built for). Looked up once per thread.
const char* ThreadStackFloor();

// Where the stack stands now (the frame of the caller, or of this function where it is not inlined: a
// few bytes apart either way).
inline const char* StackPosition() { return static_cast<const char*>(__builtin_frame_address(0)); }
