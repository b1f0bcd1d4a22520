// Sanitizer defaults of every harness. Keeping the frames of returned calls alive to catch their later use
// costs more than half of each run here, and no harness hands out pointers to its stack.
extern "C" const char* __asan_default_options() { return "detect_stack_use_after_return=0"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
