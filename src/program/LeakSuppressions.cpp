// In a build with the address sanitizer, the leak report at a run's end leaves out what the hyphenation
// library keeps where nothing can free it: libhyphen loses some of the strings it reads on every load of
// a patterns file, however the load ends and whether or not its patterns are freed, and a load still on
// its way in the background when a short run ends holds the rest of its half-built tables. Neither is
// the program's to free, and a report of them would end every short run with a failure of its own.
// Compiled into each executable itself, as the sanitizer's runtime asks the executable for it.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libhyphen.so\n";
}
#endif
