// The C++ runtime's default terminate handler writes the type of the escaping exception to
// stderr, and links the whole name demangler (some 45 KiB) to do so. A GUI program has no
// stderr to write to: this one only ends the process, as the default one does afterwards.
#include <cstdlib>
#include <exception>

#if defined(__GLIBCXX__)
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
#endif
