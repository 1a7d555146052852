// Every OpenAL device these tests open is OpenAL Soft's null output: no test may
// depend on, or make noise through, the machine's sound hardware.
#include <cstdlib>

namespace {

const bool kNullDriverSet = [] { return ::setenv("ALSOFT_DRIVERS", "null", 1) == 0; }();

}  // namespace
