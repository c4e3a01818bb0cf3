// In a build with the address sanitizer, the leak report at a run's end leaves out what the hyphenation
// library loses itself, and nothing else of it: on every load of a patterns file libhyphen's line reader
// (hnj_hyphen_load_line) loses some of the strings it copies from the file's lines, however the load ends
// and whether or not its patterns are freed. They are not the program's to free, and a report of them
// would end every short run with a failure of its own. A load still on its way in the background when a
// short run ends loses only these: its half-built tables are still held by its thread.
// A dictionary the program loads and does not give back to hnj_hyphen_free is still reported: it is
// allocated by hnj_hyphen_load_file itself, outside the line reader.
// The sanitizer's fast unwinder stops in libhyphen (built without frame pointers), so that every
// allocation of a load, the dictionary's included, would name only hnj_malloc; the unwinder that reads the
// unwind tables names the line reader. It is slower, so the tests under ctest, whose leak reports are off,
// turn the fast one on again (KALMORA_SANITIZE_ENV in the top CMakeLists.txt).
// Compiled into each executable itself, as the sanitizer's runtime asks the executable for both.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:hnj_hyphen_load_line\n";
}
#endif
