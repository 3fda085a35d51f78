// The font library keeps its caches until the process ends; the leak checker of the sanitizer
// build would count them as this program's leaks.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
