// SPDX-License-Identifier: MIT
// The form description reader on any text: it builds the form or raises an
// Exception, and never crashes, hangs or leaks, whatever it is given. The
// form is Korvel's own TForm1, so that the window's description and its
// variants get as far as binding.

#include "platform/vcl/application.h"
#include "platform/vcl/component_builder.h"
#include "platform/vcl/exception.h"
#include "viewer/form1.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// fontconfig keeps what it allocates to match a typeface name for the life of
// the process; a fuzzed Font.Name reaches it. Only its own memory is let
// through.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application->Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TForm1 form(nullptr);
    try {
        ReadForm(form, TForm1::Published,
                 std::string_view(reinterpret_cast<const char*>(data), size), "FUZZ");
    } catch (const Exception&) {
        // A description that cannot be read: what the reader is for.
    }
    return 0;
}
