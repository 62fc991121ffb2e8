// Options built into every executable of the sanitized builds (the tests, the program they
// start, the benchmarks and the fuzz targets), so that a test run by hand behaves as one run by
// the scripts.
//
// intercept_tls_get_addr=0: the runtime's watch over thread-local blocks that glibc makes for a
// library loaded at run time (libjpeg-turbo's, loaded by the image library, is one) cannot learn
// a block's size on this glibc, except through an old guess: a block that starts 16 bytes past a
// page boundary is taken to have a header in front of it, which glibc no longer writes. The
// leak check at exit then reads a range made of whatever lay there and faults ("Tracer caught
// signal 11"). Where a block lands depends on everything allocated before it, so the fault came
// and went with the number of cores. Without the watch, nothing is lost: the blocks are found
// through the heap, as the runtime does for every block whose size it cannot guess.

extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
