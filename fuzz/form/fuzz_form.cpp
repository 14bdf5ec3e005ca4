// The form description reader on any text: it builds the form or raises an
// Exception, and never crashes, hangs or leaks, whatever it is given. The
// form class has Korvel's published part, so that the window's own
// description and its variants get as far as binding.

#include "platform/vcl/application.h"
#include "platform/vcl/button.h"
#include "platform/vcl/exception.h"
#include "platform/vcl/form_reader.h"
#include "platform/vcl/memo.h"
#include "platform/vcl/open_dialog.h"
#include "platform/vcl/string_grid.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

class TFuzzForm : public TForm {
  public:
    TOpenDialog* OpenFileDlg = nullptr;
    TStringGrid* StringGrid1 = nullptr;
    TButton* btnAPI = nullptr;
    TMemo* Memo1 = nullptr;
    void btnAPIClick(TObject*) {}

    explicit TFuzzForm(TComponent* Owner) : TForm(Owner) {}

    static const TFormClass Published;
};

constexpr TPublishedField Fields[] = {
    PublishedField<&TFuzzForm::OpenFileDlg>("OpenFileDlg"),
    PublishedField<&TFuzzForm::StringGrid1>("StringGrid1"),
    PublishedField<&TFuzzForm::btnAPI>("btnAPI"),
    PublishedField<&TFuzzForm::Memo1>("Memo1"),
};
constexpr TPublishedMethod Methods[] = {
    PublishedMethod<&TFuzzForm::btnAPIClick>("btnAPIClick"),
};

} // namespace

constinit const TFormClass TFuzzForm::Published{"TForm1", Fields, Methods};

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
    TFuzzForm form(nullptr);
    try {
        ReadForm(form, TFuzzForm::Published,
                 std::string_view(reinterpret_cast<const char*>(data), size), "FUZZ");
    } catch (const Exception&) {
        // A description that cannot be read: what the reader is for.
    }
    return 0;
}
