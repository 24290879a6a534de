// The one way the programs give up after start-up: an allocation that cannot be had.
#pragma once

// Writes "<program>: out of memory for <what>" on stderr and ends the program with status 1.
[[noreturn]] void fatalOutOfMemory(const char* what);
